// The company profile and the company switches, as an administrator saves
// them: every field checked again by the cloud.
#include <gtest/gtest.h>

#include <string>

#include "cloud_fixture.hpp"

namespace cloud::testing {
namespace {

using nlohmann::json;

class CompanyProfileTest : public CloudFixture {
protected:
    // Each test gets two users with their own companies; only owner acts, and rival just supplies
    // a stored file of another company.
    CompanyProfileTest() : owner(make_user("owner01")), rival(make_user("rival01")) {}

    json as(const std::string& action, const json& data) { return act(action, data, owner.token, owner.company_id); }
    std::string stored_file(const SignedInUser& user) {
        const std::string path = "cloud-file/" + user.company_id + "/logo/" + user.user_id + ".png";
        store->transaction([&](db::Connection& db) {
            return db.run("INSERT INTO files(upload_id, path, user_id, state, expires_at, create_time) VALUES (?, ?, ?, 1, 0, 0)",
                          "f-" + user.user_id, path, user.user_id);
        });
        return "https://127.0.0.1:8443/" + path;
    }

    SignedInUser owner;
    SignedInUser rival;
};

TEST_F(CompanyProfileTest, SavesTheCheckedProfile) {
    const json profile{{"name", "某某商贸"},  {"contact", "老王"}, {"telephone", "13800000000"},
                       {"address", "文三路"}, {"trade", 12},       {"logoUrl", stored_file(owner)},
                       {"admin_name", "王五"}};
    // Each refused change is applied to the otherwise valid profile on its own, so one field is
    // wrong per case. The 65-character name is one past the 64 limit, and the 301-character
    // address is one past 300.
    const struct {
        const char* name;
        json change;
        const char* message;
    } refused[] = {
        {"no name", {{"name", " "}}, "请填写完整的商户名称"},
        {"a name of 65", {{"name", std::string(65, 'a')}}, "商户名称不能超过64个字符"},
        {"an address of 301", {{"address", std::string(301, 'a')}}, "联系地址不能超过300个字符"},
        {"trade 18", {{"trade", 18}}, "请选择所属行业"},
        {"no administrator", {{"admin_name", ""}}, "请填写管理员姓名"},
        {"another company's logo", {{"logoUrl", stored_file(rival)}}, "商户LOGO不正确"},
        {"a logo never stored",
         {{"logoUrl", "https://127.0.0.1:8443/cloud-file/" + owner.company_id + "/logo/none.png"}},
         "商户LOGO不正确"},
        {"a logo outside the company",
         {{"logoUrl", "https://127.0.0.1:8443/cloud-file/" + owner.company_id + "/../x.png"}},
         "商户LOGO不正确"},
    };
    for (const auto& entry : refused) {
        json sent = profile;
        sent.update(entry.change);
        EXPECT_EQ(as("company/saveCompany", sent)["message"], entry.message) << entry.name;
    }
    // The refused saves leave the name the company got in make_user.
    EXPECT_EQ(as("company/getCompany", json::object())["data"]["name"], "owner01 的企业");

    EXPECT_EQ(as("company/saveCompany", profile)["code"], 0);
    auto read = as("company/getCompany", json::object())["data"];
    // Every saved field must read back unchanged, and create_time must equal the fixture's `now`.
    for (const auto& [key, value] : profile.items()) EXPECT_EQ(read[key], value) << key;
    EXPECT_EQ(read["create_time"], now);
    EXPECT_EQ(act("user/getUserCompany", {{"companyId", owner.company_id}}, owner.token)["data"]["name"], "某某商贸");

    json without_logo = profile;
    // An empty logo address is accepted and clears the stored logo.
    without_logo["logoUrl"] = "";
    EXPECT_EQ(as("company/saveCompany", without_logo)["code"], 0);
    EXPECT_EQ(as("company/getCompany", json::object())["data"]["logoUrl"], "");
}

TEST_F(CompanyProfileTest, SettingsKeepTheirKinds) {
    const struct {
        const char* group;
        json data;
        // An empty message means the save must succeed.
        const char* message;  // empty: saved
    } cases[] = {
        {"stock", {{"disableZeroStockOut", true}}, ""},
        {"global", {{"costCaclType", 3}}, ""},
        {"global", {{"costCaclType", 4}}, "成本计算方式不正确"},
        {"global", {{"costCaclType", "2"}}, "成本计算方式不正确"},
        {"sales", {{"enableGiftZeroCost", "yes"}}, "设置项enableGiftZeroCost取值不正确"},
        {"goods", {{"enableSerialNo", true}, {"enableMultiSpec", false}}, "多规格商品不能关闭"},
        {"goods", {{"enableSerialNo", true}, {"enableMultiSpec", true}}, ""},
        {"finance", {{"anything", "kept"}}, ""},
    };
    for (const auto& entry : cases) {
        const auto answer = as("system/setting/saveSettingData", {{"name", entry.group}, {"data", entry.data}});
        // *entry.message is non-zero only for a non-empty message.
        if (*entry.message) {
            EXPECT_EQ(answer["message"], entry.message) << entry.data.dump();
        } else {
            EXPECT_EQ(answer["code"], 0) << entry.data.dump() << answer.dump();
        }
    }
    // Stock keeps the saved switch. Global holds only costCaclType 3, so the refused values 4 and
    // "2" were not stored.
    const auto saved = as("system/setting/getSettings", {{"names", {"stock", "global"}}})["data"];
    EXPECT_NE(saved.dump().find("disableZeroStockOut"), std::string::npos);
    EXPECT_EQ(as("system/setting/getSettingData", {{"name", "global"}})["data"]["data"], json({{"costCaclType", 3}}));
}

}  // namespace
}  // namespace cloud::testing
