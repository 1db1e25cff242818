// Stock load (run by hand, not a test): a company with 50 goods in a
// scratch database; each round saves a 50-line stock-in and voids it, and
// the latency percentiles of both are printed. Then 5,000 goods in stock:
// 500-line transfers executed, and 5,000-line counts executed in a locked
// warehouse. Then a company of 20,000 goods in 3 warehouses with 100,000
// flow rows: a 20-row page of the stock query grouped over the warehouses,
// and a page of one goods' flow.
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

#include "scratch_company.hpp"

namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;

// The number of lines in the stock-in timed each round, one line per goods.
constexpr int lines_per_document = 50;

// Takes percentiles by index on a sorted copy, using index p × (n − 1) truncated. With 200
// samples, p95 is the element at index 189 (189.05 cut down).
void report(const char* name, std::vector<double> latencies) {
    std::sort(latencies.begin(), latencies.end());
    const auto at = [&](double p) { return latencies[static_cast<std::size_t>(p * (latencies.size() - 1))]; };
    std::printf("%-40s p50 %7.2f ms  p95 %7.2f ms  max %7.2f ms\n", name, at(0.5), at(0.95), latencies.back());
}

double elapsed_ms(Clock::time_point begin) { return std::chrono::duration<double, std::milli>(Clock::now() - begin).count(); }

using Act = std::function<json(const std::string&, const json&)>;

// The number of goods stocked for the transfers and counts; each count lists all of them.
constexpr int counted_goods = 5'000;
constexpr int transfer_lines = 500;

// `count` goods with 10 of each in `warehouse`; answers their ids.
std::vector<std::string> stocked_goods(const Act& act, const std::string& warehouse, int count) {
    std::vector<std::string> ids;
    json lines = json::array();
    for (int g = 0; g < count; ++g) {
        const json goods{{"name", "盘点商品" + std::to_string(g)},
                         {"unit", "瓶"},
                         {"unit_list", {{{"unit", "瓶"}, {"scale", 1}}}},
                         {"sku_datas", {{{"unit", "瓶"}, {"name", ""}, {"price", 300}}}}};
        // saveGoods answers the new goods' id.
        ids.push_back(act("goods/index/saveGoods", {{"goodsId", ""}, {"data", goods}}));
        lines.push_back({{"goods_id", ids.back()}, {"goods_unit", "瓶"}, {"goods_cnt", 10}, {"goods_price", 100 + g % 7}});
        // Stock-ins are sent 500 lines at a time, so 5,000 goods make exactly ten of them.
        if (lines.size() == 500) {
            act("stock/orders/intoOrders", {{"data", {{"stk_type", 9}, {"warehouse_id", warehouse}, {"orders_goods", lines}}}});
            lines = json::array();
        }
    }
    return ids;
}

// Returns the value after the first `name` in argv, or `fallback`. A name given as the last
// argument has no value and is skipped.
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
    // Imports goods in batches of 1,000, the last one possibly shorter, so 20,000 goods make 20
    // imports.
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
    // Reads pages of 1,000 back until goods_count ids are collected or a page comes back empty.
    for (int page = 1; static_cast<int>(ids.size()) < goods_count; ++page) {
        const auto rows = act("goods/index/listGoods", {{"pageNo", page}, {"pageSize", 1000}})["data"];
        if (rows.empty()) break;
        for (const auto& row : rows) ids.push_back(row["_id"]);
    }
    return ids;
}

// Saves and approves a transfer or count, then times its execution.
double executed_ms(const Act& act, const std::string& area, const json& data) {
    // The save answers the id. Approval must come before processOrders, and only processOrders is
    // timed.
    const std::string id = act("stock/" + area + "/saveOrders", {{"data", data}, {"ordersId", ""}});
    act("stock/" + area + "/approvedOrders", {{"ordersId", id}});
    const auto begin = Clock::now();
    act("stock/" + area + "/processOrders", {{"ordersId", id}});
    return elapsed_ms(begin);
}

void transfers_and_counts(const Act& act, const std::string& warehouse, int rounds) {
    // The transfers move goods from the stocked warehouse into this new one.
    const std::string second = act("stock/warehouse/save", {{"data", {{"name", "压测二仓"}, {"state", 1}}}, {"id", ""}});
    const auto goods = stocked_goods(act, warehouse, counted_goods);
    std::vector<double> transfers;
    for (int i = 0; i < rounds; ++i) {
        json lines = json::array();
        for (int l = 0; l < transfer_lines; ++l) {
            // Round i takes block i mod 10 of the 5,000 goods, so round 1 uses goods 500 to 999.
            // Each transfer moves only 0.001 of a goods that holds 10.
            lines.push_back({{"goods_id", goods[(i * transfer_lines + l) % goods.size()]}, {"goods_unit", "瓶"}, {"goods_cnt", 0.001}});
        }
        transfers.push_back(
            executed_ms(act, "transfer", {{"out_warehouse_id", warehouse}, {"into_warehouse_id", second}, {"orders_goods", lines}}));
    }
    // The source warehouse is locked before counting and stays locked for the rest of this
    // company's run.
    act("stock/warehouse/updateLock", {{"id", warehouse}, {"locked", true}});
    std::vector<double> counts;
    // Runs rounds / 4 counts, at least one, so the default 10 rounds give 2 counts.
    for (int i = 0; i < std::max(1, rounds / 4); ++i) {
        json lines = json::array();
        for (int l = 0; l < counted_goods; ++l) {
            // Counted quantities cycle through 8 to 12 against the 10 stocked, so each count has
            // lines both above and below the stock.
            lines.push_back({{"goods_id", goods[l]}, {"goods_unit", "瓶"}, {"actual_cnt", 8 + (l + i) % 5}, {"goods_price", 100}});
        }
        counts.push_back(executed_ms(act, "invetak", {{"warehouse_id", warehouse}, {"orders_goods", lines}}));
    }
    std::printf("%d transfers of %d lines, %zu counts of %d lines\n", rounds, transfer_lines, counts.size(), counted_goods);
    report("transfer processOrders: 500 lines", transfers);
    report("invetak processOrders: 5,000 lines", counts);
}

// Stock in every warehouse for every goods, then stock-outs in the first
// until the flow holds `query_flow_rows` rows; 500-line documents.
void fill_flow(const std::function<json(const std::string&, const json&)>& act, const std::vector<std::string>& goods,
               const std::vector<std::string>& warehouses) {
    int rows = 0;
    // Books one document of up to 500 lines, starting at goods `first`. A kind above 0 is a
    // stock-in of 50 each; any other kind is a stock-out of 1 each. `rows` counts every line
    // booked.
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
        // 20,000 goods in 3 warehouses give 60,000 stock-in rows.
        for (std::size_t first = 0; first < goods.size(); first += lines_per_query_document) book(9, warehouse, first);
    }
    // Stock-outs from the first warehouse then cycle through the goods until rows reaches 100,000.
    // That is 40,000 more lines in 80 documents: two passes over 20,000 goods, each goods giving 2
    // of its 50.
    for (std::size_t first = 0; rows < query_flow_rows; first = (first + lines_per_query_document) % goods.size()) {
        book(-9, warehouses.front(), first);
    }
}

void query_load(int goods_count, int rounds) {
    cloud::bench::BenchCompany bench{"stock-query", "query", "库存查询企业"};
    const Act act = [&](const std::string& action, const json& data) { return bench.act(action, data); };
    // Uses the company's first listed warehouse plus the two saved below.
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
        // Pages run over 1 to 1,000 in steps of 37. With 20,000 goods at 20 per page, that is the
        // full range of pages.
        act("stock/goods/listGoods", {{"pageNo", 1 + (i * 37) % 1000}, {"pageSize", 20}});
        pages.push_back(elapsed_ms(begin));
        begin = Clock::now();
        // Picks goods at index (i × 7919) mod the goods count, so the rounds spread over the whole
        // list.
        act("stock/goods/listGoodsStream", {{"goodsId", goods[(i * 7919) % goods.size()]}, {"pageNo", 1}, {"pageSize", 10}});
        flows.push_back(elapsed_ms(begin));
    }
    report("listGoods: 20 goods grouped over 3 warehouses", pages);
    report("listGoodsStream: a page of one goods' flow", flows);
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = option(argc, argv, "--rounds", 200);
    {
        cloud::bench::BenchCompany bench{"stock-load"};
        const Act act = [&](const std::string& action, const json& data) { return bench.act(action, data); };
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
            // intoOrders answers the document id, which the void then names.
            const std::string id = act("stock/orders/intoOrders", {{"data", document}});
            saves.push_back(elapsed_ms(begin));
            begin = Clock::now();
            act("stock/orders/deleteOrders", {{"ordersId", id}});
            voids.push_back(elapsed_ms(begin));
        }
        std::printf("%d rounds of a %d-line stock document\n", rounds, lines_per_document);
        report("intoOrders: save a 50-line stock-in", saves);
        report("deleteOrders: void it", voids);
        // Transfers and counts run max(4, rounds / 20) rounds, which is 10 with the default 200.
        transfers_and_counts(act, warehouse, std::max(4, rounds / 20));
    }
    // --query-goods sizes the query company, 20,000 by default, and that load reuses `rounds`.
    query_load(option(argc, argv, "--query-goods", 20'000), rounds);
}
