// Reading a trading document save: every malformed figure is refused with
// its field named, and a valid request is stored as it always was (the
// answers of a set of requests, recorded once, read back unchanged).
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "trading_fixture.hpp"

namespace cloud::testing {
namespace {

using nlohmann::json;

// Each test below runs for all four kinds.
const std::vector<std::string> kinds{"sales", "sales-refund", "purchase", "purchase-refund"};

class TradingInputTest : public TradingFixture {
protected:
    // Answers only the "data" part of getOrders.
    json get(const std::string& kind, const std::string& id) { return as_owner(path(kind, "getOrders"), {{"ordersId", id}})["data"]; }
};

TEST_F(TradingInputTest, RefusesMalformedFiguresNamingTheField) {
    struct Case {
        const char* name;
        // When a case sets `on_line`, it alters the single line; otherwise it alters the document
        // header.
        const char* field;  // a line field when `on_line`, else a header field
        json value;
        bool on_line;
        const char* refusal;
    };
    // Each case breaks one field of an otherwise valid line(2, 250) or header, and expects the
    // exact refusal that names that field.
    const std::vector<Case> cases{
        {"count missing", "goods_cnt", nullptr, true, "第1行商品：数量必须是数字"},
        {"count as text", "goods_cnt", "two", true, "第1行商品：数量必须是数字"},
        {"count as a list", "goods_cnt", json::array({2}), true, "第1行商品：数量必须是数字"},
        {"count beyond range", "goods_cnt", 1e13, true, "第1行商品：数量超出允许范围"},
        {"count of four decimals", "goods_cnt", 2.0005, true, "第1行商品：数量的小数位数过多"},
        {"price as text", "goods_price", "abc", true, "第1行商品：单价必须是数字"},
        {"price beyond range", "goods_price", 1e15, true, "第1行商品：单价超出允许范围"},
        {"price of two decimals", "goods_price", 2.55, true, "第1行商品：单价的小数位数过多"},
        {"original price as a flag", "goods_ori_price", true, true, "第1行商品：goods_ori_price必须是数字"},
        {"original price below zero", "goods_ori_price", -1, true, "第1行商品：原价不能小于0"},
        {"rate as text", "goods_rate", "九折", true, "第1行商品：折扣必须是数字"},
        {"rate below zero", "goods_rate", -1, true, "第1行商品：折扣须在0～999之间"},
        {"amount missing", "total_money", nullptr, true, "第1行商品：金额必须是数字"},
        {"amount of two decimals", "total_money", 500.05, true, "第1行商品：金额的小数位数过多"},
        {"original amount as text", "total_ori_money", "x", true, "第1行商品：total_ori_money必须是数字"},
        {"fee as text", "orders_extend_fee", "abc", false, "其他费用必须是数字"},
        {"fee of two decimals", "orders_extend_fee", 1.25, false, "其他费用的小数位数过多"},
        {"discount beyond range", "orders_discount_money", 1e16, false, "整单优惠超出允许范围"},
        {"sent count as text", "goods_total_count", "x", false, "商品数量必须是数字"},
        {"sent amount of two decimals", "orders_total_money", 1.25, false, "订单金额的小数位数过多"},
    };
    for (const auto& kind : kinds) {
        for (const auto& c : cases) {
            auto sent = line(2, 250);
            // The document starts with no lines, and the single altered line is put in afterwards.
            auto data = document(kind, json::array());
            if (c.on_line) {
                // A null value stands for the field being absent, so the field is erased rather
                // than set to null.
                if (c.value.is_null()) {
                    sent.erase(c.field);
                } else {
                    sent[c.field] = c.value;
                }
            } else {
                data[c.field] = c.value;
            }
            data["orders_goods"] = json::array({sent});
            const auto answer = save(owner, kind, data);
            EXPECT_EQ(answer.value("code", json()), "INVALID_PARAM") << kind << " " << c.name << ": " << answer.dump();
            EXPECT_EQ(answer.value("message", ""), c.refusal) << kind << " " << c.name;
        }
        // The table is counted after each kind, so a refused save that was stored under any
        // earlier kind would also show here.
        EXPECT_EQ(count("SELECT COUNT(*) FROM trading_orders"), 0) << kind;
    }
}

// Ids are random: each is replaced by its order of first appearance.
void name_ids(json& value, std::map<std::string, std::string>& names) {
    // Only 24-character lowercase hex strings count as ids. emplace keeps the first name of an id
    // that repeats, and size() + 1 is taken before the insert: the first id becomes "id1", the
    // next new one "id2".
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        if (text.size() == 24 && text.find_first_not_of("0123456789abcdef") == std::string::npos) {
            const auto known = names.emplace(text, "id" + std::to_string(names.size() + 1)).first;
            value = known->second;
        }
        return;
    }
    // Walks array items and object values; numbers, booleans and null stay as they are.
    if (value.is_structured()) {
        for (auto& item : value) name_ids(item, names);
    }
}

TEST_F(TradingInputTest, StoresValidRequestsAsBefore) {
    // The third line's amount of 100.4 differs from cnt × price, which is 3 × 33.5 = 100.5.
    json lines = json::array({line(2, 250), line(1.5, 2800, "箱"), line(3, 33.5, 100.4)});
    lines[0]["note"] = "冷藏";
    lines[0]["goods_ori_price"] = 300;
    lines[0]["goods_rate"] = 83.3;
    lines[0]["total_ori_money"] = 600;
    lines[1]["gift"] = true;
    // A line without a goods id, followed by an entirely blank line.
    lines.push_back({{"goods_name", "运费"}, {"goods_cnt", 1}, {"goods_price", 500}, {"total_money", 500}, {"__key", 3}});
    lines.push_back({{"goods_name", ""}, {"goods_id", ""}});
    json answers = json::object();
    for (const auto& kind : kinds) {
        auto data = document(kind, lines);
        // The header mixes types: the discount and the date are sent as text, and extra_field is a
        // field the document has no use for.
        data.update({{"orders_extend_fee", 120.5},
                     {"orders_discount_money", "20"},
                     {"orders_date", std::to_string(now - 86'400'000)},
                     {"create_remark", "制单备注"},
                     {"deliver_type", 2},
                     {"deliver_date", now + 86'400'000},
                     {"orders_extend_fees", json::array({{{"name", "运费"}, {"money", 120.5}}})},
                     {"reason_type", "3"},
                     {"reason_content", "破损"},
                     {"extra_field", "kept?"}});
        const std::string id = saved(kind, data);
        // The record holds the document as stored after the save, then as stored after the edit.
        json record = json::array({get(kind, id)});
        // The edit clears the remark, drops the date and resends the stored lines, with the first
        // line changed to 4 × 250 = 1000.
        data["remark"] = "";
        data["orders_remark"] = "改过的备注";
        data.erase("orders_date");
        data["orders_goods"] = get(kind, id)["orders_goods"];
        data["orders_goods"][0]["goods_cnt"] = 4;
        data["orders_goods"][0]["total_money"] = 1000;
        const auto edited = save(owner, kind, data, id);
        ASSERT_TRUE(succeeded(edited)) << kind << ": " << edited.dump();
        record.push_back(get(kind, id));
        // Fresh names for each kind, so every kind's ids are numbered from id1.
        std::map<std::string, std::string> names;
        name_ids(record, names);
        answers[kind] = record;
    }
    // With TRADING_ANSWERS_RECORD set, the answers are written to that path and the test is
    // skipped instead of compared.
    if (const char* path = std::getenv("TRADING_ANSWERS_RECORD")) {
        std::ofstream{path} << answers.dump(2) << "\n";
        GTEST_SKIP() << "recorded in " << path;
    }
    std::ifstream recorded{TRADING_ANSWERS};
    ASSERT_TRUE(recorded.good()) << TRADING_ANSWERS;
    const auto expected = json::parse(recorded);
    // Each kind is compared against its recorded answers, and a mismatch prints the JSON diff.
    for (const auto& kind : kinds)
        EXPECT_EQ(answers[kind], expected[kind]) << kind << "\n" << json::diff(expected[kind], answers[kind]).dump(1);
}

}  // namespace
}  // namespace cloud::testing
