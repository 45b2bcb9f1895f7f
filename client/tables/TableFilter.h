#pragma once
// The browser's filter panel: a round count (3, 5 or 7, or any) and, for
// bor, chat and emoji, both, only with, or only without. The choices apply
// when the player sets them; clearing them applies at once.

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace hokm::client {

class SoundManager;

class TableFilter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the filter panel is Tables.filters")
    Q_PROPERTY(bool shown READ shown NOTIFY shownChanged)
    Q_PROPERTY(int roundIndex READ roundIndex NOTIFY roundIndexChanged)
    Q_PROPERTY(int borIndex READ borIndex NOTIFY borIndexChanged)
    Q_PROPERTY(int chatIndex READ chatIndex NOTIFY chatIndexChanged)
    Q_PROPERTY(int emojiIndex READ emojiIndex NOTIFY emojiIndexChanged)

public:
    enum TableFilterType { both = 0, yes = 1, no = 2 };
    Q_ENUM(TableFilterType)

    explicit TableFilter(SoundManager* sound, QObject* parent = nullptr);

    Q_INVOKABLE void Show();
    Q_INVOKABLE void Hide();
    // Button i of a row (0 to 2) lit, the others off.
    Q_INVOKABLE void OnClick_RoundBtn(int i);
    Q_INVOKABLE void OnClick_BorBtn(int i);
    Q_INVOKABLE void OnClick_ChatBtn(int i);
    Q_INVOKABLE void OnClick_EmojiBtn(int i);
    // Applies the choices and closes the panel.
    Q_INVOKABLE void OnBTN_Set();
    Q_INVOKABLE void OnBTN_RemoveAllFilter();

    // 0: any; otherwise the round count the chosen button names.
    int roundFilter() const { return roundIndex_ < 0 ? 0 : 3 + 2 * roundIndex_; }
    bool shown() const { return shown_; }
    int roundIndex() const { return roundIndex_; }  // -1: none lit
    int borIndex() const { return borIndex_; }
    int chatIndex() const { return chatIndex_; }
    int emojiIndex() const { return emojiIndex_; }

signals:
    void shownChanged();
    void roundIndexChanged();
    void borIndexChanged();
    void chatIndexChanged();
    void emojiIndexChanged();
    // rounds 0 for any; bor, chat and emoji as TableFilterType.
    void applied(int rounds, int bor, int chat, int emoji);

private:
    void Select(int& field, int i, void (TableFilter::*changed)());

    SoundManager* sound_;
    bool shown_ = false;
    int roundIndex_ = -1;
    int borIndex_ = both;
    int chatIndex_ = both;
    int emojiIndex_ = both;
};

}  // namespace hokm::client
