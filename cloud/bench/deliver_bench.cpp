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

#include "cloud/crypto/random.hpp"
#include "cloud/crypto/secret_box.hpp"
#include "cloud/deliver/deliver_record.hpp"
#include "cloud/logistics/platform.hpp"
#include "scratch_company.hpp"

namespace {

using nlohmann::json;

// Each document becomes one row, and the list pages and chosen ids below draw from all of them.
constexpr int documents = 100'000;

// Never reached: every document already holds its waybill.
class NoPlatform : public cloud::logistics::Platform {
public:
    // Every call is refused. fill gives each document a waybill entry in express_rets, so
    // deployOrders is expected to answer from what is stored.
    cloud::Result<json> post(std::string_view, const json&) override { return cloud::Refusal{"X", "unexpected platform call"}; }
};

// All documents are written in one transaction. Document i is dated now - i * 1000, has state i %
// 3 and waybill "Y<i>". The ids come back in insertion order.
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

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc == 3 && std::string{argv[1]} == "--rounds" ? std::stoi(argv[2]) : 200;
    cloud::bench::BenchCompany bench{"deliver-bench"};
    NoPlatform platform;
    const auto keys = cloud::crypto::SecretBox::from_key_file(bench.folder.path() / "sealing.key");
    // The delivery actions are registered with the refusing platform and a key read from
    // sealing.key in the bench folder.
    cloud::actions::add_deliver_actions(bench.registry, {platform, keys, "000000"});
    const auto ids = fill(bench.store, bench.session.company_id, bench.creator_id(), bench.opened_at);
    const auto act = [&](const std::string& action, const json& data) { return bench.act(action, data); };

    std::printf("%d delivery documents, %d rounds\n", documents, rounds);
    cloud::bench::measure("listOrders: a page of all", rounds, [&](int i) {
        act("deliver/orders/listOrders", {{"pageNo", 1 + i % 50}, {"pageSize", 20}});
    });
    cloud::bench::measure("listOrders: a page of state 1", rounds, [&](int) {
        act("deliver/orders/listOrders", {{"pageNo", 1}, {"pageSize", 20}, {"state", 1}});
    });
    cloud::bench::measure("listOrders: the ones of two ids", rounds, [&](int i) {
        // The two ids are chosen by i * 7 and i * 11 modulo the count. For example, round 3 asks
        // for documents 21 and 33.
        act("deliver/orders/listOrders",
            {{"pageNo", 1}, {"pageSize", 10}, {"ordersIds", {ids[i * 7 % documents], ids[i * 11 % documents]}}});
    });
    cloud::bench::measure("deployOrders: stored waybills", rounds, [&](int i) {
        // Round i reads document (i * 3 + 1) modulo the count, so round 0 reads document 1.
        // forceAgain is false.
        act("deliver/orders/deployOrders", {{"ordersId", ids[(i * 3 + 1) % documents]}, {"data", {{"forceAgain", false}}}});
    });
}
