#pragma once
// Records of the phone, referral and owned-avatar procedures, with their
// JSON forms: every field written under its name in declaration order;
// answers read tolerantly (unknown keys ignored, missing keys keep the
// default, a missing array reads as empty).

#include <cstdint>
#include <string>
#include <vector>

#include "protocol/JsonFields.h"

namespace hokm::client {

// send_verification (token empty) and the code check (token = the typed code).
struct GetOTPData {
    std::string phone;
    std::string token;
};

// The answer to both: a successful check's result is the login id of the
// account that already holds the number, or empty.
struct GetOTPRes {
    bool success = false;
    std::string result;
    std::string message;
};

struct ReferralData {
    std::string code;
};

struct ReferralRes {
    bool success = false;
    std::int32_t reward = 0;
    std::string message;
};

// get_avatars / save_avatars answers.
struct AvatarsData {
    std::vector<std::string> avatars;
};

// save_avatars: the price agreed for the new avatar, and every owned id.
struct SaveAvatarsData {
    std::int32_t coin = 0;
    std::int32_t gem = 0;
    std::vector<std::string> avatars;
};

protocol::OrderedJson ToJson(const GetOTPData& r);
protocol::OrderedJson ToJson(const ReferralData& r);
protocol::OrderedJson ToJson(const SaveAvatarsData& r);

void FromJson(const protocol::Json& j, GetOTPRes& r);
void FromJson(const protocol::Json& j, ReferralRes& r);
void FromJson(const protocol::Json& j, AvatarsData& r);

}  // namespace hokm::client
