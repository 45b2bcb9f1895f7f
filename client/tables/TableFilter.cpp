/*
 * Keeps the four filter choices of the table browser and sends them out together. A button press
 * only changes an index through Select; listeners hear of it when OnBTN_Set emits applied and
 * hides the panel.
 */
#include "client/tables/TableFilter.h"

#include "client/shell/SoundManager.h"

namespace hokm::client {

TableFilter::TableFilter(SoundManager* sound, QObject* parent) : QObject(parent), sound_(sound) {}

void TableFilter::Show() {
    if (shown_) return;
    shown_ = true;
    emit shownChanged();
}

void TableFilter::Hide() {
    if (!shown_) return;
    shown_ = false;
    emit shownChanged();
}

// Options run from 0 to 2 and other indexes are ignored. Pressing the current option again plays
// the sound but emits no change.
void TableFilter::Select(int& field, int i, void (TableFilter::*changed)()) {
    if (i < 0 || i > 2) return;
    if (field != i) {
        field = i;
        (this->*changed)();
    }
    if (sound_) sound_->PlayBtnSfx();
}

void TableFilter::OnClick_RoundBtn(int i) { Select(roundIndex_, i, &TableFilter::roundIndexChanged); }
void TableFilter::OnClick_BorBtn(int i) { Select(borIndex_, i, &TableFilter::borIndexChanged); }
void TableFilter::OnClick_ChatBtn(int i) { Select(chatIndex_, i, &TableFilter::chatIndexChanged); }
void TableFilter::OnClick_EmojiBtn(int i) { Select(emojiIndex_, i, &TableFilter::emojiIndexChanged); }

void TableFilter::OnBTN_Set() {
    emit applied(roundFilter(), borIndex_, chatIndex_, emojiIndex_);
    Hide();
}

// Select would refuse the -1 that means no round is chosen, so the fields are set directly.
// Applying comes last, so listeners get one signal with all four cleared.
void TableFilter::OnBTN_RemoveAllFilter() {
    auto clear = [this](int& field, int value, void (TableFilter::*changed)()) {
        if (field == value) return;
        field = value;
        (this->*changed)();
    };
    clear(roundIndex_, -1, &TableFilter::roundIndexChanged);
    clear(borIndex_, both, &TableFilter::borIndexChanged);
    clear(chatIndex_, both, &TableFilter::chatIndexChanged);
    clear(emojiIndex_, both, &TableFilter::emojiIndexChanged);
    OnBTN_Set();
}

}  // namespace hokm::client
