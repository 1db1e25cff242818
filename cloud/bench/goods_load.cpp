// Goods load (run by hand, not a test): 50,000 goods imported into a
// scratch database through the actions the client sends, then the latency
// percentiles of a list page found by name initials and of saving a goods
// priced per variant in 3 units (every price changed, and resaved
// unchanged), and the time of a 1,000-row import and of exporting 10,000
// goods. Each figure is printed with its aim and the load average.
//
//   cloud_goods_load [--goods 50000] [--rounds 200]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "scratch_company.hpp"

namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;

constexpr int rows_per_import = 1000;
constexpr int exported_goods = 10'000;
const char* const names[] = {"华为手机", "小米电视", "格力空调", "农夫山泉", "康师傅面", "蒙牛牛奶", "青岛啤酒", "海尔冰箱"};

double elapsed_ms(Clock::time_point begin) { return std::chrono::duration<double, std::milli>(Clock::now() - begin).count(); }

// The machine's one-minute load average, as the figures beside it are
// only comparable at a similar load.
std::string load_average() {
    std::ifstream file{"/proc/loadavg"};
    std::string first;
    file >> first;
    return first.empty() ? "?" : first;
}

void report(const std::string& name, std::vector<double> latencies, const char* aim) {
    std::sort(latencies.begin(), latencies.end());
    const auto at = [&](double p) { return latencies[static_cast<std::size_t>(p * (latencies.size() - 1))]; };
    std::printf("%-70s p50 %8.2f ms  p99 %8.2f ms  max %8.2f ms  (aim: %s; load %s)\n", name.c_str(), at(0.5), at(0.99), latencies.back(),
                aim, load_average().c_str());
}

// A sheet of single-unit goods numbered from `first`; the first 10,000 goods
// fall in the category the export reads.
json goods_rows(int first, int count) {
    json rows = json::array();
    for (int number = first; number < first + count; ++number) {
        rows.push_back({{"name", std::string{names[number % 8]} + std::to_string(number)},
                        {"code", "G" + std::to_string(number)},
                        {"unit", "瓶"},
                        {"price", 2.5 + number % 100},
                        {"bid_price", 1.5 + number % 70},
                        {"cate_name", number < exported_goods ? "饮料\\汽水" : "日用"},
                        {"brand_name", "品牌" + std::to_string(number % 20)}});
    }
    return rows;
}

// 500 goods already stored, each given a further unit: 1,000 rows that
// update by code and add entries.
json upsert_rows() {
    json rows = json::array();
    for (int number = 0; number < rows_per_import / 2; ++number) {
        auto row = goods_rows(number, 1)[0];
        row["price"] = 3;
        rows.push_back(row);
        rows.push_back({{"name", ""}, {"unit", "箱(=12瓶)"}, {"price", 30}, {"code", "X" + std::to_string(number)}});
    }
    return rows;
}

// 10 colours × 10 sizes priced in 瓶, 盒 and 箱: 100 entries a unit; every
// price moves with `round`.
json wide_goods(int variants_per_property, int round) {
    json goods{{"name", "宽条目"},
               {"unit", "瓶"},
               {"sku_diff_price", true},
               {"unit_list", {{{"unit", "瓶"}, {"scale", 1}}, {{"unit", "盒"}, {"scale", 6}}, {{"unit", "箱"}, {"scale", 24}}}},
               {"spec_list", {{{"name", "颜色"}, {"values", json::array()}}, {{"name", "尺码"}, {"values", json::array()}}}},
               {"sku_datas", json::array()}};
    for (int i = 0; i < variants_per_property; ++i) {
        goods["spec_list"][0]["values"].push_back("色" + std::to_string(i));
        goods["spec_list"][1]["values"].push_back("码" + std::to_string(i));
    }
    for (const char* unit : {"瓶", "盒", "箱"}) {
        for (int i = 0; i < variants_per_property; ++i) {
            for (int j = 0; j < variants_per_property; ++j) {
                goods["sku_datas"].push_back(
                    {{"unit", unit}, {"skus", {"色" + std::to_string(i), "码" + std::to_string(j)}}, {"price", 100 + i + j + round}});
            }
        }
    }
    return goods;
}

int option(int argc, char** argv, const std::string& name, int fallback) {
    for (int i = 1; i + 1 < argc; ++i) {
        if (argv[i] == name) return std::stoi(argv[i + 1]);
    }
    return fallback;
}

}  // namespace

int main(int argc, char** argv) {
    const int goods_count = option(argc, argv, "--goods", 50'000);
    const int rounds = option(argc, argv, "--rounds", 200);
    cloud::bench::BenchCompany bench{"goods-load"};
    std::filesystem::create_directories(bench.folder.path() / "files");
    bench.services.storage = {bench.folder.path() / "files", [] { return std::string{"https://127.0.0.1:1"}; }};
    const auto act = [&](const std::string& action, const json& data) { return bench.act(action, data); };

    std::vector<double> fills;
    for (int first = 0; first < goods_count; first += rows_per_import) {
        const auto begin = Clock::now();
        act("goods/index/importGoods", {{"data", goods_rows(first, std::min(rows_per_import, goods_count - first))}});
        fills.push_back(elapsed_ms(begin));
    }
    std::printf("%d goods, %d rounds\n", goods_count, rounds);
    report("importGoods: 1,000 new single-unit goods", fills, "2 s");

    std::vector<double> pages;
    for (int i = 0; i < rounds; ++i) {
        const json request{{"pageNo", 1 + i % 5}, {"pageSize", 20}, {"keyword", i % 2 ? "hwsj" : "nfsq12"}};
        const auto begin = Clock::now();
        act("goods/index/listGoods", request);
        pages.push_back(elapsed_ms(begin));
    }
    report("listGoods: a page by name initials", pages, "p99 50 ms");

    for (const int side : {10, 6}) {
        for (const bool changed : {true, false}) {
            std::vector<double> saves;
            std::string id;
            for (int i = 0; i < rounds; ++i) {
                const json data = wide_goods(side, changed ? i : 0);
                const auto begin = Clock::now();
                const auto saved = act("goods/index/saveGoods", {{"goodsId", id}, {"data", data}});
                saves.push_back(elapsed_ms(begin));
                if (saved.is_string()) id = saved.get<std::string>();
            }
            const auto name = "saveGoods: " + std::to_string(side * side) + " variants in 3 units (" + std::to_string(side * side * 3) +
                              " entries), " + (changed ? "every price changed" : "resaved unchanged");
            report(name, saves, "p99 30 ms");
        }
    }

    const auto upserting = Clock::now();
    act("goods/index/importGoods", {{"data", upsert_rows()}});
    std::printf("%-70s %8.0f ms  (aim: 2 s; load %s)\n", "importGoods: 1,000 rows updating 500 goods", elapsed_ms(upserting),
                load_average().c_str());

    std::string category;
    for (const auto& record : act("goods/category/listCategory", json::object())) {
        if (record.value("name", "") == "汽水") category = record.value("_id", "");
    }
    std::vector<double> exports;
    for (int i = 0; i < 5; ++i) {
        const auto begin = Clock::now();
        act("goods/index/exportGoods", {{"cid", category}});
        exports.push_back(elapsed_ms(begin));
    }
    report("exportGoods: 10,000 goods of one category", exports, "5 s");
}
