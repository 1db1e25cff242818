/*
 * Lists and reads one kind of trading document. order_query builds the list query over
 * trading_orders: the kind, non-voided rows, and the owner condition unless the member holds
 * query_all or has settle-only access, plus the id, member, area, warehouse and settle filters.
 * list_orders runs that query for ids, loads the headers and renders them. In the settle view it
 * admits members who hold only the kind's settle code, for one party. get_order loads a single
 * document behind the visibility rule, and order_id_by_number looks up an id by number.
 */
#include "cloud/documents/trading_reads.hpp"

#include "trading_access.hpp"
#include "cloud/documents/trading_record.hpp"
#include "cloud/goods/goods_save.hpp"
#include "cloud/json/wire_values.hpp"
#include "cloud/json_fields.hpp"
#include "cloud/list/run.hpp"
#include "cloud/parties/party_kind.hpp"

namespace cloud::documents {
namespace {

using nlohmann::json;

// Every line's name and code, so one LIKE finds a goods on any line.
constexpr std::string_view line_goods =
    "(SELECT group_concat(ifnull(json_extract(l.data, '$.goods_name'), '') || char(31) || ifnull(json_extract(l.data, '$.goods_no'), ''), "
    "char(31)) FROM trading_lines l WHERE l.orders_id = b.id)";

// The store and supplier keyword sets both search party_search; the goodsId filter matches
// documents with any line of that goods.
const list::Entity orders_entity{
    .table = "trading_orders b",
    .company_column = "b.company_id",
    .columns = "b.id AS _id",
    .keyword_columns = {"b.orders_no", "b.party_search", "b.remark"},
    .keyword_sets = {{"orderno", {"b.orders_no"}},
                     {"store", {"b.party_search"}},
                     {"supplier", {"b.party_search"}},
                     {"goods", {line_goods}},
                     {"remark", {"b.remark"}}},
    .state_column = "b.state",
    .date_column = "b.orders_date",
    .filters = {{"ordersNo", "instr(b.orders_no, ?) > 0"},
                {"storeId", "b.party_id = ?"},
                {"supplierId", "b.party_id = ?"},
                {"goodsId", "b.id IN (SELECT orders_id FROM trading_lines WHERE company_id = b.company_id AND goods_id = ?)"}},
    .sort_columns = {{"orders_date", "b.orders_date"},
                     {"create_date", "b.create_time"},
                     {"create_time", "b.create_time"},
                     {"orders_total_money", "b.orders_total_money"},
                     {"unsettle_money", "b.orders_total_money - b.settle_money - b.settle_discount_money - b.settle_chargeoff_money"}},
    .default_order = "b.orders_date DESC, b.create_time DESC, b.id"};

// A non-array gives no values, and items that are not strings or are empty are dropped.
std::vector<db::Value> texts_of(const json& list) {
    std::vector<db::Value> values;
    if (!list.is_array()) return values;
    for (const auto& item : list) {
        if (item.is_string() && !item.get_ref<const std::string&>().empty()) values.emplace_back(item.get<std::string>());
    }
    return values;
}

// A list filter given as ids: nothing when absent or empty.
void where_ids(list::Query& query, const json& request, std::string_view field, std::string_view column) {
    // An absent or empty id list adds no condition, so an empty ordersIds does not narrow the
    // list.
    if (!request.is_object() || !request.contains(field)) return;
    const auto ids = texts_of(request[std::string{field}]);
    if (!ids.empty()) query.where_in(column, ids);
}

// Documents with a live stock document in any of the warehouses.
void where_warehouses(list::Query& query, const json& request) {
    const auto ids = texts_of(request.is_object() ? request.value("warehouseIds", json()) : json());
    if (ids.empty()) return;
    std::string marks;
    // One placeholder per id: three ids give "?,?,?".
    for (std::size_t i = 0; i < ids.size(); ++i) marks += i ? ",?" : "?";
    // Only stock documents that are not voided count, in the same company as the trading document.
    query.where(
        "b.id IN (SELECT s.rel_orders_id FROM stock_orders s WHERE s.company_id = b.company_id AND s.voided = 0 AND "
        "s.warehouse_id IN (" +
            marks + "))",
        ids);
}

// Customers in any of the sales areas (a customer's links hold its whole area path).
void where_areas(list::Query& query, const json& request) {
    const auto ids = texts_of(request.is_object() ? request.value("areaIds", json()) : json());
    if (ids.empty()) return;
    std::string marks;
    for (std::size_t i = 0; i < ids.size(); ++i) marks += i ? ",?" : "?";
    // Matches through the area links of the party; any listed area id admits the document.
    query.where("b.party_id IN (SELECT c.party_id FROM party_category_links c WHERE c.role = 'area' AND c.category_id IN (" + marks + "))",
                ids);
}

void where_settle_state(list::Query& query, const json& request) {
    if (!request.is_object() || !request.contains("settleState")) return;
    const auto& sent = request["settleState"];
    // The word "unsettle" matches every settle_state except 9. Any other value goes through
    // state_values, and an empty result adds no condition.
    if (sent == "unsettle") {
        query.where("b.settle_state <> 9");
        return;
    }
    const auto states = state_values(sent);
    if (states.empty()) return;
    query.where_in("b.settle_state", std::vector<db::Value>(states.begin(), states.end()));
}

bool settle_view(const json& request) { return request.is_object() && request.value("viewMode", json()) == "settle"; }

// Admitted to the list by the kind's settle code alone: the settle picker
// of one party, whoever made its documents.
bool settles_only(const Scope& scope, const Kind& kind, const json& request) {
    return settle_view(request) && !scope.membership->holds(kind_code(kind, "query")) &&
           scope.membership->holds(std::string{kind.settle_code});
}

std::string_view party_filter(const Kind& kind) { return kind.customer ? "storeId" : "supplierId"; }

// The settle picker's request, its party taken from the first named
// document (`ordersIds`) of the kind when it names none: a document opened
// for settling by one who may not read it brings no party of its own.
json with_named_party(const Scope& scope, const Kind& kind, const json& request) {
    // A request that already names the party is returned unchanged. Otherwise the party of one
    // non-voided document of this kind among ordersIds is used. When none matches, the request
    // stays without a party, and list_orders then refuses it.
    const auto filter = std::string{party_filter(kind)};
    if (!text_field(request, filter).empty()) return request;
    const auto named = texts_of(request.value("ordersIds", json()));
    if (named.empty()) return request;
    std::string marks;
    for (std::size_t i = 0; i < named.size(); ++i) marks += i ? ",?" : "?";
    std::vector<db::Value> values{scope.company_id, std::string{kind.key}};
    values.insert(values.end(), named.begin(), named.end());
    auto row = scope.db.query_values(
        "SELECT party_id FROM trading_orders WHERE company_id = ? AND kind = ? AND voided = 0 AND id IN (" + marks + ") LIMIT 1", values);
    if (!row.next()) return request;
    json sent = request;
    sent[filter] = row.text(0);
    return sent;
}

}  // namespace

// The member a document is counted under: its creating member id, else the member of its creating
// user in the company, else the literal 'creator'. The memberIds filter compares against this.
const std::string_view order_member =
    "ifnull(CASE WHEN b.create_mid <> '' THEN b.create_mid ELSE (SELECT m.id FROM members m WHERE m.user_id = b.create_uid AND "
    "m.company_id = b.company_id) END, 'creator')";

list::Query order_query(const Scope& scope, const Kind& kind, const json& request) {
    list::Query query{orders_entity, scope.company_id, request};
    query.where("b.kind = ? AND b.voided = 0", {std::string{kind.key}});
    const auto& member = *scope.membership;
    // An open document is never settled in full: the settle state term lets
    // the planner read the party's open documents alone.
    if (settle_view(request)) {
        // A document must be at least state 1 and have money still open after settlements,
        // discounts and charge-offs.
        query.where(
            "b.state >= 1 AND b.settle_state <> 9 AND b.orders_total_money <> b.settle_money + b.settle_discount_money + "
            "b.settle_chargeoff_money");
        // Nothing to settle for a customer the member may not see.
        if (kind.customer) {
            if (auto seen = parties::seen_customers(scope, "b.party_id")) query.where(seen->sql, std::move(seen->values));
        }
    }
    // Without query_all, only owned documents are listed. Settle-only access skips that, so it
    // sees other members' documents, limited to the one party list_orders requires.
    if (!member.holds(query_all) && !settles_only(scope, kind, request)) {
        auto [sql, values] = owner_condition(member, "b.");
        query.where(sql, std::move(values));
    }
    // These filters narrow further whatever the owner and settle terms already admit.
    where_ids(query, request, "ordersIds", "b.id");
    where_ids(query, request, "memberIds", order_member);
    where_areas(query, request);
    where_warehouses(query, request);
    where_settle_state(query, request);
    return query;
}

Result<json> list_orders(const Scope& scope, const Kind& kind, const json& sent) {
    // Access comes from the kind's query code or from settle-only access. A settle-only request
    // must name a party, so such a member cannot list across parties.
    const bool settling = settles_only(scope, kind, sent);
    if (!settling && !scope.membership->holds(kind_code(kind, "query"))) return denied();
    const json request = settling ? with_named_party(scope, kind, sent) : sent;
    if (settling && text_field(request, party_filter(kind)).empty()) {
        return Refusal{"INVALID_PARAM", "缺少往来单位：" + std::string{party_filter(kind)}};
    }
    const auto query = order_query(scope, kind, request);
    auto result = list::run(scope.db, query);
    std::vector<std::string> ids;
    // The list query selects only ids; the headers are then loaded for those ids and rendered.
    for (const auto& row : result.rows) ids.push_back(row["_id"].get<std::string>());
    // Prices are hidden for settle-only access, and whenever the price view does not show purchase
    // and cost.
    const bool hide = settling || !goods::price_view(scope).purchase_and_cost();
    result.rows = json::array();
    for (const auto& order : load_headers(scope.db, scope.company_id, ids)) {
        auto row = order_json(order, false, hide);
        // In the settle view the open amount is also given as acsettle_money.
        if (settle_view(request)) row["acsettle_money"] = row["onsettle_money"];
        result.rows.push_back(std::move(row));
    }
    return list::answer(result, query);
}

Result<json> get_order(const Scope& scope, const Kind& kind, std::string_view id, const RecordReaders& readers) {
    const auto order = load_order(scope.db, scope.company_id, id);
    // A document of another kind, or one the member may not see, is answered the same as a missing
    // one. The voided check comes only after visibility.
    if (!order || order->kind != kind.key || !sees(*order, *scope.membership)) return missing();
    if (order->voided) return Refusal{"INVALID_STATE", "单据已作废"};
    auto record = order_json(*order, true, !goods::price_view(scope).purchase_and_cost());
    // Each reader runs in turn and may add to the record before it is returned.
    for (const auto& reader : readers) reader(scope, kind, record);
    return record;
}

std::string order_id_by_number(const Scope& scope, const Kind& kind, std::string_view number) {
    // The lookup has no voided condition, and an empty string means no document has the number.
    auto row = scope.db.query("SELECT id FROM trading_orders WHERE company_id = ? AND kind = ? AND orders_no = ?", scope.company_id,
                              kind.key, number);
    return row.next() ? row.text(0) : std::string{};
}

}  // namespace cloud::documents
