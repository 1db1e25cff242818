/*
 * Tests the spreadsheet import of goods, where each row is one JSON object and a row with a name
 * opens a goods item, while the nameless rows after it add a further unit written as 箱(=12瓶) or
 * another variant by its spec text. GoodsImport runs import_goods inside one BEGIN IMMEDIATE
 * transaction and rolls back on refusal, so a refused import leaves the database as it was. A
 * refusal names the sheet row, counted from 3 for the first element unless the row carries its own
 * sheet_row. The tests cover the unit notation parser, each refusal message, how row groups become
 * goods, units and categories, and re-import by code updating the stored goods in place.
 */
#include <gtest/gtest.h>

#include "cloud/goods/goods_import.hpp"
#include "cloud/goods/unit_notation.hpp"
#include "goods_fixture.hpp"

namespace cloud::testing {
namespace {

using nlohmann::json;

// Fills every column the import reads with a default: the price is copied into market_price, the
// state is 1 and the stock is zero, so a case changes only the column it tests.
json row(const std::string& name, const std::string& unit, double price = 0, const std::string& spec = "", const std::string& code = "") {
    return {{"name", name},          {"code", code},   {"spec", spec}, {"unit", unit}, {"price", price},
            {"market_price", price}, {"bid_price", 0}, {"remark", ""}, {"state", 1},   {"init_stock_num", 0}};
}

class GoodsImport : public GoodsDatabase {
protected:
    // In one transaction, as the action runs it.
    Outcome import(const json& rows) {
        // IMMEDIATE takes the write lock at the start, so the checks and the writes of one import
        // see the same data.
        db.execute("BEGIN IMMEDIATE");
        auto outcome = goods::import_goods(scope(), extensions, rows);
        // Commits only when the import succeeded and the connection reports no error; any other
        // outcome rolls back.
        db.execute(outcome && db.ok() ? "COMMIT" : "ROLLBACK");
        return outcome;
    }

    // Finds the goods by its own code in company c1; a missing code fails the expectation and then
    // loads the empty id, which fails again inside load.
    goods::Goods by_code(const std::string& code) {
        auto id = goods::goods_id_by_own_code(db, "c1", code);
        EXPECT_TRUE(id.has_value()) << code;
        return load(id.value_or(""));
    }
};

TEST(UnitNotation, ReadsBareNamesAndFurtherUnits) {
    const auto further = goods::parse_unit_notation("箱(=12瓶)");
    ASSERT_TRUE(further);
    EXPECT_EQ(further->unit, "箱");
    // The scale is kept in thousandths, so 12 is stored as 12000.
    EXPECT_EQ(further->scale, 12000);
    EXPECT_EQ(further->base, "瓶");
    // Full-width parentheses and surrounding spaces are accepted, and 2.5 becomes 2500.
    const auto wide = goods::parse_unit_notation(" 箱（=2.5瓶） ");
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide->scale, 2500);
    // A bare unit name parses with an empty base.
    EXPECT_EQ(goods::parse_unit_notation("瓶")->base, "");
    // The inputs are refused in order: empty, no amount, zero amount, no base unit, no unit name,
    // unclosed, and negative amount.
    for (const char* bad : {"", "箱(=瓶)", "箱(=0瓶)", "箱(=12)", "(=12瓶)", "箱(=12瓶", "箱(=-1瓶)"}) {
        EXPECT_FALSE(goods::parse_unit_notation(bad)) << bad;
    }
}

TEST_F(GoodsImport, RefusesRowsAndNamesTheSheetRow) {
    const std::string prefix = "数据校验错误：第【";
    json many = json::array();
    // 1001 rows, one over the limit of 1000 per import.
    for (int i = 0; i < 1001; ++i) many.push_back(row("商品" + std::to_string(i), "瓶"));
    json disabled = json::array({row("可乐", "瓶")});
    // A state given as this text is refused, while 停用 is accepted and read as 0.
    disabled[0]["state"] = "禁用";
    json numbered = json::array({row("可乐", "瓶"), row("", "箱(=12盒)")});
    // An explicit sheet_row replaces the counted number, so this second element is reported as row
    // 9 and not row 4.
    numbered[1]["sheet_row"] = 9;
    const std::vector<std::pair<json, std::string>> cases{
        {json::array({row("", "瓶")}), prefix + "3】行，商品名称不能为空（子规格行之前必须存在商品行）"},
        {json::array({row("可乐", "箱(=12瓶)")}),
         prefix + "3】行，该行是商品基础单位行，单位只能填【瓶】（其他单位请填在后续行，写法：箱(=12瓶)）"},
        {json::array({row("可乐", "瓶"), row("", "")}), prefix + "4】行，单位不能为空（每个单位行都需单独填写，多单位请写为：箱(=12瓶)）"},
        {json::array({row("可乐", "瓶"), row("", "箱(=x瓶)")}),
         prefix + "4】行，单位【箱(=x瓶)】格式错误（应为：单位名(=换算数量基础单位)，例如：箱(=12瓶)）"},
        {numbered, prefix + "9】行，单位【箱(=12盒)】格式错误（应为：单位名(=换算数量基础单位)，例如：箱(=12瓶)）"},
        {json::array({row("可乐", "件", 1, "中号"), row("", "件", 1, "中号")}),
         prefix + "4】行，规格型号【中号】+ 单位【件】重复（第【3】行已存在）"},
        {json::array({row("可乐", "件", 1, "中号"), row("", "件", 1, "大号"), row("", "箱(=6件)", 1, "")}),
         prefix + "5】行，规格型号不能为空（多规格商品的每个单位行都需单独填写规格型号）"},
        {disabled, prefix + "3】行，[状态]：状态不符合规则"},
        {json::array({row("可乐", "瓶", -1)}), prefix + "3】行，[批发价]：不能为负数"},
        {json::array({row("可乐", "瓶", 1, "", "A1"), row("雪碧", "瓶", 1, "", "A1")}),
         prefix + "4】行，商品编号【A1】重复（第【3】行已存在）"},
        {json::array({row("可乐", "瓶"), row("", "箱(=1瓶)")}), prefix + "3】行，辅助单位【箱】的换算比例必须大于0且不等于1"},
        {json::array({row("可乐", "瓶"), row("雪碧", "件", 1, "中号"), row("", "件", 1, "大号"), row("", "箱(=6件)", 1, "中号")}),
         prefix + "4】行，单位【箱】的价格条目必须与基本单位的条目一一对应"},
        {many, "单次最多导入1000行数据"},
        {json::array(), "导入数据为空"},
    };
    // Each case is imported on its own and rolled back, and its refusal text must match exactly.
    for (const auto& [rows, message] : cases) {
        const auto outcome = import(rows);
        ASSERT_FALSE(outcome) << message;
        EXPECT_EQ(outcome.refusal().message, message);
    }
    EXPECT_EQ(count("goods"), 0) << "a refused import stores nothing";
}

TEST_F(GoodsImport, BuildsGoodsFromRowGroups) {
    // One group per goods: 可乐 with a 箱 row in full-width notation, T恤 with two specs and a 箱 row
    // for each, and 水 as a single row.
    json rows = json::array({row("可乐", "瓶", 2.5, "", "K1"), row("", "箱（=12瓶）", 30, "", "K1-X"), row("T恤", "件", 10, "中号", "T1"),
                             row("", "件", 11, "大号"), row("", "箱(=6件)", 60, "中号"), row("", "箱(=6件)", 66, "大号"),
                             row("水", "瓶", 1.234, "500ml", "")});
    // A backslash-separated path creates a parent category and a child category.
    rows[0]["cate_name"] = "饮料\\碳酸";
    rows[0]["brand_name"] = "百事";
    rows[0]["state"] = 0;
    // 停用 as text and 0 as a number both import as state 0.
    rows[6]["state"] = "停用";
    ASSERT_TRUE(import(rows));

    const auto cola = by_code("K1");
    // The base unit comes first and further units follow in notation form.
    EXPECT_EQ(cola.unit_desc(), "瓶 / 箱(=12瓶)");
    ASSERT_EQ(cola.sku_datas.size(), 2u);
    // Sheet prices are in yuan and are stored in thousandths: 2.5 becomes 2500 and 30 becomes
    // 30000.
    EXPECT_EQ(cola.sku_datas[0].prices.price, 2500);
    EXPECT_EQ(cola.sku_datas[1].prices.price, 30000);
    // The code on a further unit's row becomes the code of that unit's entry.
    EXPECT_EQ(cola.sku_datas[1].code, "K1-X");
    EXPECT_EQ(cola.cid_names, (std::vector<std::string>{"饮料", "碳酸"}));
    EXPECT_EQ(cola.brand_name, "百事");
    EXPECT_EQ(cola.state, 0);

    const auto shirt = by_code("T1");
    ASSERT_EQ(shirt.spec_list.size(), 1u);
    // Specs from the sheet become a single property with this fixed name, holding its values in
    // row order.
    EXPECT_EQ(shirt.spec_list[0].name, "规格");
    EXPECT_EQ(shirt.spec_list[0].values, (std::vector<std::string>{"中号", "大号"}));
    EXPECT_TRUE(shirt.sku_diff_price);
    // Two specs times two units give four entries; index 3 is the 箱 entry for 大号, priced 66 yuan.
    ASSERT_EQ(shirt.sku_datas.size(), 4u);
    EXPECT_EQ(shirt.sku_datas[3].name, "大号");
    EXPECT_EQ(shirt.sku_datas[3].prices.price, 66000);

    // 水 has no code in the sheet, so it is looked up by name.
    auto water_id = db.query("SELECT id FROM goods WHERE name = '水'");
    ASSERT_TRUE(water_id.next());
    const auto water = load(water_id.text(0));
    EXPECT_EQ(water.spec, "500ml");
    // A single spec stays plain spec text and creates no property.
    EXPECT_TRUE(water.spec_list.empty());
    // 1.234 yuan is stored as 1234.
    EXPECT_EQ(water.sku_datas[0].prices.price, 1234);
    EXPECT_EQ(water.state, 0);
    // An empty code is replaced by a generated one, and this is the first such code in the
    // company.
    EXPECT_EQ(water.code, "SP000001");

    // Units are shared across goods, so 瓶 appears in two groups but is stored once.
    EXPECT_EQ(count("goods_units"), 3) << "瓶, 箱 and 件 created once";
    EXPECT_EQ(count("goods_categories"), 2);
    // MIN(state) equal to 1 means every unit the import created is enabled.
    auto enabled = db.query("SELECT MIN(state) FROM goods_units");
    ASSERT_TRUE(enabled.next());
    EXPECT_EQ(enabled.integer(0), 1);
}

// Importing the same code again updates that goods record rather than adding a second one.
TEST_F(GoodsImport, UpdatesByCodeKeepingIdsAndWhatTheSheetLacks) {
    json first = json::array({row("可乐", "瓶", 2.5, "", "K1"), row("", "箱(=12瓶)", 30)});
    first[0]["remark"] = "老备注";
    ASSERT_TRUE(import(first));
    const auto before = by_code("K1");
    // Set directly because the sheet has no columns for these fields.
    db.run("UPDATE goods SET description = '说明', producer = '厂家'");

    json again = json::array({row("可乐二代", "瓶", 3, "", "K1"), row("", "箱(=12瓶)", 33)});
    ASSERT_TRUE(import(again));
    EXPECT_EQ(count("goods"), 1);
    const auto after = by_code("K1");
    EXPECT_EQ(after.id, before.id);
    EXPECT_EQ(after.name, "可乐二代");
    // The blank remark in the second sheet leaves the stored remark as it was.
    EXPECT_EQ(after.remark, "老备注");
    EXPECT_EQ(after.desc, "说明");
    EXPECT_EQ(after.producer, "厂家");
    ASSERT_EQ(after.sku_datas.size(), 2u);
    // Entries matched by unit and variant keep their ids across the re-import.
    EXPECT_EQ(after.sku_datas[0].sku_id, before.sku_datas[0].sku_id);
    EXPECT_EQ(after.sku_datas[1].sku_id, before.sku_datas[1].sku_id);
    EXPECT_EQ(after.sku_datas[1].prices.price, 33000);
}

}  // namespace
}  // namespace cloud::testing
