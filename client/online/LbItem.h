#pragma once
// One leaderboard row: the player's name, rank, level, score and avatar;
// tapping it opens the player's profile card.

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <functional>

namespace hokm::client {

class LbItem : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the leaderboard page")
    Q_PROPERTY(bool shown READ shown NOTIFY shownChanged)
    Q_PROPERTY(QString ID READ ID NOTIFY rowChanged)
    Q_PROPERTY(QString nameTxt READ nameTxt NOTIFY rowChanged)
    Q_PROPERTY(QString rankTxt READ rankTxt NOTIFY rowChanged)
    Q_PROPERTY(QString lvltxt READ lvltxt NOTIFY rowChanged)
    Q_PROPERTY(QString scoreTxt READ scoreTxt NOTIFY rowChanged)
    Q_PROPERTY(int avatarImg READ avatarImg NOTIFY rowChanged)

public:
    // showProfile: opens the card of the row's user id.
    explicit LbItem(std::function<void(const QString&)> showProfile, QObject* parent = nullptr);

    // The VIP flag is taken and not shown.
    void Set(const QString& id, const QString& name, const QString& lvl, const QString& score, const QString& avatar,
             const QString& rank, const QString& isVip);
    void SetShown(bool shown);
    Q_INVOKABLE void OnBTN_ShowProfile();

    bool shown() const { return shown_; }
    QString ID() const { return id_; }
    QString nameTxt() const { return nameTxt_; }
    QString rankTxt() const { return rankTxt_; }
    QString lvltxt() const { return lvltxt_; }
    QString scoreTxt() const { return scoreTxt_; }
    int avatarImg() const { return avatarImg_; }

signals:
    void shownChanged();
    void rowChanged();

private:
    std::function<void(const QString&)> showProfile_;
    bool shown_ = false;
    QString id_;
    QString nameTxt_;
    QString rankTxt_;
    QString lvltxt_;
    QString scoreTxt_;
    int avatarImg_ = 0;
};

}  // namespace hokm::client
