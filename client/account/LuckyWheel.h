#pragma once
// The lucky wheel: a rewarded video watched to its end spins it once per
// opening of its screen. The segment is drawn uniformly; the wheel turns by
// that segment's angle plus three to five whole turns over 2.5 s along an
// ease-in-out curve, and reports the segment it stopped on.

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <functional>

#include "platform/Lifetime.h"
#include "platform/Task.h"

namespace hokm::client {

struct ScreenServices;

class LuckyWheel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the lucky wheel is MenuScreens.luckyWheel")
    Q_PROPERTY(bool shown READ shown NOTIFY shownChanged)
    // The wheel's angle about its face, degrees.
    Q_PROPERTY(double angle READ angle NOTIFY angleChanged)
    Q_PROPERTY(bool spinBtn READ spinBtn NOTIFY spinBtnChanged)
    Q_PROPERTY(bool isSpinning READ IsSpinning NOTIFY isSpinningChanged)
    Q_PROPERTY(int selectedItemIndex READ GetSelectedItem NOTIFY selectedItemIndexChanged)
    Q_PROPERTY(int numberOfItems READ itemCount CONSTANT)
public:
    int numberOfItems = 8;
    double spinDuration = 2.5;
    int minExtraSpins = 3;
    int maxExtraSpins = 5;
    // The progress of the turn over time, 0 to 1; none: ease in and out.
    std::function<double(double)> spinCurve;

    explicit LuckyWheel(const ScreenServices& services, QObject* parent = nullptr);

    // A new opening of the wheel's screen: at rest, the spin button shown.
    Q_INVOKABLE void Open();
    Q_INVOKABLE void Close();
    // The spin button: shows a rewarded video that spins the wheel.
    Q_INVOKABLE void SpinWheel();
    // The video was watched to its reward.
    void Rewarded();

    // The whole turn, degrees, for a segment and a number of extra turns.
    static double TotalRotation(int numberOfItems, int itemIndex, int extraSpins);
    // Ease in and out with flat ends: 3t² - 2t³.
    static double EaseInOut(double t);

    bool shown() const { return shown_; }
    double angle() const { return angle_; }
    bool spinBtn() const { return spinBtn_; }
    bool IsSpinning() const { return isSpinning_; }
    int GetSelectedItem() const { return selectedItemIndex_; }
    int itemCount() const { return numberOfItems; }

signals:
    void shownChanged();
    void angleChanged();
    void spinBtnChanged();
    void isSpinningChanged();
    void selectedItemIndexChanged();
    // The wheel came to rest on that segment.
    void stopped(int itemIndex);

private:
    Task<> Spin(double start, double total);
    void SetAngle(double angle);
    void SetSpinning(bool spinning);
    void SetSpinBtn(bool shown);

    const ScreenServices& s_;
    hokm::Lifetime lifetime_;
    bool shown_ = false;
    double angle_ = 0;
    bool spinBtn_ = true;
    bool isSpinning_ = false;
    int selectedItemIndex_ = -1;
};

}  // namespace hokm::client
