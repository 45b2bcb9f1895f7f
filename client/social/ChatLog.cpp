/*
 * Keeps one channel's chat lines, merging loaded history with live messages, and handles the input
 * and its refusals. Live messages pass from OnChannelMessage into the live_ queue, which
 * TakeLiveMessages drains one by one, fetching the sender's profile before adding the line.
 * GetHistory rebuilds the whole list, so messages arriving during the load are also remembered in
 * liveDuringLoad_ and added again afterwards. AddLine is the common end of both paths and uses
 * shownIds_ to drop repeats.
 */
#include "client/social/ChatLog.h"

#include <algorithm>

#include "client/localization/LocalizationManager.h"
#include "client/platform/GameServerError.h"
#include "client/platform/ObjectListModel.h"
#include "client/server/HokmClient.h"
#include "client/social/ChatItem.h"
#include "client/social/PlayerText.h"
#include "platform/Log.h"
#include "platform/Scheduler.h"

namespace hokm::client {

const QString ChatLog::kTooLong = QStringLiteral("chat.tooLong");
const QString ChatLog::kTooFast = QStringLiteral("chat.tooFast");
const QString ChatLog::kNotSent = QStringLiteral("chat.notSent");

namespace {

constexpr int kRateLimitedCode = 8;

// The rate limit is recognised by its error code, an overlong message only by the wording of the
// failure, which must contain both "at most" and "bytes". Everything else becomes the general
// text.
QString RefusalText(const std::exception& failure) {
    const auto* error = dynamic_cast<const GameServerError*>(&failure);
    if (error && error->code() == kRateLimitedCode) return LocalizationManager::Text(ChatLog::kTooFast);
    const std::string what = failure.what();
    if (what.find("at most") != std::string::npos && what.find("bytes") != std::string::npos)
        return LocalizationManager::Text(ChatLog::kTooLong);
    return LocalizationManager::Text(ChatLog::kNotSent);
}

}  // namespace

ChatLog::ChatLog(hokm::Scheduler& scheduler, HokmClient* client, MenuPanels panels, QObject* parent)
    : QObject(parent),
      scheduler_(scheduler),
      client_(client),
      panels_(std::move(panels)),
      chatsList_(new ObjectListModel(this)) {}

ChatLog::~ChatLog() { Unsubscribe(); }

void ChatLog::setChatinput(const QString& text) {
    if (chatinput_ == text) return;
    chatinput_ = text;
    emit chatinputChanged();
}

QStringList ChatLog::texts() const {
    QStringList lines;
    for (ChatItem* line : chatsList_->itemsAs<ChatItem>()) lines << line->chatTxt();
    return lines;
}

ChatItem* ChatLog::MakeLine(const ChannelMessage& message) const {
    const bool mine = client_ && message.sender_id == client_->SessionUserId();
    ApiUser sender;
    sender.display_name = message.username;
    const ApiUser* profile = &sender;
    if (client_) {
        const auto& cache = client_->receivedProfiles();
        if (auto it = cache.find(message.sender_id); it != cache.end()) profile = &it->second;
    }
    auto* line = new ChatItem(mine);
    if (!line->Set(message.content, mine ? nullptr : profile, message.create_time, PlayerText::NowUtc(client_))) {
        delete line;
        return nullptr;
    }
    line->messageId = message.message_id;
    return line;
}

void ChatLog::AddLine(const ChannelMessage& message) {
    // Messages without an id cannot be compared, so they are never treated as repeats.
    if (!message.message_id.empty() && shownIds_.count(message.message_id)) return;
    ChatItem* line = MakeLine(message);
    if (!line) return;
    shownIds_.insert(message.message_id);
    chatsList_->Append(line);
    while (chatsList_->count() > kMaxLines) {
        auto* oldest = qobject_cast<ChatItem*>(chatsList_->at(0));
        // The id is read while the line still exists and is forgotten with it, which keeps
        // shownIds_ limited to lines on display.
        if (oldest) shownIds_.erase(oldest->messageId);
        chatsList_->Remove(chatsList_->at(0));
    }
}

void ChatLog::ClearLines() {
    chatsList_->Clear();
    shownIds_.clear();
}

Task<bool> ChatLog::GetHistory(std::string channelId) {
    if (!client_) co_return false;
    panels_.ShowHideLoading(true);
    loadingHistory_ = true;
    liveDuringLoad_.clear();
    std::vector<ChannelMessage> history;
    bool read = false;
    try {
        Task<std::vector<ChannelMessage>> reading = client_->GetChatHistory(channelId);
        history = co_await reading;
        std::vector<std::string> senders;
        for (const ChannelMessage& m : history)
            if (m.sender_id != client_->SessionUserId()) senders.push_back(m.sender_id);
        // The returned profiles are not used directly: MakeLine looks them up in the client's
        // receivedProfiles when the lines are built.
        Task<std::vector<ApiUser>> profiles = client_->GetProfiles(std::move(senders));
        co_await profiles;
        read = true;
    } catch (const std::exception& e) {
        Log::Info(std::string("the chat history could not be read: ") + e.what());
    }
    loadingHistory_ = false;
    panels_.ShowHideLoading(false);
    if (!read) co_return false;
    // ClearLines also forgets the shown ids, so the live messages have to be added again. One that
    // the history already contains is dropped by its id.
    const std::vector<ChannelMessage> liveMeanwhile = std::exchange(liveDuringLoad_, {});
    ClearLines();
    // Newest first on the wire: the oldest line goes on top.
    for (auto it = history.rbegin(); it != history.rend(); ++it) AddLine(*it);
    for (const ChannelMessage& m : liveMeanwhile) AddLine(m);
    co_return true;
}

void ChatLog::Subscribe(std::string channelId) {
    // Clears the old connection and any queued messages first, so nothing from the previous
    // channel waits under the new one.
    Unsubscribe();
    subscribedTo_ = std::move(channelId);
    if (client_) subscription_ = connect(client_, &HokmClient::OnChannelMessage, this, &ChatLog::OnChannelMessage);
}

void ChatLog::Unsubscribe() {
    if (subscription_) disconnect(subscription_);
    subscription_ = {};
    subscribedTo_.clear();
    live_.clear();
}

void ChatLog::OnChannelMessage(const ChannelMessage& message) {
    if (message.channel_id != subscribedTo_) return;
    live_.push_back(message);
    // A running drain picks up the new message itself; starting a second one could let a faster
    // profile read overtake an earlier line.
    if (!takingLive_) scheduler_.Spawn(TakeLiveMessages(), lifetime_.Watch());
}

// One at a time, so that lines keep the order the server sent them in.
Task<> ChatLog::TakeLiveMessages() {
    takingLive_ = true;
    while (!live_.empty()) {
        // Copied and removed before the wait below, because Unsubscribe may empty the queue while
        // the profile is being read.
        const ChannelMessage message = live_.front();
        live_.pop_front();
        if (message.sender_id != client_->SessionUserId()) {
            try {
                Task<std::vector<ApiUser>> profile = client_->GetProfiles({message.sender_id});
                co_await profile;
            } catch (const std::exception& e) {
                // A failed profile read does not lose the message; its line falls back to the
                // username.
                Log::Info(std::string("a chat sender's profile could not be read: ") + e.what());
            }
        }
        if (message.channel_id != subscribedTo_) continue;  // unsubscribed meanwhile
        // Shown at once, and also kept because the pending history load will clear the list.
        if (loadingHistory_) liveDuringLoad_.push_back(message);
        AddLine(message);
        emit lineAdded();
    }
    takingLive_ = false;
}

std::optional<QString> ChatLog::TakeInput() {
    const QString text = chatinput_.trimmed();
    if (text.isEmpty()) {
        setChatinput({});
        return std::nullopt;
    }
    // Counts UTF-16 units after trimming: 300 pass, 301 are refused, and a character outside the
    // basic plane, such as many emoji, takes two.
    if (text.size() > kMaxLength) {
        ShowNotice(LocalizationManager::Text(kTooLong));
        return std::nullopt;
    }
    setChatinput({});
    return text;
}

Task<bool> ChatLog::Send(std::string channelId, QString text) {
    try {
        // Thrown inside the try so that a missing client takes the same path as a server refusal.
        if (!client_) throw GameServerError(GameServerError::Kind::NotConnected, "no game server");
        Task<> send = client_->SendChatToChannel(std::move(channelId), text.toStdString());
        co_await send;
        co_return true;
    } catch (const std::exception& e) {
        Refused(e, text);
    }
    co_return false;
}

void ChatLog::Refused(const std::exception& failure, const QString& text) {
    Log::Info(std::string("a chat message was not sent: ") + failure.what());
    ShowNotice(RefusalText(failure));
    // Text typed while the message was being sent takes precedence over the refused one.
    if (chatinput_.isEmpty()) setChatinput(text);
}

void ChatLog::ShowNotice(const QString& text) {
    // Drops the previous notice's timer. With notices at 0 and 2 seconds, the first timer would
    // otherwise clear the second notice at 3 instead of 5.
    notice_.Reset();
    if (noticeTxt_ != text) {
        noticeTxt_ = text;
        emit noticeTxtChanged();
    }
    scheduler_.CallLater(
        kNoticeSeconds,
        [this] {
            noticeTxt_.clear();
            emit noticeTxtChanged();
        },
        notice_.Watch());
}

}  // namespace hokm::client
