/*
 * Keeps one stock record per company, warehouse, goods and variant, and appends a flow row for
 * every change made to it. book and book_to find or create the record, work out the new Position
 * (book through move and the stock rule, book_to straight from a target), and hand it to write,
 * which updates the record and logs the deltas along with the before and after values. unbook
 * walks a document's flow rows newest first. For each row it writes a reversing flow whose
 * `reverses` column holds the original seq, so reversal rows never come back from flows_of.
 * refresh_goods_cost sums every record of a goods to reset the goods' cost price.
 */
#include "stock_ledger.hpp"

#include <vector>

#include "cloud/crypto/random.hpp"
#include "cloud/money/fixed.hpp"
#include "cloud/money/wire.hpp"

namespace cloud::stock {
namespace {

// The position is the record as read before the movement, and write uses it as the "before" side
// of the flow row.
struct Record {
    std::string id;
    Position position;
};

// Reads the first row for the company and place. A missing record gives nullopt, which position_of
// turns into a zero Position without creating anything.
std::optional<Record> find_record(const Scope& scope, const Place& place) {
    auto row = scope.db.query(
        "SELECT id, remain_count, cost_amount, cost_price FROM stock_records WHERE company_id = ? AND warehouse_id = ? AND goods_id = ? "
        "AND variant_id = ?",
        scope.company_id, place.warehouse_id, place.goods_id, place.variant_id);
    if (!row.next()) return std::nullopt;
    // Position is filled as remain, amount, cost, matching the column order remain_count,
    // cost_amount, cost_price.
    return Record{row.text(0), {row.integer(1), row.integer(2), row.integer(3)}};
}

// A new record is inserted with only its identity and update time. The returned position is
// default-constructed, so the first movement is computed from it rather than from a second read.
Record record_of(const Scope& scope, const Place& place) {
    if (auto found = find_record(scope, place)) return *found;
    Record record{crypto::new_id(), {}};
    scope.db.run("INSERT INTO stock_records(id, company_id, warehouse_id, goods_id, variant_id, update_time) VALUES (?, ?, ?, ?, ?, ?)",
                 record.id, scope.company_id, place.warehouse_id, place.goods_id, place.variant_id, scope.now_ms);
    return record;
}

// Formats a raw count as Quantity text for the refusal message.
std::string quantity_text(std::int64_t units) { return money::to_text(money::Quantity{units}); }

// Updates the record to `after`, then logs the difference from the record's old position.
// unit_cost is stored as given, and `reverses` is null for normal bookings.
std::int64_t write(const Scope& scope, const Record& record, const Booking& booking, const Position& after, std::int64_t unit_cost,
                   std::optional<std::int64_t> reverses = std::nullopt) {
    const auto& before = record.position;
    scope.db.run("UPDATE stock_records SET remain_count = ?, cost_amount = ?, cost_price = ?, update_time = ? WHERE id = ?", after.remain,
                 after.amount, after.cost, scope.now_ms, record.id);
    scope.db.run(
        "INSERT INTO stock_flows(company_id, record_id, orders_id, line_id, opt_type, delta_count, delta_amount, unit_cost, remain_before, "
        "amount_before, cost_before, remain_after, amount_after, cost_after, reverses, create_time) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        scope.company_id, record.id, booking.orders_id, booking.line_id, booking.opt_type, after.remain - before.remain,
        after.amount - before.amount, unit_cost, before.remain, before.amount, before.cost, after.remain, after.amount, after.cost,
        reverses, scope.now_ms);
    // The amount moved, signed: for example, an amount going from 5000 to 3000 answers -2000.
    return after.amount - before.amount;
}

// Refuses only when the rule is on, the result is below zero and the result is lower than before.
// From -5000 to -3000 passes because it raises the balance. From 2000 to -1000 is refused,
// reporting 2000 available and 3000 needed.
Outcome check_rule(const StockRule& rule, const Position& before, const Position& after) {
    if (!rule.refuse_negative || after.remain >= 0 || after.remain >= before.remain) return done();
    return Refusal{"STOCK_SHORT", "库存不足：" + rule.label + "可用" + quantity_text(before.remain) + "，需要" +
                                      quantity_text(before.remain - after.remain)};
}

// One flow row that has not been reversed, joined to its record's place. `before` is the record's
// remain, amount and cost just before that row.
struct Flow {
    std::int64_t seq = 0;
    std::string record_id;
    Place place;
    int opt_type = 0;
    std::string line_id;
    std::int64_t delta_count = 0;
    std::int64_t delta_amount = 0;
    Position before;
};

// Newest first by seq. Rows with `reverses` set are the reversal rows written by unbook, so they
// are left out.
std::vector<Flow> flows_of(const Scope& scope, std::string_view orders_id) {
    auto row = scope.db.query(
        "SELECT f.seq, f.record_id, r.warehouse_id, r.goods_id, r.variant_id, f.opt_type, f.line_id, f.delta_count, f.delta_amount, "
        "f.remain_before, f.amount_before, f.cost_before FROM stock_flows f JOIN stock_records r ON r.id = f.record_id "
        "WHERE f.company_id = ? AND f.orders_id = ? AND f.reverses IS NULL ORDER BY f.seq DESC",
        scope.company_id, orders_id);
    std::vector<Flow> flows;
    while (row.next()) {
        flows.push_back({row.integer(0),
                         row.text(1),
                         {row.text(2), row.text(3), row.text(4)},
                         static_cast<int>(row.integer(5)),
                         row.text(6),
                         row.integer(7),
                         row.integer(8),
                         {row.integer(9), row.integer(10), row.integer(11)}});
    }
    return flows;
}

// Later rows of the same document are undone first, so only another
// document's movement keeps this one from being restored exactly.
bool latest_of_record(const Scope& scope, const Flow& flow, std::string_view orders_id) {
    // Any later row of the same record from another document counts. Rows of this same document,
    // its own reversal rows included, do not.
    auto row = scope.db.query("SELECT 1 FROM stock_flows WHERE record_id = ? AND seq > ? AND orders_id <> ? LIMIT 1", flow.record_id,
                              flow.seq, orders_id);
    return !row.next();
}

}  // namespace

// Reads without creating, so an unknown place answers a zero Position.
Position position_of(const Scope& scope, const Place& place) {
    const auto found = find_record(scope, place);
    return found ? found->position : Position{};
}

// Runs in order: record, movement, rule check, write. A refused movement writes no flow, but a
// record created by record_of stays in place at its initial values.
Result<std::int64_t> book(const Scope& scope, const Place& place, const Booking& booking, const Movement& movement,
                          const Valuation& valuation, const StockRule& rule) {
    const Record record = record_of(scope, place);
    const Position after = move(record.position, movement, valuation.method, valuation.method_cost);
    if (auto checked = check_rule(rule, record.position, after); !checked) return checked.refusal();
    // A movement without a unit cost logs 0 in the flow.
    return write(scope, record, booking, after, movement.unit_cost.value_or(0));
}

// Skips move and the stock rule. The amount is recomputed from remain and cost with value_of, so
// target.amount is not used, and the target cost is logged as the unit cost.
std::int64_t book_to(const Scope& scope, const Place& place, const Booking& booking, const Position& target) {
    const Record record = record_of(scope, place);
    return write(scope, record, booking, {target.remain, value_of(target.remain, target.cost), target.cost}, target.cost);
}

Outcome unbook(const Scope& scope, std::string_view orders_id, const std::function<Valuation(const Place&)>& valuation_of,
               const std::function<StockRule(const Place&)>& rule_of) {
    for (const auto& flow : flows_of(scope, orders_id)) {
        // The flow was read through a join on its record, so the record is expected to exist here.
        const Record record = *find_record(scope, flow.place);
        const Booking booking{std::string{orders_id}, flow.line_id, flow.opt_type};
        if (latest_of_record(scope, flow, orders_id)) {
            // Restoring a negative prior balance is an outflow like any other.
            if (auto checked = check_rule(rule_of(flow.place), record.position, flow.before); !checked) return checked.refusal();
            // Puts back remain, amount and cost exactly as they were before the row, with a unit
            // cost of 0 and `reverses` set to the row's seq.
            write(scope, record, booking, flow.before, 0, flow.seq);
            continue;
        }
        // Otherwise the opposite deltas go through move under the place's current valuation. A row
        // that moved +10000 count and +500 amount is undone by -10000 and -500.
        const Valuation valuation = valuation_of(flow.place);
        const Position after =
            move(record.position, {.quantity = -flow.delta_count, .amount = -flow.delta_amount}, valuation.method, valuation.method_cost);
        // A refusal returns at once, and rows already reversed earlier in this loop stay written.
        if (auto checked = check_rule(rule_of(flow.place), record.position, after); !checked) return checked.refusal();
        write(scope, record, booking, after, 0, flow.seq);
    }
    return done();
}

// Sums remain and amount over every warehouse and variant of the goods. With no rows, or a total
// remain of zero or below, the goods keep their cost price.
void refresh_goods_cost(const Scope& scope, std::string_view goods_id) {
    auto row = scope.db.query("SELECT SUM(remain_count), SUM(cost_amount) FROM stock_records WHERE company_id = ? AND goods_id = ?",
                              scope.company_id, goods_id);
    if (!row.next() || row.integer(0) <= 0) return;
    scope.db.run("UPDATE goods SET cost_price = ? WHERE id = ? AND company_id = ?", unit_cost_of(row.integer(1), row.integer(0)), goods_id,
                 scope.company_id);
}

}  // namespace cloud::stock
