/*
 * Takes a typed referral code, turns away one that is too short, and lets the server judge the
 * rest. OnBTN_CheckCode does the local checks and spawns Apply, which makes the server calls and
 * closes the panel on success. Both the local and the server's refusal show the same message.
 */
#include "client/account/ReferralEnter.h"

#include "client/localization/LocalizationManager.h"
#include "client/server/HokmClient.h"
#include "client/shell/ScreenServices.h"
#include "platform/Log.h"
#include "platform/Scheduler.h"

namespace hokm::client {
namespace {

const QString kWrongCode = QStringLiteral("phone.wrongCode");

}  // namespace

ReferralEnter::ReferralEnter(const ScreenServices& services, QObject* parent) : QObject(parent), s_(services) {}

void ReferralEnter::setCodeInput(const QString& code) {
    if (codeInput_ == code) return;
    codeInput_ = code;
    emit codeInputChanged();
}

void ReferralEnter::SetShown(bool shown) {
    if (shown_ == shown) return;
    shown_ = shown;
    emit shownChanged();
}

void ReferralEnter::Open() {
    setCodeInput(QString());
    SetShown(true);
    s_.PlayOpenSfx();
}

void ReferralEnter::Close() {
    if (!shown_) return;
    SetShown(false);
    s_.PlayCloseSfx();
}

void ReferralEnter::OnBTN_CheckCode() {
    if (busy_ || !s_.client) return;
    const QString code = codeInput_.trimmed();
    // The length is taken after trimming, so spaces at either end don't count: seven characters
    // are refused here and eight go to the server.
    if (code.size() < kShortestCode) {
        s_.ShowMessage(LocalizationManager::Text(kWrongCode));
        return;
    }
    s_.scheduler->Spawn(Apply(code), lifetime_.Watch());
}

Task<> ReferralEnter::Apply(QString code) {
    // While this is set OnBTN_CheckCode returns at once, so a second press can't submit a code
    // during a running check.
    busy_ = true;
    try {
        s_.ShowHideLoading(true);
        Task<int> check = s_.client->CheckRefferal(code.toStdString());
        const int reward = co_await check;
        s_.ShowHideLoading(false);
        // A reward of zero or less means refusal; the panel stays open with the code still in it,
        // so the player can correct it.
        if (reward <= 0) {
            s_.ShowMessage(LocalizationManager::Text(kWrongCode));
        } else {
            SetShown(false);
            s_.ShowHideLoading(true);
            // The wallet read reaches the menu, which shows the coins arriving.
            Task<std::optional<Wallet>> read = s_.client->GetWallet();
            co_await read;
            s_.ShowHideLoading(false);
        }
    } catch (const std::exception& e) {
        Log::Info(std::string("the referral code could not be applied: ") + e.what());
        // Either server call can throw, and the loading display is on during both, so it must be
        // taken down here too.
        s_.ShowHideLoading(false);
    }
    busy_ = false;
}

}  // namespace hokm::client
