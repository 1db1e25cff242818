// The bounds every saved document keeps to: remarks, reasons and line texts
// of at most 600 characters, dates in whole milliseconds from 2000 to ten
// years ahead. Each breach is refused naming the field, and nothing is
// stored.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "trading_fixture.hpp"

namespace cloud::testing {
namespace {

using nlohmann::json;

// Repeats one CJK character, three bytes in UTF-8, so 600 characters are 1800 bytes. The
// at-the-bound cases therefore expect the limit to count characters, not bytes.
std::string characters(std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) text += "备";
    return text;
}

// The refusal shared by every order-date case on trading documents.
const char* const date_refusal = "开单日期须是2000-01-01至十年后之间的日期（毫秒数）";

// A case sets `field` to `value` on the goods line when on_line is set, otherwise on the document.
// An empty refusal means the save must succeed, and sales_only cases run for sales documents
// alone.
struct Case {
    const char* name;
    const char* field;
    json value;
    bool on_line;
    const char* refusal;  // empty: saved
    bool sales_only = false;
};

class DocumentBoundsTest : public TradingFixture {
protected:
    // Text cases straddle 600 characters. Date cases mix accepted forms (whole-number text, an
    // early millisecond count) with refused ones: negative, fractional, non-numeric, far beyond
    // the 64-bit range, and now plus 11 × 365 days, which is 346,896,000,000 ms past the ten-year
    // limit.
    std::vector<Case> trading_cases() const {
        return {
            {"remark at the bound", "remark", characters(600), false, ""},
            {"remark over", "remark", characters(601), false, "订单备注不能超过600个字符"},
            {"orders remark over", "orders_remark", characters(601), false, "订单备注不能超过600个字符"},
            {"inner remark over", "create_remark", characters(601), false, "内部备注不能超过600个字符"},
            {"reason over", "reason_content", characters(601), false, "退货说明不能超过600个字符"},
            {"line remark over", "remark", characters(601), true, "第1行商品：备注不能超过600个字符"},
            {"line name over", "goods_name", characters(601), true, "第1行商品：商品名称不能超过600个字符"},
            {"own line column over", "color", characters(601), true, "第1行商品：color不能超过600个字符"},
            {"line text at the bound", "color", characters(600), true, ""},
            {"date as whole-number text", "orders_date", std::to_string(now), false, ""},
            {"date in 2000", "orders_date", 978'307'200'000, false, ""},
            {"date far ahead", "orders_date", 1e16, false, date_refusal},
            {"date before 1970", "orders_date", -1, false, date_refusal},
            {"date with a fraction", "orders_date", 1'800'000'000'000.5, false, date_refusal},
            {"date as words", "orders_date", "abc", false, date_refusal},
            {"date as a flag", "orders_date", true, false, date_refusal},
            {"date as an object", "orders_date", json::object(), false, date_refusal},
            {"date beyond every number", "orders_date", 1e308, false, date_refusal},
            {"date eleven years ahead", "orders_date", now + 11LL * 365 * 86'400'000, false, date_refusal},
            {"delivery date far ahead", "deliver_date", 1e16, false, "发货日期须是2000-01-01至十年后之间的日期（毫秒数）", true},
        };
    }

    // Stored rows of every trading kind together.
    std::int64_t stored_orders() { return count("SELECT COUNT(*) FROM trading_orders"); }
};

TEST_F(DocumentBoundsTest, TradingDocumentsRefuseLongTextsAndStrayDates) {
    // Every case runs for each of the four trading kinds, except sales_only ones, which run for
    // sales only.
    for (const std::string kind : {"sales", "sales-refund", "purchase", "purchase-refund"}) {
        for (const auto& c : trading_cases()) {
            if (c.sales_only && kind != "sales") continue;
            // A fresh document and a fresh goods line per case, so each case changes exactly one
            // field.
            auto sent = line(2, 250);
            auto data = document(kind, json::array());
            (c.on_line ? sent : data)[c.field] = c.value;
            // The line goes into the array only after the change, because the array holds a copy
            // and a later change to `sent` would not reach it.
            data["orders_goods"] = json::array({sent});
            // Counted before saving, so a refused case can prove nothing was written.
            const auto before = stored_orders();
            const auto answer = save(owner, kind, data);
            if (std::string{c.refusal}.empty()) {
                EXPECT_TRUE(succeeded(answer)) << kind << " " << c.name << ": " << answer.dump().substr(0, 300);
                continue;
            }
            // A refusal carries INVALID_PARAM and the message naming the field, and the order
            // count must not move.
            EXPECT_EQ(answer.value("code", json()), "INVALID_PARAM") << kind << " " << c.name;
            EXPECT_EQ(answer.value("message", ""), c.refusal) << kind << " " << c.name;
            EXPECT_EQ(stored_orders(), before) << kind << " " << c.name;
        }
    }
}

// The same bounds hold when an existing sales order is updated field by field through upDatas.
TEST_F(DocumentBoundsTest, ASalesOrderUpdateKeepsTheSameBounds) {
    const auto id = saved("sales", document("sales", json::array({line(2, 250)})));
    const auto update = [&](const json& change) {
        return as_owner("sales/orders/updateOrders", {{"ordersId", id}, {"upDatas", json::array({change})}});
    };
    EXPECT_EQ(update({{"type", "remark"}, {"remark", characters(601)}}).value("message", ""), "订单备注不能超过600个字符");
    EXPECT_EQ(update({{"type", "createRemark"}, {"remark", characters(601)}}).value("message", ""), "内部备注不能超过600个字符");
    EXPECT_EQ(update({{"type", "deliver"}, {"deliverType", 1}, {"deliverDate", 1e16}}).value("message", ""),
              "发货日期须是2000-01-01至十年后之间的日期（毫秒数）");
    // After three refused updates the stored remark is still the one saved with the document, and
    // the inner remark is still empty.
    const auto record = as_owner("sales/orders/getOrders", {{"ordersId", id}})["data"];
    EXPECT_EQ(record["remark"], "备注");
    EXPECT_EQ(record["create_remark"], "");
}

TEST_F(DocumentBoundsTest, StockDocumentsRefuseLongTextsAndStrayDates) {
    // Stock documents go into the first listed warehouse.
    const std::string warehouse = rows(as_owner("stock/warehouse/list", json::object()))[0]["_id"];
    // Stock messages differ from the trading ones: a line breach is prefixed with '#' and the line
    // number, and the date is named as the business date.
    const std::vector<Case> cases{
        {"remark over", "remark", characters(601), false, "备注不能超过600个字符"},
        {"line remark over", "remark", characters(601), true, "#1:备注不能超过600个字符"},
        {"date as whole-number text", "orders_date", std::to_string(now), false, ""},
        {"date far ahead", "orders_date", 1e16, false, "业务日期须是2000-01-01至十年后之间的日期（毫秒数）"},
        {"date before 1970", "orders_date", -1, false, "业务日期须是2000-01-01至十年后之间的日期（毫秒数）"},
        {"date with a fraction", "orders_date", 12.345, false, "业务日期须是2000-01-01至十年后之间的日期（毫秒数）"},
        {"date as words", "orders_date", "abc", false, "业务日期须是2000-01-01至十年后之间的日期（毫秒数）"},
    };
    for (const auto& c : cases) {
        // As above, the line gets its change before it is placed in the document.
        json sent{{"goods_id", goods_id}, {"goods_unit", "瓶"}, {"goods_cnt", 2}, {"goods_price", 150}};
        json data{{"stk_type", 9}, {"warehouse_id", warehouse}};
        (c.on_line ? sent : data)[c.field] = c.value;
        data["orders_goods"] = json::array({sent});
        const auto before = count("SELECT COUNT(*) FROM stock_orders");
        const auto answer = as_owner("stock/orders/intoOrders", {{"data", data}});
        if (std::string{c.refusal}.empty()) {
            EXPECT_TRUE(succeeded(answer)) << c.name << ": " << answer.dump().substr(0, 300);
            continue;
        }
        EXPECT_EQ(answer.value("message", ""), c.refusal) << c.name;
        EXPECT_EQ(count("SELECT COUNT(*) FROM stock_orders"), before) << c.name;
    }
}

}  // namespace
}  // namespace cloud::testing
