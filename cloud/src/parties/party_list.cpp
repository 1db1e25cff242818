/*
 * Builds and runs list queries over parties of either kind. party_query picks the customer or
 * supplier entity and restricts it by kind, by creator when the member cannot see all, and by an
 * optional list of ids; list_parties, get_party and the customer export all build on it. Customer
 * rows also carry their tags, groups and area path as JSON arrays of ids and of names. shaped then
 * moves the money figures into an account object, turns show_identity into a bool and blanks a
 * null credit limit.
 */
#include "cloud/parties/party_list.hpp"

#include "cloud/list/run.hpp"
#include "cloud/money/wire.hpp"

namespace cloud::parties {
namespace {

using nlohmann::json;

// create_uname is the creator's member name, read through a subquery.
constexpr char party_columns[] =
    "b.id AS _id, b.code, b.name, b.contact, b.telephone, b.address, b.regions, b.regioncode, b.state, b.imgs, b.img, "
    "b.remark, b.create_mid, b.sale_mid, b.sale_grade, b.sale_discount_rate, b.max_debt_amount, b.qq, b.weixin, b.email, "
    "b.postal, b.show_identity, b.identity, b.create_time, b.update_time, "
    "(SELECT m.name FROM members m WHERE m.id = b.create_mid) AS create_uname, "
    "b.initial_arrears, b.current_arrears, b.arrears_balance, b.stored_balance, b.gift_balance, b.available_balance, "
    "b.points_balance, b.total_opend, b.total_settled, b.total_recharge";
// Customers answer their tags, groups and area path by id and by name.
constexpr char link_columns[] =
    ", (SELECT json_group_array(id) FROM (SELECT t.id FROM party_tag_links l JOIN party_tags t ON t.id = l.tag_id "
    "WHERE l.party_id = b.id ORDER BY t.sort, t.create_time)) AS tag_ids, "
    "(SELECT json_group_array(name) FROM (SELECT t.name FROM party_tag_links l JOIN party_tags t ON t.id = l.tag_id "
    "WHERE l.party_id = b.id ORDER BY t.sort, t.create_time)) AS tags, "
    "(SELECT json_group_array(id) FROM (SELECT c.id FROM party_category_links l JOIN party_categories c ON c.id = l.category_id "
    "WHERE l.party_id = b.id AND l.role = 'cate' ORDER BY l.position)) AS cate_ids, "
    "(SELECT json_group_array(name) FROM (SELECT c.name FROM party_category_links l JOIN party_categories c "
    "ON c.id = l.category_id WHERE l.party_id = b.id AND l.role = 'cate' ORDER BY l.position)) AS cate_names, "
    "(SELECT json_group_array(id) FROM (SELECT c.id FROM party_category_links l JOIN party_categories c ON c.id = l.category_id "
    "WHERE l.party_id = b.id AND l.role = 'area' ORDER BY l.position)) AS area_ids, "
    "(SELECT json_group_array(name) FROM (SELECT c.name FROM party_category_links l JOIN party_categories c "
    "ON c.id = l.category_id WHERE l.party_id = b.id AND l.role = 'area' ORDER BY l.position)) AS area_names";
const std::string customer_columns = std::string{party_columns} + link_columns;

// Suppliers have no tags or groups, so their tag fields are ignored.
list::Entity party_entity(std::string_view columns, std::vector<std::string_view> json_columns, std::vector<list::Filter> filters) {
    // Keyword search covers name, code, contact, telephone, remark and initials. Sort keys map
    // wire names to columns, and the default order is newest first, with id breaking ties.
    return {.table = "parties b",
            .company_column = "b.company_id",
            .columns = columns,
            .json_columns = std::move(json_columns),
            .keyword_columns = {"b.name", "b.code", "b.contact", "b.telephone", "b.remark", "b.initials"},
            .state_column = "b.state",
            .filters = std::move(filters),
            .sort_columns = {{"arrears_balance", "b.arrears_balance"},
                             {"available_balance", "b.available_balance"},
                             {"create_time", "b.create_time"}},
            .default_order = "b.create_time DESC, b.id"};
}

// These columns arrive as JSON text and are decoded. The cateId filter expands the chosen group to
// itself and all its descendants through the recursive CTE, so filtering on a parent group also
// finds customers linked only to its children.
const list::Entity customers =
    party_entity(customer_columns, {"regions", "imgs", "identity", "tag_ids", "tags", "cate_ids", "cate_names", "area_ids", "area_names"},
                 {{"tagId", "b.id IN (SELECT party_id FROM party_tag_links WHERE tag_id = ?)"},
                  {"cateId",
                   "b.id IN (SELECT party_id FROM party_category_links WHERE role = 'cate' AND category_id IN "
                   "(WITH RECURSIVE sub(id) AS (SELECT ? UNION SELECT c.id FROM party_categories c JOIN sub ON c.pid = sub.id) "
                   "SELECT id FROM sub))"}});
// Suppliers get neither link columns nor filters.
const list::Entity suppliers = party_entity(party_columns, {"regions", "imgs", "identity"}, {});

constexpr std::string_view money_figures[] = {"initial_arrears",   "current_arrears", "arrears_balance", "stored_balance", "gift_balance",
                                              "available_balance", "total_opend",     "total_settled",   "total_recharge"};
// These are the only money figures answered for suppliers.
constexpr std::string_view supplier_figures[] = {"initial_arrears", "current_arrears", "arrears_balance"};

// Account figures move from the row into `account`, in cents on the wire.
json shaped(json row, Kind kind, bool with_account) {
    json account = json::object();
    // Every money figure is removed from the top level of the row, including those a supplier does
    // not answer.
    for (const auto figure : money_figures) {
        const std::string key{figure};
        const bool answered = kind == Kind::customer ||
                              std::find(std::begin(supplier_figures), std::end(supplier_figures), figure) != std::end(supplier_figures);
        // Each answered figure is read as an integer and converted with money::to_json.
        if (answered) account[key] = money::to_json(row[key].get<std::int64_t>(), 10);
        row.erase(key);
    }
    // Points go into the account only for customers, but are removed from the row for both kinds.
    if (kind == Kind::customer) account["points_balance"] = row["points_balance"];
    row.erase("points_balance");
    // Without with_account the figures are dropped completely; get_party always keeps them.
    if (with_account) row["account"] = std::move(account);
    row["show_identity"] = row["show_identity"].get<std::int64_t>() != 0;
    // A null credit limit goes out as an empty string.
    if (row["max_debt_amount"].is_null()) row["max_debt_amount"] = "";
    return row;
}

}  // namespace

list::Query party_query(const Scope& scope, Kind kind, const nlohmann::json& request) {
    list::Query query{kind == Kind::customer ? customers : suppliers, scope.company_id, request};
    query.where("b.kind = ?", {std::int64_t{static_cast<int>(kind)}});
    // Members without see-all rights get only the parties they created.
    if (!sees_all(scope, kind)) query.where("b.create_mid = ?", {scope.membership->member_id});
    // Any ids key adds the id restriction, and entries that are not strings are skipped.
    if (request.contains("ids")) {
        std::vector<db::Value> ids;
        for (const auto& id : request["ids"]) {
            if (id.is_string()) ids.emplace_back(id.get<std::string>());
        }
        query.where_in("b.id", ids);
    }
    return query;
}

json list_parties(const Scope& scope, Kind kind, const json& request) {
    const auto query = party_query(scope, kind, request);
    auto result = list::run(scope.db, query);
    // The account object is included only when hasAccount is literally true.
    const bool with_account = request.is_object() && request.value("hasAccount", false) == true;
    for (auto& row : result.rows) row = shaped(std::move(row), kind, with_account);
    return list::answer(result, query);
}

Result<json> get_party(const Scope& scope, Kind kind, std::string_view id) {
    // The empty request means no paging or filters apply, only visibility and the id.
    const auto query = party_query(scope, kind, json::object()).where("b.id = ?", {std::string{id}});
    auto result = list::run(scope.db, query);
    // A party that does not exist and one the member cannot see both answer with the same
    // NOT_FOUND.
    if (result.rows.empty()) return Refusal{"NOT_FOUND", std::string{rules(kind).missing}};
    return shaped(std::move(result.rows[0]), kind, true);
}

// Checks only company and kind, without the member's visibility rules.
std::optional<std::string> supplier_name(const Scope& scope, std::string_view id) {
    auto row = scope.db.query("SELECT name FROM parties WHERE id = ? AND company_id = ? AND kind = ?", id, scope.company_id,
                              static_cast<int>(Kind::supplier));
    if (!row.next()) return std::nullopt;
    return row.text(0);
}

}  // namespace cloud::parties
