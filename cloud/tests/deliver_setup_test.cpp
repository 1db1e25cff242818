// Sender addresses and express templates.
#include <gtest/gtest.h>

#include "deliver_fixture.hpp"

namespace cloud::testing {
namespace {

using nlohmann::json;

class DeliverSetupTest : public DeliverFixture {
protected:
    // Starts from an address with neither mobile nor telephone, so each case must supply a number.
    // merge_patch overwrites only the keys named in `changes` and replaces arrays such as regions
    // whole.
    static json address(json changes) {
        json data{{"contact", "李四"},      {"mobile", ""},          {"telephone", ""}, {"regions", {"浙江省", "杭州市", "西湖区"}},
                  {"regioncode", "330106"}, {"address", "文三路1号"}};
        data.merge_patch(changes);
        return data;
    }
};

TEST_F(DeliverSetupTest, AddressesNeedOneWellFormedNumber) {
    const struct {
        json changes;
        std::string message;  // empty: accepted
    } cases[] = {
        {{{"telephone", "027-12345678"}}, ""},
        {{{"mobile", "13812345678"}}, ""},
        {{{"telephone", "0571-87654321-123"}}, ""},
        {json::object(), "手机号或电话号必填一个"},
        {{{"mobile", "1381234567"}}, "请填写正确的手机号"},
        {{{"telephone", "027-01234567"}}, "请填写正确的电话号码"},
        {{{"mobile", "13812345678"}, {"contact", ""}}, "请填写联系人名称"},
        {{{"mobile", "13812345678"}, {"regions", json::array()}}, "请选择所在地区"},
        {{{"mobile", "13812345678"}, {"address", ""}}, "请填写详细地址"},
    };
    // Every case saves a new address (empty id). Only the three accepted ones are stored, and the
    // listing below counts exactly those.
    for (const auto& c : cases) {
        const auto answer = as_owner("deliver/address/saveAddress", {{"data", address(c.changes)}, {"id", ""}});
        // When the expected message is empty, the answer's message is compared with itself, so
        // accepted cases are judged by the success check on the next line alone.
        EXPECT_EQ(answer.value("message", ""), c.message.empty() ? answer.value("message", "") : c.message) << c.changes.dump();
        EXPECT_EQ(succeeded(answer), c.message.empty()) << c.changes.dump() << answer.dump();
    }
    // The keyword matches the cases' contact. The fixture's sender has a different contact, as the
    // template listing below shows, so it is not counted.
    const auto listed = rows(as_owner("deliver/address/listAddress", {{"keyword", "李四"}}));
    ASSERT_EQ(listed.size(), 3u);
    // The full address is the regions and the street joined by single spaces.
    EXPECT_EQ(listed[0]["addressfull"], "浙江省 杭州市 西湖区 文三路1号");
}

TEST_F(DeliverSetupTest, ThePickerListsEnabledAddressesAndOnlyManagersWrite) {
    ASSERT_TRUE(
        succeeded(as_owner("deliver/address/saveAddress", {{"data", address({{"mobile", "13812345678"}, {"state", 0}})}, {"id", ""}})));
    // The address just saved is disabled (state 0). The simple picker shows only the fixture's
    // enabled sender, while the plain list shows both.
    EXPECT_EQ(rows(as_owner("deliver/address/listAddress", {{"simple", true}, {"pageSize", 50}})).size(), 1u);
    EXPECT_EQ(rows(as_owner("deliver/address/listAddress", json::object())).size(), 2u);
    // A member with no codes may read the list but may neither save nor delete.
    const auto clerk = hire("clerk", json::array());
    EXPECT_EQ(rows(as(clerk, "deliver/address/listAddress", json::object())).size(), 2u);
    EXPECT_FALSE(succeeded(as(clerk, "deliver/address/saveAddress", {{"data", address({{"mobile", "13812345678"}})}, {"id", ""}})));
    EXPECT_FALSE(succeeded(as(clerk, "deliver/address/deleteAddress", {{"id", sender_id}})));
}

TEST_F(DeliverSetupTest, AnAddressInUseByATemplateStays) {
    // The fixture's template points at sender_id, so deleting that address is refused until the
    // template is gone.
    EXPECT_FALSE(succeeded(as_owner("deliver/address/deleteAddress", {{"id", sender_id}})));
    ASSERT_TRUE(succeeded(as_owner("deliver/template/deleteTemplate", {{"id", template_id}})));
    EXPECT_TRUE(succeeded(as_owner("deliver/address/deleteAddress", {{"id", sender_id}})));
}

TEST_F(DeliverSetupTest, TemplatesCheckCarrierWaybillSenderAndPrinterAndFillTheRest) {
    // Every refusal case patches this template. The waybill patch with an empty _id keeps the name
    // key, because merge_patch merges objects.
    const json base{{"name", "EMS"}, {"cp_code", "ems"}, {"waybill", {{"_id", "tpl-ems"}, {"name", "标准"}}}, {"sender_id", sender_id}};
    const struct {
        json changes;
        std::string message;
    } refused[] = {
        {{{"name", ""}}, "请输入模板名称"},
        {{{"cp_code", "nope"}}, "请选择快递公司"},
        {{{"waybill", {{"_id", ""}}}}, "请选择面单模板"},
        {{{"sender_id", "nope"}}, "寄件地址不存在"},
        {{{"printer_id", "nope"}}, "面单打印仅支持菜鸟打印组件或菜鸟云打印机"},
    };
    for (const auto& r : refused) {
        auto data = base;
        data.merge_patch(r.changes);
        EXPECT_EQ(as_owner("deliver/template/saveTemplate", {{"data", data}, {"id", ""}}).value("message", ""), r.message);
    }
    auto data = base;
    data["printer_id"] = "cainiao-default";
    // The carrier name sent here is ignored: the listing expects the name looked up from cp_code.
    data["cp_name"] = "伪造";
    ASSERT_TRUE(succeeded(as_owner("deliver/template/saveTemplate", {{"data", data}, {"id", ""}})));
    const auto listed = rows(as_owner("deliver/template/listTemplate", {{"keyword", "EMS"}, {"state", 1}, {"pageSize", 50}}));
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0]["cp_name"], "EMS");
    // The sender column is the contact followed by the full address, all separated by spaces.
    EXPECT_EQ(listed[0]["sender_address"], "王五 浙江省 杭州市 西湖区 文三路1号");
    EXPECT_EQ(listed[0]["printer_name"], "默认打印机");

    const auto clerk = hire("clerk", json::array());
    // Two templates: the fixture's and the one just saved.
    EXPECT_EQ(rows(as(clerk, "deliver/template/listTemplate", json::object())).size(), 2u);
    EXPECT_FALSE(succeeded(as(clerk, "deliver/template/saveTemplate", {{"data", base}, {"id", ""}})));
    EXPECT_FALSE(succeeded(as(clerk, "deliver/template/deleteTemplate", {{"id", template_id}})));
}

}  // namespace
}  // namespace cloud::testing
