// Transfers between warehouses: approval only marks one; its execution
// writes a stock-out (−4) of the source warehouse and a stock-in (4) of the
// target that books exactly the value the stock-out took.
#include "cloud/crypto/random.hpp"
#include "cloud/money/arithmetic.hpp"
#include "cloud/money/wire.hpp"
#include "cloud/stock/stock_documents.hpp"
#include "cloud/stock/stock_kinds.hpp"
#include "executable_kind.hpp"

namespace cloud::stock {
namespace {

using nlohmann::json;

// Every refusal built here carries the code INVALID_PARAM with the given message.
Refusal invalid(std::string message) { return {"INVALID_PARAM", std::move(message)}; }

// Running sums over a transfer's lines: count adds the quantities and money adds each line's
// quantity × price. save_transfer stores them as orders_goods_count and orders_total_money.
struct Totals {
    money::Quantity count{};
    money::Amount money{};
};

// Each line's amount is its quantity × price; a sent figure may differ by
// one rounding step, no more.
Result<Totals> check_figures(const std::vector<GoodsLine>& lines, const json& data) {
    // Each line is checked in order and the first failure ends the check: a quantity that is not
    // positive, a product or sum that money::times or money::plus refuses, or a sent figure that
    // disagrees. Sent figures are optional, and labels number the lines from 1, so the third line
    // is "#3:金额".
    Totals totals;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto& line = lines[i];
        if (line.quantity.units <= 0) return invalid("【" + line.resolved.goods.name + "】调拨数量必须大于0");
        auto total = money::times(line.quantity, line.goods_price);
        if (!total) return total.refusal();
        if (line.sent.contains("total_money")) {
            auto sent = money::read<money::Amount>(line.sent["total_money"], "#" + std::to_string(i + 1) + ":金额");
            if (!sent) return sent.refusal();
            if (auto agrees = money::check_agrees(*sent, *total, "#" + std::to_string(i + 1) + ":金额"); !agrees) return agrees.refusal();
        }
        // Both sums are computed before totals is replaced, so totals changes only when both
        // succeed.
        auto count = money::plus(totals.count, line.quantity);
        auto money_sum = money::plus(totals.money, *total);
        if (!count) return count.refusal();
        if (!money_sum) return money_sum.refusal();
        totals = {*count, *money_sum};
    }
    // The sent header total is compared with the sum of the computed line amounts, not with the
    // line totals the caller sent.
    if (data.contains("orders_total_money")) {
        auto sent = money::read<money::Amount>(data["orders_total_money"], "合计金额");
        if (!sent) return sent.refusal();
        if (auto agrees = money::check_agrees(*sent, totals.money, "合计金额"); !agrees) return agrees.refusal();
    }
    return totals;
}

// Every check runs before anything is written: both warehouses are resolved, a transfer into its
// own source is refused, and the lines and figures are checked. Only after that do write_header,
// the totals update and the line inserts run.
Result<std::string> save_transfer(const Scope& scope, const ExecutableKind& kind, std::string_view id, const json& data) {
    auto header = begin_save(scope, kind, id, data);
    if (!header) return header.refusal();
    auto out = named_warehouse(scope, data, "out_warehouse_id", "调出仓库");
    if (!out) return out.refusal();
    auto into = named_warehouse(scope, data, "into_warehouse_id", "调入仓库");
    if (!into) return into.refusal();
    if (out->id == into->id) return invalid("调入仓库不能与调出仓库相同");
    auto lines = read_goods_lines(scope, data, "goods_cnt", false);
    if (!lines) return lines.refusal();
    auto totals = check_figures(*lines, data);
    if (!totals) return totals.refusal();
    // The warehouses go in source-then-target order, the same order as warehouse_columns in
    // transfer_kind. execute_transfer depends on this, reading warehouse_ids[0] as the source and
    // warehouse_ids[1] as the target.
    write_header(scope, kind, *header, {*out, *into});
    scope.db.run("UPDATE stock_transfers SET orders_goods_count = ?, orders_total_money = ? WHERE id = ?", totals->count.units,
                 totals->money.units, header->id);
    // Positions count up from 0 in the order the lines were sent; transfer_lines reads them back
    // ORDER BY position.
    int position = 0;
    for (const auto& line : *lines) {
        const auto& goods = line.resolved.goods;
        // The line total is the same product check_figures already computed without a refusal for
        // every line, so value() here sees that result. The spec column takes the variant's name
        // when there is one, else the goods' own spec.
        scope.db.run(
            "INSERT INTO stock_transfer_lines(id, company_id, orders_id, position, goods_id, goods_sku_id, goods_name, goods_no, "
            "goods_spec, goods_img, goods_unit, stock_cnt, goods_cnt, goods_price, total_money, remark) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            crypto::new_id(), scope.company_id, header->id, position++, goods.id, line.goods_sku_id, goods.name, goods.code,
            line.resolved.variant_name.empty() ? goods.spec : line.resolved.variant_name, goods.img(), goods.unit, line.stock_cnt.units,
            line.quantity.units, line.goods_price.units, money::times(line.quantity, line.goods_price).value().units, line.remark);
    }
    return header->id;
}

// Rebuilds the saved lines as stock lines in saved order, with quantity and price as raw units;
// amount is left unset here.
std::vector<StockLine> transfer_lines(const Scope& scope, std::string_view id) {
    std::vector<StockLine> lines;
    auto row = scope.db.query(
        "SELECT goods_id, goods_sku_id, goods_unit, goods_cnt, goods_price, remark FROM stock_transfer_lines WHERE orders_id = ? "
        "ORDER BY position",
        id);
    while (row.next()) {
        lines.push_back({.goods_id = row.text(0),
                         .goods_sku_id = row.text(1),
                         .goods_unit = row.text(2),
                         .goods_cnt = money::Quantity{row.integer(3)},
                         .goods_price = money::Amount{row.integer(4)},
                         .remark = row.text(5)});
    }
    return lines;
}

// The goods may have become traced since the save.
Outcome refuse_traced(const Scope& scope, const std::vector<StockLine>& lines) {
    // Only goods with a row for this company and a nonzero trace_type are refused; the first such
    // line ends the check, and a goods id with no row passes.
    for (const auto& line : lines) {
        auto row = scope.db.query("SELECT name, trace_type FROM goods WHERE id = ? AND company_id = ?", line.goods_id, scope.company_id);
        if (row.next() && row.integer(1) != 0) return invalid("【" + row.text(0) + "】为批次或序列号商品，请通过出入库单调整库存");
    }
    return done();
}

// What each line of a stock document moved, in line order.
std::vector<std::int64_t> moved_amounts(const Scope& scope, std::string_view stock_id) {
    std::vector<std::int64_t> amounts;
    // Ordering by position lets entry i be paired with line i of the document that
    // save_stock_document wrote.
    auto row = scope.db.query("SELECT cost_amount FROM stock_order_lines WHERE orders_id = ? ORDER BY position", stock_id);
    while (row.next()) amounts.push_back(row.integer(0));
    return amounts;
}

// The stock-out has to be saved first, because the stock-in's amounts are read from it. The same
// document is then reused with only the kind, warehouse and lines changed, so both documents carry
// the same date, relation and writer. The result lists the stock-out id, then the stock-in id.
Result<std::vector<std::string>> execute_transfer(const Scope& scope, const Sources& sources, const StoredExecutable& stored) {
    auto lines = transfer_lines(scope, stored.id);
    if (auto traced = refuse_traced(scope, lines); !traced) return traced.refusal();
    StockDocument document{.stk_type = -4,
                           .warehouse_id = stored.warehouse_ids[0],
                           .orders_date = scope.now_ms,
                           .rel_orders_type = std::string{transfer_writer},
                           .rel_orders_id = stored.id,
                           .rel_orders_no = stored.orders_no,
                           .written_by = std::string{transfer_writer},
                           .lines = lines};
    auto out = save_stock_document(scope, sources, document);
    if (!out) return out.refusal();
    const auto amounts = moved_amounts(scope, *out);
    for (std::size_t i = 0; i < lines.size(); ++i) lines[i].amount = amounts[i];
    document.stk_type = 4;
    document.warehouse_id = stored.warehouse_ids[1];
    document.lines = std::move(lines);
    auto into = save_stock_document(scope, sources, document);
    if (!into) return into.refusal();
    return std::vector<std::string>{*out, *into};
}

}  // namespace

// The kind is built once, on the first call, and the same object is returned after that. The
// warehouseId filter binds its value to both placeholders, so it matches transfers that leave or
// enter that warehouse. The goodsId filter matches transfers with any line of that goods.
const ExecutableKind& transfer_kind() {
    static const ExecutableKind kind{
        .key = transfer_writer,
        .code_prefix = "stock-transfer",
        .table = "stock_transfers",
        .lines_table = "stock_transfer_lines",
        .warehouse_columns = {"out_warehouse_id", "into_warehouse_id"},
        .entity = {.table = "stock_transfers b",
                   .company_column = "b.company_id",
                   .columns = "b.id AS _id, b.orders_no, b.orders_date, b.out_warehouse_id, b.out_warehouse_name, b.into_warehouse_id, "
                              "b.into_warehouse_name, b.orders_goods_count, b.orders_total_money, b.remark, b.state, b.stock_orders_ids, "
                              "b.create_uid, b.create_uname, b.approved_name, b.create_time, b.update_time",
                   .json_columns = {"stock_orders_ids"},
                   .keyword_columns = {"b.orders_no", "b.out_warehouse_name", "b.into_warehouse_name", "b.create_uname", "b.remark"},
                   .state_column = "b.state",
                   .date_column = "b.orders_date",
                   .filters = {{"warehouseId", "(b.out_warehouse_id = ? OR b.into_warehouse_id = ?)"},
                               {"goodsId", "b.id IN (SELECT orders_id FROM stock_transfer_lines WHERE goods_id = ?)"}},
                   .sort_columns = {{"orders_date", "b.orders_date"}, {"create_time", "b.create_time"}},
                   .default_order = "b.orders_date DESC, b.create_time DESC, b.id"},
        .money_columns = {"orders_total_money", "goods_price", "total_money"},
        .quantity_columns = {"orders_goods_count", "stock_cnt", "goods_cnt"},
        .line_columns = "id AS _id, goods_id, goods_sku_id, goods_name, goods_no, goods_spec, goods_img, goods_unit, stock_cnt, goods_cnt, "
                        "goods_price, total_money, remark",
        .save = save_transfer,
        .execute = execute_transfer,
    };
    return kind;
}

}  // namespace cloud::stock
