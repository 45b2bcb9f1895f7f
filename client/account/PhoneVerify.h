#pragma once
// The phone screen: a mobile number ("09" and more than ten characters)
// gets a code by SMS (one request a minute), the code checked by the server
// binds the number to the account as its user name; a number another
// account already holds offers to enter that account: the device then
// signs in with the login id the check returned, after a restart.

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>
#include <string>

#include "platform/Lifetime.h"
#include "platform/Task.h"

namespace hokm::client {

struct ScreenServices;

class PhoneVerify : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the phone screen is MenuScreens.phoneVerify")
    Q_PROPERTY(bool shown READ shown NOTIFY shownChanged)
    Q_PROPERTY(QString phoneInput READ phoneInput WRITE setPhoneInput NOTIFY phoneInputChanged)
    Q_PROPERTY(QString otpInput READ otpInput WRITE setOtpInput NOTIFY otpInputChanged)
    Q_PROPERTY(bool otpPage READ otpPage NOTIFY otpPageChanged)
    Q_PROPERTY(bool confirmDialog READ confirmDialog NOTIFY confirmDialogChanged)
    Q_PROPERTY(bool quitDialog READ quitDialog NOTIFY quitDialogChanged)
    Q_PROPERTY(bool isSaved READ isSaved NOTIFY isSavedChanged)
public:
    static constexpr double kResendSeconds = 60.0;

    explicit PhoneVerify(const ScreenServices& services, QObject* parent = nullptr);

    // When the last code was asked for, in game seconds since the app
    // started; none before the first request of the run.
    static inline std::optional<double> prevTime;

    Q_INVOKABLE void Open();
    Q_INVOKABLE void Close();
    Q_INVOKABLE void OnBtn_GetCode();
    Q_INVOKABLE void OnBtn_CheckOTP();
    // Back from the code page to the number.
    Q_INVOKABLE void OnBTN_ChangeNumber();
    Q_INVOKABLE void OnBTN_EnterPhoneAccount();
    Q_INVOKABLE void OnBTN_CancelEnter();
    Q_INVOKABLE void OnBTN_Quit();
    // The number belongs to another account (the profile write said so).
    void MobileIsSaved();

    // More than ten characters beginning "09".
    static bool IsMobileNumber(const QString& number);
    // Persian and Arabic-Indic digits as ASCII digits, surrounding spaces dropped.
    static QString LatinDigits(const QString& text);

    bool shown() const { return shown_; }
    QString phoneInput() const { return phoneInput_; }
    void setPhoneInput(const QString& text);
    QString otpInput() const { return otpInput_; }
    void setOtpInput(const QString& text);
    bool otpPage() const { return otpPage_; }
    bool confirmDialog() const { return confirmDialog_; }
    bool quitDialog() const { return quitDialog_; }
    bool isSaved() const { return isSaved_; }

signals:
    void shownChanged();
    void phoneInputChanged();
    void otpInputChanged();
    void otpPageChanged();
    void confirmDialogChanged();
    void quitDialogChanged();
    void isSavedChanged();
    // The number is now the account's user name.
    void numberSaved();

private:
    Task<> RequestCode(QString number);
    Task<> CheckCode(QString number, QString code);
    Task<> SaveNumber(QString number);
    void Set(bool& field, bool value, void (PhoneVerify::*changed)());

    const ScreenServices& s_;
    hokm::Lifetime lifetime_;
    bool shown_ = false;
    QString phoneInput_;
    QString otpInput_;
    bool otpPage_ = false;
    bool confirmDialog_ = false;
    bool quitDialog_ = false;
    bool isSaved_ = false;
    QString codeNumber_;  // the number the code was asked for
    std::optional<std::string> loginId_;  // from a confirmed check
    bool busy_ = false;
};

}  // namespace hokm::client
