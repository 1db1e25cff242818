// The trading documents' export and the cost their sales lines record.
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "cloud/company/membership.hpp"
#include "cloud/documents/kinds.hpp"
#include "cloud/documents/trading_export.hpp"
#include "trading_fixture.hpp"

namespace cloud::testing {
namespace {

using exporting::Cell;
using nlohmann::json;
using Cells = std::vector<std::string>;

// A cell as text: "" blank, numbers with "#" as they are stored.
std::string shown(const Cell& cell) {
    if (const auto* text = std::get_if<std::string>(&cell)) return *text;
    if (const auto* number = std::get_if<std::int64_t>(&cell)) return "#" + std::to_string(*number);
    return "";
}

// Adds a clerk who lacks "query-orders-all" and buys ten bottles into stock, so that later sales
// lines have a cost to record.
class TradingExportTest : public TradingFixture {
protected:
    // The first listed warehouse takes the purchase. The purchase is approved first and only then
    // applied to stock there, in that order.
    TradingExportTest() : clerk(make_user("clerk")) {
        add_member(clerk, owner.company_id, "user", {"sales-orders-query", "sales-orders-create", "bid-price", "cost-price"});
        const auto warehouses = rows(as_owner("stock/warehouse/list", {{"simple", true}}));
        warehouse = warehouses[0]["_id"];
        // Ten bottles in at 1.50: the goods cost 1.50 a bottle.
        const auto bought = saved("purchase", document("purchase", json::array({line(10, 150)})));
        EXPECT_TRUE(succeeded(as_owner("purchase/orders/approvedOrders", {{"ordersId", bought}})));
        EXPECT_TRUE(succeeded(as_owner("purchase/orders/applyStockOrders", {{"ordersId", bought}, {"warehouseId", warehouse}})));
    }

    // Reads the export sheet inside one store read. Row 0 holds the column titles, and each later
    // row holds the cells of one next_row call, passed through shown. A read that yields nothing
    // gives an empty vector.
    std::vector<Cells> exported(const SignedInUser& user, const std::string& kind_key, const json& request) {
        return store
            ->read([&](db::Connection& db) {
                const auto membership = company::find_membership(db, user.user_id, owner.company_id);
                const Scope scope{db, owner.company_id, user.user_id, &*membership, now};
                auto table = documents::orders_sheet(scope, *documents::find_kind(kind_key), request);
                // Starts with one empty row, which the column titles fill.
                std::vector<Cells> found{{}};
                for (const auto& column : table.columns) found[0].push_back(column.title);
                exporting::Row row;
                while (table.next_row(row)) {
                    Cells cells;
                    for (const auto& cell : row) cells.push_back(shown(cell));
                    found.push_back(std::move(cells));
                    // The same row object is reused, so it is cleared once its cells are copied.
                    row.clear();
                }
                return found;
            })
            .value_or(std::vector<Cells>{});
    }

    // A gift line is priced at 0, so its amount is 0 too.
    json gift(double cnt) const {
        auto entry = line(cnt, 0);
        entry["gift"] = true;
        return entry;
    }

    void setting(const std::string& group, const json& data) {
        // An ASSERT inside a void helper only returns from the helper; the calling test goes on.
        ASSERT_TRUE(succeeded(as_owner("system/setting/saveSettingData", {{"name", group}, {"data", data}})));
    }

    SignedInUser clerk;
    std::string warehouse;
};

TEST_F(TradingExportTest, WritesTheChosenOrFilteredDocumentsWithinTheMembersScope) {
    auto first = document("sales", json::array({line(2, 250), gift(1)}));
    first["orders_no"] = "XS-1";
    first["orders_extend_fee"] = 100;
    first["orders_discount_money"] = 50;
    first["orders_total_money"] = 550;
    const auto owners = saved("sales", first);
    // The later date lists the second document first in the export.
    now += 1000;
    auto second = document("sales", json::array({line(1, 2800, "箱")}));
    second["orders_no"] = "XS-2";
    second["remark"] = "=1+1";
    ASSERT_TRUE(succeeded(save(clerk, "sales", second)));

    const auto all = exported(owner, "sales", {{"pageNo", 1}, {"pageSize", 1}});
    // Three rows means the titles plus both documents, even though the page size is 1.
    ASSERT_EQ(all.size(), 3u) << "the list's page does not narrow an export";
    EXPECT_EQ(all[0], (Cells{"单据编号", "单据日期", "客户", "业务员", "制单人", "单据状态", "结算状态", "商品数量", "商品金额", "其他费用",
                             "整单优惠", "单据金额", "已结金额", "未结金额", "备注"}));
    // Counts come out ×1000 and money ×10: 1 box shows as #1000, and 2800 shows as #28000. The
    // remark "=1+1" is written unchanged.
    EXPECT_EQ(all[1], (Cells{"XS-2", "#" + std::to_string(now), "华联超市", "member", "member", "已制单", "未结算", "#1000", "#28000", "#0",
                             "#0", "#28000", "#0", "#28000", "=1+1"}));
    EXPECT_EQ(all[2][0], "XS-1");
    // Column 11 is the document amount: the 550 that was sent shows as #5500.
    EXPECT_EQ(all[2][11], "#5500");

    // Chosen ids win over the filter; an empty choice exports the filter.
    const auto chosen = exported(owner, "sales", {{"ordersIds", {owners}}, {"keyword", "XS-2"}, {"keytype", "orderno"}});
    ASSERT_EQ(chosen.size(), 2u);
    EXPECT_EQ(chosen[1][0], "XS-1");
    // Titles plus one row: the filter alone picks XS-2.
    EXPECT_EQ(exported(owner, "sales", {{"ordersIds", json::array()}, {"keyword", "XS-2"}, {"keytype", "orderno"}}).size(), 2u);
    // A member without "query-orders-all" exports only their own, chosen or not.
    const auto clerks = exported(clerk, "sales", {{"ordersIds", {owners}}});
    EXPECT_EQ(clerks.size(), 1u);
    EXPECT_EQ(exported(clerk, "sales", json::object()).size(), 2u);
    // The only purchase is the one the constructor saved.
    EXPECT_EQ(exported(owner, "purchase", json::object()).size(), 2u) << "only the kind's own documents";

    const auto answer = as_owner("sales/orders/exportOrders", {{"ordersIds", {owners}}, {"hasDetail", true}, {"origin", "pc"}});
    ASSERT_TRUE(succeeded(answer)) << answer.dump();
    const std::string url = answer["data"]["fileUrl"];
    // The file's path is the part of the URL from "export-file/" on, found under data_dir/files.
    EXPECT_TRUE(std::filesystem::exists(data_dir / "files" / url.substr(url.find("export-file/")))) << url;
    EXPECT_EQ(as(clerk, "sales/orders/exportOrders", json::object()).value("code", ""), "PERMISSION_DENIED");
}

TEST_F(TradingExportTest, DetailRowsAndCostAndProfitForAdministratorsOnly) {
    const auto id = saved("sales", document("sales", json::array({line(2, 250), gift(1)})));
    const json both{{"ordersIds", {id}}, {"hasDetail", true}, {"hasCostProfit", true}};
    const auto detailed = exported(owner, "sales", both);
    // The detail export gives one row per line: the titles, the bottle line and the gift line.
    ASSERT_EQ(detailed.size(), 3u);
    const Cells line_titles{"商品编号", "商品名称", "规格", "单位", "数量", "单价", "金额", "商品备注", "成本金额", "利润"};
    // The first 15 columns are the document columns; the line columns follow them.
    EXPECT_EQ(Cells(detailed[0].begin() + 15, detailed[0].end()), line_titles);
    // 2 bottles at 2.50 that cost 1.50 each; the gift costs its bottle.
    EXPECT_EQ(Cells(detailed[1].begin() + 15, detailed[1].end()),
              (Cells{"", "可乐", "", "瓶", "#2000", "#2500", "#5000", "", "#3000", "#2000"}));
    // The gift line costs one bottle, #1500, and earns nothing, so its profit is #-1500.
    EXPECT_EQ(Cells(detailed[2].end() - 2, detailed[2].end()), (Cells{"#1500", "#-1500"}));
    const auto summary = exported(owner, "sales", {{"ordersIds", {id}}, {"hasCostProfit", true}});
    // The summary sums the lines: cost 3000 + 1500 = #4500, and profit 5000 − 4500 = #500.
    EXPECT_EQ(Cells(summary[1].end() - 2, summary[1].end()), (Cells{"#4500", "#500"}));

    // Gifts and lines at price 0 cost nothing under the sales setting, from the next save on.
    setting("sales", {{"enableGiftZeroCost", true}});
    auto resaved = document("sales", json::array({line(2, 250), gift(1), line(1, 0)}));
    ASSERT_TRUE(succeeded(save(owner, "sales", resaved, id)));
    const auto zero = exported(owner, "sales", {{"ordersIds", {id}}, {"hasCostProfit", true}});
    // Only the two paid bottles cost anything now: #3000 of cost and 5000 − 3000 = #2000 of
    // profit.
    EXPECT_EQ(Cells(zero[1].end() - 2, zero[1].end()), (Cells{"#3000", "#2000"}));
    const auto read = as_owner("sales/orders/getOrders", {{"ordersId", id}})["data"]["orders_goods"];
    // Read back, the cost figures are in the units the lines were sent in: 1.50 a bottle, 3.00 for
    // the two.
    EXPECT_EQ(read[0]["cost_price"], 150);
    EXPECT_EQ(read[0]["cost_money"], 300);
    EXPECT_EQ(read[1]["cost_money"], 0);

    // A member holding every price code still gets no cost columns, nor do purchases.
    const auto manager = make_user("manager");
    add_member(manager, owner.company_id, "user", {"sales-orders-query", "query-orders-all", "bid-price", "cost-price"});
    // The manager's sheet still ends at the line remark, with no cost or profit columns.
    EXPECT_EQ(exported(manager, "sales", both)[0].back(), "商品备注");
    EXPECT_EQ(exported(owner, "purchase", {{"hasCostProfit", true}})[0].back(), "备注");
}

}  // namespace
}  // namespace cloud::testing
