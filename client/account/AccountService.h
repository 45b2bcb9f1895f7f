#pragma once
// The account procedures of the phone, referral, avatar and card-design
// screens: asking for and checking a verification code, applying a
// referral code, and reading and saving the owned avatars and card designs.

#include <string>
#include <vector>

#include "client/account/AccountRecords.h"
#include "platform/Task.h"

namespace hokm::client {

class ServerLink;

class AccountService {
public:
    // The code-check procedure's id is the server's setting.
    AccountService(ServerLink& link, std::string codeCheckProcedure);

    // send_verification; true when a code went out.
    Task<bool> GetOTP(std::string mobile);
    // The code check; success, and the login id of the account that already
    // holds the number (or empty). Refused: success false.
    Task<GetOTPRes> CheckOTP(std::string mobile, std::string code);
    // apply_referral; the coins credited, 0 when refused.
    Task<int> CheckRefferal(std::string refCode);
    // get_avatars: the owned avatar ids.
    Task<std::vector<std::string>> GetAvatars();
    // save_avatars with every owned id; the ids as stored (a refused
    // purchase leaves the new id out).
    Task<std::vector<std::string>> SaveAvatars(std::vector<std::string> avatars, int coinPrice, int gemPrice);
    // save_cards with every owned design; the designs as stored.
    Task<std::vector<std::string>> SaveCards(std::vector<std::string> cards);

    const std::string& codeCheckProcedure() const { return codeCheckProcedure_; }

private:
    ServerLink& link_;
    std::string codeCheckProcedure_;
};

}  // namespace hokm::client
