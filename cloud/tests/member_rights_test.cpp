// Who may change the organisation and what an administrator may hand out:
// the administrator mark, grants limited to this company's roles, codes and
// warehouses, and the creator and the caller protected from lock-out.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "cloud/catalogue/permissions.hpp"
#include "cloud_fixture.hpp"

namespace cloud::testing {
namespace {

using nlohmann::json;

// Both users come from make_user, each with its own company; as() always sends the owner's
// company, so calls by rival test access to a company it is not in.
class MemberRightsTest : public CloudFixture {
protected:
    MemberRightsTest() : owner(make_user("owner01")), rival(make_user("rival01")) {}

    json as(const SignedInUser& user, const std::string& action, const json& data) {
        return act(action, data, user.token, owner.company_id);
    }
    // An empty id creates a member; a given id updates that member with only the fields passed.
    json save(const SignedInUser& user, const json& member, const std::string& id = "") {
        return as(user, "organization/member/save", {{"id", id}, {"data", member}});
    }
    std::string new_member(const json& extra = json::object()) {
        json member{{"name", "店员"}, {"telephone", "13800000001"}};
        member.update(extra);
        const auto answer = save(owner, member);
        EXPECT_EQ(answer["code"], 0) << answer.dump();
        // Returns an empty id instead of calling get on a data field that is not a string when the
        // save fails.
        return answer["data"].is_string() ? answer["data"].get<std::string>() : std::string{};
    }
    std::string new_role(const json& permissions) {
        // Role names are numbered from 1 in each test, so the first role is 角色1, which the
        // member-fields test expects in role_names.
        const std::string name = "角色" + std::to_string(++roles_made);
        return as(owner, "organization/role/save", {{"id", ""}, {"data", {{"name", name}, {"permissions", permissions}}}})["data"];
    }
    // Finds the user's membership row in the owner's company, or an empty id when the transaction
    // gives no value.
    std::string member_id_of(const SignedInUser& user) {
        return store
            ->transaction([&](db::Connection& db) {
                auto row = db.query("SELECT id FROM members WHERE user_id = ? AND company_id = ?", user.user_id, owner.company_id);
                return row.next() ? row.text(0) : std::string{};
            })
            .value_or("");
    }
    json detail(const std::string& id) { return as(owner, "organization/member/detail", {{"id", id}})["data"]; }

    SignedInUser owner;
    int roles_made = 0;
    SignedInUser rival;
};

TEST_F(MemberRightsTest, OnlyAdministratorsWriteTheOrganisationAndSystem) {
    const auto marked = make_user("marked01");
    // marked holds only the administrator mark, plain holds every catalogue code but no mark, and
    // disabled is an admin with the mark whose member state is then set to 0.
    add_member(marked, owner.company_id, "user", json::array(), json::array({"manager-admin"}));
    const auto plain = make_user("plain01");
    json every_code = json::array();
    for (const auto& entry : catalogue::permission_catalogue()["codes"]) every_code.push_back(entry["code"]);
    add_member(plain, owner.company_id, "user", every_code);
    const auto disabled = make_user("disabled01");
    add_member(disabled, owner.company_id, "admin", json::array(), json::array({"manager-admin"}));
    store->transaction([&](db::Connection& db) { return db.run("UPDATE members SET state = 0 WHERE user_id = ?", disabled.user_id); });

    // The write actions use ids such as "none", so an allowed caller may still fail for other
    // reasons; only the two access refusal codes are checked.
    const json writes[] = {
        {"organization/member/save", {{"id", ""}, {"data", {{"name", "甲"}, {"telephone", "13900000000"}}}}},
        {"organization/member/delete", {{"ids", json::array({"none"})}}},
        {"organization/member/updateAccount", {{"id", "none"}, {"data", {{"type", "unbind"}}}}},
        {"organization/member/saveAccount", {{"id", "none"}, {"data", json::object()}}},
        {"organization/role/save", {{"id", ""}, {"data", {{"name", "乙"}}}}},
        {"organization/role/delete", {{"ids", json::array({"none"})}}},
        {"organization/department/save", {{"id", ""}, {"data", {{"name", "丙"}}}}},
        {"organization/department/delete", {{"ids", json::array({"none"})}}},
        {"system/dict/saveDict", {{"id", ""}, {"data", {{"name", "丁"}, {"code", "ding"}}}}},
        {"system/dict/saveDictItem", {{"id", ""}, {"data", {{"code", "ding"}, {"name", "戊"}, {"value", "wu"}}}}},
        {"system/setting/saveBillNoSet", {{"id", "none"}, {"data", json::object()}}},
        {"system/setting/saveSettingData", {{"name", "sales"}, {"data", {{"enableGiftZeroCost", true}}}}},
        {"company/saveCompany", {{"name", "某企业"}, {"trade", 10}, {"admin_name", "老板"}}},
        {"system/reset/clearData", {{"clears", json::array({"config"})}}},
    };
    const struct {
        const char* who;
        const SignedInUser& user;
        const char* refused;  // empty: the right holds
    } callers[] = {
        {"creator", owner, ""},
        {"administrator mark", marked, ""},
        {"member with every code", plain, "PERMISSION_DENIED"},
        {"disabled administrator", disabled, "uni-id-company-member-failed"},
        {"member of another company", rival, "uni-id-company-member-failed"},
    };
    // Every caller is tried against every write: the creator and the mark pass the access check, a
    // full set of codes does not, and a disabled admin or an outsider is not counted as a member.
    for (const auto& caller : callers) {
        for (const auto& write : writes) {
            const std::string action = write[0];
            const auto answer = as(caller.user, action, write[1]);
            if (*caller.refused) {
                EXPECT_EQ(answer["code"], caller.refused) << caller.who << " " << action;
            } else {
                EXPECT_NE(answer["code"], "PERMISSION_DENIED") << caller.who << " " << action;
                EXPECT_NE(answer["code"], "uni-id-company-member-failed") << caller.who << " " << action;
            }
        }
    }
    // Reads stay open to a member without the mark.
    for (const auto& read : {"organization/member/list", "organization/role/list", "company/getCompany"}) {
        EXPECT_EQ(as(plain, read, json::object())["code"], 0) << read;
    }
}

TEST_F(MemberRightsTest, GrantsOnlyThisCompanysRolesCodesAndWarehouses) {
    const auto role = new_role(json::array({"goods-query"}));
    const auto fixed = new_role(json::array({"goods-query"}));
    // Setting disabled = 1 directly makes this a fixed role: it cannot be assigned, edited or
    // deleted.
    store->transaction([&](db::Connection& db) { return db.run("UPDATE roles SET disabled = 1 WHERE id = ?", fixed); });
    const std::string foreign_role =
        act("organization/role/save", {{"id", ""}, {"data", {{"name", "外"}}}}, rival.token, rival.company_id)["data"];
    const auto warehouse_of = [&](const SignedInUser& user) {
        return store
            ->transaction([&](db::Connection& db) {
                auto row = db.query("SELECT id FROM warehouses WHERE company_id = ? LIMIT 1", user.company_id);
                return row.next() ? row.text(0) : std::string{};
            })
            .value_or("");
    };
    const struct {
        const char* name;
        json grant;
        const char* refusal;  // empty: saved
    } cases[] = {
        {"the administrator mark and a role", {{"role_ids", {"manager-admin", role}}}, ""},
        {"member codes and an own warehouse", {{"permissions", {"bid-price", "query-orders-all", "wh-" + warehouse_of(owner)}}}, ""},
        {"the client's admin value", {{"role_ids", {"admin"}}}, "角色不存在"},
        {"another company's role", {{"role_ids", {foreign_role}}}, "角色不存在"},
        {"a fixed role", {{"role_ids", {fixed}}}, "该角色不能分配"},
        {"a role code as member code", {{"permissions", {"goods-delete"}}}, "权限格式不正确"},
        {"the mark as member code", {{"permissions", {"manager-admin"}}}, "权限格式不正确"},
        {"another company's warehouse", {{"permissions", {"wh-" + warehouse_of(rival)}}}, "仓库不存在"},
        {"another company's department", {{"dept_ids", {"dept-x"}}}, "部门不存在"},
    };
    for (const auto& entry : cases) {
        // Each case saves a new member from the same base, with only its grant fields added.
        json member{{"name", "新人"}, {"telephone", "13800000002"}};
        member.update(entry.grant);
        const auto answer = save(owner, member);
        if (*entry.refusal) {
            EXPECT_EQ(answer["message"], entry.refusal) << entry.name;
        } else {
            EXPECT_EQ(answer["code"], 0) << entry.name << ": " << answer.dump();
        }
    }
    EXPECT_EQ(as(owner, "organization/role/save", {{"id", fixed}, {"data", {{"name", "改"}}}})["message"], "该角色不能编辑");
    EXPECT_EQ(as(owner, "organization/role/delete", {{"ids", {fixed}}})["message"], "该角色不能删除");
}

TEST_F(MemberRightsTest, SavesTheMembersOwnFieldsWithDefaultsAndFreshNames) {
    const std::string dept = as(owner, "organization/department/save", {{"id", ""}, {"data", {{"name", "销售部"}}}})["data"];
    const auto role = new_role(json::array({"goods-query"}));
    // dept_names, user_id, disabled and create_time from the client are not kept: names come from
    // the ids, user_id stays empty, disabled is 0 and create_time is the fixture's now. Without
    // given permissions the member gets all-price and all-wh.
    const auto id = new_member({{"dept_ids", {dept}},
                                {"role_ids", {role}},
                                {"dept_names", {"假部门"}},
                                {"user_id", owner.user_id},
                                {"disabled", true},
                                {"create_time", 1}});
    auto member = detail(id);
    EXPECT_EQ(member["permissions"], json({"all-price", "all-wh"}));
    EXPECT_EQ(member["dept_names"], json({"销售部"}));
    EXPECT_EQ(member["role_names"], json({"角色1"}));
    EXPECT_EQ(member["user_id"], "");
    EXPECT_EQ(member["disabled"], 0);
    EXPECT_EQ(member["create_time"], now);
    // Names are read from the department, so a rename shows at once, and a department that still
    // has members cannot be deleted.
    as(owner, "organization/department/save", {{"id", dept}, {"data", {{"name", "大客户部"}}}});
    EXPECT_EQ(detail(id)["dept_names"], json({"大客户部"}));
    EXPECT_EQ(as(owner, "organization/department/delete", {{"ids", {dept}}})["message"], "该部门下还有成员，不能删除");

    for (const auto& [field, value, message] :
         {std::tuple{"telephone", json("12800000000"), "手机号格式不正确"}, std::tuple{"telephone", json(""), "请输入联系电话"},
          std::tuple{"name", json("一二三四五六七八九十一"), "姓名不能超过10个字符"}}) {
        // Each tuple swaps one field of a valid base: a 12 prefixed number, an empty telephone,
        // and an 11 character name over the limit of 10.
        json bad{{"name", "某"}, {"telephone", "13800000003"}};
        bad[field] = value;
        EXPECT_EQ(save(owner, bad)["message"], message) << field;
    }
}

TEST_F(MemberRightsTest, RoleFollowsTheAdministratorMark) {
    const auto clerk = make_user("clerk01");
    add_member(clerk, owner.company_id, "user");
    const auto id = member_id_of(clerk);
    const auto creator = member_id_of(owner);
    const auto role_of = [&](const std::string& member) { return detail(member)["role"]; };
    const auto warehouses = [&] {
        return act("stock/warehouse/save", {{"id", ""}, {"data", {{"name", "新仓"}}}}, clerk.token, owner.company_id)["code"];
    };
    EXPECT_EQ(warehouses(), "PERMISSION_DENIED");
    // The role column follows the mark: with it the member becomes admin and may create a
    // warehouse; saving with no roles makes it user again. The creator stays creator whatever
    // roles it is given.
    save(owner, {{"name", "店员"}, {"telephone", "13800000004"}, {"role_ids", {"manager-admin"}}}, id);
    EXPECT_EQ(role_of(id), "admin");
    EXPECT_EQ(warehouses(), 0);
    save(owner, {{"role_ids", json::array()}}, id);
    EXPECT_EQ(role_of(id), "user");
    save(owner, {{"role_ids", json::array()}}, creator);
    EXPECT_EQ(role_of(creator), "creator");

    // A role's codes count from the next action on, and stop once it is switched off.
    const auto role = new_role(json::array({"stock-warehouse-create"}));
    save(owner, {{"role_ids", {role}}}, id);
    EXPECT_EQ(warehouses(), 0);
    as(owner, "organization/role/save", {{"id", role}, {"data", {{"state", 0}}}});
    EXPECT_EQ(warehouses(), "PERMISSION_DENIED");
}

TEST_F(MemberRightsTest, NeverRemovesOrDisablesTheCreatorOrTheCaller) {
    const auto manager = make_user("manager01");
    add_member(manager, owner.company_id, "user", json::array(), json::array({"manager-admin"}));
    const auto creator = member_id_of(owner);
    const auto self = member_id_of(manager);
    // A manager with the mark may not delete, disable or switch off the creator or itself, and the
    // creator may not delete itself.
    const struct {
        const char* name;
        const SignedInUser& caller;
        std::string action;
        json data;
        const char* message;
    } cases[] = {
        {"delete the creator", manager, "organization/member/delete", {{"ids", {creator}}}, "不能删除创建者"},
        {"disable the creator", manager, "organization/member/save", {{"id", creator}, {"data", {{"state", 0}}}}, "不能禁用创建者"},
        {"touch the creator's account",
         manager,
         "organization/member/saveAccount",
         {{"id", creator}, {"data", {{"user_id", owner.user_id}, {"user_state", 0}, {"platforms", {"mp"}}}}},
         "不能修改创建者的账号"},
        {"delete oneself", manager, "organization/member/delete", {{"ids", {self}}}, "不能删除自己"},
        {"disable oneself", manager, "organization/member/save", {{"id", self}, {"data", {{"state", 0}}}}, "不能禁用自己"},
        {"switch off one's account",
         manager,
         "organization/member/saveAccount",
         {{"id", self}, {"data", {{"user_id", manager.user_id}, {"user_state", 0}, {"platforms", {"pc"}}}}},
         "不能停用自己的账号"},
        {"delete oneself among others", owner, "organization/member/delete", {{"ids", {creator}}}, "不能删除创建者"},
    };
    for (const auto& entry : cases) {
        EXPECT_EQ(act(entry.action, entry.data, entry.caller.token, owner.company_id)["message"], entry.message) << entry.name;
    }
    // None of the refused actions may change state or user_state: the creator and the manager are
    // still the two active members.
    EXPECT_EQ(count("SELECT COUNT(*) FROM members WHERE state = 1 AND user_state = 1 AND company_id = '" + owner.company_id + "'"), 2);
    // The protection is about the creator and the caller only, so the creator may still delete the
    // manager.
    EXPECT_EQ(as(owner, "organization/member/delete", {{"ids", {self}}})["code"], 0);
}

}  // namespace
}  // namespace cloud::testing
