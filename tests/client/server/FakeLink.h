#pragma once
// A stand-in for the connection: it answers every procedure at once with a
// scripted text (or failure) and writes down what was called.

#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "client/server/ServerLink.h"
#include "platform/Scheduler.h"

namespace hokm::client::testing {

class FakeLink : public ServerLink {
public:
    struct Call {
        std::string id;
        std::optional<std::string> payload;
    };
    std::vector<Call> calls;
    std::string answer = "{}";
    std::exception_ptr failure;

    Task<std::string> CallProcedure(std::string id, std::optional<std::string> payload) override {
        calls.push_back({std::move(id), std::move(payload)});
        return Reply();
    }
    Task<> UpdateAccount(ApiAccountUpdate) override { co_return; }
    Task<std::vector<ApiUser>> GetUsers(std::vector<std::string>) override { co_return std::vector<ApiUser>{}; }
    Task<> DeleteAccountOnServer() override { co_return; }
    std::string SessionUserId() const override { return "me"; }
    std::string SessionUsername() const override { return "ME123456"; }

private:
    Task<std::string> Reply() {
        if (failure) std::rethrow_exception(failure);
        co_return answer;
    }
};

// Runs a step that never waits to its end and gives its result.
template <class T>
T RunNow(hokm::Scheduler& scheduler, Task<T> task) {
    std::optional<T> result;
    std::exception_ptr error;
    auto run = [](Task<T> t, std::optional<T>& out, std::exception_ptr& failed) -> Task<> {
        try {
            out.emplace(co_await t);
        } catch (...) {
            failed = std::current_exception();
        }
    };
    scheduler.Spawn(run(std::move(task), result, error));
    if (error) std::rethrow_exception(error);
    if (!result) throw std::logic_error("the step waited");
    return std::move(*result);
}

}  // namespace hokm::client::testing
