// Who may list and read which stock documents, and which purchase and cost
// figures each member's answers carry, in stock and trading documents, the
// trading export and the goods list's order.
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "cloud/company/membership.hpp"
#include "cloud/documents/kinds.hpp"
#include "cloud/documents/trading_export.hpp"
#include "trading_fixture.hpp"

namespace cloud::testing {
namespace {

using nlohmann::json;
using Letters = std::set<std::string>;

// What one member may do and see.
struct Expected {
    std::string member;
    json codes;
    Letters listed;        // stock documents listed, and read
    bool stock_prices;     // goods_price and total_money of a stock line
    bool stock_costs;      // cost_price and cost_amount of a stock line
    bool trading_costs;    // cost_price of a sales order's line
    bool last_bid_price;   // the goods' last purchase price
    bool bid_price_order;  // the goods list sorted by bid_price as asked
};

class DocumentRightsTest : public TradingFixture {
protected:
    DocumentRightsTest() {
        w1 = rows(as_owner("stock/warehouse/list", {{"simple", true}}))[0]["_id"];
        w2 = as_owner("stock/warehouse/save", {{"data", {{"name", "二号仓"}, {"state", 1}}}, {"id", ""}})["data"];
        hire("into-only", {"stock-into", "all-wh"});
        hire("buyer",
             {"purchase-orders-create", "purchase-orders-approve", "purchase-orders-query", "purchase-orders-intostock", "all-wh"});
        hire("seller", {"sales-orders-query", "sales-orders-create"});

        // A: the owner's purchase, in at w1. B: another member's stock-in at w2.
        documents["A"] = stocked(owner, "purchase", saved("purchase", document("purchase", json::array({line(10, 150)}))), w1);
        documents["B"] = as(member("into-only"), "stock/orders/intoOrders",
                            {{"data", {{"stk_type", 9}, {"warehouse_id", w2}, {"orders_goods", {stock_line(5, 120)}}}}})["data"];
        // C: the owner's sale, out of w2. D: the buyer's own purchase, in at w1.
        documents["C"] = stocked(owner, "sales", sales_order = saved("sales", document("sales", json::array({line(2, 250)}))), w2);
        const std::string bought = save(member("buyer"), "purchase", document("purchase", json::array({line(4, 150)})))["data"];
        documents["D"] = stocked(member("buyer"), "purchase", bought, w1);
        // E: the seller's sale, stocked out of w1 by the owner.
        const std::string sold = save(member("seller"), "sales", document("sales", json::array({line(1, 250)})))["data"];
        documents["E"] = stocked(owner, "sales", sold, w1);
    }

    void hire(const std::string& name, const json& codes) {
        members.emplace(name, make_user(name));
        add_member(members.at(name), owner.company_id, "user", codes);
    }
    const SignedInUser& member(const std::string& name) { return name == "owner" ? owner : members.at(name); }

    json stock_line(double cnt, double price) const {
        return {{"goods_id", goods_id}, {"goods_unit", "瓶"}, {"goods_cnt", cnt}, {"goods_price", price}};
    }

    // Approves the trading document and stocks it in or out at `warehouse`
    // as `user`; the stock document's id.
    std::string stocked(const SignedInUser& user, const std::string& kind, const std::string& id, const std::string& warehouse) {
        EXPECT_TRUE(succeeded(as(user, path(kind, "approvedOrders"), {{"ordersId", id}})));
        EXPECT_TRUE(succeeded(as(user, path(kind, "applyStockOrders"), {{"ordersId", id}, {"warehouseId", warehouse}})));
        const auto ids = as_owner(path(kind, "getOrders"), {{"ordersId", id}})["data"]["stock_orders_ids"];
        return ids.empty() ? std::string{} : ids[0].get<std::string>();
    }

    std::string letter_of(const json& id) const {
        for (const auto& [letter, stock_id] : documents) {
            if (stock_id == id) return letter;
        }
        return "?";
    }

    Letters listed(const SignedInUser& user) {
        Letters found;
        for (const auto& row : rows(as(user, "stock/orders/listOrders", json::object()))) found.insert(letter_of(row["_id"]));
        return found;
    }

    // Whether `user` exports sales orders with their cost and profit.
    bool exports_costs(const SignedInUser& user) {
        return store
            ->read([&](db::Connection& db) {
                const auto membership = company::find_membership(db, user.user_id, owner.company_id);
                const Scope scope{db, owner.company_id, user.user_id, &*membership, now};
                const auto sheet = documents::orders_sheet(scope, *documents::find_kind("sales"), {{"hasCostProfit", true}});
                return sheet.columns.back().title == "利润";
            })
            .value_or(false);
    }

    std::string w1;
    std::string w2;
    std::string sales_order;
    std::map<std::string, SignedInUser> members;
    std::map<std::string, std::string> documents;
};

TEST_F(DocumentRightsTest, EachMemberReadsTheDocumentsAndFiguresItsCodesAllow) {
    const json stock_all{"stock-orders", "all-wh", "query-orders-all", "sales-orders-query"};
    const auto with = [&](const std::string& code) {
        auto codes = stock_all;
        codes.push_back(code);
        return codes;
    };
    // Before, a member without any code listed all five and read the
    // purchase price of A.
    const std::vector<Expected> table{
        {"owner", {}, {"A", "B", "C", "D", "E"}, true, true, true, true, true},
        {"none", json::array(), {}, false, false, false, false, false},
        // The creators of B, D and E's source, hired before.
        {"into-only", {}, {"B"}, false, false, false, false, false},
        {"buyer", {}, {"D"}, false, false, false, false, false},
        {"seller", {}, {"E"}, false, false, false, false, false},
        {"one-warehouse", {"stock-orders", "wh-W1"}, {}, false, false, false, false, false},
        {"one-warehouse-all", {"stock-orders", "wh-W1", "query-orders-all"}, {"A", "D", "E"}, false, false, false, false, false},
        {"query-all", {"query-orders-all"}, {}, false, false, false, false, false},
        {"all-price", with("all-price"), {"A", "B", "C", "D", "E"}, true, true, true, true, true},
        {"bid-price", with("bid-price"), {"A", "B", "C", "D", "E"}, false, false, false, true, true},
        {"cost-price", with("cost-price"), {"A", "B", "C", "D", "E"}, false, true, false, false, false},
    };
    for (const auto& row : table) {
        if (row.member == "owner" || members.contains(row.member)) continue;
        json codes = json::array();
        for (const auto& code : row.codes) codes.push_back(code == "wh-W1" ? json("wh-" + w1) : code);
        hire(row.member, codes);
    }
    // 雪碧 comes later and is bought cheaper: the default order puts it
    // first, a sort by purchase price last.
    now += 1000;
    const json sprite{{"name", "雪碧"},
                      {"unit", "瓶"},
                      {"unit_list", {{{"unit", "瓶"}, {"scale", 1}}}},
                      {"sku_datas", {{{"unit", "瓶"}, {"name", ""}, {"skus", json::array()}, {"price", 250}, {"bid_price", 100}}}}};
    ASSERT_TRUE(succeeded(as_owner("goods/index/saveGoods", {{"goodsId", ""}, {"data", sprite}, {"version", "v2"}})));
    for (const auto& row : table) {
        SCOPED_TRACE(row.member);
        const auto& user = member(row.member);
        EXPECT_EQ(listed(user), row.listed);
        for (const auto& [letter, id] : documents) {
            const auto answer = as(user, "stock/orders/getOrders", {{"ordersId", id}});
            EXPECT_EQ(succeeded(answer), row.listed.contains(letter)) << letter << " " << answer.dump().substr(0, 200);
            if (!succeeded(answer)) {
                EXPECT_EQ(answer.value("message", ""), "单据不存在") << letter;
                continue;
            }
            const auto& line = answer["data"]["orders_goods"][0];
            EXPECT_EQ(line.contains("goods_price") && line.contains("total_money"), row.stock_prices) << letter;
            EXPECT_EQ(line.contains("goods_price") || line.contains("total_money"), row.stock_prices) << letter;
            EXPECT_EQ(line.contains("cost_price") && line.contains("cost_amount"), row.stock_costs) << letter;
            EXPECT_EQ(line.contains("cost_price") || line.contains("cost_amount"), row.stock_costs) << letter;
        }
        const auto sale = as(user, "sales/orders/getOrders", {{"ordersId", sales_order}});
        if (succeeded(sale)) EXPECT_EQ(sale["data"]["orders_goods"][0].contains("cost_price"), row.trading_costs);
        const auto goods = as(user, "goods/index/getGoods", {{"goodsId", goods_id}})["data"];
        EXPECT_EQ(goods.contains("last_bid_price"), row.last_bid_price);
        EXPECT_EQ(exports_costs(user), row.member == "owner") << "cost and profit are exported to administrators only";
        std::vector<std::string> names;
        for (const auto& record : rows(as(user, "goods/index/listGoods", {{"sortField", "bid_price"}, {"sortOrder", "desc"}}))) {
            names.push_back(record.value("name", ""));
        }
        EXPECT_EQ(names, (row.bid_price_order ? std::vector<std::string>{"可乐", "雪碧"} : std::vector<std::string>{"雪碧", "可乐"}));
    }
}

}  // namespace
}  // namespace cloud::testing
