// Goods figures over a fresh database (run by hand, not a test): 50,000
// goods, then the latency of a list page found by name initials, of saving
// a goods of 100 variants in 3 units, and the time of a 1,000-row import.
//
//   cloud_goods_load [--goods 50000] [--rounds 200]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "cloud/db/connection.hpp"
#include "cloud/db/migrations.hpp"
#include "cloud/goods/goods_import.hpp"
#include "cloud/goods/goods_reads.hpp"
#include "cloud/goods/goods_save.hpp"

namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;

const char* const names[] = {"华为手机", "小米电视", "格力空调", "农夫山泉", "康师傅面", "蒙牛牛奶", "青岛啤酒", "海尔冰箱"};

double milliseconds_since(Clock::time_point start) { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); }

void report(const char* what, std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    const auto at = [&](double share) { return samples[std::min(samples.size() - 1, static_cast<std::size_t>(share * samples.size()))]; };
    std::printf("%-44s p50 %7.2f ms  p99 %7.2f ms  (%zu runs)\n", what, at(0.5), at(0.99), samples.size());
}

json simple_goods(int number) {
    return {{"name", std::string{names[number % 8]} + std::to_string(number)},
            {"unit", "瓶"},
            {"unit_list", {{{"unit", "瓶"}, {"scale", 1}}}},
            {"sku_datas", {{{"unit", "瓶"}, {"price", number % 1000}, {"bid_price", number % 700}}}}};
}

json wide_goods() {
    json goods{{"name", "宽条目"},
               {"unit", "瓶"},
               {"sku_diff_price", true},
               {"unit_list", {{{"unit", "瓶"}, {"scale", 1}}, {{"unit", "盒"}, {"scale", 6}}, {{"unit", "箱"}, {"scale", 24}}}},
               {"spec_list", {{{"name", "颜色"}, {"values", json::array()}}, {{"name", "尺码"}, {"values", json::array()}}}},
               {"sku_datas", json::array()}};
    for (int i = 0; i < 10; ++i) {
        goods["spec_list"][0]["values"].push_back("色" + std::to_string(i));
        goods["spec_list"][1]["values"].push_back("码" + std::to_string(i));
    }
    for (const char* unit : {"瓶", "盒", "箱"}) {
        for (int i = 0; i < 10; ++i) {
            for (int j = 0; j < 10; ++j) {
                goods["sku_datas"].push_back(
                    {{"unit", unit}, {"skus", {"色" + std::to_string(i), "码" + std::to_string(j)}}, {"price", 100 + i + j}});
            }
        }
    }
    return goods;
}

json import_rows() {
    json rows = json::array();
    for (int i = 0; i < 500; ++i) {
        rows.push_back({{"name", "导入" + std::to_string(i)},
                        {"code", "IMP" + std::to_string(i)},
                        {"unit", "瓶"},
                        {"price", 2.5},
                        {"cate_name", "饮料\\汽水"},
                        {"brand_name", "品牌" + std::to_string(i % 20)}});
        rows.push_back({{"name", ""}, {"unit", "箱(=12瓶)"}, {"price", 30}});
    }
    return rows;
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
    const auto path = std::filesystem::temp_directory_path() / ("goods-load-" + std::to_string(::getpid()) + ".db");
    {
        cloud::db::Connection db{path.string()};
        if (const auto problem = cloud::db::migrate(db)) {
            std::fprintf(stderr, "%s\n", problem->c_str());
            return 1;
        }
        db.run("INSERT INTO users (id, username, password_hash, create_time) VALUES ('u1', 'owner', 'x', 0)");
        db.run("INSERT INTO companies (id, name, creator_uid, create_time) VALUES ('c1', 'c1', 'u1', 0)");
        const cloud::goods::Extensions extensions;
        const cloud::Scope scope{db, "c1", "u1", nullptr, 1'800'000'000'000};

        const auto filling = Clock::now();
        for (int done = 0; done < goods_count;) {
            db.execute("BEGIN IMMEDIATE");
            for (int i = 0; i < 1000 && done < goods_count; ++i, ++done)
                (void)cloud::goods::save_goods(scope, extensions, "", simple_goods(done));
            db.execute("COMMIT");
        }
        std::printf("%d goods saved in %.1f s\n", goods_count, milliseconds_since(filling) / 1000);

        std::vector<double> pages;
        for (int i = 0; i < rounds; ++i) {
            const json request{{"pageNo", 1 + i % 5}, {"pageSize", 20}, {"keyword", i % 2 ? "hwsj" : "nfsq12"}};
            const auto start = Clock::now();
            (void)cloud::goods::list_goods(scope, extensions, request);
            pages.push_back(milliseconds_since(start));
        }
        report("list page by initials", pages);

        std::vector<double> saves;
        const json wide = wide_goods();
        std::string id;
        for (int i = 0; i < rounds; ++i) {
            const auto start = Clock::now();
            db.execute("BEGIN IMMEDIATE");
            const auto saved = cloud::goods::save_goods(scope, extensions, id, wide);
            db.execute("COMMIT");
            saves.push_back(milliseconds_since(start));
            if (saved) id = *saved;
        }
        report("save of 100 variants in 3 units (300 entries)", saves);

        const json rows = import_rows();
        const auto importing = Clock::now();
        db.execute("BEGIN IMMEDIATE");
        const auto imported = cloud::goods::import_goods(scope, extensions, rows);
        db.execute(imported ? "COMMIT" : "ROLLBACK");
        std::printf("import of %zu rows: %.1f ms%s\n", rows.size(), milliseconds_since(importing), imported ? "" : " (refused)");
    }
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path.string() + suffix);
    return 0;
}
