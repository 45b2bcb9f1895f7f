#pragma once
// The invitation panel: the player's referral code (the user id before its
// first "-"), shared as an invitation text through the device's share
// sheet or copied to the clipboard with a short notice.

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace hokm::client {

struct ScreenServices;

class ReferralShare : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the invitation panel is MenuScreens.referralShare")
    Q_PROPERTY(bool shown READ shown NOTIFY shownChanged)
    Q_PROPERTY(QString codeText READ codeText NOTIFY codeTextChanged)
public:
    static constexpr const char* kAppName = "Kandorel";

    explicit ReferralShare(const ScreenServices& services, QObject* parent = nullptr);

    QString appName = QString::fromLatin1(kAppName);

    Q_INVOKABLE void Open();
    Q_INVOKABLE void Close();
    Q_INVOKABLE void OnBTN_ShareClicked();
    Q_INVOKABLE void OnBTN_CopyClicked();

    // The code of a user id: the part before the first "-".
    static QString CodeOf(const QString& userId);
    // The invitation text.
    static QString InvitationText(const QString& appName, const QString& code, const QString& downloadUrl);

    bool shown() const { return shown_; }
    QString codeText() const { return userReferralCode; }

signals:
    void shownChanged();
    void codeTextChanged();

private:
    const ScreenServices& s_;
    bool shown_ = false;
    QString userReferralCode;
};

}  // namespace hokm::client
