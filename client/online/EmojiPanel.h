#pragma once
// The in-game quick-chat panel: phrases or emoji, on tab 0 the saved ones
// (favourites kept in the preferences), on tabs 1 to 3 the content's lists.
// A pick is sent to the match and the panel shuts; what it shows comes back
// from the server like every other player's.

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

namespace hokm {
class Prefs;
}

namespace hokm::client {

class ObjectListModel;

class EmojiPanel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the quick chat")
    Q_MOC_INCLUDE("client/platform/ObjectListModel.h")
    Q_PROPERTY(bool shown READ shown NOTIFY shownChanged)
    Q_PROPERTY(bool isChat READ isChat NOTIFY isChatChanged)
    Q_PROPERTY(int currentTab READ currentTab NOTIFY currentTabChanged)
    Q_PROPERTY(hokm::client::ObjectListModel* items READ items CONSTANT)
    Q_PROPERTY(bool savedEmpty READ savedEmpty NOTIFY savedEmptyChanged)
    Q_PROPERTY(QStringList tabIcons READ tabIcons CONSTANT)

public:
    static constexpr int kSavedTab = 0;

    // send(isChat, tab, index) sends the pick.
    using Send = std::function<void(bool isChat, int tab, int index)>;
    EmojiPanel(Prefs& prefs, Send send, QObject* parent = nullptr);

    bool shown() const { return shown_; }
    bool isChat() const { return isChat_; }
    int currentTab() const { return currentTab_; }
    ObjectListModel* items() const { return items_; }
    // The saved tab is open and shows nothing.
    bool savedEmpty() const { return savedEmpty_; }
    // The first emoji of each emoji tab, for its marker.
    QStringList tabIcons() const;

    // The chat button (true) or the emoji button (false): the saved list, or
    // tab 1 while nothing is saved.
    Q_INVOKABLE void OnBTN_OpenChatEmoji(bool chat);
    Q_INVOKABLE void OnBTN_ChangeTab(int index);
    Q_INVOKABLE void TogglePanel();
    // An item was picked: "t-i" names it; an item without an id does nothing.
    void OnClickChatEmojiBtn(bool isChatItem, const QString& id);
    // An item of the saved tab was unsaved and hides.
    void ItemHidden();

signals:
    void shownChanged();
    void isChatChanged();
    void currentTabChanged();
    void savedEmptyChanged();

private:
    void AddSavedItems();
    void AddTabItems(int tab);
    void SetSavedEmpty(bool empty);

    Prefs& prefs_;
    Send send_;
    ObjectListModel* items_;
    bool shown_ = false;
    bool isChat_ = true;
    int currentTab_ = kSavedTab;
    bool isOpening_ = false;
    bool savedEmpty_ = false;
};

}  // namespace hokm::client
