#pragma once
// One phrase or emoji of the quick-chat panel, with its save toggle: the
// preference "chat" or "emoji" followed by the item id ("2-5": index 5 of
// tab 2) holds 1 while it is on the saved list.

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

namespace hokm {
class Prefs;
}

namespace hokm::client {

class EmojiPanel;

class EmojiItem : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the quick-chat panel")
    Q_PROPERTY(QString img READ img CONSTANT)
    Q_PROPERTY(QString chatTxt READ chatTxt CONSTANT)
    Q_PROPERTY(QString itemId READ itemId CONSTANT)
    Q_PROPERTY(bool isChat READ isChat CONSTANT)
    Q_PROPERTY(bool isInSavedList READ isInSavedList CONSTANT)
    Q_PROPERTY(bool isSaved READ isSaved NOTIFY isSavedChanged)
    Q_PROPERTY(bool hidden READ hidden NOTIFY hiddenChanged)

public:
    // The item id of index i of tab t: "t-i".
    static QString ItemId(int tab, int index);
    static std::string SaveKey(bool isChat, const QString& itemId);

    EmojiItem(EmojiPanel& panel, Prefs& prefs, bool isChat, int tab, int index, bool inSavedList,
              QObject* parent = nullptr);

    QString img() const { return img_; }
    QString chatTxt() const { return chatTxt_; }
    QString itemId() const { return itemId_; }
    bool isChat() const { return isChat_; }
    bool isInSavedList() const { return isInSavedList_; }
    bool isSaved() const { return isSaved_; }
    // An item of the saved tab that was unsaved.
    bool hidden() const { return hidden_; }

    Q_INVOKABLE void OnBTN_ToggleSave();
    Q_INVOKABLE void OnBTN_Click();

signals:
    void isSavedChanged();
    void hiddenChanged();

private:
    void ReadSaved();

    EmojiPanel& panel_;
    Prefs& prefs_;
    const bool isChat_;
    const bool isInSavedList_;
    const QString itemId_;
    QString img_;
    QString chatTxt_;
    bool isSaved_ = false;
    bool hidden_ = false;
};

}  // namespace hokm::client
