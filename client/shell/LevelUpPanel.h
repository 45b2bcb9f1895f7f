#pragma once
// The level-up panel of the menu header: shows the new level; its close
// button does nothing for the first two seconds.

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "platform/Lifetime.h"

namespace hokm {
class Scheduler;
}

namespace hokm::client {

class LevelUpPanel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the level-up panel is Menu.header.levelUpPanel")
    Q_PROPERTY(bool shown READ shown NOTIFY shownChanged)
    Q_PROPERTY(QString lvlTxt READ lvlTxt NOTIFY lvlTxtChanged)
    Q_PROPERTY(bool canClose READ canClose NOTIFY canCloseChanged)

public:
    static constexpr double kCloseLockSeconds = 2.0;

    explicit LevelUpPanel(hokm::Scheduler& scheduler, QObject* parent = nullptr);

    void Show(int newLvl);
    Q_INVOKABLE void OnBTN_Close();

    bool shown() const { return shown_; }
    QString lvlTxt() const { return lvlTxt_; }
    bool canClose() const { return canClose_; }

signals:
    void shownChanged();
    void lvlTxtChanged();
    void canCloseChanged();

private:
    void SetCanClose(bool canClose);

    hokm::Scheduler& scheduler_;
    hokm::Lifetime lifetime_;
    bool shown_ = false;
    QString lvlTxt_;
    bool canClose_ = false;
};

}  // namespace hokm::client
