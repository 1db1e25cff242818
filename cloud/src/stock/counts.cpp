// Inventory counts of one locked warehouse. Differences keep three
// decimals; execution measures each against the book at that moment and
// writes one surplus document (1) and one shortfall document (−5), which
// alone may move the locked warehouse.
#include "cloud/crypto/random.hpp"
#include "cloud/money/arithmetic.hpp"
#include "cloud/stock/stock_documents.hpp"
#include "cloud/stock/stock_kinds.hpp"
#include "executable_kind.hpp"
#include "stock_ledger.hpp"

namespace cloud::stock {
namespace {

using nlohmann::json;

// Warehouse state 2 is the lock; both saving and executing a count require it.
constexpr std::int64_t locked_state = 2;

Refusal invalid(std::string message) { return {"INVALID_PARAM", std::move(message)}; }
Refusal not_locked() { return invalid("请先锁定盘点仓库"); }

// The header's overage and shortage: the sums of its positive and negative
// differences and of their amounts.
void refresh_totals(const Scope& scope, std::string_view id) {
    // Shortage count is negated so it is stored as a positive number, e.g. lines with differences
    // +2, −3 and −1 give overage 2 and shortage 4; COALESCE gives 0 when one side has no lines.
    scope.db.run(
        "UPDATE stock_counts SET "
        "overage_count = (SELECT COALESCE(SUM(goods_cnt), 0) FROM stock_count_lines WHERE orders_id = stock_counts.id AND goods_cnt > 0), "
        "overage_money = (SELECT COALESCE(SUM(total_money), 0) FROM stock_count_lines WHERE orders_id = stock_counts.id AND goods_cnt > 0), "
        "shortage_count = (SELECT COALESCE(-SUM(goods_cnt), 0) FROM stock_count_lines WHERE orders_id = stock_counts.id AND goods_cnt < 0), "
        "shortage_money = (SELECT COALESCE(SUM(total_money), 0) FROM stock_count_lines WHERE orders_id = stock_counts.id AND goods_cnt < 0) "
        "WHERE id = ?",
        id);
}

// A failure from money::times comes back as a refusal that callers pass on.
Result<money::Amount> amount_of(money::Quantity difference, money::Amount price) { return money::times(difference, price); }

Result<std::string> save_count(const Scope& scope, const ExecutableKind& kind, std::string_view id, const json& data) {
    auto header = begin_save(scope, kind, id, data);
    if (!header) return header.refusal();
    auto warehouse = named_warehouse(scope, data, "warehouse_id", "盘点仓库");
    if (!warehouse) return warehouse.refusal();
    // The warehouse must already be locked when the count is saved, not only when it is executed.
    if (warehouse->state != locked_state) return not_locked();
    // Passing true makes each goods and variant pair appear at most once in a count.
    auto lines = read_goods_lines(scope, data, "actual_cnt", true);
    if (!lines) return lines.refusal();
    // On an edit write_header deletes the old lines, so the inserts below replace them entirely.
    write_header(scope, kind, *header, {*warehouse});
    // Positions keep the order the lines were sent; measure and the detail read both sort by them.
    int position = 0;
    for (const auto& line : *lines) {
        const auto& goods = line.resolved.goods;
        // Zero is accepted, recording that nothing was found; only negative counts are refused.
        if (line.quantity.units < 0) return invalid("【" + goods.name + "】实际数量不能小于0");
        // The difference is against the book quantity the screen showed, e.g. actual 8 against 10
        // gives −2; execution later recomputes it against the book at that moment.
        auto difference = money::minus(line.quantity, line.stock_cnt);
        if (!difference) return difference.refusal();
        auto amount = amount_of(*difference, line.goods_price);
        if (!amount) return amount.refusal();
        scope.db.run(
            "INSERT INTO stock_count_lines(id, company_id, orders_id, position, goods_id, goods_sku_id, goods_name, goods_no, goods_spec, "
            "goods_img, goods_unit, stock_cnt, actual_cnt, goods_cnt, goods_price, total_money, remark) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            crypto::new_id(), scope.company_id, header->id, position++, goods.id, line.goods_sku_id, goods.name, goods.code,
            line.resolved.variant_name.empty() ? goods.spec : line.resolved.variant_name, goods.img(), goods.unit, line.stock_cnt.units,
            line.quantity.units, difference->units, line.goods_price.units, amount->units, line.remark);
    }
    // Totals are recomputed from the stored lines only after every line is inserted.
    refresh_totals(scope, header->id);
    return header->id;
}

// The lines hold positive quantities; which vector a line is in carries its sign.
struct Differences {
    std::vector<StockLine> surpluses;
    std::vector<StockLine> shortfalls;
};

// Rewrites each line to the book now and sorts its difference.
Result<Differences> measure(const Scope& scope, const StoredExecutable& stored) {
    Differences differences;
    auto row = scope.db.query(
        "SELECT l.id, l.goods_id, l.goods_sku_id, l.goods_unit, l.actual_cnt, l.goods_price, g.name, g.trace_type FROM stock_count_lines l "
        "LEFT JOIN goods g ON g.id = l.goods_id WHERE l.orders_id = ? ORDER BY l.position",
        stored.id);
    while (row.next()) {
        // The goods row is read afresh here, so goods that became traced after saving are refused
        // at execution.
        if (row.integer(7) != 0) return invalid("【" + row.text(6) + "】为批次或序列号商品，请通过出入库单调整库存");
        // The quantity of 1 only lets resolve_line run; it is replaced below once the difference
        // is known.
        StockLine line{.goods_id = row.text(1), .goods_sku_id = row.text(2), .goods_unit = row.text(3), .goods_cnt = money::Quantity{1}};
        auto resolved = resolve_line(scope, line, false);
        if (!resolved) return resolved.refusal();
        // The book is read for the count's single warehouse at this moment, not taken from the
        // saved line.
        const std::int64_t book = position_of(scope, {stored.warehouse_ids[0], resolved->goods.id, resolved->variant_id}).remain;
        // Quantities are in thousandths of a unit, e.g. actual 8000 against book 10000 gives
        // −2000.
        const money::Quantity difference{row.integer(4) - book};
        line.goods_price = money::Amount{row.integer(5)};
        auto amount = amount_of(difference, line.goods_price);
        if (!amount) return amount.refusal();
        // Every line is rewritten, zero differences included, so its stored book quantity and
        // amount reflect execution time.
        scope.db.run("UPDATE stock_count_lines SET stock_cnt = ?, goods_cnt = ?, total_money = ? WHERE id = ?", book, difference.units,
                     amount->units, row.text(0));
        // A line with no difference writes nothing to either stock document.
        if (difference.units == 0) continue;
        // The magnitude goes on the stock line; the sign chose which document gets it.
        line.goods_cnt = money::Quantity{difference.units > 0 ? difference.units : -difference.units};
        (difference.units > 0 ? differences.surpluses : differences.shortfalls).push_back(std::move(line));
    }
    return differences;
}

Result<std::vector<std::string>> execute_count(const Scope& scope, const Sources& sources, const StoredExecutable& stored) {
    auto state = scope.db.query("SELECT state FROM warehouses WHERE id = ? AND company_id = ?", stored.warehouse_ids[0], scope.company_id);
    // The lock is checked again because the warehouse may have been unlocked between saving and
    // executing.
    if (!state.next() || state.integer(0) != locked_state) return not_locked();
    auto differences = measure(scope, stored);
    if (!differences) return differences.refusal();
    // The header totals follow the rewritten lines, not the figures from saving.
    refresh_totals(scope, stored.id);
    std::vector<std::string> written;
    // Surpluses go out first as type 1, then shortfalls as type −5; an empty side is skipped, so
    // zero, one or two documents are written and their ids return in that order.
    for (auto [stk_type, lines] : {std::pair{1, &differences->surpluses}, std::pair{-5, &differences->shortfalls}}) {
        if (lines->empty()) continue;
        auto saved = save_stock_document(scope, sources,
                                         {.stk_type = stk_type,
                                          .warehouse_id = stored.warehouse_ids[0],
                                          .orders_date = scope.now_ms,
                                          .rel_orders_type = std::string{count_writer},
                                          .rel_orders_id = stored.id,
                                          .rel_orders_no = stored.orders_no,
                                          .written_by = std::string{count_writer},
                                          .lines = std::move(*lines)});
        if (!saved) return saved.refusal();
        written.push_back(*saved);
    }
    return written;
}

}  // namespace

// Built once on first call and shared afterwards; code_of joins "stock-invetak" with a step to
// form this kind's permission codes.
const ExecutableKind& count_kind() {
    static const ExecutableKind kind{
        .key = count_writer,
        .code_prefix = "stock-invetak",
        .table = "stock_counts",
        .lines_table = "stock_count_lines",
        .warehouse_columns = {"warehouse_id"},
        .entity = {.table = "stock_counts b",
                   .company_column = "b.company_id",
                   .columns = "b.id AS _id, b.orders_no, b.orders_date, b.warehouse_id, b.warehouse_name, b.overage_count, b.overage_money, "
                              "b.shortage_count, b.shortage_money, b.remark, b.state, b.stock_orders_ids, b.create_uid, b.create_uname, "
                              "b.approved_name, b.create_time, b.update_time",
                   .json_columns = {"stock_orders_ids"},
                   .keyword_columns = {"b.orders_no", "b.warehouse_name", "b.create_uname", "b.remark"},
                   .state_column = "b.state",
                   .date_column = "b.orders_date",
                   .filters = {{"warehouseId", "b.warehouse_id = ?"},
                               {"goodsId", "b.id IN (SELECT orders_id FROM stock_count_lines WHERE goods_id = ?)"}},
                   .sort_columns = {{"orders_date", "b.orders_date"}, {"create_time", "b.create_time"}},
                   .default_order = "b.orders_date DESC, b.create_time DESC, b.id"},
        .money_columns = {"overage_money", "shortage_money", "goods_price", "total_money"},
        .quantity_columns = {"overage_count", "shortage_count", "stock_cnt", "actual_cnt", "goods_cnt"},
        .line_columns = "id AS _id, goods_id, goods_sku_id, goods_name, goods_no, goods_spec, goods_img, goods_unit, stock_cnt, actual_cnt, "
                        "goods_cnt, goods_price, total_money, remark",
        .save = save_count,
        .execute = execute_count,
    };
    return kind;
}

}  // namespace cloud::stock
