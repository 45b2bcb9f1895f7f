#include "client/social/OthersProfile.h"

#include <algorithm>
#include <chrono>

#include "client/shell/Init.h"
#include "client/shell/SoundManager.h"
#include "client/social/PlayerText.h"
#include "platform/Log.h"

namespace hokm::client {

OthersProfile::OthersProfile(HokmClient* client, SoundManager* sound, QObject* parent)
    : QObject(parent), client_(client), sound_(sound) {}

std::optional<OthersProfile::Card> OthersProfile::CardOf(const ApiUser& profile, const QDateTime& now) {
    const QStringList record = QString::fromStdString(profile.avatar_url).split(QLatin1Char('|'));
    const std::optional<QDateTime> created = PlayerText::ParseUtc(profile.create_time);
    if (record.size() < 7 || !created) return std::nullopt;
    bool winsRead = false;
    bool lossesRead = false;
    const QStringList games = record[6].split(QLatin1Char('-'));
    const long long wins = games.value(0).toLongLong(&winsRead);
    const long long losses = games.value(1).toLongLong(&lossesRead);
    if (!winsRead || !lossesRead) return std::nullopt;

    Card card;
    card.idTxt = QStringLiteral("ID: ") + PlayerText::ShownId(QString::fromStdString(profile.username));
    card.displayNameTxt = QString::fromStdString(profile.display_name);
    const qint64 age = std::max<qint64>(0, created->msecsTo(now));
    card.lifetimeTxt = Init::timeSpanToStringWithDay(std::chrono::milliseconds(age), false);
    const QString timezone = QString::fromStdString(profile.timezone);
    card.cupRow = timezone != QLatin1String("-");
    if (card.cupRow) card.cupTxt = timezone.section(QLatin1Char('|'), 0, 0);
    card.avatarImg = record[0].toInt();
    card.lvlTxt = record[2];
    const long long total = wins + losses;
    card.winTxt = QString::number(wins);
    card.totalGamesTxt = QString::number(total);
    const long long rate = total > 0 ? wins * 100 / total : 0;
    card.winRateTxt = QString::number(std::max(0LL, rate)) + QStringLiteral("%");
    return card;
}

void OthersProfile::Show(const ApiUser& profile) {
    const std::optional<Card> card = CardOf(profile, PlayerText::NowUtc(client_));
    if (!card) {
        Log::Warning("a profile without its record or create time cannot be shown: " + profile.id);
        return;
    }
    thisProfile_ = profile;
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
