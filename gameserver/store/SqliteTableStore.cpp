// The SQLite store's tables of custom tables, private-table fees and gift payments (migration 030).
#include "gameserver/store/RecordText.h"
#include "gameserver/store/SqliteStore.h"

namespace hokm::server {

// Writes the table's whole row, so one call serves both a new table and a changed one: a row that
// clashes on a unique key is replaced. Bind positions follow the column list, so a new column
// needs its name, a placeholder and a bind here, and the matching index in LoadTables.
void SqliteStore::SaveTable(const TableRecord& t) {
    std::lock_guard lock(mutex_);
    Prepare("INSERT OR REPLACE INTO custom_tables (table_id, host_id, host_name, entrance_price, round_count, reward, "
            "lvl, is_public, can_bor, chat, emoji, card_design, created_at, slots) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
        .Bind(1, t.tableId)
        .Bind(2, t.hostId)
        .Bind(3, t.hostName)
        .Bind(4, t.entrancePrice)
        .Bind(5, t.roundCount)
        .Bind(6, t.reward)
        .Bind(7, t.lvl)
        .Bind(8, t.isPublic ? 1 : 0)
        .Bind(9, t.canBor)
        .Bind(10, t.chat)
        .Bind(11, t.emoji)
        .Bind(12, t.cardDesign)
        .Bind(13, t.createdAt)
        .Bind(14, SlotsText(t))
        .Run();
}

// An id that has no row is no error; the statement then matches nothing.
void SqliteStore::DeleteTable(const std::string& tableId) {
    std::lock_guard lock(mutex_);
    Prepare("DELETE FROM custom_tables WHERE table_id = ?").Bind(1, tableId).Run();
}

// Rows come back oldest first. Column indexes start at 0 here while binds start at 1, so the value
// bound at 14 by SaveTable is read from 13.
std::vector<TableRecord> SqliteStore::LoadTables() {
    std::lock_guard lock(mutex_);
    auto s = Prepare("SELECT table_id, host_id, host_name, entrance_price, round_count, reward, lvl, is_public, "
                     "can_bor, chat, emoji, card_design, created_at, slots FROM custom_tables ORDER BY created_at");
    std::vector<TableRecord> tables;
    while (s.Step()) {
        // A fresh record for each row, so nothing of the previous table's slots can carry over.
        TableRecord t;
        t.tableId = s.Text(0);
        t.hostId = s.Text(1);
        t.hostName = s.Text(2);
        t.entrancePrice = s.Int(3);
        t.roundCount = static_cast<int>(s.Int(4));
        t.reward = s.Int(5);
        t.lvl = static_cast<int>(s.Int(6));
        t.isPublic = s.Int(7) != 0;
        t.canBor = static_cast<int>(s.Int(8));
        t.chat = static_cast<int>(s.Int(9));
        t.emoji = static_cast<int>(s.Int(10));
        t.cardDesign = static_cast<int>(s.Int(11));
        t.createdAt = s.Int(12);
        ReadSlots(s.Text(13), t);
        tables.push_back(std::move(t));
    }
    return tables;
}

// A fee stored with acknowledged false waits for AcknowledgeTableFee; one stored with true is
// never picked by it.
void SqliteStore::InsertTableFee(const std::string& userId, const std::string& tableId, std::int64_t fee,
                                 bool acknowledged, std::int64_t now) {
    std::lock_guard lock(mutex_);
    Prepare("INSERT INTO table_fees (user_id, table_id, fee, acknowledged, create_time) VALUES (?, ?, ?, ?, ?)")
        .Bind(1, userId)
        .Bind(2, tableId)
        .Bind(3, fee)
        .Bind(4, acknowledged ? 1 : 0)
        .Bind(5, now)
        .Run();
}

bool SqliteStore::AcknowledgeTableFee(const std::string& userId, std::int64_t fee) {
    std::lock_guard lock(mutex_);
    // The subquery narrows the update to one row. With two unanswered fees of 500 at seq 4 and 9,
    // the first call marks 4, the second marks 9 and a third finds none.
    auto s = Prepare("UPDATE table_fees SET acknowledged = 1 WHERE seq = (SELECT seq FROM table_fees "
                     "WHERE user_id = ? AND fee = ? AND acknowledged = 0 ORDER BY seq LIMIT 1)");
    s.Bind(1, userId).Bind(2, fee).Run();
    // When the subquery finds nothing it yields NULL, which equals no seq, so no row changes and
    // the answer is false.
    return s.Changes() > 0;
}

void SqliteStore::InsertGiftPayment(const std::string& userId, std::int64_t price, GiftPaymentKind kind,
                                    const std::string& matchId, std::int64_t now, std::int64_t forgetBefore) {
    // Old rows go and the new one is stored together: if the insert fails, the deletion is rolled
    // back too.
    Transaction([&] {
        // The bound is strict, so a payment made exactly at forgetBefore stays. Other users' rows
        // are not touched.
        Prepare("DELETE FROM gift_payments WHERE user_id = ? AND create_time < ?").Bind(1, userId).Bind(2, forgetBefore).Run();
        Prepare("INSERT INTO gift_payments (user_id, price, kind, match_id, create_time) VALUES (?, ?, ?, ?, ?)")
            .Bind(1, userId)
            .Bind(2, price)
            .Bind(3, GiftKindText(kind))
            .Bind(4, matchId)
            .Bind(5, now)
            .Run();
    });
}

bool SqliteStore::TakeGiftPayment(const std::string& userId, std::int64_t price, GiftPaymentKind kind,
                                  std::int64_t since) {
    std::lock_guard lock(mutex_);
    // Finding and removing the payment is one statement, so a stored half can be matched only
    // once. A row made exactly at `since` still counts.
    auto s = Prepare("DELETE FROM gift_payments WHERE seq = (SELECT seq FROM gift_payments WHERE user_id = ? AND "
                     "kind = ? AND price = ? AND create_time >= ? ORDER BY seq LIMIT 1)");
    s.Bind(1, userId).Bind(2, GiftKindText(kind)).Bind(3, price).Bind(4, since).Run();
    return s.Changes() > 0;
}

}  // namespace hokm::server
