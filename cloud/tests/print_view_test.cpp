// The print views of trading documents: what they hold, the lookup by
// number and who may read them.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "trading_fixture.hpp"

namespace cloud::testing {
namespace {

using nlohmann::json;

class PrintViewTest : public TradingFixture {
protected:
    PrintViewTest() : clerk(make_user("clerk")), printer(make_user("printer")), outsider(make_user("outsider")) {}

    json view(const SignedInUser& user, const std::string& kind, const std::string& key) {
        return as(user, path(kind, "getOrdersView"), {{"ordersId", key}, {"vtype", "print"}, {"vtplId", "a4"}});
    }

    SignedInUser clerk;
    SignedInUser printer;
    SignedInUser outsider;
};

TEST_F(PrintViewTest, HoldsTheDocumentCompanyPartyAndSavedLayoutOfEachKind) {
    store->transaction([&](db::Connection& db) {
        return db.run("INSERT INTO theme_data (company_id, name, data, update_time) VALUES (?, 'purchaseOrdersForm', '{\"cols\":3}', 0)",
                      owner.company_id);
    });
    for (const std::string kind : {"sales", "sales-refund", "purchase", "purchase-refund"}) {
        const std::string id = saved(kind, document(kind, json::array({line(2, 1250)})));
        const auto answer = view(owner, kind, id);
        ASSERT_TRUE(succeeded(answer)) << kind << ": " << answer.dump();
        const auto& data = answer["data"];
        EXPECT_EQ(data["orders"]["_id"], id) << kind;
        EXPECT_EQ(data["orders"]["orders_goods"].size(), 1u) << kind;
        EXPECT_TRUE(data["company"].contains("name")) << kind;
        const bool customer = kind.starts_with("sales");
        EXPECT_EQ(data["bizInfo"]["_id"], customer ? customer_id : supplier_id) << kind;
        const json layout = kind == "purchase" ? json{{"cols", 3}} : json::object();
        EXPECT_EQ(data["themeSet"], layout) << kind;
    }
}

TEST_F(PrintViewTest, FindsADocumentByItsNumberWithinCompanyAndKind) {
    const std::string id = saved("sales", document("sales", json::array({line(1, 100)})));
    const std::string number = view(owner, "sales", id)["data"]["orders"]["orders_no"];
    EXPECT_EQ(view(owner, "sales", number)["data"]["orders"]["_id"], id);
    EXPECT_FALSE(succeeded(view(owner, "purchase", number)));
    EXPECT_FALSE(succeeded(view(owner, "sales", "")));
    EXPECT_FALSE(succeeded(view(owner, "sales", "XS-none")));
}

TEST_F(PrintViewTest, NeedsTheKindsPrintCodeAndRefusesForeignDocuments) {
    const std::string id = saved("sales", document("sales", json::array({line(1, 100)})));
    add_member(clerk, owner.company_id, "user", {"sales-orders-query", "query-orders-all"});
    EXPECT_EQ(view(clerk, "sales", id).value("message", ""), "你的用户不具有此操作权限");
    add_member(printer, owner.company_id, "user", {"sales-orders-query", "query-orders-all", "sales-orders-print"});
    const auto printed = view(printer, "sales", id);
    EXPECT_TRUE(succeeded(printed)) << printed.dump();
    // Another company's member names the document in their own company.
    const auto foreign = act(path("sales", "getOrdersView"), {{"ordersId", id}}, outsider.token, outsider.company_id);
    EXPECT_FALSE(succeeded(foreign));
    EXPECT_FALSE(foreign.contains("data") && foreign["data"].is_object()) << foreign.dump();
}

}  // namespace
}  // namespace cloud::testing
