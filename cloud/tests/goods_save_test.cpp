/*
 * Tests save_goods, which validates goods data as the editor sends it, normalises it and stores
 * it, either creating a record for an empty id or editing the record with the given id. Each case
 * starts from the fixture's bottle() and changes a few fields, then reads the result back through
 * load or through answer, which converts the stored goods to JSON. Stored numbers are fixed-point:
 * a unit scale of 1 is stored as 1000, and a price or cost of 5.5 fen is stored as 55. The tests
 * cover refusal messages, serial tracing gated by a company setting, the rules for variant
 * entries, which fields the server derives, keeping entry ids across edits, code generation under
 * concurrent connections, and a randomised run of edits that checks the stored invariants after
 * every save.
 */
#include <functional>
#include <map>
#include <random>
#include <set>
#include <thread>

#include <gtest/gtest.h>

#include "goods_fixture.hpp"

namespace cloud::testing {
namespace {

using nlohmann::json;

using GoodsSave = GoodsDatabase;

// One refusal case: the label is shown on failure, change mutates a fresh bottle, and an empty
// message accepts any non-empty refusal text.
struct RefusedSave {
    std::string label;
    std::function<void(json&)> change;
    std::string message;
};

// Takes the goods by value and appends further units after the base unit that is already in
// unit_list.
json with_units(json goods, const json& further) {
    for (const auto& unit : further) goods["unit_list"].push_back(unit);
    return goods;
}

TEST_F(GoodsSave, RefusesWhatBreaksTheRules) {
    // A category that belongs to company c2, used to show that c1 cannot use it.
    db.run("INSERT INTO goods_categories (id, company_id, name, create_time) VALUES ('cat-c2', 'c2', '别家', 0)");
    const std::vector<RefusedSave> cases{
        {"no name", [](json& g) { g["name"] = "  "; }, "请填写商品名称"},
        {"no unit", [](json& g) { g["unit"] = ""; }, "请选择商品单位"},
        {"long remark", [](json& g) { g["remark"] = std::string(301 * 3, 'a').substr(0, 301); }, "备注不能超过300个字符"},
        {"long desc", [](json& g) { g["desc"] = std::string(601, 'x'); }, "商品描述不能超过600个字符"},
        {"four images",
         [](json& g) {
             g["imgs"] = {"a", "b", "c", "d"};
         },
         "商品图片最多3张"},
        {"base first",
         [](json& g) {
             // The list's first unit is 箱 while the goods' unit stays 瓶.
             g["unit_list"] = {{{"unit", "箱"}, {"scale", 12}}};
         },
         "单位列表的第一项必须是基本单位"},
        {"further as base",
         [](json& g) {
             // A further unit named like the base unit is refused even with a valid scale.
             g = with_units(g, {{{"unit", "瓶"}, {"scale", 6}}});
         },
         "辅助单位不能与基本单位相同"},
        {"further twice",
         [](json& g) {
             g = with_units(g, {{{"unit", "箱"}, {"scale", 6}}, {{"unit", "箱"}, {"scale", 12}}});
         },
         "辅助单位不能重复"},
        {"scale one",
         [](json& g) {
             // A scale of 1 is refused with the same message as a scale of 0 in the next case.
             g = with_units(g, {{{"unit", "箱"}, {"scale", 1}}});
         },
         "辅助单位【箱】的换算比例必须大于0且不等于1"},
        {"scale zero",
         [](json& g) {
             g = with_units(g, {{{"unit", "箱"}, {"scale", 0}}});
         },
         "辅助单位【箱】的换算比例必须大于0且不等于1"},
        {"three further",
         [](json& g) {
             // Three further units, one more than the two allowed.
             g = with_units(g, {{{"unit", "箱"}, {"scale", 6}}, {{"unit", "盒"}, {"scale", 2}}, {{"unit", "件"}, {"scale", 24}}});
         },
         "辅助单位最多2个"},
        {"four properties",
         [](json& g) {
             g["spec_list"] = json::array();
             // Four properties, one more than the three allowed.
             for (const char* name : {"a", "b", "c", "d"}) g["spec_list"].push_back({{"name", name}, {"values", {"1", "2"}}});
         },
         "规格属性最多3个"},
        {"unnamed property",
         [](json& g) {
             g["spec_list"] = {{{"name", ""}, {"values", {"红"}}}};
         },
         "请填写规格名称"},
        {"no values",
         [](json& g) {
             g["spec_list"] = {{{"name", "颜色"}, {"values", json::array()}}};
         },
         "规格【颜色】至少需要一个属性值"},
        {"value twice",
         [](json& g) {
             g["spec_list"] = {{{"name", "颜色"}, {"values", {"红", "红"}}}};
         },
         "规格【颜色】的属性值【红】重复"},
        {"entry of no unit", [](json& g) { g["sku_datas"].push_back(entry("箱", 3000)); }, "价格条目的单位【箱】不是商品的单位"},
        {"negative price", [](json& g) { g["sku_datas"][0]["price"] = -1; }, "批发价不能为负数"},
        {"text price", [](json& g) { g["sku_datas"][0]["market_price"] = "abc"; }, ""},
        {"two decimals of fen", [](json& g) { g["sku_datas"][0]["price"] = 1.25; }, ""},
        {"serial tracing off", [](json& g) { g["trace_type"] = 1; }, "未开启序列号管理，不能选择序列号追踪"},
        {"trace type unknown", [](json& g) { g["trace_type"] = 7; }, "追踪类型不正确"},
        {"state unknown", [](json& g) { g["state"] = 5; }, "商品状态不正确"},
        {"unknown category", [](json& g) { g["cids"] = {"nope"}; }, "商品分类不存在"},
        {"other company's category", [](json& g) { g["cids"] = {"cat-c2"}; }, "商品分类不存在"},
        {"unknown brand", [](json& g) { g["brand_id"] = "nope"; }, "品牌不存在"},
        {"unknown supplier", [](json& g) { g["supplier_id"] = "nope"; }, "供应商不存在"},
    };
    // Every case starts from a fresh bottle, so each save breaks one rule only; a case with an
    // empty message, such as a text price or a price with two decimals of fen, only needs some
    // refusal text.
    for (const auto& refused : cases) {
        json goods = bottle();
        refused.change(goods);
        const auto saved = save(goods);
        ASSERT_FALSE(saved) << refused.label;
        if (!refused.message.empty()) {
            EXPECT_EQ(saved.refusal().message, refused.message) << refused.label;
        }
        EXPECT_FALSE(saved.refusal().message.empty()) << refused.label;
    }
    // No refused save may leave a goods row behind.
    EXPECT_EQ(count("goods"), 0);
}

TEST_F(GoodsSave, AllowsSerialTracingOnceTheCompanyEnablesIt) {
    json traced = bottle();
    // Type 3 needs the company's serial-number setting; type 1 is refused without it, and type 2
    // is accepted without it.
    traced["trace_type"] = 3;
    ASSERT_FALSE(save(traced));
    // The setting is stored as JSON for company c1 only.
    db.run("INSERT INTO setting_data (company_id, name, data, update_time) VALUES ('c1', 'goods', '{\"enableSerialNo\":true}', 0)");
    const auto saved = save(traced);
    ASSERT_TRUE(saved) << saved.refusal().message;
    EXPECT_EQ(answer(*saved)["sn_trace"], true);
    // Company c2 has no such row, so the same data is still refused there.
    EXPECT_FALSE(save(traced, {}, "c2")) << "the setting is the company's own";
}

TEST_F(GoodsSave, RefusesEntriesThatBreakTheVariantRules) {
    // A 箱 unit plus two colours priced per variant, the base for every case below.
    json goods = with_units(bottle(), {{{"unit", "箱"}, {"scale", 12}}});
    goods["sku_diff_price"] = true;
    goods["spec_list"] = {{{"name", "颜色"}, {"values", {"红", "黄"}}}};
    const json red = entry("瓶", 250, {"红"});
    const json yellow = entry("瓶", 260, {"黄"});
    const std::vector<std::pair<json, std::string>> cases{
        {{red, entry("瓶", 1, {"蓝"})}, "单品【蓝】的规格值不正确"},
        {{red, red}, "单品【红】重复"},
        {{red, yellow, entry("箱", 3000, {"红"})}, "单位【箱】的价格条目必须与基本单位的条目一一对应"},
        {{red, yellow, entry("箱", 3000, {"红"}), entry("箱", 3000, {"红"})}, "单位【箱】的价格条目必须与基本单位的条目一一对应"},
    };
    for (const auto& [entries, message] : cases) {
        goods["sku_datas"] = entries;
        const auto saved = save(goods);
        ASSERT_FALSE(saved) << entries.dump();
        EXPECT_EQ(saved.refusal().message, message);
    }
    json many = bottle();
    many["sku_diff_price"] = true;
    many["spec_list"] = {{{"name", "a"}, {"values", json::array()}}, {{"name", "b"}, {"values", json::array()}}};
    many["sku_datas"] = json::array();
    // Two properties of 11 values each give 11 × 11 = 121 combinations for 瓶.
    for (int i = 0; i < 11; ++i) {
        many["spec_list"][0]["values"].push_back(std::to_string(i));
        many["spec_list"][1]["values"].push_back(std::to_string(i));
    }
    for (int i = 0; i < 11; ++i) {
        for (int j = 0; j < 11; ++j) many["sku_datas"].push_back(entry("瓶", 1, {std::to_string(i), std::to_string(j)}));
    }
    // 121 entries for one unit exceed the cap of 100.
    EXPECT_EQ(save(many).refusal().message, "商品单位价格条目最多允许100条，请适当移除");
    many["sku_datas"].erase(many["sku_datas"].begin() + 100, many["sku_datas"].end());
    // Keeping the first 100 passes, which shows that not every combination needs an entry.
    EXPECT_TRUE(save(many)) << "100 entries of one unit are allowed";
}

TEST_F(GoodsSave, StoresTheNormalisedRecord) {
    db.run(
        "INSERT INTO goods_categories (id, company_id, pid, name, create_time) VALUES ('top', 'c1', '', '饮料', 0), "
        "('sub', 'c1', 'top', '碳酸', 0)");
    db.run("INSERT INTO goods_brands (id, company_id, name, create_time) VALUES ('b1', 'c1', '百事', 0)");
    // The desc sent with 箱 is wrong on purpose; the server recomputes it from the scale.
    json goods = with_units(bottle(), {{{"unit", "箱"}, {"scale", 12}, {"desc", "(=99瓶)"}}});
    // Fields that the server derives or resets are sent with wrong values to show that the sent
    // values are ignored.
    goods.update(
        {{"cids", {"top", "sub"}},
         {"cid", ""},
         {"cid_names", {"假的"}},
         {"brand_id", "b1"},
         {"brand_name", "假的"},
         {"sales_unit", "箱"},
         {"purchase_unit", "盒"},
         {"unit_desc", "旧"},
         {"price_range_text", "旧"},
         {"cost_price", 999},
         {"trace_type", 2},
         {"sku_diff_price", true},
         {"code", ""},
         {"stock_datas", {{{"warehouse_id", "w"}, {"stock_num", 0}, {"cost_price", 100}}}},
         {"spec_list", {{{"name", "颜色"}, {"code", "color"}, {"values", {"红", "黄"}}}, {{"name", "尺码"}, {"values", {"S", "M"}}}}}});
    // Eight entries, four for 瓶 and four for 箱, in a mixed order with the units interleaved.
    goods["sku_datas"] = {entry("箱", 3000, {"黄", "M"}), entry("瓶", 1234.5, {"黄", "M"}), entry("瓶", 250, {"红", "S"}),
                          entry("箱", 3000, {"红", "S"}), entry("瓶", 260, {"红", "M"}),    entry("瓶", 270, {"黄", "S"}),
                          entry("箱", 3100, {"红", "M"}), entry("箱", 3200, {"黄", "S"})};
    // The name is rebuilt from the skus values, so this text becomes 黄/M.
    goods["sku_datas"][1]["name"] = "乱写";
    goods["sku_datas"][1]["cost_price"] = 777;
    const auto saved = save(goods);
    ASSERT_TRUE(saved) << saved.refusal().message;
    const json stored = answer(*saved);

    // An empty code gets the first generated code.
    EXPECT_EQ(stored["code"], "SP000001");
    // cid is taken from the last of the cids, the child category.
    EXPECT_EQ(stored["cid"], "sub");
    EXPECT_EQ(stored["cid_names"], json({"饮料", "碳酸"}));
    EXPECT_EQ(stored["brand_name"], "百事");
    EXPECT_EQ(stored["unit_desc"], "瓶 / 箱(=12瓶)");
    EXPECT_EQ(stored["unit_list"][1]["desc"], "(=12瓶)");
    EXPECT_EQ(stored["sales_unit"], "箱");
    // 盒 is not a unit of this goods, so the purchase unit is cleared, while 箱 is kept as the sales
    // unit.
    EXPECT_EQ(stored["purchase_unit"], "");
    // Only base-unit entries count: 250 to 1234.5 fen is 2.5 to 12.345 yuan, while the 箱 prices of
    // up to 3200 fen are left out.
    EXPECT_EQ(stored["price_range_text"], "2.5~12.345");
    EXPECT_EQ(stored["cost_price"], 0);
    EXPECT_EQ(stored["bn_trace"], true);
    EXPECT_EQ(stored["sn_trace"], false);
    EXPECT_EQ(stored["stock_datas"], json::array());
    EXPECT_EQ(stored["sku_count"], 8);
    std::vector<std::string> order;
    for (const auto& sku : stored["sku_datas"])
        order.push_back(sku["unit"].get<std::string>() + sku["name"].get<std::string>() + std::to_string(sku["zsort"].get<int>()));
    // Base entries keep the order sent; further units follow in that order.
    EXPECT_EQ(order, (std::vector<std::string>{"瓶黄/M3", "瓶红/S0", "瓶红/M1", "瓶黄/S2", "箱黄/M3", "箱红/S0", "箱红/M1", "箱黄/S2"}));
    EXPECT_EQ(stored["sku_datas"][0]["price"], 1234.5);
    EXPECT_EQ(stored["sku_datas"][0]["cost_price"], 0);
    // Scales are read back in editor units, so the stored 12000 is shown as 12.
    EXPECT_EQ(stored["sku_datas"][4]["scale"], 12);
    // The goods price is that of the first stored entry, and bid_price is floor(1234.5 × 5) / 10 =
    // 617.2.
    EXPECT_EQ(stored["price"], 1234.5);
    EXPECT_EQ(stored["bid_price"], 617.2);
}

TEST_F(GoodsSave, KeepsEntryIdsAndTheCloudsOwnFigures) {
    json goods = bottle();
    goods["spec_list"] = {{{"name", "颜色"}, {"values", {"红", "黄"}}}};
    goods["sku_diff_price"] = true;
    goods["sku_datas"] = {entry("瓶", 100, {"红"}), entry("瓶", 200, {"黄"})};
    const auto id = save(goods);
    ASSERT_TRUE(id);
    // Direct writes in stored units: 55 is read back as 5.5 and 9000 as 9.
    db.run("UPDATE goods_skus SET cost_price = 55 WHERE name = '黄'");
    db.run("UPDATE goods SET stock_threshold_max = 9000");
    const json first = answer(*id);
    const std::string red_id = first["sku_datas"][0]["sku_id"];
    const std::string yellow_id = first["sku_datas"][1]["sku_id"];

    // The editor sends one id back and drops the other; a third variant is new.
    json edited = first;
    edited["spec_list"][0]["values"].push_back("蓝");
    // Both id fields are dropped from the yellow entry, so it can only be matched by its unit and
    // variant.
    edited["sku_datas"][1].erase("sku_id");
    edited["sku_datas"][1].erase("_id");
    edited["sku_datas"].push_back(entry("瓶", 300, {"蓝"}));
    ASSERT_TRUE(save(edited, *id));
    const json second = answer(*id);
    EXPECT_EQ(second["sku_datas"][0]["sku_id"], red_id);
    // Yellow keeps its id even though the edit did not send it.
    EXPECT_EQ(second["sku_datas"][1]["sku_id"], yellow_id);
    // The cost set directly in the database stays after the edit.
    EXPECT_EQ(second["sku_datas"][1]["cost_price"], 5.5);
    // The new blue entry gets an id of its own.
    EXPECT_NE(second["sku_datas"][2]["sku_id"], red_id);
    EXPECT_EQ(second["stock_threshold_max"], 9);
    EXPECT_EQ(second["code"], first["code"]);

    // One property with one value is kept as plain spec text.
    json single = bottle();
    // A single property with a single value is stored as plain spec text, leaving one entry with
    // an empty name.
    single["spec_list"] = {{{"name", "颜色"}, {"values", {"红"}}}};
    single["sku_diff_price"] = true;
    // The save result is dereferenced without a check, so a refusal here would be undefined
    // behaviour in the test.
    const json plain = answer(*save(single));
    EXPECT_EQ(plain["spec"], "红");
    EXPECT_EQ(plain["spec_list"], json::array());
    EXPECT_EQ(plain["sku_datas"].size(), 1u);
    EXPECT_EQ(plain["sku_datas"][0]["name"], "");
}

// 可乐 in 瓶 and 箱 per colour, each entry priced by its unit and colour so
// that an entry left alone by an edit is sent unchanged.
json coloured(const std::vector<std::string>& colours, const std::vector<std::string>& units) {
    json goods = with_units(bottle(), {{{"unit", "箱"}, {"scale", 12}}});
    goods["spec_list"] = {{{"name", "颜色"}, {"values", colours}}};
    goods["sku_diff_price"] = true;
    goods["sku_datas"] = json::array();
    for (const auto& unit : units) {
        for (const auto& colour : colours) {
            // The last byte of the colour text is added to the unit's base price, so the same unit
            // and colour give the same price in every call.
            const double price = (unit == "箱" ? 3000 : 250) + static_cast<unsigned char>(colour.back());
            goods["sku_datas"].push_back(entry(unit, price, {colour}));
        }
    }
    return goods;
}

// Takes the goods by value and clears each entry id, so two records compare on their entries
// alone.
std::vector<goods::SkuData> entries_without_ids(goods::Goods goods) {
    for (auto& sku : goods.sku_datas) sku.sku_id.clear();
    return goods.sku_datas;
}

// An edit stores its entries as the same goods saved anew stores them,
// whether entries move, come, go or stay as they were, and a unit and
// colour that stay keep their entry id.
TEST_F(GoodsSave, EditsStoreTheEntriesAsANewGoodsWould) {
    const std::vector<std::string> both{"瓶", "箱"};
    const struct {
        std::string label;
        json edited;
    } edits[] = {
        {"nothing changed", coloured({"红", "黄", "蓝"}, both)},
        {"a colour put first", coloured({"绿", "红", "黄", "蓝"}, both)},
        {"the first colour removed", coloured({"黄", "蓝"}, both)},
        {"colours reordered", coloured({"蓝", "红", "黄"}, both)},
        {"the further unit's entries dropped", coloured({"红", "黄", "蓝"}, {"瓶"})},
        {"one price changed",
         [&] {
             auto goods = coloured({"红", "黄", "蓝"}, both);
             // Entries run 瓶 then 箱, each in colour order, so index 4 is 箱 黄.
             goods["sku_datas"][4]["price"] = 1;
             return goods;
         }()},
    };
    for (const auto& [label, edited] : edits) {
        // Every edit starts from a fresh save of the three-colour goods with both units.
        const auto id = save(coloured({"红", "黄", "蓝"}, both));
        ASSERT_TRUE(id) << label;
        std::map<std::pair<std::string, std::string>, std::string> ids;
        // Records each entry's id by unit and variant name so the edit can send the ids back as
        // the editor would.
        for (const auto& sku : load(*id).sku_datas) ids[{sku.unit, sku.name}] = sku.sku_id;
        json sent = edited;
        for (auto& sku : sent["sku_datas"]) {
            if (const auto known = ids.find({sku["unit"], sku["name"]}); known != ids.end()) sku["sku_id"] = known->second;
        }
        ASSERT_TRUE(save(sent, *id)) << label;
        // The same edited data, saved without ids as a new goods, gives the expected stored
        // entries.
        const auto fresh = save(edited);
        ASSERT_TRUE(fresh) << label;

        const auto stored = load(*id);
        EXPECT_EQ(entries_without_ids(stored), entries_without_ids(load(*fresh))) << label;
        for (const auto& sku : stored.sku_datas) {
            // Any unit and variant that survives the edit must keep the id it had before.
            if (const auto known = ids.find({sku.unit, sku.name}); known != ids.end()) EXPECT_EQ(sku.sku_id, known->second) << label;
        }
    }
}

TEST_F(GoodsSave, RefusesATakenCodeAndSkipsTakenOnesWhenGenerating) {
    json taken = bottle();
    taken["code"] = "SP000001";
    ASSERT_TRUE(save(taken));
    // Codes are checked within the company, so the second c1 save is refused while c2 accepts the
    // same code.
    EXPECT_EQ(save(taken).refusal().message, "商品编号已存在");
    EXPECT_TRUE(save(taken, {}, "c2")) << "codes are unique per company";
    const auto generated = save(bottle());
    ASSERT_TRUE(generated);
    // Generation skips the taken SP000001 and gives SP000002.
    EXPECT_EQ(answer(*generated)["code"], "SP000002");
}

TEST_F(GoodsSave, TwoConnectionsNeverGetTheSameCode) {
    constexpr int per_connection = 40;
    // Each thread opens its own connection to the same database file, and BEGIN IMMEDIATE
    // serialises their writes.
    auto run = [&] {
        db::Connection connection{path().string()};
        for (int i = 0; i < per_connection; ++i) {
            connection.execute("BEGIN IMMEDIATE");
            const auto saved = goods::save_goods({connection, "c1", "u1"}, extensions, "", bottle());
            // Commits only a successful save on a connection without errors, and rolls back
            // otherwise.
            connection.execute(saved && connection.ok() ? "COMMIT" : "ROLLBACK");
            EXPECT_TRUE(saved);
        }
    };
    std::thread first{run};
    std::thread second{run};
    first.join();
    second.join();
    EXPECT_EQ(count("goods"), 2 * per_connection);
    auto row = db.query("SELECT COUNT(DISTINCT code) FROM goods");
    ASSERT_TRUE(row.next());
    // All 80 generated codes must be distinct, not merely all 80 rows stored.
    EXPECT_EQ(row.integer(0), 2 * per_connection);
}

// Random edits as an editor makes them: properties, units and entries come
// and go, ids are sent back or dropped. After each save the stored record
// keeps the rules, and an entry whose unit and variant survive keeps its id.
TEST_F(GoodsSave, RandomEditsKeepTheInvariantsAndTheEntryIds) {
    // A fixed seed makes every run use the same edits, so a failure can be repeated.
    std::mt19937 random{20261213};
    // Both bounds are inclusive.
    auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>{low, high}(random); };
    const std::vector<std::string> unit_names{"瓶", "箱", "盒", "件"};
    std::string id;
    std::map<std::pair<std::string, std::string>, std::string> ids_before;
    for (int round = 0; round < 150; ++round) {
        // The base unit is always 瓶 with scale 1; the other fields are rebuilt from scratch each
        // round.
        json goods = {{"name", "随机"}, {"unit", "瓶"}, {"unit_list", {{{"unit", "瓶"}, {"scale", 1}}}}, {"sku_datas", json::array()}};
        const int further = pick(0, 2);
        // u runs from 1 to at most 2, so only 箱 and 盒 are ever used as further units.
        for (int u = 1; u <= further; ++u) goods["unit_list"].push_back({{"unit", unit_names[u]}, {"scale", pick(2, 24)}});
        const int properties = pick(0, 3);
        goods["spec_list"] = json::array();
        for (int p = 0; p < properties; ++p) {
            json values = json::array();
            // The index suffix keeps the values within one property distinct; only the middle
            // digit is random.
            for (int v = 0, n = pick(1, 3); v < n; ++v) values.push_back("v" + std::to_string(pick(0, 4)) + std::to_string(v));
            goods["spec_list"].push_back({{"name", "p" + std::to_string(p)}, {"values", values}});
        }
        goods["sku_diff_price"] = pick(0, 1) == 1;
        // Starts from one empty combination, so goods without per-variant prices get a single
        // entry per unit.
        std::vector<std::vector<std::string>> combinations{{}};
        // The JSON flag converts to bool here; with the flag off no property is expanded.
        for (const auto& spec : goods["sku_diff_price"] ? goods["spec_list"] : json::array()) {
            std::vector<std::vector<std::string>> next;
            for (const auto& prefix : combinations) {
                for (const auto& value : spec["values"]) {
                    auto longer = prefix;
                    longer.push_back(value);
                    next.push_back(longer);
                }
            }
            combinations = next;
        }
        for (const auto& unit : goods["unit_list"]) {
            // The base unit always gets entries, while each further unit is left out half of the
            // time.
            if (unit["unit"] != "瓶" && pick(0, 1) == 0) continue;
            for (const auto& combination : combinations) {
                // pick / 10.0 keeps prices at no more than one decimal of fen, which is all a save
                // accepts.
                json sku = entry(unit["unit"], pick(0, 10000) / 10.0, combination);
                // A known id is sent back only half of the time, testing that matching by unit and
                // variant name alone keeps it.
                if (const auto known = ids_before.find({unit["unit"], sku["name"]}); known != ids_before.end() && pick(0, 1))
                    sku["sku_id"] = known->second;
                goods["sku_datas"].push_back(sku);
            }
        }
        // Shuffling mixes units and variants, so the stored order must come from the save itself.
        std::shuffle(goods["sku_datas"].begin(), goods["sku_datas"].end(), random);
        // An empty id in the first round creates the goods, and later rounds edit it.
        const auto saved = save(goods, id);
        ASSERT_TRUE(saved) << saved.refusal().message << "\n" << goods.dump();
        id = *saved;
        const auto stored = load(id);

        ASSERT_FALSE(stored.unit_list.empty());
        EXPECT_EQ(stored.unit_list.front().unit, stored.unit);
        // The base unit's scale is stored in thousandths as 1000.
        EXPECT_EQ(stored.unit_list.front().scale, 1000);
        EXPECT_LE(stored.unit_list.size(), 3u);
        ASSERT_FALSE(stored.sku_datas.empty());
        EXPECT_EQ(stored.sku_datas.front().unit, stored.unit);
        std::map<std::string, std::size_t> per_unit;
        std::set<std::pair<std::string, std::string>> variants;
        std::set<std::string> sku_ids;
        bool past_base = false;
        for (const auto& sku : stored.sku_datas) {
            per_unit[sku.unit]++;
            past_base = past_base || sku.unit != stored.unit;
            // Once any non-base entry is seen, no base entry may follow.
            EXPECT_FALSE(past_base && sku.unit == stored.unit) << "base entries come first";
            std::string name;
            for (const auto& value : sku.skus) name += (name.empty() ? "" : "/") + value;
            EXPECT_EQ(sku.name, name);
            EXPECT_TRUE(variants.insert({sku.unit, sku.name}).second);
            // Entry ids stay unique within the goods.
            EXPECT_TRUE(sku_ids.insert(sku.sku_id).second);
            if (const auto before = ids_before.find({sku.unit, sku.name}); before != ids_before.end()) {
                // A unit and variant that survive keep their id, whether or not the edit sent it.
                EXPECT_EQ(sku.sku_id, before->second);
            }
        }
        for (const auto& [unit, entries] : per_unit) {
            EXPECT_LE(entries, 100u);
            if (unit != stored.unit) {
                // Any further unit with entries has exactly as many as the base unit.
                EXPECT_EQ(entries, per_unit[stored.unit]);
            }
        }
        const bool priced_by_variant = stored.sku_diff_price && !stored.spec_list.empty();
        if (!priced_by_variant) {
            // Without per-variant prices, the base unit holds a single entry.
            EXPECT_EQ(per_unit[stored.unit], 1u);
        }
        EXPECT_EQ(answer(id)["price"], answer(id)["sku_datas"][0]["price"]);
        ids_before.clear();
        // The ids of this round become the reference for the next one.
        for (const auto& sku : stored.sku_datas) ids_before[{sku.unit, sku.name}] = sku.sku_id;
    }
}

}  // namespace
}  // namespace cloud::testing
