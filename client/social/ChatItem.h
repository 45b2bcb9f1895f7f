#pragma once
// One message line of a chat: its text (shown as plain text, never
// interpreted), its age, and for another player's line the sender's
// display name and avatar. Filled once by Set before it is shown.

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <string>

#include "client/platform/GameServerTypes.h"

namespace hokm::client {

class ChatItem : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("a chat's lines are made by its screen")
    Q_PROPERTY(QString chatTxt READ chatTxt CONSTANT)
    Q_PROPERTY(QString timeTxt READ timeTxt CONSTANT)
    Q_PROPERTY(QString nameTxt READ nameTxt CONSTANT)
    Q_PROPERTY(int avatar READ avatar CONSTANT)
    Q_PROPERTY(bool mine READ mine CONSTANT)

public:
    // mine: the user's own template (no name); otherwise another player's.
    explicit ChatItem(bool mine, QObject* parent = nullptr);

    // Takes the "msg" text of the content and the age of date (ISO 8601)
    // at now; the profile's display name and avatar on another player's
    // line. False for the placeholder: that line is not shown.
    bool Set(const std::string& content, const ApiUser* profile, const std::string& date, const QDateTime& now);

    // The "msg" string of a message's content; empty when there is none.
    static QString MsgOf(const std::string& content);
    // Whole days, else hours, else minutes ago, else now, in the current language.
    static QString AgeText(const QDateTime& created, const QDateTime& now);

    QString chatTxt() const { return chatTxt_; }
    QString timeTxt() const { return timeTxt_; }
    QString nameTxt() const { return nameTxt_; }
    int avatar() const { return avatar_; }
    bool mine() const { return mine_; }
    std::string messageId;

private:
    bool mine_;
    QString chatTxt_;
    QString timeTxt_;
    QString nameTxt_;
    int avatar_ = 0;
};

}  // namespace hokm::client
