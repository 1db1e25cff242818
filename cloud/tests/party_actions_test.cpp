/*
 * Exercises the customer and supplier actions end to end through act: as the owner, as a clerk
 * working in the owner's company, and as a user of a separate company. Helpers save customers,
 * tags and groups as the owner, assert success and return the new id. exported builds export rows
 * straight from a Scope instead of calling the action. The tests cover field checks on save, what
 * each permission code lets a clerk see or change, export and import layouts, list filters and
 * sorting, and delete guards. A seeded random run checks tag counts after every step.
 */
#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "cloud/company/membership.hpp"
#include "cloud/masterdata/usage.hpp"
#include "cloud/parties/customer_export.hpp"
#include "cloud_fixture.hpp"

namespace cloud::testing {
namespace {

using nlohmann::json;

// Collects the name of each row of a list answer into a set, so comparisons ignore row order.
std::set<std::string> names(const json& answer) {
    std::set<std::string> found;
    for (const auto& row : rows(answer)) found.insert(row.value("name", ""));
    return found;
}

// A missing code reads as −1, so an answer without one counts as a failure.
bool succeeded(const json& answer) { return answer.value("code", json(-1)) == 0; }

class PartyActionsTest : public CloudFixture {
protected:
    // as_clerk sends the clerk's token against the owner's company, so what it may do depends on
    // the membership given by hire_clerk or add_member.
    PartyActionsTest() : owner(make_user("owner")), clerk(make_user("clerk")), other(make_user("other")) {}

    json as_owner(const std::string& action, const json& data) { return act(action, data, owner.token, owner.company_id); }
    json as_clerk(const std::string& action, const json& data) { return act(action, data, clerk.token, owner.company_id); }

    // The clerk joins the owner's company with the customer codes plus `extra`.
    void hire_clerk(json extra = json::array()) {
        // The base codes grant neither query-store-all nor update-store-all; the visibility test
        // adds those through extra.
        json codes{"store-edit", "store-delete", "store-import", "supplier-create", "supplier-delete"};
        for (const auto& code : extra) codes.push_back(code);
        add_member(clerk, owner.company_id, "user", codes);
    }

    // Member id of user in the owner's company, or an empty string when there is none or the read
    // fails; used to compare create_mid.
    std::string member_of(const SignedInUser& user) {
        return store
            ->read([&](db::Connection& db) {
                auto row = db.query("SELECT id FROM members WHERE user_id = ? AND company_id = ?", user.user_id, owner.company_id);
                return row.next() ? row.text(0) : std::string{};
            })
            .value_or(std::string{});
    }

    // An empty id creates a customer; the answer's data is the saved customer's id.
    std::string save_customer(const json& data, const std::string& id = "") {
        const auto answer = as_owner("store/index/saveStore", {{"storeId", id}, {"data", data}});
        EXPECT_TRUE(succeeded(answer)) << answer.dump();
        return answer["data"].get<std::string>();
    }

    std::string save_entry(const std::string& action, const json& data) {
        const auto answer = as_owner(action, {{"data", data}});
        EXPECT_TRUE(succeeded(answer)) << answer.dump();
        return answer["data"].get<std::string>();
    }
    std::string save_tag(const std::string& name) { return save_entry("system/tag/saveTag", {{"type", "store"}, {"name", name}}); }
    std::string save_group(const std::string& name, const std::string& pid = "", const std::string& type = "store") {
        return save_entry("system/category/saveCategory", {{"type", type}, {"name", name}, {"pid", pid}});
    }

    json customer(const std::string& id) { return as_owner("store/index/getStore", {{"storeId", id}}); }

    // The export's cells as `user` of the owner's company would get them.
    std::vector<std::vector<std::string>> exported(const SignedInUser& user, const json& request) {
        // Calls customer_export_rows with a Scope built for user, without going through
        // exportStore, so no file is written and cells can be compared one by one. The membership
        // is dereferenced without a check, so user has to be a member of the owner's company.
        return store
            ->read([&](db::Connection& db) {
                const auto membership = company::find_membership(db, user.user_id, owner.company_id);
                const Scope scope{db, owner.company_id, user.user_id, &*membership, now};
                return parties::customer_export_rows(scope, request);
            })
            .value_or(std::vector<std::vector<std::string>>{});
    }

    SignedInUser owner;
    SignedInUser clerk;
    SignedInUser other;
};

TEST_F(PartyActionsTest, SaveChecksEachFieldAndKeepsCloudFieldsOutOfReach) {
    // Saved first so the taken-code case below collides with KH-1.
    save_customer({{"name", "老客户"}, {"code", "KH-1"}});
    struct Case {
        std::string label;
        json data;
        std::string refusal;  // empty: saved
    };
    // Each case tries to create a customer, and an empty refusal means it must save. The 50 and 51
    // character names pin the limit at 50. Grade 9 with a rate of 8.5 is accepted while grade 4 is
    // refused, and the rate must be above 0 and at most 10. A supplier-type group is refused for a
    // customer. An area list holding only a district without its city is refused, while the area
    // test below passes both.
    const std::vector<Case> cases{
        {"51 characters", {{"name", std::string(51, 'a')}}, "姓名不超过50个字符"},
        {"50 characters", {{"name", std::string(50, 'a')}}, ""},
        {"no name", {{"name", "  "}}, "请输入客户名称"},
        {"taken code", {{"name", "甲"}, {"code", "KH-1"}}, "客户编号已存在"},
        {"grade 4", {{"name", "甲"}, {"sale_grade", 4}}, "售价等级不符合规则"},
        {"grade 9", {{"name", "甲"}, {"sale_grade", 9}, {"sale_discount_rate", 8.5}}, ""},
        {"rate 0", {{"name", "甲"}, {"sale_discount_rate", 0}}, "自定义折扣须大于0且不超过10"},
        {"rate 11", {{"name", "甲"}, {"sale_discount_rate", 11}}, "自定义折扣须大于0且不超过10"},
        {"state 2", {{"name", "甲"}, {"state", 2}}, "状态不符合规则"},
        {"negative credit limit", {{"name", "甲"}, {"max_debt_amount", -1}}, "信用额度不能小于0"},
        {"four images", {{"name", "甲"}, {"imgs", {"a", "b", "c", "d"}}}, "图片不能超过3张"},
        {"501-character remark", {{"name", "甲"}, {"remark", std::string(501, 'r')}}, "备注不超过500个字符"},
        {"supplier group", {{"name", "甲"}, {"cate_ids", {save_group("供方", "", "supplier")}}}, "分组不存在"},
        {"area not a path", {{"name", "甲"}, {"area_ids", {save_group("南山", save_group("深圳", "", "area"), "area")}}}, "区域不存在"},
        {"unknown member", {{"name", "甲"}, {"sale_mid", "nobody"}}, "关联员工不存在"},
    };
    // A refusal is compared by message only, so a case refused for some other reason fails with
    // its label shown.
    for (const auto& c : cases) {
        const auto answer = as_owner("store/index/saveStore", {{"storeId", ""}, {"data", c.data}});
        if (c.refusal.empty())
            EXPECT_TRUE(succeeded(answer)) << c.label << answer.dump();
        else
            EXPECT_EQ(answer.value("message", ""), c.refusal) << c.label;
    }

    const auto tag = save_tag("VIP客户");
    // Fields the cloud keeps for itself are sent with false values, namely the balance, tag names,
    // tag ids and create_time; the save must ignore them.
    const auto id = save_customer({{"name", "华为门店"},
                                   {"max_debt_amount", 5000},
                                   {"imgs", {"p1.png", "p2.png"}},
                                   {"account", {{"arrears_balance", 999}}},
                                   {"tags", {"伪造"}},
                                   {"tag_ids", {tag}},
                                   {"create_time", 1},
                                   {"identity", {{"business_name", "华为"}, {"bank_accno", "6222"}}},
                                   {"qq", "10001"}});
    const auto saved = customer(id)["data"];
    EXPECT_EQ(saved["max_debt_amount"], 5000);
    EXPECT_EQ(saved["code"], "KH000003");  // after the two new customers of the table
    // img is taken from the first entry of imgs.
    EXPECT_EQ(saved["img"], "p1.png");
    EXPECT_EQ(saved["account"]["arrears_balance"], 0);
    // Tags are set only through setStoreTags, so tag_ids sent with a save are dropped even though
    // that tag exists.
    EXPECT_EQ(saved["tags"], json::array());
    EXPECT_EQ(saved["tag_ids"], json::array());
    EXPECT_EQ(saved["create_time"], now);
    // sale_discount_rate defaults to 10 when it is not sent.
    EXPECT_EQ(saved["sale_discount_rate"], 10);
    // identity and qq are stored as sent.
    EXPECT_EQ(saved["identity"]["business_name"], "华为");
    EXPECT_EQ(saved["qq"], "10001");

    hire_clerk();
    // The clerk names the owner as creator, but create_mid becomes the saving member instead, on
    // create and again on update.
    const auto clerk_saved =
        as_clerk("store/index/saveStore", {{"storeId", ""}, {"data", {{"name", "店员的"}, {"create_mid", member_of(owner)}}}});
    ASSERT_TRUE(succeeded(clerk_saved));
    EXPECT_EQ(customer(clerk_saved["data"])["data"]["create_mid"], member_of(clerk));
    ASSERT_TRUE(succeeded(as_clerk("store/index/saveStore",
                                   {{"storeId", clerk_saved["data"]}, {"data", {{"name", "店员的"}, {"create_mid", member_of(owner)}}}})));
    EXPECT_EQ(customer(clerk_saved["data"])["data"]["create_mid"], member_of(clerk));
}

TEST_F(PartyActionsTest, MembersSeeAndChangeOtherMembersCustomersOnlyWithTheAllCodes) {
    const auto tag = save_tag("VIP客户");
    struct Case {
        json codes;
        bool sees_others;
        bool changes_others;
    };
    for (const auto& c : std::vector<Case>{{json::array(), false, false},
                                           {{"query-store-all"}, true, false},
                                           {{"update-store-all"}, false, true},
                                           {{"query-store-all", "update-store-all"}, true, true}}) {
        SCOPED_TRACE(c.codes.dump());
        // Each round removes the clerk's memberships and hires again with only that round's codes,
        // so codes do not carry over between rounds.
        store->transaction([&](db::Connection& db) { return db.run("DELETE FROM members WHERE user_id = ?", clerk.user_id) >= 0; });
        hire_clerk(c.codes);
        // A fresh owner's customer each round. The round ends with the owner deleting it; that
        // answer is ignored, since the clerk may already have deleted it.
        const auto others = save_customer({{"name", "老板的"}});
        const auto own_answer = as_clerk("store/index/saveStore", {{"storeId", ""}, {"data", {{"name", "店员的"}}}});
        const std::string own = own_answer["data"];

        // query-store-all decides whether the clerk sees others' customers in the list, in
        // getStore and in the export, even when the export names their ids; the clerk's own
        // customers are always visible.
        const auto listed = names(as_clerk("store/index/listStore", {{"pageNo", 1}, {"pageSize", 50}}));
        EXPECT_TRUE(listed.contains("店员的"));
        EXPECT_EQ(listed.contains("老板的"), c.sees_others);
        EXPECT_EQ(succeeded(as_clerk("store/index/getStore", {{"storeId", others}})), c.sees_others);
        EXPECT_TRUE(succeeded(as_clerk("store/index/getStore", {{"storeId", own}})));
        const auto exported_names = [&](const json& request) {
            std::set<std::string> found;
            for (const auto& row : exported(clerk, request)) found.insert(row[1]);
            return found;
        };
        EXPECT_EQ(exported_names(json::object()).contains("老板的"), c.sees_others);
        EXPECT_EQ(exported_names({{"ids", {others, own}}}).contains("老板的"), c.sees_others);
        EXPECT_TRUE(exported_names({{"ids", {own}}}).contains("店员的"));

        // Each change is tried on the clerk's own customer and on the owner's. Delete comes last
        // so the earlier calls still find the customer.
        for (const auto& [id, allowed] : std::vector<std::pair<std::string, bool>>{{own, true}, {others, c.changes_others}}) {
            // With update-store-all alone, the clerk may change others' customers without seeing
            // them in the list.
            EXPECT_EQ(succeeded(as_clerk("store/index/saveStore", {{"storeId", id}, {"data", {{"name", "改名"}}}})), allowed);
            EXPECT_EQ(succeeded(as_clerk("store/index/setStoreTags", {{"storeIds", {id}}, {"tagIds", {tag}}})), allowed);
            EXPECT_EQ(succeeded(as_clerk("store/index/setStoreCates", {{"storeIds", {id}}, {"cateIds", json::array()}})), allowed);
            EXPECT_EQ(succeeded(as_clerk("store/index/deleteStore", {{"storeId", id}})), allowed);
        }
        as_owner("store/index/deleteStore", {{"storeId", others}});
    }
}

TEST_F(PartyActionsTest, ExportWritesTheImportTemplatesLayoutAndNeedsItsCode) {
    hire_clerk();
    const auto top = save_group("批发");
    const auto sub = save_group("华南", top);
    const auto a = save_customer({{"name", "华为门店"},
                                  {"code", "C001"},
                                  {"telephone", "13800000000"},
                                  {"cate_ids", {sub}},
                                  {"sale_grade", 1},
                                  {"max_debt_amount", 5000},
                                  {"create_mid", member_of(clerk)},
                                  {"remark", "=1+1"}});
    // Grade 9 exports as custom and state 0 as disabled; 99.5 keeps its decimal.
    const auto b = save_customer({{"name", "小米之家"}, {"code", "C002"}, {"state", 0}, {"sale_grade", 9}, {"max_debt_amount", 99.5}});
    save_customer({{"name", "联想"}, {"code", "C003"}});

    using Cells = std::vector<std::string>;
    const std::vector<Cells> chosen = exported(owner, {{"ids", {a, b}}, {"pageNo", 1}, {"pageSize", 1}});
    ASSERT_EQ(chosen.size(), 2u) << "the page of the list does not narrow an export";
    // Row order is not asserted, so rows are looked up by the code in cell 0.
    const auto find = [&](const std::string& code) {
        return *std::find_if(chosen.begin(), chosen.end(), [&](auto& r) { return r[0] == code; });
    };
    // The group cell holds the full path joined by a backslash, and the remark =1+1 is written
    // unchanged.
    EXPECT_EQ(find("C001"), (Cells{"C001", "华为门店", "", "13800000000", "", "批发\\华南", "一级售价", "5000", "member", "=1+1", "启用"}));
    EXPECT_EQ(find("C002"), (Cells{"C002", "小米之家", "", "", "", "", "自定义", "99.5", "owner", "", "停用"}));
    // An empty ids list selects no narrower set; the keyword filter applies instead and gives the
    // one match.
    EXPECT_EQ(exported(owner, {{"keyword", "联想"}, {"ids", json::array()}}).size(), 1u) << "an empty id list exports the filter";

    // The action writes a file under data_dir/files and answers a URL whose path from export-file/
    // onward names that file.
    const auto answer = as_owner("store/index/exportStore", {{"ids", {a}}, {"origin", "pc"}});
    ASSERT_TRUE(succeeded(answer)) << answer.dump();
    const std::string url = answer["data"]["fileUrl"];
    EXPECT_TRUE(std::filesystem::exists(data_dir / "files" / url.substr(url.find("export-file/")))) << url;
    // hire_clerk grants no export code, so the clerk is refused even with an empty request.
    EXPECT_EQ(as_clerk("store/index/exportStore", json::object()).value("code", ""), "PERMISSION_DENIED");
}

TEST_F(PartyActionsTest, SimpleListsAnswerTheSameRowsAsThePlainList) {
    save_customer({{"name", "华为门店"}});
    save_customer({{"name", "华为别店"}, {"state", 0}});
    save_entry("supplierv2/index/saveSupplier", {{"name", "华为供方"}});
    for (const auto& action : {"store/index/listStore", "supplierv2/index/listSupplier"}) {
        // The second filter pairs the initials keyword with state 1, so the disabled second
        // customer drops out of both lists alike.
        for (const auto& filter : {json{{"keyword", "华为"}, {"pageSize", 20}}, json{{"keyword", "HW"}, {"pageSize", 20}, {"state", 1}}}) {
            json simple = filter;
            simple["simple"] = true;
            // The simple flag must leave the rows unchanged in full, not only their number.
            EXPECT_EQ(rows(as_owner(action, simple)), rows(as_owner(action, filter))) << action << filter.dump();
        }
    }
}

TEST_F(PartyActionsTest, ActionsNeedTheirCodes) {
    // A member with no codes at all.
    add_member(clerk, owner.company_id, "user", json::array());
    const auto id = save_customer({{"name", "甲"}});
    for (const auto& [action, data] :
         std::vector<std::pair<std::string, json>>{{"store/index/saveStore", {{"storeId", ""}, {"data", {{"name", "乙"}}}}},
                                                   {"store/index/deleteStore", {{"storeId", id}}},
                                                   {"store/index/setStoreTags", {{"storeIds", {id}}, {"tagIds", json::array()}}},
                                                   {"store/index/importStore", {{"data", {{{"name", "丙"}}}}}},
                                                   {"supplierv2/index/saveSupplier", {{"supplierId", ""}, {"data", {{"name", "乙"}}}}},
                                                   {"supplierv2/index/deleteSupplier", {{"supplierId", "x"}}}}) {
        // deleteSupplier is given an id that does not exist and still answers PERMISSION_DENIED,
        // so the code is checked before the target.
        EXPECT_EQ(as_clerk(action, data).value("code", ""), "PERMISSION_DENIED") << action;
    }
    // Listing suppliers needs no code.
    EXPECT_TRUE(succeeded(as_clerk("supplierv2/index/listSupplier", {{"pageNo", 1}, {"pageSize", 20}})));
}

TEST_F(PartyActionsTest, ListFiltersKeepOnlyTheMatchingCustomers) {
    const auto vip = save_tag("VIP客户");
    const auto top = save_group("批发");
    const auto sub = save_group("华南批发", top);
    const auto a = save_customer({{"name", "华为门店"}, {"cate_ids", {sub}}});
    const auto b = save_customer({{"name", "小米之家"}, {"state", 0}, {"cate_ids", {top}}});
    const auto c = save_customer({{"name", "联想"}, {"contact", "张三"}});
    ASSERT_TRUE(succeeded(as_owner("store/index/setStoreTags", {{"storeIds", {a, c}}, {"tagIds", {vip}}})));
    // Written straight to the table in raw units: 1005 reads back as 100.5, Amount having one
    // decimal.
    store->transaction([&](db::Connection& db) { return db.run("UPDATE parties SET arrears_balance = 1005 WHERE id = ?", b) == 1; });
    // A matching name in the other user's company; no case below may return it.
    act("store/index/saveStore", {{"storeId", ""}, {"data", {{"name", "华为别家"}}}}, other.token, other.company_id);

    struct Case {
        std::string label;
        json filter;
        std::set<std::string> expected;
    };
    // Filtering by the top group also finds the customer in its sub-group, while the sub-group
    // finds only that one. state 1 drops the customer saved with state 0.
    const std::vector<Case> cases{
        {"initials", {{"keyword", "HW"}}, {"华为门店"}},
        {"contact", {{"keyword", "张三"}}, {"联想"}},
        {"tag", {{"tagId", vip}}, {"华为门店", "联想"}},
        {"group with sub-group", {{"cateId", top}}, {"华为门店", "小米之家"}},
        {"sub-group", {{"cateId", sub}}, {"华为门店"}},
        {"ids", {{"ids", {b, c}}}, {"小米之家", "联想"}},
        {"state", {{"state", 1}}, {"华为门店", "联想"}},
        {"everything of the company only", json::object(), {"华为门店", "小米之家", "联想"}},
    };
    for (const auto& c : cases) {
        json request = c.filter;
        request["pageNo"] = 1;
        request["pageSize"] = 20;
        EXPECT_EQ(names(as_owner("store/index/listStore", request)), c.expected) << c.label;
    }

    // hasAccount adds each customer's account object; without it rows have no account key, as
    // checked below.
    const auto sorted =
        rows(as_owner("store/index/listStore",
                      {{"pageNo", 1}, {"pageSize", 20}, {"hasAccount", true}, {"sortField", "arrears_balance"}, {"sortOrder", "desc"}}));
    EXPECT_EQ(sorted[0]["name"], "小米之家");
    EXPECT_EQ(sorted[0]["account"]["arrears_balance"], 100.5);
    // The second row is one of the two VIP customers with balance 0.
    EXPECT_EQ(sorted[1]["tags"], json({"VIP客户"}));
    EXPECT_FALSE(rows(as_owner("store/index/listStore", {{"pageNo", 1}, {"pageSize", 20}}))[0].contains("account"));

    // A tag rename shows on the customer at once, and cate_names lists only the group actually
    // assigned, not its parent.
    ASSERT_TRUE(succeeded(as_owner("system/tag/saveTag", {{"tagId", vip}, {"data", {{"name", "金牌客户"}}}})));
    EXPECT_EQ(customer(a)["data"]["tags"], json({"金牌客户"}));
    EXPECT_EQ(customer(a)["data"]["cate_names"], json({"华南批发"}));
}

TEST_F(PartyActionsTest, GroupsAndAreasCarriedByCustomersCannotBeDeleted) {
    const auto group = save_group("批发");
    const auto city = save_group("深圳", "", "area");
    const auto district = save_group("南山", city, "area");
    // Both city and district are sent, top first, which is the form the save accepts.
    const auto id = save_customer({{"name", "甲"}, {"cate_ids", {group}}, {"area_ids", {city, district}}});
    EXPECT_EQ(customer(id)["data"]["area_names"], json({"深圳", "南山"}));
    // A group carried by a customer cannot be deleted; the same holds for the district.
    for (const auto& held : {group, district}) {
        EXPECT_EQ(as_owner("system/category/deleteCategory", {{"id", held}}).value("message", ""), "该分组下还有客户，不能删除");
    }
    ASSERT_TRUE(succeeded(as_owner("store/index/deleteStore", {{"storeId", id}})));
    EXPECT_TRUE(succeeded(as_owner("system/category/deleteCategory", {{"id", group}})));
    // Once the customer and the group are gone, no category link is left.
    EXPECT_EQ(count("SELECT COUNT(*) FROM party_category_links"), 0);
}

TEST_F(PartyActionsTest, APartyDeleteIsRefusedWhileARegisteredCheckRefuses) {
    // The registered check always refuses, but only for customers, so the supplier below deletes
    // normally.
    services->usage.add_check(masterdata::Entry::customer,
                              [](db::Connection&, std::string_view, std::string_view) { return std::string{"该客户已有单据，不能删除"}; });
    const auto id = save_customer({{"name", "甲"}, {"tag_ids", json::array()}});
    ASSERT_TRUE(succeeded(as_owner("store/index/setStoreTags", {{"storeIds", {id}}, {"tagIds", {save_tag("VIP")}}})));
    EXPECT_EQ(as_owner("store/index/deleteStore", {{"storeId", id}}).value("message", ""), "该客户已有单据，不能删除");
    EXPECT_TRUE(succeeded(customer(id)));
    // The refused delete leaves both the customer and its tag link in place.
    EXPECT_EQ(count("SELECT COUNT(*) FROM party_tag_links"), 1);

    const auto supplier = as_owner("supplierv2/index/saveSupplier", {{"supplierId", ""}, {"data", {{"name", "供方"}}}, {"version", "v2"}});
    const std::string supplier_id = supplier["data"];
    const auto read = as_owner("supplierv2/index/getSupplier", {{"id", supplier_id}});
    // The company's first supplier takes code GY000001.
    EXPECT_EQ(read["data"]["code"], "GY000001");
    // Supplier accounts carry no stored_balance.
    EXPECT_FALSE(read["data"]["account"].contains("stored_balance"));
    EXPECT_TRUE(succeeded(as_owner("supplierv2/index/deleteSupplier", {{"supplierId", supplier_id}})));
    EXPECT_EQ(as_owner("supplierv2/index/getSupplier", {{"id", supplier_id}}).value("message", ""), "供应商不存在");
}

TEST_F(PartyActionsTest, ImportUpsertsByCodeAllOrNothing) {
    hire_clerk();
    const auto existing = save_customer({{"name", "旧名"}, {"code", "C001"}, {"contact", "旧联系人"}});
    const auto import = [&](const json& rows) { return as_owner("store/index/importStore", {{"data", rows}}); };

    // A row with an existing code updates that customer; a row without a code adds a new one.
    // Group paths are split on backslashes and missing groups are created: the first row makes
    // three, and the second row reuses two of them.
    ASSERT_TRUE(succeeded(import({{{"code", "C001"}, {"name", "新名"}, {"cate_names", "批发\\华南\\深圳"}, {"sale_name", "member"}},
                                  {{"name", "新客户"}, {"cate_names", "批发\\华南"}, {"max_debt_amount", 5000}, {"state", 0}}})));
    const auto updated = customer(existing)["data"];
    EXPECT_EQ(updated["name"], "新名");
    // Fields missing from an import row are cleared, so the old contact becomes empty.
    EXPECT_EQ(updated["contact"], "");
    EXPECT_EQ(updated["cate_names"], json({"深圳"}));
    // sale_name is matched to a member, here the clerk, whose member id becomes create_mid.
    EXPECT_EQ(updated["create_mid"], member_of(clerk));
    EXPECT_EQ(count("SELECT COUNT(*) FROM party_categories WHERE type = 'store'"), 3);
    const auto added = rows(as_owner("store/index/listStore", {{"keyword", "新客户"}, {"hasAccount", true}}));
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0]["max_debt_amount"], 5000);
    EXPECT_EQ(added[0]["state"], 0);

    struct Case {
        std::string label;
        json rows;
        std::string refusal;
    };
    // Rows are numbered as sheet rows starting from 3 for the first data row, so the bad member in
    // the second row is row 4. A positive sheet_row sent with a row is used instead, and 0 falls
    // back to the row's position.
    const std::vector<Case> cases{
        {"unknown member", {{{"name", "甲"}}, {{"name", "乙"}, {"sale_name", "无此人"}}}, "数据校验错误：第【4】行，关联业务员不存在"},
        {"sheet row sent",
         {{{"name", "甲"}, {"sheet_row", 9}}, {{"name", ""}, {"sheet_row", 12}}},
         "数据校验错误：第【12】行，客户名称必填"},
        {"sheet row not a row", {{{"name", ""}, {"sheet_row", 0}}}, "数据校验错误：第【3】行，客户名称必填"},
        {"grade", {{{"name", "甲"}, {"sale_grade", 4}}}, "数据校验错误：第【3】行，售价等级不符合规则"},
        {"four group levels", {{{"name", "甲"}, {"cate_names", "a\\b\\c\\d"}}}, "数据校验错误：第【3】行，分类最多三级"},
        {"1001 rows", json(std::vector<json>(1001, {{"name", "甲"}})), "每次最多导入1000条数据"},
    };
    // Every refused import, even one whose first row was valid, leaves the number of parties
    // unchanged.
    const auto before = count("SELECT COUNT(*) FROM parties");
    for (const auto& c : cases) EXPECT_EQ(import(c.rows).value("message", ""), c.refusal) << c.label;
    EXPECT_EQ(count("SELECT COUNT(*) FROM parties"), before);
    // 1000 rows is the largest import allowed.
    EXPECT_TRUE(succeeded(import(json(std::vector<json>(1000, {{"name", "批量"}})))));
}

// Counts and filters stay true through any order of assignments and deletes.
TEST_F(PartyActionsTest, TagCountsFollowEveryAssignmentAndDelete) {
    // Seeded, so every run repeats the same sequence of operations.
    std::mt19937 random{12};
    std::vector<std::string> tags, customers, deleted_tags;
    for (int i = 0; i < 4; ++i) tags.push_back(save_tag("标签" + std::to_string(i)));
    for (int i = 0; i < 6; ++i) customers.push_back(save_customer({{"name", "客户" + std::to_string(i)}}));
    const auto group = save_group("分组");
    // Each id is kept with even chance, so a pick may be empty.
    const auto pick = [&](const std::vector<std::string>& from) {
        std::vector<std::string> chosen;
        for (const auto& id : from) {
            if (random() % 2) chosen.push_back(id);
        }
        return chosen;
    };
    // Stops early once every customer has been deleted.
    for (int step = 0; step < 60 && !customers.empty(); ++step) {
        SCOPED_TRACE(step);
        // Cases 0 and 1 both set tags, making tagging twice as likely as each other step.
        switch (random() % 5) {
            case 0:
            case 1: as_owner("store/index/setStoreTags", {{"storeIds", pick(customers)}, {"tagIds", pick(tags)}}); break;
            case 2: as_owner("store/index/setStoreCates", {{"storeIds", pick(customers)}, {"cateIds", {group}}}); break;
            case 3:
                if (tags.size() > 1) {
                    const auto index = random() % tags.size();
                    ASSERT_TRUE(succeeded(as_owner("system/tag/deleteTag", {{"tagId", tags[index]}})));
                    // Remembered so the check below can require that no customer still carries it.
                    deleted_tags.push_back(tags[index]);
                    tags.erase(tags.begin() + index);
                }
                break;
            default: {
                const auto index = random() % customers.size();
                ASSERT_TRUE(succeeded(as_owner("store/index/deleteStore", {{"storeId", customers[index]}})));
                customers.erase(customers.begin() + index);
            }
        }
        // carried counts how many customers carry each tag, taken from the customers' own rows;
        // one page of 50 holds all six customers.
        std::map<std::string, int> carried;
        for (const auto& row : rows(as_owner("store/index/listStore", {{"pageNo", 1}, {"pageSize", 50}}))) {
            for (const auto& tag : row["tag_ids"]) {
                carried[tag.get<std::string>()]++;
                EXPECT_EQ(std::count(deleted_tags.begin(), deleted_tags.end(), tag), 0);
            }
        }
        // Each remaining tag's rel_count, and the size of the list filtered by that tag, must
        // equal the count; operator[] gives 0 for a tag nobody carries.
        for (const auto& tag : rows(as_owner("system/tag/listTag", {{"type", "store"}, {"showCount", true}}))) {
            const std::string id = tag["_id"];
            EXPECT_EQ(tag["rel_count"], carried[id]) << id;
            EXPECT_EQ(rows(as_owner("store/index/listStore", {{"tagId", id}, {"pageNo", 1}, {"pageSize", 50}})).size(), carried[id]);
        }
    }
    // At the end no link may point at a deleted tag.
    EXPECT_EQ(count("SELECT COUNT(*) FROM party_tag_links WHERE tag_id NOT IN (SELECT id FROM party_tags)"), 0);
}

}  // namespace
}  // namespace cloud::testing
