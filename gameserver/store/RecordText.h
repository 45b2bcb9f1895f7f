#pragma once
// How both stores write the records' enumerations and a table's slots as text.

#include <string>

#include "gameserver/store/Records.h"
#include "gameserver/store/TableRecords.h"

namespace hokm::server {

const char* EntryStateText(MatchEntry::State state);
MatchEntry::State EntryStateFromText(const std::string& text);
const char* GiftKindText(GiftPaymentKind kind);
// A JSON array of four slots: {"user_id", "username"} or null.
std::string SlotsText(const TableRecord& table);
void ReadSlots(const std::string& text, TableRecord& table);

}  // namespace hokm::server
