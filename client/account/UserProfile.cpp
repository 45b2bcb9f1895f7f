/*
 * Exposes one stored account record as typed properties. Nothing is cached: each getter reads the
 * record afresh, and several of them unpack avatar_url, which carries a packed profile record.
 * Assign swaps the record and finds out by comparison which change signals to send.
 */
#include "client/account/UserProfile.h"

#include <QMetaProperty>
#include <vector>

#include "client/account/ProfileRecord.h"

namespace hokm::client {
namespace {

QString Text(const std::string& s) { return QString::fromStdString(s); }

QString Field(const ApiUser& user, ProfileRecord::Field field) {
    return Text(ProfileRecord::Unpack(user.avatar_url)[field]);
}

// Text that is empty or not a whole number becomes 0, so a missing field can't be told from a
// stored zero.
int Number(const ApiUser& user, ProfileRecord::Field field) { return Field(user, field).toInt(); }

}  // namespace

UserProfile::UserProfile(QObject* parent) : QObject(parent) {}

void UserProfile::Assign(const ApiUser& user) {
    // Every property derives from the account: compare each before and after.
    const QMetaObject* meta = metaObject();
    // Skips the properties inherited from QObject, such as objectName, and leaves those declared
    // by this class.
    const int first = meta->propertyOffset();
    std::vector<QVariant> before;
    // The old values must be read before user_ is replaced, since the getters derive them from it.
    for (int i = first; i < meta->propertyCount(); ++i) before.push_back(meta->property(i).read(this));
    user_ = user;
    for (int i = first; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        // The saved list starts at 0 while i starts at first, hence the shift: with first at 1,
        // property 1 compares with entry 0. Signals go out only after the whole record is in
        // place, so a handler reading other properties sees the new account.
        if (property.read(this) != before[static_cast<std::size_t>(i - first)]) property.notifySignal().invoke(this);
    }
}

QString UserProfile::userId() const { return Text(user_.id); }
QString UserProfile::username() const { return Text(user_.username); }
QString UserProfile::displayName() const { return Text(user_.display_name); }
QString UserProfile::avatarUrl() const { return Text(user_.avatar_url); }
int UserProfile::avatarID() const { return Number(user_, ProfileRecord::avatarID); }
QString UserProfile::instaID() const { return Field(user_, ProfileRecord::instaID); }
int UserProfile::level() const { return Number(user_, ProfileRecord::level); }
int UserProfile::coin() const { return Number(user_, ProfileRecord::coin); }
int UserProfile::bor() const { return Number(user_, ProfileRecord::bor); }
bool UserProfile::vip() const { return Number(user_, ProfileRecord::vip) == 1; }
QString UserProfile::winLoseString() const { return Field(user_, ProfileRecord::winLoseString); }
QString UserProfile::timezone() const { return Text(user_.timezone); }
int UserProfile::trophies() const { return TrophiesOf(user_.timezone).value_or(0); }
bool UserProfile::legacyTrophies() const { return user_.timezone == kLegacyTrophyField; }
QString UserProfile::location() const { return Text(user_.location); }
// Text that is not an ISO date gives an invalid QDateTime, which callers can test with isValid.
QDateTime UserProfile::createTime() const { return QDateTime::fromString(Text(user_.create_time), Qt::ISODate); }

}  // namespace hokm::client
