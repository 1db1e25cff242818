// Trading document load (run by hand, not a test): 100,000 sales orders in a
// scratch database, then median and p95 of saving a 50-line order with its
// approval and stock-out, of a filtered 20-row list page and of reading a
// 50-line order. Voiding stock documents is measured by cloud_stock_load.
//
//   cloud_books_bench [--rounds 100]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bench_company.hpp"
#include "cloud/actions/areas.hpp"
#include "cloud/crypto/random.hpp"

namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;

constexpr int seeded_orders = 100'000;
constexpr int lines_per_order = 50;

// Headers with one line each, written directly: the load is about the
// actions over a full table.
void seed(cloud::db::Store& store, const std::string& company_id, const std::string& customer_id, const std::string& goods_id,
          std::int64_t now) {
    store.transaction([&](cloud::db::Connection& db) {
        for (int i = 0; i < seeded_orders; ++i) {
            const std::string id = cloud::crypto::new_id();
            db.run(
                "INSERT INTO trading_orders (id, company_id, kind, orders_no, orders_date, state, party_id, party, party_search, "
                "create_uid, "
                "goods_total_count, goods_total_money, orders_total_money, create_time, update_time) "
                "VALUES (?, ?, 'sales', ?, ?, ?, ?, '{\"name\":\"华联超市\"}', '华联超市', 'bench', 1000, 2500, 2500, ?, ?)",
                id, company_id, "SEED" + std::to_string(i), now - std::int64_t{i} * 1000, i % 3, customer_id, now - i, now - i);
            db.run(
                "INSERT INTO trading_lines (id, company_id, orders_id, position, goods_id, goods_unit, goods_cnt, goods_price, "
                "total_money, data) VALUES (?, ?, ?, 0, ?, '瓶', 1000, 2500, 2500, '{\"goods_name\":\"可乐\"}')",
                cloud::crypto::new_id(), company_id, id, goods_id);
        }
        return true;
    });
}

void report(const char* name, std::vector<double> latencies) {
    std::sort(latencies.begin(), latencies.end());
    const auto at = [&](double p) { return latencies[static_cast<std::size_t>(p * (latencies.size() - 1))]; };
    std::printf("%-40s median %7.2f ms  p95 %7.2f ms\n", name, at(0.5), at(0.95));
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc == 3 && std::string{argv[1]} == "--rounds" ? std::stoi(argv[2]) : 100;
    const auto folder = std::filesystem::temp_directory_path() / ("books-bench-" + cloud::crypto::random_hex(4));
    std::filesystem::create_directories(folder);
    {
        cloud::db::Store store{(folder / "cloud.sqlite3").string()};
        cloud::bench::NoSms sms;
        const std::int64_t now = cloud::system_now_ms();
        cloud::Services services{store, cloud::system_now_ms, sms, ""};
        cloud::actions::add_area_rules(services);
        const auto registry = cloud::actions::all_actions();
        const auto session = cloud::bench::open_company(store, "bench", "压测企业", now);
        const auto act = [&](const std::string& action, const json& data) {
            return cloud::bench::call(registry, services, session, action, data);
        };
        const std::string customer = act("store/index/saveStore", {{"storeId", ""}, {"data", {{"name", "华联超市"}}}});
        const json goods{{"name", "可乐"},
                         {"unit", "瓶"},
                         {"unit_list", {{{"unit", "瓶"}, {"scale", 1}}}},
                         {"sku_datas", {{{"unit", "瓶"}, {"name", ""}, {"skus", json::array()}, {"price", 250}}}}};
        const std::string goods_id = act("goods/index/saveGoods", {{"goodsId", ""}, {"data", goods}, {"version", "v2"}});
        const std::string warehouse = act("stock/warehouse/list", {{"simple", true}})[0]["_id"];
        seed(store, session.company_id, customer, goods_id, now);

        json lines = json::array();
        for (int i = 0; i < lines_per_order; ++i) {
            lines.push_back({{"goods_id", goods_id},
                             {"goods_name", "可乐"},
                             {"goods_unit", "瓶"},
                             {"goods_cnt", i + 1},
                             {"goods_price", 250},
                             {"total_money", (i + 1) * 250}});
        }
        const json order{{"store_id", customer}, {"orders_date", now}, {"orders_goods", lines}};
        std::printf("%d seeded sales orders, %d rounds\n", seeded_orders, rounds);
        std::vector<double> saving;
        std::vector<double> listing;
        std::vector<double> reading;
        std::string last;
        for (int i = 0; i < rounds; ++i) {
            auto begin = Clock::now();
            last = act("sales/orders/saveOrders", {{"data", order}, {"ordersId", ""}});
            act("sales/orders/approvedOrders", {{"ordersId", last}});
            act("sales/orders/applyStockOrders", {{"ordersId", last}, {"warehouseId", warehouse}});
            saving.push_back(std::chrono::duration<double, std::milli>(Clock::now() - begin).count());
            begin = Clock::now();
            act("sales/orders/listOrders",
                {{"pageNo", 1 + i % 50}, {"pageSize", 20}, {"state", {1}}, {"keyword", "华联"}, {"keytype", "store"}});
            listing.push_back(std::chrono::duration<double, std::milli>(Clock::now() - begin).count());
            begin = Clock::now();
            act("sales/orders/getOrders", {{"ordersId", last}});
            reading.push_back(std::chrono::duration<double, std::milli>(Clock::now() - begin).count());
        }
        report("save 50 lines, approve, stock out", saving);
        report("list page of 20, state and customer", listing);
        report("read a 50-line order", reading);
    }
    std::filesystem::remove_all(folder);
}
