#include "sales_entities.hpp"

#include <algorithm>
#include <vector>

#include "cloud/documents/trading_reads.hpp"

namespace cloud::reports {
namespace {

// Names and the goods' category and brand are read by subqueries rather
// than joins: a label is evaluated once per group, and a ranking reads only
// the documents and lines of the period, each from an index alone.

constexpr std::string_view sales = "b.kind = 'sales'";
constexpr std::string_view refund = "b.kind = 'sales-refund'";

std::string when(std::string_view kind, std::string_view value) {
    return "CASE WHEN " + std::string{kind} + " THEN " + std::string{value} + " ELSE 0 END";
}
std::string signed_value(std::string_view value) {
    return "CASE WHEN " + std::string{sales} + " THEN " + std::string{value} + " ELSE -(" + std::string{value} + ") END";
}
// A goods column of the line's goods.
std::string goods_column(std::string_view column) {
    return "(SELECT g." + std::string{column} + " FROM goods g WHERE g.id = l.goods_id AND g.company_id = b.company_id)";
}
// An id, "none" where there is none.
std::string or_none(std::string_view id) { return "coalesce(nullif(" + std::string{id} + ", ''), 'none')"; }
std::string name_of(std::string_view table, std::string_view id, std::string_view alias) {
    return "(SELECT x.name FROM " + std::string{table} + " x WHERE x.id = " + std::string{id} + " AND x.company_id = b.company_id) AS " +
           std::string{alias};
}

// The expressions live as long as the entities that point into them.
struct LineExpressions {
    std::string sales_amount = when(sales, "l.total_money");
    std::string sales_count = when(sales, "l.base_cnt");
    std::string refund_amount = when(refund, "l.total_money");
    std::string refund_count = when(refund, "l.base_cnt");
    std::string cost_amount = signed_value("l.cost_amount");
    std::string goods_key = or_none("l.goods_id");
    std::string category_key = or_none(goods_column("cid"));
    std::string brand_key = or_none(goods_column("brand_id"));
    std::string goods_name = name_of("goods", "l.goods_id", "goods_name");
    std::string category_name = name_of("goods_categories", category_key, "category_name");
    std::string brand_name = name_of("goods_brands", brand_key, "brand_name");
    std::string goods_search = goods_column("search_text");
    std::string category_search =
        "(SELECT c.name FROM goods g JOIN goods_categories c ON c.id = g.cid WHERE g.id = l.goods_id AND "
        "g.company_id = b.company_id)";
    std::string brand_search =
        "(SELECT r.name FROM goods g JOIN goods_brands r ON r.id = g.brand_id WHERE g.id = l.goods_id AND "
        "g.company_id = b.company_id)";
};

// A document's base quantity and cost are its lines' own.
struct DocumentExpressions {
    std::string orders_amount = when(sales, "b.orders_total_money");
    std::string orders_count = when(sales, "1");
    std::string orders_discount = when(sales, "b.orders_discount_money");
    std::string orders_fee = when(sales, "b.orders_extend_fee");
    std::string orders_goods = when(sales, "b.goods_total_money");
    std::string refund_amount = when(refund, "b.orders_total_money");
    std::string refund_count = when(refund, "1");
    std::string refund_discount = when(refund, "b.orders_discount_money");
    std::string refund_fee = when(refund, "b.orders_extend_fee");
    std::string refund_goods = when(refund, "b.goods_total_money");
    std::string net_count = signed_value("(SELECT ifnull(sum(l.base_cnt), 0) FROM trading_lines l WHERE l.orders_id = b.id)");
    std::string cost_amount = signed_value("(SELECT ifnull(sum(l.cost_amount), 0) FROM trading_lines l WHERE l.orders_id = b.id)");
    std::string member_name = name_of("members", documents::order_member, "name");
    std::string member_search = "(SELECT m.name FROM members m WHERE m.id = " + std::string{documents::order_member} + ")";
};

const LineExpressions line_sql;
const DocumentExpressions document_sql;
const std::string party_name = name_of("parties", "b.party_id", "biz_name");
constexpr std::string_view party_search =
    "(SELECT p.name || char(31) || p.code || char(31) || p.initials FROM parties p WHERE p.id = b.party_id AND p.company_id = "
    "b.company_id)";

// "+" keeps the planner on the period's documents rather than walking a
// customer index for the grouping's order.
const list::Grouping store_grouping{"store", "+b.party_id", party_name};
const list::Grouping date_grouping{"date", "local_day(b.orders_date)", ""};
const list::Grouping whole_grouping{whole, "NULL", ""};

const std::vector<list::Grouping> line_groupings{{"goods", line_sql.goods_key, line_sql.goods_name},
                                                 {"category", line_sql.category_key, line_sql.category_name},
                                                 {"brand", line_sql.brand_key, line_sql.brand_name},
                                                 store_grouping,
                                                 date_grouping,
                                                 whole_grouping};
const std::vector<list::Grouping> document_groupings{
    store_grouping, {"member", documents::order_member, document_sql.member_name}, date_grouping, whole_grouping};

const list::Entity lines_entity{
    .table = "trading_orders b",
    .company_column = "b.company_id",
    // Lines are reached from their documents only.
    .joins = {{.table = "trading_lines l", .on = "l.orders_id = b.id", .company_column = "+l.company_id", .keep_unmatched = false}},
    .keyword_sets = {{"goods", {line_sql.goods_search}}, {"category", {line_sql.category_search}}, {"brand", {line_sql.brand_search}}},
    .date_column = "b.orders_date",
    .sums = {{"sales_amount", line_sql.sales_amount},
             {"sales_count", line_sql.sales_count},
             {"refund_amount", line_sql.refund_amount},
             {"refund_count", line_sql.refund_count},
             {"cost_amount", line_sql.cost_amount}},
    .groupings = line_groupings,
};

// Without the quantity and cost of each document's lines: what rankings
// and shares need.
const list::Entity document_amounts_entity{
    .table = "trading_orders b",
    .company_column = "b.company_id",
    .keyword_sets = {{"store", {party_search}}, {"member", {document_sql.member_search}}},
    .date_column = "b.orders_date",
    .sums = {{"orders_amount", document_sql.orders_amount}, {"refund_amount", document_sql.refund_amount}},
    .groupings = document_groupings,
};

const list::Entity documents_entity = [] {
    list::Entity entity = document_amounts_entity;
    entity.sums = {{"orders_amount", document_sql.orders_amount},
                   {"orders_count", document_sql.orders_count},
                   {"orders_discount", document_sql.orders_discount},
                   {"orders_fee", document_sql.orders_fee},
                   {"orders_goods", document_sql.orders_goods},
                   {"refund_amount", document_sql.refund_amount},
                   {"refund_count", document_sql.refund_count},
                   {"refund_discount", document_sql.refund_discount},
                   {"refund_fee", document_sql.refund_fee},
                   {"refund_goods", document_sql.refund_goods},
                   {"net_count", document_sql.net_count},
                   {"cost_amount", document_sql.cost_amount}};
    return entity;
}();

// The lines' net amount over every counted document: a document's goods
// total is the sum of its lines' totals, and is read from the index alone.
const list::Entity line_totals_entity{
    .table = "trading_orders b",
    .company_column = "b.company_id",
    .date_column = "b.orders_date",
    .sums = {{"sales_amount", document_sql.orders_goods}, {"refund_amount", document_sql.refund_goods}},
    .groupings = {whole_grouping},
};

const list::Entity orders_entity{
    .table = "trading_orders b",
    .company_column = "b.company_id",
    .date_column = "b.orders_date",
    .sums = {{"orders_amount", "b.orders_total_money"}},
    .groupings = {date_grouping, whole_grouping},
};

const list::Entity settles_entity{
    .table = "settle_orders b",
    .company_column = "b.company_id",
    .date_column = "b.orders_date",
    .sums = {{"actual_amount", "b.actual_money"}},
    .groupings = {whole_grouping},
};

}  // namespace

const list::Entity& sales_entity(Level level) { return level == Level::lines ? lines_entity : documents_entity; }
// A line's figures are read with its amount: lines rank on their full figures.
const list::Entity& amounts_entity(Level level) { return level == Level::lines ? lines_entity : document_amounts_entity; }

const list::Entity& whole_entity(Level level) { return level == Level::lines ? line_totals_entity : document_amounts_entity; }

std::string_view grouping_key(const list::Entity& entity, std::string_view name) {
    const auto found = std::find_if(entity.groupings.begin(), entity.groupings.end(),
                                    [&](const list::Grouping& grouping) { return grouping.name == name; });
    return found == entity.groupings.end() ? std::string_view{"NULL"} : found->key;
}
const list::Entity& sales_orders_entity() { return orders_entity; }
const list::Entity& settle_entity() { return settles_entity; }

std::string_view grouping_name(Subject subject) {
    switch (subject) {
        case Subject::store: return "store";
        case Subject::goods: return "goods";
        case Subject::category: return "category";
        case Subject::brand: return "brand";
        case Subject::member: return "member";
    }
    return whole;
}

std::string_view grouping_name(Grouping grouping) {
    switch (grouping) {
        case Grouping::goods: return "goods";
        case Grouping::store: return "store";
        case Grouping::date: return "date";
    }
    return whole;
}

void where_counted(list::Query& query, const Scope& scope, Counted counted) {
    query.where(counted == Counted::sales_orders ? "b.kind = 'sales' AND b.voided = 0 AND b.state >= 1"
                                                 : "b.kind IN ('sales', 'sales-refund') AND b.voided = 0 AND b.state >= 1");
    const auto& member = *scope.membership;
    if (!member.holds("sales-report-all")) {
        query.where("CASE WHEN b.create_mid <> '' THEN b.create_mid = ? ELSE b.create_uid = ? END", {member.member_id, member.user_id});
    }
}

void where_target(list::Query& query, std::string_view company_id, Subject subject, const std::string& target_id) {
    // A goods' lines are sought within each document by the whole line index.
    const std::string company{company_id};
    const auto goods_with = [&](std::string_view column) {
        const bool none = target_id == "none";
        std::vector<db::Value> values{company};
        if (!none) values.emplace_back(target_id);
        // "none": lines whose goods have none, free-text lines included.
        query.where("l.goods_id " + std::string{none ? "NOT IN" : "IN"} + " (SELECT g.id FROM goods g WHERE g.company_id = ? AND g." +
                        std::string{column} + (none ? " <> '')" : " = ?)"),
                    std::move(values));
    };
    switch (subject) {
        case Subject::store: query.where("b.party_id = ?", {target_id}); return;
        case Subject::goods:
            query.where("l.company_id = ? AND l.goods_id = ?", {company, target_id == "none" ? std::string{} : target_id});
            return;
        case Subject::category: goods_with("cid"); return;
        case Subject::brand: goods_with("brand_id"); return;
        case Subject::member: query.where(std::string{documents::order_member} + " = ?", {target_id}); return;
    }
}

}  // namespace cloud::reports
