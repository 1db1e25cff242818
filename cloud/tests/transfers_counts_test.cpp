// Transfers and inventory counts through the actions: their refusals, who
// may step them in which state, execution into stock documents that keep
// the value and leave nothing behind when refused, the warehouse lock a
// count needs, reads through them, and voids of stock documents.
#include <gtest/gtest.h>

#include "stock_fixture.hpp"
#include "trading_fixture.hpp"

namespace cloud::testing {
namespace {

using nlohmann::json;

// Helpers send stock actions as the owner unless a user is given, always within the owner's
// company, and default a transfer to main → second and a count to main.
class ExecutableOrders : public StockFixture {
protected:
    // Quantities in 瓶, prices in fen; the amount as the editor sends it.
    static json goods_line(const std::string& goods_id, double count, double price, const std::string& count_field = "goods_cnt") {
        return {{"goods_id", goods_id},
                {"goods_unit", "瓶"},
                {count_field, count},
                {"goods_price", price},
                {"total_money", std::round(count * price * 10) / 10}};
    }

    json transfer(const json& lines, const std::string& out = {}, const std::string& into = {}) {
        return {
            {"out_warehouse_id", out.empty() ? main : out}, {"into_warehouse_id", into.empty() ? second : into}, {"orders_goods", lines}};
    }

    json counted(const json& lines, const std::string& warehouse = {}) {
        return {{"warehouse_id", warehouse.empty() ? main : warehouse}, {"orders_goods", lines}};
    }

    json call(const std::string& area, const std::string& action, const json& data, const SignedInUser* user = nullptr) {
        return act("stock/" + area + "/" + action, data, (user ? user : &owner)->token, owner.company_id);
    }

    json save(const std::string& area, const json& data, const SignedInUser* user = nullptr, const std::string& id = {}) {
        return call(area, "saveOrders", {{"data", data}, {"ordersId", id}}, user);
    }

    json step(const std::string& area, const std::string& action, const std::string& id, const SignedInUser* user = nullptr) {
        return call(area, action, {{"ordersId", id}}, user);
    }

    json read(const std::string& area, const std::string& id, const SignedInUser* user = nullptr) {
        return step(area, "getOrders", id, user)["data"];
    }

    // Saved by `maker` and stepped by the owner up to `state`.
    std::string transfer_in_state(int state, const SignedInUser* maker = nullptr) {
        const auto id = saved(save("transfer", transfer(json::array({goods_line(cola, 1, 100)})), maker));
        const char* steps[] = {"approvedOrders", "processOrders", "completeOrders"};
        // State 9 takes all three steps; states 0 to 2 take that many, so 0 is only saved, 1
        // approved and 2 processed. Every step after the save is taken by the owner.
        for (int i = 0; i < (state == 9 ? 3 : state); ++i) saved(step("transfer", steps[i], id));
        return id;
    }

    void lock(const std::string& warehouse, bool locked = true) {
        saved(as_owner("stock/warehouse/updateLock", {{"id", warehouse}, {"locked", locked}}));
    }

    std::int64_t warehouse_state(const std::string& warehouse) {
        // The count helper returns the single integer the query yields, here the warehouse's state
        // column.
        return count("SELECT state FROM warehouses WHERE id = '" + warehouse + "'");
    }

    SignedInUser member(const std::string& name, const json& codes) {
        auto user = make_user(name);
        add_member(user, owner.company_id, "user", codes);
        return user;
    }
};

TEST_F(ExecutableOrders, TransferSavesRefuseWhatCannotMove) {
    // Stocks 10 cola worth 100 each in main, so the refused saves cannot be blamed on missing
    // stock.
    moved(9, json::array({line(cola, 10, 100)}));
    const auto stopped = saved(as_owner("stock/warehouse/save", {{"data", {{"name", "停仓"}, {"state", 0}}}, {"id", ""}}));
    // Holds only main, so a transfer into the default second warehouse is refused for the target.
    const auto keeper = member("keeper", {"stock-transfer-create", "wh-" + main});
    auto off_total = goods_line(cola, 2, 100);
    // Off by one from 2 × 100 = 200, so the line's amount check fails.
    off_total["total_money"] = 201;
    auto boxes = goods_line(cola, 1, 100);
    boxes["goods_unit"] = "箱";
    auto long_remark = transfer(json::array({goods_line(cola, 1, 100)}));
    long_remark["remark"] = std::string(601, 'x');
    auto far_date = transfer(json::array({goods_line(cola, 1, 100)}));
    far_date["orders_date"] = 1e16;
    auto off_header = transfer(json::array({goods_line(cola, 1, 100)}));
    // Off from the single line's 100, so the header total check fails.
    off_header["orders_total_money"] = 90;
    const struct {
        const char* name;
        json data;
        const SignedInUser* user;
        std::string message;
    } cases[] = {
        {"same warehouse", transfer(json::array({goods_line(cola, 1, 100)}), main, main), nullptr, "调入仓库不能与调出仓库相同"},
        {"zero", transfer(json::array({goods_line(cola, 0, 100)})), nullptr, "【可乐】调拨数量必须大于0"},
        {"negative", transfer(json::array({goods_line(cola, -2, 100)})), nullptr, "【可乐】调拨数量必须大于0"},
        {"traced", transfer(json::array({goods_line(batched, 1, 100)})), nullptr, "【牛奶】为批次或序列号商品，请通过出入库单调整库存"},
        {"line amount", transfer(json::array({off_total})), nullptr, "#1:金额与计算结果不一致，请核对后重新提交"},
        {"header amount", off_header, nullptr, "合计金额与计算结果不一致，请核对后重新提交"},
        {"larger unit", transfer(json::array({boxes})), nullptr, "【可乐】须按基本单位（瓶）录入数量"},
        {"no lines", transfer(json::array()), nullptr, "未添加任何商品信息"},
        {"disabled target", transfer(json::array({goods_line(cola, 1, 100)}), main, stopped), nullptr, "仓库【停仓】已停用"},
        {"target not held", transfer(json::array({goods_line(cola, 1, 100)})), &keeper, "你没有仓库【二号仓】的权限"},
        {"remark", long_remark, nullptr, "备注不能超过600个字符"},
        {"date", far_date, nullptr, "业务日期须是2000-01-01至十年后之间的日期（毫秒数）"},
    };
    for (const auto& entry : cases) {
        // A case that saved would return no message and compare as empty, failing against the
        // expected refusal.
        EXPECT_EQ(save("transfer", entry.data, entry.user).value("message", ""), entry.message) << entry.name;
    }
    // Handled apart because transfer() always fills out_warehouse_id.
    auto no_source = transfer(json::array({goods_line(cola, 1, 100)}));
    no_source.erase("out_warehouse_id");
    EXPECT_EQ(save("transfer", no_source)["message"], "请选择调出仓库");
    // None of the refused saves, including the missing-source one, may leave a transfer stored.
    EXPECT_EQ(count("SELECT COUNT(*) FROM stock_transfers"), 0);
    // A live transfer keeps its warehouses and goods.
    const auto third = saved(as_owner("stock/warehouse/save", {{"data", {{"name", "三号仓"}, {"state", 1}}}, {"id", ""}}));
    const auto water = saved_goods("水", 0, 50);
    // Moves water from main into the new third warehouse, so both the warehouse and the goods are
    // held by a live transfer and their deletions must be refused.
    saved(save("transfer", transfer(json::array({goods_line(water, 1, 50)}), main, third)));
    EXPECT_EQ(as_owner("stock/warehouse/delete", {{"id", third}})["message"], "该仓库已有调拨单或盘点单，不能删除");
    EXPECT_EQ(as_owner("goods/index/deleteGoods", {{"goodsId", water}})["message"], "该商品已有调拨单或盘点单，不能删除");
}

TEST_F(ExecutableOrders, AnExecutedTransferMovesTheValueOnceAndItsVoidReturnsIt) {
    // R 3, A 30.1 fen: two units are worth 20.1 taken out, not 2 × C = 20.0.
    moved(9, json::array({line(cola, 1, 10), line(cola, 1, 10), line(cola, 1, 10.1)}));
    auto data = transfer(json::array({goods_line(cola, 2, 10)}));
    // The save must ignore a client-sent state, stock document ids and creator: the record reads
    // back as state 0, with no ids and the owner as creator.
    data.update({{"state", 2}, {"stock_orders_ids", {"forged"}}, {"create_uid", "someone"}});
    const auto id = saved(save("transfer", data));
    auto record = read("transfer", id);
    EXPECT_EQ(record["state"], 0);
    EXPECT_EQ(record["stock_orders_ids"], json::array());
    // 2 × 10 from the line; the header total and goods count are computed by the save.
    EXPECT_EQ(record["orders_total_money"], 20);
    EXPECT_EQ(record["orders_goods_count"], 2);
    EXPECT_EQ(record["create_uid"], owner.user_id);
    // Processing before approval is refused with the state-changed message.
    EXPECT_EQ(step("transfer", "processOrders", id)["message"], "单据状态已变更，请刷新后重试");
    saved(step("transfer", "approvedOrders", id));
    // Approval alone moves nothing: main still holds 3 worth 30.1.
    EXPECT_EQ(figures(cola), (Figures{3, 30.1, 10}));
    saved(step("transfer", "processOrders", id));
    EXPECT_EQ(step("transfer", "processOrders", id)["message"], "单据状态已变更，请刷新后重试");
    // Main keeps 1 worth 10 and second gets 2 worth 20.1, so the out value is 30.1 − 10, not 2 ×
    // 10. The third figure tracks amount ÷ remain to a tenth: 20.1 ÷ 2 = 10.05 shows as 10.1.
    EXPECT_EQ(figures(cola), (Figures{1, 10, 10}));
    EXPECT_EQ(figures(cola, second), (Figures{2, 20.1, 10.1}));

    record = read("transfer", id);
    EXPECT_EQ(record["state"], 2);
    // Processing writes two stock documents, the outgoing one (type −4, main) first and the
    // incoming one (type 4, second) second.
    ASSERT_EQ(record["stock_orders_ids"].size(), 2u);
    const auto out = as_owner("stock/orders/getOrders", {{"ordersId", record["stock_orders_ids"][0]}})["data"];
    EXPECT_EQ(out["stk_type"], -4);
    EXPECT_EQ(out["warehouse_id"], main);
    EXPECT_EQ(out["rel_orders_type"], "transfer");
    EXPECT_EQ(out["rel_orders_id"], id);
    EXPECT_EQ(out["rel_orders_no"], record["orders_no"]);
    const auto in = as_owner("stock/orders/getOrders", {{"ordersId", record["stock_orders_ids"][1]}})["data"];
    EXPECT_EQ(in["stk_type"], 4);
    EXPECT_EQ(in["warehouse_id"], second);
    // A generated document cannot be voided by itself, and an approved transfer cannot be edited.
    EXPECT_EQ(void_document(out["_id"])["message"], "该单据由调拨或盘点生成，不能单独作废");
    EXPECT_EQ(save("transfer", transfer(json::array({goods_line(cola, 1, 10)})), nullptr, id)["message"], "单据已审核，不能修改");

    saved(step("transfer", "completeOrders", id));
    EXPECT_EQ(read("transfer", id)["state"], 9);
    // Deleting even a completed transfer voids both of its stock documents: main returns to 3
    // worth 30.1 and second to nothing.
    saved(step("transfer", "deleteOrders", id));
    EXPECT_EQ(figures(cola), (Figures{3, 30.1, 10}));
    EXPECT_EQ(figures(cola, second).remain, 0);
    EXPECT_EQ(step("transfer", "getOrders", id)["message"], "单据已作废");
    // Only the stock-in written by moved() above stays unvoided.
    EXPECT_EQ(count("SELECT COUNT(*) FROM stock_orders WHERE voided = 0"), 1);
    expect_records_equal_flow();
}

TEST_F(ExecutableOrders, ARefusedExecutionLeavesNothing) {
    // With zero-stock outs refused, the water line, which main does not hold, fails the execution.
    setting("stock", {{"disableZeroStockOut", true}});
    moved(9, json::array({line(cola, 5, 100)}));
    const auto water = saved_goods("水", 0, 50);
    const auto id = saved(save("transfer", transfer(json::array({goods_line(cola, 2, 100), goods_line(water, 1, 50)}))));
    saved(step("transfer", "approvedOrders", id));
    const auto before = count("SELECT COUNT(*) FROM stock_flows");
    // The cola line comes first, so if its part of the execution were kept, main would be left
    // with 3 cola instead of 5.
    EXPECT_EQ(step("transfer", "processOrders", id)["message"], "库存不足：【水】在【默认仓库】可用0，需要1");
    setting("stock", {{"disableZeroStockOut", false}});
    // The second refusal comes from locking only the incoming warehouse.
    lock(second);
    EXPECT_EQ(step("transfer", "processOrders", id)["message"], "仓库【二号仓】已锁定，暂不能出入库");
    // Neither refused attempt wrote a flow or a stock document, and the transfer stays approved.
    EXPECT_EQ(count("SELECT COUNT(*) FROM stock_flows"), before);
    EXPECT_EQ(count("SELECT COUNT(*) FROM stock_orders WHERE rel_orders_type = 'transfer'"), 0);
    EXPECT_EQ(read("transfer", id)["state"], 1);
    EXPECT_EQ(figures(cola).remain, 5);
}

TEST_F(ExecutableOrders, WhoMayStepATransferByStateAndCaller) {
    moved(9, json::array({line(cola, 50, 100)}));
    // maker may create and read; peer may also approve; approver holds the company-wide approve
    // and query codes; deleter the delete codes; one_side holds only the second warehouse. Every
    // member without a company-wide query code gets NOT_FOUND on maker's transfers.
    const auto maker = member("maker", {"stock-transfer-create", "stock-transfer-query", "all-wh"});
    const auto peer = member("peer", {"stock-transfer-create", "stock-transfer-query", "stock-transfer-approve", "all-wh"});
    const auto approver = member("approver", {"approve-orders-all", "query-orders-all", "stock-transfer-query", "all-wh"});
    const auto deleter =
        member("deleter", {"stock-transfer-delete", "stock-transfer-query", "query-orders-all", "delete-orders-all", "all-wh"});
    const auto one_side = member("oneside", {"stock-transfer-query", "query-orders-all", "approve-orders-all", "wh-" + second});
    const struct {
        int state;
        const char* action;
        const SignedInUser* caller;
        std::string code;  // "0": done
    } cases[] = {
        {0, "approvedOrders", &maker, "PERMISSION_DENIED"},
        {0, "approvedOrders", &peer, "NOT_FOUND"},
        {0, "approvedOrders", &approver, "0"},
        {0, "approvedOrders", &one_side, "PERMISSION_DENIED"},
        {0, "getOrders", &one_side, "0"},
        {0, "getOrders", &peer, "NOT_FOUND"},
        {0, "deleteOrders", &maker, "0"},
        {0, "deleteOrders", &peer, "NOT_FOUND"},
        {1, "deleteOrders", &maker, "PERMISSION_DENIED"},
        {1, "deleteOrders", &deleter, "0"},
        {1, "deleteOrders", &approver, "0"},
        {1, "processOrders", &approver, "0"},
        {1, "completeOrders", &approver, "STATE_CHANGED"},
        {2, "deleteOrders", &deleter, "PERMISSION_DENIED"},
        {2, "deleteOrders", &approver, "PERMISSION_DENIED"},
        {2, "completeOrders", &approver, "0"},
        {2, "deleteOrders", nullptr, "0"},
        {9, "deleteOrders", nullptr, "0"},
        {9, "approvedOrders", nullptr, "STATE_CHANGED"},
    };
    for (const auto& entry : cases) {
        // Each case gets a fresh transfer saved by maker and stepped by the owner to the case's
        // state.
        const auto id = transfer_in_state(entry.state, &maker);
        const auto answer = step("transfer", entry.action, id, entry.caller);
        // A success answers with code 0, a number, so it is dumped to "0" to compare with the
        // string codes of refusals.
        const std::string code = answer["code"].is_string() ? answer["code"].get<std::string>() : answer["code"].dump();
        EXPECT_EQ(code, entry.code) << entry.state << " " << entry.action << " " << (entry.caller ? entry.caller->user_id : "owner")
                                    << answer.dump();
    }
    // A member holding one of the two warehouses reads the transfer but steps it only with both.
    const auto mine = saved(save("transfer", transfer(json::array({goods_line(cola, 1, 100)}))));
    // one_side holds only second, so stepping a transfer out of main is refused, naming main.
    EXPECT_EQ(step("transfer", "approvedOrders", mine, &one_side)["message"], "你没有仓库【默认仓库】的权限");
    // 19 transfers from the cases plus `mine` make 20; the five successful deletes void five,
    // which leaves 15 listed.
    EXPECT_EQ(rows(call("transfer", "listOrders", {{"pageNo", 1}, {"pageSize", 50}}, &one_side)).size(), 15u);
    expect_records_equal_flow();
}

TEST_F(ExecutableOrders, ACountNeedsItsLockedWarehouseAndBringsTheBookToTheCount) {
    // 10.004 in stock, so a count of 10 records a shortage of 0.004.
    moved(9, json::array({line(cola, 10.004, 100)}));
    const auto water = saved_goods("水", 0, 50);
    moved(9, json::array({line(water, 5, 50)}));
    const json lines = json::array({goods_line(cola, 10, 100, "actual_cnt"), goods_line(water, 8, 50, "actual_cnt")});
    // A count can be saved only in a locked warehouse.
    EXPECT_EQ(save("invetak", counted(lines))["message"], "请先锁定盘点仓库");
    lock(main);
    // stock_cnt sent by the client is stale or forged; the save replaces it with the book, so the
    // differences below come from stock, not from these numbers.
    auto stale = lines;
    stale[0]["stock_cnt"] = 10.004;
    stale[1]["stock_cnt"] = 5;
    const auto id = saved(save("invetak", counted(stale)));
    auto record = read("invetak", id);
    // Cola 10 − 10.004 = −0.004 short; water 8 − 5 = 3 over, worth 3 × 50 = 150.
    EXPECT_EQ(record["orders_goods"][0]["goods_cnt"], -0.004);
    EXPECT_EQ(record["shortage_count"], 0.004);
    EXPECT_EQ(record["overage_count"], 3);
    EXPECT_EQ(record["overage_money"], 150);

    const struct {
        const char* name;
        json lines;
        std::string message;
    } refusals[] = {
        {"twice", json::array({goods_line(cola, 1, 1, "actual_cnt"), goods_line(cola, 2, 1, "actual_cnt")}),
         "【可乐】重复，每个商品（规格）只能录入一行"},
        {"below zero", json::array({goods_line(cola, -1, 1, "actual_cnt")}), "【可乐】实际数量不能小于0"},
        {"traced", json::array({goods_line(serial, 1, 1, "actual_cnt")}), "【手机】为批次或序列号商品，请通过出入库单调整库存"},
    };
    // Refused for a repeated goods line, a count below zero and serial-traced goods.
    for (const auto& entry : refusals) EXPECT_EQ(save("invetak", counted(entry.lines))["message"], entry.message) << entry.name;

    // Another count moves the book first; the first measures against it.
    const auto earlier = saved(save("invetak", counted(json::array({goods_line(water, 6, 50, "actual_cnt")}))));
    for (const auto& counted_id : {earlier, id}) saved(step("invetak", "approvedOrders", counted_id));
    // While locked, a hand-made stock-out is refused, yet the count's own processing below passes.
    EXPECT_EQ(move(-1, json::array({line(cola, 1)}))["message"], "仓库【默认仓库】已锁定，暂不能出入库");
    // Water goes from 5 to 6; the second count is then measured against 6, records 8 − 6 = 2 over,
    // and ends at 8 rather than 5 + 3 = 11.
    saved(step("invetak", "processOrders", earlier));
    EXPECT_EQ(figures(water).remain, 6);
    saved(step("invetak", "processOrders", id));
    EXPECT_EQ(figures(cola).remain, 10);
    EXPECT_EQ(figures(water).remain, 8);
    record = read("invetak", id);
    EXPECT_EQ(record["orders_goods"][1]["stock_cnt"], 6);
    EXPECT_EQ(record["orders_goods"][1]["goods_cnt"], 2);
    ASSERT_EQ(record["stock_orders_ids"].size(), 2u);
    // The surplus document (type 1) is listed first, the shortage document (type −5) second.
    const auto surplus = as_owner("stock/orders/getOrders", {{"ordersId", record["stock_orders_ids"][0]}})["data"];
    EXPECT_EQ(surplus["stk_type"], 1);
    EXPECT_EQ(surplus["rel_orders_type"], "invetak");
    EXPECT_EQ(as_owner("stock/orders/getOrders", {{"ordersId", record["stock_orders_ids"][1]}})["data"]["stk_type"], -5);

    saved(step("invetak", "completeOrders", id));
    // Completing the count leaves the warehouse locked.
    EXPECT_EQ(warehouse_state(main), 2);
    // Its own documents pass the lock on the way back too.
    saved(step("invetak", "deleteOrders", id));
    // Voiding the count returns cola to 10.004; water keeps 6 from the earlier count.
    EXPECT_EQ(figures(cola).remain, 10.004);
    lock(main, false);
    // Once unlocked, a hand-made stock-out from main succeeds again.
    EXPECT_TRUE(succeeded(move(-1, json::array({line(cola, 1)}))));
    expect_records_equal_flow();
}

// A count's surplus enters at the count's price under the moving average,
// whatever the record held before; the other methods keep their own cost
// (可乐's 进货价 is 80), and a hand-made overage keeps the record's cost.
TEST_F(ExecutableOrders, ACountSurplusIsBookedAtTheCountPriceUnderTheMovingAverage) {
    const struct {
        const char* name;
        int method;
        json before;  // a hand-made overage (kind 1) or a stock-in (kind 9) ahead of the count
        int before_kind;
        double actual;
        double price;
        // Worked cases: the costless record of 3 holds 0, so 2 surplus at 100 gives 200 and 200 ÷
        // 5 = 40; the costed record of 10 holds 1000, plus 2 at 130 gives 1260 and 1260 ÷ 12 =
        // 105; under the other methods 2 × 80 = 160.
        Figures after;
    } cases[] = {
        {"no record, moving average", 1, json::array(), 0, 2, 1552.6, {2, 3105.2, 1552.6}},
        {"record without cost, moving average", 1, json::array({line(cola, 3, 999)}), 1, 5, 100, {5, 200, 40}},
        {"costed record, moving average", 1, json::array({line(cola, 10, 100)}), 9, 12, 130, {12, 1260, 105}},
        {"no record, last purchase price", 2, json::array(), 0, 2, 1552.6, {2, 160, 80}},
        {"no record, fixed cost", 3, json::array(), 0, 2, 1552.6, {2, 160, 80}},
    };
    int number = 0;
    for (const auto& entry : cases) {
        setting("global", {{"costCaclType", entry.method}});
        // A fresh warehouse per case keeps one case's records and lock out of the next.
        const auto warehouse =
            saved(as_owner("stock/warehouse/save", {{"data", {{"name", "盘点仓" + std::to_string(++number)}, {"state", 1}}}, {"id", ""}}));
        if (!entry.before.empty()) moved(entry.before_kind, entry.before, warehouse);
        // Taken before the count so the void below can be checked to restore them.
        const double remain_before = figures(cola, warehouse).remain;
        const double amount_before = figures(cola, warehouse).amount;
        lock(warehouse);
        const auto id =
            saved(save("invetak", counted(json::array({goods_line(cola, entry.actual, entry.price, "actual_cnt")}), warehouse)));
        saved(step("invetak", "approvedOrders", id));
        saved(step("invetak", "processOrders", id));
        EXPECT_EQ(figures(cola, warehouse), entry.after) << entry.name;
        if (entry.method == 1) {
            // Under the moving average the count's overage money equals the value the surplus
            // added: 1260 − 1000 = 260 for the costed record.
            EXPECT_EQ(read("invetak", id)["overage_money"], entry.after.amount - amount_before) << entry.name;
        }
        saved(step("invetak", "deleteOrders", id));
        EXPECT_EQ(figures(cola, warehouse).remain, remain_before) << entry.name;
        EXPECT_EQ(figures(cola, warehouse).amount, amount_before) << entry.name;
    }
    expect_records_equal_flow();
}

TEST_F(ExecutableOrders, ReadsNeedTheirCodesAndOpenTheStockDocumentsTheyWrote) {
    moved(9, json::array({line(cola, 5, 100)}));
    const auto id = transfer_in_state(2);
    const auto ids = read("transfer", id)["stock_orders_ids"];
    // A hand-made stock-in with no transfer behind it, used as a document reader may not open.
    const auto hand = moved(9, json::array({line(cola, 1, 100)}));
    const auto nobody = member("nobody", json::array());
    const auto reader = member("reader", {"stock-transfer-query", "query-orders-all", "wh-" + second});
    const auto costs = member("costs", {"stock-transfer-query", "query-orders-all", "all-wh", "cost-price"});
    const auto stranger = member("stranger", {"stock-transfer-query", "query-orders-all"});
    // Without the query code the list is refused; without any warehouse it is empty rather than
    // refused.
    EXPECT_EQ(call("transfer", "listOrders", json::object(), &nobody)["code"], "PERMISSION_DENIED");
    EXPECT_EQ(call("invetak", "listOrders", json::object(), &reader)["code"], "PERMISSION_DENIED");
    EXPECT_EQ(rows(call("transfer", "listOrders", json::object(), &stranger)).size(), 0u);
    const auto listed = rows(call("transfer", "listOrders", json::object(), &reader));
    ASSERT_EQ(listed.size(), 1u);
    // reader holds no cost-price code, so totals and prices are left out of the list and of the
    // lines; costs, holding it, sees the price 100.
    EXPECT_FALSE(listed[0].contains("orders_total_money"));
    EXPECT_FALSE(read("transfer", id, &reader)["orders_goods"][0].contains("goods_price"));
    EXPECT_EQ(read("transfer", id, &costs)["orders_goods"][0]["goods_price"], 100);
    const json by_ids{{"ordersIds", ids}, {"pageNo", 1}, {"pageSize", 20}};
    // Listing by the transfer's stock document ids returns both, and the outgoing one opens for
    // reader though it sits in main, which reader does not hold; the hand-made stock-in stays
    // NOT_FOUND.
    EXPECT_EQ(rows(act("stock/orders/listOrders", by_ids, reader.token, owner.company_id)).size(), 2u);
    EXPECT_EQ(act("stock/orders/getOrders", {{"ordersId", ids[0]}}, reader.token, owner.company_id)["data"]["stk_type"], -4);
    EXPECT_EQ(act("stock/orders/getOrders", {{"ordersId", hand}}, reader.token, owner.company_id)["code"], "NOT_FOUND");
    // A member with no codes gets an empty list rather than a refusal.
    EXPECT_EQ(rows(act("stock/orders/listOrders", by_ids, nobody.token, owner.company_id)).size(), 0u);
}

TEST_F(ExecutableOrders, UnlockingRestoresTheStateBeforeTheLock) {
    const auto stopped = saved(as_owner("stock/warehouse/save", {{"data", {{"name", "停仓"}, {"state", 0}}}, {"id", ""}}));
    const struct {
        std::string warehouse;
        std::vector<bool> switches;
        std::int64_t state;
    } cases[] = {
        {stopped, {true}, 2}, {stopped, {true, true, false}, 0}, {second, {true, false}, 1},
        {second, {false}, 1}, {second, {true, true}, 2},
    };
    for (const auto& entry : cases) {
        for (const bool locked : entry.switches) lock(entry.warehouse, locked);
        EXPECT_EQ(warehouse_state(entry.warehouse), entry.state) << entry.switches.size();
        // Unlocks after every case so the next one starts from the state before any lock.
        lock(entry.warehouse, false);
    }
}

TEST_F(ExecutableOrders, StockDocumentVoidsNeedTheWarehouseUnlockedAndHeld) {
    const auto in_second = moved(9, json::array({line(cola, 2, 100)}), second);
    const auto clerk = member("clerk", {"stock-into", "stock-orders-delete", "query-orders-all", "wh-" + main});
    lock(second);
    // A void is refused while the document's warehouse is locked.
    EXPECT_EQ(void_document(in_second)["message"], "仓库【二号仓】已锁定，暂不能出入库");
    lock(second, false);
    // clerk holds only main, so a void in second is refused and stock stays at 2.
    EXPECT_EQ(void_document(in_second, &clerk)["message"], "你没有仓库【二号仓】的权限");
    EXPECT_EQ(figures(cola, second).remain, 2);
    EXPECT_EQ(void_document(in_second)["code"], 0);
    // A transfer's documents are held to the lock as well.
    moved(9, json::array({line(cola, 5, 100)}));
    // Moves 1 cola into second, which held none after the void above.
    const auto id = transfer_in_state(2);
    lock(second);
    // Deleting the transfer would void its incoming document in the locked second, so it is
    // refused and second keeps the 1.
    EXPECT_EQ(step("transfer", "deleteOrders", id)["message"], "仓库【二号仓】已锁定，暂不能出入库");
    EXPECT_EQ(figures(cola, second).remain, 1);
}

class TradingUndo : public TradingFixture {};

TEST_F(TradingUndo, UndoingAStockStepNeedsTheWarehouseUnlockedAndHeld) {
    // The first warehouse in the simple list, passed with every step as the purchase's warehouse.
    const std::string warehouse = rows(as_owner("stock/warehouse/list", {{"simple", true}}))[0]["_id"];
    const auto id = saved("purchase", document("purchase", json::array({line(3, 150)})));
    const auto step = [&](const SignedInUser& user, const std::string& action) {
        return as(user, path("purchase", action), {{"ordersId", id}, {"warehouseId", warehouse}});
    };
    ASSERT_TRUE(succeeded(step(owner, "approvedOrders")));
    // After approval, applies the purchase to stock, so cancelling must undo a stock step in that
    // warehouse.
    ASSERT_TRUE(succeeded(step(owner, "applyStockOrders")));
    const auto lock = [&](bool locked) { return as_owner("stock/warehouse/updateLock", {{"id", warehouse}, {"locked", locked}}); };
    ASSERT_TRUE(succeeded(lock(true)));
    EXPECT_EQ(step(owner, "cancelOrders")["message"], "仓库【默认仓库】已锁定，暂不能出入库");
    ASSERT_TRUE(succeeded(lock(false)));
    auto clerk = make_user("clerk");
    add_member(clerk, owner.company_id, "user",
               json::array({"purchase-orders-query", "purchase-orders-cancel", "stock-into", "query-orders-all"}));
    // clerk has the cancel and stock codes but no warehouse code, so the undo is refused for the
    // warehouse.
    EXPECT_EQ(step(clerk, "cancelOrders")["message"], "你没有仓库【默认仓库】的权限");
    EXPECT_TRUE(succeeded(step(owner, "cancelOrders")));
    // The owner's cancel succeeds and takes the purchase back to state 1.
    EXPECT_EQ(as_owner(path("purchase", "getOrders"), {{"ordersId", id}})["data"]["state"], 1);
}

}  // namespace
}  // namespace cloud::testing
