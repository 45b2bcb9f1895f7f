/*
 * Derives the player's referral code from the user id and hands it to the device as an invitation
 * text or a clipboard copy. Open has to run before the two buttons, because it fills the code they
 * use. A failed share or copy ends in a log line and never leaves the button handler.
 */
#include "client/account/ReferralShare.h"

#include "client/localization/LocalizationManager.h"
#include "client/platform/ShareService.h"
#include "client/server/HokmClient.h"
#include "client/shell/ScreenServices.h"
#include "platform/Log.h"

namespace hokm::client {

ReferralShare::ReferralShare(const ScreenServices& services, QObject* parent) : QObject(parent), s_(services) {}

// "ab12-cd34" gives "ab12"; an id without a "-" is returned whole, and an empty id gives an empty
// code.
QString ReferralShare::CodeOf(const QString& userId) { return userId.section('-', 0, 0); }

QString ReferralShare::InvitationText(const QString& appName, const QString& code, const QString& downloadUrl) {
    // The three values go in with a single arg call, so a "%2" inside the app name would stay as
    // text and not be replaced by the code.
    return LocalizationManager::Text(QStringLiteral("invite.message")).arg(appName, code, downloadUrl);
}

void ReferralShare::Open() {
    // The code is worked out once and kept; as long as it is empty, each opening tries again.
    if (userReferralCode.isEmpty() && s_.client) {
        userReferralCode = CodeOf(s_.client->MyUserID());
        emit codeTextChanged();
    }
    if (!shown_) {
        shown_ = true;
        emit shownChanged();
    }
    s_.PlayOpenSfx();
}

void ReferralShare::Close() {
    if (!shown_) return;
    shown_ = false;
    emit shownChanged();
    s_.PlayCloseSfx();
}

void ReferralShare::OnBTN_ShareClicked() {
    try {
        // Thrown into the handler below, so a missing service is logged the same way as a failing
        // one.
        if (!s_.share) throw std::runtime_error("no share sheet");
        s_.share->ShareText(appName + QStringLiteral(" Referral"),
                            InvitationText(appName, userReferralCode, s_.appDownloadURL), QStringLiteral("Share via"));
    } catch (const std::exception& e) {
        Log::Info(std::string("Share failed: ") + e.what());
    }
}

void ReferralShare::OnBTN_CopyClicked() {
    try {
        if (!s_.share) throw std::runtime_error("no clipboard");
        s_.share->CopyToClipboard(userReferralCode);
        s_.share->ShowToast(LocalizationManager::Text(QStringLiteral("invite.copied")).arg(userReferralCode));
    } catch (const std::exception& e) {
        Log::Info(std::string("Copy failed: ") + e.what());
    }
}

}  // namespace hokm::client
