/*
 * Turns the quick-chat JSON into per-tab lists of phrase keys and emoji picture addresses plus one
 * gift list, then answers lookups by number. Tabs count from 1 while the arrays and the indexes
 * inside a tab count from 0, so a lookup checks the tab first and then subtracts one. Emoji become
 * picture addresses while loading, but phrases stay keys until Phrase looks them up.
 */
#include "client/table/QuickChatContent.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "client/localization/LocalizationManager.h"
#include "platform/Log.h"

namespace hokm::client {

namespace {

bool ValidTab(int tab) { return tab >= 1 && tab <= QuickChatContent::kTabs; }

QString At(const QStringList& list, int index) { return index >= 0 && index < list.size() ? list[index] : QString(); }

// A value that is not an array gives an empty list. Entries that are not strings are dropped and
// later ones move up, so ["a", 5, "b"] puts "b" at index 1.
QStringList Texts(const QJsonValue& value) {
    QStringList texts;
    for (const QJsonValue& v : value.toArray())
        if (v.isString()) texts << v.toString();
    return texts;
}

}  // namespace

const QuickChatContent& QuickChatContent::Bundled() {
    static const QuickChatContent content = [] {
        QFile file(QStringLiteral(":/quickchat/QuickChat.json"));
        if (!file.open(QIODevice::ReadOnly)) Log::Error("the quick-chat content is missing");
        // After a failed open there are no bytes to read, so the content is empty and stays so,
        // since the static is built once.
        return FromJson(file.readAll());
    }();
    return content;
}

QuickChatContent QuickChatContent::FromJson(const QByteArray& json) {
    QuickChatContent content;
    const QJsonObject root = QJsonDocument::fromJson(json).object();
    const QJsonArray phrases = root.value("phrases").toArray();
    const QJsonArray emoji = root.value("emoji").toArray();
    for (int t = 0; t < kTabs; ++t) {
        // A tab missing from the JSON reads as undefined and becomes an empty list.
        content.phrases_[t] = Texts(phrases.at(t));
        for (const QString& points : Texts(emoji.at(t))) content.emoji_[t] << PictureOf(points);
    }
    for (const QJsonValue& v : root.value("gifts").toArray()) {
        const QJsonObject gift = v.toObject();
        // A gift's id is its position here, so an entry without a picture or price is still kept,
        // with an empty picture or price 0.
        content.gifts_.push_back({PictureOf(gift.value("emoji").toString()), gift.value("price").toInt()});
    }
    return content;
}

QString QuickChatContent::PictureOf(const QString& codePoints) {
    if (codePoints.isEmpty()) return {};
    // "270C+FE0F" gives "qrc:/icons/quick_270C_FE0F.png". The replacement works in place, hence
    // the copy of the constant argument.
    return QStringLiteral("qrc:/icons/quick_%1.png").arg(QString(codePoints).replace('+', '_'));
}

int QuickChatContent::PhraseCount(int tab) const { return ValidTab(tab) ? phrases_[tab - 1].size() : 0; }

QString QuickChatContent::PhraseKey(int tab, int index) const {
    return ValidTab(tab) ? At(phrases_[tab - 1], index) : QString();
}

QString QuickChatContent::Phrase(int tab, int index) const {
    const QString key = PhraseKey(tab, index);
    return key.isEmpty() ? QString() : LocalizationManager::Text(key);
}

int QuickChatContent::EmojiCount(int tab) const { return ValidTab(tab) ? emoji_[tab - 1].size() : 0; }

QString QuickChatContent::EmojiPicture(int tab, int index) const {
    return ValidTab(tab) ? At(emoji_[tab - 1], index) : QString();
}

QString QuickChatContent::GiftPicture(int id) const {
    return id >= 0 && id < static_cast<int>(gifts_.size()) ? gifts_[id].picture : QString();
}

}  // namespace hokm::client
