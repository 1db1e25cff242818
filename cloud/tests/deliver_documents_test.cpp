// Delivery documents: who may step them in which state, what a save
// refuses and keeps, creation from sales orders and the sales order's
// read of them.
#include <gtest/gtest.h>

#include "deliver_fixture.hpp"

namespace cloud::testing {
namespace {

using nlohmann::json;

class DeliverDocumentsTest : public DeliverFixture {
protected:
    // Counts deliver documents across every company, so a refused save can be shown to have stored
    // nothing.
    std::int64_t documents() { return count("SELECT COUNT(*) FROM deliver_orders"); }
};

// Each row makes a fresh document as the clerk, forces its state through the database, then tries
// one step as one caller. The creator may edit or delete only in state 0, and approval needs the
// approve code or the owner. Completion needs state 1 and here succeeds only for the owner. State
// 2 refuses even the owner's edit, and in state 9 only the owner may delete.
TEST_F(DeliverDocumentsTest, StepsFollowStateCreatorAndCodes) {
    const auto clerk = hire("clerk", {"deliver-orders-create"});
    const auto approver = hire("approver", {"deliver-orders-approve", "query-orders-all"});
    const auto deleter = hire("deleter", {"deliver-orders-delete", "query-orders-all"});
    const auto stranger = hire("stranger", {"query-orders-all"});
    // One expected outcome: the document's state before the call, who calls, the action name under
    // deliver/orders/, and whether the call should succeed.
    struct Row {
        int state;
        const SignedInUser* caller;
        std::string action;
        bool allowed;
    };
    const std::vector<Row> rows{
        {0, &clerk, "approvedOrders", false},    {0, &approver, "approvedOrders", true}, {0, &owner, "approvedOrders", true},
        {1, &approver, "approvedOrders", false}, {1, &clerk, "completeOrders", false},   {1, &approver, "completeOrders", false},
        {1, &owner, "completeOrders", true},     {0, &owner, "completeOrders", false},   {0, &clerk, "saveOrders", true},
        {1, &clerk, "saveOrders", false},        {1, &approver, "saveOrders", true},     {2, &owner, "saveOrders", false},
        {0, &stranger, "saveOrders", false},     {0, &clerk, "deleteOrders", true},      {1, &clerk, "deleteOrders", false},
        {1, &deleter, "deleteOrders", true},     {9, &deleter, "deleteOrders", false},   {9, &owner, "deleteOrders", true},
        {0, &stranger, "deleteOrders", false},
    };
    for (const auto& row : rows) {
        const auto id = hand_entry(clerk);
        set_state(id, row.state);
        // A save sends the id with a changed remark; every other step sends only ordersId.
        const json data = row.action == "saveOrders" ? json{{"id", id}, {"data", {{"remark", "改"}}}} : json{{"ordersId", id}};
        const auto answer = as(*row.caller, "deliver/orders/" + row.action, data);
        EXPECT_EQ(succeeded(answer), row.allowed) << row.action << " in state " << row.state << ": " << answer.dump();
    }
}

TEST_F(DeliverDocumentsTest, AMemberSeesOnlyTheirOwnDocumentsWithoutTheQueryAllCode) {
    const auto clerk = hire("clerk", {"deliver-orders-create", "deliver-orders-query"});
    const auto mine = hand_entry(clerk);
    const auto theirs = hand_entry(owner);
    // Without the query-all code, the plain list holds only the clerk's own document. Asking for
    // both ids filters out the owner's document rather than failing.
    EXPECT_EQ(rows(as(clerk, "deliver/orders/listOrders", json::object())).size(), 1u);
    const auto by_ids = rows(as(clerk, "deliver/orders/listOrders", {{"ordersIds", {theirs, mine}}}));
    ASSERT_EQ(by_ids.size(), 1u);
    EXPECT_EQ(by_ids[0]["_id"], mine);
    // Fetching the owner's document by its id is refused outright.
    EXPECT_FALSE(succeeded(as(clerk, "deliver/orders/getOrders", {{"ordersId", theirs}})));
    EXPECT_TRUE(succeeded(as(clerk, "deliver/orders/getOrders", {{"ordersId", mine}})));
}

// Each case changes one field of a valid document. The save must fail with a message that contains
// the expected text, and once all cases have run no document may exist.
TEST_F(DeliverDocumentsTest, ACreateRefusesEachBrokenFieldByNameAndStoresNothing) {
    const struct {
        json changes;
        std::string message;
    } cases[] = {
        {{{"rec_man", {{"contact", ""}}}}, "收件信息：联系人不能为空"},
        {{{"rec_man", {{"mobile", ""}}}}, "收件信息：联系电话不能为空"},
        {{{"rec_man", {{"regions", json::array()}}}}, "收件信息：请选择所属地区"},
        {{{"rec_man", {{"address", ""}}}}, "收件信息：联系地址不能为空"},
        {{{"goods_name", ""}}, "请填写物品名称"},
        {{{"remark", std::string(201, 'x')}}, "备注信息不能超过200个字符"},
        {{{"weight", -1}}, "货物重量不能小于0"},
        {{{"volume", -0.5}}, "货物体积不能小于0"},
        {{{"imgs", {"https://127.0.0.1:8791/cloud-file/other/a.png"}}}, "附件图片不正确"},
        {{{"imgs", {"a", "b", "c", "d"}}}, "附件图片最多3张"},
        {{{"fee_money", 1.234}}, "快递费用"},
        {{{"fee_money", -1}}, "快递费用不能小于0"},
        {{{"fee_paytype", 5}}, "费用支付方式不正确"},
        {{{"orders_date", 12}}, "发货日期"},
    };
    for (const auto& c : cases) {
        json data{{"orders_date", now}, {"rec_man", receiver()}, {"goods_name", "可乐"}};
        // merge_patch merges the nested rec_man object field by field, so each case breaks only
        // the named field and keeps the rest of receiver(). Arrays such as regions and imgs are
        // replaced whole.
        data.merge_patch(c.changes);
        const auto answer = as_owner("deliver/orders/saveOrders", {{"data", data}, {"id", ""}});
        EXPECT_FALSE(succeeded(answer)) << c.changes.dump();
        // Matched as a substring, because some expected texts, such as the fee and date ones, are
        // only the field's name.
        EXPECT_NE(answer.value("message", "").find(c.message), std::string::npos) << answer.dump();
    }
    EXPECT_EQ(documents(), 0);
}

// receiver() sends its own addressfull text, but the stored value must be rebuilt from regions and
// address joined by spaces. weight 0.5 comes from the defaults of hand_entry.
TEST_F(DeliverDocumentsTest, ACreateNumbersTheDocumentAndRecomputesTheFullAddress) {
    const auto id = hand_entry(owner, {{"fee_money", 12.5}});
    const auto record = as_owner("deliver/orders/getOrders", {{"ordersId", id}})["data"];
    EXPECT_EQ(record["state"], 0);
    EXPECT_TRUE(record["orders_no"].get<std::string>().starts_with("FH"));
    EXPECT_EQ(record["create_uid"], owner.user_id);
    EXPECT_EQ(record["rec_man"]["addressfull"], "湖北省 武汉市 洪山区 珞喻路100号");
    EXPECT_EQ(record["fee_money"], 12.5);
    EXPECT_EQ(record["weight"], 0.5);
}

// Builds a document from a sales order's express record that carries a stored picture, approves it
// and deploys it so it gets a waybill. It then saves a plain form over it. Fields tied to the
// source order, the numbering, the creator, the waybills and the images must stay as they were,
// while remark and weight change.
TEST_F(DeliverDocumentsTest, AnEditMergesWhatItCarriesAndKeepsLinkWaybillsAndLines) {
    // Sets the deliver app's cnToken, so the deploy below can obtain a waybill from the platform.
    authorise();
    const auto order_id = sales_order();
    const json address{{"type", "deliver"}, {"deliverType", 1}, {"deliverDate", now}, {"bizInfo", receiver()}};
    // Sets a delivery address on the sales order. The express record below carries no receiver or
    // goods of its own, yet the document ends up with the order's customer and goods name.
    ASSERT_TRUE(succeeded(as_owner("sales/orders/updateOrders", {{"ordersId", order_id}, {"upDatas", {address}}})));
    const std::string picture = "cloud-file/" + owner.company_id + "/box.png";
    // Registers the picture as the owner's uploaded file, so the image URL under the company's own
    // path is accepted; an unregistered path is refused in the create test.
    store->transaction([&](db::Connection& db) {
        return db.run("INSERT INTO files(upload_id, path, user_id, state, expires_at, create_time) VALUES ('u1', ?, ?, 1, 0, 0)", picture,
                      owner.user_id);
    });
    const json record{{"rel_id", order_id}, {"express_code", "yunda"}, {"imgs", {"https://127.0.0.1:8791/" + picture}}};
    ASSERT_TRUE(succeeded(as_owner("deliver/orders/saveOrders", {{"data", record}, {"from", "express-record"}, {"id", ""}})));
    const std::string id = rows(as_owner("deliver/orders/listOrders", {{"ordersIds", {order_id}}}))[0]["_id"];
    ASSERT_TRUE(succeeded(as_owner("deliver/orders/approvedOrders", {{"ordersId", id}})));
    ASSERT_TRUE(succeeded(deploy(owner, id)));
    const auto before = as_owner("deliver/orders/getOrders", {{"ordersId", id}})["data"];
    EXPECT_EQ(before["imgs"].size(), 1u);
    EXPECT_EQ(before["express_rets"].size(), 1u);
    EXPECT_EQ(before["goods_name"], "可乐");
    EXPECT_EQ(before["rec_id"], customer_id);
    // Sending rel_no X in the edit must not replace the linked order's number.
    const json edit{{"orders_date", now}, {"rec_man", receiver()}, {"rel_no", "X"},   {"goods_name", "可乐"},
                    {"weight", 2},        {"volume", 0},           {"remark", "改过"}};
    ASSERT_TRUE(succeeded(as_owner("deliver/orders/saveOrders", {{"data", edit}, {"id", id}})));
    const auto after = as_owner("deliver/orders/getOrders", {{"ordersId", id}})["data"];
    for (const char* kept :
         {"rel_id", "rel_no", "rel_type", "rec_id", "orders_goods", "orders_no", "create_uid", "express_rets", "express_no", "imgs"}) {
        EXPECT_EQ(after[kept], before[kept]) << kept;
    }
    EXPECT_EQ(after["remark"], "改过");
    EXPECT_EQ(after["weight"], 2);
}

// Three refusals: an order the clerk cannot see, an id that does not exist, and an order moved to
// state 9. None of them may leave a document behind.
TEST_F(DeliverDocumentsTest, AnExpressRecordNeedsALiveVisibleOpenSalesOrder) {
    const auto order_id = sales_order();
    const auto clerk = hire("clerk", {"sales-orders-deliver"});
    const auto express = [&](const SignedInUser& user, const std::string& rel_id) {
        return as(user, "deliver/orders/saveOrders", {{"data", {{"rel_id", rel_id}}}, {"from", "express-record"}, {"id", ""}});
    };
    EXPECT_FALSE(succeeded(express(clerk, order_id)));  // the owner's order, not visible to the clerk
    EXPECT_FALSE(succeeded(express(owner, "nope")));
    store->transaction([&](db::Connection& db) { return db.run("UPDATE trading_orders SET state = 9 WHERE id = ?", order_id); });
    EXPECT_FALSE(succeeded(express(owner, order_id)));
    EXPECT_EQ(documents(), 0);
}

// A batch with one incomplete receiver is refused as a whole. A complete batch makes one document
// per order, and each order lists its document's id and reads its fields back. Deleting a document
// removes its id from the order.
TEST_F(DeliverDocumentsTest, CreatesOneDocumentPerSalesOrderLinkedBothWays) {
    const auto first = sales_order();
    const auto second = sales_order();
    const auto item = [&](const std::string& id, json receiver) {
        return json{{"ordersId", id}, {"ordersNo", ""}, {"deliverDate", now}, {"bizInfo", receiver}, {"remark", "批量"}};
    };
    // The second order's receiver has no contact.
    auto incomplete = receiver();
    incomplete["contact"] = "";
    const auto refused =
        as_owner("deliver/orders/createOrdersByWith", {{"datas", {item(first, receiver()), item(second, incomplete)}}, {"type", "sales"}});
    EXPECT_NE(refused.value("message", "").find("联系人不能为空"), std::string::npos) << refused.dump();
    // Not even the first, valid item of the refused batch was stored.
    EXPECT_EQ(documents(), 0);

    const auto created =
        as_owner("deliver/orders/createOrdersByWith", {{"datas", {item(first, receiver()), item(second, receiver())}}, {"type", "sales"}});
    ASSERT_TRUE(succeeded(created)) << created.dump();
    ASSERT_EQ(created["data"].size(), 2u);
    const auto sales = as_owner("sales/orders/getOrders", {{"ordersId", first}})["data"];
    EXPECT_EQ(sales["deliver_orders_ids"], json::array({created["data"][0]}));
    EXPECT_EQ(sales["deliver_orders"][0]["rec_man"]["name"], "华联超市");
    EXPECT_EQ(sales["deliver_orders"][0]["goods_name"], "可乐");
    EXPECT_EQ(sales["deliver_orders"][0]["remark"], "批量");

    ASSERT_TRUE(succeeded(as_owner("deliver/orders/deleteOrders", {{"ordersId", created["data"][0]}})));
    EXPECT_EQ(as_owner("sales/orders/getOrders", {{"ordersId", first}})["data"]["deliver_orders_ids"], json::array());
}

// Two documents exist here: one linked to the sales order and one approved by hand. State 1 finds
// only one of them, and ordersIds matches either a source order's id or a document's own id. A
// page of one row still reports a total of 2.
TEST_F(DeliverDocumentsTest, ListsByStateAndBySourceOrDocumentIds) {
    const auto order_id = sales_order();
    const auto linked = as_owner("deliver/orders/createOrdersByWith",
                                 {{"datas", {{{"ordersId", order_id}, {"deliverDate", now}, {"bizInfo", receiver()}}}}, {"type", "sales"}});
    const auto approved = approved_deliver();
    EXPECT_EQ(rows(as_owner("deliver/orders/listOrders", {{"state", 1}})).size(), 1u);
    EXPECT_EQ(rows(as_owner("deliver/orders/listOrders", {{"ordersIds", {order_id}}}))[0]["_id"], linked["data"][0]);
    EXPECT_EQ(rows(as_owner("deliver/orders/listOrders", {{"ordersIds", {approved}}}))[0]["_id"], approved);
    const auto page = as_owner("deliver/orders/listOrders", {{"pageNo", 1}, {"pageSize", 1}})["data"];
    EXPECT_EQ(page["total"], 2);
}

}  // namespace
}  // namespace cloud::testing
