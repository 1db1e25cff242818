/*
 * Defines the SQL pieces the sales reports run through list queries. These are a line-level entity
 * joined to goods, categories, brands and parties; a document-level entity joined to parties and
 * members; and single-sum order and settlement entities for the home figures. Callers pick an
 * entity with sales_entity, narrow it with where_counted and where_target, and group by the name
 * grouping_name returns. Sums split sales from refunds by document kind, so both come from one
 * scan.
 */
#include "sales_entities.hpp"

#include "cloud/documents/trading_reads.hpp"

namespace cloud::reports {
namespace {

// A goods, category or brand id, "none" for lines without one.
constexpr std::string_view goods_key = "coalesce(nullif(l.goods_id, ''), 'none')";
// Missing or empty ids group under 'none'. where_target turns a 'none' target back into an
// empty-id filter, so such a row can be opened.
constexpr std::string_view category_key = "coalesce(nullif(g.cid, ''), 'none')";
constexpr std::string_view brand_key = "coalesce(nullif(g.brand_id, ''), 'none')";

constexpr std::string_view sales = "b.kind = 'sales'";
constexpr std::string_view refund = "b.kind = 'sales-refund'";

const list::Join parties_join{.table = "parties p", .on = "p.id = b.party_id", .company_column = "p.company_id"};

const list::Grouping store_grouping{"store", "b.party_id", "MAX(p.name) AS biz_name"};
const list::Grouping date_grouping{"date", "local_day(b.orders_date)", ""};
const list::Grouping whole_grouping{whole, "NULL", ""};

// when(sales, "l.base_cnt") yields CASE WHEN b.kind = 'sales' THEN l.base_cnt ELSE 0 END, so a
// refund line adds 0 to a sales sum.
std::string when(std::string_view kind, std::string_view value) {
    return "CASE WHEN " + std::string{kind} + " THEN " + std::string{value} + " ELSE 0 END";
}
// Adds sales and subtracts every other kind. where_counted limits rows to sales and refunds, so a
// sale costing 30 and a refund costing 10 net to 20.
std::string signed_value(std::string_view value) {
    return "CASE WHEN " + std::string{sales} + " THEN " + std::string{value} + " ELSE -(" + std::string{value} + ") END";
}

// The expressions live as long as the entities that point into them.
struct LineSums {
    std::string sales_amount = when(sales, "l.total_money");
    std::string sales_count = when(sales, "l.base_cnt");
    std::string refund_amount = when(refund, "l.total_money");
    std::string refund_count = when(refund, "l.base_cnt");
    std::string cost_amount = signed_value("l.cost_amount");
};

// A document's base quantity and cost are its lines' own.
struct DocumentSums {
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
    // Correlated subqueries sum each document's lines, and ifnull makes a document without lines
    // count 0 rather than NULL.
    std::string net_count = signed_value("(SELECT ifnull(sum(l.base_cnt), 0) FROM trading_lines l WHERE l.orders_id = b.id)");
    std::string cost_amount = signed_value("(SELECT ifnull(sum(l.cost_amount), 0) FROM trading_lines l WHERE l.orders_id = b.id)");
};

// Defined above the entities in this file, so static initialisation builds these strings before
// the entities that point into them; member_on below follows the same order.
const LineSums line_sums;
const DocumentSums document_sums;
const std::string member_labels = "MAX(m.name) AS name";

// Rows are order lines, so a document adds once per line. Keyword sets are keyed like the
// groupings, e.g. "brand" searches gb.name.
const list::Entity lines_entity{
    .table = "trading_orders b",
    .company_column = "b.company_id",
    .joins = {{.table = "trading_lines l", .on = "l.orders_id = b.id", .company_column = "l.company_id", .keep_unmatched = false},
              {.table = "goods g", .on = "g.id = l.goods_id", .company_column = "g.company_id"},
              {.table = "goods_categories gc", .on = "gc.id = g.cid", .company_column = "gc.company_id"},
              {.table = "goods_brands gb", .on = "gb.id = g.brand_id", .company_column = "gb.company_id"},
              parties_join},
    .keyword_sets = {{"goods", {"g.search_text"}}, {"category", {"gc.name"}}, {"brand", {"gb.name"}}},
    .date_column = "b.orders_date",
    .sums = {{"sales_amount", line_sums.sales_amount},
             {"sales_count", line_sums.sales_count},
             {"refund_amount", line_sums.refund_amount},
             {"refund_count", line_sums.refund_count},
             {"cost_amount", line_sums.cost_amount}},
    .groupings = {{"goods", goods_key, "MAX(g.name) AS goods_name"},
                  {"category", category_key, "MAX(gc.name) AS category_name"},
                  {"brand", brand_key, "MAX(gb.name) AS brand_name"},
                  store_grouping,
                  date_grouping,
                  whole_grouping},
};

const std::string member_on = "m.id = " + std::string{documents::order_member};

// Rows are whole documents, so orders_count adds 1 per sale document, and line quantities and
// costs arrive through the subqueries.
const list::Entity documents_entity{
    .table = "trading_orders b",
    .company_column = "b.company_id",
    .joins = {parties_join, {.table = "members m", .on = member_on, .company_column = "m.company_id"}},
    .keyword_sets = {{"store", {"p.name", "p.code", "p.initials"}}, {"member", {"m.name"}}},
    .date_column = "b.orders_date",
    .sums = {{"orders_amount", document_sums.orders_amount},
             {"orders_count", document_sums.orders_count},
             {"orders_discount", document_sums.orders_discount},
             {"orders_fee", document_sums.orders_fee},
             {"orders_goods", document_sums.orders_goods},
             {"refund_amount", document_sums.refund_amount},
             {"refund_count", document_sums.refund_count},
             {"refund_discount", document_sums.refund_discount},
             {"refund_fee", document_sums.refund_fee},
             {"refund_goods", document_sums.refund_goods},
             {"net_count", document_sums.net_count},
             {"cost_amount", document_sums.cost_amount}},
    .groupings = {store_grouping, {"member", documents::order_member, "MAX(m.name) AS name"}, date_grouping, whole_grouping},
};

const list::Entity orders_entity{
    .table = "trading_orders b",
    .company_column = "b.company_id",
    .date_column = "b.orders_date",
    .sums = {{"orders_amount", "b.orders_total_money"}},
    .groupings = {date_grouping, whole_grouping},
};

// Settlements offer only the whole grouping, so they can give totals but no per-date rows.
const list::Entity settles_entity{
    .table = "settle_orders b",
    .company_column = "b.company_id",
    .date_column = "b.orders_date",
    .sums = {{"actual_amount", "b.actual_money"}},
    .groupings = {whole_grouping},
};

}  // namespace

// Any level other than lines reads documents.
const list::Entity& sales_entity(Level level) { return level == Level::lines ? lines_entity : documents_entity; }
const list::Entity& sales_orders_entity() { return orders_entity; }
const list::Entity& settle_entity() { return settles_entity; }

// The trailing return is reached only for a value outside the enumerators.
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
    // sales_orders counts sales documents only, and the other case adds refunds. Both keep only
    // unvoided documents with a state of at least 1.
    query.where(counted == Counted::sales_orders ? "b.kind = 'sales' AND b.voided = 0 AND b.state >= 1"
                                                 : "b.kind IN ('sales', 'sales-refund') AND b.voided = 0 AND b.state >= 1");
    const auto& member = *scope.membership;
    // Without sales-report-all, a document with a create_mid counts only for that member;
    // otherwise it counts only when the caller's user created it.
    if (!member.holds("sales-report-all")) {
        query.where("CASE WHEN b.create_mid <> '' THEN b.create_mid = ? ELSE b.create_uid = ? END", {member.member_id, member.user_id});
    }
}

void where_target(list::Query& query, Subject subject, const std::string& target_id) {
    // A 'none' target matches NULL or empty ids, mirroring the 'none' key the groupings produce.
    const auto id_or_none = [&](std::string_view column) {
        if (target_id == "none") {
            query.where("ifnull(" + std::string{column} + ", '') = ''");
        } else {
            query.where(std::string{column} + " = ?", {target_id});
        }
    };
    switch (subject) {
        // Store and member targets compare the id as given, with no 'none' mapping.
        case Subject::store: query.where("b.party_id = ?", {target_id}); return;
        case Subject::goods: id_or_none("l.goods_id"); return;
        case Subject::category: id_or_none("g.cid"); return;
        case Subject::brand: id_or_none("g.brand_id"); return;
        case Subject::member: query.where(std::string{documents::order_member} + " = ?", {target_id}); return;
    }
}

}  // namespace cloud::reports
