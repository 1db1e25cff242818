// Grouped list load (run by hand, not a test): 1,000,000 trading lines of
// 100,000 sales orders over twelve months in a scratch database, then the
// median and p95 of one month (about 83,000 lines) grouped by goods, a
// 20-row page with the group count and the totals.
//
//   cloud_grouping_bench [--rounds 30]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cloud/list/group.hpp"
#include "scratch_company.hpp"

namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;

// Seeds a scratch company with 2,000 goods, 100,000 sales orders and ten lines per order through
// recursive SQL counters, then runs ANALYZE. main times repeated rounds of one grouped page
// request: each round opens a read on the store, builds a cloud::list::Query from sales_lines, the
// company id and the JSON request, and turns run_grouped's result into the answer. The last
// round's answer is printed and all latencies go to report.
constexpr int seeded_orders = 100'000;
constexpr int lines_per_order = 10;
constexpr int goods_count = 2'000;
constexpr std::int64_t day_ms = 24LL * 60 * 60 * 1000;
// 1 January 2026, 00:00 in Shanghai.
constexpr std::int64_t year_start = 1'767'196'800'000;

// Sales lines joined to their live headers, grouped by goods.
const cloud::list::Entity sales_lines{
    .table = "trading_lines l",
    .company_column = "l.company_id",
    .joins = {{.table = "trading_orders o", .on = "o.id = l.orders_id", .company_column = "o.company_id", .keep_unmatched = false},
              {.table = "goods g", .on = "g.id = l.goods_id", .company_column = "g.company_id"}},
    .columns = "l.id AS _id",
    .date_column = "o.orders_date",
    .filters = {{"kind", "o.kind = ?"}},
    .sums = {{"base_cnt", "l.base_cnt"}, {"total_money", "l.total_money"}, {"cost_amount", "l.cost_amount"}},
    .groupings = {{"goods", "l.goods_id", "g.name AS goods_name"}},
};

// Orders spread evenly over the year, ten lines each over the goods.
void seed(cloud::db::Store& store, const std::string& company_id, std::int64_t now) {
    // Goods, headers and lines are written in that order in one transaction, so every id a line
    // points at already exists when it is inserted.
    store.transaction([&](cloud::db::Connection& db) {
        db.run(
            "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < ? - 1) "
            "INSERT INTO goods (id, company_id, code, name, unit, create_time, update_time) "
            "SELECT 'g' || i, ?, 'SP' || i, '商品' || i, '瓶', ?, ? FROM n",
            goods_count, company_id, now, now);
        // Order i is dated year_start + i * (365 * day_ms) / 100,000, so order 50,000 falls 182.5
        // days in, at noon on 2 July, and June holds about a twelfth of the orders.
        db.run(
            "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < ? - 1) "
            "INSERT INTO trading_orders (id, company_id, kind, orders_no, orders_date, state, party_id, create_uid, create_time, "
            "update_time) SELECT 'o' || i, ?, 'sales', 'XS' || i, ? + i * (365 * ?) / ?, 1, 'p', 'u', ?, ? FROM n",
            seeded_orders, company_id, year_start, day_ms, seeded_orders, now, now);
        // Line i goes to order i / 10 at position i % 10 with goods (i * 7919) % 2,000: i = 3
        // gives o0, position 3, goods g1757. Quantity cycles from 1000 to 5999; i = 0 gets
        // total_money 1000 * 2500 / 1000 = 2500.
        db.run(
            "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < ? - 1) "
            "INSERT INTO trading_lines (id, company_id, orders_id, position, goods_id, goods_unit, goods_cnt, goods_price, total_money, "
            "base_cnt, cost_price, cost_amount) SELECT 'l' || i, ?, 'o' || (i / ?), i % ?, 'g' || ((i * 7919) % ?), '瓶', "
            "1000 + i % 5000, 2500, (1000 + i % 5000) * 2500 / 1000, 1000 + i % 5000, 1500, (1000 + i % 5000) * 1500 / 1000 FROM n",
            seeded_orders * lines_per_order, company_id, lines_per_order, lines_per_order, goods_count);
        return true;
    });
    // Runs once the rows are in, so the planner's statistics describe the data the timed rounds
    // read.
    store.transaction([](cloud::db::Connection& db) { return db.execute("ANALYZE"); });
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc == 3 && std::string{argv[1]} == "--rounds" ? std::stoi(argv[2]) : 30;
    // Set before any local-time conversion in the process, in the zone year_start is counted in.
    setenv("TZ", "Asia/Shanghai", 1);
    tzset();
    cloud::bench::BenchCompany bench{"grouping-bench"};
    const auto& session = bench.session;
    const auto seeded_at = Clock::now();
    seed(bench.store, session.company_id, bench.opened_at);
    std::printf("seeded %d lines in %.1f s\n", seeded_orders * lines_per_order,
                std::chrono::duration<double>(Clock::now() - seeded_at).count());

    const json request{{"groupBy", "goods"},
                       {"kind", "sales"},
                       {"startDay", "2026-06-01"},
                       {"endDay", "2026-06-30"},
                       {"sortField", "total_money"},
                       {"sortOrder", "desc"},
                       {"pageNo", 1},
                       {"pageSize", 20}};
    std::vector<double> latencies;
    json answer;
    for (int round = 0; round < rounds; ++round) {
        const auto started = Clock::now();
        // A fresh read per round, so each time covers opening it, building the query and turning
        // the rows into JSON, not only the SQL.
        bench.store.read([&](cloud::db::Connection& db) {
            const cloud::list::Query query{sales_lines, session.company_id, request};
            answer = cloud::list::grouped_answer(cloud::list::run_grouped(db, query, request).value());
            return true;
        });
        latencies.push_back(std::chrono::duration<double, std::milli>(Clock::now() - started).count());
    }
    // Every round sends the same request over unchanged data, so the last answer stands for all of
    // them.
    std::printf("one month: %lld groups, %lld lines, totals %s\n", answer["total"].get<long long>(),
                answer["totals"]["count"].get<long long>(), answer["totals"].dump().c_str());
    cloud::bench::report("grouped by goods, page, count, totals", latencies);
}
