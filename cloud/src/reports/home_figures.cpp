/*
 * Builds the home-page figures: sales for the current local day and month, and receipts and
 * payments for the current month. Each figure runs one grouped query under the whole grouping, so
 * only its totals are read. When run_grouped returns nothing, the totals are an empty object.
 */
#include "cloud/reports/home_figures.hpp"

#include <ctime>

#include "cloud/list/group.hpp"
#include "cloud/local_time.hpp"
#include "report_input.hpp"
#include "sales_entities.hpp"
#include "sales_figures.hpp"

namespace cloud::reports {
namespace {

using nlohmann::json;

std::int64_t ms_of(std::tm parts) {
    // -1 makes mktime work out daylight saving for the shifted date, since the copied flag may not
    // hold for it.
    parts.tm_isdst = -1;
    return std::int64_t{std::mktime(&parts)} * 1000;
}

// The local day or month holding `now_ms`, to its last millisecond.
Period day_of(std::int64_t now_ms) {
    std::tm start = local_time(now_ms);
    start.tm_hour = start.tm_min = start.tm_sec = 0;
    std::tm next = start;
    // mktime normalises the overflow, so day 31 plus 1 rolls into the next month. The end is the
    // next midnight minus 1 ms, i.e. 23:59:59.999.
    next.tm_mday += 1;
    return {ms_of(start), ms_of(next) - 1};
}

Period month_of(std::int64_t now_ms) {
    std::tm start = local_time(now_ms);
    start.tm_hour = start.tm_min = start.tm_sec = 0;
    start.tm_mday = 1;
    std::tm next = start;
    // Month 11 plus 1 normalises to January of the next year, so December ends at 31 December
    // 23:59:59.999.
    next.tm_mon += 1;
    return {ms_of(start), ms_of(next) - 1};
}

json whole_request(const Period& period) { return {{"startDay", period.start}, {"endDay", period.end}, {"groupBy", whole}}; }

// Σ and count of the sales orders that count within `period`.
json sales_of(const Scope& scope, const Period& period) {
    const json request = whole_request(period);
    list::Query query{sales_orders_entity(), scope.company_id, request};
    where_counted(query, scope, Counted::sales_orders);
    const auto groups = list::run_grouped(scope.db, query, request);
    const json totals = groups ? groups->totals : json::object();
    return {{"orders_total_amount", fen(sum_of(totals, "orders_amount"))}, {"orders_total_count", sum_of(totals, "count")}};
}

// Σ actual money and count of the approved live receipts or payments within
// `period`; without "sales-report-all" those the caller made.
std::pair<json, std::int64_t> settled(const Scope& scope, std::string_view kind, const Period& period) {
    const json request = whole_request(period);
    list::Query query{settle_entity(), scope.company_id, request};
    // Only settlements of this one kind count, and only when they are not voided and have a state
    // of at least 1.
    query.where("b.kind = ? AND b.voided = 0 AND b.state >= 1", {std::string{kind}});
    if (!scope.membership->holds("sales-report-all")) query.where("b.create_uid = ?", {scope.user_id});
    const auto groups = list::run_grouped(scope.db, query, request);
    const json totals = groups ? groups->totals : json::object();
    return {fen(sum_of(totals, "actual_amount")), sum_of(totals, "count")};
}

}  // namespace

json home_figures(const Scope& scope) {
    const Period month = month_of(scope.now_ms);
    const auto [received, receipts] = settled(scope, "receipt", month);
    const auto [paid, payments] = settled(scope, "payment", month);
    return {{"dayData", sales_of(scope, day_of(scope.now_ms))},
            {"monthData", sales_of(scope, month)},
            {"receiptData", {{"receipt_total_amount", received}, {"receipt_orders_count", receipts}}},
            {"paymentData", {{"payment_total_amount", paid}, {"payment_orders_count", payments}}}};
}

}  // namespace cloud::reports
