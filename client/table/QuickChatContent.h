#pragma once
// The in-game quick chat's content, the same on every client since only
// indexes travel: three tabs of phrases (language-table keys), three tabs of
// emoji and the gifts with the prices the panel shows until the server's own
// list is known. Tabs are numbered 1 to 3; out-of-range tabs or indexes
// yield empty texts and pictures.

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace hokm::client {

class QuickChatContent {
public:
    static constexpr int kTabs = 3;

    struct Gift {
        QString picture;
        int price = 0;
    };

    // The bundled content (":/quickchat/QuickChat.json"), read once.
    static const QuickChatContent& Bundled();
    // Content from its JSON text; anything unreadable is left out.
    static QuickChatContent FromJson(const QByteArray& json);

    int PhraseCount(int tab) const;
    QString PhraseKey(int tab, int index) const;
    // The phrase in the current language.
    QString Phrase(int tab, int index) const;
    int EmojiCount(int tab) const;
    // "qrc:/icons/quick_1F600.png".
    QString EmojiPicture(int tab, int index) const;
    const std::vector<Gift>& gifts() const { return gifts_; }
    QString GiftPicture(int id) const;

    // The picture drawn at build time for an emoji's code points ("270C+FE0F").
    static QString PictureOf(const QString& codePoints);

private:
    std::array<QStringList, kTabs> phrases_;
    std::array<QStringList, kTabs> emoji_;
    std::vector<Gift> gifts_;
};

}  // namespace hokm::client
