// Settlement load (run by hand, not a test): 20,000 customers, 100,000
// approved sales orders and 50,000 receipts of one item each in a scratch
// database, then median and p95 of saving a 50-item receipt and of voiding
// it, of a page of the settle picker for one customer, and of the arrears
// report of every customer (its first page of 1,000, which groups them all).
// Then what must not grow with history, each pair taking turns round by
// round: a receipt settling 10,000 and 20,000 open orders of one customer
// and its void; applying an advance and the settle picker's page for a
// customer of 100,000 orders and for one of 1,000 (200 of each still open,
// the rest settled); a 50-line stock-out under the last purchase price in a
// company with 100,000 purchase-in flows of other goods and in one with
// none.
//
//   cloud_settlement_bench [--rounds 50] [--receipt-rounds 3] [--keep]   (--keep leaves the database for EXPLAIN)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "cloud/crypto/random.hpp"
#include "scratch_company.hpp"

namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;

// Customer 0 takes the first 50 orders, one per receipt item; the other 99,950 orders spread over
// customers 1 to 19,999 by index.
constexpr int customers = 20'000;
constexpr int seeded_orders = 100'000;
constexpr int seeded_receipts = 50'000;
constexpr int items_per_receipt = 50;
constexpr std::int64_t order_total = 25'000;  // tenths of a fen

// Elapsed milliseconds since `begin`, as a fraction, from the steady clock so that clock
// adjustments do not skew a sample.
double since(Clock::time_point begin) { return std::chrono::duration<double, std::milli>(Clock::now() - begin).count(); }

using Act = std::function<json(const std::string&, const json&)>;

// The two timings of a pair, and the ratio of their medians.
void report_pair(const char* first_name, const std::vector<double>& first, const char* second_name, const std::vector<double>& second) {
    cloud::bench::report(first_name, first);
    cloud::bench::report(second_name, second);
    // Divides the first median by the second, so medians of 30 ms and 15 ms print 2.00.
    std::printf("  ratio of medians: %.2f\n", cloud::bench::quantile(first, 0.5) / cloud::bench::quantile(second, 0.5));
}

// A customer with `orders` approved sales orders, written directly; the
// latest `open` are open, the others settled in full. Answers the
// customer's id and the open orders' ids, oldest first.
std::pair<std::string, std::vector<std::string>> customer_with_history(cloud::db::Store& store, const std::string& company_id,
                                                                       const std::string& label, int orders, int open, std::int64_t now) {
    const std::string party = cloud::crypto::new_id();
    std::vector<std::string> open_ids;
    store.transaction([&](cloud::db::Connection& db) {
        // The party and all of its orders are written in one transaction.
        db.run("INSERT INTO parties (id, company_id, kind, code, name, initials, create_time, update_time) VALUES (?, ?, 1, ?, ?, ?, ?, ?)",
               party, company_id, label, label, label, now, now);
        // Counting down writes the oldest order first: order i is dated i minutes before now, so i
        // = orders - 1 is the oldest and i = 0 the newest. With 1,000 orders and 200 open, i from
        // 999 down to 200 are settled (800 orders) and 199 down to 0 stay open.
        for (int i = orders - 1; i >= 0; --i) {
            const std::string id = cloud::crypto::new_id();
            const bool settled = i >= open;
            db.run(
                "INSERT INTO trading_orders (id, company_id, kind, orders_no, orders_date, state, party_id, party, party_search, "
                "create_uid, goods_total_money, orders_total_money, settle_state, settle_money, create_time, update_time) VALUES "
                "(?, ?, 'sales', ?, ?, 1, ?, '{}', '', 'bench', ?, ?, ?, ?, ?, ?)",
                id, company_id, label + std::to_string(i), now - std::int64_t{i} * 60'000, party, order_total, order_total, settled ? 9 : 0,
                settled ? order_total : 0, now - i, now - i);
            // Open ids are collected as the loop runs, so they come out oldest first.
            if (!settled) open_ids.push_back(id);
        }
        // The party's running totals are set to match the rows. For 1,000 orders with 200 open:
        // arrears 200 × 25,000 = 5,000,000, opened 25,000,000 and settled 800 × 25,000 =
        // 20,000,000.
        db.run("UPDATE parties SET current_arrears = ?, arrears_balance = ?, total_opend = ?, total_settled = ? WHERE id = ?",
               std::int64_t{open} * order_total, std::int64_t{open} * order_total, std::int64_t{orders} * order_total,
               std::int64_t{orders - open} * order_total, party);
        return true;
    });
    return {party, open_ids};
}

// Pays a tenth of the order total, 2,500, against each of the first `count` open orders, so
// actual_money is 2,500 × count, for example 25,000,000 for 10,000 items. `count` must not exceed
// orders.size().
json receipt_of(const std::string& customer, const std::vector<std::string>& orders, std::size_t count) {
    json items = json::array();
    for (std::size_t i = 0; i < count; ++i)
        items.push_back({{"orders_id", orders[i]}, {"orders_type", "sales"}, {"settle_money", order_total / 10}});
    return {{"settle_type", 10},
            {"biz_type", 1},
            {"biz_id", customer},
            {"account_id", "10"},
            {"actual_money", order_total / 10 * static_cast<std::int64_t>(count)},
            {"orders_list", items}};
}

// Receipts of 10,000 and 20,000 items of one customer, each voided after.
void large_receipts(cloud::bench::BenchCompany& bench, int rounds) {
    // All 20,000 orders stay open, so either receipt size can settle the oldest ones. Each receipt
    // is voided before the next turn, which leaves the same orders open again.
    const auto [customer, orders] = customer_with_history(bench.store, bench.session.company_id, "BIG", 20'000, 20'000, bench.opened_at);
    std::vector<double> saving[2];
    std::vector<double> voiding[2];
    for (int round = 0; round < rounds; ++round) {
        for (int turn = 0; turn < 2; ++turn) {
            // Alternates which size goes first: round 0 runs 10,000 and then 20,000, and round 1
            // runs them in reverse, so neither size always follows the other.
            const int size = (round + turn) % 2;
            const auto receipt = receipt_of(customer, orders, size == 0 ? 10'000 : 20'000);
            auto begin = Clock::now();
            // The save answers the new receipt's id, and the void then names that id.
            const std::string id = bench.act("finance/receipt/createOrders", {{"data", receipt}, {"ordersId", ""}});
            saving[size].push_back(since(begin));
            begin = Clock::now();
            bench.act("finance/receipt/deleteOrders", {{"ordersId", id}});
            voiding[size].push_back(since(begin));
        }
    }
    report_pair("receipt of 20,000 orders", saving[1], "receipt of 10,000 orders", saving[0]);
    report_pair("void of 20,000 items", voiding[1], "void of 10,000 items", voiding[0]);
}

// Applying an advance and the settle picker's page, for a customer of
// 100,000 orders and one of 1,000.
void party_history(cloud::bench::BenchCompany& bench, int rounds) {
    // Both customers have 200 open orders. They differ only in settled history: 99,800 settled
    // orders against 800.
    const std::string large = customer_with_history(bench.store, bench.session.company_id, "LONG", 100'000, 200, bench.opened_at).first;
    const std::string small = customer_with_history(bench.store, bench.session.company_id, "SHORT", 1'000, 200, bench.opened_at).first;
    std::vector<double> applying[2];
    std::vector<double> picking[2];
    for (int round = 0; round < rounds; ++round) {
        for (int turn = 0; turn < 2; ++turn) {
            // A `which` of 0 is the 100,000-order customer. Turns alternate as in the
            // large-receipt load.
            const int which = (round + turn) % 2;
            const std::string& customer = which == 0 ? large : small;
            // Each turn saves a fresh advance of 25,000 × 3 / 20 = 3,750 for the customer, with no
            // orders listed. The save and its approval are not timed; only applying the advance
            // is.
            const std::string advance = bench.act("finance/receipt/createOrders", {{"data",
                                                                                    {{"settle_type", 30},
                                                                                     {"biz_type", 1},
                                                                                     {"biz_id", customer},
                                                                                     {"account_id", "10"},
                                                                                     {"actual_money", order_total * 3 / 20}}},
                                                                                   {"ordersId", ""}});
            // The advance is approved before chargeOffOrders is called on it.
            bench.act("finance/receipt/approvedOrders", {{"ordersId", advance}});
            auto begin = Clock::now();
            bench.act("finance/receipt/chargeOffOrders", {{"ordersId", advance}});
            applying[which].push_back(since(begin));
            begin = Clock::now();
            // Cycles through pages 1 to 5 of the customer's unsettled orders, ten rows each,
            // sorted oldest first. These pages cover at most the oldest 50 of its 200 open orders.
            bench.act("sales/orders/listOrders", {{"pageNo", 1 + round % 5},
                                                  {"pageSize", 10},
                                                  {"viewMode", "settle"},
                                                  {"settleState", "unsettle"},
                                                  {"storeId", customer},
                                                  {"sortFields", {"orders_date", "asc"}}});
            picking[which].push_back(since(begin));
        }
    }
    report_pair("apply an advance: 100,000 orders", applying[0], "  customer of 1,000", applying[1]);
    report_pair("settle picker page: 100,000 orders", picking[0], "  customer of 1,000", picking[1]);
}

constexpr int measured_lines = 50;

// A company with 50 goods bought in once each under the last purchase
// price; with `other_flows` purchase-in flows of other goods after them.
struct PricedCompany {
    cloud::bench::Session session;
    std::string warehouse;
    json stock_out;
};

PricedCompany priced_company(cloud::bench::BenchCompany& bench, const std::string& name, int other_flows) {
    // Opens a new company on the same store, with its own creator signed in. The warehouse and
    // stock-out are filled in below.
    PricedCompany company{cloud::bench::open_company(bench.store, name, name, bench.opened_at), "", json::object()};
    // Runs actions as this company rather than as bench's own. It refers to the local `company`,
    // so it is used only inside this function.
    const Act act = [&](const std::string& action, const json& data) {
        return cloud::bench::call(bench.registry, bench.services, company.session, action, data);
    };
    // The global costCaclType setting is saved before any goods are bought, so the purchase and
    // the timed stock-out both run under it.
    act("system/setting/saveSettingData", {{"name", "global"}, {"data", {{"costCaclType", 2}}}});
    // Takes the first warehouse listed for the company. It receives the purchase and later gives
    // out the timed stock-outs.
    company.warehouse = act("stock/warehouse/list", {{"simple", true}})[0]["_id"];
    const std::string supplier =
        act("supplierv2/index/saveSupplier", {{"supplierId", ""}, {"data", {{"name", "饮料批发"}}}, {"version", "v2"}});
    json bought = json::array();
    json out = json::array();
    for (int g = 0; g < measured_lines; ++g) {
        const json goods{{"name", "进价商品" + std::to_string(g)},
                         {"unit", "瓶"},
                         {"unit_list", {{{"unit", "瓶"}, {"scale", 1}}}},
                         {"sku_datas", {{{"unit", "瓶"}, {"name", ""}, {"skus", json::array()}, {"price", 300}}}}};
        // Each goods is bought 1,000 at 120, so total_money is 1,000 × 120 = 120,000. It is taken
        // out one unit per stock-out, so the stock covers up to 1,000 stock-outs per company.
        const std::string id = act("goods/index/saveGoods", {{"goodsId", ""}, {"data", goods}, {"version", "v2"}});
        bought.push_back({{"goods_id", id},
                          {"goods_name", goods["name"]},
                          {"goods_unit", "瓶"},
                          {"goods_cnt", 1000},
                          {"goods_price", 120},
                          {"total_money", 120'000}});
        out.push_back({{"goods_id", id}, {"goods_unit", "瓶"}, {"goods_cnt", 1}, {"goods_price", 120}});
    }
    // The purchase is saved, approved and then stocked into the warehouse, and stocking is
    // requested only after approval.
    const std::string order =
        act("purchase/orders/saveOrders",
            {{"data", {{"supplier_id", supplier}, {"orders_date", bench.opened_at}, {"orders_goods", bought}}}, {"ordersId", ""}});
    act("purchase/orders/approvedOrders", {{"ordersId", order}});
    act("purchase/orders/applyStockOrders", {{"ordersId", order}, {"warehouseId", company.warehouse}});
    // Kept as a ready request, so every timed turn sends the same 50-line stock-out.
    company.stock_out = {{"data", {{"stk_type", -9}, {"warehouse_id", company.warehouse}, {"orders_goods", out}}}};
    constexpr int flows_per_record = 100;
    // The other flows are written directly in one transaction, 100 per stock record. Each record
    // sits on a made-up goods id, so the flows add volume without touching the 50 measured goods.
    bench.store.transaction([&](cloud::db::Connection& db) {
        // Loops while r × 100 < other_flows, so 100,000 gives 1,000 records and 0 gives none.
        for (int r = 0; r * flows_per_record < other_flows; ++r) {
            const std::string record = cloud::crypto::new_id();
            const std::string stock_order = cloud::crypto::new_id();
            db.run(
                "INSERT INTO stock_records (id, company_id, warehouse_id, goods_id, remain_count, update_time) VALUES (?, ?, ?, ?, ?, ?)",
                record, company.session.company_id, company.warehouse, "other-" + std::to_string(r), flows_per_record * 1000,
                bench.opened_at);
            db.run(
                "INSERT INTO stock_orders (id, company_id, orders_no, orders_date, stk_type, stk_name, warehouse_id, warehouse_name, "
                "state, create_time, update_time) VALUES (?, ?, ?, ?, 2, '采购入库', ?, '默认仓库', 1, ?, ?)",
                stock_order, company.session.company_id, "OTHER" + std::to_string(r), bench.opened_at, company.warehouse, bench.opened_at,
                bench.opened_at);
            // Flow f of a record takes remain from f × 1000 to (f + 1) × 1000. The hundredth flow
            // therefore ends at 100,000, the record's remain_count.
            for (int f = 0; f < flows_per_record; ++f) {
                db.run(
                    "INSERT INTO stock_flows (company_id, record_id, orders_id, line_id, opt_type, delta_count, delta_amount, unit_cost, "
                    "remain_before, amount_before, cost_before, remain_after, amount_after, cost_after, create_time) VALUES (?, ?, ?, ?, "
                    "2, 1000, 1200, 1200, ?, 0, 0, ?, 0, 0, ?)",
                    company.session.company_id, record, stock_order, cloud::crypto::new_id(), f * 1000, (f + 1) * 1000, bench.opened_at);
            }
        }
        return true;
    });
    return company;
}

// A 50-line stock-out under the last purchase price, with and without
// 100,000 purchase-in flows of other goods in the company.
void last_price_stock_out(cloud::bench::BenchCompany& bench, int rounds) {
    // Both companies are built before any timing starts, so writing the busy company's history
    // falls outside every measured turn.
    PricedCompany companies[2] = {priced_company(bench, "lastprice-busy", 100'000), priced_company(bench, "lastprice-new", 0)};
    std::vector<double> stocking[2];
    for (int round = 0; round < rounds; ++round) {
        for (int turn = 0; turn < 2; ++turn) {
            const int which = (round + turn) % 2;
            auto& company = companies[which];
            const auto begin = Clock::now();
            // Stock-outs are never voided, so each turn takes one more unit of each of the 50
            // goods from its company.
            cloud::bench::call(bench.registry, bench.services, company.session, "stock/orders/outOrders", company.stock_out);
            stocking[which].push_back(since(begin));
        }
    }
    report_pair("50-line stock-out, last purchase price: 100,000 other flows", stocking[0], "  no other flows", stocking[1]);
}

// Rows written directly: the load is about the actions over full tables.
// Customer 0 holds the open orders the measured receipt settles; every
// seeded receipt settles half of one order of another customer.
std::vector<std::string> seed(cloud::db::Store& store, const std::string& company_id, std::int64_t now) {
    // The ids of customer 0's 50 open orders, which the measured receipt settles.
    std::vector<std::string> first_orders;
    store.transaction([&](cloud::db::Connection& db) {
        std::vector<std::string> parties;
        for (int i = 0; i < customers; ++i) {
            parties.push_back(cloud::crypto::new_id());
            db.run(
                "INSERT INTO parties (id, company_id, kind, code, name, initials, create_time, update_time) VALUES (?, ?, 1, ?, ?, ?, ?, "
                "?)",
                parties.back(), company_id, "C" + std::to_string(i), "客户" + std::to_string(i), "KH" + std::to_string(i), now, now);
        }
        for (int i = 0; i < seeded_orders; ++i) {
            const std::string id = cloud::crypto::new_id();
            // An order is settled, for half its total, when i is at least 50 and even. The test i
            // / 2 < 50,000 holds for every i below 100,000. So i = 50 is settled, while i = 51 and
            // i = 0 to 49 stay open.
            const bool settled = i >= items_per_receipt && i % 2 == 0 && i / 2 < seeded_receipts;
            // Orders 0 to 49 go to customer 0. Every later order goes to customer 1 + i mod
            // 19,999, for example i = 50 goes to customer 51, so customer 0 gets no others.
            const std::string party = i < items_per_receipt ? parties[0] : parties[1 + i % (customers - 1)];
            // The receipt id is made before the order is written, so the order's settle_orders_ids
            // can already name it.
            const std::string receipt = settled ? cloud::crypto::new_id() : std::string{};
            // Order dates step back one minute per index, so the 100,000 orders span about 69
            // days.
            db.run(
                "INSERT INTO trading_orders (id, company_id, kind, orders_no, orders_date, state, party_id, party, party_search, "
                "create_uid, "
                "goods_total_money, orders_total_money, settle_state, settle_money, settle_orders_ids, create_time, update_time) VALUES "
                "(?, ?, 'sales', ?, ?, 1, ?, '{}', '', 'bench', ?, ?, ?, ?, ?, ?, ?)",
                id, company_id, "SEED" + std::to_string(i), now - std::int64_t{i} * 60'000, party, order_total, order_total,
                settled ? 1 : 0, settled ? order_total / 2 : 0, settled ? "[\"" + receipt + "\"]" : "[]", now, now);
            if (i < items_per_receipt) first_orders.push_back(id);
            if (!settled) continue;
            // Each settled order gets its own receipt and one settle item of 12,500, half the
            // order, dated i × 30 seconds back.
            db.run(
                "INSERT INTO settle_orders (id, company_id, kind, orders_no, orders_date, settle_type, state, biz_type, biz_id, "
                "account_id, "
                "account_in, actual_money, create_uid, create_time, update_time) VALUES (?, ?, 'receipt', ?, ?, 10, 1, 1, ?, '10', ?, ?, "
                "'bench', ?, ?)",
                receipt, company_id, "SKSEED" + std::to_string(i), now - std::int64_t{i} * 30'000, party, order_total / 2, order_total / 2,
                now, now);
            db.run(
                "INSERT INTO settle_items (id, company_id, settle_id, position, orders_id, orders_type, orders_total_money, settle_money, "
                "settle_state, applied_time) VALUES (?, ?, ?, 0, ?, 'sales', ?, ?, 1, ?)",
                cloud::crypto::new_id(), company_id, receipt, id, order_total, order_total / 2, now - std::int64_t{i} * 30'000);
        }
        // Sets the receipts of the account coded '10' to the sum of account_in over receipts on
        // account '10'. Every seeded receipt uses that account, so the fund total agrees with the
        // rows just written.
        db.run(
            "UPDATE fund_accounts SET receipts = (SELECT sum(account_in) FROM settle_orders WHERE account_id = '10') WHERE code = '10' "
            "AND company_id = ?",
            company_id);
        return true;
    });
    return first_orders;
}

}  // namespace

int main(int argc, char** argv) {
    int rounds = 50;
    int receipt_rounds = 3;
    bool keep = false;
    // Options may come in any order. A value option given as the last argument is ignored, and
    // std::stoi throws on a value that is not a number.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--rounds" && i + 1 < argc) rounds = std::stoi(argv[++i]);
        if (arg == "--receipt-rounds" && i + 1 < argc) receipt_rounds = std::stoi(argv[++i]);
        if (arg == "--keep") keep = true;
    }
    // Uses the default user and company name. The scratch folder and database go away with bench
    // unless --keep is given.
    cloud::bench::BenchCompany bench{"settlement-bench"};
    const std::int64_t now = bench.opened_at;
    const auto act = [&](const std::string& action, const json& data) { return bench.act(action, data); };
    const auto open_orders = seed(bench.store, bench.session.company_id, now);
    // Looks up the party of the first open order, which is customer 0.
    const std::string customer = bench.store
                                     .read([&](cloud::db::Connection& db) {
                                         auto row = db.query("SELECT party_id FROM trading_orders WHERE id = ?", open_orders[0]);
                                         row.next();
                                         return row.text(0);
                                     })
                                     .value_or(std::string{});
    json items = json::array();
    for (const auto& id : open_orders) items.push_back({{"orders_id", id}, {"orders_type", "sales"}, {"settle_money", order_total / 10}});
    // The 50 items of 2,500 total 125,000, paid as actual_money 124,900 plus discount_money 100.
    const json receipt{{"settle_type", 10},
                       {"biz_type", 1},
                       {"biz_id", customer},
                       {"account_id", "10"},
                       {"actual_money", order_total / 10 * items_per_receipt - 100},
                       {"discount_money", 100},
                       {"orders_list", items}};
    std::printf("%d customers, %d approved sales orders, %d receipts, %d rounds\n", customers, seeded_orders, seeded_receipts, rounds);
    std::vector<double> saving;
    std::vector<double> voiding;
    std::vector<double> picking;
    std::vector<double> reporting;
    // Each round saves the receipt and voids it straight away, so the same 50 orders are open
    // again for the next round.
    for (int i = 0; i < rounds; ++i) {
        auto begin = Clock::now();
        const std::string id = act("finance/receipt/createOrders", {{"data", receipt}, {"ordersId", ""}});
        saving.push_back(since(begin));
        begin = Clock::now();
        act("finance/receipt/deleteOrders", {{"ordersId", id}});
        voiding.push_back(since(begin));
        begin = Clock::now();
        // Cycles through pages 1 to 5 of customer 0's open orders at 10 per page, which together
        // cover all 50.
        act("sales/orders/listOrders", {{"pageNo", 1 + i % 5},
                                        {"pageSize", 10},
                                        {"viewMode", "settle"},
                                        {"settleState", "unsettle"},
                                        {"storeId", customer},
                                        {"sortFields", {"orders_date", "asc"}}});
        picking.push_back(since(begin));
        begin = Clock::now();
        // Covers the last 30 days at 86,400,000 ms per day. With orders a minute apart, that
        // window holds the newest 43,200 seeded orders.
        act("finance/settle/listStoreSettleStats",
            {{"pageNo", 1}, {"pageSize", 1000}, {"startDay", now - 86'400'000LL * 30}, {"endDay", now}});
        reporting.push_back(since(begin));
    }
    cloud::bench::report("save a 50-item receipt", saving);
    cloud::bench::report("void it", voiding);
    cloud::bench::report("settle picker page of 10", picking);
    cloud::bench::report("arrears of every customer", reporting);
    // Flushed before each longer section, so earlier results appear even when output goes to a
    // pipe or file.
    std::fflush(stdout);
    // The large receipts run for receipt_rounds rounds, 3 by default; the sections after them use
    // `rounds`.
    large_receipts(bench, receipt_rounds);
    std::fflush(stdout);
    party_history(bench, rounds);
    std::fflush(stdout);
    last_price_stock_out(bench, rounds);
    if (keep) {
        // Stops the scratch folder from removing the database when bench is destroyed.
        bench.folder.keep();
        std::printf("database kept: %s\n", bench.database_path.c_str());
    }
}
