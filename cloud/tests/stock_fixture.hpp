/*
 * A stock test fixture built on CloudFixture. The constructor signs in an owner, takes the first
 * listed warehouse as the main one, saves a second warehouse, enables serial numbers in the goods
 * setting and saves three goods with trace types 0, 2 and 1. Every helper sends its action under
 * the owner's company; the user argument only changes the token. Stock documents go in or out
 * depending on the sign of their kind. Figures are read straight from stock_records and scaled
 * down from stored integers. The two expect_ helpers check the whole database with SQL, so a test
 * can call them at any point.
 */
#pragma once
// A company with two warehouses and goods of every trace kind, and small
// builders of the stock documents the stock editor sends.
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "cloud/actions/registry.hpp"
#include "cloud_fixture.hpp"

namespace cloud::testing {

// A record's figures in base units and fen, as the screens read them.
struct Figures {
    double remain = 0;
    double amount = 0;
    double cost = 0;
    // The defaulted equality compares all three doubles exactly, so expected values must equal the
    // scaled integers exactly.
    friend bool operator==(const Figures&, const Figures&) = default;
};

// Lets gtest print Figures in failure messages.
inline std::ostream& operator<<(std::ostream& out, const Figures& f) {
    return out << "{R " << f.remain << ", A " << f.amount << ", C " << f.cost << "}";
}

class StockFixture : public CloudFixture {
protected:
    // owner is the first declared field, so it is set before the body's as_owner calls use its
    // token and company.
    StockFixture() : owner(make_user("stockowner")) {
        // Needs the company to have at least one warehouse already; the first listed row becomes
        // main.
        main = rows(as_owner("stock/warehouse/list", nlohmann::json::object()))[0]["_id"];
        // An empty id makes the action create a warehouse, and saved returns its new id.
        second = saved(as_owner("stock/warehouse/save", {{"data", {{"name", "二号仓"}, {"state", 1}}}, {"id", ""}}));
        // Serial numbers are enabled before the serial goods is saved.
        setting("goods", {{"enableSerialNo", true}});
        // Trace types 0, 2 and 1 match the checks in expect_traces_equal_stock: 2 and 3 are
        // batch-traced and 1 and 3 are serial-traced.
        cola = saved_goods("可乐", 0, 80);
        batched = saved_goods("牛奶", 2, 0);
        serial = saved_goods("手机", 1, 0);
    }

    nlohmann::json as_owner(const std::string& action, const nlohmann::json& data) {
        return act(action, data, owner.token, owner.company_id);
    }

    std::string saved(const nlohmann::json& answer) {
        // The failure is non-fatal, so the test goes on and gets an empty id back.
        EXPECT_FALSE(actions::is_failure(answer)) << answer.dump();
        return answer.value("data", nlohmann::json{}).is_string() ? answer["data"].get<std::string>() : std::string{};
    }

    void setting(const std::string& group, const nlohmann::json& data) {
        saved(as_owner("system/setting/saveSettingData", {{"name", group}, {"data", data}}));
    }

    // 瓶 with 箱 of 12, 进货价 in fen per 瓶.
    std::string saved_goods(const std::string& name, int trace_type, double bid_price) {
        const nlohmann::json entry{
            {"unit", "瓶"}, {"name", ""}, {"skus", nlohmann::json::array()}, {"price", 300}, {"bid_price", bid_price}};
        // The 箱 price is 12 × 300. Its purchase price scales the same way, so a bid_price of 80
        // becomes 960.
        const nlohmann::json box{
            {"unit", "箱"}, {"name", ""}, {"skus", nlohmann::json::array()}, {"price", 3600}, {"bid_price", bid_price * 12}};
        const nlohmann::json goods{{"name", name},
                                   {"unit", "瓶"},
                                   {"trace_type", trace_type},
                                   {"unit_list", {{{"unit", "瓶"}, {"scale", 1}}, {{"unit", "箱"}, {"scale", 12}}}},
                                   {"sku_datas", {entry, box}}};
        return saved(as_owner("goods/index/saveGoods", {{"goodsId", ""}, {"data", goods}}));
    }

    static nlohmann::json line(const std::string& goods_id, double count, double price = 0, const std::string& unit = "瓶") {
        return {{"goods_id", goods_id}, {"goods_unit", unit}, {"goods_cnt", count}, {"goods_price", price}};
    }

    nlohmann::json document(int kind, const std::string& warehouse, const nlohmann::json& lines) {
        return {{"stk_type", kind}, {"warehouse_id", warehouse}, {"orders_goods", lines}};
    }

    nlohmann::json move(int kind, const nlohmann::json& lines, const std::string& warehouse = {}, const SignedInUser* user = nullptr) {
        // With no user given, the document is sent by the owner.
        const auto* who = user ? user : &owner;
        // Kinds ≥ 0, including 0, go to intoOrders and negative kinds go to outOrders. An empty
        // warehouse means main.
        return act(kind >= 0 ? "stock/orders/intoOrders" : "stock/orders/outOrders",
                   {{"data", document(kind, warehouse.empty() ? main : warehouse, lines)}}, who->token, owner.company_id);
    }

    std::string moved(int kind, const nlohmann::json& lines, const std::string& warehouse = {}) {
        return saved(move(kind, lines, warehouse));
    }

    nlohmann::json void_document(const std::string& id, const SignedInUser* user = nullptr) {
        return act("stock/orders/deleteOrders", {{"ordersId", id}}, (user ? user : &owner)->token, owner.company_id);
    }

    Figures figures(const std::string& goods_id, const std::string& warehouse = {}) {
        // The values stay zero when no record matches, so goods that were never stocked read as
        // {0, 0, 0}.
        std::int64_t values[3] = {0, 0, 0};
        store->read([&](db::Connection& db) {
            auto row = db.query("SELECT remain_count, cost_amount, cost_price FROM stock_records WHERE goods_id = ? AND warehouse_id = ?",
                                goods_id, warehouse.empty() ? main : warehouse);
            if (row.next()) {
                for (int i = 0; i < 3; ++i) values[i] = row.integer(i);
            }
            return true;
        });
        // Counts are stored in thousandths and amounts in tenths; for example, a remain_count of
        // 15000 gives 15 and a cost_amount of 18000 gives 1800.
        return {values[0] / 1000.0, values[1] / 10.0, values[2] / 10.0};
    }

    // R and A of every record equal the sums of its flow.
    void expect_records_equal_flow() {
        // Counts the mismatching records, so any record whose totals differ from its flow fails
        // the check.
        EXPECT_EQ(count("SELECT COUNT(*) FROM stock_records r WHERE remain_count <> (SELECT COALESCE(SUM(delta_count), 0) FROM stock_flows "
                        "WHERE record_id = r.id) OR cost_amount <> (SELECT COALESCE(SUM(delta_amount), 0) FROM stock_flows "
                        "WHERE record_id = r.id)"),
                  0);
    }

    // Usable batches and in-stock serials add up to their record's R.
    void expect_traces_equal_stock() {
        EXPECT_EQ(count("SELECT COUNT(*) FROM stock_records r JOIN goods g ON g.id = r.goods_id WHERE g.trace_type IN (2, 3) AND "
                        "r.remain_count <> (SELECT COALESCE(SUM(quantity), 0) FROM stock_batches b WHERE b.warehouse_id = r.warehouse_id "
                        "AND b.goods_id = r.goods_id AND b.variant_id = r.variant_id AND b.state = 1)"),
                  0);
        // Each in-stock serial stands for one base unit, which is 1000 in the stored thousandths.
        EXPECT_EQ(count("SELECT COUNT(*) FROM stock_records r JOIN goods g ON g.id = r.goods_id WHERE g.trace_type IN (1, 3) AND "
                        "r.remain_count <> 1000 * (SELECT COUNT(*) FROM stock_serials s WHERE s.warehouse_id = r.warehouse_id "
                        "AND s.goods_id = r.goods_id AND s.variant_id = r.variant_id AND s.state = 1)"),
                  0);
    }

    SignedInUser owner;
    // Warehouse ids: the one listed first and the one saved in the constructor.
    std::string main;
    std::string second;
    // Goods ids of the plain, batch-traced and serial-traced goods.
    std::string cola;
    std::string batched;
    std::string serial;
};

}  // namespace cloud::testing
