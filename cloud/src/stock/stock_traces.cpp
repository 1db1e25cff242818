/*
 * Records batch and serial-number movements of traced goods, and undoes them when a document is
 * voided. book_batches adds to or takes from stock_batches for each bnlist entry, and book_serials
 * moves each serial into or out of a warehouse in stock_serials. Every change is also logged in a
 * record table with the document's id, number, type and date. unbook_traces reads a document's
 * records newest first, refuses when a later document that is not voided touched the same batch or
 * serial, and otherwise logs the opposite record and puts the quantity or serial state back.
 */
#include "stock_traces.hpp"

#include <set>
#include <vector>

#include "cloud/crypto/random.hpp"
#include "cloud/json_fields.hpp"
#include "cloud/money/fixed.hpp"
#include "cloud/money/wire.hpp"

namespace cloud::stock {
namespace {

using nlohmann::json;

// The batch state that add_to_batch matches and take_from_batch requires, also given to new
// batches.
constexpr std::int64_t usable = 1;
// The state a batch gets when the document that created it is voided.
constexpr std::int64_t voided_batch = 3;
// The serial state meaning held in a warehouse; serial_out requires it and serial_in refuses it.
constexpr std::int64_t in_stock = 1;

Refusal invalid(std::string message) { return {"INVALID_PARAM", std::move(message)}; }

// Answers nullopt when the key is missing or not a number.
std::optional<std::int64_t> date_of(const json& entry, std::string_view key) {
    const auto found = entry.find(key);
    if (found == entry.end() || !found->is_number()) return std::nullopt;
    return found->get<std::int64_t>();
}

// `type` is 1 for an addition and -1 for a removal, while the quantity stays positive. The date
// comes from the document, not from the clock.
void record_batch(const Scope& scope, std::string_view batch_id, const TracedLine& line, int type, std::int64_t quantity) {
    scope.db.run(
        "INSERT INTO stock_batch_records(company_id, batch_id, orders_id, orders_no, stk_type, date, type, quantity, create_time) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
        scope.company_id, batch_id, line.orders_id, line.orders_no, line.stk_type, line.orders_date, type, quantity, scope.now_ms);
}

// Adds to the oldest usable batch with the same number in this warehouse, goods and variant. If
// there is none, it creates a batch with this document as created_by, which lets unbook_traces
// void it later.
void add_to_batch(const Scope& scope, const TracedLine& line, const json& entry, std::int64_t quantity) {
    const std::string bn = text_field(entry, "bn");
    auto found = scope.db.query(
        "SELECT id FROM stock_batches WHERE company_id = ? AND warehouse_id = ? AND goods_id = ? AND variant_id = ? AND bn = ? AND state = "
        "? "
        "ORDER BY create_time LIMIT 1",
        scope.company_id, line.warehouse_id, line.goods_id, line.variant_id, bn, usable);
    std::string id{};
    if (found.next()) {
        id = found.text(0);
        scope.db.run("UPDATE stock_batches SET quantity = quantity + ?, update_time = ? WHERE id = ?", quantity, scope.now_ms, id);
    } else {
        id = crypto::new_id();
        scope.db.run(
            "INSERT INTO stock_batches(id, company_id, warehouse_id, goods_id, variant_id, bn, prod_date, period_num, expire_date, "
            "quantity, "
            "supplier_name, state, created_by, create_time, update_time) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            id, scope.company_id, line.warehouse_id, line.goods_id, line.variant_id, bn, date_of(entry, "prod_date"),
            entry.value("period_num", std::int64_t{0}), date_of(entry, "expire_date"), quantity, line.supplier_name, usable, line.orders_id,
            scope.now_ms, scope.now_ms);
    }
    record_batch(scope, id, line, 1, quantity);
}

// The batch is picked by its id (bn_id), not its number, and must still be usable in the same
// place. An empty id or a short quantity is refused before any write.
Outcome take_from_batch(const Scope& scope, const TracedLine& line, const json& entry, std::int64_t quantity) {
    const std::string batch_id = text_field(entry, "bn_id");
    auto found = scope.db.query(
        "SELECT quantity, bn FROM stock_batches WHERE id = ? AND company_id = ? AND warehouse_id = ? AND goods_id = ? AND variant_id = ? "
        "AND state = ?",
        batch_id, scope.company_id, line.warehouse_id, line.goods_id, line.variant_id, usable);
    if (batch_id.empty() || !found.next()) return invalid("该批次不可用：" + text_field(entry, "bn"));
    if (found.integer(0) < quantity) return invalid("批次库存不足：" + found.text(1));
    scope.db.run("UPDATE stock_batches SET quantity = quantity - ?, update_time = ? WHERE id = ?", quantity, scope.now_ms, batch_id);
    record_batch(scope, batch_id, line, -1, quantity);
    return done();
}

// An entry's quantity in thousandths of the base unit: outgoing entries and
// entries of a base-unit line are base already, others are in the line's unit.
Result<std::int64_t> base_quantity(const TracedLine& line, const json& entry) {
    // Positive quantities only. An incoming entry of 2000 on a line with scale 12000 becomes 2000
    // × 12000 / 1000 = 24000; the integer division drops any fraction.
    auto quantity = money::read<money::Quantity>(entry.value("quantity", json{}), "批次数量");
    if (!quantity) return quantity.refusal();
    if (quantity->units <= 0) return invalid("批次数量必须大于0");
    if (!line.incoming || line.base_unit) return quantity->units;
    return quantity->units * line.unit_scale / 1000;
}

// Logs the serial's state and warehouse from before the move, so a void can restore them.
void record_serial(const Scope& scope, std::string_view serial_id, const TracedLine& line, int type,
                   std::optional<std::int64_t> prior_state, std::string_view prior_warehouse) {
    scope.db.run(
        "INSERT INTO stock_serial_records(company_id, serial_id, orders_id, orders_no, stk_type, type, warehouse_id, prior_state, "
        "prior_warehouse_id, create_time) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        scope.company_id, serial_id, line.orders_id, line.orders_no, line.stk_type, type, line.warehouse_id, prior_state, prior_warehouse,
        scope.now_ms);
}

// Maps certain outgoing document types to their own serial state; every other type gives 2.
std::int64_t state_after_out(int stk_type) {
    if (stk_type == -2) return 3;
    if (stk_type == -5) return 4;
    return 2;
}

// Serial numbers are unique per goods, whatever the variant. A new serial is inserted in stock
// with no prior state. A known serial not in stock is moved here, its old state is logged before
// the update, and its variant is rewritten to the line's.
Outcome serial_in(const Scope& scope, const TracedLine& line, const std::string& sn) {
    auto found = scope.db.query("SELECT id, state, warehouse_id FROM stock_serials WHERE company_id = ? AND goods_id = ? AND sn = ?",
                                scope.company_id, line.goods_id, sn);
    if (!found.next()) {
        const auto id = crypto::new_id();
        scope.db.run(
            "INSERT INTO stock_serials(id, company_id, goods_id, variant_id, sn, warehouse_id, state, create_time, update_time) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
            id, scope.company_id, line.goods_id, line.variant_id, sn, line.warehouse_id, in_stock, scope.now_ms, scope.now_ms);
        record_serial(scope, id, line, 1, std::nullopt, "");
        return done();
    }
    if (found.integer(1) == in_stock) return invalid("序列号已在库：" + sn);
    const auto id = found.text(0);
    record_serial(scope, id, line, 1, found.integer(1), found.text(2));
    scope.db.run("UPDATE stock_serials SET state = ?, warehouse_id = ?, variant_id = ?, update_time = ? WHERE id = ?", in_stock,
                 line.warehouse_id, line.variant_id, scope.now_ms, id);
    return done();
}

// The serial must be in stock, in this warehouse and under this variant.
Outcome serial_out(const Scope& scope, const TracedLine& line, const std::string& sn) {
    auto found = scope.db.query(
        "SELECT id FROM stock_serials WHERE company_id = ? AND goods_id = ? AND variant_id = ? AND sn = ? AND warehouse_id = ? AND state = "
        "?",
        scope.company_id, line.goods_id, line.variant_id, sn, line.warehouse_id, in_stock);
    if (!found.next()) return invalid("序列号不在本仓库库存中：" + sn);
    const auto id = found.text(0);
    record_serial(scope, id, line, -1, in_stock, line.warehouse_id);
    scope.db.run("UPDATE stock_serials SET state = ?, update_time = ? WHERE id = ?", state_after_out(line.stk_type), scope.now_ms, id);
    return done();
}

// Serves both tables: quantity and created_by are filled only for batches, and the prior fields
// only for serials.
struct TraceRecord {
    std::int64_t seq = 0;
    std::string target_id{};
    std::string label{};
    int type = 0;
    std::int64_t quantity = 0;
    std::optional<std::int64_t> prior_state{};
    std::string prior_warehouse{};
    std::string created_by{};
};

// Movements of documents voided since were returned already.
bool moved_since(const Scope& scope, std::string_view table, std::string_view column, const TraceRecord& record,
                 std::string_view orders_id) {
    // `table` and `column` are pasted into the SQL, and every caller passes fixed literals. A
    // later record from another document counts only if that document is not voided.
    auto row = scope.db.query(
        "SELECT 1 FROM " + std::string{table} + " WHERE " + std::string{column} +
            " = ? AND seq > ? AND orders_id <> ? AND orders_id NOT IN (SELECT id FROM stock_orders WHERE voided = 1) LIMIT 1",
        record.target_id, record.seq, orders_id);
    return row.next();
}

// Newest first, so the document's own moves are undone in reverse order.
std::vector<TraceRecord> batch_records(const Scope& scope, std::string_view orders_id) {
    auto row = scope.db.query(
        "SELECT r.seq, r.batch_id, b.bn, r.type, r.quantity, b.created_by FROM stock_batch_records r JOIN stock_batches b ON b.id = "
        "r.batch_id "
        "WHERE r.company_id = ? AND r.orders_id = ? ORDER BY r.seq DESC",
        scope.company_id, orders_id);
    std::vector<TraceRecord> records;
    while (row.next()) {
        records.push_back({.seq = row.integer(0),
                           .target_id = row.text(1),
                           .label = row.text(2),
                           .type = static_cast<int>(row.integer(3)),
                           .quantity = row.integer(4),
                           .created_by = row.text(5)});
    }
    return records;
}

std::vector<TraceRecord> serial_records(const Scope& scope, std::string_view orders_id) {
    auto row = scope.db.query(
        "SELECT r.seq, r.serial_id, s.sn, r.type, r.prior_state, r.prior_warehouse_id FROM stock_serial_records r "
        "JOIN stock_serials s ON s.id = r.serial_id WHERE r.company_id = ? AND r.orders_id = ? ORDER BY r.seq DESC",
        scope.company_id, orders_id);
    std::vector<TraceRecord> records;
    while (row.next()) {
        std::optional<std::int64_t> prior;
        // A null prior state marks a serial that this movement created.
        if (!row.is_null(4)) prior = row.integer(4);
        records.push_back({.seq = row.integer(0),
                           .target_id = row.text(1),
                           .label = row.text(2),
                           .type = static_cast<int>(row.integer(3)),
                           .prior_state = prior,
                           .prior_warehouse = row.text(5)});
    }
    return records;
}

struct Reversal {
    std::string orders_no{};
    int stk_type = 0;
    std::string warehouse_id{};
};

// Reads the document header that the reversing records are logged under.
Reversal reversal_of(const Scope& scope, std::string_view orders_id) {
    auto row = scope.db.query("SELECT orders_no, stk_type, warehouse_id FROM stock_orders WHERE id = ?", orders_id);
    row.next();
    return {row.text(0), static_cast<int>(row.integer(1)), row.text(2)};
}

}  // namespace

// The entries are checked in a first pass before anything is written, so a malformed list changes
// nothing. The totals may differ by one thousandth: with a line count of 10000, entries totalling
// 9999 or 10001 pass. A batch refused by take_from_batch stops the loop after earlier entries were
// already booked.
Outcome book_batches(const Scope& scope, const TracedLine& line, const nlohmann::json& bnlist) {
    if (!bnlist.is_array() || bnlist.empty()) return invalid("请录入批次明细");
    std::int64_t total = 0;
    for (const auto& entry : bnlist) {
        if (!entry.is_object() || text_field(entry, "bn").empty()) return invalid("请填写批次号");
        auto quantity = base_quantity(line, entry);
        if (!quantity) return quantity.refusal();
        total += *quantity;
    }
    if (total - line.base_count > 1 || line.base_count - total > 1) return invalid("批次数量合计与商品数量不一致");
    for (const auto& entry : bnlist) {
        // The first pass already accepted the same entry, so the quantity is present.
        const auto quantity = *base_quantity(line, entry);
        if (line.incoming) {
            add_to_batch(scope, line, entry, quantity);
        } else if (auto taken = take_from_batch(scope, line, entry, quantity); !taken) {
            return taken;
        }
    }
    return done();
}

Outcome book_serials(const Scope& scope, const TracedLine& line, const nlohmann::json& snlist) {
    // One line unit must equal one base unit, and the count must be whole. A base count of 3000
    // needs exactly 3 serials.
    if (line.unit_scale != 1000) return invalid("序列号商品请使用换算比例为1的单位");
    if (!snlist.is_array() || snlist.empty()) return invalid("请录入序列号明细");
    if (line.base_count % 1000 != 0 || static_cast<std::int64_t>(snlist.size()) != line.base_count / 1000) {
        return invalid("数量与序列号个数不一致");
    }
    std::set<std::string> seen;
    for (const auto& entry : snlist) {
        const std::string sn = entry.is_object() ? text_field(entry, "sn") : std::string{};
        if (sn.empty()) return invalid("请填写序列号");
        // A number repeated in the list is refused after the earlier entries were already booked.
        if (!seen.insert(sn).second) return invalid("序列号重复：" + sn);
        if (auto booked = line.incoming ? serial_in(scope, line, sn) : serial_out(scope, line, sn); !booked) return booked;
    }
    return done();
}

Outcome unbook_traces(const Scope& scope, std::string_view orders_id, std::int64_t orders_date) {
    const Reversal reversal = reversal_of(scope, orders_id);
    TracedLine line{.orders_id = std::string{orders_id},
                    .orders_no = reversal.orders_no,
                    .stk_type = reversal.stk_type,
                    .orders_date = orders_date,
                    .warehouse_id = reversal.warehouse_id};
    // Batches are handled before serials, and the first blocked record stops the void with earlier
    // undo writes in place.
    for (const auto& record : batch_records(scope, orders_id)) {
        if (moved_since(scope, "stock_batch_records", "batch_id", record, orders_id)) {
            return invalid("批次【" + record.label + "】已有后续出入库，不能作废");
        }
        // Subtracts type × quantity: an addition of 5000 takes 5000 back, and a removal of 2000
        // (type -1) adds 2000 back.
        scope.db.run("UPDATE stock_batches SET quantity = quantity - ?, update_time = ? WHERE id = ?", record.type * record.quantity,
                     scope.now_ms, record.target_id);
        // A batch this document created is marked voided once its creating addition is undone.
        if (record.type > 0 && record.created_by == orders_id) {
            scope.db.run("UPDATE stock_batches SET state = ? WHERE id = ?", voided_batch, record.target_id);
        }
        record_batch(scope, record.target_id, line, -record.type, record.quantity);
    }
    for (const auto& record : serial_records(scope, orders_id)) {
        if (moved_since(scope, "stock_serial_records", "serial_id", record, orders_id)) {
            return invalid("序列号【" + record.label + "】已有后续出入库，不能作废");
        }
        // The serial's current state and warehouse are logged as the prior values of the reversing
        // record.
        auto current = scope.db.query("SELECT state, warehouse_id FROM stock_serials WHERE id = ?", record.target_id);
        current.next();
        record_serial(scope, record.target_id, line, -record.type, current.integer(0), current.text(1));
        // A serial the document created has no prior state, so it gets state 0 and stays in its
        // current warehouse.
        scope.db.run("UPDATE stock_serials SET state = ?, warehouse_id = ?, update_time = ? WHERE id = ?", record.prior_state.value_or(0),
                     record.prior_state ? record.prior_warehouse : current.text(1), scope.now_ms, record.target_id);
    }
    return done();
}

}  // namespace cloud::stock
