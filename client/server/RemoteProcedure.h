#pragma once
// The one convention of every remote procedure method: encode the request
// record as JSON (or send no payload), call the procedure by id, decode the
// answer by key name, and turn it into the method's result. An answer whose
// `success` is false (or missing) is a refusal: the method gives its fixed
// failure value. Transport and server failures, and an answer that is not a
// JSON object, reach the caller as exceptions.

#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "client/platform/GameServerError.h"
#include "client/server/ServerLink.h"
#include "platform/Log.h"
#include "protocol/JsonFields.h"

namespace hokm::client {

// A request payload: none at all, a fixed text, or a record's JSON.
class Payload {
public:
    static Payload None() { return Payload(); }
    static Payload Text(std::string text) {
        Payload p;
        p.text_ = std::move(text);
        return p;
    }
    template <class Record>
    static Payload Of(const Record& record) {
        return Text(ToJson(record).dump());
    }
    const std::optional<std::string>& text() const { return text_; }

private:
    std::optional<std::string> text_;
};

template <class Answer>
concept AnswerWithSuccess = requires(const Answer& a) {
    { a.success } -> std::convertible_to<bool>;
};

template <class Answer>
concept AnswerWithMessage = requires(const Answer& a) {
    { a.message } -> std::convertible_to<std::string>;
};

// Decodes an answer's payload text; throws GameServerError (BadAnswer) when
// it is not a JSON object.
template <class Answer>
Answer DecodeAnswer(std::string_view procedureId, std::string_view text) {
    protocol::Json j = protocol::ParseObject(text);
    if (!j.is_object())
        throw GameServerError(GameServerError::Kind::BadAnswer,
                              std::string(procedureId) + ": the answer is not a JSON object");
    Answer answer;
    FromJson(j, answer);
    return answer;
}

// take(answer) makes the result of an accepted answer.
template <class Answer, class Result, class Take>
Task<Result> RemoteProcedure(ServerLink& link, std::string id, Payload payload, Result failureValue, Take take) {
    Task<std::string> call = link.CallProcedure(id, payload.text());
    std::string text = co_await call;
    Answer answer = DecodeAnswer<Answer>(id, text);
    if constexpr (AnswerWithSuccess<Answer>) {
        if (!answer.success) {
            std::string line = id + " refused";
            if constexpr (AnswerWithMessage<Answer>) line += ": " + std::string(answer.message);
            Log::Info(line);
            co_return failureValue;
        }
    }
    co_return take(answer);
}

}  // namespace hokm::client
