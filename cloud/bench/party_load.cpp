// Party load (run by hand, not a test): a company with 20,000 customers
// and 200 tags in a scratch database, then latency percentiles of the
// customer list page with a tag filter, the account join and an initials
// keyword, of the tag list with counts, and the time of a 1,000-row import.
//
//   cloud_party_load [--rounds 200]
#include <algorithm>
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

// Writes 200 tags and 20,000 customers with three tag links each straight into a scratch company's
// database, then times store and tag actions through bench.act, which main wraps so the replies
// are discarded. Each measure call runs its action rounds times and prints the 50th and 99th
// percentile and the slowest round. The import is timed once, after the list rounds, so the lists
// never see imported customers.
constexpr int customers = 20'000;
constexpr int tags = 200;
constexpr int tags_per_customer = 3;
// Customer c is named names[c % 8] followed by c.
const char* const names[] = {"华为", "小米", "联想", "格力", "美的", "海尔", "长虹", "创维"};

// Customers and links written directly: the load is about reading them.
std::vector<std::string> fill(cloud::db::Store& store, const std::string& company_id, std::int64_t now) {
    std::vector<std::string> tag_ids;
    store.transaction([&](cloud::db::Connection& db) {
        for (int t = 0; t < tags; ++t) {
            tag_ids.push_back(cloud::crypto::new_id());
            db.run("INSERT INTO party_tags (id, company_id, type, name, create_time) VALUES (?, ?, 'store', ?, ?)", tag_ids.back(),
                   company_id, "标签" + std::to_string(t), now);
        }
        for (int c = 0; c < customers; ++c) {
            const std::string id = cloud::crypto::new_id();
            // create_time is now + c, so no two customers share one; initials take the 97 values
            // x0 to x96, and arrears_balance equals c.
            db.run(
                "INSERT INTO parties (id, company_id, kind, code, name, initials, create_time, update_time, arrears_balance) "
                "VALUES (?, ?, 1, ?, ?, ?, ?, ?, ?)",
                id, company_id, "KH" + std::to_string(c), std::string{names[c % 8]} + std::to_string(c), "x" + std::to_string(c % 97),
                now + c, now + c, std::int64_t{c});
            for (int k = 0; k < tags_per_customer; ++k) {
                // Link k uses tag (7c + 13k) % 200, so customer 1 gets tags 7, 20 and 33. The
                // offsets differ by 13 and 26, so no customer links one tag twice, and since 7 and
                // 200 share no factor, each tag ends up with exactly 300 customers.
                db.run("INSERT OR IGNORE INTO party_tag_links (party_id, tag_id) VALUES (?, ?)", id, tag_ids[(c * 7 + k * 13) % tags]);
            }
        }
        return true;
    });
    return tag_ids;
}

template <typename Call>
void measure(const char* name, int rounds, Call call) {
    std::vector<double> latencies;
    for (int i = 0; i < rounds; ++i) {
        const auto begin = Clock::now();
        call(i);
        latencies.push_back(std::chrono::duration<double, std::milli>(Clock::now() - begin).count());
    }
    std::sort(latencies.begin(), latencies.end());
    // Index p * (n - 1), truncated: with 200 rounds p50 reads index 99 and p99 index 197.
    const auto at = [&](double p) { return latencies[static_cast<std::size_t>(p * (latencies.size() - 1))]; };
    std::printf("%-44s p50 %7.2f ms  p99 %7.2f ms  max %7.2f ms\n", name, at(0.5), at(0.99), latencies.back());
}

}  // namespace

int main(int argc, char** argv) {
    // Only the exact form --rounds N is read; anything else leaves 200.
    const int rounds = argc == 3 && std::string{argv[1]} == "--rounds" ? std::stoi(argv[2]) : 200;
    cloud::bench::BenchCompany bench{"party-load"};
    const auto tag_ids = fill(bench.store, bench.session.company_id, bench.opened_at);
    const auto act = [&](const std::string& action, const json& data) { bench.act(action, data); };

    std::printf("%d customers, %d tags, %d rounds\n", customers, tags, rounds);
    // The round number picks the tag, so with the default 200 rounds each tag is filtered once.
    measure("listStore: tag, account, initials keyword", rounds, [&](int i) {
        act("store/index/listStore",
            {{"pageNo", 1}, {"pageSize", 20}, {"tagId", tag_ids[i % tags]}, {"hasAccount", true}, {"keyword", "x1"}});
    });
    measure("listStore: first page with account", rounds, [&](int) {
        act("store/index/listStore", {{"pageNo", 1}, {"pageSize", 20}, {"hasAccount", true}});
    });
    measure("listTag with counts", rounds, [&](int) { act("system/tag/listTag", {{"type", "store"}, {"showCount", true}}); });

    json rows = json::array();
    for (int r = 0; r < 1000; ++r)
        rows.push_back({{"name", "导入客户" + std::to_string(r)}, {"cate_names", "批发\\华南"}, {"sale_grade", r % 4}});
    const auto begin = Clock::now();
    act("store/index/importStore", {{"data", rows}});
    std::printf("%-44s %7.0f ms\n", "importStore: 1,000 new customers",
                std::chrono::duration<double, std::milli>(Clock::now() - begin).count());
}
