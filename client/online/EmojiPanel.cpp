/*
 * Fills one item list from the bundled phrases or emoji, and turns a click on an item back into a
 * tab and index for the send callback. Each tab change rebuilds the list; the saved tab gathers
 * its items by testing a preference flag for every entry of every tab. OnBTN_OpenChatEmoji sets
 * isOpening_ and the next OnBTN_ChangeTab uses it up, so the jump from an empty saved tab to tab 1
 * happens on opening but not when the player picks that tab.
 */
#include "client/online/EmojiPanel.h"

#include <QStringList>

#include "client/online/EmojiItem.h"
#include "client/platform/ObjectListModel.h"
#include "client/table/QuickChatContent.h"
#include "platform/Prefs.h"

namespace hokm::client {

namespace {

int CountOf(const QuickChatContent& content, bool isChat, int tab) {
    return isChat ? content.PhraseCount(tab) : content.EmojiCount(tab);
}

}  // namespace

EmojiPanel::EmojiPanel(Prefs& prefs, Send send, QObject* parent)
    : QObject(parent), prefs_(prefs), send_(std::move(send)), items_(new ObjectListModel(this)) {}

QStringList EmojiPanel::tabIcons() const {
    QStringList icons;
    for (int t = 1; t <= QuickChatContent::kTabs; ++t) icons << QuickChatContent::Bundled().EmojiPicture(t, 0);
    return icons;
}

void EmojiPanel::OnBTN_OpenChatEmoji(bool chat) {
    if (isChat_ != chat) {
        isChat_ = chat;
        emit isChatChanged();
    }
    if (!shown_) TogglePanel();
    isOpening_ = true;
    OnBTN_ChangeTab(kSavedTab);
}

void EmojiPanel::OnBTN_ChangeTab(int index) {
    if (index < kSavedTab || index > QuickChatContent::kTabs) return;
    if (currentTab_ != index) {
        currentTab_ = index;
        emit currentTabChanged();
    }
    // Rebuilt even when the tab is unchanged, as the kind or the saved flags may have changed
    // since.
    items_->Clear();
    if (index == kSavedTab) {
        AddSavedItems();
    } else {
        AddTabItems(index);
    }
    const bool empty = index == kSavedTab && items_->count() == 0;
    if (isOpening_) {
        isOpening_ = false;
        // isOpening_ is already false here, so this nested call cannot recurse again.
        if (empty) return OnBTN_ChangeTab(1);
    }
    SetSavedEmpty(empty);
}

void EmojiPanel::AddSavedItems() {
    const QuickChatContent& content = QuickChatContent::Bundled();
    // Saved items come in content order, tab by tab, whatever order they were saved in.
    for (int t = 1; t <= QuickChatContent::kTabs; ++t)
        for (int i = 0; i < CountOf(content, isChat_, t); ++i)
            if (prefs_.GetInt(EmojiItem::SaveKey(isChat_, EmojiItem::ItemId(t, i))) == 1)
                items_->Append(new EmojiItem(*this, prefs_, isChat_, t, i, true));
}

void EmojiPanel::AddTabItems(int tab) {
    const QuickChatContent& content = QuickChatContent::Bundled();
    for (int i = 0; i < CountOf(content, isChat_, tab); ++i)
        items_->Append(new EmojiItem(*this, prefs_, isChat_, tab, i, false));
}

void EmojiPanel::TogglePanel() {
    shown_ = !shown_;
    emit shownChanged();
}

void EmojiPanel::OnClickChatEmojiBtn(bool isChatItem, const QString& id) {
    // "2-5" gives tab 2, index 5; an empty id gives one part that is no number, so nothing is
    // sent.
    const QStringList parts = id.split('-');
    bool tabOk = false, indexOk = false;
    const int tab = parts.value(0).toInt(&tabOk);
    const int index = parts.value(1).toInt(&indexOk);
    if (parts.size() != 2 || !tabOk || !indexOk) return;
    if (send_) send_(isChatItem, tab, index);
    if (shown_) TogglePanel();
}

void EmojiPanel::ItemHidden() {
    // Hidden items stay in the list, so its count cannot tell that the tab looks empty.
    for (EmojiItem* item : items_->itemsAs<EmojiItem>())
        if (!item->hidden()) return;
    SetSavedEmpty(currentTab_ == kSavedTab);
}

void EmojiPanel::SetSavedEmpty(bool empty) {
    if (savedEmpty_ == empty) return;
    savedEmpty_ = empty;
    emit savedEmptyChanged();
}

}  // namespace hokm::client
