#pragma once
// The player's own account as last read from the server
// (HokmClient.myProfile), with the packed profile record read out into
// typed properties, each with its own change signal.

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "client/platform/GameServerTypes.h"

namespace hokm::client {

class UserProfile : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The profile is HokmClient.myProfile.")
    Q_PROPERTY(QString userId READ userId NOTIFY userIdChanged)
    Q_PROPERTY(QString username READ username NOTIFY usernameChanged)
    Q_PROPERTY(QString displayName READ displayName NOTIFY displayNameChanged)
    Q_PROPERTY(QString avatarUrl READ avatarUrl NOTIFY avatarUrlChanged)
    Q_PROPERTY(int avatarID READ avatarID NOTIFY avatarIDChanged)
    Q_PROPERTY(QString instaID READ instaID NOTIFY instaIDChanged)
    Q_PROPERTY(int level READ level NOTIFY levelChanged)
    Q_PROPERTY(int coin READ coin NOTIFY coinChanged)
    Q_PROPERTY(int bor READ bor NOTIFY borChanged)
    Q_PROPERTY(bool vip READ vip NOTIFY vipChanged)
    Q_PROPERTY(QString winLoseString READ winLoseString NOTIFY winLoseStringChanged)
    Q_PROPERTY(QString timezone READ timezone NOTIFY timezoneChanged)
    Q_PROPERTY(int trophies READ trophies NOTIFY trophiesChanged)
    Q_PROPERTY(bool legacyTrophies READ legacyTrophies NOTIFY legacyTrophiesChanged)
    Q_PROPERTY(QString location READ location NOTIFY locationChanged)
    Q_PROPERTY(QDateTime createTime READ createTime NOTIFY createTimeChanged)
    Q_PROPERTY(bool loaded READ loaded NOTIFY loadedChanged)
public:
    explicit UserProfile(QObject* parent = nullptr);

    const ApiUser& record() const { return user_; }
    // Replaces the account; emits the signal of every property that changed.
    void Assign(const ApiUser& user);

    QString userId() const;
    QString username() const;
    QString displayName() const;
    QString avatarUrl() const;
    int avatarID() const;
    QString instaID() const;
    int level() const;
    int coin() const;
    int bor() const;
    bool vip() const;  // the record's flag reads as the integer 1
    QString winLoseString() const;
    QString timezone() const;
    int trophies() const;         // 0 when the field holds no number
    bool legacyTrophies() const;  // the field is the legacy "-"
    QString location() const;
    QDateTime createTime() const;
    bool loaded() const { return !user_.id.empty(); }

signals:
    void userIdChanged();
    void usernameChanged();
    void displayNameChanged();
    void avatarUrlChanged();
    void avatarIDChanged();
    void instaIDChanged();
    void levelChanged();
    void coinChanged();
    void borChanged();
    void vipChanged();
    void winLoseStringChanged();
    void timezoneChanged();
    void trophiesChanged();
    void legacyTrophiesChanged();
    void locationChanged();
    void createTimeChanged();
    void loadedChanged();

private:
    ApiUser user_;
};

}  // namespace hokm::client
