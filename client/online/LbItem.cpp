/*
 * Keeps one row's values and announces them together with rowChanged, while visibility has its own
 * signal.
 */
#include "client/online/LbItem.h"

namespace hokm::client {

LbItem::LbItem(std::function<void(const QString&)> showProfile, QObject* parent)
    : QObject(parent), showProfile_(std::move(showProfile)) {}

void LbItem::Set(const QString& id, const QString& name, const QString& lvl, const QString& score,
                 const QString& avatar, const QString& rank, const QString& /*isVip*/) {
    id_ = id;
    nameTxt_ = name;
    lvltxt_ = lvl;
    // A missing score shows as 0; an avatar text that is no number also becomes 0.
    scoreTxt_ = score.isEmpty() ? QStringLiteral("0") : score;
    avatarImg_ = avatar.toInt();
    rankTxt_ = rank;
    emit rowChanged();
}

void LbItem::SetShown(bool shown) {
    if (shown_ == shown) return;
    shown_ = shown;
    emit shownChanged();
}

void LbItem::OnBTN_ShowProfile() {
    // A row that was never filled has no id, so tapping it does nothing.
    if (showProfile_ && !id_.isEmpty()) showProfile_(id_);
}

}  // namespace hokm::client
