/*
 * Reads stock documents and moves them through approval and voiding. The stock_orders entity
 * describes the document table to list::run, and both the list and the single read add
 * where_readable, so callers see only what their rights allow. The single read also attaches the
 * lines, with stored integers turned into wire quantities and amounts, and hides prices the
 * caller's price view does not show. approve and void load the stored state and voided flag first
 * and refuse missing or voided documents before checking rights.
 */
#include "cloud/stock/stock_orders.hpp"

#include "cloud/goods/goods_save.hpp"
#include "cloud/json_fields.hpp"
#include "cloud/list/run.hpp"
#include "cloud/money/wire.hpp"
#include "stock_rights.hpp"

namespace cloud::stock {
namespace {

using nlohmann::json;

// stk_type is selected twice, once as opt_type, and the id is exposed as _id.
constexpr char order_columns[] =
    "b.id AS _id, b.orders_no, b.orders_date, b.stk_type, b.stk_name, b.stk_type AS opt_type, b.warehouse_id, b.warehouse_name, "
    "b.remark, b.rel_orders_id, b.rel_orders_no, b.rel_orders_type, b.biz_id, b.biz_name, b.biz_type, b.rel_extend, b.state, "
    "b.create_uid, b.create_uname, b.approved_name, b.create_time, b.update_time";

// Filters map request keys to conditions. goodsId keeps documents that have any line of that
// goods.
const list::Entity stock_orders{.table = "stock_orders b",
                                .company_column = "b.company_id",
                                .columns = order_columns,
                                .json_columns = {"rel_extend"},
                                .keyword_columns = {"b.orders_no", "b.biz_name", "b.create_uname"},
                                .state_column = "b.state",
                                .date_column = "b.orders_date",
                                .filters = {{"storeId", "b.biz_id = ?"},
                                            {"warehouseId", "b.warehouse_id = ?"},
                                            {"goodsId", "b.id IN (SELECT orders_id FROM stock_order_lines WHERE goods_id = ?)"}},
                                .sort_columns = {{"orders_date", "b.orders_date"}, {"create_time", "b.create_time"}},
                                .default_order = "b.orders_date DESC, b.create_time DESC, b.id"};

constexpr char line_columns[] =
    "id AS line_id, goods_id, goods_sku_id, goods_name, goods_no, goods_spec, goods_img, goods_unit, unit_scale, goods_cnt, base_cnt, "
    "goods_price, total_money, cost_price, cost_amount, trace_type, src_line_id, remark, snlist, bnlist FROM stock_order_lines";

// Lines come back in their stored position order.
json lines_of(const Scope& scope, std::string_view stock_id) {
    auto statement = scope.db.query(std::string{"SELECT "} + line_columns + " WHERE orders_id = ? ORDER BY position", stock_id);
    auto rows = list::rows_of(statement, {"snlist", "bnlist"});
    const auto view = goods::price_view(scope);
    for (auto& row : rows) {
        // Rows carry the line id as _id as well.
        row["_id"] = row["line_id"];
        // Counts, scales and the four money figures are stored as integers and converted to their
        // wire form here.
        row["goods_cnt"] = money::to_json(money::Quantity{row["goods_cnt"].get<std::int64_t>()});
        row["base_cnt"] = money::to_json(money::Quantity{row["base_cnt"].get<std::int64_t>()});
        row["unit_scale"] = money::to_json(money::Quantity{row["unit_scale"].get<std::int64_t>()});
        for (const char* figure : {"goods_price", "total_money", "cost_price", "cost_amount"}) {
            row[figure] = money::to_json(money::Amount{row[figure].get<std::int64_t>()});
        }
        // Incoming prices value the stock: they are costs as well.
        if (!view.purchase_and_cost()) {
            // Without purchase_and_cost the line's price and total are removed entirely, not
            // zeroed.
            row.erase("goods_price");
            row.erase("total_money");
        }
        if (!view.cost_price) {
            row.erase("cost_price");
            row.erase("cost_amount");
        }
    }
    return rows;
}

// The fields the state checks need: approval state, creator and the voided flag.
struct Stored {
    std::int64_t state = 0;
    std::string create_uid;
    bool voided = false;
};

// Limited to the caller's company; nullopt when no such document exists.
std::optional<Stored> stored(const Scope& scope, std::string_view stock_id) {
    auto row =
        scope.db.query("SELECT state, create_uid, voided FROM stock_orders WHERE id = ? AND company_id = ?", stock_id, scope.company_id);
    if (!row.next()) return std::nullopt;
    return Stored{row.integer(0), row.text(1), row.integer(2) != 0};
}

Refusal denied() { return {"PERMISSION_DENIED", "你的用户不具有此操作权限"}; }

// Anything that is not an array gives no ids, and non-string elements are skipped.
std::vector<db::Value> ids_of(const json& value) {
    std::vector<db::Value> ids;
    if (!value.is_array()) return ids;
    for (const auto& id : value) {
        if (id.is_string()) ids.emplace_back(id.get<std::string>());
    }
    return ids;
}

}  // namespace

// Checks run in a fixed order: existence, voided, right to approve, then state. Only state 0
// becomes 1. Without a membership the approver name is stored as empty.
Outcome approve_stock_document(const Scope& scope, std::string_view stock_id) {
    const auto document = stored(scope, stock_id);
    if (!document) return Refusal{"NOT_FOUND", "单据不存在"};
    if (document->voided) return Refusal{"VOIDED", "单据已作废"};
    if (!may_approve(scope)) return denied();
    if (document->state != 0) return Refusal{"STATE_CHANGED", "单据状态已变更，请刷新后重试"};
    scope.db.run("UPDATE stock_orders SET state = 1, approved_name = ?, update_time = ? WHERE id = ?",
                 scope.membership ? scope.membership->name : std::string{}, scope.now_ms, stock_id);
    return done();
}

// The right to void depends on the stored creator and state. The voiding itself happens in
// void_stock_document.
Outcome void_as_caller(const Scope& scope, const Sources& sources, std::string_view stock_id) {
    const auto document = stored(scope, stock_id);
    if (!document) return Refusal{"NOT_FOUND", "单据不存在"};
    if (document->voided) return Refusal{"VOIDED", "单据已作废"};
    if (!may_void(scope, document->create_uid, document->state)) return denied();
    return void_stock_document(scope, sources, stock_id);
}

// Because the query is limited to this id and to readable documents, an unreadable document gets
// the same NOT_FOUND as a missing one.
Result<json> get_stock_document(const Scope& scope, const Sources& sources, std::string_view stock_id) {
    list::Query query{stock_orders, scope.company_id, json::object()};
    query.where("b.id = ?", {std::string{stock_id}});
    where_readable(scope, sources, query);
    auto result = list::run(scope.db, query);
    if (result.rows.empty()) return Refusal{"NOT_FOUND", "单据不存在"};
    // The row was found just above, so the stored document is expected to exist; it is read again
    // only for the voided flag.
    const auto document = stored(scope, stock_id);
    if (document->voided) return Refusal{"VOIDED", "单据已作废"};
    auto row = std::move(result.rows[0]);
    row["orders_goods"] = lines_of(scope, stock_id);
    return row;
}

// Voided documents never appear in the list.
json list_stock_documents(const Scope& scope, const Sources& sources, const json& request) {
    list::Query query{stock_orders, scope.company_id, request};
    query.where("b.voided = 0");
    where_readable(scope, sources, query);
    const std::string direction = text_field(request, "direction");
    // The direction follows the sign of stk_type: negative is out, positive is in, and zero is an
    // adjustment. Any other value adds no condition.
    if (direction == "outstock") query.where("b.stk_type < 0");
    if (direction == "instock") query.where("b.stk_type > 0");
    if (direction == "adjust") query.where("b.stk_type = 0");
    if (request.contains("ordersIds")) query.where_in("b.id", ids_of(request["ordersIds"]));
    return list::answer(list::run(scope.db, query), query);
}

}  // namespace cloud::stock
