/*
 * Holds the state of the own-profile screen and carries out edits to the name, social handle and
 * avatar. UpdateProfileView copies the client's profile and wallet into the fields, and Set
 * signals each real change to QML. An edit is checked, then spawned as a coroutine that raises
 * busy_ and the loading screen, waits for the server and, once saved, refreshes the view. The
 * edits share busy_, so while one runs another cannot start and the buttons that leave the edit
 * and avatar panels do nothing.
 */
#include "client/account/ProflePanel.h"

#include <QUrl>

#include "client/account/LevelTable.h"
#include "client/account/ProfileAvatar.h"
#include "client/account/ProfileRecord.h"
#include "client/account/ProfileService.h"
#include "client/account/UserProfile.h"
#include "client/account/WalletService.h"
#include "client/account/WalletState.h"
#include "client/platform/AppServices.h"
#include "client/localization/LocalizationManager.h"
#include "client/server/HokmClient.h"
#include "client/shell/Init.h"
#include "client/shell/Menu.h"
#include "client/shell/MenuHeader.h"
#include "client/shell/ScreenServices.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Scheduler.h"

namespace hokm::client {
namespace {

const QString kUnderAMinute = QStringLiteral("profile.underAMinute");

const QString kNoGems = QStringLiteral("table.noDiamonds");
const QString kTryAgain = QStringLiteral("common.tryAgain");
const QString kForbidden = QStringLiteral("/-+|\\=)(*&^%$#@!~?:;'.,><`");
constexpr int kPhoneLength = 11;

bool IsPhoneNumber(const QString& username) {
    return username.size() == kPhoneLength && username.startsWith(QLatin1String("09"));
}

}  // namespace

ProflePanel::ProflePanel(const ScreenServices& services, QObject* parent) : QObject(parent), s_(services) {
    // The card's name and the account's age are written in the language.
    if (LocalizationManager* localization = LocalizationManager::instance()) {
        // Passing this as the context ends the connection together with the panel, so the lambda
        // cannot run on a destroyed one.
        connect(localization, &LocalizationManager::languageChanged, this, [this] {
            ShowCardDesign(cardDesign_);
            UpdateProfileView();
        });
    }
}

// The field is written before the signal, so a handler reads the new value; an equal value sends
// nothing.
template <class T>
void ProflePanel::Set(T& field, const T& value, void (ProflePanel::*changed)()) {
    if (field == value) return;
    field = value;
    emit(this->*changed)();
}

QString ProflePanel::AgeText(const QDateTime& created, const QDateTime& now) {
    // A creation time ahead of the server's clock counts as age zero instead of a negative span.
    const QString age =
        Init::timeSpanToStringWithDay(std::chrono::milliseconds(std::max<qint64>(0, created.msecsTo(now))), false);
    return age.trimmed().isEmpty() ? LocalizationManager::Text(kUnderAMinute) : age;  // a brand-new account
}

int ProflePanel::NamePrice(int changename) {
    if (changename <= 1) return 0;
    if (changename == 2) return 20;
    if (changename == 3) return 50;
    return 100;
}

bool ProflePanel::HasForbiddenCharacter(const QString& name) {
    for (QChar c : name) {
        if (kForbidden.contains(c)) return true;
    }
    return false;
}

// One leading '@' is optional and not counted in the length. "@ab.c" has allowed characters only,
// while "@@ab" fails because the second '@' is not one of them.
bool ProflePanel::IsHandle(const QString& handle) {
    const QString name = handle.startsWith('@') ? handle.mid(1) : handle;
    if (name.isEmpty() || name.size() > kLongestHandle) return false;
    for (QChar c : name) {
        // isLetterOrNumber accepts letters of other scripts too, so the limit of 128 is what keeps
        // this to ASCII.
        const bool latin = c.unicode() < 128 && c.isLetterOrNumber();
        if (!latin && c != '.' && c != '_') return false;
    }
    return true;
}

void ProflePanel::Open() {
    UpdateProfileView();
    ShowCardDesign(s_.prefs ? s_.prefs->GetProtectedInt(AppServices::kSelectedCardKey, 0) : 0);
    s_.PlayClickSfx();
}

void ProflePanel::ShowCardDesign(int design) {
    Set(cardDesign_, design, &ProflePanel::cardDesignChanged);
    Set(cardImage_, Init::cardSprites().value(design), &ProflePanel::cardImageChanged);
    Set(cardName_, Init::cardNames().value(design), &ProflePanel::cardNameChanged);
}

void ProflePanel::UpdateProfileView() {
    if (!s_.client) return;
    HokmClient& client = *s_.client;
    const UserProfile& profile = *client.myProfile();
    const QString username = profile.username();
    const bool phone = IsPhoneNumber(username);
    Set(phoneBound_, phone, &ProflePanel::phoneBoundChanged);
    Set(idTxt_, QStringLiteral("ID: ") + (phone ? Init::PhoneToString(username) : username), &ProflePanel::idTxtChanged);
    Set(phoneTxt_, phone ? LocalizationManager::Text(QStringLiteral("profile.savedWith")).arg(username) : QString(),
        &ProflePanel::phoneTxtChanged);
    Set(nameTxt_, profile.displayName(), &ProflePanel::nameTxtChanged);
    // The edit field and, further down, the avatar selection go back to the stored values, which
    // drops an unsaved choice.
    Set(editName_, profile.displayName(), &ProflePanel::editNameChanged);

    const QDateTime created = profile.createTime();
    const QDateTime now = client.serverUtcTime();
    Set(ageTxt_, created.isValid() ? AgeText(created, now) : QString(), &ProflePanel::ageTxtChanged);
    // A legacy record has no total, so the text is left as it was; "12|x" shows as "12".
    if (!profile.legacyTrophies())
        Set(trophyTxt_, profile.timezone().section('|', 0, 0), &ProflePanel::trophyTxtChanged);

    const int avatar = AvatarPicture(ProfileRecord::Unpack(profile.avatarUrl().toStdString())[ProfileRecord::avatarID]);
    Set(avatar_, avatar, &ProflePanel::avatarChanged);
    Set(selectedAvatarID_, avatar, &ProflePanel::selectedAvatarIDChanged);
    Set(instaTxt_, profile.instaID(), &ProflePanel::instaTxtChanged);

    const WalletState& wallet = *client.myWallet();
    Set(coinTxt_, QString::number(wallet.coins()), &ProflePanel::coinTxtChanged);
    Set(borTxt_, QString::number(wallet.bors()), &ProflePanel::borTxtChanged);
    // Without Init the thresholds are built from the static XP amounts, so the level can still be
    // worked out.
    const QList<int> thresholds = s_.init ? s_.init->levelReqXp() : BuildLevelReqXp(Init::levelXpAmounts);
    const LevelInfo level = GetLevelByXp(thresholds, wallet.xp());
    const XpBar bar = XpBarOf(level, wallet.xp());
    Set(lvlTxt_, QString::number(level.level), &ProflePanel::lvlTxtChanged);
    Set(xpTxt_, bar.text, &ProflePanel::xpTxtChanged);
    Set(xpFill_, bar.fill, &ProflePanel::xpFillChanged);
    Set(vip_, client.IsVip(), &ProflePanel::vipChanged);
    Set(stats_, ProfileStats::FromWinLoseString(profile.winLoseString()), &ProflePanel::statsChanged);
    if (s_.menu) s_.menu->header()->UpdatePanel(s_.menu->myWallet());
}

void ProflePanel::OnBTN_SelectTab(int id) {
    if (id < 0 || id > kRecentGamesTab) return;
    Set(tab_, id, &ProflePanel::tabChanged);
}

void ProflePanel::OnBTN_ChaneName() {
    const int changename = s_.client ? s_.client->myWallet()->changename() : 0;
    // The price is set when the panel opens, and OnBTN_ChangeName_Yes uses this figure unless a
    // refused payment has caused it to be read again. A changename of 3 gives 50.
    Set(changeNamePrice_, NamePrice(changename), &ProflePanel::changeNamePriceChanged);
    Set(editName_, nameTxt_, &ProflePanel::editNameChanged);
    Set(editPanel_, true, &ProflePanel::editPanelChanged);
    s_.PlayOpenSfx();
}

void ProflePanel::OnBTN_CloseEdit() {
    if (busy_) return;
    Set(confirmName_, false, &ProflePanel::confirmNameChanged);
    Set(editPanel_, false, &ProflePanel::editPanelChanged);
    s_.PlayCloseSfx();
}

// Nothing is sent yet: the trimmed name waits in newName_ until OnBTN_ChangeName_Yes. A rejected
// name is ignored without a message.
void ProflePanel::OnBTN_SaveEdit(const QString& newName) {
    const QString name = newName.trimmed();
    if (busy_ || HasForbiddenCharacter(name)) return;
    if (name.size() < kShortestName || name == nameTxt_) return;
    newName_ = name;
    Set(confirmName_, true, &ProflePanel::confirmNameChanged);
}

void ProflePanel::OnBTN_ChangeName_No() { Set(confirmName_, false, &ProflePanel::confirmNameChanged); }

void ProflePanel::OnBTN_ChangeName_Yes() {
    if (!confirmName_ || busy_ || !s_.client) return;
    const int price = changeNamePrice_;
    // Checked against the local wallet copy; the payment can still be refused in ChangeName.
    if (s_.client->myWallet()->bors() < price) {
        Set(confirmName_, false, &ProflePanel::confirmNameChanged);
        s_.ShowMessage(LocalizationManager::Text(kNoGems));
        return;
    }
    s_.scheduler->Spawn(ChangeName(newName_, price), lifetime_.Watch());
}

// Pays first and writes the name only after the payment is accepted. The name and price are taken
// by value, because the coroutine goes on after the click handler that started it has returned.
Task<> ProflePanel::ChangeName(QString name, int price) {
    busy_ = true;
    HokmClient& client = *s_.client;
    s_.ShowHideLoading(true);
    try {
        Task<int> pay = client.Wallet_Changename(price);
        const int count = co_await pay;
        if (count == WalletService::kChangenameRefused) {
            // Nothing was charged: the name stays, and the server's count
            // (and so the price) is read again.
            Task<std::optional<Wallet>> read = client.GetWallet();
            co_await read;
            Set(changeNamePrice_, NamePrice(client.myWallet()->changename()), &ProflePanel::changeNamePriceChanged);
            s_.ShowHideLoading(false);
            Set(confirmName_, false, &ProflePanel::confirmNameChanged);
            s_.ShowMessage(LocalizationManager::Text(kTryAgain));
            // Cleared here as well, because co_return skips the last line of the method; left set,
            // it would block later edits.
            busy_ = false;
            co_return;
        }
        // The payment has gone through, so the new count is kept even if the name then cannot be
        // written.
        client.myWallet()->setChangename(count);
        ProfileUpdate update;
        update.displayName = name.toStdString();
        Task<bool> write = client.UpdateProfile(false, update);
        const bool written = co_await write;
        s_.ShowHideLoading(false);
        WalletState& wallet = *client.myWallet();
        // Taken off the local copy whether or not the name was written, because the price has been
        // paid by now. With 70 bors and a price of 20, 50 remain.
        wallet.setBors(wallet.bors() - price);
        if (s_.menu) s_.menu->WalletUpdated(wallet.record());
        UpdateProfileView();
        Set(confirmName_, false, &ProflePanel::confirmNameChanged);
        if (written) {
            // Closed only after a successful write; otherwise the panel stays open behind the
            // message.
            Set(editPanel_, false, &ProflePanel::editPanelChanged);
        } else {
            s_.ShowMessage(LocalizationManager::Text(kTryAgain));
        }
    } catch (const std::exception& e) {
        Log::Info(std::string("the display name could not be changed: ") + e.what());
        s_.ShowHideLoading(false);
        Set(confirmName_, false, &ProflePanel::confirmNameChanged);
    }
    busy_ = false;
}

void ProflePanel::OnBTN_SaveInsta(const QString& handle) {
    const QString text = handle.trimmed();
    if (busy_ || !s_.client || !IsHandle(text)) return;
    // The handle is stored with its '@', so "ab" and "@ab" both become "@ab" and the comparison
    // below treats them as the same.
    const QString stored = text.startsWith('@') ? text : QStringLiteral("@") + text;
    if (stored == instaTxt_) return;
    ProfileUpdate update;
    update.instaID = stored.toStdString();
    s_.scheduler->Spawn(WriteProfile(update), lifetime_.Watch());
}

// The update is taken by value, since the caller's local variable is gone before the awaited write
// ends.
Task<> ProflePanel::WriteProfile(ProfileUpdate update) {
    busy_ = true;
    s_.ShowHideLoading(true);
    Task<bool> write = s_.client->UpdateProfile(false, update);
    const bool written = co_await write;
    s_.ShowHideLoading(false);
    busy_ = false;
    if (!written) {
        s_.ShowMessage(LocalizationManager::Text(kTryAgain));
        co_return;
    }
    UpdateProfileView();
}

void ProflePanel::OnBTN_OpenAvatars() {
    Set(avatarPanel_, true, &ProflePanel::avatarPanelChanged);
    if (avatarPicker_) avatarPicker_->Show();
    s_.PlayOpenSfx();
}

void ProflePanel::OnSelectAvatar(int id) { Set(selectedAvatarID_, id, &ProflePanel::selectedAvatarIDChanged); }

void ProflePanel::OnBTN_SaveAvatar() {
    if (busy_ || !s_.client) return;
    s_.scheduler->Spawn(SaveAvatar(selectedAvatarID_), lifetime_.Watch());
}

// The number is passed in, so a selection changed during the wait does not alter what is written.
Task<> ProflePanel::SaveAvatar(int avatarId) {
    busy_ = true;
    s_.ShowHideLoading(true);
    ProfileUpdate update;
    update.avatarID = std::to_string(avatarId);
    Task<bool> write = s_.client->UpdateProfile(false, update);
    const bool written = co_await write;
    s_.ShowHideLoading(false);
    busy_ = false;
    // Runs before the check, so that a failed write puts the selection back to the stored avatar;
    // the avatar panel then stays open.
    UpdateProfileView();
    if (!written) {
        s_.ShowMessage(LocalizationManager::Text(kTryAgain));
        co_return;
    }
    Set(avatarPanel_, false, &ProflePanel::avatarPanelChanged);
}

void ProflePanel::OnBTN_BackFromSelectAvatar() {
    if (busy_) return;
    // Undoes an unsaved selection. The picker is told separately below, so that its mark goes back
    // to the same avatar.
    Set(selectedAvatarID_, avatar_, &ProflePanel::selectedAvatarIDChanged);
    Set(avatarPanel_, false, &ProflePanel::avatarPanelChanged);
    if (avatarPicker_) avatarPicker_->MarkChosen(QString::number(avatar_));
    s_.PlayCloseSfx();
}

void ProflePanel::OnBTN_Insta() {
    QString handle = instaTxt_.startsWith('@') ? instaTxt_.mid(1) : instaTxt_;
    if (!IsHandle(handle)) return;  // "@": no page yet
    // IsHandle has let through only ASCII letters, digits, '.' and '_', so the handle needs no
    // escaping in the address.
    s_.OpenUrl(QUrl(s_.socialSiteBase + handle));
}

}  // namespace hokm::client
