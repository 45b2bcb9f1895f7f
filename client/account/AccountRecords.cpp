/*
 * Converts the account requests to JSON and fills the answer records from JSON, one field at a
 * time. The key strings are the contract with the server, so renaming a C++ field must leave its
 * key unchanged.
 */
#include "client/account/AccountRecords.h"

namespace hokm::client {

using protocol::Json;
using protocol::OrderedJson;
using protocol::ReadField;

OrderedJson ToJson(const GetOTPData& r) {
    // Keys are written in the order of these assignments, so reordering them changes the text
    // sent.
    OrderedJson j;
    j["phone"] = r.phone;
    j["token"] = r.token;
    return j;
}

OrderedJson ToJson(const ReferralData& r) {
    OrderedJson j;
    j["code"] = r.code;
    return j;
}

OrderedJson ToJson(const SaveAvatarsData& r) {
    OrderedJson j;
    j["coin"] = r.coin;
    j["gem"] = r.gem;
    j["avatars"] = r.avatars;
    return j;
}

void FromJson(const Json& j, GetOTPRes& r) {
    ReadField(j, "success", r.success);
    ReadField(j, "result", r.result);
    ReadField(j, "message", r.message);
}

void FromJson(const Json& j, ReferralRes& r) {
    ReadField(j, "success", r.success);
    ReadField(j, "reward", r.reward);
    ReadField(j, "message", r.message);
}

void FromJson(const Json& j, AvatarsData& r) { ReadField(j, "avatars", r.avatars); }

}  // namespace hokm::client
