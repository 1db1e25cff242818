// Sales report load (run by hand, not a test): three companies in a scratch
// database, each with 20,000 customers, 2,000 goods, 100,000 sales orders of
// five lines and 10,000 returns over the last year, and a year of receipts
// and payments; then the median and p95 of the home figures, the daily trend
// of 62 days, the 90-day rankings (by goods and by customer, all 20,000
// ranked) and a target's summary with its grouped list, in one company. Then
// the query plan of every statement those actions ran.
//
//   cloud_reports_bench [--rounds 30]
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cloud/identity/accounts.hpp"
#include "scratch_company.hpp"

namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;

// Seeds three companies through recursive SQL counters, times report actions in the bench
// session's company, then prints the query plan of every report statement those actions ran. An
// SQLite auto-extension installs a statement trace on each connection the store opens. That trace
// records statement text into the global capture only while print_plans has switched it on. Timing
// goes through cloud::bench::measure over the cases list; print_plans then runs each case once
// more and explains each distinct statement it saw.
constexpr int customers = 20'000;
constexpr int goods_count = 2'000;
constexpr int categories = 20;
constexpr int brands = 12;
constexpr int salesmen = 8;
constexpr int sales_orders = 100'000;
constexpr int lines_per_order = 5;
constexpr int returns = 10'000;
constexpr int lines_per_return = 2;
constexpr int receipts = 20'000;
constexpr int payments = 5'000;
constexpr std::int64_t day_ms = 24LL * 60 * 60 * 1000;

// The report statements run while capturing, as prepared (placeholders
// unbound); the sign-in and membership reads are left out.
struct Capture {
    std::mutex mutex;
    bool on = false;
    // A set, so each distinct text is explained once however often it ran, and in sorted order.
    std::set<std::string> statements;
} capture;

// Called for SQLITE_TRACE_STMT with the prepared statement as the third argument; sqlite3_sql
// gives its text as prepared, placeholders included. Only text naming a trading_ table or
// settle_orders is kept, and zero is returned as the trace interface expects.
int note_statement(unsigned, void*, void* statement, void*) {
    const std::string sql = sqlite3_sql(static_cast<sqlite3_stmt*>(statement));
    const bool report = sql.find("trading_") != std::string::npos || sql.find("settle_orders") != std::string::npos;
    std::lock_guard lock{capture.mutex};
    if (capture.on && report) capture.statements.insert(sql);
    return 0;
}

// Every connection the store opens is traced.
int trace_connection(sqlite3* db, const char**, const sqlite3_api_routines*) {
    // Runs as an auto-extension entry point, so every connection opened after main registers it
    // gets this trace.
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT, note_statement, nullptr);
    return SQLITE_OK;
}

// Local midnight of the day holding ms in the process's TZ: the time fields are zeroed and mktime
// converts back, so 15:30 local on some day gives 00:00 of that day.
std::int64_t local_day_start(std::int64_t ms) {
    std::time_t seconds = ms / 1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    local.tm_hour = local.tm_min = local.tm_sec = 0;
    return static_cast<std::int64_t>(std::mktime(&local)) * 1000;
}

// One company's year, written directly: the load is about reading it. Ids
// carry `prefix` so the companies never share one; every order is dated
// evenly over the year up to `now`, a 40th is a draft, a 101st voided.
void seed(cloud::db::Store& store, const std::string& company_id, const std::string& prefix, const std::string& creator, std::int64_t now) {
    const std::int64_t year_start = now - 365 * day_ms;
    store.transaction([&](cloud::db::Connection& db) {
        std::vector<std::string> members;
        // Each salesman gets an account and a member row with id prefix + m + s; the orders'
        // create_mid points at these ids.
        for (int s = 0; s < salesmen; ++s) {
            const auto user =
                cloud::identity::create_account(db, {.username = prefix + "sales" + std::to_string(s), .password_hash = "x"}, now);
            members.push_back(prefix + "m" + std::to_string(s));
            db.run("INSERT INTO members (id, company_id, user_id, name, create_time) VALUES (?, ?, ?, ?, ?)", members.back(), company_id,
                   user, "业务员" + std::to_string(s), now);
        }
        // Builds a counter n from 0 to count - 1 ahead of an INSERT ... SELECT, so every statement
        // built with it binds the row count first.
        const auto series = [](const char* rest) {
            return std::string{"WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < ? - 1) "} + rest;
        };
        db.run(series("INSERT INTO goods_categories (id, company_id, name, create_time) SELECT ? || 'cat' || i, ?, '分类' || i, ? FROM n"),
               categories, prefix, company_id, now);
        // Goods i then takes category i % 20 and brand i % 12, except every tenth, which gets
        // empty ids: 200 of the 2,000 goods.
        db.run(series("INSERT INTO goods_brands (id, company_id, name, create_time) SELECT ? || 'brand' || i, ?, '品牌' || i, ? FROM n"),
               brands, prefix, company_id, now);
        // A tenth of the goods has neither category nor brand.
        db.run(series("INSERT INTO goods (id, company_id, code, name, unit, cid, brand_id, create_time, update_time) "
                      "SELECT ? || 'g' || i, ?, 'SP' || i, '商品' || i, '瓶', "
                      "CASE WHEN i % 10 = 0 THEN '' ELSE ? || 'cat' || (i % ?) END, "
                      "CASE WHEN i % 10 = 0 THEN '' ELSE ? || 'brand' || (i % ?) END, ?, ? FROM n"),
               goods_count, prefix, company_id, prefix, categories, prefix, brands, now, now);
        db.run(series("INSERT INTO parties (id, company_id, kind, code, name, initials, create_time, update_time) "
                      "SELECT ? || 'c' || i, ?, 1, 'C' || i, '客户' || i, 'KH' || i, ?, ? FROM n"),
               customers, prefix, company_id, now, now);
        // Sales orders, then returns numbered after them; two in three have a salesman.
        const std::string orders =
            "INSERT INTO trading_orders (id, company_id, kind, orders_no, orders_date, state, voided, party_id, party, party_search, "
            "create_uid, create_mid, orders_discount_money, orders_extend_fee, create_time, update_time) "
            "SELECT ? || 'o' || (i + ?), ?, ?, ? || i, ? + i * ? / ?, CASE WHEN i % 40 = 0 THEN 0 ELSE 1 + i % 3 END, "
            "i % 101 = 0, ? || 'c' || (i * 7 % ?), json_object('name', '客户' || (i * 7 % ?)), '客户' || (i * 7 % ?), ?, "
            "CASE WHEN i % 3 = 0 THEN '' ELSE ? || 'm' || (i % ?) END, CASE WHEN i % 4 = 0 THEN 1000 ELSE 0 END, "
            "CASE WHEN i % 5 = 0 THEN 500 ELSE 0 END, ?, ? FROM n";
        // Bound in placeholder order: count, id prefix and offset, company, kind, number prefix,
        // then year_start + i * span / count as the date. Order i goes to customer (7i) % 20,000,
        // so order 3,000 goes to c1000. Every 40th order has state 0 and the rest cycle through 1
        // to 3; every 101st is voided; two in three get salesman i % 8; every 4th has a 1000
        // discount and every 5th a 500 fee.
        db.run(series(orders.c_str()), sales_orders, prefix, 0, company_id, "sales", "XS", year_start, 365 * day_ms, sales_orders, prefix,
               customers, customers, customers, creator, prefix, salesmen, now, now);
        // Returns take ids o100000 to o109999 through the offset and are spread over the same
        // year, with their own count as divisor.
        db.run(series(orders.c_str()), returns, prefix, sales_orders, company_id, "sales-refund", "XT", year_start, 365 * day_ms, returns,
               prefix, customers, customers, customers, creator, prefix, salesmen, now, now);
        // Lines: the last of each order in boxes of 12.
        const std::string lines =
            "INSERT INTO trading_lines (id, company_id, orders_id, position, goods_id, goods_unit, unit_scale, goods_cnt, goods_price, "
            "total_money, base_cnt, cost_price, cost_amount) "
            "SELECT ? || 'l' || (i + ?), ?, ? || 'o' || (i / ? + ?), i % ?, ? || 'g' || (i * 7919 % ?), "
            "CASE WHEN i % ? = ? - 1 THEN '箱' ELSE '瓶' END, CASE WHEN i % ? = ? - 1 THEN 12000 ELSE 1000 END, "
            "1000 * (1 + i % 10), 2500 + i % 50 * 100, (1 + i % 10) * (2500 + i % 50 * 100), "
            "(1 + i % 10) * CASE WHEN i % ? = ? - 1 THEN 12000 ELSE 1000 END, 1500, (1 + i % 10) * 1500 FROM n";
        // Line i of a batch goes to order i / per + first_order at position i % per; with per 5,
        // sales i = 7 is o1, position 2. Return lines continue from l500000 and start at order
        // o100000, two per return.
        const auto write_lines = [&](int count, int per, int first_order, int first_line) {
            db.run(series(lines.c_str()), count, prefix, first_line, company_id, prefix, per, first_order, per, prefix, goods_count, per,
                   per, per, per, per, per);
        };
        // i = 7 gives goods_cnt 8000, price 3200 and total_money 8 * 3200 = 25,600; i = 4, the
        // last of its order with per 5, is a box with unit_scale 12000 and base_cnt 5 * 12000 =
        // 60,000.
        write_lines(sales_orders * lines_per_order, lines_per_order, 0, 0);
        write_lines(returns * lines_per_return, lines_per_return, sales_orders, sales_orders * lines_per_order);
        // Header sums come from the lines just written; only this company's headers are touched,
        // so companies seeded earlier keep theirs.
        db.run(
            "UPDATE trading_orders SET goods_total_money = (SELECT sum(total_money) FROM trading_lines WHERE orders_id = "
            "trading_orders.id), "
            "goods_total_count = (SELECT sum(goods_cnt) FROM trading_lines WHERE orders_id = trading_orders.id) WHERE company_id = ?",
            company_id);
        // Must follow the update above, which fills goods_total_money; an order whose i is a
        // multiple of 20 with goods total 10,000 nets 10,000 - 1000 + 500 = 9,500.
        db.run(
            "UPDATE trading_orders SET orders_total_money = goods_total_money - orders_discount_money + orders_extend_fee "
            "WHERE company_id = ?",
            company_id);
        const std::string money =
            "INSERT INTO settle_orders (id, company_id, kind, orders_no, orders_date, settle_type, state, voided, biz_type, biz_id, "
            "account_id, account_in, account_out, actual_money, create_uid, create_time, update_time) "
            "SELECT ? || ? || i, ?, ?, ? || i, ? + i * ? / ?, ?, 1, i % 50 = 0, ?, ? || 'c' || (i % ?), '10', "
            "? * (5000 + i % 100 * 10), ? * (5000 + i % 100 * 10), 5000 + i % 100 * 10, ?, ? + i * ? / ?, ? FROM n";
        // Receipts bind settle_type 10 and biz_type 1 and put the amount in account_in with zero
        // account_out; payments bind 20 and 2 and do the reverse. Amounts run from 5000 to 5990,
        // every 50th document is voided, and create_time equals the document date.
        db.run(series(money.c_str()), receipts, prefix, "sk", company_id, "receipt", "SK", year_start, 365 * day_ms, receipts, 10, 1,
               prefix, customers, 1, 0, creator, year_start, 365 * day_ms, receipts, now);
        db.run(series(money.c_str()), payments, prefix, "fk", company_id, "payment", "FK", year_start, 365 * day_ms, payments, 20, 2,
               prefix, customers, 0, 1, creator, year_start, 365 * day_ms, payments, now);
        return true;
    });
}

double since(Clock::time_point begin) { return std::chrono::duration<double, std::milli>(Clock::now() - begin).count(); }

// The plan of each statement `call` runs, as the planner makes it without
// bound values, on the store's own connections (they know local_day()).
void print_plans(const char* name, const std::function<void()>& call, cloud::db::Store& store) {
    {
        // Clearing and switching on under the lock keeps statements from an earlier case out of
        // this one.
        std::lock_guard lock{capture.mutex};
        capture.statements.clear();
        capture.on = true;
    }
    call();
    {
        std::lock_guard lock{capture.mutex};
        capture.on = false;
    }
    std::printf("\n== %s\n", name);
    for (const auto& sql : capture.statements) {
        std::printf("\n%s\n", sql.c_str());
        store.read([&](cloud::db::Connection& db) {
            auto plan = db.query("EXPLAIN QUERY PLAN " + sql);
            std::vector<std::pair<std::int64_t, int>> depth;  // (id, depth)
            while (plan.next()) {
                int level = 0;
                // Plan rows carry id, parent id and detail; a row's level is one more than its
                // parent's, found among the rows already read, and a top-level row stays at 0,
                // indented two spaces per level.
                for (const auto& [known, at] : depth) {
                    if (known == plan.integer(1)) level = at + 1;
                }
                depth.emplace_back(plan.integer(0), level);
                std::printf("  %*s%s\n", level * 2, "", plan.text(3).c_str());
            }
            return true;
        });
    }
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc == 3 && std::string{argv[1]} == "--rounds" ? std::stoi(argv[2]) : 30;
    setenv("TZ", "Asia/Shanghai", 1);
    tzset();
    // Registered before BenchCompany opens the store, so all of its connections are traced.
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(trace_connection));
    cloud::bench::BenchCompany bench{"reports-bench"};
    const std::int64_t now = bench.opened_at;
    const auto seeding = Clock::now();
    // The session's company gets prefix a; companies b and c get the same volume, so the tables
    // hold three times the rows the measured company owns.
    seed(bench.store, bench.session.company_id, "a", bench.creator_id(), now);
    for (const char* name : {"b", "c"}) {
        const auto other = cloud::bench::open_company(bench.store, std::string{"other-"} + name, "邻近企业", now);
        seed(bench.store, other.company_id, name, cloud::bench::creator_of(bench.store, other.company_id), now);
    }
    std::printf("3 companies of %d customers, %d sales orders of %d lines, %d returns, %d receipts, %d payments; seeded in %.1f s\n",
                customers, sales_orders, lines_per_order, returns, receipts, payments, since(seeding) / 1000);

    const std::int64_t today = local_day_start(now);
    const std::int64_t end_of_today = today + day_ms - 1;
    // A period of n days starts n - 1 days before today and ends at the last millisecond of today:
    // period(90) covers today and the 89 days before it.
    const auto period = [&](int days) { return json{{"startDay", today - (days - 1) * day_ms}, {"endDay", end_of_today}}; };
    const auto ranking = [&](const char* type) {
        json request = period(90);
        request.update({{"type", type}, {"keyword", ""}, {"version", 2}, {"pageNo", 1}, {"pageSize", 10}});
        return request;
    };
    const auto act = [&](const std::string& action, const json& data) { return bench.act(action, data); };
    const auto top = [&](const char* type) {
        const auto rows = act("sales/report/getSalesStatsData", ranking(type))["data"];
        // The first row's _id, or an empty string when the ranking has no rows; it is taken once
        // before timing, so the target cases reuse fixed ids.
        return rows.empty() ? std::string{} : rows[0].value("_id", std::string{});
    };
    const std::string customer = top("store");
    const std::string goods = top("goods");
    // One round of a target case is two actions, the summary for targetId and then the list
    // grouped by group_by, so its time is their sum.
    const auto target = [&](const char* type, const std::string& id, const char* group_by) {
        json request = ranking(type);
        request["targetId"] = id;
        act("sales/report/getSalesStatsData", request);
        request["groupBy"] = group_by;
        act("sales/report/listSalesStatsDetail", request);
    };

    struct Case {
        const char* name;
        std::function<void()> call;
    };
    const std::vector<Case> cases{
        {"home figures (aim 20 ms)", [&] { act("dashboard/getHomeStatsData", json::object()); }},
        {"trend of 62 days (aim 30 ms)",
         [&] {
             json request = period(62);
             request["dateType"] = "day";
             act("sales/report/groupSalesStatsByDate", request);
         }},
        {"90 days by goods (aim 150 ms)", [&] { act("sales/report/getSalesStatsData", ranking("goods")); }},
        {"90 days by customer (aim 150 ms)", [&] { act("sales/report/getSalesStatsData", ranking("store")); }},
        {"90 days by category", [&] { act("sales/report/getSalesStatsData", ranking("category")); }},
        {"90 days by brand", [&] { act("sales/report/getSalesStatsData", ranking("brand")); }},
        {"90 days by member", [&] { act("sales/report/getSalesStatsData", ranking("member")); }},
        {"customer + by goods (aim 100 ms)", [&] { target("store", customer, "goods"); }},
        {"customer + by date (aim 100 ms)", [&] { target("store", customer, "date"); }},
        {"goods + by customer (aim 100 ms)", [&] { target("goods", goods, "store"); }},
    };
    // All cases are timed before any plan is printed; each case runs once more in print_plans with
    // capture on.
    for (const auto& [name, call] : cases) cloud::bench::measure(name, rounds, [&](int) { call(); });

    std::printf("\nquery plans\n");
    for (const auto& [name, call] : cases) print_plans(name, call, bench.store);
}
