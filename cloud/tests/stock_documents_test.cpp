// Stock documents through the actions: cost under each method, the
// negative-stock rule, warehouses and rights, voids, batches and serials.
#include <gtest/gtest.h>

#include <map>

#include "stock_fixture.hpp"

namespace cloud::testing {
namespace {

using nlohmann::json;

// Adds nothing to StockFixture, so every test runs on its helpers and starting data as they stand.
class StockDocuments : public StockFixture {};

// One single-line movement and the Figures expected right after it. kind is the document type
// handed to moved, and the cases make stock go out when it is negative. count and price are the
// line's values.
struct Step {
    int kind;
    double count;
    double price;
    Figures after;
};

// Figures read as remaining count, amount and cost price. Every case starts on a new goods item
// with its method set first, so no balance carries from one case to the next.
TEST_F(StockDocuments, CostFollowsTheCompanyMethod) {
    // Method 1 keeps a running average: 10 at 100 plus 10 at 200 gives 3000 / 20 = 150, and 3 at
    // 100 plus 3 at 101 gives 603 / 6 = 100.5. Lines going out, and the kind-3 line despite its
    // 999, book at that average. A line that lifts -5 to 5 sets the cost to its own 300. Under
    // method 2 only kind-2 lines set the cost and revalue the whole balance (16 × 300 = 4800),
    // while kind 9 books at the standing cost. Method 3 keeps the cost at 80 throughout.
    const struct {
        int method;
        std::vector<Step> steps;
    } cases[] = {
        {1,
         {{9, 10, 100, {10, 1000, 100}},
          {9, 10, 200, {20, 3000, 150}},
          {-9, 5, 0, {15, 2250, 150}},
          {3, 5, 999, {20, 3000, 150}},
          {-9, 7, 0, {13, 1950, 150}},
          {-1, 13, 0, {0, 0, 150}},
          {-9, 5, 0, {-5, -750, 150}},
          {9, 10, 300, {5, 1500, 300}}}},
        {1, {{9, 3, 100, {3, 300, 100}}, {9, 3, 101, {6, 603, 100.5}}, {-9, 1, 0, {5, 502.5, 100.5}}}},
        {2, {{2, 10, 100, {10, 1000, 100}}, {9, 10, 200, {20, 2000, 100}}, {-9, 5, 0, {15, 1500, 100}}, {2, 1, 300, {16, 4800, 300}}}},
        {2, {{9, 4, 500, {4, 320, 80}}}},
        {3, {{2, 10, 100, {10, 800, 80}}, {-9, 3, 0, {7, 560, 80}}}},
    };
    int round = 0;
    for (const auto& entry : cases) {
        // The third argument, 80, is the cost that methods 2 and 3 start from, as their expected
        // figures show. The round number in the name gives each case its own item.
        const auto goods = saved_goods("水" + std::to_string(round++), 0, 80);
        setting("global", {{"costCaclType", entry.method}});
        for (std::size_t i = 0; i < entry.steps.size(); ++i) {
            const auto& step = entry.steps[i];
            moved(step.kind, json::array({line(goods, step.count, step.price)}));
            EXPECT_EQ(figures(goods), step.after) << "method " << entry.method << " step " << i;
        }
    }
    expect_records_equal_flow();
}

// Two 箱 at 2400 book 24 base units for 4800, so the scale is 12 and the cost per base unit is 4800
// / 24 = 200. getGoods reports the same 200.
TEST_F(StockDocuments, AFurtherUnitBooksBaseUnitsAtItsPriceOverTheScale) {
    moved(9, json::array({line(cola, 2, 2400, "箱")}));
    EXPECT_EQ(figures(cola), (Figures{24, 4800, 200}));
    EXPECT_EQ(as_owner("goods/index/getGoods", {{"goodsId", cola}})["data"]["cost_price"], 200);
}

// By default a balance may go negative: 3 in and 5 out leaves -2. Once disableZeroStockOut is set,
// an outgoing line and the void of a stock-in are both refused when they would go below zero, and
// the balance stays where it was. Only the outgoing refusal names the warehouse.
TEST_F(StockDocuments, NegativeStockFollowsTheSettingAndNeverForTracedGoods) {
    moved(9, json::array({line(cola, 3, 100)}));
    EXPECT_EQ(saved(move(-9, json::array({line(cola, 5)}))).empty(), false);
    EXPECT_EQ(figures(cola).remain, -2);
    setting("stock", {{"disableZeroStockOut", true}});
    const auto lifted = moved(9, json::array({line(cola, 4, 100)}));
    const auto refused = move(-9, json::array({line(cola, 5)}));
    EXPECT_EQ(refused["message"], "库存不足：【可乐】在【默认仓库】可用2，需要5") << refused.dump();
    EXPECT_EQ(figures(cola).remain, 2);
    // Voiding the stock-in would take the balance back below zero.
    EXPECT_EQ(void_document(lifted)["message"], "库存不足：【可乐】可用2，需要4");
    EXPECT_EQ(figures(cola).remain, 2);
    setting("stock", {{"disableZeroStockOut", false}});
    // With the setting off again, an outgoing line on the batch-traced item still fails when it
    // names batch id none, which has no stock behind it.
    const auto traced = move(-9, json::array({json{{"goods_id", batched},
                                                   {"goods_unit", "瓶"},
                                                   {"goods_cnt", 1},
                                                   {"bnlist", {{{"bn_id", "none"}, {"bn", "X"}, {"quantity", 1}}}}}}));
    EXPECT_TRUE(actions::is_failure(traced));
    expect_records_equal_flow();
}

// keeper holds stock-into for main only, roamer for all warehouses, and outsider only stock-out.
// Each case then isolates one check: the kind, the warehouse's state, or the caller's codes.
TEST_F(StockDocuments, ChecksKindWarehouseAndTheCallersCodes) {
    // State 1 makes an active warehouse, which updateLock then locks. State 0 makes a stopped one.
    const auto locked = saved(as_owner("stock/warehouse/save", {{"data", {{"name", "锁仓"}, {"state", 1}}}, {"id", ""}}));
    saved(as_owner("stock/warehouse/updateLock", {{"id", locked}, {"locked", true}}));
    const auto stopped = saved(as_owner("stock/warehouse/save", {{"data", {{"name", "停仓"}, {"state", 0}}}, {"id", ""}}));
    const auto keeper = make_user("keeper");
    add_member(keeper, owner.company_id, "user", json::array({"stock-into", "wh-" + main}));
    const auto roamer = make_user("roamer");
    add_member(roamer, owner.company_id, "user", json::array({"stock-into", "all-wh"}));
    const auto outsider = make_user("outsider");
    add_member(outsider, owner.company_id, "user", json::array({"stock-out", "all-wh"}));
    const struct {
        const char* name;
        int kind;
        std::string warehouse;
        const SignedInUser* user;
        std::string message;  // empty: saved
    } cases[] = {
        {"owner", 9, main, nullptr, ""},
        {"own warehouse", 9, main, &keeper, ""},
        {"all warehouses", 1, second, &roamer, ""},
        {"other warehouse", 9, second, &keeper, "你没有仓库【二号仓】的权限"},
        {"no stock-into", 9, main, &outsider, "你的用户不具有此操作权限"},
        {"locked", 9, locked, nullptr, "仓库【锁仓】已锁定，暂不能出入库"},
        {"disabled", 9, stopped, nullptr, "仓库【停仓】已停用"},
        {"adjustment from a client", 0, main, nullptr, "业务类型不正确"},
        {"unknown kind", 7, main, nullptr, "业务类型不正确"},
        {"no warehouse", 9, "", nullptr, "请选择仓库"},
    };
    // A null user falls back to the owner. Every call names the owner's company, so the caller's
    // rights come from that membership alone.
    for (const auto& entry : cases) {
        const auto answer =
            act("stock/orders/intoOrders", {{"data", document(entry.kind, entry.warehouse, json::array({line(cola, 1, 10)}))}},
                (entry.user ? entry.user : &owner)->token, owner.company_id);
        EXPECT_EQ(answer.value("message", ""), entry.message) << entry.name << answer.dump();
    }
    // Lines are checked too: 桶 is not one of cola's units and a negative count is refused.
    // outOrders refuses kind 9 just as intoOrders refuses kinds 0 and 7.
    EXPECT_EQ(move(9, json::array({line(cola, 1, 10, "桶")}))["message"], "【可乐】的单位不存在：桶");
    EXPECT_EQ(move(9, json::array({line(cola, -1, 10)}))["message"], "【可乐】数量不能小于0");
    EXPECT_EQ(move(-9, json::array({line(cola, 1)}), main)["code"], 0);
    EXPECT_EQ(act("stock/orders/outOrders", {{"data", document(9, main, json::array({line(cola, 1)}))}}, owner.token,
                  owner.company_id)["message"],
              "业务类型不正确");
}

// clerk may create documents but not approve them, while approver holds approve-orders-all. A
// second approval fails because the state has already changed. The clerk cannot void an approved
// document but may void an unapproved one, and a second void answers 单据已作废. After both voids cola
// is back at 0, so each void undid its stock-in.
TEST_F(StockDocuments, ApproveAndVoidFollowStateCreatorAndCodes) {
    const auto clerk = make_user("clerk");
    add_member(clerk, owner.company_id, "user", json::array({"stock-into", "all-wh"}));
    const auto approver = make_user("approver");
    add_member(approver, owner.company_id, "user", json::array({"approve-orders-all", "all-wh"}));
    const auto mine = saved(move(9, json::array({line(cola, 1, 10)}), main, &clerk));
    EXPECT_EQ(act("stock/orders/approvedOrders", {{"ordersId", mine}}, clerk.token, owner.company_id)["code"], "PERMISSION_DENIED");
    EXPECT_EQ(act("stock/orders/approvedOrders", {{"ordersId", mine}}, approver.token, owner.company_id)["code"], 0);
    EXPECT_EQ(as_owner("stock/orders/approvedOrders", {{"ordersId", mine}})["message"], "单据状态已变更，请刷新后重试");
    EXPECT_EQ(as_owner("stock/orders/getOrders", {{"ordersId", mine}})["data"]["approved_name"], "member");
    EXPECT_EQ(void_document(mine, &clerk)["code"], "PERMISSION_DENIED");
    const auto draft = saved(move(9, json::array({line(cola, 1, 10)}), main, &clerk));
    EXPECT_EQ(void_document(draft, &clerk)["code"], 0);
    EXPECT_EQ(void_document(draft, &clerk)["message"], "单据已作废");
    EXPECT_EQ(void_document(mine, &approver)["code"], 0);
    EXPECT_EQ(as_owner("stock/orders/getOrders", {{"ordersId", mine}})["message"], "单据已作废");
    EXPECT_EQ(figures(cola).remain, 0);
}

// Voiding a document takes back exactly what it booked: removing 3 at 101 and 1 at 7 returns the
// earlier figures unchanged, with no fresh averaging.
TEST_F(StockDocuments, AVoidRestoresExactlyOrTakesTheOppositeMovement) {
    moved(9, json::array({line(cola, 3, 100)}));
    const Figures before = figures(cola);
    const auto dearer = moved(9, json::array({line(cola, 3, 101), line(cola, 1, 7)}));
    EXPECT_EQ(void_document(dearer)["code"], 0);
    EXPECT_EQ(figures(cola), before);

    const auto first = moved(9, json::array({line(cola, 10, 100)}));
    moved(-9, json::array({line(cola, 4)}));
    EXPECT_EQ(figures(cola), (Figures{9, 900, 100}));
    // Voiding an earlier stock-in after stock has gone out takes the opposite movement at the
    // current cost. That gives 9 - 10 = -1 and 900 - 1000 = -100, and the cost price stays 100.
    EXPECT_EQ(void_document(first)["code"], 0);
    EXPECT_EQ(figures(cola), (Figures{-1, -100, 100}));

    // With negative stock refused, 11 + 5 - 12 leaves 3, so the void that would take 5 back out is
    // refused.
    setting("stock", {{"disableZeroStockOut", true}});
    moved(9, json::array({line(cola, 11, 100)}));
    const auto second_in = moved(9, json::array({line(cola, 5, 100)}));
    moved(-9, json::array({line(cola, 12)}));
    EXPECT_EQ(void_document(second_in)["message"], "库存不足：【可乐】可用3，需要5");
    expect_records_equal_flow();
}

// Two 箱 into batch B1 count as 24 base units in the batch.
TEST_F(StockDocuments, BatchesAddUpInBaseUnitsAndBlockVoidsOnceMoved) {
    const auto in =
        moved(2, json::array({json{{"goods_id", batched},
                                   {"goods_unit", "箱"},
                                   {"goods_cnt", 2},
                                   {"goods_price", 2400},
                                   {"bnlist", {{{"bn", "B1"}, {"quantity", 2}, {"unit", "箱"}, {"expire_date", now + 86'400'000}}}}}}));
    const auto listed = as_owner("stock/trace/listBatch", {{"goodsId", batched}, {"pageSize", 1000}, {"type", "normal"}});
    ASSERT_EQ(listed["data"]["data"].size(), 1u);
    const auto batch = listed["data"]["data"][0];
    EXPECT_EQ(batch["quantity"], 24);
    EXPECT_EQ(batch["goods"]["name"], "牛奶");
    // Builds an outgoing line on B1 whose entry quantity is base and whose line count is count in
    // unit. The saved stock-out below shows the entry counts base units: 24 for a line of 2 箱.
    const auto taking = [&](double base, double count, const std::string& unit) {
        return json::array({json{{"goods_id", batched},
                                 {"goods_unit", unit},
                                 {"goods_cnt", count},
                                 {"bnlist", {{{"bn_id", batch["_id"]}, {"bn", "B1"}, {"quantity", base}, {"unit", unit}}}}}});
    };
    // 30 base units exceed the 24 in B1. A line of 24 箱 needs 288 base units. An entry of 12 falls
    // short of a 2-箱 line of 24. A traced line with no entries is refused outright.
    const struct {
        const char* name;
        json lines;
        std::string message;
    } refusals[] = {
        {"more than the batch", taking(30, 30, "瓶"), "批次库存不足：B1"},
        {"base quantity taken as boxes", taking(288, 24, "箱"), "批次库存不足：B1"},
        {"entries short of the line", taking(12, 2, "箱"), "批次数量合计与商品数量不一致"},
        {"no entries", json::array({line(batched, 1)}), "请录入批次明细"},
    };
    for (const auto& entry : refusals) EXPECT_EQ(move(-9, entry.lines)["message"], entry.message) << entry.name;
    // This stock-out empties B1, and the stock-in cannot be voided until the stock-out has been.
    const auto out = moved(-9, taking(24, 2, "箱"));
    EXPECT_EQ(void_document(in)["message"], "批次【B1】已有后续出入库，不能作废");
    EXPECT_EQ(void_document(out)["code"], 0);
    EXPECT_EQ(void_document(in)["code"], 0);
    // After both voids the batch reads state 3, holds 0 and has four records: the in, the out and
    // the two voids. The cost price stays at 200.
    const auto detail = as_owner("stock/trace/getBatchDetail", {{"id", batch["_id"]}})["data"];
    EXPECT_EQ(detail["state"], 3);
    EXPECT_EQ(detail["quantity"], 0);
    EXPECT_EQ(detail["records"].size(), 4u);
    EXPECT_EQ(figures(batched), (Figures{0, 0, 200}));
    expect_traces_equal_stock();
}

// OLD expired one millisecond before now and NEW expires one after. listBatch therefore answers
// OLD only under type expire, in state 2, and NEW only under normal, in state 1.
TEST_F(StockDocuments, ExpiredBatchesAreAnsweredInStateTwo) {
    moved(9, json::array({json{{"goods_id", batched},
                               {"goods_unit", "瓶"},
                               {"goods_cnt", 5},
                               {"bnlist",
                                {{{"bn", "OLD"}, {"quantity", 2}, {"expire_date", now - 1}},
                                 {{"bn", "NEW"}, {"quantity", 3}, {"expire_date", now + 1}}}}}}));
    const auto names = [&](const json& filter) {
        std::vector<std::string> found;
        const auto answer = as_owner("stock/trace/listBatch", filter);
        for (const auto& row : answer["data"]["data"]) {
            found.push_back(row["bn"].get<std::string>() + ":" + std::to_string(row["state"].get<int>()));
        }
        return found;
    };
    EXPECT_EQ(names({{"type", "expire"}}), std::vector<std::string>{"OLD:2"});
    EXPECT_EQ(names({{"type", "normal"}}), std::vector<std::string>{"NEW:1"});
    EXPECT_EQ(as_owner("stock/trace/queryBatch", {{"warehouseId", main}, {"goodsId", batched}, {"keyword", "NEW"}})["data"]["quantity"], 3);
    expect_traces_equal_stock();
    // queryBatch looks in a single warehouse: main finds NEW's 3, and second finds nothing and
    // answers null.
    EXPECT_TRUE(as_owner("stock/trace/queryBatch", {{"warehouseId", second}, {"goodsId", batched}, {"keyword", "NEW"}})["data"].is_null());
}

TEST_F(StockDocuments, SerialsMoveOneByOneAndReturnOnVoid) {
    const auto serials = [](std::initializer_list<const char*> numbers) {
        json list = json::array();
        for (const auto* sn : numbers) list.push_back({{"sn", sn}, {"remark", ""}});
        return list;
    };
    // Builds one line of the serial-tracked item at 100 carrying the given numbers. The serials
    // helper gives each number an empty remark.
    const auto serial_line = [&](double count, const json& list, const std::string& unit = "瓶") {
        return json::array(
            {json{{"goods_id", serial}, {"goods_unit", unit}, {"goods_cnt", count}, {"goods_price", 100}, {"snlist", list}}});
    };
    moved(9, serial_line(2, serials({"S1", "S2"})));
    // A number already in stock, a count that differs from the list, a number repeated on a line,
    // a unit whose scale is not 1, and a number not in the warehouse are each refused. None of
    // them changes the balance, which ends at 2.
    const struct {
        const char* name;
        int kind;
        json lines;
        std::string message;
    } refusals[] = {
        {"in stock already", 9, serial_line(1, serials({"S1"})), "序列号已在库：S1"},
        {"count differs", 9, serial_line(3, serials({"S3", "S4"})), "数量与序列号个数不一致"},
        {"twice on a line", 9, serial_line(2, serials({"S5", "S5"})), "序列号重复：S5"},
        {"further unit", 9, serial_line(1, serials({"S6"}), "箱"), "序列号商品请使用换算比例为1的单位"},
        {"not in stock", -9, serial_line(1, serials({"S9"})), "序列号不在本仓库库存中：S9"},
    };
    for (const auto& entry : refusals) EXPECT_EQ(move(entry.kind, entry.lines)["message"], entry.message) << entry.name;
    // S1 sits in main, so taking it out of second fails the same check.
    EXPECT_EQ(move(-9, serial_line(1, serials({"S1"})), second)["message"], "序列号不在本仓库库存中：S1");
    // The kind -2 stock-out puts S1 in state 3. Voiding it returns S1 to state 1 and the balance
    // to 2.
    const auto returned = moved(-2, serial_line(1, serials({"S1"})));
    const auto state_of = [&](const char* sn) {
        const auto found = as_owner("stock/trace/listSerialNo", {{"goodsId", serial}, {"keyword", sn}, {"pageNo", 1}, {"pageSize", 20}});
        return found["data"]["data"][0]["state"].get<int>();
    };
    EXPECT_EQ(state_of("S1"), 3);
    EXPECT_EQ(void_document(returned)["code"], 0);
    EXPECT_EQ(state_of("S1"), 1);
    // S1's detail then holds three records, and the first of them carries kind -2.
    const auto listed = as_owner("stock/trace/listSerialNo", {{"goodsId", serial}, {"keyword", "S1"}});
    const auto detail = as_owner("stock/trace/getSerialDetail", {{"id", listed["data"]["data"][0]["_id"]}})["data"];
    ASSERT_EQ(detail["records"].size(), 3u);
    EXPECT_EQ(detail["records"][0]["stk_type"], -2);
    EXPECT_EQ(detail["records"][0]["type"], 1);
    EXPECT_EQ(figures(serial).remain, 2);
    expect_traces_equal_stock();
}

// The voided kind-1 document drops out of every listing, even when asked for by id. direction
// splits the rest by the sign of their kind, goodsId matches documents with a line of that item,
// and the keyword matches all three live documents.
TEST_F(StockDocuments, ListsByDirectionKeywordGoodsAndLeavesVoidedOut) {
    const auto in = moved(9, json::array({line(cola, 1, 10)}));
    const auto out = moved(-9, json::array({line(cola, 1)}));
    const auto juice = saved_goods("果汁", 0, 0);
    const auto other = moved(9, json::array({line(cola, 1, 10), line(juice, 1, 10, "箱")}), second);
    auto voided = moved(1, json::array({line(cola, 1, 10)}));
    void_document(voided);
    // Both sides are sorted because the listing order is not under test.
    const auto ids = [&](json filter) {
        filter.update({{"pageNo", 1}, {"pageSize", 20}});
        std::vector<std::string> found;
        const auto answer = as_owner("stock/orders/listOrders", filter);
        for (const auto& row : answer["data"]["data"]) found.push_back(row["_id"]);
        std::sort(found.begin(), found.end());
        return found;
    };
    const auto sorted = [](std::vector<std::string> values) {
        std::sort(values.begin(), values.end());
        return values;
    };
    EXPECT_EQ(ids({{"direction", "instock"}}), sorted({in, other}));
    EXPECT_EQ(ids({{"direction", "outstock"}}), sorted({out}));
    EXPECT_EQ(ids({{"goodsId", juice}}), sorted({other}));
    EXPECT_EQ(ids({{"ordersIds", {in, voided}}}), sorted({in}));
    EXPECT_EQ(ids({{"keyword", "stockowner"}}), sorted({in, out, other}));
    const auto read = as_owner("stock/orders/getOrders", {{"ordersId", in}})["data"];
    EXPECT_EQ(read["stk_name"], "其他入库");
    EXPECT_EQ(read["orders_goods"][0]["goods_cnt"], 1);
    EXPECT_EQ(read["orders_goods"][0]["goods_price"], 10);
    // A user of another company is told the document does not exist, not that access is denied.
    const auto rival = make_user("rivalstock");
    EXPECT_EQ(act("stock/orders/getOrders", {{"ordersId", in}}, rival.token, rival.company_id)["message"], "单据不存在");
}

// Stock moved into second is enough to block deleting both that warehouse and cola.
TEST_F(StockDocuments, WarehousesAndGoodsWithStockCannotBeDeleted) {
    moved(9, json::array({line(cola, 1, 10)}), second);
    EXPECT_EQ(as_owner("stock/warehouse/delete", {{"id", second}})["message"], "该仓库已有库存单据或库存记录，不能删除");
    EXPECT_EQ(as_owner("goods/index/deleteGoods", {{"goodsId", cola}})["message"], "该商品已有库存单据或库存记录，不能删除");
}

// filterStockEmpty drops items with no stock. That leaves cola at 5 + 2 = 7 across warehouses, or
// 2 in second alone. Without the filter, the empty 牛奶 is still listed at 0.
TEST_F(StockDocuments, GoodsReadsAnswerStockAndLeaveOutTheEmpty) {
    moved(9, json::array({line(cola, 5, 10)}));
    moved(9, json::array({line(cola, 2, 10)}), second);
    const auto stock_of = [&](json filter) {
        filter.update({{"pageNo", 1}, {"pageSize", 20}});
        const auto answer = as_owner("goods/index/listGoods", filter);
        std::map<std::string, double> found;
        for (const auto& row : answer["data"]["data"]) found[row["name"]] = row["stock_num"].get<double>();
        return found;
    };
    EXPECT_EQ(stock_of({{"filterStockEmpty", true}}), (std::map<std::string, double>{{"可乐", 7}}));
    EXPECT_EQ(stock_of({{"filterStockEmpty", true}, {"warehouseId", second}}), (std::map<std::string, double>{{"可乐", 2}}));
    EXPECT_EQ(stock_of({}).at("牛奶"), 0);
    EXPECT_EQ(as_owner("goods/index/getGoods", {{"goodsId", cola}})["data"]["stock_num"], 7);
}

// holder has only stock-query, which is not enough to correct stock. The owner's correction sets 4
// at 90 for 360, and a cost correction to 120 revalues the same 4 to 480. Each correction shows up
// as one of the two adjust documents.
TEST_F(StockDocuments, CorrectionsGoThroughTheLedger) {
    moved(9, json::array({line(cola, 10, 100)}));
    const auto holder = make_user("holder");
    add_member(holder, owner.company_id, "user", json::array({"stock-query"}));
    const json stock{
        {"goodsId", cola},
        {"warehouseId", main},
        {"stockData",
         {{{"stock_id", ""}, {"sku_id", ""}, {"unit", "瓶"}, {"warehouse_id", main}, {"cost_price", 90}, {"remain_count", 4}}}}};
    EXPECT_EQ(act("stock/goods/updateGoodsStock", stock, holder.token, owner.company_id)["code"], "PERMISSION_DENIED");
    EXPECT_EQ(as_owner("stock/goods/updateGoodsStock", stock)["code"], 0);
    EXPECT_EQ(figures(cola), (Figures{4, 360, 90}));
    auto negative = stock;
    negative["stockData"][0]["remain_count"] = -1;
    EXPECT_EQ(as_owner("stock/goods/updateGoodsStock", negative)["message"], "【可乐】库存量不能小于 0");
    EXPECT_EQ(
        as_owner("stock/goods/updateGoodsCostPrice", {{"goodsId", cola}, {"costPrice", 120}, {"unit", "瓶"}, {"unitScale", 1}})["code"], 0);
    EXPECT_EQ(figures(cola), (Figures{4, 480, 120}));
    const auto adjustments = as_owner("stock/orders/listOrders", {{"direction", "adjust"}, {"pageNo", 1}, {"pageSize", 20}});
    EXPECT_EQ(adjustments["data"]["total"], 2);
    expect_records_equal_flow();
}

// The opening row books 6 at 150 as 900, so the cost_amount of 1 is not used, and the row of 0
// books nothing. Saving the item again books no second opening. With main locked, saving a new
// item is refused and the item is not kept either.
TEST_F(StockDocuments, OpeningStockIsBookedOnceAndRefusedInALockedWarehouse) {
    const json rows{{{"warehouse_id", main}, {"unit", "瓶"}, {"stock_num", 6}, {"cost_price", 150}, {"cost_amount", 1}},
                    {{"warehouse_id", second}, {"unit", "瓶"}, {"stock_num", 0}, {"cost_price", 150}}};
    json goods{{"name", "果汁"},
               {"unit", "瓶"},
               {"unit_list", {{{"unit", "瓶"}, {"scale", 1}}}},
               {"sku_datas", {{{"unit", "瓶"}, {"name", ""}, {"price", 300}}}},
               {"stock_datas", rows}};
    const auto id = saved(as_owner("goods/index/saveGoods", {{"goodsId", ""}, {"data", goods}}));
    EXPECT_EQ(figures(id), (Figures{6, 900, 150}));
    EXPECT_EQ(figures(id, second), (Figures{}));
    saved(as_owner("goods/index/saveGoods", {{"goodsId", id}, {"data", goods}}));
    EXPECT_EQ(figures(id), (Figures{6, 900, 150}));
    saved(as_owner("stock/warehouse/updateLock", {{"id", main}, {"locked", true}}));
    goods["name"] = "果汁二";
    EXPECT_EQ(as_owner("goods/index/saveGoods", {{"goodsId", ""}, {"data", goods}})["message"], "仓库【默认仓库】已锁定，暂不能出入库");
    EXPECT_EQ(count("SELECT COUNT(*) FROM goods WHERE name = '果汁二'"), 0);
}

// The nameless second row, with unit 箱(=12瓶), adds 2 boxes to 啤酒: 4 + 24 = 28. Costs come back at
// a hundred times the bid prices, 1.5 as 150 and 18 a box as 1800 / 12 = 150, so the amount is 28
// × 150 = 4200. A second import books no further stock.
TEST_F(StockDocuments, AnImportBooksItsStockIntoTheDefaultWarehouseOnce) {
    const json rows = json::array(
        {json{{"name", "啤酒"}, {"code", "PJ1"}, {"unit", "瓶"}, {"price", 3}, {"bid_price", 1.5}, {"init_stock_num", 4}, {"state", 1}},
         json{{"name", ""}, {"unit", "箱(=12瓶)"}, {"price", 36}, {"bid_price", 18}, {"init_stock_num", 2}}});
    EXPECT_EQ(as_owner("goods/index/importGoods", {{"data", rows}})["code"], 0);
    const std::string id = as_owner("goods/index/getGoodsByCode", {{"code", "PJ1"}})["data"]["_id"];
    EXPECT_EQ(figures(id), (Figures{28, 4200, 150}));
    EXPECT_EQ(as_owner("goods/index/importGoods", {{"data", rows}})["code"], 0);
    EXPECT_EQ(figures(id), (Figures{28, 4200, 150}));
}

}  // namespace
}  // namespace cloud::testing
