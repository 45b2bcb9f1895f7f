#pragma once
// Server steps started without waiting for them: the failure of such a step
// is logged and dropped.

#include <exception>
#include <memory>
#include <string>

#include "client/platform/GameServerError.h"
#include "platform/Log.h"
#include "platform/Scheduler.h"
#include "platform/Task.h"

namespace hokm::client {

namespace detail {

template <class T>
Task<> Dropping(Task<T> task, std::string what) {
    try {
        co_await task;
    } catch (const std::exception& e) {
        Log::Info(what + " failed: " + e.what());
    }
}

}  // namespace detail

// Starts the task at once (it runs until its first wait); with an owner it
// ends when the owner goes.
template <class T>
void StartWithoutWaiting(hokm::Scheduler& scheduler, Task<T> task, std::string what,
                         std::weak_ptr<void> owner = {}) {
    scheduler.Spawn(detail::Dropping(std::move(task), std::move(what)), std::move(owner));
}

// A task that fails at once with the error.
template <class T>
Task<T> FailedTask(GameServerError error) {
    throw error;
    co_return T{};
}

inline Task<> FailedStep(GameServerError error) {
    throw error;
    co_return;
}

}  // namespace hokm::client
