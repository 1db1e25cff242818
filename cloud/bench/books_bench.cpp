// Trading document load (run by hand, not a test): a customer with 100,000
// sales orders and one with 1,000 in the same scratch database, then median
// and p95 of saving a 50-line order, its approval and its stock-out for
// each customer, the two taking turns round by round, beside the floor (the
// same rows written by prepared statements reused in one transaction); of a
// filtered 20-row list page beside the list engine's bare count and page
// for that request; and of reading a 50-line order. Voiding stock documents
// is measured by cloud_stock_load.
//
//   cloud_books_bench [--rounds 100]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include "scratch_company.hpp"
#include "cloud/company/membership.hpp"
#include "cloud/crypto/random.hpp"
#include "cloud/documents/kinds.hpp"
#include "cloud/documents/trading_reads.hpp"
#include "cloud/list/run.hpp"

namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;

// The two history sizes. Both customers go through identical steps, so the large / small median
// ratio that report_step prints shows how saving, approving and stocking out scale with the number
// of earlier orders.
constexpr int large_history = 100'000;
constexpr int small_history = 1'000;
constexpr int lines_per_order = 50;

// `orders` headers with one line each for `customer_id`, written directly:
// the load is about the actions over a full table.
void seed(cloud::db::Store& store, const std::string& company_id, const std::string& customer_id, const std::string& goods_id,
          std::int64_t now, int orders, const std::string& prefix) {
    // The whole seed for one customer runs as a single store transaction rather than one per
    // order.
    store.transaction([&](cloud::db::Connection& db) {
        for (int i = 0; i < orders; ++i) {
            const std::string id = cloud::crypto::new_id();
            // Header i is dated now - i * 1000, with create and update times now - i, and its
            // state cycles through i % 3. For example, order 4 has state 1 and orders_date now -
            // 4000. Every header gets the same fixed party text, whichever customer `customer_id`
            // names.
            db.run(
                "INSERT INTO trading_orders (id, company_id, kind, orders_no, orders_date, state, party_id, party, party_search, "
                "create_uid, "
                "goods_total_count, goods_total_money, orders_total_money, create_time, update_time) "
                "VALUES (?, ?, 'sales', ?, ?, ?, ?, '{\"name\":\"华联超市\"}', '华联超市', 'bench', 1000, 2500, 2500, ?, ?)",
                id, company_id, prefix + std::to_string(i), now - std::int64_t{i} * 1000, i % 3, customer_id, now - i, now - i);
            // Exactly one line per header, tied to it by `id`. Only the line's own id is new.
            db.run(
                "INSERT INTO trading_lines (id, company_id, orders_id, position, goods_id, goods_unit, goods_cnt, goods_price, "
                "total_money, data) VALUES (?, ?, ?, 0, ?, '瓶', 1000, 2500, 2500, '{\"goods_name\":\"可乐\"}')",
                cloud::crypto::new_id(), company_id, id, goods_id);
        }
        // The lambda returns true at the end of the loop for the whole seed.
        return true;
    });
}

// Elapsed milliseconds as a fraction: 1,250 µs gives 1.25.
double since(Clock::time_point begin) { return std::chrono::duration<double, std::milli>(Clock::now() - begin).count(); }

// A statement prepared once and run again with new values.
class Prepared {
public:
    // The statement is compiled once. A length of -1 makes SQLite read `sql` up to its terminating
    // NUL.
    Prepared(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &handle_, nullptr); }
    // Copying is deleted so that one object alone finalizes the handle.
    Prepared(const Prepared&) = delete;
    Prepared& operator=(const Prepared&) = delete;
    // Finalizing here is why measure_floor declares every Prepared inside an inner block that
    // closes before sqlite3_close.
    ~Prepared() { sqlite3_finalize(handle_); }

    template <typename... Args>
    void run(const Args&... args) {
        // SQLite numbers parameters from 1. The fold binds each argument in order to ?1, ?2, and
        // so on, so the arguments must follow the placeholders' order.
        int index = 1;
        (bind(index++, args), ...);
        // One step executes the statement. The reset makes it runnable again, and the next run
        // rebinds every parameter.
        sqlite3_step(handle_);
        sqlite3_reset(handle_);
    }

private:
    void bind(int index, std::int64_t value) { sqlite3_bind_int64(handle_, index, value); }
    // Plain ints, such as `i` or `(i + 1) * 1000`, are widened to 64-bit integers.
    void bind(int index, int value) { sqlite3_bind_int64(handle_, index, value); }
    // SQLITE_TRANSIENT makes SQLite copy the text, so temporaries such as `"FLOOR" +
    // std::to_string(round)` may end once bind returns.
    void bind(int index, const std::string& value) { sqlite3_bind_text(handle_, index, value.c_str(), -1, SQLITE_TRANSIENT); }
    void bind(int index, const char* value) { sqlite3_bind_text(handle_, index, value, -1, SQLITE_TRANSIENT); }
    sqlite3_stmt* handle_ = nullptr;
};

// The rows the three steps write, without any reading or checking: the
// order and its lines; its state; the stock document, its lines, one flow
// per line, the balance and the lines' stocked counts.
struct Floor {
    // Each vector holds one millisecond figure per round, in round order.
    std::vector<double> saving;
    std::vector<double> approving;
    std::vector<double> stocking;
};

// BEGIN IMMEDIATE takes the write lock before `work` runs, so any wait for the lock counts toward
// the measured time.
void transact(sqlite3* db, const std::function<void()>& work) {
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    work();
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
}

// Opens a second connection to the bench's database file after the action rounds have finished. It
// times the three steps as bare writes with the same row shapes and the same customer, goods and
// warehouse.
Floor measure_floor(const std::string& path, const std::string& company_id, const std::string& customer_id, const std::string& goods_id,
                    const std::string& warehouse_id, std::int64_t now, int rounds) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    // Lets a statement wait up to 5,000 ms for a lock held elsewhere instead of failing at once.
    sqlite3_busy_timeout(db, 5000);
    // As the cloud's own writer.
    sqlite3_exec(db, "PRAGMA foreign_keys=ON; PRAGMA synchronous=NORMAL;", nullptr, nullptr, nullptr);
    Floor floor;
    {
        // The goods_total_count 1,275,000 is the sum of the 50 line counts: 1,000 + 2,000 + … +
        // 50,000.
        Prepared order(
            db,
            "INSERT INTO trading_orders (id, company_id, kind, orders_no, orders_date, party_id, party, party_search, create_uid, "
            "goods_total_count, goods_total_money, orders_total_money, create_time, update_time) VALUES (?, ?, 'sales', ?, ?, "
            "?, '{\"name\":\"华联超市\"}', '华联超市', 'floor', 1275000, 318750, 318750, ?, ?)");
        Prepared line(db,
                      "INSERT INTO trading_lines (id, company_id, orders_id, position, goods_id, goods_unit, goods_cnt, goods_price, "
                      "total_money, data) VALUES (?, ?, ?, ?, ?, '瓶', ?, 2500, ?, '{\"goods_name\":\"可乐\",\"cost_price\":0,"
                      "\"cost_money\":0}')");
        // Approval here is only the state change to 1 and the approver name.
        Prepared approve(db, "UPDATE trading_orders SET state = 1, approved_name = 'floor', update_time = ? WHERE id = ?");
        // Stock type 2, linked back to the sales order through rel_orders_id.
        Prepared stock_order(
            db,
            "INSERT INTO stock_orders (id, company_id, orders_no, orders_date, stk_type, stk_name, warehouse_id, "
            "warehouse_name, rel_orders_id, create_time, update_time) VALUES (?, ?, ?, ?, 2, '销售出库', ?, '默认仓库', ?, ?, ?)");
        Prepared stock_line(db,
                            "INSERT INTO stock_order_lines (id, company_id, orders_id, position, goods_id, goods_unit, unit_scale, "
                            "goods_cnt, base_cnt) VALUES (?, ?, ?, ?, ?, '瓶', 1000, ?, ?)");
        // One flow per stock line. Only the count change is varied; every before and after figure
        // is written as 0.
        Prepared flow(db,
                      "INSERT INTO stock_flows (company_id, record_id, orders_id, line_id, opt_type, delta_count, delta_amount, "
                      "remain_before, amount_before, cost_before, remain_after, amount_after, cost_after, create_time) VALUES (?, 'floor', "
                      "?, ?, 2, ?, 0, 0, 0, 0, 0, 0, 0, ?)");
        // Every round decrements the single 'floor' record inserted below.
        Prepared balance(db, "UPDATE stock_records SET remain_count = remain_count - ?, update_time = ? WHERE id = 'floor'");
        // Marks one sales line as fully stocked by copying its goods_cnt into stock_cnt.
        Prepared stocked(db, "UPDATE trading_lines SET stock_cnt = goods_cnt WHERE id = ? AND orders_id = ?");
        // Sets state 2 and stores the stock document ids as JSON array text.
        Prepared linked(db, "UPDATE trading_orders SET state = 2, stock_orders_ids = ?, update_time = ? WHERE id = ?");
        // This insert runs once, untimed, before the rounds, so that the balance update has a row
        // to change. Its values are spliced into the SQL text.
        transact(db, [&] {
            sqlite3_exec(db,
                         ("INSERT INTO stock_records (id, company_id, warehouse_id, goods_id, update_time) VALUES ('floor', '" +
                          company_id + "', '" + warehouse_id + "', '" + goods_id + "', 0)")
                             .c_str(),
                         nullptr, nullptr, nullptr);
        });
        // Each round is three separately timed transactions, in the same order the actions use:
        // save, approve, then stock out.
        for (int round = 0; round < rounds; ++round) {
            const std::string id = cloud::crypto::new_id();
            // The sales line ids are kept from the save so that the stock-out marks exactly those
            // lines.
            std::vector<std::string> line_ids;
            auto begin = Clock::now();
            transact(db, [&] {
                // Order numbers are "FLOOR0", "FLOOR1", … and are dated `now`.
                order.run(id, company_id, "FLOOR" + std::to_string(round), now, customer_id, now, now);
                for (int i = 0; i < lines_per_order; ++i) {
                    line_ids.push_back(cloud::crypto::new_id());
                    // For example, i = 0 writes count 1,000 and total 2,500, and i = 49 writes
                    // 50,000 and 125,000.
                    line.run(line_ids.back(), company_id, id, i, goods_id, (i + 1) * 1000, (i + 1) * 2500);
                }
            });
            floor.saving.push_back(since(begin));
            begin = Clock::now();
            transact(db, [&] { approve.run(now, id); });
            floor.approving.push_back(since(begin));
            begin = Clock::now();
            transact(db, [&] {
                const std::string stock_id = cloud::crypto::new_id();
                stock_order.run(stock_id, company_id, "FLOORCK" + std::to_string(round), now, warehouse_id, id, now, now);
                for (int i = 0; i < lines_per_order; ++i) {
                    const std::string stock_line_id = cloud::crypto::new_id();
                    stock_line.run(stock_line_id, company_id, stock_id, i, goods_id, (i + 1) * 1000, (i + 1) * 1000);
                    flow.run(company_id, stock_id, stock_line_id, -(i + 1) * 1000, now);
                    // Across one round the record's remain_count falls by 1,275,000, the order's
                    // whole count.
                    balance.run((i + 1) * 1000, now);
                    stocked.run(line_ids[i], id);
                }
                // For example, a stock id s is stored as the text ["s"].
                linked.run("[\"" + stock_id + "\"]", now, id);
            });
            floor.stocking.push_back(since(begin));
        }
    }
    // Every statement has been finalized by this point, because the inner block has ended.
    sqlite3_close(db);
    return floor;
}

// A customer's timings of the three steps.
struct Steps {
    // The customer id every order in this struct is saved for.
    std::string customer;
    std::vector<double> saving;
    std::vector<double> approving;
    std::vector<double> stocking;
};

// Prints the step heading, the three timing rows and the ratio of medians. For example, medians of
// 12 and 8 ms print 1.50.
void report_step(const char* name, const std::vector<double>& large, const std::vector<double>& small, const std::vector<double>& floor) {
    std::printf("%s\n", name);
    cloud::bench::report("  customer with 100,000 orders", large);
    cloud::bench::report("  customer with 1,000 orders", small);
    cloud::bench::report("  floor: its rows by prepared statements", floor);
    std::printf("  large / small medians: %.2f\n", cloud::bench::quantile(large, 0.5) / cloud::bench::quantile(small, 0.5));
}

}  // namespace

int main(int argc, char** argv) {
    // Only the exact form `--rounds N` is read. Any other arguments leave the default of 100.
    const int rounds = argc == 3 && std::string{argv[1]} == "--rounds" ? std::stoi(argv[2]) : 100;
    cloud::bench::BenchCompany bench{"books-bench"};
    const std::int64_t now = bench.opened_at;
    const auto& session = bench.session;
    const auto act = [&](const std::string& action, const json& data) { return bench.act(action, data); };
    // An empty storeId creates a new customer, and the answer's data is taken as its id.
    const std::string customer = act("store/index/saveStore", {{"storeId", ""}, {"data", {{"name", "华联超市"}}}});
    const std::string small_customer = act("store/index/saveStore", {{"storeId", ""}, {"data", {{"name", "街角小店"}}}});
    const json goods{{"name", "可乐"},
                     {"unit", "瓶"},
                     {"unit_list", {{{"unit", "瓶"}, {"scale", 1}}}},
                     {"sku_datas", {{{"unit", "瓶"}, {"name", ""}, {"skus", json::array()}, {"price", 250}}}}};
    const std::string goods_id = act("goods/index/saveGoods", {{"goodsId", ""}, {"data", goods}, {"version", "v2"}});
    // The first warehouse in the simple list supplies the id that every stock-out uses.
    const std::string warehouse = act("stock/warehouse/list", {{"simple", true}})[0]["_id"];
    // Seeding comes after the customers and goods exist, so the seeded rows point at real ids. The
    // prefixes SEED and SMALL keep the two sets of order numbers apart.
    seed(bench.store, session.company_id, customer, goods_id, now, large_history, "SEED");
    seed(bench.store, session.company_id, small_customer, goods_id, now, small_history, "SMALL");

    // Client-side lines: line i has count i + 1 at price 250, so its total is (i + 1) * 250.
    json lines = json::array();
    for (int i = 0; i < lines_per_order; ++i) {
        lines.push_back({{"goods_id", goods_id},
                         {"goods_name", "可乐"},
                         {"goods_unit", "瓶"},
                         {"goods_cnt", i + 1},
                         {"goods_price", 250},
                         {"total_money", (i + 1) * 250}});
    }
    std::printf("%d and %d seeded sales orders, %d rounds\n", large_history, small_history, rounds);
    const json list_request{{"pageNo", 1}, {"pageSize", 20}, {"state", {1}}, {"keyword", "华联"}, {"keytype", "store"}};
    const auto creator = bench.creator_id();
    // The creator's membership is found once, outside the timed loop. The dereference takes for
    // granted that the creator belongs to the company.
    const auto member =
        *bench.store.read([&](cloud::db::Connection& db) { return *cloud::company::find_membership(db, creator, session.company_id); });
    Steps large{customer};
    Steps small{small_customer};
    // Saves a new 50-line order for `party`, approves it and stocks it out, timing each action
    // separately. Returns the saved order's id.
    const auto steps = [&](Steps& party) {
        const json order{{"store_id", party.customer}, {"orders_date", now}, {"orders_goods", lines}};
        auto begin = Clock::now();
        const std::string id = act("sales/orders/saveOrders", {{"data", order}, {"ordersId", ""}});
        party.saving.push_back(since(begin));
        begin = Clock::now();
        act("sales/orders/approvedOrders", {{"ordersId", id}});
        party.approving.push_back(since(begin));
        begin = Clock::now();
        act("sales/orders/applyStockOrders", {{"ordersId", id}, {"warehouseId", warehouse}});
        party.stocking.push_back(since(begin));
        return id;
    };
    std::vector<double> listing;
    std::vector<double> bare_listing;
    std::vector<double> reading;
    std::string last;
    for (int i = 0; i < rounds; ++i) {
        // Turn by turn, so a change in the machine's load falls on both.
        if (i % 2 == 0) {
            last = steps(large);
            steps(small);
        } else {
            steps(small);
            last = steps(large);
        }
        json request = list_request;
        // Pages cycle from 1 to 50. For example, round 53 asks for page 4.
        request["pageNo"] = 1 + i % 50;
        auto begin = Clock::now();
        act("sales/orders/listOrders", request);
        listing.push_back(since(begin));
        begin = Clock::now();
        // Builds the query from the same request and runs it straight on the list engine inside a
        // read. Comparing this figure with `listing` shows the time the action spends around the
        // engine.
        bench.store.read([&](cloud::db::Connection& db) {
            const cloud::Scope scope{db, session.company_id, member.user_id, &member, now};
            const auto query = cloud::documents::order_query(scope, *cloud::documents::find_kind("sales"), request);
            return cloud::list::run(db, query).total;
        });
        bare_listing.push_back(since(begin));
        begin = Clock::now();
        // In both branches `last` comes from the large customer, so this reads the 50-line order
        // that customer saved this round.
        act("sales/orders/getOrders", {{"ordersId", last}});
        reading.push_back(since(begin));
    }
    // The floor runs after every action round, on the same database and with the customer that
    // holds 100,000 orders.
    const auto floor = measure_floor(bench.database_path, session.company_id, customer, goods_id, warehouse, now, rounds);
    report_step("save a 50-line order", large.saving, small.saving, floor.saving);
    report_step("approve it", large.approving, small.approving, floor.approving);
    report_step("stock it out", large.stocking, small.stocking, floor.stocking);
    cloud::bench::report("list page of 20, state and customer", listing);
    cloud::bench::report("  the list engine's count and page", bare_listing);
    cloud::bench::report("read a 50-line order", reading);
}
