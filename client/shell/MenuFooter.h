#pragma once
// The main menu's footer: five buttons over five side-by-side pages, home
// (page 2) in the middle. Choosing another page lights its button, moves
// the highlight behind it and slides the pages over moveDuration; presses
// of the current page's button and presses during a slide are ignored.
// Pages are placed in page widths: page i is drawn at (i - slidePosition)
// times the canvas width, so they follow the window's size.

#include <QList>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <array>

#include "platform/Lifetime.h"
#include "platform/Task.h"

namespace hokm {
class Scheduler;
}

namespace hokm::client {

class SoundManager;

class MenuFooter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the menu's footer is Menu.footer")
    Q_PROPERTY(int currentIndex READ currentIndex NOTIFY currentIndexChanged)
    Q_PROPERTY(int homeIndex READ homeIndex CONSTANT)
    Q_PROPERTY(bool isMoving READ isMoving NOTIFY isMovingChanged)
    Q_PROPERTY(double slidePosition READ slidePosition WRITE setSlidePosition NOTIFY slidePositionChanged)
    Q_PROPERTY(QList<bool> pagesVisible READ pagesVisible NOTIFY pagesVisibleChanged)
    Q_PROPERTY(bool chatNotifDot READ chatNotifDot NOTIFY chatNotifDotChanged)
    Q_PROPERTY(double backImageX READ backImageX NOTIFY currentIndexChanged)
    Q_PROPERTY(int buttonMs READ buttonMs CONSTANT)

public:
    static constexpr int kPageCount = 5;
    static constexpr int kHomeIndex = 2;
    static constexpr int kLeaderboardIndex = 0;
    static constexpr int kFriendsIndex = 3;
    static constexpr double kButtonSeconds = 0.2;
    static constexpr double kSelectedScale = 3.5;
    static constexpr double kOtherScale = 2.4;
    static constexpr double kSelectedLift = 64;
    static constexpr double kOtherLift = 1;
    // The highlight's horizontal place for each page's button (reference
    // pixels from the footer's centre).
    static constexpr std::array<double, kPageCount> kBackImageX = {-430, -210, 12, 230, 448};

    MenuFooter(hokm::Scheduler& scheduler, SoundManager* sound, QObject* parent = nullptr);
    ~MenuFooter() override;

    double moveDuration = 0.3;

    // When the menu opens: home selected, only the home page shown; the
    // dot when friend requests wait.
    void Open(bool friendRequestsWaiting);
    Q_INVOKABLE void OnClickFooterBtn(int id);
    Q_INVOKABLE void SetFooter(int id) { OnClickFooterBtn(id); }
    void SetChatNotifDot(bool shown);

    // The look of a button, selected or not.
    Q_INVOKABLE static double buttonScale(bool selected) { return selected ? kSelectedScale : kOtherScale; }
    Q_INVOKABLE static double buttonLift(bool selected) { return selected ? kSelectedLift : kOtherLift; }

    int currentIndex() const { return currentIndex_; }
    int homeIndex() const { return kHomeIndex; }
    bool isMoving() const { return isMoving_; }
    double slidePosition() const { return slidePosition_; }
    void setSlidePosition(double position);
    QList<bool> pagesVisible() const { return pagesVisible_; }
    bool chatNotifDot() const { return chatNotifDot_; }
    double backImageX() const { return kBackImageX[static_cast<std::size_t>(currentIndex_)]; }
    int buttonMs() const { return static_cast<int>(kButtonSeconds * 1000); }

signals:
    void currentIndexChanged();
    void isMovingChanged();
    void slidePositionChanged();
    void pagesVisibleChanged();
    void chatNotifDotChanged();
    // A slide ended on that page (the leaderboard, friends and home pages
    // set themselves up then).
    void tabOpened(int id);

private:
    Task<> Slide(int previous, int next);
    void ShowOnly(int page);
    void SetMoving(bool moving);

    hokm::Scheduler& scheduler_;
    SoundManager* sound_;
    hokm::Lifetime lifetime_;
    int currentIndex_ = kHomeIndex;
    int previousIndex_ = kHomeIndex;
    bool isMoving_ = false;
    double slidePosition_ = kHomeIndex;
    QList<bool> pagesVisible_;
    bool chatNotifDot_ = false;
};

}  // namespace hokm::client
