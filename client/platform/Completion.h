#pragma once
// The answer to one network request, awaited by a game-clock sequence:
// `co_await completion` suspends until Resolve or Fail is called (from a Qt
// slot on the main thread) and resumes the sequence on its scheduler. Several
// sequences may await the same completion. Each unfinished completion counts
// as network activity in flight.

#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/Scheduler.h"

namespace hokm::client {

// How many requests, connection attempts and closes are still unanswered.
class NetworkActivity {
public:
    static int InFlight();
    static void Begin();
    static void End();
};

template <class T>
class Completion {
    struct State {
        State() { NetworkActivity::Begin(); }
        ~State() {
            if (!done) NetworkActivity::End();
        }
        State(const State&) = delete;
        State& operator=(const State&) = delete;

        std::optional<T> value;
        std::exception_ptr error;
        bool done = false;
        std::vector<hokm::Resumption> waiting;
    };

public:
    Completion() : state_(std::make_shared<State>()) {}

    bool Done() const { return state_->done; }

    // The first of Resolve and Fail wins; later calls are ignored.
    void Resolve(T value) {
        if (state_->done) return;
        state_->value.emplace(std::move(value));
        Finish();
    }
    void Fail(std::exception_ptr error) {
        if (state_->done) return;
        state_->error = std::move(error);
        Finish();
    }
    template <class E>
    void Fail(E error) {
        Fail(std::make_exception_ptr(std::move(error)));
    }

    struct Awaiter {
        std::shared_ptr<State> state;
        bool await_ready() const noexcept { return state->done; }
        template <class P>
        bool await_suspend(std::coroutine_handle<P> h) {
            hokm::TaskContext* ctx = h.promise().context;
            if (!ctx) throw std::logic_error("a network answer was awaited outside a game-clock sequence");
            state->waiting.push_back(ctx->scheduler->MakeResumption(*ctx, h));
            return true;
        }
        T await_resume() const {
            if (state->error) std::rethrow_exception(state->error);
            return *state->value;
        }
    };
    Awaiter operator co_await() const { return Awaiter{state_}; }

private:
    void Finish() {
        state_->done = true;
        NetworkActivity::End();
        auto waiting = std::move(state_->waiting);
        for (const hokm::Resumption& resume : waiting) resume();
    }

    std::shared_ptr<State> state_;
};

// For requests whose answer carries nothing.
struct Done {};

}  // namespace hokm::client
