#pragma once
// What the three chat screens share, each on its own channel: the message
// lines (the history oldest first, live messages below it), the input, and
// the notice of a refused message. Lines are plain text; the placeholder of
// a first direct chat is never shown.

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <deque>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "client/platform/GameServerTypes.h"
#include "client/shell/MenuPanels.h"
#include "platform/Lifetime.h"
#include "platform/Task.h"

namespace hokm {
class Scheduler;
}

Q_MOC_INCLUDE("client/platform/ObjectListModel.h")

namespace hokm::client {

class ChatItem;
class HokmClient;
class ObjectListModel;

class ChatLog : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("each chat screen has its log")
    Q_PROPERTY(hokm::client::ObjectListModel* chatsList READ chatsList CONSTANT)
    Q_PROPERTY(QString chatinput READ chatinput WRITE setChatinput NOTIFY chatinputChanged)
    Q_PROPERTY(QString noticeTxt READ noticeTxt NOTIFY noticeTxtChanged)
    Q_PROPERTY(int maxLength READ maxLength CONSTANT)

public:
    // The input field's limit, in characters.
    static constexpr int kMaxLength = 300;
    // Lines kept; older ones leave the top.
    static constexpr int kMaxLines = 200;
    static constexpr double kNoticeSeconds = 3.0;
    // The refusals' keys in the language tables.
    static const QString kTooLong;
    static const QString kTooFast;
    static const QString kNotSent;

    ChatLog(hokm::Scheduler& scheduler, HokmClient* client, MenuPanels panels, QObject* parent = nullptr);
    ~ChatLog() override;

    // Replaces the lines with the channel's 30 newest messages, oldest
    // first, behind the loading panel; live lines that arrived meanwhile
    // stay below them. False when the history or a profile could not be
    // read (the lines stay as they were).
    Task<bool> GetHistory(std::string channelId);
    // Adds the channel's live messages at the end, in the order they come.
    void Subscribe(std::string channelId);
    void Unsubscribe();
    bool subscribed() const { return !subscribedTo_.empty(); }

    // The text to send, taken from the input (which is cleared); none when
    // it is blank, and none (with the notice, the input kept) when too long.
    std::optional<QString> TakeInput();
    // Writes the text to the channel; a refusal shows its notice and puts
    // the text back into an empty input.
    Task<bool> Send(std::string channelId, QString text);
    // A refusal before or while sending: its notice and the text back in the input.
    void Refused(const std::exception& failure, const QString& text);
    void ShowNotice(const QString& text);

    ObjectListModel* chatsList() const { return chatsList_; }
    QString chatinput() const { return chatinput_; }
    void setChatinput(const QString& text);
    QString noticeTxt() const { return noticeTxt_; }
    int maxLength() const { return kMaxLength; }
    // The lines' texts in order (for tests and logs).
    QStringList texts() const;

signals:
    void chatinputChanged();
    void noticeTxtChanged();
    // A live line was added.
    void lineAdded();

private:
    void OnChannelMessage(const ChannelMessage& message);
    Task<> TakeLiveMessages();
    ChatItem* MakeLine(const ChannelMessage& message) const;
    void AddLine(const ChannelMessage& message);
    void ClearLines();

    hokm::Scheduler& scheduler_;
    HokmClient* client_;
    MenuPanels panels_;
    ObjectListModel* chatsList_;
    QString chatinput_;
    QString noticeTxt_;
    std::string subscribedTo_;
    std::deque<ChannelMessage> live_;
    bool takingLive_ = false;
    bool loadingHistory_ = false;
    std::vector<ChannelMessage> liveDuringLoad_;
    std::set<std::string> shownIds_;
    QMetaObject::Connection subscription_;
    hokm::Lifetime lifetime_;
    hokm::Lifetime notice_;
};

}  // namespace hokm::client
