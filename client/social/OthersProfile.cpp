/*
 * Turns a player record that is already at hand into the texts of a profile card, and shows or
 * hides that card. Show builds a complete Card through CardOf before it changes a member, so a
 * record that cannot be read leaves the earlier card and its visibility as they were. The card's
 * texts share one change signal, while visibility has its own.
 */
#include "client/social/OthersProfile.h"

#include "client/account/ProfileRecord.h"
#include "client/account/ProflePanel.h"
#include "client/shell/SoundManager.h"
#include "client/social/PlayerText.h"
#include "platform/Log.h"

namespace hokm::client {

OthersProfile::OthersProfile(HokmClient* client, SoundManager* sound, QObject* parent)
    : QObject(parent), client_(client), sound_(sound) {}

std::optional<OthersProfile::Card> OthersProfile::CardOf(const ApiUser& profile, const QDateTime& now) {
    const QStringList record = QString::fromStdString(profile.avatar_url).split(QLatin1Char('|'));
    const std::optional<QDateTime> created = PlayerText::ParseUtc(profile.create_time);
    // Field 6 is the highest one read below, so seven fields are the least that keep the indexes
    // in range.
    if (record.size() < 7 || !created) return std::nullopt;
    const QString winLose = record[6];
    if (!WinLoseRecord::Parse(winLose.toStdString())) return std::nullopt;

    Card card;
    card.idTxt = QStringLiteral("ID: ") + PlayerText::ShownId(QString::fromStdString(profile.username));
    card.displayNameTxt = QString::fromStdString(profile.display_name);
    card.lifetimeTxt = ProflePanel::AgeText(*created, now);
    const QString timezone = QString::fromStdString(profile.timezone);
    // The timezone field carries the trophy text: "-" hides the row and leaves cupTxt empty, while
    // "120|5" shows "120".
    card.cupRow = timezone != QLatin1String("-");
    if (card.cupRow) card.cupTxt = timezone.section(QLatin1Char('|'), 0, 0);
    card.avatarImg = record[0].toInt();
    card.lvlTxt = record[2];
    card.stats = ProfileStats::FromWinLoseString(winLose);
    card.winTxt = QString::number(card.stats.wins);
    card.totalGamesTxt = QString::number(card.stats.games);
    card.winRateTxt = card.stats.winRate;
    return card;
}

void OthersProfile::Show(const ApiUser& profile) {
    const std::optional<Card> card = CardOf(profile, PlayerText::NowUtc(client_));
    if (!card) {
        Log::Warning("a profile without its record or create time cannot be shown: " + profile.id);
        return;
    }
    thisProfile_ = profile;
    // Compared as a whole, so showing an unchanged record again emits no signal; thisProfile_ is
    // replaced either way.
    if (!(card_ == *card)) {
        card_ = *card;
        emit thisProfileChanged();
    }
    if (sound_) sound_->PlayOpenSfx();
    if (!shown_) {
        shown_ = true;
        emit shownChanged();
    }
}

void OthersProfile::OnBTN_Close() {
    if (!shown_) return;
    if (sound_) sound_->PlayCloseSfx();
    shown_ = false;
    emit shownChanged();
}

}  // namespace hokm::client
