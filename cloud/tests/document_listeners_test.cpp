// Listeners on trading documents hear every change inside its transaction,
// and a refusing one rolls the whole action back.
#include <gtest/gtest.h>

#include "cloud/documents/settlement.hpp"
#include "trading_fixture.hpp"

namespace cloud::testing {
namespace {

using nlohmann::json;

// Fixture whose constructor registers one listener that records every trading document change it
// is given and refuses the change whenever the order's state equals `refused_state`.
class DocumentListenersTest : public TradingFixture {
protected:
    DocumentListenersTest() {
        const auto warehouses = rows(as_owner("stock/warehouse/list", {{"simple", true}}));
        // Takes the first warehouse from the simple list, or an empty id if the company has none;
        // `step` sends this id with every action.
        warehouse = warehouses.empty() ? std::string{} : warehouses[0]["_id"].get<std::string>();
        services->document_listeners.push_back(
            [this](const Scope&, const documents::Kind& kind, const documents::TradingOrder*, const documents::TradingOrder& order) {
                // Each heard line has the kind key, the id, the state, " voided" only for a voided
                // order, and the settled money. For example, "sales X state 2 settled 5000" is the
                // line after settlement.
                heard.push_back(std::string{kind.key} + " " + order.id + " state " + std::to_string(order.state) +
                                (order.voided ? " voided" : "") + " settled " + std::to_string(order.onsettle_money()));
                // Returning a refusal here is how a test makes an action fail from inside its
                // transaction. The code "INVALID_STATE" and the message are what the refusing test
                // compares.
                return refused_state == order.state ? Outcome{Refusal{"INVALID_STATE", "不能在此状态下修改"}} : done();
            });
    }

    json step(const std::string& action, const std::string& id) {
        return as_owner(path("sales", action), {{"ordersId", id}, {"warehouseId", warehouse}});
    }
    json record(const std::string& id) { return as_owner(path("sales", "getOrders"), {{"ordersId", id}})["data"]; }
    // Runs `apply_settlement` of 5000 under "receipt-1" inside a store transaction, with a scope
    // that has no membership. A refusal from the listener makes `ok()` false, and
    // `value_or(false)` turns a failed transaction into false as well.
    bool settle(const std::string& id) {
        return store
            ->transaction([&](db::Connection& db) {
                const Scope scope{db, owner.company_id, owner.user_id, nullptr, now};
                return documents::apply_settlement(scope, services->document_listeners, "sales", id, {"receipt-1", 5000, 0, 0, false}).ok();
            })
            .value_or(false);
    }

    std::string warehouse;
    std::vector<std::string> heard;
    // -1 matches none of the states 0, 1 and 2 that these tests reach, so by default nothing is
    // refused.
    std::int64_t refused_state = -1;
};

TEST_F(DocumentListenersTest, HearsSaveApprovalStockOutVoidAndSettlement) {
    const auto sold = saved("sales", document("sales", json::array({line(4, 250)})));
    ASSERT_TRUE(succeeded(step("approvedOrders", sold)));
    const auto out = step("applyStockOrders", sold);
    ASSERT_TRUE(succeeded(out)) << out.dump();
    ASSERT_TRUE(settle(sold));
    const auto draft = saved("sales", document("sales", json::array({line(1, 250)})));
    ASSERT_TRUE(succeeded(step("deleteOrders", draft)));

    // The six lines follow the calls in order. A save is heard at state 0, approval at 1,
    // stock-out at 2, and settlement at state 2 with 5000 settled. The draft is heard at 0 when
    // saved, and then still at state 0 but voided when deleted.
    const std::vector<std::string> expected{"sales " + sold + " state 0 settled 0",  "sales " + sold + " state 1 settled 0",
                                            "sales " + sold + " state 2 settled 0",  "sales " + sold + " state 2 settled 5000",
                                            "sales " + draft + " state 0 settled 0", "sales " + draft + " state 0 voided settled 0"};
    EXPECT_EQ(heard, expected);
}

// Each stage refuses one state and checks that nothing of that action stays. A refused save leaves
// no order, a refused approval leaves state 0, and a refused stock-out leaves state 1 with no
// stock count, no stock ids and no stock document.
TEST_F(DocumentListenersTest, ARefusingListenerRollsTheActionBack) {
    refused_state = 0;
    const auto refused = save(owner, "sales", document("sales", json::array({line(1, 250)})));
    EXPECT_EQ(refused.value("message", ""), "不能在此状态下修改");
    EXPECT_TRUE(rows(as_owner(path("sales", "listOrders"), json::object())).empty());

    refused_state = 1;
    // A save happens at state 0, so refusing state 1 lets it through.
    const auto sold = saved("sales", document("sales", json::array({line(4, 250)})));
    EXPECT_EQ(step("approvedOrders", sold).value("message", ""), "不能在此状态下修改");
    EXPECT_EQ(record(sold)["state"], 0);

    refused_state = 2;
    ASSERT_TRUE(succeeded(step("approvedOrders", sold)));
    EXPECT_EQ(step("applyStockOrders", sold).value("message", ""), "不能在此状态下修改");
    const auto kept = record(sold);
    EXPECT_EQ(kept["state"], 1);
    EXPECT_EQ(kept["orders_goods"][0]["stock_cnt"], 0);
    EXPECT_TRUE(kept["stock_orders_ids"].empty());
    EXPECT_TRUE(rows(as_owner("stock/orders/listOrders", json::object())).empty());
}

}  // namespace
}  // namespace cloud::testing
