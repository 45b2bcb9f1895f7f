// The PostgreSQL store's tables of custom tables, private-table fees and gift payments.
#include "gameserver/store/PostgresStore.h"
#include "gameserver/store/RecordText.h"

namespace hokm::server {

// Upsert keyed on table_id. A repeat save overwrites all the other columns, created_at included,
// so the caller must pass a complete record and not only the changed fields. The values in braces
// fill $1 to $14 by position, so a new column has to be added to the column list, the
// placeholders, the update list and the values in the same order.
void PostgresStore::SaveTable(const TableRecord& t) {
    Run("INSERT INTO custom_tables (table_id, host_id, host_name, entrance_price, round_count, reward, lvl, is_public, "
        "can_bor, chat, emoji, card_design, created_at, slots) VALUES ($1, $2, $3, $4::bigint, $5::int, $6::bigint, "
        "$7::int, $8::int, $9::int, $10::int, $11::int, $12::int, $13::bigint, $14) "
        "ON CONFLICT (table_id) DO UPDATE SET host_id = EXCLUDED.host_id, host_name = EXCLUDED.host_name, "
        "entrance_price = EXCLUDED.entrance_price, round_count = EXCLUDED.round_count, reward = EXCLUDED.reward, "
        "lvl = EXCLUDED.lvl, is_public = EXCLUDED.is_public, can_bor = EXCLUDED.can_bor, chat = EXCLUDED.chat, "
        "emoji = EXCLUDED.emoji, card_design = EXCLUDED.card_design, created_at = EXCLUDED.created_at, "
        "slots = EXCLUDED.slots",
        {t.tableId, t.hostId, t.hostName, t.entrancePrice, t.roundCount, t.reward, t.lvl, t.isPublic ? 1 : 0,
         t.canBor, t.chat, t.emoji, t.cardDesign, t.createdAt, SlotsText(t)});
}

void PostgresStore::DeleteTable(const std::string& tableId) {
    Run("DELETE FROM custom_tables WHERE table_id = $1", {tableId});
}

// Returns the tables oldest first. The column numbers below follow the order of the SELECT list
// and must change with it.
std::vector<TableRecord> PostgresStore::LoadTables() {
    const auto r = Run("SELECT table_id, host_id, host_name, entrance_price, round_count, reward, lvl, is_public, "
                       "can_bor, chat, emoji, card_design, created_at, slots FROM custom_tables ORDER BY created_at");
    std::vector<TableRecord> tables;
    for (int row = 0; row < r.Rows(); ++row) {
        TableRecord t;
        t.tableId = r.Text(row, 0);
        t.hostId = r.Text(row, 1);
        t.hostName = r.Text(row, 2);
        t.entrancePrice = r.Int(row, 3);
        t.roundCount = static_cast<int>(r.Int(row, 4));
        t.reward = r.Int(row, 5);
        t.lvl = static_cast<int>(r.Int(row, 6));
        t.isPublic = r.Int(row, 7) != 0;
        t.canBor = static_cast<int>(r.Int(row, 8));
        t.chat = static_cast<int>(r.Int(row, 9));
        t.emoji = static_cast<int>(r.Int(row, 10));
        t.cardDesign = static_cast<int>(r.Int(row, 11));
        t.createdAt = r.Int(row, 12);
        // ReadSlots only fills seats it finds in the text, so it relies on t being a fresh record
        // for each row. Reusing one record would carry players over from the previous table.
        ReadSlots(r.Text(row, 13), t);
        tables.push_back(std::move(t));
    }
    return tables;
}

// A plain insert, so a user may hold several rows with the same fee, even for one table.
// AcknowledgeTableFee tells them apart by seq.
void PostgresStore::InsertTableFee(const std::string& userId, const std::string& tableId, std::int64_t fee,
                                   bool acknowledged, std::int64_t now) {
    Run("INSERT INTO table_fees (user_id, table_id, fee, acknowledged, create_time) VALUES ($1, $2, $3::bigint, "
        "$4::int, $5::bigint)",
        {userId, tableId, fee, acknowledged ? 1 : 0, now});
}

// Marks at most one row, the unacknowledged one with the lowest seq, and returns false when none
// is left. With two open fees of 500, two calls return true and a third returns false. FOR UPDATE
// locks the chosen row, so a concurrent call that picks it has to wait.
bool PostgresStore::AcknowledgeTableFee(const std::string& userId, std::int64_t fee) {
    return Run("UPDATE table_fees SET acknowledged = 1 WHERE seq = (SELECT seq FROM table_fees WHERE user_id = $1 "
               "AND fee = $2::bigint AND acknowledged = 0 ORDER BY seq LIMIT 1 FOR UPDATE)",
               {userId, fee})
               .Affected() > 0;
}

void PostgresStore::InsertGiftPayment(const std::string& userId, std::int64_t price, GiftPaymentKind kind,
                                      const std::string& matchId, std::int64_t now, std::int64_t forgetBefore) {
    Transaction([&] {
        // Prunes this user's rows only. A payment made exactly at forgetBefore is kept.
        Run("DELETE FROM gift_payments WHERE user_id = $1 AND create_time < $2::bigint", {userId, forgetBefore});
        Run("INSERT INTO gift_payments (user_id, price, kind, match_id, create_time) VALUES ($1, $2::bigint, $3, $4, "
            "$5::bigint)",
            {userId, price, GiftKindText(kind), matchId, now});
    });
}

// Consumes the oldest payment that matches user, kind and price and was made at or after since.
// The row is deleted, so one payment can satisfy only one call; false means none matched.
bool PostgresStore::TakeGiftPayment(const std::string& userId, std::int64_t price, GiftPaymentKind kind,
                                    std::int64_t since) {
    return Run("DELETE FROM gift_payments WHERE seq = (SELECT seq FROM gift_payments WHERE user_id = $1 AND kind = $2 "
               "AND price = $3::bigint AND create_time >= $4::bigint ORDER BY seq LIMIT 1 FOR UPDATE)",
               {userId, GiftKindText(kind), price, since})
               .Affected() > 0;
}

}  // namespace hokm::server
