// Delivery load (run by hand, not a test): 100,000 delivery documents in a
// scratch database, then the latency of a list page (all, one state, two
// ids) and of deployOrders answering a document's stored waybills.
//
//   cloud_deliver_bench [--rounds 200]
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bench_company.hpp"
#include "cloud/actions/areas.hpp"
#include "cloud/crypto/random.hpp"
#include "cloud/crypto/secret_box.hpp"
#include "cloud/deliver/deliver_record.hpp"
#include "cloud/logistics/platform.hpp"

namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;

constexpr int documents = 100'000;

// Never reached: every document already holds its waybill.
class NoPlatform : public cloud::logistics::Platform {
public:
    cloud::Result<json> post(std::string_view, const json&) override { return cloud::Refusal{"X", "unexpected platform call"}; }
};

std::vector<std::string> fill(cloud::db::Store& store, const std::string& company_id, const std::string& user_id, std::int64_t now) {
    std::vector<std::string> ids;
    store.transaction([&](cloud::db::Connection& db) {
        for (int i = 0; i < documents; ++i) {
            cloud::deliver::DeliverOrder order;
            order.id = cloud::crypto::new_id();
            order.orders_no = "FH" + std::to_string(100000 + i);
            order.orders_date = now - i * 1000;
            order.state = i % 3;
            order.rec_man = {{"contact", "张三"}, {"mobile", "13900000000"}, {"regions", {"湖北省", "武汉市"}}, {"address", "路1号"}};
            order.goods_name = "可乐";
            order.express_rets = json::array(
                {{{"waybillCode", "Y" + std::to_string(i)}, {"cpCode", "yunda"}, {"cpName", "韵达快递"}, {"printData", json::object()}}});
            order.create_uid = user_id;
            order.create_time = now - i * 1000;
            order.update_time = order.create_time;
            cloud::deliver::write_deliver(db, company_id, order, false);
            ids.push_back(order.id);
        }
        return true;
    });
    return ids;
}

template <typename Call>
void measure(const char* name, int rounds, Call call) {
    std::vector<double> latencies;
    for (int i = 0; i < rounds; ++i) {
        const auto begin = Clock::now();
        call(i);
        latencies.push_back(std::chrono::duration<double, std::milli>(Clock::now() - begin).count());
    }
    cloud::bench::report(name, latencies);
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc == 3 && std::string{argv[1]} == "--rounds" ? std::stoi(argv[2]) : 200;
    const auto folder = std::filesystem::temp_directory_path() / ("deliver-bench-" + cloud::crypto::random_hex(4));
    std::filesystem::create_directories(folder);
    {
        cloud::db::Store store{(folder / "cloud.sqlite3").string()};
        cloud::bench::NoSms sms;
        const std::int64_t now = cloud::system_now_ms();
        cloud::Services services{store, cloud::system_now_ms, sms, ""};
        NoPlatform platform;
        const auto keys = cloud::crypto::SecretBox::from_key_file(folder / "sealing.key");
        auto registry = cloud::actions::all_actions();
        cloud::actions::add_deliver_actions(registry, {platform, keys, "000000"});
        const auto session = cloud::bench::open_company(store, "bench", "压测企业", now);
        std::string user_id;
        store.read([&](cloud::db::Connection& db) {
            auto row = db.query("SELECT user_id FROM members WHERE company_id = ?", session.company_id);
            if (row.next()) user_id = row.text(0);
            return true;
        });
        const auto ids = fill(store, session.company_id, user_id, now);
        const auto act = [&](const std::string& action, const json& data) {
            return cloud::bench::call(registry, services, session, action, data);
        };

        std::printf("%d delivery documents, %d rounds\n", documents, rounds);
        measure("listOrders: a page of all", rounds, [&](int i) {
            act("deliver/orders/listOrders", {{"pageNo", 1 + i % 50}, {"pageSize", 20}});
        });
        measure("listOrders: a page of state 1", rounds, [&](int) {
            act("deliver/orders/listOrders", {{"pageNo", 1}, {"pageSize", 20}, {"state", 1}});
        });
        measure("listOrders: the ones of two ids", rounds, [&](int i) {
            act("deliver/orders/listOrders",
                {{"pageNo", 1}, {"pageSize", 10}, {"ordersIds", {ids[i * 7 % documents], ids[i * 11 % documents]}}});
        });
        measure("deployOrders: stored waybills", rounds, [&](int i) {
            act("deliver/orders/deployOrders", {{"ordersId", ids[(i * 3 + 1) % documents]}, {"data", {{"forceAgain", false}}}});
        });
    }
    std::filesystem::remove_all(folder);
}
