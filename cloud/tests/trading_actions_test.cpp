// Trading documents through the actions: figures recomputed by the cloud,
// the life cycle per kind, scope and numbering.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "cloud/documents/settlement.hpp"
#include "trading_fixture.hpp"

namespace cloud::testing {
namespace {

using nlohmann::json;

// clerk and boss hold no rights in owner's company until hire grants them some.
class TradingActionsTest : public TradingFixture {
protected:
    TradingActionsTest() : clerk(make_user("clerk")), boss(make_user("boss")) {}

    // Joins owner's company with role "user" and exactly the listed permission codes.
    void hire(const SignedInUser& user, const json& codes) { add_member(user, owner.company_id, "user", codes); }

    json get(const SignedInUser& user, const std::string& kind, const std::string& id) {
        return as(user, path(kind, "getOrders"), {{"ordersId", id}});
    }

    // Sends only ordersId, so the action decides from the stored state and the caller's rights
    // alone.
    json step(const SignedInUser& user, const std::string& kind, const std::string& action, const std::string& id) {
        return as(user, path(kind, action), {{"ordersId", id}});
    }

    // Sets the state directly, standing in for the stock step.
    void force_state(const std::string& id, int state) {
        // Writes the column directly, skipping the action's permission and state checks, so a case
        // can start from any state.
        store->transaction([&](db::Connection& db) { return db.run("UPDATE trading_orders SET state = ? WHERE id = ?", state, id); });
    }

    SignedInUser clerk;
    SignedInUser boss;
};

TEST_F(TradingActionsTest, RecomputesLineAmountsWithinOneRoundingStep) {
    struct Case {
        const char* name;
        json line;
        const char* refusal;  // empty: saved
    };
    const std::vector<Case> cases{
        {"plain", line(3, 250), ""},
        {"tie rounded either way", line(3, 33.5, 100.4), ""},
        {"tie rounded up", line(3, 33.5, 100.6), ""},
        {"two steps off", line(3, 33.5, 100.7), "第1行商品：金额与数量、单价不符（应为1.005元）"},
        {"tampered", line(2, 250, 400), "第1行商品：金额与数量、单价不符（应为5元）"},
        {"boxes", line(2, 2800, "箱"), ""},
        {"unknown unit", line(2, 2800, "桶"), "第1行商品：单位【桶】不属于该商品"},
        {"zero count", line(0, 250), "第1行商品：数量不能为0"},
        {"negative without reverse", line(-2, 250), "第1行商品：数量不能小于0"},
        {"reverse line",
         [&] {
             // The reverse flag is what makes a negative count acceptable.
             auto reversed = line(-2, 250);
             reversed["reverse"] = true;
             return reversed;
         }(),
         ""},
        {"negative price", line(1, -5), "第1行商品：单价不能小于0"},
        {"rate above 999",
         [&] {
             auto rated = line(1, 250);
             // Rates must lie in 0 to 999, so 1000 is the first refused value.
             rated["goods_rate"] = 1000;
             return rated;
         }(),
         "第1行商品：折扣须在0～999之间"},
        {"three decimals of a fen", line(1, 2.505, 2.505), "第1行商品：单价的小数位数过多"},
        {"free text", {{"goods_name", "运费"}, {"goods_cnt", 1}, {"goods_price", 500}, {"total_money", 500}}, ""},
        {"unknown goods",
         [&] {
             auto unknown = line(1, 250);
             unknown["goods_id"] = "nope";
             return unknown;
         }(),
         "第1行商品：商品不存在"},
    };
    for (const auto& c : cases) {
        // Each case saves a new sales document holding only its own line, so cases do not affect
        // one another.
        const auto answer = save(owner, "sales", document("sales", json::array({c.line})));
        if (std::string{c.refusal}.empty()) {
            EXPECT_TRUE(succeeded(answer)) << c.name << ": " << answer.dump();
        } else {
            EXPECT_EQ(answer.value("message", ""), c.refusal) << c.name << ": " << answer.dump();
        }
    }
}

// The sales form layout chooses how total_money is checked. With bhTotalMoneyFunc, 91.44 at 300
// must total 30000 (91.44 / 0.9144 × 300). With bhMiTotalMoneyFunc, 100 at 300 must total 27432
// (100 × 0.9144 × 300). The expression 2 × 2.50 + 1 yuan gives 600 fen.
TEST_F(TradingActionsTest, FollowsTheCompanyLayoutOfTheAmount) {
    struct Case {
        const char* name;
        json column;
        json line;
        const char* refusal;
    };
    const auto fabric = [&](double metres, double price, double total) {
        auto fabric_line = line(metres, price, total);
        return fabric_line;
    };
    const std::vector<Case> cases{
        {"by the yard", {{"name", "total_money"}, {"valueFunc", "bhTotalMoneyFunc"}}, fabric(91.44, 300, 30000), ""},
        {"by the metre", {{"name", "total_money"}, {"valueFunc", "bhMiTotalMoneyFunc"}}, fabric(100, 300, 27432), ""},
        {"expression in yuan",
         {{"name", "total_money"}, {"valueFunc", "comTotalMoneyFunc"}, {"valueArgs", "{goods_cnt}*{goods_price}+1"}},
         line(2, 250, 600),
         ""},
        {"expression failing",
         {{"name", "total_money"}, {"label", "金额"}, {"valueFunc", "comTotalMoneyFunc"}, {"valueArgs", "5 5"}},
         line(2, 250),
         "字段[金额]，计算错误：5 5"},
        {"malformed function", {{"name", "total_money"}, {"valueFunc", "toString"}}, line(2, 250), ""},
    };
    for (const auto& c : cases) {
        const json layout{{"tableColumns", json::array({c.column})}};
        // Each case overwrites the stored salesOrdersForm layout before its save, so only its own
        // column applies. An unknown valueFunc such as toString does not block the save.
        ASSERT_TRUE(succeeded(as_owner("system/setting/saveThemeData", {{"name", "salesOrdersForm"}, {"data", layout}})));
        const auto answer = save(owner, "sales", document("sales", json::array({c.line})));
        if (std::string{c.refusal}.empty()) {
            EXPECT_TRUE(succeeded(answer)) << c.name << ": " << answer.dump();
        } else {
            EXPECT_EQ(answer.value("message", ""), c.refusal) << c.name;
        }
    }
}

// Header totals must match the lines: 5 × 250 = 1250 goods, plus fee 100 minus discount 50, gives
// 1300. A discount above 1250 or below 0 and a negative fee are refused.
TEST_F(TradingActionsTest, RefusesHeaderFiguresThatDifferFromTheLines) {
    struct Case {
        const char* name;
        json header;
        const char* refusal;
    };
    const std::vector<Case> cases{
        {"agreeing",
         {{"goods_total_money", 1250}, {"orders_extend_fee", 100}, {"orders_discount_money", 50}, {"orders_total_money", 1300}},
         ""},
        {"tampered goods amount", {{"goods_total_money", 1000}}, "商品金额与商品明细不符"},
        {"tampered order amount", {{"orders_total_money", 1}}, "订单金额与商品明细不符"},
        {"tampered count", {{"goods_total_count", 4}}, "商品数量与商品明细不符"},
        {"discount above goods", {{"orders_discount_money", 1251}}, "整单优惠不能小于0或大于商品金额"},
        {"negative discount", {{"orders_discount_money", -1}}, "整单优惠不能小于0或大于商品金额"},
        {"negative fee", {{"orders_extend_fee", -1}}, "其他费用不能小于0"},
    };
    for (const auto& c : cases) {
        auto data = document("sales", json::array({line(5, 250)}));
        // update merges the case's fields over the document, replacing only those keys.
        data.update(c.header);
        const auto answer = save(owner, "sales", data);
        if (std::string{c.refusal}.empty()) {
            ASSERT_TRUE(succeeded(answer)) << c.name << ": " << answer.dump();
            // A successful save returns the new id in data.
            const auto record = get(owner, "sales", answer["data"])["data"];
            EXPECT_EQ(record["orders_total_money"], 1300);
            EXPECT_EQ(record["unsettle_money"], 1300);
            EXPECT_EQ(record["goods_total_count"], 5);
        } else {
            EXPECT_EQ(answer.value("message", ""), c.refusal) << c.name;
        }
    }
}

TEST_F(TradingActionsTest, KeepsNumbersUniqueAndTakesTheCreatorFromTheSession) {
    auto data = document("purchase", json::array({line(1, 150)}));
    data["orders_no"] = "CG-HAND-1";
    data["create_uid"] = "someone-else";
    // The hand-set number is kept, while create_uid and state from the request are ignored on
    // save.
    data["state"] = 9;
    const auto id = saved("purchase", data);
    // Saving the same number again as a new document is refused.
    EXPECT_EQ(save(owner, "purchase", data).value("message", ""), "单据编号已存在：CG-HAND-1");
    auto edited = data;
    edited["orders_no"] = "CG-OTHER";
    // The edit succeeds, but the stored number stays CG-HAND-1, as checked below.
    ASSERT_TRUE(succeeded(save(owner, "purchase", edited, id)));
    const auto record = get(owner, "purchase", id)["data"];
    EXPECT_EQ(record["orders_no"], "CG-HAND-1");
    EXPECT_EQ(record["state"], 0);
    EXPECT_EQ(record["create_uid"], owner.user_id);
    // A voided number is never handed out again.
    ASSERT_TRUE(succeeded(step(owner, "purchase", "deleteOrders", id)));
    // Voiding keeps the number reserved.
    EXPECT_EQ(save(owner, "purchase", data).value("message", ""), "单据编号已存在：CG-HAND-1");
    EXPECT_EQ(get(owner, "purchase", id).value("message", ""), "单据已作废");
}

// (kind, caller, action, state before) → outcome, for every kind.
TEST_F(TradingActionsTest, StepsFollowStatePermissionAndCreator) {
    // clerk may create and query. boss holds query-all, approval, delivery, completion and cancel
    // codes, but no create code.
    hire(clerk, {"sales-orders-query", "sales-orders-create", "purchase-orders-query", "purchase-orders-create", "sales-refund-query",
                 "sales-refund-create"});
    hire(boss, {"query-orders-all", "sales-orders-approve", "sales-orders-complete", "sales-orders-deliver", "sales-orders-cancel",
                "purchase-orders-approve", "approve-orders-all", "sales-refund-cancel", "sales-refund-complete"});
    struct Case {
        const char* kind;
        const SignedInUser* caller;
        const char* action;
        int before;
        int after;            // -1: refused
        const char* refusal;  // checked when refused
    };
    // Transitions shown are approve 0→1, deliver 2→3, sales complete 4→9, refund complete 3→9 and
    // cancel 3→2. Cancel 9→0 works for owner but not boss. Delete is allowed for clerk at 0, boss
    // at 1, and owner at 2 only after undoing stock.
    const std::vector<Case> cases{
        {"sales", &clerk, "approvedOrders", 0, -1, "你的用户不具有此操作权限"},
        {"sales", &boss, "approvedOrders", 0, 1, ""},
        {"sales", &boss, "approvedOrders", 1, -1, "单据状态已变更，请刷新后重试"},
        {"sales", &boss, "deliverOrders", 1, -1, "单据状态已变更，请刷新后重试"},
        {"sales", &boss, "deliverOrders", 2, 3, ""},
        {"sales", &clerk, "deliverOrders", 2, -1, "你的用户不具有此操作权限"},
        {"sales", &boss, "completeOrders", 2, -1, "单据状态已变更，请刷新后重试"},
        {"sales", &boss, "completeOrders", 4, 9, ""},
        {"sales", &boss, "cancelOrders", 3, 2, ""},
        {"sales", &boss, "cancelOrders", 9, -1, "你的用户不具有此操作权限"},
        {"sales", &owner, "cancelOrders", 9, 0, ""},
        {"sales", &clerk, "deleteOrders", 0, 0, ""},
        {"sales", &clerk, "deleteOrders", 1, -1, "你的用户不具有此操作权限"},
        {"sales", &boss, "deleteOrders", 1, 1, ""},
        {"sales", &boss, "deleteOrders", 2, -1, "你的用户不具有此操作权限"},
        {"sales", &owner, "deleteOrders", 2, -1, "请先撤销出入库"},
        {"purchase", &boss, "approvedOrders", 0, 1, ""},
        {"purchase", &clerk, "approvedOrders", 0, -1, "你的用户不具有此操作权限"},
        {"sales-refund", &boss, "cancelOrders", 3, -1, "单据状态已变更，请刷新后重试"},
        {"sales-refund", &boss, "completeOrders", 3, 9, ""},
    };
    for (const auto& c : cases) {
        const std::string kind = c.kind;
        // clerk creates every case's document, so clerk is always its creator.
        const auto created = save(clerk, kind, document(kind, json::array({line(1, 250)})));
        ASSERT_TRUE(succeeded(created)) << c.action << ": " << created.dump();
        const std::string id = created["data"];
        force_state(id, c.before);
        // When forced to 2, the lines are also marked fully stocked so the document matches a
        // stocked one.
        if (c.before == 2) {
            // A document at 2 has stocked lines.
            store->transaction(
                [&](db::Connection& db) { return db.run("UPDATE trading_lines SET stock_cnt = goods_cnt WHERE orders_id = ?", id); });
        }
        const auto answer = step(*c.caller, kind, c.action, id);
        const std::string label = kind + " " + c.action + " from " + std::to_string(c.before);
        // -1 marks a refused step, whose message is compared instead of the state.
        if (c.after < 0) {
            EXPECT_EQ(answer.value("message", ""), c.refusal) << label;
            continue;
        }
        ASSERT_TRUE(succeeded(answer)) << label << ": " << answer.dump();
        // A deleted document reads back as voided, so its state cannot be compared.
        if (std::string{c.action} == "deleteOrders") {
            EXPECT_EQ(get(owner, kind, id).value("message", ""), "单据已作废") << label;
        } else {
            EXPECT_EQ(get(owner, kind, id)["data"]["state"], c.after) << label;
        }
    }
}

// Cancel returns a completed document to the state it had before completion, here 3, and the
// approver's name is recorded on approval.
TEST_F(TradingActionsTest, ApprovingAndCompletingRecordTheApproverAndThePriorState) {
    const auto id = saved("sales", document("sales", json::array({line(1, 250)})));
    ASSERT_TRUE(succeeded(step(owner, "sales", "approvedOrders", id)));
    EXPECT_EQ(get(owner, "sales", id)["data"]["approved_name"], "owner");
    force_state(id, 3);
    ASSERT_TRUE(succeeded(step(owner, "sales", "completeOrders", id)));
    ASSERT_TRUE(succeeded(step(owner, "sales", "cancelOrders", id)));
    EXPECT_EQ(get(owner, "sales", id)["data"]["state"], 3);
}

// Without query-orders-all a member's list and reads exclude others' documents, which answer as if
// they did not exist.
TEST_F(TradingActionsTest, MembersWithoutQueryAllSeeOnlyTheirOwnDocuments) {
    hire(clerk, {"sales-orders-query", "sales-orders-create", "sales-orders-approve"});
    const auto owners = saved("sales", document("sales", json::array({line(1, 250)})));
    ASSERT_TRUE(succeeded(save(clerk, "sales", document("sales", json::array({line(2, 250)})))));
    const auto listed = rows(as(clerk, "sales/orders/listOrders", {{"pageNo", 1}, {"pageSize", 20}}));
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0]["goods_total_count"], 2);
    EXPECT_EQ(get(clerk, "sales", owners).value("message", ""), "单据不存在");
    // Steps on another's document also see it as absent, even with the approve code.
    EXPECT_EQ(step(clerk, "sales", "approvedOrders", owners).value("message", ""), "单据不存在");
    // Purchase and cost figures stay hidden without the price codes.
    auto priced = line(1, 250);
    priced["bid_price"] = 150;
    priced["cost_price"] = 120;
    const std::string mine = listed[0]["_id"];
    // The clerk's own document is saved with purchase and cost prices, which its read then leaves
    // out.
    ASSERT_TRUE(succeeded(save(clerk, "sales", document("sales", json::array({priced})), mine)));
    const auto line_read = get(clerk, "sales", mine)["data"]["orders_goods"][0];
    EXPECT_FALSE(line_read.contains("bid_price"));
    EXPECT_FALSE(line_read.contains("cost_price"));
}

TEST_F(TradingActionsTest, ListsByTheScreensFilters) {
    const auto first = saved("sales", document("sales", json::array({line(1, 250)})));
    // Gives the second document a later create_date, so the default order puts it first.
    now += 1000;
    auto remarked = document("sales", json::array({line(2, 2800, "箱")}));
    remarked["remark"] = "加急配送";
    const auto second = saved("sales", remarked);
    ASSERT_TRUE(succeeded(step(owner, "sales", "approvedOrders", second)));
    const auto ids = [&](const json& filters) {
        std::vector<std::string> found;
        for (const auto& row : rows(as_owner("sales/orders/listOrders", filters))) found.push_back(row["_id"]);
        return found;
    };
    const std::vector<std::string> both_new_first{second, first};
    // An empty state filter applies no state condition.
    EXPECT_EQ(ids({{"state", ""}}), both_new_first);
    // Only the second document was approved, into state 1.
    EXPECT_EQ(ids({{"state", {1}}}), std::vector<std::string>{second});
    EXPECT_EQ(ids({{"keyword", "加急"}, {"keytype", "remark"}}), std::vector<std::string>{second});
    // The keyword is matched only in the column keytype names.
    EXPECT_EQ(ids({{"keyword", "加急"}, {"keytype", "orderno"}}), std::vector<std::string>{});
    EXPECT_EQ(ids({{"keyword", "可乐"}, {"keytype", "goods"}}), both_new_first);
    EXPECT_EQ(ids({{"keyword", "华联"}, {"keytype", "store"}}), both_new_first);
    EXPECT_EQ(ids({{"goodsId", goods_id}, {"ordersIds", {first}}}), std::vector<std::string>{first});
    // Both are unsettled, and sortFields orders them oldest first.
    EXPECT_EQ(ids({{"settleState", "unsettle"}, {"sortFields", {"create_date", "asc"}}}), (std::vector<std::string>{first, second}));
    // Second's 2 boxes at 2800 outweigh first's 250, so a descending total puts it first.
    EXPECT_EQ(ids({{"sortField", {"orders_total_money", "desc"}}}), both_new_first);
    EXPECT_EQ(ids({{"storeId", "nobody"}}), std::vector<std::string>{});
    // An administrator's own documents without a salesman count as the creator's.
    const auto member = store->read([&](db::Connection& db) {
        auto row = db.query("SELECT id FROM members WHERE user_id = ?", owner.user_id);
        return row.next() ? row.text(0) : std::string{};
    });
    // Neither document names a salesman, yet filtering by the owner's member id finds both.
    EXPECT_EQ(ids({{"memberIds", {*member}}}), both_new_first);
    EXPECT_EQ(ids({{"memberIds", {"someone"}}}), std::vector<std::string>{});
}

// A sales order saved with prepare_id adds its counts to the reservation's matching lines as
// sales_goods_cnt.
TEST_F(TradingActionsTest, AReservationCountsWhatItsLiveSalesOrdersTook) {
    const auto reservation = saved("sales", document("sales", json::array({line(10, 250), line(2, 2800, "箱")})));
    const auto taken = [&] {
        std::vector<json> counts;
        const auto read = get(owner, "sales", reservation);
        for (const auto& entry : read["data"]["orders_goods"]) counts.push_back(entry["sales_goods_cnt"]);
        return counts;
    };
    const auto from_reservation = [&](const json& lines) {
        auto data = document("sales", lines);
        data["prepare_id"] = reservation;
        return saved("sales", data);
    };
    const auto first = from_reservation(json::array({line(4, 250)}));
    // First takes 4 bottles and no boxes.
    EXPECT_EQ(taken(), (std::vector<json>{4, 0}));
    const auto second = from_reservation(json::array({line(6, 250), line(1, 2800, "箱")}));
    // 4 + 6 = 10 bottles and 1 box.
    EXPECT_EQ(taken(), (std::vector<json>{10, 1}));
    // Editing the reservation keeps the counts; a sent count is not taken.
    auto lines = get(owner, "sales", reservation)["data"]["orders_goods"];
    // The client-sent sales_goods_cnt is ignored; the counts still follow the live orders.
    lines[0]["sales_goods_cnt"] = 0;
    ASSERT_TRUE(succeeded(save(owner, "sales", document("sales", lines), reservation)));
    EXPECT_EQ(taken(), (std::vector<json>{10, 1}));
    ASSERT_TRUE(succeeded(step(owner, "sales", "deleteOrders", first)));
    // Voiding first releases its 4 bottles: 10 − 4 = 6.
    EXPECT_EQ(taken(), (std::vector<json>{6, 1}));

    auto unknown = document("sales", json::array({line(1, 250)}));
    unknown["prepare_id"] = "nothing";
    // A prepare_id naming no document is refused.
    EXPECT_EQ(save(owner, "sales", unknown).value("message", ""), "预订单不存在");
    // An order stays editable once its reservation is voided.
    ASSERT_TRUE(succeeded(step(owner, "sales", "deleteOrders", reservation)));
    auto edited = document("sales", json::array({line(5, 250)}));
    edited["prepare_id"] = reservation;
    // Editing second, which still names the voided reservation, succeeds.
    EXPECT_TRUE(succeeded(save(owner, "sales", edited, second)));
}

// A customer store and goods used by a live document cannot be deleted. After the void the store
// can be.
TEST_F(TradingActionsTest, PartiesAndGoodsOnLiveDocumentsCannotBeDeleted) {
    const auto id = saved("sales", document("sales", json::array({line(1, 250)})));
    const auto deleted = as_owner("store/index/deleteStore", {{"storeId", customer_id}});
    EXPECT_FALSE(succeeded(deleted)) << deleted.dump();
    EXPECT_FALSE(succeeded(as_owner("goods/index/deleteGoods", {{"goodsId", goods_id}})));
    ASSERT_TRUE(succeeded(step(owner, "sales", "deleteOrders", id)));
    EXPECT_TRUE(succeeded(as_owner("store/index/deleteStore", {{"storeId", customer_id}})));
}

TEST_F(TradingActionsTest, UpdatesOfASalesOrderCheckTheirOwnRights) {
    hire(clerk, {"sales-orders-query", "sales-orders-create", "query-orders-all"});
    const auto id = saved("sales", document("sales", json::array({line(1, 250)})));
    const json deliver{{"type", "deliver"}, {"deliverType", 2}, {"deliverDate", now}, {"bizInfo", {{"contact", "张三"}, {"name", "改名"}}}};
    // query-orders-all alone gives no right to change delivery details or the remark.
    EXPECT_EQ(as(clerk, "sales/orders/updateOrders", {{"ordersId", id}, {"upDatas", {deliver}}}).value("message", ""),
              "你的用户不具有此操作权限");
    EXPECT_EQ(as(clerk, "sales/orders/updateOrders", {{"ordersId", id}, {"upDatas", {{{"type", "remark"}, {"remark", "x"}}}}})
                  .value("message", ""),
              "你的用户不具有此操作权限");
    // Both updates in upDatas apply in one call.
    ASSERT_TRUE(succeeded(
        as_owner("sales/orders/updateOrders", {{"ordersId", id}, {"upDatas", {deliver, {{"type", "createRemark"}, {"remark", "内部"}}}}})));
    const auto record = get(owner, "sales", id)["data"];
    EXPECT_EQ(record["deliver_type"], 2);
    // bizInfo changes the contact, but the customer's name stays as stored.
    EXPECT_EQ(record["store"]["contact"], "张三");
    EXPECT_EQ(record["store"]["name"], "华联超市");
    EXPECT_EQ(record["create_remark"], "内部");
    force_state(id, 9);
    // A state 9 document refuses updates.
    EXPECT_EQ(as_owner("sales/orders/updateOrders", {{"ordersId", id}, {"upDatas", {deliver}}}).value("message", ""),
              "已完成的单据不能修改");
}

}  // namespace
}  // namespace cloud::testing

namespace cloud::testing {
namespace {

using nlohmann::json;

using LastPricesTest = TradingFixture;

TEST_F(LastPricesTest, ComeFromTheLatestApprovedLinesPerBaseUnit) {
    const auto read = [&](const json& request) {
        json query = request;
        query["goodsId"] = goods_id;
        return as_owner("goods/index/getGoods", query)["data"];
    };
    // There is no approved line yet, so the value is null.
    EXPECT_TRUE(read({})["last_price"].is_null());
    const auto bottles = saved("sales", document("sales", json::array({line(1, 250)})));
    ASSERT_TRUE(succeeded(as_owner("sales/orders/approvedOrders", {{"ordersId", bottles}})));
    now += 1000;
    const auto boxes = saved("sales", document("sales", json::array({line(1, 2800, "箱")})));
    ASSERT_TRUE(succeeded(as_owner("sales/orders/approvedOrders", {{"ordersId", boxes}})));
    now += 1000;
    // Only approval makes a line count, so this later unapproved 999 is ignored.
    saved("sales", document("sales", json::array({line(1, 999)})));  // a draft does not count
    const auto purchase = saved("purchase", document("purchase", json::array({line(1, 1700, "箱")})));
    ASSERT_TRUE(succeeded(as_owner("purchase/orders/approvedOrders", {{"ordersId", purchase}})));

    EXPECT_EQ(read({})["last_price"], 233.3);
    EXPECT_EQ(read({{"storeId", customer_id}})["last_price"], 233.3);
    // With storeId the last price is that customer's own, and an unknown store has none.
    EXPECT_TRUE(read({{"storeId", "another"}})["last_price"].is_null());
    EXPECT_EQ(read({})["last_bid_price"], 141.7);
}

}  // namespace
}  // namespace cloud::testing

namespace cloud::testing {
namespace {

using nlohmann::json;

class TradingStockTest : public TradingFixture {
protected:
    TradingStockTest() {
        const auto warehouses = rows(as_owner("stock/warehouse/list", {{"simple", true}}));
        // Empty when the account has no warehouse; the stock test asserts it is set.
        warehouse = warehouses.empty() ? std::string{} : warehouses[0]["_id"].get<std::string>();
    }

    json record(const std::string& kind, const std::string& id) { return as_owner(path(kind, "getOrders"), {{"ordersId", id}})["data"]; }
    json stock_num() {
        return as_owner("goods/index/getGoods",
                        {{"goodsId", goods_id}, {"showStock", true}, {"warehouseId", warehouse}})["data"]["stock_num"];
    }
    // Stock steps need the warehouse, so it is always sent.
    json step(const std::string& kind, const std::string& action, const std::string& id) {
        return as_owner(path(kind, action), {{"ordersId", id}, {"warehouseId", warehouse}});
    }

    std::string warehouse;
};

TEST_F(TradingStockTest, StocksTheRemaindersAndUndoesThemExactly) {
    ASSERT_FALSE(warehouse.empty());
    // 2 boxes at 1700 and 3 bottles at 150 total 3850, and come to 27 bottles once stocked.
    const auto id = saved("purchase", document("purchase", json::array({line(2, 1700, "箱"), line(3, 150)})));
    // Stocking a draft is refused; the document must be approved first.
    EXPECT_EQ(step("purchase", "applyStockOrders", id).value("message", ""), "单据状态已变更，请刷新后重试");
    ASSERT_TRUE(succeeded(step("purchase", "approvedOrders", id)));
    const auto stocked = step("purchase", "applyStockOrders", id);
    ASSERT_TRUE(succeeded(stocked)) << stocked.dump();
    auto read = record("purchase", id);
    EXPECT_EQ(read["state"], 2);
    // stock_cnt is kept in the line's own unit: 2 boxes.
    EXPECT_EQ(read["orders_goods"][0]["stock_cnt"], 2);
    EXPECT_EQ(read["stock_orders_ids"].size(), 1u);
    EXPECT_EQ(stock_num(), 27);
    const auto listed = [&](const json& warehouses) {
        return rows(as_owner("purchase/orders/listOrders", {{"warehouseIds", warehouses}})).size();
    };
    // warehouseIds filters by the warehouse the document was stocked into.
    EXPECT_EQ(listed({warehouse}), 1u);
    EXPECT_EQ(listed({"elsewhere"}), 0u);
    // At state 2 it cannot be stocked twice, nor deleted until the stock is undone.
    EXPECT_EQ(step("purchase", "applyStockOrders", id).value("message", ""), "单据状态已变更，请刷新后重试");
    EXPECT_EQ(step("purchase", "deleteOrders", id).value("message", ""), "请先撤销出入库");
    // Settled in full it waits for completion; a voided settlement reopens it.
    const auto settle = [&](bool reverse) {
        return store
            ->transaction([&](db::Connection& db) {
                // The Scope carries no membership here.
                const Scope scope{db, owner.company_id, owner.user_id, nullptr, now};
                // pay-1 settles 38500 against the document, and reverse true undoes that same
                // settlement.
                return documents::apply_settlement(scope, services->document_listeners, "purchase", id, {"pay-1", 38500, 0, 0, reverse})
                    .ok();
            })
            .value_or(false);
    };
    ASSERT_TRUE(settle(false));
    // Fully settled at state 2, it moves to 3 with settle_state 9.
    EXPECT_EQ(record("purchase", id)["state"], 3);
    EXPECT_EQ(record("purchase", id)["settle_state"], 9);
    ASSERT_TRUE(settle(true));
    // Reversing returns it to 2 and restores the unsettled 3850.
    EXPECT_EQ(record("purchase", id)["state"], 2);
    EXPECT_EQ(record("purchase", id)["unsettle_money"], 3850);

    // cancelOrders from 2 reverses the stocking: state 1, stock_cnt 0, no stock documents, and
    // stock back to 0.
    const auto undone = step("purchase", "cancelOrders", id);
    ASSERT_TRUE(succeeded(undone)) << undone.dump();
    read = record("purchase", id);
    EXPECT_EQ(read["state"], 1);
    EXPECT_EQ(read["orders_goods"][0]["stock_cnt"], 0);
    EXPECT_TRUE(read["stock_orders_ids"].empty());
    EXPECT_EQ(stock_num(), 0);
}

TEST_F(TradingStockTest, SalesOrdersGoOutThenDeliverAndComplete) {
    const auto bought = saved("purchase", document("purchase", json::array({line(10, 150)})));
    ASSERT_TRUE(succeeded(step("purchase", "approvedOrders", bought)));
    ASSERT_TRUE(succeeded(step("purchase", "applyStockOrders", bought)));
    // The freight line has no goods_id and is left out of stocking.
    auto with_text = document(
        "sales", json::array({line(4, 250), {{"goods_name", "运费"}, {"goods_cnt", 1}, {"goods_price", 500}, {"total_money", 500}}}));
    const auto sold = saved("sales", with_text);
    ASSERT_TRUE(succeeded(step("sales", "approvedOrders", sold)));
    ASSERT_TRUE(succeeded(step("sales", "applyStockOrders", sold)));
    EXPECT_EQ(record("sales", sold)["state"], 2);
    // 10 bought minus 4 sold leaves 6.
    EXPECT_EQ(stock_num(), 6);
    ASSERT_TRUE(succeeded(step("sales", "deliverOrders", sold)));
    ASSERT_TRUE(succeeded(step("sales", "completeOrders", sold)));
    EXPECT_EQ(record("sales", sold)["state"], 9);

    const auto freight = saved(
        "sales", document("sales", json::array({{{"goods_name", "运费"}, {"goods_cnt", 1}, {"goods_price", 500}, {"total_money", 500}}})));
    ASSERT_TRUE(succeeded(step("sales", "approvedOrders", freight)));
    // A document with only free-text lines has nothing to stock and is refused.
    EXPECT_EQ(step("sales", "applyStockOrders", freight).value("message", ""), "没有需要出入库的商品");
}

}  // namespace
}  // namespace cloud::testing

namespace cloud::testing {
namespace {

using nlohmann::json;

using TracedTradingTest = TradingFixture;

TEST_F(TracedTradingTest, LeavesTracedLinesToTheStockEditor) {
    const json entry{{"unit", "瓶"}, {"name", ""}, {"skus", json::array()}, {"price", 300}};
    // trace_type 2 is set on the goods themselves.
    const json goods{
        {"name", "批次药品"}, {"unit", "瓶"}, {"trace_type", 2}, {"unit_list", {{{"unit", "瓶"}, {"scale", 1}}}}, {"sku_datas", {entry}}};
    const std::string traced = as_owner("goods/index/saveGoods", {{"goodsId", ""}, {"data", goods}, {"version", "v2"}})["data"];
    auto traced_line = line(2, 300);
    traced_line["goods_id"] = traced;
    traced_line["trace_type"] = 0;  // the goods decide, not the editor
    const auto id = saved("sales", document("sales", json::array({traced_line})));
    const auto read = as_owner("sales/orders/getOrders", {{"ordersId", id}})["data"];
    EXPECT_EQ(read["has_trace"], true);
    // The saved line takes trace_type from the goods, and has_trace is set on the document.
    EXPECT_EQ(read["orders_goods"][0]["trace_type"], 2);
    ASSERT_TRUE(succeeded(as_owner("sales/orders/approvedOrders", {{"ordersId", id}})));
    const auto warehouse = rows(as_owner("stock/warehouse/list", {{"simple", true}}))[0]["_id"];
    // Stocking traced goods through the trading document is refused; they must be entered in a
    // stock document.
    EXPECT_EQ(as_owner("sales/orders/applyStockOrders", {{"ordersId", id}, {"warehouseId", warehouse}}).value("message", ""),
              "含序列号或批次的商品请在出入库单中录入");
}

}  // namespace
}  // namespace cloud::testing
