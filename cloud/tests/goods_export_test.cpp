// The goods sheet: a row per variant and unit in the import's layout.
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "cloud/goods/goods_export.hpp"
#include "goods_fixture.hpp"

namespace cloud::testing {
namespace {

using exporting::Cell;
using nlohmann::json;

// A cell as text: "" blank, numbers as they are stored.
std::string shown(const Cell& cell) {
    // An empty text cell and a blank cell both show as "", so the test cannot tell them apart.
    if (const auto* text = std::get_if<std::string>(&cell)) return *text;
    // The leading # keeps a number from matching text with the same digits; 250 fen is stored as
    // 2500 and shows as "#2500".
    if (const auto* number = std::get_if<std::int64_t>(&cell)) return "#" + std::to_string(*number);
    return "";
}

class GoodsSheet : public GoodsDatabase {
protected:
    // Runs the export for the given caller and reads rows until next_row reports none left,
    // converting each cell to its shown text.
    std::vector<std::vector<std::string>> rows(const json& request, const Scope& caller) {
        auto table = goods::goods_sheet(caller, extensions, request);
        std::vector<std::vector<std::string>> found;
        exporting::Row row;
        while (table.next_row(row)) {
            std::vector<std::string> cells;
            for (const auto& cell : row) cells.push_back(shown(cell));
            found.push_back(std::move(cells));
            // The same Row buffer is passed to every next_row call, so it is emptied before each
            // reuse.
            row.clear();
        }
        return found;
    }

    // Saved at its own time, so the newest-first order is known.
    void save_at(const json& data, std::int64_t ms) {
        // The last Scope field is the save time, which sets this goods' place in the newest-first
        // order.
        Scope at{db, "c1", "u1", nullptr, ms};
        // ASSERT_TRUE in a void helper ends only the helper; the calling test carries on.
        ASSERT_TRUE(goods::save_goods(at, extensions, "", data));
    }

    // Inserts an enabled category for c1 directly; the id comes from the name, so each name may be
    // used once per test, and an empty parent makes it top level.
    std::string category(const std::string& name, const std::string& parent = {}) {
        const std::string id = "cat-" + name;
        db.run(
            "INSERT INTO goods_categories (id, company_id, pid, name, state, create_uid, create_time) VALUES (?, 'c1', ?, ?, 1, 'u1', 0)",
            id, parent, name);
        return id;
    }
};

TEST_F(GoodsSheet, WritesARowPerVariantAndUnitInTheImportLayout) {
    const auto drinks = category("饮料");
    json cola = bottle();
    cola["code"] = "SP1";
    cola["remark"] = "冷藏";
    // Parent first, then child; the sheet joins their names with a backslash in one cell.
    cola["cids"] = {drinks, category("碳酸", drinks)};
    cola["unit_list"].push_back({{"unit", "箱"}, {"scale", 12}});
    // The 箱 entry gets a row of its own, where the unit cell reads 箱(=12瓶).
    cola["sku_datas"].push_back(entry("箱", 3000));
    // This code appears on the 箱 row in both the first cell and the eighth cell.
    cola["sku_datas"][1]["code"] = "6901";
    save_at(cola, 1000);

    json shirt = bottle();
    shirt["name"] = "衬衫";
    shirt["code"] = "SP2";
    shirt["unit"] = "件";
    shirt["unit_list"] = {{{"unit", "件"}, {"scale", 1}}};
    shirt["spec_list"] = {{{"name", "颜色"}, {"values", {"红", "黄"}}}};
    shirt["sku_diff_price"] = true;
    // 1234.5 fen shows as #12345, and its half price floor(1234.5 × 5) / 10 = 617.2 shows as
    // #6172.
    shirt["sku_datas"] = {entry("件", 1234.5, {"红"}), entry("件", 0, {"黄"})};
    // State 0 shows as 停用, and only on the goods' first row.
    shirt["state"] = 0;
    save_at(shirt, 2000);

    json cup = bottle();
    // A formula-like name is expected back as plain text, and the code keeps its leading zeros.
    cup["name"] = "=SUM(A1)";
    cup["code"] = "0012";
    cup["spec"] = "500ml";
    save_at(cup, 3000);

    using Rows = std::vector<std::vector<std::string>>;
    // Newest first, as the list shows them.
    const Rows expected{
        {"0012", "=SUM(A1)", "500ml", "瓶", "#2500", "#2500", "#1250", "", "", "", "", "", "启用"},
        {"SP2", "衬衫", "红", "件", "#12345", "#12345", "#6172", "", "", "", "", "", "停用"},
        {"", "", "黄", "件", "#0", "#0", "#0", "", "", "", "", "", ""},
        {"SP1", "可乐", "", "瓶", "#2500", "#2500", "#1250", "", "", "饮料\\碳酸", "", "冷藏", "启用"},
        {"6901", "", "", "箱(=12瓶)", "#30000", "#30000", "#15000", "6901", "", "", "", "", ""},
    };
    // The second and later variant rows of one goods leave code, name and state blank.
    EXPECT_EQ(rows(json::object(), scope()), expected);
    EXPECT_EQ(rows({{"keyword", "衬衫"}}, scope()), (Rows{expected[1], expected[2]}));
    // Page fields are ignored, so both rows of the one matching goods come back.
    EXPECT_EQ(rows({{"state", 0}, {"pageNo", 2}, {"pageSize", 1}}, scope()), (Rows{expected[1], expected[2]}))
        << "the filter holds, paging does not";
    // An unknown id adds nothing, and the keyword is ignored while ids are given.
    EXPECT_EQ(rows({{"ids", {*goods::goods_id_by_own_code(db, "c1", "SP1"), "elsewhere"}}, {"keyword", "衬衫"}}, scope()),
              (Rows{expected[3], expected[4]}))
        << "chosen ids win over the filter";
    // Nothing is named 杯, so the keyword filter leaves the sheet empty.
    EXPECT_EQ(rows({{"ids", json::array()}, {"keyword", "杯"}}, scope()), Rows{}) << "no ids: the filter";
    // Another company sees none of c1's goods.
    EXPECT_EQ(rows(json::object(), scope("c2")), Rows{});
}

TEST_F(GoodsSheet, LeavesPurchasePricesBlankForAMemberWithoutThem) {
    ASSERT_TRUE(save(bottle()));
    Membership clerk{.company_id = "c1", .role = "user"};
    // The scope keeps the clerk's address, so the change to permissions below affects the next
    // export.
    Scope caller{db, "c1", "u2", &clerk, 0};
    // Without all-price permission the seventh cell, the half price, is blank.
    EXPECT_EQ(rows(json::object(), caller).at(0).at(6), "");
    clerk.permissions = {"all-price"};
    EXPECT_EQ(rows(json::object(), caller).at(0).at(6), "#1250");
}

}  // namespace
}  // namespace cloud::testing
