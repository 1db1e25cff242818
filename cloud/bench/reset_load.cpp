// Data reset at scale (run by hand, not a test): a company with 20,000
// documents and 200,000 line rows in a scratch database is reset while a
// second company keeps reading and writing. Prints how long the reset held
// the writer and the latencies the other company saw meanwhile.
//
//   cloud_reset_load
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "cloud/crypto/random.hpp"
#include "scratch_company.hpp"

namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;

constexpr int documents = 20'000;
constexpr int lines_per_document = 10;

using cloud::bench::open_company;
using cloud::bench::Session;

// Parked documents stand for the documents, goods entries for their lines:
// the tables every kind's rows live in are cleared the same way.
void fill(cloud::db::Store& store, const std::string& company_id, std::int64_t now) {
    store.transaction([&](cloud::db::Connection& db) {
        for (int d = 0; d < documents; ++d) {
            db.run("INSERT INTO parked_drafts (id, company_id, orders_type, data, create_date) VALUES (?, ?, ?, '{}', ?)",
                   cloud::crypto::new_id(), company_id, d % 2 ? "sales" : "purchase", now + d);
            const std::string goods = cloud::crypto::new_id();
            db.run("INSERT INTO goods (id, company_id, code, name, unit, create_time, update_time) VALUES (?, ?, ?, ?, '瓶', ?, ?)", goods,
                   company_id, "SP" + std::to_string(d), "商品" + std::to_string(d), now, now);
            for (int l = 0; l < lines_per_document; ++l) {
                db.run("INSERT INTO goods_skus (id, company_id, goods_id, position, unit, scale) VALUES (?, ?, ?, ?, '瓶', 1)",
                       cloud::crypto::new_id(), company_id, goods, l);
            }
        }
        return true;
    });
}

void report(const char* name, std::vector<double> latencies) {
    if (latencies.empty()) return;
    std::sort(latencies.begin(), latencies.end());
    const auto at = [&](double p) { return latencies[static_cast<std::size_t>(p * (latencies.size() - 1))]; };
    std::printf("%-40s n %5zu  p50 %7.2f ms  p99 %7.2f ms  max %7.2f ms\n", name, latencies.size(), at(0.5), at(0.99), latencies.back());
}

}  // namespace

int main() {
    cloud::bench::BenchCompany bench{"reset-load", "bigco", "清除企业"};
    const auto& big = bench.session;
    const auto other = open_company(bench.store, "otherco", "邻近企业", bench.opened_at);
    fill(bench.store, big.company_id, bench.opened_at);
    // Milliseconds the action took.
    const auto act = [&](const Session& session, const std::string& action, const json& data) {
        const auto begin = Clock::now();
        cloud::bench::call(bench.registry, bench.services, session, action, data);
        return std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
    };

    std::atomic<bool> resetting{true};
    std::vector<double> reads;
    std::vector<double> writes;
    std::thread neighbour([&] {
        for (int i = 0; resetting; ++i) {
            reads.push_back(act(other, "organization/member/list", {{"pageNo", 1}, {"pageSize", 20}}));
            writes.push_back(
                act(other, "system/setting/saveSettingData", {{"name", "sales"}, {"data", {{"enableGiftZeroCost", i % 2 == 0}}}}));
        }
    });
    const double reset = act(big, "system/reset/clearData", {{"clears", {"sales", "purchase", "stock", "goods"}}});
    resetting = false;
    neighbour.join();

    std::printf("%d documents, %d line rows\n", documents, documents * lines_per_document);
    std::printf("%-40s %7.0f ms\n", "clearData: the whole reset", reset);
    report("other company: member list", reads);
    report("other company: settings save", writes);
}
