/*
 * Converts the wallet records to and from JSON, one overload per record: ToJson builds request
 * bodies and FromJson reads answers. The key strings are the contract with the server and must
 * match it exactly, including their capitals.
 */
#include "client/account/WalletRecords.h"

namespace hokm::client {

using protocol::Json;
using protocol::OrderedJson;
using protocol::ReadField;

// Also the body of after_changename, where Entrance carries the price of the name change.
OrderedJson ToJson(const StartgameData& r) {
    OrderedJson j;
    j["Entrance"] = r.Entrance;
    return j;
}

OrderedJson ToJson(const EndgameData& r) {
    OrderedJson j;
    j["Reward"] = r.Reward;
    j["Xp"] = r.Xp;
    j["Cup"] = r.Cup;
    return j;
}

OrderedJson ToJson(const UpdateWalletData& r) {
    OrderedJson j;
    j["CoinAmount"] = r.CoinAmount;
    j["BorAmount"] = r.BorAmount;
    j["VipAmount"] = r.VipAmount;
    return j;
}

// Writes the same eight keys that the Wallet reader below takes, so a new field has to be added to
// both.
OrderedJson ToJson(const Wallet& r) {
    OrderedJson j;
    j["success"] = r.success;
    j["coins"] = r.coins;
    j["bors"] = r.bors;
    j["xp"] = r.xp;
    j["vip"] = r.vip;
    j["cards"] = r.cards;
    j["changename"] = r.changename;
    j["dayofreward"] = r.dayofreward;
    return j;
}

// A key missing from the answer leaves the field as it was, so pass a fresh record or old values
// will show through.
void FromJson(const Json& j, Wallet& r) {
    ReadField(j, "success", r.success);
    ReadField(j, "coins", r.coins);
    ReadField(j, "bors", r.bors);
    ReadField(j, "xp", r.xp);
    ReadField(j, "vip", r.vip);
    ReadField(j, "cards", r.cards);
    ReadField(j, "changename", r.changename);
    ReadField(j, "dayofreward", r.dayofreward);
}

// The balance is under "coin" here, while the full wallet has it under "coins".
void FromJson(const Json& j, EndStartGameResData& r) {
    ReadField(j, "success", r.success);
    ReadField(j, "coin", r.coin);
    ReadField(j, "message", r.message);
}

void FromJson(const Json& j, ChangenameResData& r) {
    ReadField(j, "success", r.success);
    ReadField(j, "changename", r.changename);
    ReadField(j, "message", r.message);
}

void FromJson(const Json& j, GetDailyResData& r) {
    ReadField(j, "success", r.success);
    ReadField(j, "dayofreward", r.dayofreward);
    ReadField(j, "message", r.message);
}

}  // namespace hokm::client
