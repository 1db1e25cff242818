/*
 * Builds the spreadsheet export of one kind of trading document. orders_sheet reads the options
 * from the request and collects the matching document ids through the same list query the screens
 * use. It returns a table whose row callback drives a RowWalk, which loads one document at a time
 * while the sheet is written. Without detail each document gives one row; with detail it gives one
 * row per line, with the document's header cells repeated. export_orders only hands that table to
 * write_export.
 */
#include "cloud/documents/trading_export.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "trading_access.hpp"
#include "cloud/documents/trading_reads.hpp"
#include "cloud/documents/trading_record.hpp"
#include "cloud/goods/goods_save.hpp"
#include "cloud/json_fields.hpp"
#include "cloud/list/run.hpp"

namespace cloud::documents {
namespace {

using exporting::Cell;
using exporting::ColumnKind;
using nlohmann::json;

struct Options {
    bool detail = false;
    bool cost_profit = false;
};

// Cost and profit columns need all four conditions: the flag in the request, a customer kind,
// holds_all on the membership, and a price view showing purchase and cost. A supplier kind never
// gets them, even when the request asks.
Options options_of(const Scope& scope, const Kind& kind, const json& request) {
    return {.detail = flag_field(request, "hasDetail"),
            .cost_profit = flag_field(request, "hasCostProfit") && kind.customer && scope.membership->holds_all() &&
                           goods::price_view(scope).purchase_and_cost()};
}

// State 2 and state 3 take their label from the kind, and any other unlisted state gives empty
// text in the cell.
std::string state_word(const Kind& kind, std::int64_t state) {
    switch (state) {
        case 0: return "已制单";
        case 1: return "已审核";
        case 2: return kind.stock_out() ? "已出库" : "已入库";
        case 3: return kind.delivers ? "已发货" : "待完成";
        case 4: return "已签收";
        case 9: return "已完成";
        default: return {};
    }
}

// Settlement state 9 is settled in full and 1 is partly settled; every other value, 0 included,
// reads as unsettled.
std::string settle_word(std::int64_t state) { return state == 9 ? "已结清" : state == 1 ? "部份结算" : "未结算"; }

// The columns must follow the order in which header_cells, line_cells and cost_cells push cells.
// The salesman column exists only for customer kinds, matching header_cells. Example: a customer
// kind without detail or cost has 3 + 1 + 3 + 1 + 6 + 1 = 15 columns, and a supplier kind has 14.
std::vector<exporting::Column> sheet_columns(const Kind& kind, const Options& options) {
    std::vector<exporting::Column> columns{{"单据编号"}, {"单据日期", ColumnKind::datetime}, {kind.customer ? "客户" : "供应商"}};
    if (kind.customer) columns.push_back({"业务员"});
    for (const char* title : {"制单人", "单据状态", "结算状态"}) columns.push_back({title});
    columns.push_back({"商品数量", ColumnKind::quantity});
    for (const char* title : {"商品金额", "其他费用", "整单优惠", "单据金额", "已结金额", "未结金额"}) {
        columns.push_back({title, ColumnKind::money});
    }
    columns.push_back({"备注"});
    if (options.detail) {
        for (const char* title : {"商品编号", "商品名称", "规格", "单位"}) columns.push_back({title});
        columns.push_back({"数量", ColumnKind::quantity});
        columns.push_back({"单价", ColumnKind::money});
        columns.push_back({"金额", ColumnKind::money});
        columns.push_back({"商品备注"});
    }
    if (options.cost_profit) {
        columns.push_back({"成本金额", ColumnKind::money});
        columns.push_back({"利润", ColumnKind::money});
    }
    return columns;
}

// Empty text becomes a blank cell, not a cell holding an empty string.
Cell text(const std::string& value) { return value.empty() ? Cell{} : Cell{value}; }

exporting::Row header_cells(const Kind& kind, const TradingOrder& order) {
    exporting::Row row{Cell{order.orders_no}, Cell{order.orders_date}, text(order.party.value("name", ""))};
    if (kind.customer) row.push_back(text(order.create_mname));
    row.push_back(text(order.create_uname));
    row.push_back(Cell{state_word(kind, order.state)});
    row.push_back(Cell{settle_word(order.settlement.state)});
    // The quantity comes first, for the quantity column, and then the six figures in the order of
    // the six money columns.
    for (const std::int64_t figure :
         {order.goods_total_count, order.goods_total_money, order.orders_extend_fee, order.orders_discount_money, order.orders_total_money,
          order.onsettle_money(), order.unsettle_money()}) {
        row.push_back(Cell{figure});
    }
    row.push_back(text(order.remark));
    return row;
}

// Code, name, spec and remark come from the line's stored data, not from typed fields. Quantity,
// price and amount are written as raw fixed-point units.
void line_cells(exporting::Row& row, const TradingLine& line) {
    row.push_back(text(text_field(line.data, "goods_no")));
    row.push_back(text(text_field(line.data, "goods_name")));
    row.push_back(text(text_field(line.data, "goods_spec")));
    row.push_back(text(line.goods_unit));
    row.push_back(Cell{line.goods_cnt.units});
    row.push_back(Cell{line.goods_price.units});
    row.push_back(Cell{line.total_money.units});
    row.push_back(text(text_field(line.data, "remark")));
}

// Cost and profit of what was sold: the goods amount less the whole-order
// discount, less the lines' recorded cost.
void cost_cells(exporting::Row& row, const TradingOrder& order, const TradingLine* line) {
    // With a line, cost and sold amount come from that line alone. For a header row, cost sums
    // every line. Example: goods 1000, discount 100 and line costs 300 and 200 give cost 500 and
    // profit 400.
    std::int64_t cost = 0;
    if (line) {
        cost = line->cost_amount.units;
    } else {
        for (const auto& each : order.lines) cost += each.cost_amount.units;
    }
    const std::int64_t sold = line ? line->total_money.units : order.goods_total_money - order.orders_discount_money;
    row.push_back(Cell{cost});
    row.push_back(Cell{sold - cost});
}

// The documents' ids in list order, then one document loaded at a time.
struct RowWalk {
    Scope scope;
    const Kind* kind;
    Options options;
    std::vector<std::string> ids;
    std::size_t next_order = 0;
    // Empty before the first row; line_index counts the rows already taken from current.
    std::optional<TradingOrder> current{};
    std::size_t line_index = 0;

    // next_order advances before the load, so an id whose document no longer loads is skipped and
    // not retried. In detail mode a document with no lines is skipped too, which keeps
    // lines[line_index] in range in next.
    bool load_next() {
        while (next_order < ids.size()) {
            current = load_order(scope.db, scope.company_id, ids[next_order++]);
            line_index = 0;
            if (current && (!options.detail || !current->lines.empty())) return true;
        }
        return false;
    }

    bool next(exporting::Row& row) {
        // Nothing is loaded yet, or current is used up: in detail mode after its last line,
        // otherwise after its single header row, when line_index is 1.
        const bool exhausted = !current || (options.detail ? line_index == current->lines.size() : line_index == 1);
        if (exhausted && !load_next()) return false;
        const TradingLine* line = options.detail ? &current->lines[line_index] : nullptr;
        ++line_index;
        // The row is rebuilt from scratch, so whatever the caller passed in is replaced.
        row = header_cells(*kind, *current);
        if (line) line_cells(row, *line);
        if (options.cost_profit) cost_cells(row, *current, line);
        return true;
    }
};

std::vector<std::string> chosen_ids(const Scope& scope, const Kind& kind, const json& request) {
    // Paging keys are dropped so the export covers every match, not one page. A non-empty
    // ordersIds array replaces the whole filter, which drops every other filter. The kind, voided
    // and owner terms of order_query still apply.
    json filter = request.is_object() ? request : json::object();
    filter.erase("pageNo");
    filter.erase("pageSize");
    const auto chosen = filter.find("ordersIds");
    if (chosen != filter.end() && chosen->is_array() && !chosen->empty()) filter = json{{"ordersIds", *chosen}};
    return list::ids_of(scope.db, order_query(scope, kind, filter), "b.id");
}

}  // namespace

exporting::Table orders_sheet(const Scope& scope, const Kind& kind, const json& request) {
    const auto options = options_of(scope, kind, request);
    // make_shared lets every copy of the callback advance the same walk.
    auto walk = std::make_shared<RowWalk>(RowWalk{scope, &kind, options, chosen_ids(scope, kind, request)});
    return {std::string{kind.title}, sheet_columns(kind, options), [walk](exporting::Row& row) { return walk->next(row); }};
}

Result<json> export_orders(const Scope& scope, const Kind& kind, const json& request, const exporting::Destination& destination) {
    return exporting::write_export(destination, orders_sheet(scope, kind, request));
}

}  // namespace cloud::documents
