// The stock query through the actions: rows per goods, variant and
// warehouse with their figures, rights and warehouses, the flow, the
// corrections under each cost method, clears, removed variants and the
// stock warnings.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "stock_fixture.hpp"

namespace cloud::testing {
namespace {

using nlohmann::json;

// Used to place batch expiry dates relative to the test clock.
constexpr std::int64_t day_ms = 86'400'000;

class StockQuery : public StockFixture {
protected:
    // 衬衫 in 红, 黄 and 蓝, 件 at 500 fen 批发价.
    std::string shirt_goods() {
        // Each colour is both the entry name and its single sku value, with a bid_price of 200.
        json entries = json::array();
        for (const char* colour : {"红", "黄", "蓝"}) {
            entries.push_back({{"unit", "件"}, {"name", colour}, {"skus", {colour}}, {"price", 500}, {"bid_price", 200}});
        }
        return saved(as_owner("goods/index/saveGoods", {{"goodsId", ""},
                                                        {"data",
                                                         {{"name", "衬衫"},
                                                          {"unit", "件"},
                                                          {"unit_list", {{{"unit", "件"}, {"scale", 1}}}},
                                                          {"spec_list", {{{"name", "颜色"}, {"values", {"红", "黄", "蓝"}}}}},
                                                          {"sku_diff_price", true},
                                                          {"sku_datas", entries}}}}));
    }

    // Entry id by variant name.
    std::map<std::string, std::string> variants(const std::string& goods_id) {
        // Entries with the same name overwrite one another, so only the last id per name is kept.
        std::map<std::string, std::string> found;
        const auto goods = as_owner("goods/index/getGoods", {{"goodsId", goods_id}});
        for (const auto& entry : goods["data"]["sku_datas"]) {
            found[entry["name"].get<std::string>()] = entry["sku_id"].get<std::string>();
        }
        return found;
    }

    static json variant_line(const std::string& goods_id, const std::string& sku_id, double count, double price) {
        return {{"goods_id", goods_id}, {"goods_sku_id", sku_id}, {"goods_unit", "件"}, {"goods_cnt", count}, {"goods_price", price}};
    }

    json read(const std::string& action, json filter, const SignedInUser* user = nullptr) {
        // update overwrites any paging the caller put in the filter, so every read returns the
        // first 20 rows.
        filter.update({{"pageNo", 1}, {"pageSize", 20}});
        const auto answer = act(action, filter, (user ? user : &owner)->token, owner.company_id);
        EXPECT_FALSE(actions::is_failure(answer)) << action << answer.dump();
        // Gives an empty array when the answer has no inner data list.
        return answer.value("data", json::object()).value("data", json::array());
    }

    // "name/sku_name@warehouse_id" -> stock_num of every row.
    std::map<std::string, double> stock_of(const json& rows) {
        std::map<std::string, double> found;
        for (const auto& row : rows) {
            std::string key = row["name"].get<std::string>();
            // An empty sku_name leaves the key as the goods name alone.
            if (!row["sku_name"].get<std::string>().empty()) key += "/" + row["sku_name"].get<std::string>();
            if (row.contains("warehouse_name") && !row["warehouse_name"].get<std::string>().empty()) {
                key += "@" + row["warehouse_name"].get<std::string>();
            }
            found[key] = row["stock_num"].get<double>();
        }
        return found;
    }

    json stock_row(const std::string& key, const json& rows) {
        for (const auto& row : rows) {
            if (row["name"] == key) return row;
        }
        // Gives a null json when no row has that name.
        return json{};
    }

    json correct_stock(const std::string& goods_id, const json& rows) {
        // Corrections are always sent for the main warehouse.
        return as_owner("stock/goods/updateGoodsStock", {{"goodsId", goods_id}, {"warehouseId", main}, {"stockData", rows}});
    }

    // An empty stock_id corrects a variant that has no record yet, as with cola later in the file.
    static json stock_entry(const std::string& stock_id, const std::string& sku_id, double remain, double cost,
                            const std::string& warehouse) {
        return {{"stock_id", stock_id},      {"sku_id", sku_id},   {"unit", ""},
                {"warehouse_id", warehouse}, {"cost_price", cost}, {"remain_count", remain}};
    }
};

TEST_F(StockQuery, RowsGroupPerGoodsVariantAndWarehouseWithTheirFigures) {
    // Kind 9 moves stock in, here to main; the second movement goes to the second warehouse.
    moved(9, json::array({line(cola, 10, 100)}));
    moved(9, json::array({line(cola, 5, 160)}), second);
    const auto shirt = shirt_goods();
    const auto colours = variants(shirt);
    moved(9, json::array({variant_line(shirt, colours.at("红"), 2, 200), variant_line(shirt, colours.at("黄"), 3, 200)}));

    const auto goods_rows = read("stock/goods/listGoods", json::object());
    // Without a warehouse filter, listGoods sums both warehouses: cola 10 + 5 = 15 and the shirt 2
    // + 3 = 5.
    EXPECT_EQ(stock_of(goods_rows), (std::map<std::string, double>{{"可乐", 15}, {"衬衫", 5}}));
    const auto cola_row = stock_row("可乐", goods_rows);
    // A = 10·100 + 5·160 = 1800 over 15: C 120; sales 15 × 300.
    EXPECT_EQ(cola_row["cost_amount"], 1800);
    EXPECT_EQ(cola_row["cost_price"], 120);
    EXPECT_EQ(cola_row["sales_amount"], 4500);
    // Profit is sales minus cost: 4500 − 1800 = 2700.
    EXPECT_EQ(cola_row["profit_amount"], 2700);
    EXPECT_EQ(cola_row["unit_list"][1]["scale"], 12);
    // The summed row has no single record, so its stock_id is empty, unlike the per-warehouse rows
    // checked at the end.
    EXPECT_EQ(cola_row["stock_id"], "");
    EXPECT_EQ(stock_of(read("stock/goods/listGoods", {{"warehouseId", second}})), (std::map<std::string, double>{{"可乐", 5}}));
    EXPECT_EQ(stock_of(read("stock/goods/listGoods", {{"keyword", "衬"}})), (std::map<std::string, double>{{"衬衫", 5}}));

    // Cola's single entry is listed under the variant name 默认.
    EXPECT_EQ(stock_of(read("stock/goods/listGoodsSkus", json::object())),
              (std::map<std::string, double>{{"可乐/默认", 15}, {"衬衫/红", 2}, {"衬衫/黄", 3}}));
    // Page 2 holds the remainder: 2 goods at 1 per page leave 1, and 3 variants at 2 per page
    // leave 1.
    for (const auto& [action, size, total] : {std::tuple{"stock/goods/listGoods", 1, 2}, std::tuple{"stock/goods/listGoodsSkus", 2, 3}}) {
        const auto last = as_owner(action, {{"pageNo", 2}, {"pageSize", size}})["data"];
        EXPECT_EQ(last["total"], total) << action;
        EXPECT_EQ(last["data"].size(), 1u) << action;
    }
    EXPECT_EQ(stock_of(read("stock/goods/listGoodsSkus", {{"goodsId", shirt}, {"goodsSkuId", colours.at("黄")}})),
              (std::map<std::string, double>{{"衬衫/黄", 3}}));
    const auto per_warehouse = read("stock/goods/getGoodsStockData", {{"goodsId", cola}});
    // Main lists under the name 默认仓库.
    EXPECT_EQ(stock_of(per_warehouse), (std::map<std::string, double>{{"可乐@默认仓库", 10}, {"可乐@二号仓", 5}}));
    for (const auto& row : per_warehouse) EXPECT_FALSE(row["stock_id"].get<std::string>().empty());
}

// The goods answer a transfer or count line reads: each variant's own stock
// in the warehouse beside the goods' total; a variant's detail names it.
TEST_F(StockQuery, TheGoodsAnswerCarriesEachVariantsStockAndItsName) {
    const auto shirt = shirt_goods();
    const auto colours = variants(shirt);
    moved(9, json::array({variant_line(shirt, colours.at("红"), 8, 200), variant_line(shirt, colours.at("黄"), 4, 200)}));
    moved(9, json::array({variant_line(shirt, colours.at("红"), 1, 200)}), second);
    moved(9, json::array({line(cola, 5, 100)}));
    // An empty warehouse sums both warehouses: 红 is 8 + 1 = 9 and the total is 13. 蓝 was never
    // stocked and reads 0.
    const struct {
        std::string warehouse;
        double total;
        std::map<std::string, double> per_variant;
    } cases[] = {
        {main, 12, {{"红", 8}, {"黄", 4}, {"蓝", 0}}},
        {second, 1, {{"红", 1}, {"黄", 0}, {"蓝", 0}}},
        {"", 13, {{"红", 9}, {"黄", 4}, {"蓝", 0}}},
    };
    for (const auto& entry : cases) {
        const auto goods = as_owner("goods/index/getGoods", {{"goodsId", shirt}, {"warehouseId", entry.warehouse}})["data"];
        EXPECT_EQ(goods["stock_num"], entry.total) << entry.warehouse;
        std::map<std::string, double> found;
        for (const auto& sku : goods["sku_datas"]) found[sku["name"].get<std::string>()] = sku["stock_num"].get<double>();
        EXPECT_EQ(found, entry.per_variant) << entry.warehouse;
    }
    // A goods without variants answers its total only.
    const auto plain = as_owner("goods/index/getGoods", {{"goodsId", cola}, {"warehouseId", main}})["data"];
    EXPECT_EQ(plain["stock_num"], 5);
    for (const auto& sku : plain["sku_datas"]) EXPECT_FALSE(sku.contains("stock_num"));

    const auto detail = [&](const std::string& sku_id) {
        return as_owner("stock/goods/getGoodsDetail", {{"goodsId", shirt}, {"goodsSkuId", sku_id}})["data"];
    };
    EXPECT_EQ(detail(colours.at("黄"))["sku_name"], "黄");
    // Without a variant id, the detail has no sku_name.
    EXPECT_FALSE(detail("").contains("sku_name"));
}

TEST_F(StockQuery, ReadsNeedTheCodeShowOnlyHeldWarehousesAndHideCosts) {
    moved(9, json::array({line(cola, 10, 100)}));
    moved(9, json::array({line(cola, 5, 100)}), second);
    const auto plain = make_user("plain");
    // plain holds every warehouse but lacks stock-query, so it is refused on all six reads.
    add_member(plain, owner.company_id, "user", json::array({"all-wh"}));
    const auto keeper = make_user("keeper");
    // keeper holds stock-query and only the second warehouse, so it sees 5 of cola and a single
    // flow row.
    add_member(keeper, owner.company_id, "user", json::array({"stock-query", "wh-" + second}));
    const auto costs = make_user("costs");
    add_member(costs, owner.company_id, "user", json::array({"stock-query", "all-wh", "cost-price"}));
    for (const char* action : {"stock/goods/listGoods", "stock/goods/listGoodsSkus", "stock/goods/getGoodsStockData",
                               "stock/goods/getGoodsSkuStockData", "stock/goods/listGoodsStream", "stock/goods/getGoodsDetail"}) {
        EXPECT_EQ(act(action, {{"goodsId", cola}}, plain.token, owner.company_id)["code"], "PERMISSION_DENIED") << action;
    }
    const auto held = read("stock/goods/listGoods", json::object(), &keeper);
    EXPECT_EQ(stock_of(held), (std::map<std::string, double>{{"可乐", 5}}));
    // Without cost-price, the cost and profit fields are left out of the rows.
    EXPECT_FALSE(held[0].contains("cost_price"));
    EXPECT_FALSE(held[0].contains("profit_amount"));
    EXPECT_EQ(read("stock/goods/listGoodsStream", {{"goodsId", cola}}, &keeper).size(), 1u);
    // With cost-price and every warehouse held: 10·100 + 5·100 = 1500.
    EXPECT_EQ(read("stock/goods/listGoods", json::object(), &costs)[0]["cost_amount"], 1500);
}

TEST_F(StockQuery, TheFlowIsNewestFirstPagedWithTheStockAfterEachMovement) {
    // Twelve movements of i bottles bring in 1 + … + 12 = 78. Each one advances the clock so the
    // flow has a strict order.
    for (int i = 1; i <= 12; ++i) {
        moved(9, json::array({line(cola, i, 100)}));
        now += 1000;
    }
    // One 箱 is 12 bottles, leaving 78 − 12 = 66.
    const auto out = moved(-9, json::array({line(cola, 1, 0, "箱")}));
    const auto voided = moved(-9, json::array({line(cola, 50)}));
    // The voided outgoing document leaves no flow row, so the total is 12 movements in plus 1 out
    // = 13.
    EXPECT_EQ(void_document(voided)["code"], 0);
    const auto page = as_owner("stock/goods/listGoodsStream", {{"goodsId", cola}, {"pageNo", 1}, {"pageSize", 10}})["data"];
    EXPECT_EQ(page["total"], 13);
    ASSERT_EQ(page["data"].size(), 10u);
    EXPECT_EQ(page["data"][0]["_id"], out);
    EXPECT_EQ(page["data"][0]["opt_type"], -9);
    EXPECT_EQ(page["data"][0]["goods_cnt"], 1);
    EXPECT_EQ(page["data"][0]["goods_unit"], "箱");
    EXPECT_EQ(page["data"][0]["diff_cnt"], 78 - 12);
    // The second row is the last movement in, after which 78 bottles were in stock.
    EXPECT_EQ(page["data"][1]["diff_cnt"], 78);
    const auto last = as_owner("stock/goods/listGoodsStream", {{"goodsId", cola}, {"pageNo", 2}, {"pageSize", 10}})["data"]["data"];
    ASSERT_EQ(last.size(), 3u);
    // The oldest row is the first movement, which brought in 1.
    EXPECT_EQ(last[2]["diff_cnt"], 1);
    // The stockType filter keeps only the one outgoing movement.
    EXPECT_EQ(read("stock/goods/listGoodsStream", {{"goodsId", cola}, {"stockType", -9}}).size(), 1u);
}

TEST_F(StockQuery, CorrectionsFollowTheCostMethod) {
    const struct {
        int method;
        std::string cost_refusal;  // empty: the cost is set
        Figures after_count;       // 改库量 to 15 at a sent cost of 999 fen
    } cases[] = {
        {1, "", {15, 14985, 999}},
        {2, "当前成本计算方式为最后进货价，不能修改成本价", {15, 1500, 100}},
        {3, "当前成本计算方式为固定成本价，请在商品资料中修改进货价", {15, 1200, 80}},
    };
    int round = 0;
    for (const auto& entry : cases) {
        // A new goods each round makes every method start from an empty record.
        const auto goods = saved_goods("水" + std::to_string(round++), 0, 80);
        // The cost method is set before the stock comes in.
        setting("global", {{"costCaclType", entry.method}});
        moved(2, json::array({line(goods, 10, 100)}));
        const auto before = figures(goods);
        const auto cost =
            as_owner("stock/goods/updateGoodsCostPrice", {{"goodsId", goods}, {"costPrice", 50}, {"unit", "瓶"}, {"unitScale", 1}});
        EXPECT_EQ(cost.value("message", ""), entry.cost_refusal) << "method " << entry.method;
        // A refused cost change must leave the record untouched.
        if (!entry.cost_refusal.empty()) EXPECT_EQ(figures(goods), before) << "method " << entry.method;
        EXPECT_EQ(correct_stock(goods, json::array({stock_entry("", "", 15, 999, main)}))["code"], 0);
        EXPECT_EQ(figures(goods), entry.after_count) << "method " << entry.method;
    }
    expect_records_equal_flow();
}

TEST_F(StockQuery, ARemovedVariantsRecordIsReadAndCorrectedByItsId) {
    const auto shirt = shirt_goods();
    const auto colours = variants(shirt);
    moved(9, json::array({variant_line(shirt, colours.at("红"), 2, 200), variant_line(shirt, colours.at("黄"), 3, 200)}));
    auto goods = as_owner("goods/index/getGoods", {{"goodsId", shirt}})["data"];
    json kept = json::array();
    // Drops 黄 from the entries and from the spec values, then saves the goods under its id.
    for (const auto& entry : goods["sku_datas"]) {
        if (entry["name"] != "黄") kept.push_back(entry);
    }
    goods["sku_datas"] = kept;
    goods["spec_list"] = {{{"name", "颜色"}, {"values", {"红", "蓝"}}}};
    saved(as_owner("goods/index/saveGoods", {{"goodsId", shirt}, {"data", goods}}));

    // allSku also lists variants with no record and records of removed variants.
    const auto rows = read("stock/goods/getGoodsSkuStockData", {{"goodsId", shirt}, {"warehouseId", main}, {"allSku", true}});
    // The three rows are 红 with a record, 蓝 with none and 黄 removed but still holding 3.
    ASSERT_EQ(rows.size(), 3u) << rows.dump();
    std::map<std::string, json> by_name;
    for (const auto& row : rows) by_name[row["sku_name"]] = row;
    EXPECT_FALSE(by_name.at("红")["expire"]);
    EXPECT_EQ(by_name.at("蓝")["stock_id"], "");
    EXPECT_TRUE(by_name.at("黄")["expire"]);
    EXPECT_EQ(by_name.at("黄")["stock_num"], 3);
    EXPECT_EQ(correct_stock(shirt, json::array({stock_entry(by_name.at("红")["stock_id"], colours.at("红"), 4, 200, main),
                                                stock_entry(by_name.at("黄")["stock_id"], colours.at("黄"), 0, 200, main)}))["code"],
              0);
    // At 0 the removed variant's record is left out of every read.
    EXPECT_EQ(stock_of(read("stock/goods/getGoodsSkuStockData", {{"goodsId", shirt}, {"warehouseId", main}})),
              (std::map<std::string, double>{{"衬衫/红", 4}}));
    EXPECT_EQ(stock_of(read("stock/goods/listGoods", json::object())), (std::map<std::string, double>{{"衬衫", 4}}));
    // The zeroed 黄 record is kept, so 红 and 黄 make 2 records, while 蓝 never got one.
    EXPECT_EQ(count("SELECT COUNT(*) FROM stock_records WHERE goods_id = '" + shirt + "'"), 2);

    // A goods never stocked still gives one row for its default variant, with no record id.
    const auto fresh = read("stock/goods/getGoodsSkuStockData", {{"goodsId", cola}, {"warehouseId", main}, {"allSku", true}});
    ASSERT_EQ(fresh.size(), 1u);
    EXPECT_EQ(fresh[0]["sku_name"], "默认");
    EXPECT_EQ(fresh[0]["stock_id"], "");
    EXPECT_EQ(fresh[0]["warehouse_id"], main);
    expect_records_equal_flow();
}

TEST_F(StockQuery, ClearsZeroTheirScopeAsOneDocumentPerWarehouse) {
    const auto shirt = shirt_goods();
    const auto colours = variants(shirt);
    // Puts 4 cola, 2 红 and 3 黄 in each warehouse.
    const auto stock_everywhere = [&] {
        for (const auto& warehouse : {main, second}) {
            moved(9,
                  json::array(
                      {line(cola, 4, 100), variant_line(shirt, colours.at("红"), 2, 200), variant_line(shirt, colours.at("黄"), 3, 200)}),
                  warehouse);
        }
    };
    const auto remains = [&] {
        std::map<std::string, double> found;
        // Keys rows by variant name, with @1 for main and @2 for the second warehouse.
        for (const auto& row : read("stock/goods/listGoodsSkus", {{"warehouseId", main}}))
            found[row["sku_name"].get<std::string>() + "@1"] = row["stock_num"];
        for (const auto& row : read("stock/goods/listGoodsSkus", {{"warehouseId", second}}))
            found[row["sku_name"].get<std::string>() + "@2"] = row["stock_num"];
        return found;
    };
    const struct {
        const char* name;
        json request;
        std::map<std::string, double> after;
        std::int64_t documents;
    } cases[] = {
        {"goods everywhere", {{"goodsId", shirt}}, {{"默认@1", 4}, {"默认@2", 4}, {"红@1", 0}, {"黄@1", 0}, {"红@2", 0}, {"黄@2", 0}}, 2},
        {"goods in one warehouse",
         {{"goodsId", shirt}, {"warehouseId", second}},
         {{"默认@1", 4}, {"默认@2", 4}, {"红@1", 2}, {"黄@1", 3}, {"红@2", 0}, {"黄@2", 0}},
         1},
        {"a variant",
         {{"goodsId", shirt}, {"goodsSkuId", colours.at("黄")}},
         {{"默认@1", 4}, {"默认@2", 4}, {"红@1", 2}, {"黄@1", 0}, {"红@2", 2}, {"黄@2", 0}},
         2},
        {"a goods without variants",
         {{"goodsId", cola}, {"goodsSkuId", ""}},
         {{"默认@1", 0}, {"默认@2", 0}, {"红@1", 2}, {"黄@1", 3}, {"红@2", 2}, {"黄@2", 3}},
         2},
    };
    for (const auto& entry : cases) {
        // Clearing both goods first makes each case start from the same stock, whatever the
        // previous case left.
        as_owner("stock/goods/deleteGoods", {{"goodsId", shirt}});
        as_owner("stock/goods/deleteGoods", {{"goodsId", cola}});
        stock_everywhere();
        // Clears are counted as new kind-0 documents, one per warehouse that the clear touches.
        const auto adjustments = count("SELECT COUNT(*) FROM stock_orders WHERE stk_type = 0");
        EXPECT_EQ(as_owner("stock/goods/deleteGoods", entry.request)["code"], 0) << entry.name;
        EXPECT_EQ(remains(), entry.after) << entry.name;
        EXPECT_EQ(count("SELECT COUNT(*) FROM stock_orders WHERE stk_type = 0") - adjustments, entry.documents) << entry.name;
    }
    stock_everywhere();
    // Takes whichever record is listed first. The expected map below works for either warehouse
    // order.
    const auto record = read("stock/goods/getGoodsStockData", {{"goodsId", cola}})[0];
    EXPECT_EQ(as_owner("stock/goods/deleteGoods", {{"goodsId", cola}, {"stockId", record["stock_id"]}})["code"], 0);
    EXPECT_EQ(stock_of(read("stock/goods/getGoodsStockData", {{"goodsId", cola}})),
              (std::map<std::string, double>{{"可乐@" + record["warehouse_name"].get<std::string>(), 0},
                                             {record["warehouse_name"] == "二号仓" ? "可乐@默认仓库" : "可乐@二号仓", 4}}));

    const auto clerk = make_user("clerk");
    add_member(clerk, owner.company_id, "user", json::array({"stock-query", "all-wh"}));
    // The clerk can read stock but has no right to clear it.
    EXPECT_EQ(act("stock/goods/deleteGoods", {{"goodsId", shirt}}, clerk.token, owner.company_id)["code"], "PERMISSION_DENIED");
    moved(9, json::array(
                 {json{{"goods_id", batched}, {"goods_unit", "瓶"}, {"goods_cnt", 2}, {"bnlist", {{{"bn", "B1"}, {"quantity", 2}}}}}}));
    // Batch- and serial-traced goods are refused, and their stock stays at 2.
    EXPECT_EQ(as_owner("stock/goods/deleteGoods", {{"goodsId", batched}})["message"], "【牛奶】为批次或序列号商品，请通过出入库单调整库存");
    EXPECT_EQ(figures(batched).remain, 2);
    expect_records_equal_flow();
    expect_traces_equal_stock();
}

TEST_F(StockQuery, WarningsListThresholdsNegativesAndExpiringBatches) {
    const auto shirt = shirt_goods();
    const auto colours = variants(shirt);
    moved(9, json::array({line(cola, 3, 100)}));
    // Cola gets 3 in main and 20 in the second warehouse.
    moved(9, json::array({line(cola, 20, 100)}), second);
    // Moving out 2 黄 that were never stocked leaves −2, which the negative warning lists.
    moved(-9, json::array({variant_line(shirt, colours.at("黄"), 2, 0)}));
    const auto warn = [&](const std::string& goods_id, double max, double min) {
        return as_owner("stock/warning/updateGoodsWarn",
                        {{"goodsId", goods_id}, {"cateId", ""}, {"enableWarn", true}, {"thresholdMax", max}, {"thresholdMin", min}});
    };
    const struct {
        double max;
        double min;
        std::string message;
    } settings[] = {
        {0, 0, "必须为数字，上限预警值必需 >0"},
        {10, -1, "必须为数字，下限预警值必需 >=0"},
        {5, 6, "预警下限不能大于预警上限"},
        {10, 5, ""},
    };
    for (const auto& entry : settings) EXPECT_EQ(warn(cola, entry.max, entry.min).value("message", ""), entry.message);
    EXPECT_EQ(as_owner("stock/goods/getGoodsDetail", {{"goodsId", cola}})["data"]["stock_threshold_min"], 5);

    const auto threshold = [&](json filter) {
        filter["type"] = "threshold";
        return stock_of(read("stock/warning/listGoodsWarn", filter));
    };
    // 23 in all is above 10; 3 in the default warehouse below 5; 20 in the second above 10.
    EXPECT_EQ(threshold(json::object()), (std::map<std::string, double>{{"可乐", 23}}));
    EXPECT_EQ(threshold({{"warehouseId", main}}), (std::map<std::string, double>{{"可乐", 3}}));
    // The total of 23 lies within 3 to 30, so nothing is listed.
    EXPECT_EQ(warn(cola, 30, 3)["code"], 0);
    EXPECT_TRUE(threshold(json::object()).empty());
    // Never stocked: 0 is below its lower threshold.
    EXPECT_EQ(warn(serial, 10, 1)["code"], 0);
    EXPECT_EQ(threshold(json::object()), (std::map<std::string, double>{{"手机", 0}}));

    EXPECT_EQ(stock_of(read("stock/warning/listGoodsWarn", {{"type", "negative"}})), (std::map<std::string, double>{{"衬衫/黄", -2}}));

    // Expiry offsets are −1 day, 1.5 days, 20 days and 45 days from the test clock.
    const std::int64_t due[] = {-day_ms, day_ms + day_ms / 2, 20 * day_ms, 45 * day_ms};
    json batches = json::array();
    // Four batches of one bottle each add up to the line count of 4.
    for (int i = 0; i < 4; ++i) batches.push_back({{"bn", "B" + std::to_string(i)}, {"quantity", 1}, {"expire_date", now + due[i]}});
    moved(9, json::array({json{{"goods_id", batched}, {"goods_unit", "瓶"}, {"goods_cnt", 4}, {"bnlist", batches}}}));
    const auto expiring = [&](const json& days) {
        std::vector<std::string> found;
        for (const auto& row : read("stock/warning/listBatchWarn", {{"type", "batch"}, {"days", days}})) {
            found.push_back(row["bn"].get<std::string>() + (row["expired"].get<bool>() ? " expired " : " ") +
                            std::to_string(row["residue_days"].get<int>()));
        }
        return found;
    };
    // The 30-day window lists B0, B1 and B2 and leaves out B3 at 45 days. The 1.5 days of B1 show
    // as 2.
    EXPECT_EQ(expiring(30), (std::vector<std::string>{"B0 expired -1", "B1 2", "B2 20"}));
    // Empty days list only the expired batch; 90 days take in all four.
    EXPECT_EQ(expiring(""), (std::vector<std::string>{"B0 expired -1"}));
    EXPECT_EQ(expiring(90).size(), 4u);

    const auto save_category = [&](const json& data) -> std::string {
        const auto answer = as_owner("goods/category/saveCategory", {{"data", data}, {"id", ""}});
        // The new id comes back either as a plain string or under _id.
        return answer["data"].is_string() ? answer["data"].get<std::string>() : answer["data"].value("_id", "");
    };
    const auto category = save_category({{"name", "饮料"}});
    const auto sub = save_category({{"name", "汽水"}, {"pid", category}});
    auto goods = as_owner("goods/index/getGoods", {{"goodsId", cola}})["data"];
    goods["cids"] = {category, sub};
    saved(as_owner("goods/index/saveGoods", {{"goodsId", cola}, {"data", goods}}));
    // A category-wide update reaches cola, which is in the category, but not the serial goods,
    // which keeps its max of 10.
    EXPECT_EQ(as_owner("stock/warning/updateGoodsWarn",
                       {{"goodsId", ""}, {"cateId", category}, {"enableWarn", false}, {"thresholdMax", 8}, {"thresholdMin", 2}})["code"],
              0);
    const auto after = as_owner("goods/index/getGoods", {{"goodsId", cola}})["data"];
    EXPECT_EQ(after["stock_warning_enable"], false);
    EXPECT_EQ(after["stock_threshold_max"], 8);
    EXPECT_EQ(as_owner("goods/index/getGoods", {{"goodsId", serial}})["data"]["stock_threshold_max"], 10);
    const auto clerk = make_user("clerk");
    add_member(clerk, owner.company_id, "user", json::array({"stock-query", "all-wh"}));
    // The clerk can read stock but is still refused the warnings.
    EXPECT_EQ(act("stock/warning/listGoodsWarn", {{"type", "negative"}}, clerk.token, owner.company_id)["code"], "PERMISSION_DENIED");
}

TEST_F(StockQuery, ExportWritesTheChosenGoods) {
    moved(9, json::array({line(cola, 10, 100)}));
    // Exports only the goods ids listed in ids.
    const auto answer = as_owner("stock/goods/exportGoods", {{"ids", {cola}}});
    EXPECT_EQ(answer["code"], 0) << answer.dump();
    EXPECT_EQ(answer["data"]["fileName"], "库存商品.xlsx");
}

}  // namespace
}  // namespace cloud::testing
