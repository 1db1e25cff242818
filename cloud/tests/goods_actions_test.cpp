/*
 * Exercises the goods/index actions and the master-data deletes through `act`, with three
 * signed-in users. The owner and the rival each act in their own company, and the clerk is added
 * to the owner's company where a test needs it. The helpers layer on each other: `as` picks the
 * company, `saved` and `master` create records and return their ids, and `listed` reads back the
 * first page of names. The tests cover filtering and sorting, hiding purchase and cost prices by
 * code, permission and company checks, refused deletes of records in use, export files, and
 * deletes that also remove SKU rows.
 */
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "cloud/actions/registry.hpp"
#include "cloud_fixture.hpp"
#include "goods_fixture.hpp"

namespace cloud::testing {
namespace {

using nlohmann::json;

class GoodsActions : public CloudFixture {
protected:
    GoodsActions() : owner(make_user("owner")), rival(make_user("rival")), clerk(make_user("clerk")) {}

    // With no company given, the user acts in its own company. Passing the owner's company lets a
    // member act there.
    json as(const SignedInUser& user, const std::string& action, const json& data, const std::string& company = {}) {
        return act("goods/index/" + action, data, user.token, company.empty() ? user.company_id : company);
    }

    std::string saved(const SignedInUser& user, const json& goods, const std::string& company = {}) {
        // An empty goodsId creates new goods, saved in the "v2" format. On failure the helper
        // still returns data, or an empty string if there is none.
        const auto answer = as(user, "saveGoods", {{"goodsId", ""}, {"data", goods}, {"version", "v2"}}, company);
        EXPECT_FALSE(actions::is_failure(answer)) << answer.dump();
        return answer.value("data", "");
    }

    std::string master(const std::string& path, const json& data) {
        const auto answer = act(path, {{"data", data}, {"id", ""}}, owner.token, owner.company_id);
        EXPECT_FALSE(actions::is_failure(answer)) << answer.dump();
        // A save answers either the id as a string or an object carrying `_id`. Both are turned
        // into the id.
        return answer.value("data", json()).is_string() ? answer["data"].get<std::string>() : answer["data"].value("_id", "");
    }

    std::vector<std::string> listed(const SignedInUser& user, json filter) {
        // `update` overwrites any page or origin keys the caller put in the filter, so every
        // listing is the first 20 rows.
        filter.update({{"pageNo", 1}, {"pageSize", 20}, {"origin", "pc"}});
        const auto answer = as(user, "listGoods", filter);
        std::vector<std::string> names;
        for (const auto& row : answer["data"]["data"]) names.push_back(row["name"]);
        return names;
    }

    SignedInUser owner;
    SignedInUser rival;
    SignedInUser clerk;
};

// Starts from the goods fixture's `bottle()`, then renames it and sets its first entry's price,
// 100 by default.
json named(const std::string& name, double price = 100) {
    json goods = bottle();
    goods["name"] = name;
    goods["sku_datas"][0]["price"] = price;
    return goods;
}

TEST_F(GoodsActions, ListsByKeywordCategoryStateAndCompany) {
    const auto top = master("goods/category/saveCategory", {{"name", "数码"}});
    const auto sub = master("goods/category/saveCategory", {{"name", "手机"}, {"pid", top}});
    json phone = named("华为手机", 300);
    phone["cids"] = {top, sub};
    phone["unit_list"].push_back({{"unit", "箱"}, {"scale", 10}});
    // A second entry, sold by the box of 10 and carrying its own code, which keyword and code
    // lookups must find.
    phone["sku_datas"].push_back(entry("箱", 3000));
    phone["sku_datas"][1]["code"] = "BOX_9";
    saved(owner, phone);
    json cable = named("数据线", 200);
    cable["cids"] = {top};
    saved(owner, cable);
    json old = named("旧货", 100);
    old["state"] = 0;
    saved(owner, old);
    saved(rival, named("华为手机"));

    using Names = std::vector<std::string>;
    // The keyword matches letters regardless of case: "HWsj" here and "hwsj" for the rival both
    // find the phone.
    EXPECT_EQ(listed(owner, {{"keyword", "HWsj"}}), Names{"华为手机"});
    // Matching the second entry's code "BOX_9" in lower case shows that entry codes are searched
    // too.
    EXPECT_EQ(listed(owner, {{"keyword", "box_9"}}), Names{"华为手机"});
    // "%" finds nothing, so it is not taken as a wildcard.
    EXPECT_EQ(listed(owner, {{"keyword", "%"}}), Names{});
    EXPECT_EQ(listed(owner, {{"cid", top}, {"sortField", "price"}, {"sortOrder", "descend"}}), (Names{"华为手机", "数据线"}));
    // The phone lists both categories, so it is the only goods under the subcategory.
    EXPECT_EQ(listed(owner, {{"cid", sub}}), Names{"华为手机"});
    EXPECT_EQ(listed(owner, {{"state", 0}}), Names{"旧货"});
    // An empty state lists goods of every state. Ascending by price gives 100, 200, 300.
    EXPECT_EQ(listed(owner, {{"state", ""}, {"sortField", "price"}, {"sortOrder", "ascend"}}), (Names{"旧货", "数据线", "华为手机"}));
    // The simple list leaves out the state-0 goods. Without sortOrder it lists lower prices first.
    EXPECT_EQ(listed(owner, {{"simple", true}, {"sortField", "price"}}), (Names{"数据线", "华为手机"}));
    EXPECT_EQ(listed(rival, {{"keyword", "hwsj"}}), Names{"华为手机"});
    // The rival sees only its own one goods, never the owner's.
    EXPECT_EQ(listed(rival, {}).size(), 1u);

    const auto by_entry_code = as(owner, "getGoodsByCode", {{"code", "BOX_9"}});
    EXPECT_EQ(by_entry_code["data"]["name"], "华为手机");
    // An unknown code is not a failure. It answers null data.
    const auto none = as(owner, "getGoodsByCode", {{"code", "nothing"}});
    EXPECT_FALSE(actions::is_failure(none));
    EXPECT_TRUE(none["data"].is_null());
    // Code lookup is per company, so the rival cannot reach the owner's entry.
    EXPECT_EQ(as(rival, "getGoodsByCode", {{"code", "BOX_9"}})["data"], nullptr);
}

TEST_F(GoodsActions, HidesPurchaseAndCostFiguresFromAMemberWithoutThem) {
    // A member whose only code is goods-edit.
    add_member(clerk, owner.company_id, "user", {"goods-edit"});
    const auto id = saved(owner, named("可乐"));
    const auto for_clerk = as(clerk, "getGoods", {{"goodsId", id}}, owner.company_id);
    ASSERT_FALSE(actions::is_failure(for_clerk)) << for_clerk.dump();
    // Purchase and cost prices are hidden at both levels, the goods and its first entry, while the
    // sale price stays visible.
    for (const auto* record : {&for_clerk["data"], &for_clerk["data"]["sku_datas"][0]}) {
        EXPECT_FALSE(record->contains("bid_price"));
        EXPECT_FALSE(record->contains("cost_price"));
        EXPECT_EQ((*record)["price"], 100);
    }
    const auto listed_row = as(clerk, "listGoods", {{"pageNo", 1}, {"pageSize", 10}}, owner.company_id)["data"]["data"][0];
    EXPECT_FALSE(listed_row.contains("bid_price"));

    // The clerk's save keeps the purchase price the clerk cannot see.
    json edited = for_clerk["data"];
    // The clerk's bid_price of 1 is ignored, and the stored 125 survives the save. The price
    // change to 120 does apply.
    edited["sku_datas"][0]["bid_price"] = 1;
    edited["sku_datas"][0]["price"] = 120;
    const auto answer = as(clerk, "saveGoods", {{"goodsId", id}, {"data", edited}}, owner.company_id);
    ASSERT_FALSE(actions::is_failure(answer)) << answer.dump();
    const auto stored = as(owner, "getGoods", {{"goodsId", id}})["data"];
    EXPECT_EQ(stored["sku_datas"][0]["bid_price"], 125);
    // The top-level price follows the first entry: the clerk's copy still said 100, yet 120 is
    // stored.
    EXPECT_EQ(stored["price"], 120);

    const auto all_price = make_user("buyer");
    add_member(all_price, owner.company_id, "user", {"all-price"});
    // The all-price code shows the purchase price that goods-edit hides.
    EXPECT_EQ(as(all_price, "getGoods", {{"goodsId", id}}, owner.company_id)["data"]["bid_price"], 125);
}

TEST_F(GoodsActions, ChecksPermissionsAndCompany) {
    // A member with no codes: writes, import and export fail, but reading goods is allowed.
    add_member(clerk, owner.company_id, "user");
    const auto id = saved(owner, named("可乐"));
    EXPECT_TRUE(actions::is_failure(as(clerk, "saveGoods", {{"goodsId", ""}, {"data", named("x")}}, owner.company_id)));
    EXPECT_TRUE(actions::is_failure(as(clerk, "deleteGoods", {{"goodsId", id}}, owner.company_id)));
    EXPECT_TRUE(actions::is_failure(as(clerk, "importGoods", {{"data", json::array()}}, owner.company_id)));
    EXPECT_TRUE(actions::is_failure(as(clerk, "exportGoods", {{"ids", json::array()}}, owner.company_id)));
    EXPECT_FALSE(actions::is_failure(as(clerk, "getGoods", {{"goodsId", id}}, owner.company_id)));
    // For another company's goods, each action answers "not found", the same as for goods that do
    // not exist.
    EXPECT_EQ(as(rival, "getGoods", {{"goodsId", id}})["message"], "商品不存在");
    EXPECT_EQ(as(rival, "saveGoods", {{"goodsId", id}, {"data", named("x")}})["message"], "商品不存在");
    EXPECT_EQ(as(rival, "deleteGoods", {{"goodsId", id}})["message"], "商品不存在");
}

TEST_F(GoodsActions, RefusesDeletesWhileUsed) {
    const auto category = master("goods/category/saveCategory", {{"name", "饮料"}});
    const auto brand = master("goods/brand/saveBrand", {{"name", "百事"}});
    const auto unit = master("goods/units/saveUnit", {{"name", "瓶"}});
    const auto spare = master("goods/units/saveUnit", {{"name", "桶"}});
    json goods = named("可乐");
    goods["cids"] = {category};
    goods["brand_id"] = brand;
    const auto id = saved(owner, goods);

    // Sends a delete by record id as the owner.
    auto remove = [&](const std::string& path, const std::string& record) {
        return act(path, {{"id", record}}, owner.token, owner.company_id);
    };
    EXPECT_EQ(remove("goods/category/deleteCategory", category)["message"], "该分类下还有商品，不能删除");
    EXPECT_EQ(remove("goods/brand/deleteBrand", brand)["message"], "该品牌已被商品使用，不能删除");
    EXPECT_EQ(remove("goods/units/deleteUnit", unit)["message"], "该单位已被商品使用，不能删除");
    // A unit no goods use deletes without trouble.
    EXPECT_FALSE(actions::is_failure(remove("goods/units/deleteUnit", spare)));

    // Any registered usage check that answers a message makes deleteGoods refuse with that text,
    // and the goods stays readable.
    services->usage.add_check(masterdata::Entry::goods,
                              [](db::Connection&, std::string_view, std::string_view) { return std::string{"该商品已有库存，不能删除"}; });
    EXPECT_EQ(as(owner, "deleteGoods", {{"goodsId", id}})["message"], "该商品已有库存，不能删除");
    EXPECT_FALSE(actions::is_failure(as(owner, "getGoods", {{"goodsId", id}})));
}

TEST_F(GoodsActions, ExportsIntoTheCompanysFileFolder) {
    saved(owner, named("可乐"));
    const auto answer = as(owner, "exportGoods", {{"ids", json::array()}, {"origin", "pc"}});
    ASSERT_FALSE(actions::is_failure(answer)) << answer.dump();
    const std::string url = answer["data"]["fileUrl"];
    // The file address sits under the company's own export-file folder.
    const std::string folder = "https://127.0.0.1:8791/export-file/" + owner.company_id + "/";
    ASSERT_TRUE(url.starts_with(folder)) << url;
    EXPECT_EQ(answer["data"]["fileName"], "商品资料.xlsx");
    // The file is written below data_dir/files, under the same company folder as its address.
    EXPECT_TRUE(std::filesystem::is_regular_file(data_dir / "files" / "export-file" / owner.company_id / url.substr(folder.size())));
}

TEST_F(GoodsActions, DeletesAnUnusedGoods) {
    const auto id = saved(owner, named("可乐"));
    EXPECT_FALSE(actions::is_failure(as(owner, "deleteGoods", {{"goodsId", id}})));
    EXPECT_EQ(as(owner, "getGoods", {{"goodsId", id}})["message"], "商品不存在");
    // Deleting the goods also removes its SKU rows.
    EXPECT_EQ(count("SELECT COUNT(*) FROM goods_skus"), 0);
}

}  // namespace
}  // namespace cloud::testing
