/*
 * Runs the phone flow as guarded button handlers that spawn coroutines, with every visible state
 * change going through Set so that QML hears of it. A number goes from RequestCode to the code
 * page, then through CheckCode to SaveNumber, which writes it as the user name. While busy_ is
 * set, the request, check and change-number buttons do nothing. If the client signals
 * mobileIsSaved instead, the confirm dialog leads to replacing the stored login and then to
 * quitting.
 */
#include "client/account/PhoneVerify.h"

#include "client/account/ProfileService.h"
#include "client/localization/LocalizationManager.h"
#include "client/server/HokmClient.h"
#include "client/shell/ScreenServices.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Scheduler.h"

namespace hokm::client {
namespace {

const QString kWaitAMinute = QStringLiteral("phone.waitAMinute");
const QString kWrongNumber = QStringLiteral("phone.wrongNumber");
const QString kSendFailed = QStringLiteral("phone.sendFailed");
const QString kEnterCode = QStringLiteral("phone.enterCode");
const QString kWrongCode = QStringLiteral("phone.wrongCode");
const QString kSaved = QStringLiteral("phone.saved");
const QString kTryAgain = QStringLiteral("common.tryAgain");
constexpr int kShortestNumber = 11;

}  // namespace

// The signal counts only while this screen is shown, so a profile write made elsewhere does not
// raise the dialog here.
PhoneVerify::PhoneVerify(const ScreenServices& services, QObject* parent) : QObject(parent), s_(services) {
    if (s_.client) connect(s_.client, &HokmClient::mobileIsSaved, this, [this] {
        if (shown_) MobileIsSaved();
    });
}

// Expects text already passed through LatinDigits: a number typed in Persian digits would fail the
// "09" test.
bool PhoneVerify::IsMobileNumber(const QString& number) {
    return number.size() >= kShortestNumber && number.startsWith(QLatin1String("09"));
}

QString PhoneVerify::LatinDigits(const QString& text) {
    QString latin = text.trimmed();
    for (QChar& c : latin) {
        const char16_t u = c.unicode();
        // U+06F5 is 5 past U+06F0, so it becomes '5'. Both tests read u, the character as typed,
        // and their ranges do not overlap, so at most one applies.
        if (u >= 0x06F0 && u <= 0x06F9) c = QChar(u'0' + (u - 0x06F0));
        if (u >= 0x0660 && u <= 0x0669) c = QChar(u'0' + (u - 0x0660));
    }
    return latin;
}

// Emits only on a real change, and after the field is written, so a binding that reads back in the
// handler sees the new value.
void PhoneVerify::Set(bool& field, bool value, void (PhoneVerify::*changed)()) {
    if (field == value) return;
    field = value;
    emit(this->*changed)();
}

void PhoneVerify::setPhoneInput(const QString& text) {
    if (phoneInput_ == text) return;
    phoneInput_ = text;
    emit phoneInputChanged();
}

void PhoneVerify::setOtpInput(const QString& text) {
    if (otpInput_ == text) return;
    otpInput_ = text;
    emit otpInputChanged();
}

// Starts again at the number page with an empty code, but keeps the typed number and prevTime, so
// reopening the screen does not shorten the wait.
void PhoneVerify::Open() {
    Set(otpPage_, false, &PhoneVerify::otpPageChanged);
    Set(confirmDialog_, false, &PhoneVerify::confirmDialogChanged);
    Set(isSaved_, false, &PhoneVerify::isSavedChanged);
    setOtpInput(QString());
    Set(shown_, true, &PhoneVerify::shownChanged);
    s_.PlayOpenSfx();
}

void PhoneVerify::Close() {
    if (quitDialog_) return;  // the account has changed: only quitting is left
    lifetime_.Reset();
    // Cleared by hand, since a task ended by the reset would not reach its own line that clears
    // it.
    busy_ = false;
    Set(confirmDialog_, false, &PhoneVerify::confirmDialogChanged);
    Set(shown_, false, &PhoneVerify::shownChanged);
    s_.PlayCloseSfx();
}

void PhoneVerify::OnBtn_GetCode() {
    if (busy_ || !s_.client) return;
    const double now = s_.scheduler->Now();
    // With a stamp of 100, a press at 159 is refused and one at 160 goes on. prevTime is static,
    // so the wait holds across instances of the screen.
    if (prevTime && now - *prevTime < kResendSeconds) {
        s_.ShowMessage(LocalizationManager::Text(kWaitAMinute));
        return;
    }
    const QString number = LatinDigits(phoneInput_);
    if (!IsMobileNumber(number)) {
        s_.ShowMessage(LocalizationManager::Text(kWrongNumber));
        return;
    }
    s_.scheduler->Spawn(RequestCode(number), lifetime_.Watch());
}

// The number is taken by value because the coroutine outlives the handler's local string.
Task<> PhoneVerify::RequestCode(QString number) {
    busy_ = true;
    s_.ShowHideLoading(true);
    bool sent = false;
    try {
        Task<bool> request = s_.client->GetOTP(number.toStdString());
        sent = co_await request;
    } catch (const std::exception& e) {
        Log::Info(std::string("GetOTP failed: ") + e.what());
        s_.ShowHideLoading(false);
        busy_ = false;
        co_return;
    }
    s_.ShowHideLoading(false);
    // The wait starts when an answer arrives, even a refusal; a request that throws leaves
    // prevTime alone, so the user may retry at once.
    prevTime = s_.scheduler->Now();
    busy_ = false;
    if (!sent) {
        s_.ShowMessage(LocalizationManager::Text(kSendFailed));
        co_return;
    }
    // Kept apart from phoneInput_, which can still be edited: the code must be checked against the
    // number it was sent to.
    codeNumber_ = number;
    setOtpInput(QString());
    Set(otpPage_, true, &PhoneVerify::otpPageChanged);
}

void PhoneVerify::OnBTN_ChangeNumber() {
    if (busy_) return;
    Set(otpPage_, false, &PhoneVerify::otpPageChanged);
}

void PhoneVerify::OnBtn_CheckOTP() {
    if (busy_ || !s_.client) return;
    const QString code = LatinDigits(otpInput_);
    if (code.isEmpty()) {
        s_.ShowMessage(LocalizationManager::Text(kEnterCode));
        return;
    }
    s_.scheduler->Spawn(CheckCode(codeNumber_, code), lifetime_.Watch());
}

Task<> PhoneVerify::CheckCode(QString number, QString code) {
    busy_ = true;
    s_.ShowHideLoading(true);
    GetOTPRes answer;
    try {
        Task<GetOTPRes> check = s_.client->CheckOTP(number.toStdString(), code.toStdString());
        answer = co_await check;
    } catch (const std::exception& e) {
        Log::Info(std::string("the code check failed: ") + e.what());
        s_.ShowHideLoading(false);
        busy_ = false;
        co_return;
    }
    s_.ShowHideLoading(false);
    if (!answer.success) {
        busy_ = false;
        s_.ShowMessage(LocalizationManager::Text(kWrongCode));
        co_return;
    }
    // Stored before the save, because the save may raise the dialog whose enter button needs this
    // id.
    loginId_ = answer.result;
    Set(otpPage_, false, &PhoneVerify::otpPageChanged);
    Task<> save = SaveNumber(number);
    co_await save;
    busy_ = false;
}

Task<> PhoneVerify::SaveNumber(QString number) {
    // Cleared first so that a mark left by an earlier attempt cannot hide this attempt's failure
    // message.
    Set(isSaved_, false, &PhoneVerify::isSavedChanged);
    s_.ShowHideLoading(true);
    ProfileUpdate update;
    update.username = number.toStdString();
    Task<bool> write = s_.client->UpdateProfile(false, update);
    const bool written = co_await write;
    s_.ShowHideLoading(false);
    // A failed write shows "try again" only if mobileIsSaved did not come during it; otherwise the
    // confirm dialog is already the answer.
    if (written) {
        Set(shown_, false, &PhoneVerify::shownChanged);
        emit numberSaved();
        s_.ShowMessage(LocalizationManager::Text(kSaved));
    } else if (!isSaved_) {
        s_.ShowMessage(LocalizationManager::Text(kTryAgain));
    }
}

void PhoneVerify::MobileIsSaved() {
    Set(isSaved_, true, &PhoneVerify::isSavedChanged);
    Set(confirmDialog_, true, &PhoneVerify::confirmDialogChanged);
}

void PhoneVerify::OnBTN_CancelEnter() { Set(confirmDialog_, false, &PhoneVerify::confirmDialogChanged); }

void PhoneVerify::OnBTN_EnterPhoneAccount() {
    if (!confirmDialog_) return;
    Set(confirmDialog_, false, &PhoneVerify::confirmDialogChanged);
    if (!loginId_ || loginId_->empty()) {
        s_.ShowMessage(LocalizationManager::Text(kTryAgain));
        return;
    }
    // The wipe must come before the write, or it would delete the new id too. From here Close does
    // nothing, so the old account's session cannot be used further from this screen.
    s_.prefs->DeleteAll();
    s_.prefs->SetString(HokmClient::kUidKey, *loginId_);
    Set(quitDialog_, true, &PhoneVerify::quitDialogChanged);
}

void PhoneVerify::OnBTN_Quit() {
    if (!quitDialog_) return;
    if (s_.client) s_.client->QuitApp();
}

}  // namespace hokm::client
