// The data reset: each chosen kind's rows go, everything else of the
// company and every other company stays, what stays never refers to what
// goes, and a failure anywhere leaves everything as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cloud/company/reset_registry.hpp"
#include "cloud/documents/settlement.hpp"
#include "cloud/list/run.hpp"
#include "cloud/reset/clear_data.hpp"
#include "cloud_fixture.hpp"

namespace cloud::testing {
namespace {

using company::ResetTable;
using nlohmann::json;

// Returns the real reset list with one more entry appended under the goods kind, naming a table
// that does not exist. Any clear that includes goods therefore meets a failing entry placed after
// every real one.
std::vector<ResetTable> failing_last() {
    auto tables = company::reset_tables();
    tables.push_back({"no_such_table", "goods"});
    return tables;
}

class DataResetTest : public CloudFixture {
protected:
    DataResetTest() {
        // Registers a test-only action that needs member access and the manager-admin code. It
        // runs clear_data with the failing list, which is built on the first call and kept for the
        // rest of the process.
        registry.add({"test/reset/failingLast", actions::Access::member, "manager-admin", [](actions::Context& c) {
                          static const auto tables = failing_last();
                          return actions::answer(reset::clear_data(c.scope(), c.data["clears"], tables));
                      }});
    }

    // Sends an action as the given user, inside that user's own company.
    json as(const SignedInUser& user, const std::string& action, const json& data) {
        return act(action, data, user.token, user.company_id);
    }

    // Works like as, but records a test failure when the answer's code is not 0, and returns only
    // the answer's data part.
    json ok(const SignedInUser& user, const std::string& action, const json& data) {
        const auto answer = as(user, action, data);
        EXPECT_EQ(answer["code"], 0) << action << ": " << answer.dump();
        return answer["data"];
    }

    // A purchase stocked in and settled in full, and a sale stocked out:
    // documents and stock rows referring to each other, to goods and to both parties.
    void add_documents(const SignedInUser& user, const json& goods_id, const json& store_id, const json& supplier_id) {
        // Takes the company's first warehouse; both documents are stocked through it.
        const auto warehouse = rows(as(user, "stock/warehouse/list", {{"simple", true}})).at(0)["_id"];
        // Builds a document with one line of two units at the given price, so total_money is twice
        // the price: 300 for the purchase at 150 and 500 for the sale at 250.
        const auto document = [&](const char* party_field, const json& party_id, double price) {
            const json line{{"goods_id", goods_id}, {"goods_name", "可乐"},     {"goods_unit", "瓶"}, {"goods_cnt", 2},
                            {"goods_price", price}, {"goods_ori_price", price}, {"goods_rate", 100},  {"total_money", 2 * price}};
            return json{{"orders_no", ""}, {"orders_date", now}, {party_field, party_id}, {"orders_goods", {line}}};
        };
        // Saves a new document, approves it, then applies its stock in the warehouse. Each step
        // uses the id that the save returned, and that id is what the lambda returns.
        const auto stocked = [&](const std::string& area, const json& data) {
            const auto id = ok(user, area + "saveOrders", {{"data", data}, {"ordersId", ""}});
            ok(user, area + "approvedOrders", {{"ordersId", id}});
            ok(user, area + "applyStockOrders", {{"ordersId", id}, {"warehouseId", warehouse}});
            return id.get<std::string>();
        };
        const auto bought = stocked("purchase/orders/", document("supplier_id", supplier_id, 150));
        stocked("sales/orders/", document("store_id", store_id, 250));
        // Settles the purchase in its own transaction with 3000 as payment-1. The reset test
        // expects that 3000 of settle_money to survive unless purchase or finance is cleared.
        store->transaction([&](db::Connection& db) {
            const Scope scope{db, user.company_id, user.user_id, nullptr, now};
            return documents::apply_settlement(scope, services->document_listeners, "purchase", bought, {"payment-1", 3000, 0, 0, false})
                .ok();
        });
    }

    // What a kept row of `company_id` refers to and is gone, or figures that
    // disagree: the first such row, named; empty when the books hold.
    std::string broken_books(const std::string& company_id) {
        // Each entry pairs a readable name with a query that finds a row of the company pointing
        // at something gone, or whose figures disagree. For example, the settled-state check wants
        // settle_state 0 exactly when the three settled sums add up to 0.
        static const std::pair<const char*, const char*> checks[]{
            {"a line's goods",
             "SELECT l.id FROM trading_lines l WHERE l.company_id = ? AND l.goods_id <> '' AND "
             "NOT EXISTS (SELECT 1 FROM goods g WHERE g.id = l.goods_id)"},
            {"a document's party",
             "SELECT o.id FROM trading_orders o WHERE o.company_id = ? AND "
             "NOT EXISTS (SELECT 1 FROM parties p WHERE p.id = o.party_id)"},
            {"a document's stock order",
             "SELECT o.id FROM trading_orders o, json_each(o.stock_orders_ids) s WHERE o.company_id = ? AND "
             "NOT EXISTS (SELECT 1 FROM stock_orders so WHERE so.id = s.value)"},
            {"a stock order's source",
             "SELECT so.id FROM stock_orders so WHERE so.company_id = ? AND so.rel_orders_id <> '' AND "
             "NOT EXISTS (SELECT 1 FROM trading_orders o WHERE o.id = so.rel_orders_id)"},
            {"a stock line's goods",
             "SELECT l.id FROM stock_order_lines l WHERE l.company_id = ? AND "
             "NOT EXISTS (SELECT 1 FROM goods g WHERE g.id = l.goods_id)"},
            {"a stock record's goods",
             "SELECT r.id FROM stock_records r WHERE r.company_id = ? AND "
             "NOT EXISTS (SELECT 1 FROM goods g WHERE g.id = r.goods_id)"},
            {"a settled state",
             "SELECT o.id FROM trading_orders o WHERE o.company_id = ? AND "
             "(o.settle_state = 0) <> (o.settle_money + o.settle_discount_money + o.settle_chargeoff_money = 0)"},
            // Only sales move on by delivery; the others wait for completion once settled in full and stocked.
            {"a wait on settlement",
             "SELECT o.id FROM trading_orders o WHERE o.company_id = ? AND o.kind <> 'sales' AND "
             "o.state = 3 AND o.settle_state <> 9"},
        };
        // Runs the checks in order inside one read and returns the name of the first query that
        // yields any row. A failed read becomes unreadable rather than empty, so it cannot match
        // the empty answer the test expects.
        return store
            ->read([&](db::Connection& db) {
                for (const auto& [name, sql] : checks) {
                    if (db.query(sql, company_id).next()) return std::string{name};
                }
                return std::string{};
            })
            .value_or(std::string{"unreadable"});
    }

    // A company with rows of every kind this cloud keeps.
    SignedInUser company_with_every_kind(const std::string& name) {
        // Creates rows of every kind through the public actions: master data, roles and members,
        // settings, one pending draft per kind, then the linked documents, and finally the fund
        // account totals.
        auto user = make_user(name);
        ok(user, "goods/category/saveCategory", {{"id", ""}, {"data", {{"name", "饮料"}}}});
        ok(user, "goods/brand/saveBrand", {{"id", ""}, {"data", {{"name", "某牌"}}}});
        ok(user, "goods/units/saveUnit", {{"id", ""}, {"data", {{"name", "瓶"}}}});
        const auto goods_id = ok(user, "goods/index/saveGoods",
                                 {{"goodsId", ""},
                                  {"version", "v2"},
                                  {"data",
                                   {{"name", "可乐"},
                                    {"unit", "瓶"},
                                    {"unit_list", {{{"unit", "瓶"}, {"scale", 1}}}},
                                    {"sku_datas", {{{"unit", "瓶"}, {"price", 250}}}}}}});
        const auto store_id = ok(user, "store/index/saveStore", {{"storeId", ""}, {"data", {{"name", "客户甲"}}}});
        const auto supplier_id = ok(user, "supplierv2/index/saveSupplier", {{"supplierId", ""}, {"data", {{"name", "供应商乙"}}}});
        ok(user, "system/category/saveCategory", {{"id", ""}, {"data", {{"name", "批发"}, {"type", "store"}}}});
        ok(user, "system/tag/saveTag", {{"tagId", ""}, {"data", {{"name", "重要"}, {"type", "supplier"}}}});
        ok(user, "organization/role/save", {{"id", ""}, {"data", {{"name", "店员"}, {"permissions", {"goods-query"}}}}});
        ok(user, "organization/member/save", {{"id", ""}, {"data", {{"name", "小王"}, {"telephone", "13800000001"}}}});
        ok(user, "organization/department/save", {{"id", ""}, {"data", {{"name", "销售部"}}}});
        ok(user, "system/dict/saveDict", {{"id", ""}, {"data", {{"name", "颜色"}, {"code", "color"}}}});
        ok(user, "system/setting/saveSettingData", {{"name", "sales"}, {"data", {{"enableGiftZeroCost", true}}}});
        ok(user, "system/setting/saveThemeData", {{"name", "salesOrdersForm"}, {"data", {{"tableColumns", json::array()}}}});
        // Only this call's code is checked; the list it returns is not used.
        ok(user, "system/setting/listBillNoSet", {{"pageNo", 1}, {"pageSize", 20}});
        for (const auto* kind : {"sales", "purchase", "stock", "receipt"}) {
            ok(user, "system/pending/saveOrders", {{"data", {{"x", 1}}}, {"ordersType", kind}, {"ordersId", ""}});
        }
        add_documents(user, goods_id, store_id, supplier_id);
        // Gives every fund account of the company receipts of 5000 and payments of 2000. That is
        // 7000 per account, which the finance check multiplies by the number of accounts.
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

    // Counts one reset entry's rows for the company. When the entry has a rows filter, the count
    // is narrowed by it, so an entry that covers part of a table counts only that part.
    std::int64_t rows_of(const ResetTable& entry, const std::string& company_id) {
        std::string sql = "SELECT COUNT(*) FROM " + std::string{entry.table} + " WHERE company_id = '" + company_id + "'";
        if (!entry.rows.empty()) sql += " AND (" + std::string{entry.rows} + ")";
        return count(sql);
    }
};

// Each case builds a fresh company and resets it, while a second company, built once, must dump
// the same after every case. A refused case must give its message and leave each entry's count
// unchanged. A successful case must empty exactly the entries of the chosen kinds and leave the
// books consistent.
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
        {"customers under sales that moved stock", {"store"}, "请同时勾选清除销售、清除进货、清除库存"},
        {"suppliers under purchases that moved stock", {"supplier"}, "请同时勾选清除销售、清除进货、清除库存"},
        {"sales that moved stock", {"sales"}, "请同时勾选清除进货、清除库存"},
        {"stock a purchase moved", {"sales", "stock"}, "请同时勾选清除进货"},
        {"every document", {"sales", "purchase", "stock"}, ""},
        {"finance", {"finance"}, ""},
        {"members", {"member"}, ""},
        {"configuration", {"config"}, ""},
        {"documents and goods", {"sales", "purchase", "stock", "goods"}, ""},
        {"every kind", {"sales", "purchase", "stock", "finance", "goods", "store", "supplier", "member", "config"}, ""},
    };
    // Gives each case's owner a distinct user name.
    int serial = 0;
    for (const auto& entry : cases) {
        const auto owner = company_with_every_kind("owner" + std::to_string(++serial));
        const auto others_before = dump(other.company_id);
        std::map<const ResetTable*, std::int64_t> before;
        for (const auto& table : company::reset_tables()) before[&table] = rows_of(table, owner.company_id);
        const auto answer = as(owner, "system/reset/clearData", {{"clears", entry.clears}});
        EXPECT_EQ(dump(other.company_id), others_before) << entry.name;
        // A non-empty refusal text marks a case that must be refused; an empty one goes on to the
        // success checks.
        if (*entry.refusal) {
            EXPECT_EQ(answer["message"], entry.refusal) << entry.name;
            for (const auto& table : company::reset_tables()) EXPECT_EQ(rows_of(table, owner.company_id), before[&table]) << entry.name;
            continue;
        }
        ASSERT_EQ(answer["code"], 0) << entry.name << ": " << answer.dump();
        // True when kind is one of the case's clears.
        const auto chosen = [&](std::string_view kind) {
            return std::find(entry.clears.begin(), entry.clears.end(), kind) != entry.clears.end();
        };
        for (const auto& table : company::reset_tables()) {
            // Entries of a chosen kind must be empty, and every other entry must keep its earlier
            // count.
            EXPECT_EQ(rows_of(table, owner.company_id), chosen(table.kind) ? 0 : before[&table])
                << entry.name << ": " << table.table << " " << table.rows;
        }
        const std::string of_owner = " WHERE company_id = '" + owner.company_id + "'";
        // Fund totals stay at 7000 per account unless finance was cleared, in which case they must
        // sum to 0.
        EXPECT_EQ(count("SELECT SUM(receipts + payments) FROM fund_accounts" + of_owner),
                  chosen("finance") ? 0 : 7000 * count("SELECT COUNT(*) FROM fund_accounts" + of_owner))
            << entry.name;
        // Only the purchase was settled, for 3000, so clearing finance or purchases must take that
        // figure away.
        EXPECT_EQ(count("SELECT ifnull(SUM(settle_money), 0) FROM trading_orders" + of_owner),
                  chosen("finance") || chosen("purchase") ? 0 : 3000)
            << entry.name;
        EXPECT_EQ(broken_books(owner.company_id), "") << entry.name;
        // The creator must still be able to open the company after any reset.
        EXPECT_EQ(as(owner, "company/getCompany", json::object())["code"], 0) << entry.name << ": the creator stays";
    }
}

// A manager whose roles are manager-admin and gone-role clears the members. Afterwards two members
// remain, the manager's role_ids hold only manager-admin, and the manager can still list members.
TEST_F(DataResetTest, KeepsTheCallerAndTheCreatorAndTheirAdministration) {
    const auto owner = company_with_every_kind("owner01");
    const auto manager = make_user("manager01");
    add_member(manager, owner.company_id, "admin", json::array(), json::array({"manager-admin", "gone-role"}));
    const auto answer = act("system/reset/clearData", {{"clears", {"member"}}}, manager.token, owner.company_id);
    ASSERT_EQ(answer["code"], 0) << answer.dump();
    // The two members left are the caller and the creator.
    EXPECT_EQ(count("SELECT COUNT(*) FROM members WHERE company_id = '" + owner.company_id + "'"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM members WHERE role_ids = '[\"manager-admin\"]' AND user_id = '" + manager.user_id + "'"), 1);
    EXPECT_EQ(act("organization/member/list", {{"simple", true}}, manager.token, owner.company_id)["code"], 0);
}

// A reset that reaches the failing entry must be refused. The owner's dump must then equal the one
// taken before, so nothing removed by earlier entries stays removed.
TEST_F(DataResetTest, AFailingLastStepRemovesNothing) {
    const auto owner = company_with_every_kind("owner01");
    const auto before = dump(owner.company_id);
    const auto answer = as(owner, "test/reset/failingLast", {{"clears", {"sales", "purchase", "stock", "finance", "goods", "config"}}});
    EXPECT_NE(answer["code"], 0);
    EXPECT_EQ(dump(owner.company_id), before);
}

}  // namespace
}  // namespace cloud::testing
