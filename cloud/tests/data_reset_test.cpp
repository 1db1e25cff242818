// The data reset: each chosen kind's rows go, everything else of the
// company and every other company stays, what stays never refers to what
// goes, and a failure anywhere leaves everything as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "cloud/company/reset_registry.hpp"
#include "cloud/list/run.hpp"
#include "cloud/reset/clear_data.hpp"
#include "cloud_fixture.hpp"

namespace cloud::testing {
namespace {

using company::ResetTable;
using nlohmann::json;

std::vector<ResetTable> failing_last() {
    auto tables = company::reset_tables();
    tables.push_back({"no_such_table", "goods"});
    return tables;
}

class DataResetTest : public CloudFixture {
protected:
    DataResetTest() {
        registry.add({"test/reset/failingLast", actions::Access::member, "manager-admin", [](actions::Context& c) {
                          static const auto tables = failing_last();
                          return actions::answer(reset::clear_data(c.scope(), c.data["clears"], tables));
                      }});
    }

    json as(const SignedInUser& user, const std::string& action, const json& data) {
        return act(action, data, user.token, user.company_id);
    }

    void ok(const SignedInUser& user, const std::string& action, const json& data) {
        const auto answer = as(user, action, data);
        EXPECT_EQ(answer["code"], 0) << action << ": " << answer.dump();
    }

    // A company with rows of every kind this cloud keeps.
    SignedInUser company_with_every_kind(const std::string& name) {
        auto user = make_user(name);
        ok(user, "goods/category/saveCategory", {{"id", ""}, {"data", {{"name", "饮料"}}}});
        ok(user, "goods/brand/saveBrand", {{"id", ""}, {"data", {{"name", "某牌"}}}});
        ok(user, "goods/units/saveUnit", {{"id", ""}, {"data", {{"name", "瓶"}}}});
        ok(user, "goods/index/saveGoods",
           {{"goodsId", ""},
            {"version", "v2"},
            {"data",
             {{"name", "可乐"},
              {"unit", "瓶"},
              {"unit_list", {{{"unit", "瓶"}, {"scale", 1}}}},
              {"sku_datas", {{{"unit", "瓶"}, {"price", 250}}}}}}});
        ok(user, "store/index/saveStore", {{"storeId", ""}, {"data", {{"name", "客户甲"}}}});
        ok(user, "supplierv2/index/saveSupplier", {{"supplierId", ""}, {"data", {{"name", "供应商乙"}}}});
        ok(user, "system/category/saveCategory", {{"id", ""}, {"data", {{"name", "批发"}, {"type", "store"}}}});
        ok(user, "system/tag/saveTag", {{"tagId", ""}, {"data", {{"name", "重要"}, {"type", "supplier"}}}});
        ok(user, "organization/role/save", {{"id", ""}, {"data", {{"name", "店员"}, {"permissions", {"goods-query"}}}}});
        ok(user, "organization/member/save", {{"id", ""}, {"data", {{"name", "小王"}, {"telephone", "13800000001"}}}});
        ok(user, "organization/department/save", {{"id", ""}, {"data", {{"name", "销售部"}}}});
        ok(user, "system/dict/saveDict", {{"id", ""}, {"data", {{"name", "颜色"}, {"code", "color"}}}});
        ok(user, "system/setting/saveSettingData", {{"name", "sales"}, {"data", {{"enableGiftZeroCost", true}}}});
        ok(user, "system/setting/saveThemeData", {{"name", "salesOrdersForm"}, {"data", {{"tableColumns", json::array()}}}});
        ok(user, "system/setting/listBillNoSet", {{"pageNo", 1}, {"pageSize", 20}});
        for (const auto* kind : {"sales", "purchase", "stock", "receipt"}) {
            ok(user, "system/pending/saveOrders", {{"data", {{"x", 1}}}, {"ordersType", kind}, {"ordersId", ""}});
        }
        store->transaction([&](db::Connection& db) {
            return db.run("UPDATE fund_accounts SET receipts = 5000, payments = 2000 WHERE company_id = ?", user.company_id);
        });
        return user;
    }

    // Rows of every company table of `company_id`, as text.
    std::map<std::string, std::string> dump(const std::string& company_id) {
        std::map<std::string, std::string> tables;
        store->transaction([&](db::Connection& db) {
            auto names = db.query(
                "SELECT m.name FROM sqlite_master m, pragma_table_info(m.name) c WHERE m.type = 'table' AND c.name = 'company_id'");
            while (names.next()) {
                const auto table = names.text(0);
                auto rows = db.query("SELECT * FROM " + table + " WHERE company_id = ? ORDER BY rowid", company_id);
                tables[table] = list::rows_of(rows, {}).dump();
            }
            return true;
        });
        return tables;
    }

    std::int64_t rows_of(const ResetTable& entry, const std::string& company_id) {
        std::string sql = "SELECT COUNT(*) FROM " + std::string{entry.table} + " WHERE company_id = '" + company_id + "'";
        if (!entry.rows.empty()) sql += " AND (" + std::string{entry.rows} + ")";
        return count(sql);
    }
};

TEST_F(DataResetTest, ClearsTheChosenKindsOrNamesWhatMustGoWithThem) {
    const auto other = company_with_every_kind("other01");
    const struct {
        const char* name;
        json clears;
        const char* refusal;  // empty: cleared
    } cases[] = {
        {"nothing", json::array(), "请勾选要清除的数据项"},
        {"an unknown kind", {"sales", "orders"}, "请勾选要清除的数据项"},
        {"goods under documents", {"goods"}, "请同时勾选清除销售、清除进货、清除库存"},
        {"goods and some documents", {"goods", "purchase"}, "请同时勾选清除销售、清除库存"},
        {"customers under sales", {"store"}, "请同时勾选清除销售"},
        {"suppliers under purchases", {"supplier"}, "请同时勾选清除进货"},
        {"sales and stock", {"sales", "stock"}, ""},
        {"finance", {"finance"}, ""},
        {"members", {"member"}, ""},
        {"configuration", {"config"}, ""},
        {"documents and goods", {"sales", "purchase", "stock", "goods"}, ""},
        {"every kind", {"sales", "purchase", "stock", "finance", "goods", "store", "supplier", "member", "config"}, ""},
    };
    int serial = 0;
    for (const auto& entry : cases) {
        const auto owner = company_with_every_kind("owner" + std::to_string(++serial));
        const auto others_before = dump(other.company_id);
        std::map<const ResetTable*, std::int64_t> before;
        for (const auto& table : company::reset_tables()) before[&table] = rows_of(table, owner.company_id);
        const auto answer = as(owner, "system/reset/clearData", {{"clears", entry.clears}});
        EXPECT_EQ(dump(other.company_id), others_before) << entry.name;
        if (*entry.refusal) {
            EXPECT_EQ(answer["message"], entry.refusal) << entry.name;
            for (const auto& table : company::reset_tables()) EXPECT_EQ(rows_of(table, owner.company_id), before[&table]) << entry.name;
            continue;
        }
        ASSERT_EQ(answer["code"], 0) << entry.name << ": " << answer.dump();
        for (const auto& table : company::reset_tables()) {
            const bool chosen = std::find(entry.clears.begin(), entry.clears.end(), table.kind) != entry.clears.end();
            EXPECT_EQ(rows_of(table, owner.company_id), chosen ? 0 : before[&table])
                << entry.name << ": " << table.table << " " << table.rows;
        }
        const bool finance = std::find(entry.clears.begin(), entry.clears.end(), "finance") != entry.clears.end();
        EXPECT_EQ(count("SELECT SUM(receipts + payments) FROM fund_accounts WHERE company_id = '" + owner.company_id + "'"),
                  finance ? 0 : 7000 * count("SELECT COUNT(*) FROM fund_accounts WHERE company_id = '" + owner.company_id + "'"))
            << entry.name;
        EXPECT_EQ(as(owner, "company/getCompany", json::object())["code"], 0) << entry.name << ": the creator stays";
    }
}

TEST_F(DataResetTest, KeepsTheCallerAndTheCreatorAndTheirAdministration) {
    const auto owner = company_with_every_kind("owner01");
    const auto manager = make_user("manager01");
    add_member(manager, owner.company_id, "admin", json::array(), json::array({"manager-admin", "gone-role"}));
    const auto answer = act("system/reset/clearData", {{"clears", {"member"}}}, manager.token, owner.company_id);
    ASSERT_EQ(answer["code"], 0) << answer.dump();
    EXPECT_EQ(count("SELECT COUNT(*) FROM members WHERE company_id = '" + owner.company_id + "'"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM members WHERE role_ids = '[\"manager-admin\"]' AND user_id = '" + manager.user_id + "'"), 1);
    EXPECT_EQ(act("organization/member/list", {{"simple", true}}, manager.token, owner.company_id)["code"], 0);
}

TEST_F(DataResetTest, AFailingLastStepRemovesNothing) {
    const auto owner = company_with_every_kind("owner01");
    const auto before = dump(owner.company_id);
    const auto answer = as(owner, "test/reset/failingLast", {{"clears", {"sales", "purchase", "stock", "finance", "goods", "config"}}});
    EXPECT_NE(answer["code"], 0);
    EXPECT_EQ(dump(owner.company_id), before);
}

}  // namespace
}  // namespace cloud::testing
