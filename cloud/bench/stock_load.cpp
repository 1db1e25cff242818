// Stock load (run by hand, not a test): a company with 50 goods in a
// scratch database; each round saves a 50-line stock-in and voids it, and
// the latency percentiles of both are printed. Then a company of 20,000
// goods in 3 warehouses with 100,000 flow rows: a 20-row page of the stock
// query grouped over the warehouses, and a page of one goods' flow.
//
//   cloud_stock_load [--rounds 200] [--query-goods 20000]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cloud/actions/areas.hpp"
#include "bench_company.hpp"
#include "cloud/crypto/random.hpp"

namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;

constexpr int lines_per_document = 50;

void report(const char* name, std::vector<double> latencies) {
    std::sort(latencies.begin(), latencies.end());
    const auto at = [&](double p) { return latencies[static_cast<std::size_t>(p * (latencies.size() - 1))]; };
    std::printf("%-40s p50 %7.2f ms  p95 %7.2f ms  max %7.2f ms\n", name, at(0.5), at(0.95), latencies.back());
}

double elapsed_ms(Clock::time_point begin) { return std::chrono::duration<double, std::milli>(Clock::now() - begin).count(); }

int option(int argc, char** argv, const std::string& name, int fallback) {
    for (int i = 1; i + 1 < argc; ++i) {
        if (argv[i] == name) return std::stoi(argv[i + 1]);
    }
    return fallback;
}

constexpr int lines_per_query_document = 500;
constexpr int query_flow_rows = 100'000;

// `goods_count` goods imported 1,000 at a time; their ids in code order.
std::vector<std::string> imported_goods(const std::function<json(const std::string&, const json&)>& act, int goods_count) {
    std::vector<std::string> ids;
    for (int first = 0; first < goods_count; first += 1000) {
        json rows = json::array();
        for (int number = first; number < std::min(goods_count, first + 1000); ++number) {
            rows.push_back({{"name", "库存商品" + std::to_string(number)},
                            {"code", "S" + std::to_string(100000 + number)},
                            {"unit", "瓶"},
                            {"price", 3 + number % 50},
                            {"bid_price", 2 + number % 30}});
        }
        act("goods/index/importGoods", {{"data", rows}});
    }
    for (int page = 1; static_cast<int>(ids.size()) < goods_count; ++page) {
        const auto rows = act("goods/index/listGoods", {{"pageNo", page}, {"pageSize", 1000}})["data"];
        if (rows.empty()) break;
        for (const auto& row : rows) ids.push_back(row["_id"]);
    }
    return ids;
}

// Stock in every warehouse for every goods, then stock-outs in the first
// until the flow holds `query_flow_rows` rows; 500-line documents.
void fill_flow(const std::function<json(const std::string&, const json&)>& act, const std::vector<std::string>& goods,
               const std::vector<std::string>& warehouses) {
    int rows = 0;
    const auto book = [&](int kind, const std::string& warehouse, std::size_t first) {
        json lines = json::array();
        for (std::size_t i = first; i < std::min(goods.size(), first + lines_per_query_document); ++i) {
            lines.push_back({{"goods_id", goods[i]}, {"goods_unit", "瓶"}, {"goods_cnt", kind > 0 ? 50 : 1}, {"goods_price", 120}});
        }
        act(kind > 0 ? "stock/orders/intoOrders" : "stock/orders/outOrders",
            {{"data", {{"stk_type", kind}, {"warehouse_id", warehouse}, {"orders_goods", lines}}}});
        rows += static_cast<int>(lines.size());
    };
    for (const auto& warehouse : warehouses) {
        for (std::size_t first = 0; first < goods.size(); first += lines_per_query_document) book(9, warehouse, first);
    }
    for (std::size_t first = 0; rows < query_flow_rows; first = (first + lines_per_query_document) % goods.size()) {
        book(-9, warehouses.front(), first);
    }
}

void query_load(cloud::actions::Registry& registry, const std::filesystem::path& folder, int goods_count, int rounds) {
    cloud::db::Store store{(folder / "query.sqlite3").string()};
    cloud::bench::NoSms sms;
    cloud::Services services{store, cloud::system_now_ms, sms, ""};
    cloud::actions::add_area_rules(services);
    const auto session = cloud::bench::open_company(store, "query", "库存查询企业", cloud::system_now_ms());
    const std::function<json(const std::string&, const json&)> act = [&](const std::string& action, const json& data) {
        return cloud::bench::call(registry, services, session, action, data);
    };
    std::vector<std::string> warehouses{act("stock/warehouse/list", json::object())[0]["_id"]};
    for (const char* name : {"二号仓", "三号仓"}) {
        warehouses.push_back(act("stock/warehouse/save", {{"data", {{"name", name}, {"state", 1}}}, {"id", ""}}));
    }
    const auto begin_fill = Clock::now();
    const auto goods = imported_goods(act, goods_count);
    fill_flow(act, goods, warehouses);
    std::printf("%zu goods in %zu warehouses, %d flow rows, filled in %.1f s\n", goods.size(), warehouses.size(), query_flow_rows,
                elapsed_ms(begin_fill) / 1000);

    std::vector<double> pages;
    std::vector<double> flows;
    for (int i = 0; i < rounds; ++i) {
        auto begin = Clock::now();
        act("stock/goods/listGoods", {{"pageNo", 1 + (i * 37) % 1000}, {"pageSize", 20}});
        pages.push_back(elapsed_ms(begin));
        begin = Clock::now();
        act("stock/goods/listGoodsStream", {{"goodsId", goods[(i * 7919) % goods.size()]}, {"pageNo", 1}, {"pageSize", 10}});
        flows.push_back(elapsed_ms(begin));
    }
    report("listGoods: 20 goods grouped over 3 warehouses", pages);
    report("listGoodsStream: a page of one goods' flow", flows);
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = option(argc, argv, "--rounds", 200);
    const auto folder = std::filesystem::temp_directory_path() / ("stock-load-" + cloud::crypto::random_hex(4));
    std::filesystem::create_directories(folder);
    {
        cloud::db::Store store{(folder / "cloud.sqlite3").string()};
        cloud::bench::NoSms sms;
        cloud::Services services{store, cloud::system_now_ms, sms, ""};
        cloud::actions::add_area_rules(services);
        const auto registry = cloud::actions::all_actions();
        const auto session = cloud::bench::open_company(store, "bench", "压测企业", cloud::system_now_ms());
        const auto act = [&](const std::string& action, const json& data) {
            return cloud::bench::call(registry, services, session, action, data);
        };
        const std::string warehouse = act("stock/warehouse/list", json::object())[0]["_id"];
        json lines = json::array();
        for (int g = 0; g < lines_per_document; ++g) {
            const json goods{{"name", "压测商品" + std::to_string(g)},
                             {"unit", "瓶"},
                             {"unit_list", {{{"unit", "瓶"}, {"scale", 1}}}},
                             {"sku_datas", {{{"unit", "瓶"}, {"name", ""}, {"price", 300}}}}};
            const std::string id = act("goods/index/saveGoods", {{"goodsId", ""}, {"data", goods}});
            lines.push_back({{"goods_id", id}, {"goods_unit", "瓶"}, {"goods_cnt", 10 + g}, {"goods_price", 100 + g}});
        }
        const json document{{"stk_type", 9}, {"warehouse_id", warehouse}, {"orders_goods", lines}};

        std::vector<double> saves;
        std::vector<double> voids;
        for (int i = 0; i < rounds; ++i) {
            auto begin = Clock::now();
            const std::string id = act("stock/orders/intoOrders", {{"data", document}});
            saves.push_back(elapsed_ms(begin));
            begin = Clock::now();
            act("stock/orders/deleteOrders", {{"ordersId", id}});
            voids.push_back(elapsed_ms(begin));
        }
        std::printf("%d rounds of a %d-line stock document\n", rounds, lines_per_document);
        report("intoOrders: save a 50-line stock-in", saves);
        report("deleteOrders: void it", voids);
    }
    {
        auto registry = cloud::actions::all_actions();
        query_load(registry, folder, option(argc, argv, "--query-goods", 20'000), rounds);
    }
    std::filesystem::remove_all(folder);
}
