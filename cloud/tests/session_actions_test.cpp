// The "user/..." actions of the signed-in user.
#include <gtest/gtest.h>

#include <set>

#include "cloud/catalogue/permissions.hpp"
#include "cloud_fixture.hpp"

namespace cloud::actions {
namespace {

class SessionActionsTest : public testing::CloudFixture {};

// Walks the route tree depth first. It gathers every node's path, using an empty string for nodes
// without one, and each permission that is a string, so nested routes count like top-level ones.
void collect(const nlohmann::json& nodes, std::set<std::string>& paths, std::set<std::string>& permissions) {
    for (const auto& node : nodes) {
        paths.insert(node.value("path", ""));
        if (node.contains("permission") && node["permission"].is_string()) permissions.insert(node["permission"].get<std::string>());
        if (node.contains("children")) collect(node["children"], paths, permissions);
    }
}

// The owner and a plain clerk fetch routes inside the same company, so only the membership's
// rights differ between the two trees.
TEST_F(SessionActionsTest, RouteTreeFollowsTheMembershipsRights) {
    const auto owner = make_user("owner15");
    const auto clerk = make_user("clerk15");
    add_member(clerk, owner.company_id, "user");
    std::set<std::string> owner_paths, owner_permissions, clerk_paths, clerk_permissions;
    collect(act("user/getUserRoutes", {}, owner.token, owner.company_id)["data"], owner_paths, owner_permissions);
    collect(act("user/getUserRoutes", {}, clerk.token, owner.company_id)["data"], clerk_paths, clerk_permissions);
    // These two routes appear whatever the rights, for owner and clerk alike.
    for (const auto& path : {"/user/account", "/result/error/403"}) {
        EXPECT_TRUE(owner_paths.contains(path)) << path;
        EXPECT_TRUE(clerk_paths.contains(path)) << path;
    }
    EXPECT_LT(clerk_paths.size(), owner_paths.size());
    EXPECT_TRUE(owner_permissions.contains("manager-admin"));
    EXPECT_FALSE(clerk_permissions.contains("manager-admin"));
    // With no company in the envelope the clerk has no membership to read, and the call fails.
    EXPECT_EQ(act("user/getUserRoutes", {}, clerk.token, "")["code"], "uni-id-company-member-failed");
}

// Checks every registered action. Each permission code it lists must be in the catalogue. Each
// action must also either need member access or report any_member on its permissions, because a
// code is checked against a membership.
TEST_F(SessionActionsTest, EveryRegisteredPermissionIsACatalogueCode) {
    for (const auto& [path, action] : registry.actions()) {
        for (const auto& code : action.permissions.codes()) EXPECT_TRUE(catalogue::is_permission_code(code)) << path << ": " << code;
        EXPECT_EQ(action.access == Access::member || action.permissions.any_member(), true)
            << path << " needs a membership to check its code";
    }
}

TEST_F(SessionActionsTest, LoginInfoFollowsTheDefaultCompanyWhateverTheEnvelopeSays) {
    const auto owner = make_user("owner10");
    const auto member = make_user("member10");
    add_member(member, owner.company_id, "user", nlohmann::json::array({"goods-view"}));

    // The envelope names the owner's company, but the answer shows the member's own default
    // company, where the member is creator.
    auto info = act("user/getUserLoginInfo", {}, member.token, owner.company_id);
    ASSERT_EQ(info["code"], 0);
    EXPECT_EQ(info["data"]["userInfo"]["_id"], member.user_id);
    EXPECT_EQ(info["data"]["companyInfo"]["_id"], member.company_id);
    EXPECT_EQ(info["data"]["companyInfo"]["role"], "creator");

    // Switching sets the default; the envelope still names the company being left.
    auto switched = act("user/getUserCompany", {{"companyId", owner.company_id}, {"setDefault", true}}, member.token, member.company_id);
    ASSERT_EQ(switched["code"], 0);
    EXPECT_EQ(switched["data"]["role"], "user");
    // The switch answer carries the membership's role and exactly the permission list given when
    // the member was added.
    EXPECT_EQ(switched["data"]["permissions"], nlohmann::json::array({"goods-view"}));
    EXPECT_EQ(switched["data"]["member_name"], "member");

    // A company id that names no membership of this user is ignored; the stored default decides
    // which company is shown.
    info = act("user/getUserLoginInfo", {}, member.token, "stale-company-of-someone-else");
    EXPECT_EQ(info["data"]["companyInfo"]["_id"], owner.company_id);
}

TEST_F(SessionActionsTest, CompanySwitchIsRefusedOutsideTheMemberships) {
    const auto owner = make_user("owner11");
    const auto stranger = make_user("stranger11");
    // The stranger holds no membership in the owner's company, so the switch fails and the default
    // stays the stranger's own.
    EXPECT_EQ(act("user/getUserCompany", {{"companyId", owner.company_id}, {"setDefault", true}}, stranger.token)["code"],
              "uni-id-company-member-failed");
    EXPECT_EQ(act("user/getUserLoginInfo", {}, stranger.token)["data"]["companyInfo"]["_id"], stranger.company_id);
}

TEST_F(SessionActionsTest, ListsTheCompaniesWithRoles) {
    const auto owner = make_user("owner12");
    const auto member = make_user("member12");
    add_member(member, owner.company_id, "admin");
    // The user's own company comes first with the creator role, then the joined company with the
    // role it was added under.
    const auto list = act("user/getUserCompanys", {}, member.token)["data"];
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]["_id"], member.company_id);
    EXPECT_EQ(list[0]["role"], "creator");
    EXPECT_EQ(list[0]["role_name"], "创建者");
    EXPECT_EQ(list[1]["_id"], owner.company_id);
    EXPECT_EQ(list[1]["role"], "admin");
    for (const auto& key : {"_id", "name", "logoUrl", "role", "role_name"}) EXPECT_TRUE(list[1].contains(key)) << key;
}

TEST_F(SessionActionsTest, AccountRecordCarriesNoPasswordHash) {
    const auto user = make_user("owner13", "secret123", "13712345678");
    const auto account = act("user/getUserAccount", {}, user.token)["data"];
    EXPECT_EQ(account["username"], "owner13");
    EXPECT_EQ(account["mobile"], "13712345678");
    EXPECT_EQ(account["mobile_confirmed"], true);
    EXPECT_EQ(account["weixin_confirmed"], false);
    // No field of the account, once serialized to text, carries an Argon2-encoded hash.
    EXPECT_EQ(account.dump().find("argon2"), std::string::npos);
}

TEST_F(SessionActionsTest, NewCompaniesStartWithTheirBuiltInRecords) {
    const auto owner = make_user("owner14");
    // group_concat joins the preset accounts in sort order, and the comparison turns the result
    // into 1 or 0. count therefore returns 1 only when codes, names and order all match.
    EXPECT_EQ(count("SELECT group_concat(code || ':' || name, ',') = '10:微 信,11:支付宝,12:现金余额,13:银行转账,14:银行支票,19:其他' FROM "
                    "(SELECT code, name FROM fund_accounts WHERE preset = 1 AND company_id = '" +
                    owner.company_id + "' ORDER BY sort)"),
              1);
    // Each new company also gets exactly one default warehouse.
    EXPECT_EQ(
        count("SELECT COUNT(*) FROM warehouses WHERE is_default = 1 AND name = '默认仓库' AND company_id = '" + owner.company_id + "'"), 1);
}

}  // namespace
}  // namespace cloud::actions
