/*
 * Backs one entry of the quick-chat panel: it loads its phrase or picture, keeps its saved flag in
 * the preferences and passes clicks to the panel. The stored preference decides, and isSaved_
 * mirrors it as of the last read.
 */
#include "client/online/EmojiItem.h"

#include "client/online/EmojiPanel.h"
#include "client/table/QuickChatContent.h"
#include "platform/Prefs.h"

namespace hokm::client {

QString EmojiItem::ItemId(int tab, int index) { return QString::number(tab) + '-' + QString::number(index); }

// Index 5 of tab 2 gives "chat2-5" or "emoji2-5", so phrases and emojis with the same id do not
// collide.
std::string EmojiItem::SaveKey(bool isChat, const QString& itemId) {
    return (isChat ? "chat" : "emoji") + itemId.toStdString();
}

EmojiItem::EmojiItem(EmojiPanel& panel, Prefs& prefs, bool isChat, int tab, int index, bool inSavedList,
                     QObject* parent)
    : QObject(parent),
      panel_(panel),
      prefs_(prefs),
      isChat_(isChat),
      isInSavedList_(inSavedList),
      itemId_(ItemId(tab, index)) {
    const QuickChatContent& content = QuickChatContent::Bundled();
    if (isChat) {
        chatTxt_ = content.Phrase(tab, index);
    } else {
        img_ = content.EmojiPicture(tab, index);
    }
    ReadSaved();
}

void EmojiItem::ReadSaved() {
    // Any value other than 1 counts as not saved.
    const bool saved = prefs_.GetInt(SaveKey(isChat_, itemId_)) == 1;
    if (saved == isSaved_) return;
    isSaved_ = saved;
    emit isSavedChanged();
}

void EmojiItem::OnBTN_ToggleSave() {
    prefs_.SetInt(SaveKey(isChat_, itemId_), isSaved_ ? 0 : 1);
    // Reads back what was just stored, so the flag and its signal follow the preference.
    ReadSaved();
    // Happens once per item: hidden_ is never reset, and it is set before the panel is told.
    if (isInSavedList_ && !isSaved_ && !hidden_) {
        hidden_ = true;
        emit hiddenChanged();
        panel_.ItemHidden();
    }
}

void EmojiItem::OnBTN_Click() { panel_.OnClickChatEmojiBtn(isChat_, itemId_); }

}  // namespace hokm::client
