// Settlement load (run by hand, not a test): 20,000 customers, 100,000
// approved sales orders and 50,000 receipts of one item each in a scratch
// database, then median and p95 of saving a 50-item receipt and of voiding
// it, of a page of the settle picker for one customer, and of the arrears
// report of every customer (its first page of 1,000, which groups them all).
//
//   cloud_settlement_bench [--rounds 50] [--keep]   (--keep leaves the database for EXPLAIN)
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cloud/crypto/random.hpp"
#include "scratch_company.hpp"

namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;

constexpr int customers = 20'000;
constexpr int seeded_orders = 100'000;
constexpr int seeded_receipts = 50'000;
constexpr int items_per_receipt = 50;
constexpr std::int64_t order_total = 25'000;  // tenths of a fen

double since(Clock::time_point begin) { return std::chrono::duration<double, std::milli>(Clock::now() - begin).count(); }

// Rows written directly: the load is about the actions over full tables.
// Customer 0 holds the open orders the measured receipt settles; every
// seeded receipt settles half of one order of another customer.
std::vector<std::string> seed(cloud::db::Store& store, const std::string& company_id, std::int64_t now) {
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
            const bool settled = i >= items_per_receipt && i % 2 == 0 && i / 2 < seeded_receipts;
            const std::string party = i < items_per_receipt ? parties[0] : parties[1 + i % (customers - 1)];
            const std::string receipt = settled ? cloud::crypto::new_id() : std::string{};
            db.run(
                "INSERT INTO trading_orders (id, company_id, kind, orders_no, orders_date, state, party_id, party, party_search, "
                "create_uid, "
                "goods_total_money, orders_total_money, settle_state, settle_money, settle_orders_ids, create_time, update_time) VALUES "
                "(?, ?, 'sales', ?, ?, 1, ?, '{}', '', 'bench', ?, ?, ?, ?, ?, ?, ?)",
                id, company_id, "SEED" + std::to_string(i), now - std::int64_t{i} * 60'000, party, order_total, order_total,
                settled ? 1 : 0, settled ? order_total / 2 : 0, settled ? "[\"" + receipt + "\"]" : "[]", now, now);
            if (i < items_per_receipt) first_orders.push_back(id);
            if (!settled) continue;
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
    bool keep = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--rounds" && i + 1 < argc) rounds = std::stoi(argv[++i]);
        if (arg == "--keep") keep = true;
    }
    cloud::bench::BenchCompany bench{"settlement-bench"};
    const std::int64_t now = bench.opened_at;
    const auto act = [&](const std::string& action, const json& data) { return bench.act(action, data); };
    const auto open_orders = seed(bench.store, bench.session.company_id, now);
    const std::string customer = bench.store
                                     .read([&](cloud::db::Connection& db) {
                                         auto row = db.query("SELECT party_id FROM trading_orders WHERE id = ?", open_orders[0]);
                                         row.next();
                                         return row.text(0);
                                     })
                                     .value_or(std::string{});
    json items = json::array();
    for (const auto& id : open_orders) items.push_back({{"orders_id", id}, {"orders_type", "sales"}, {"settle_money", order_total / 10}});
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
    for (int i = 0; i < rounds; ++i) {
        auto begin = Clock::now();
        const std::string id = act("finance/receipt/createOrders", {{"data", receipt}, {"ordersId", ""}});
        saving.push_back(since(begin));
        begin = Clock::now();
        act("finance/receipt/deleteOrders", {{"ordersId", id}});
        voiding.push_back(since(begin));
        begin = Clock::now();
        act("sales/orders/listOrders", {{"pageNo", 1 + i % 5},
                                        {"pageSize", 10},
                                        {"viewMode", "settle"},
                                        {"settleState", "unsettle"},
                                        {"storeId", customer},
                                        {"sortFields", {"orders_date", "asc"}}});
        picking.push_back(since(begin));
        begin = Clock::now();
        act("finance/settle/listStoreSettleStats",
            {{"pageNo", 1}, {"pageSize", 1000}, {"startDay", now - 86'400'000LL * 30}, {"endDay", now}});
        reporting.push_back(since(begin));
    }
    cloud::bench::report("save a 50-item receipt", saving);
    cloud::bench::report("void it", voiding);
    cloud::bench::report("settle picker page of 10", picking);
    cloud::bench::report("arrears of every customer", reporting);
    if (keep) {
        bench.folder.keep();
        std::printf("database kept: %s\n", bench.database_path.c_str());
    }
}
