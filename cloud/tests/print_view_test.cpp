// The print views of trading documents, receipts and payments: what they
// hold, the lookup by number and who may read them.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "trading_fixture.hpp"

namespace cloud::testing {
namespace {

using nlohmann::json;

// `clerk` and `printer` are added to the owner's company inside each test with different
// permission codes; `outsider` is never added to it.
class PrintViewTest : public TradingFixture {
protected:
    PrintViewTest() : clerk(make_user("clerk")), printer(make_user("printer")), outsider(make_user("outsider")) {}

    json view(const SignedInUser& user, const std::string& kind, const std::string& key) {
        return view_at(user, path(kind, "getOrdersView"), key);
    }
    json view_at(const SignedInUser& user, const std::string& action, const std::string& key) {
        // Every view asks for the print variant with the `a4` layout.
        return as(user, action, {{"ordersId", key}, {"vtype", "print"}, {"vtplId", "a4"}});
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
        // Each kind gets one document holding a single line built by `line(2, 1250)`.
        const std::string id = saved(kind, document(kind, json::array({line(2, 1250)})));
        const auto answer = view(owner, kind, id);
        ASSERT_TRUE(succeeded(answer)) << kind << ": " << answer.dump();
        const auto& data = answer["data"];
        EXPECT_EQ(data["orders"]["_id"], id) << kind;
        EXPECT_EQ(data["orders"]["orders_goods"].size(), 1u) << kind;
        EXPECT_TRUE(data["company"].contains("name")) << kind;
        // Sales kinds are drawn up for the customer and purchase kinds for the supplier.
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
    // The same number looked up as a purchase fails, so the number lookup is limited to the kind.
    // An empty key or an unknown number also fails.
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
    // The refusal must not carry the document as an object in `data`.
    EXPECT_FALSE(foreign.contains("data") && foreign["data"].is_object()) << foreign.dump();
}

// An advance of 50.00 from the customer or to the supplier.
struct SettleCase {
    // The finance area under which the record is created and viewed.
    std::string kind;
    int settle_type;
    int biz_type;
    // The opposite finance kind, used to check that a number does not resolve across kinds.
    std::string other_kind;
};

const SettleCase settle_cases[] = {{"receipt", 30, 1, "payment"}, {"payment", 40, 2, "receipt"}};

TEST_F(PrintViewTest, ReceiptsAndPaymentsPrintWithTheirPartyAsTheReaderMaySeeIt) {
    ASSERT_TRUE(succeeded(
        as_owner("store/index/saveStore",
                 {{"storeId", customer_id}, {"data", {{"name", "华联超市"}, {"contact", "张三"}, {"telephone", "13800000000"}}}})));
    ASSERT_TRUE(
        succeeded(as_owner("supplierv2/index/saveSupplier",
                           {{"supplierId", supplier_id}, {"data", {{"name", "饮料批发"}, {"contact", "李四"}}}, {"version", "v2"}})));
    add_member(clerk, owner.company_id, "user", {"receipt-orders-query", "payment-orders-query", "query-orders-all"});
    add_member(printer, owner.company_id, "user",
               {"receipt-orders-query", "payment-orders-query", "query-orders-all", "receipt-orders-print", "payment-orders-print"});
    for (const auto& [kind, settle_type, biz_type, other_kind] : settle_cases) {
        const std::string area = "finance/" + kind + "/";
        const std::string party = biz_type == 1 ? customer_id : supplier_id;
        const json record{{"settle_type", settle_type},   {"biz_type", biz_type}, {"biz_id", party},
                          {"account_id", "10"},           {"actual_money", 5000}, {"discount_money", 0},
                          {"orders_list", json::array()}, {"orders_no", ""}};
        const auto created = as_owner(area + "createOrders", {{"data", record}});
        ASSERT_TRUE(succeeded(created)) << kind << ": " << created.dump();
        const std::string id = created["data"];

        const auto answer = view_at(owner, area + "getOrdersView", id);
        ASSERT_TRUE(succeeded(answer)) << kind << ": " << answer.dump();
        const auto& data = answer["data"];
        EXPECT_EQ(data["orders"]["_id"], id) << kind;
        EXPECT_EQ(data["orders"]["actual_money"], 5000) << kind;
        EXPECT_TRUE(data["company"].contains("name")) << kind;
        EXPECT_EQ(data["themeSet"], json::object()) << kind;
        EXPECT_EQ(data["bizInfo"]["_id"], party) << kind;
        EXPECT_EQ(data["bizInfo"]["contact"], biz_type == 1 ? "张三" : "李四") << kind;

        const std::string number = data["orders"]["orders_no"];
        EXPECT_EQ(view_at(owner, area + "getOrdersView", number)["data"]["orders"]["_id"], id) << kind;
        // The same number under the other finance kind must not be found.
        EXPECT_FALSE(succeeded(view_at(owner, "finance/" + other_kind + "/getOrdersView", number))) << kind;
        EXPECT_FALSE(succeeded(view_at(owner, area + "getOrdersView", ""))) << kind;

        // Without the kind's print code, `clerk` is refused even though it holds
        // `query-orders-all`.
        EXPECT_EQ(view_at(clerk, area + "getOrdersView", id).value("message", ""), "你的用户不具有此操作权限") << kind;
        const auto printed = view_at(printer, area + "getOrdersView", id);
        ASSERT_TRUE(succeeded(printed)) << kind << ": " << printed.dump();
        // Customers are kept per member: one not seen prints by the name the record keeps.
        const json seen = biz_type == 1 ? json{{"_id", party}, {"name", "华联超市"}} : data["bizInfo"];
        // For payments the printer sees exactly the supplier details the owner saw.
        EXPECT_EQ(printed["data"]["bizInfo"], seen) << kind;

        const auto foreign = act(area + "getOrdersView", {{"ordersId", id}}, outsider.token, outsider.company_id);
        EXPECT_FALSE(succeeded(foreign)) << kind;
        EXPECT_FALSE(foreign.contains("data") && foreign["data"].is_object()) << foreign.dump();
    }
}

}  // namespace
}  // namespace cloud::testing
