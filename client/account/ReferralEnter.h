#pragma once
// The code entry panel: a friend's referral code of more than seven
// characters goes to the server, which credits the reward once per
// account; the coins are then shown arriving in the header.

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "platform/Lifetime.h"
#include "platform/Task.h"

namespace hokm::client {

struct ScreenServices;

class ReferralEnter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the code entry panel is MenuScreens.referralEnter")
    Q_PROPERTY(bool shown READ shown NOTIFY shownChanged)
    Q_PROPERTY(QString codeInput READ codeInput WRITE setCodeInput NOTIFY codeInputChanged)
public:
    static constexpr int kShortestCode = 8;

    explicit ReferralEnter(const ScreenServices& services, QObject* parent = nullptr);

    Q_INVOKABLE void Open();
    Q_INVOKABLE void Close();
    Q_INVOKABLE void OnBTN_CheckCode();

    bool shown() const { return shown_; }
    QString codeInput() const { return codeInput_; }
    void setCodeInput(const QString& code);

signals:
    void shownChanged();
    void codeInputChanged();

private:
    Task<> Apply(QString code);
    void SetShown(bool shown);

    const ScreenServices& s_;
    hokm::Lifetime lifetime_;
    bool shown_ = false;
    bool busy_ = false;
    QString codeInput_;
};

}  // namespace hokm::client
