/*
 * Keeps two maps under one mutex, session id to socket and user id to session ids, and routes
 * envelopes and closes through them. Sockets are held weakly, so being listed does not keep one
 * alive. Targets are collected under the lock but called after it is released, so a slow or
 * re-entrant call cannot block or deadlock the registry. remote_ is read without the lock and so
 * must be set before serving starts.
 */
#include "gameserver/net/SessionRegistry.h"

#include <vector>

namespace hokm::server {

void SessionRegistry::Add(const std::shared_ptr<RealtimeSession>& session) {
    const Presence& who = session->Who();
    {
        std::lock_guard lock(mutex_);
        sessions_[who.sessionId] = {session, who};
        // Both maps change under the same lock; SessionsOf relies on every id listed here having
        // an entry in sessions_.
        byUser_[who.userId].insert(who.sessionId);
    }
    if (remote_) remote_->SessionOpened(who);
}

void SessionRegistry::Remove(const std::string& sessionId) {
    Presence who;
    {
        std::lock_guard lock(mutex_);
        const auto it = sessions_.find(sessionId);
        // An unknown or already removed id is ignored, so the other nodes hear of a closing once.
        if (it == sessions_.end()) return;
        who = it->second.who;
        const auto user = byUser_.find(who.userId);
        if (user != byUser_.end()) {
            user->second.erase(sessionId);
            // IsOnline only asks whether the user has a key, so an empty set left behind would
            // keep them online.
            if (user->second.empty()) byUser_.erase(user);
        }
        sessions_.erase(it);
    }
    if (remote_) remote_->SessionClosed(who);
}

std::size_t SessionRegistry::Count() const {
    std::lock_guard lock(mutex_);
    return sessions_.size();
}

bool SessionRegistry::DeliverLocal(const std::string& sessionId, std::string envelopeJson) {
    std::shared_ptr<RealtimeSession> session;
    {
        std::lock_guard lock(mutex_);
        const auto it = sessions_.find(sessionId);
        if (it == sessions_.end()) return false;
        session = it->second.session.lock();
    }
    if (session) session->Deliver(std::move(envelopeJson));
    // True means the session is listed on this node, even if its socket object is already gone;
    // SendEnvelope then does not try elsewhere.
    return true;
}

void SessionRegistry::SendEnvelope(const std::string& sessionId, std::string envelopeJson) {
    // The text is copied into the local attempt, because the remote call may still need it.
    if (!DeliverLocal(sessionId, envelopeJson) && remote_) remote_->SendToSession(sessionId, envelopeJson);
}

bool SessionRegistry::IsOnline(const std::string& userId) const {
    {
        std::lock_guard lock(mutex_);
        if (byUser_.count(userId) != 0) return true;
    }
    return remote_ && remote_->OnlineElsewhere(userId);
}

std::vector<std::shared_ptr<RealtimeSession>> SessionRegistry::SessionsOf(const std::string& userId) {
    std::vector<std::shared_ptr<RealtimeSession>> targets;
    std::lock_guard lock(mutex_);
    const auto user = byUser_.find(userId);
    if (user == byUser_.end()) return targets;
    for (const auto& sessionId : user->second)
        if (auto session = sessions_[sessionId].session.lock()) targets.push_back(std::move(session));
    return targets;
}

void SessionRegistry::SendToLocalUser(const std::string& userId, const std::string& envelopeJson) {
    for (const auto& session : SessionsOf(userId)) session->Deliver(envelopeJson);
}

void SessionRegistry::SendToUser(const std::string& userId, const std::string& envelopeJson) {
    // Unlike a session, a user can have sockets on several nodes, so both sides are always served.
    SendToLocalUser(userId, envelopeJson);
    if (remote_) remote_->SendToUser(userId, envelopeJson);
}

void SessionRegistry::CloseAll(const std::string& reason) {
    std::vector<std::shared_ptr<RealtimeSession>> all;
    {
        std::lock_guard lock(mutex_);
        for (const auto& [id, entry] : sessions_)
            if (auto session = entry.session.lock()) all.push_back(std::move(session));
    }
    for (const auto& session : all) session->Close(reason);
}

void SessionRegistry::CloseLocalUser(const std::string& userId, const std::string& reason) {
    for (const auto& session : SessionsOf(userId)) session->Close(reason);
}

void SessionRegistry::CloseUser(const std::string& userId, const std::string& reason) {
    CloseLocalUser(userId, reason);
    if (remote_) remote_->CloseUser(userId, reason);
}

}  // namespace hokm::server
