// Who may run an action: session, membership and permission, checked by the
// registry for every action, and the transaction around it.
#include <gtest/gtest.h>

#include "cloud/crypto/random.hpp"
#include "cloud/identity/session_tokens.hpp"
#include "cloud/json_fields.hpp"
#include "cloud_fixture.hpp"

namespace cloud::actions {
namespace {

// Registers a member action guarded by stock-warehouse-create. Each case writes a warehouse named
// after itself, so a refused call is told apart by its count staying 0.
class AccessTest : public testing::CloudFixture {
protected:
    AccessTest() {
        // Writes a warehouse into the caller's company; fails after writing
        // when asked to.
        registry.add({"test/warehouse/save", Access::member, "stock-warehouse-create", [](Context& context) {
                          // The insert runs before the fail check, so the failing case proves the
                          // registry rolls back writes of an action that answers a failure.
                          context.db.run("INSERT INTO warehouses(id, company_id, name, create_time) VALUES (?, ?, ?, ?)", crypto::new_id(),
                                         context.company_id(), text_field(context.data, "name"), context.now_ms);
                          if (flag_field(context.data, "fail")) return failure("TEST_FAILED", "保存失败");
                          return ok();
                      }});
    }

    std::int64_t warehouses_named(const std::string& name) { return count("SELECT COUNT(*) FROM warehouses WHERE name = '" + name + "'"); }
};

TEST_F(AccessTest, ChecksSessionMembershipAndPermissionForEveryCaller) {
    const auto owner = make_user("owner1");
    const auto stranger = make_user("stranger1");
    const auto clerk = make_user("clerk1");
    // The clerk holds a permission, but not the one the action needs.
    add_member(clerk, owner.company_id, "user", nlohmann::json::array({"goods-edit"}));
    const auto keeper = make_user("keeper1");
    add_member(keeper, owner.company_id, "user", nlohmann::json::array({"stock-warehouse-create"}));
    const auto manager = make_user("manager1");
    add_member(manager, owner.company_id, "admin");
    const auto role_admin = make_user("roleadmin1");
    // No permission codes; admitted only through the admin role id.
    add_member(role_admin, owner.company_id, "user", nlohmann::json::array(), nlohmann::json::array({"admin"}));
    const auto marked_admin = make_user("markedadmin1");
    // No permission codes; admitted only through the manager-admin role id.
    add_member(marked_admin, owner.company_id, "user", nlohmann::json::array(), nlohmann::json::array({"manager-admin"}));
    const auto role_holder = make_user("roleholder1");
    // A company role that grants the code, so role_holder is admitted through the role and holds
    // no code of its own.
    store->transaction([&](db::Connection& db) {
        return db.run(
            "INSERT INTO roles(id, company_id, name, permissions, create_time) VALUES ('r-stock', ?, '库管', "
            "'[\"stock-warehouse-create\"]', ?)",
            owner.company_id, now);
    });
    add_member(role_holder, owner.company_id, "user", nlohmann::json::array(), nlohmann::json::array({"r-stock"}));
    const auto expired = store->transaction([&](db::Connection& db) {
        // Issued one millisecond more than a lifetime before now, so the token has expired when
        // the cases run.
        return identity::issue_session_token(db, owner.user_id, now - identity::session_lifetime_ms - 1).token;
    });

    const struct {
        const char* name;
        std::string token;
        std::string company;
        const char* code;  // empty: allowed
    } cases[] = {
        {"no token", "", owner.company_id, "uni-id-check-token-failed"},
        {"unknown token", "ust-unknown", owner.company_id, "uni-id-check-token-failed"},
        {"expired token", *expired, owner.company_id, "uni-id-token-expired"},
        {"no company", owner.token, "", "uni-id-company-member-failed"},
        {"foreign company", stranger.token, owner.company_id, "uni-id-company-member-failed"},
        {"other permission only", clerk.token, owner.company_id, "PERMISSION_DENIED"},
        {"member code", keeper.token, owner.company_id, ""},
        {"role code", role_holder.token, owner.company_id, ""},
        {"creator", owner.token, owner.company_id, ""},
        {"admin", manager.token, owner.company_id, ""},
        {"admin role", role_admin.token, owner.company_id, ""},
        {"administrator mark", marked_admin.token, owner.company_id, ""},
    };
    for (const auto& entry : cases) {
        // The case name becomes the warehouse name, so each case's row can be counted.
        const auto answer = act("test/warehouse/save", {{"name", entry.name}}, entry.token, entry.company);
        // The test reads the first character of code: an empty code means the call must be
        // admitted.
        if (*entry.code) {
            EXPECT_EQ(answer["code"], entry.code) << entry.name;
            EXPECT_FALSE(answer.value("message", "").empty()) << entry.name;
            EXPECT_EQ(warehouses_named(entry.name), 0) << entry.name;
        } else {
            EXPECT_EQ(answer["code"], 0) << entry.name << ": " << answer.dump();
            // One row in the owner's company shows the action wrote under the checked company, not
            // any other.
            EXPECT_EQ(count("SELECT COUNT(*) FROM warehouses WHERE name = '" + std::string{entry.name} + "' AND company_id = '" +
                            owner.company_id + "'"),
                      1)
                << entry.name;
        }
    }
}

TEST_F(AccessTest, AnyOneOfSeveralCodesAdmits) {
    // Two codes are listed, and holding either one admits the caller.
    registry.add({"test/either", Access::member, {"stock-warehouse-create", "stock-warehouse-delete"}, [](Context&) { return ok(); }});
    const auto owner = make_user("owner5");
    const struct {
        const char* name;
        nlohmann::json codes;
        bool admitted;
    } cases[] = {
        {"first5", {"stock-warehouse-create"}, true},
        {"second5", {"stock-warehouse-delete"}, true},
        {"both5", {"stock-warehouse-create", "stock-warehouse-delete"}, true},
        {"neither5", {"goods-edit"}, false},
        {"none5", nlohmann::json::array(), false},
    };
    for (const auto& entry : cases) {
        const auto member = make_user(entry.name);
        add_member(member, owner.company_id, "user", entry.codes);
        // nlohmann::json(0) gives both arms of the conditional the same type.
        EXPECT_EQ(act("test/either", {}, member.token, owner.company_id)["code"], entry.admitted ? nlohmann::json(0) : "PERMISSION_DENIED")
            << entry.name;
    }
    // An empty code list admits any member, even one with no codes.
    registry.add({"test/anyone", Access::member, {}, [](Context&) { return ok(); }});
    const auto plain = make_user("plain5");
    add_member(plain, owner.company_id, "user");
    EXPECT_EQ(act("test/anyone", {}, plain.token, owner.company_id)["code"], 0);
}

TEST_F(AccessTest, AFailingActionLeavesNothingBehind) {
    const auto owner = make_user("owner2");
    // The action wrote its row before failing; a count of 0 shows the write was undone.
    EXPECT_EQ(act("test/warehouse/save", {{"name", "half"}, {"fail", true}}, owner.token, owner.company_id)["code"], "TEST_FAILED");
    EXPECT_EQ(warehouses_named("half"), 0);
}

TEST_F(AccessTest, HostileTextIsOnlyEverData) {
    const auto owner = make_user("owner3");
    // Text shaped like SQL and file paths, each stored verbatim as a warehouse name.
    const std::string names[] = {"x'); DROP TABLE warehouses; --", "../../etc/passwd", "/etc/passwd", "\" OR 1=1 --"};
    for (const auto& name : names) {
        EXPECT_EQ(act("test/warehouse/save", {{"name", name}}, owner.token, owner.company_id)["code"], 0) << name;
    }
    // The four names saved here plus one more warehouse row the company already holds.
    EXPECT_EQ(count("SELECT COUNT(*) FROM warehouses WHERE company_id = '" + owner.company_id + "'"), 1 + 4);
    // Company ids shaped like SQL or paths match no membership, so each call is refused before the
    // action runs.
    const std::string hostile_companies[] = {"' OR '1'='1", owner.company_id + "' --", "../" + owner.company_id};
    for (const auto& company : hostile_companies) {
        EXPECT_EQ(act("test/warehouse/save", {{"name", "sneaky"}}, owner.token, company)["code"], "uni-id-company-member-failed")
            << company;
    }
    EXPECT_EQ(warehouses_named("sneaky"), 0);
}

TEST_F(AccessTest, AnActionThatThrowsLeavesNoTransactionOpen) {
    const auto owner = make_user("owner4");
    // The empty code needs no permission. at() throws on the missing key after the insert has run.
    registry.add({"test/throws", Access::member, "", [](Context& context) -> nlohmann::json {
                      context.db.run("INSERT INTO warehouses(id, company_id, name, create_time) VALUES ('w-x', ?, 'thrown', 0)",
                                     context.company_id());
                      return context.data.at("missing");
                  }});
    // The exception reaches the caller instead of becoming an answer.
    EXPECT_THROW(act("test/throws", {}, owner.token, owner.company_id), nlohmann::json::exception);
    // A later write succeeding shows the thrown action left no transaction open, and its insert
    // was rolled back.
    EXPECT_EQ(act("test/warehouse/save", {{"name", "after"}}, owner.token, owner.company_id)["code"], 0);
    EXPECT_EQ(warehouses_named("thrown"), 0);
}

TEST_F(AccessTest, UnknownActionsAnswerACodeAndAMessage) {
    const auto answer = act("sales/orders/noSuchThing", {});
    EXPECT_EQ(answer["code"], "ACTION_NOT_FOUND");
    // The message names the unknown action.
    EXPECT_NE(answer["message"].get<std::string>().find("sales/orders/noSuchThing"), std::string::npos);
}

}  // namespace
}  // namespace cloud::actions
