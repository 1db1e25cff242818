// Who may save which layout through "system/setting/saveThemeData", and the
// shapes a layout must have.
#include <gtest/gtest.h>

#include <string>

#include "cloud_fixture.hpp"

namespace cloud::system {
namespace {

using nlohmann::json;
using testing::SignedInUser;

// Sets up two signed-in users where the clerk is made a member of the owner's company with the
// role string shown. Every action is sent under owner.company_id, so the clerk acts inside the
// owner's company and not in its own.
class LayoutActionsTest : public testing::CloudFixture {
protected:
    LayoutActionsTest() : owner(make_user("owner30")), clerk(make_user("clerk30")) { add_member(clerk, owner.company_id, "店员"); }

    // Sends one save and returns the whole reply. The tests read its "code", which is 0 on success
    // and a text code such as "PERMISSION_DENIED" or "INVALID_PARAM" on refusal.
    json save(const SignedInUser& user, const std::string& name, const json& data) {
        return act("system/setting/saveThemeData", {{"name", name}, {"data", data}}, user.token, owner.company_id);
    }

    // Wraps a column list in an object whose only key is tableColumns. The malformed cases show
    // that any extra key gets the layout refused.
    static json layout(const json& columns) { return {{"tableColumns", columns}}; }

    SignedInUser owner;
    SignedInUser clerk;
};

// The clerk may save the entry form's layout and the field pool. The pool is sent as a bare array,
// not wrapped. Every detail layout, and any other name, is refused to the clerk but accepted from
// the owner.
TEST_F(LayoutActionsTest, MembersSaveEntryLayoutsAndTheFieldPoolAndOnlyAdministratorsTheRest) {
    const json columns = json::array({{{"name", "goods_name"}, {"label", "商品名称"}}, {{"name", "brand_no"}, {"custom", true}}});
    EXPECT_EQ(save(clerk, "salesOrdersForm", layout(columns))["code"], 0);
    EXPECT_EQ(save(clerk, "customTableColumns", json::array({{{"name", "brand_no"}, {"label", "品牌号"}}}))["code"], 0);
    // For each name the clerk tries first and the owner second, so the read-back below can show
    // that a refusal wrote nothing.
    for (const auto* name : {"salesOrdersDetail", "salesRefundDetail", "purchaseOrdersDetail", "purchaseRefundDetail", "anything"}) {
        EXPECT_EQ(save(clerk, name, layout(columns))["code"], "PERMISSION_DENIED") << name;
        EXPECT_EQ(save(owner, name, layout(columns))["code"], 0) << name;
    }
    // The clerk may read a layout it may not write. The saved value comes back under data.data of
    // the reply.
    const auto stored = act("system/setting/getThemeData", {{"name", "salesOrdersDetail"}}, clerk.token, owner.company_id);
    EXPECT_EQ(stored["data"]["data"], layout(columns)) << "the clerk's refused write left the administrator's layout";
}

TEST_F(LayoutActionsTest, RefusesMalformedAndOversizedLayouts) {
    const json named = {{"name", "brand_no"}};
    // Each case is sent by the clerk under a name the clerk may otherwise save, so a refusal here
    // comes from the shape check and not from permissions. A field name starting with a digit is
    // refused. So are a 16-character user field name, a 51-character valueFunc, 101 characters of
    // valueArgs and a 70,000-character label.
    const struct {
        const char* what;
        const char* name;
        json data;
    } cases[] = {
        {"a plain list as a layout", "salesOrdersForm", json::array({named})},
        {"a layout with more than its columns", "salesOrdersForm", {{"tableColumns", json::array()}, {"x", 1}}},
        {"a pool wrapped as a layout", "customTableColumns", layout(json::array({named}))},
        {"a column without a name", "salesOrdersForm", layout(json::array({{{"label", "x"}}}))},
        {"a column whose name is not text", "salesOrdersForm", layout(json::array({{{"name", 7}}}))},
        {"a user field named badly", "customTableColumns", json::array({{{"name", "1abc"}}})},
        {"a user field name too long", "salesOrdersForm", layout(json::array({{{"name", "a234567890123456"}, {"custom", true}}}))},
        {"a long valueFunc", "salesOrdersForm", layout(json::array({{{"name", "x_y"}, {"valueFunc", std::string(51, 'f')}}}))},
        {"long valueArgs", "salesOrdersForm", layout(json::array({{{"name", "x_y"}, {"valueArgs", std::string(101, 'a')}}}))},
        {"an oversized layout", "salesOrdersForm", layout(json::array({{{"name", "x_y"}, {"label", std::string(70'000, 'a')}}}))},
    };
    for (const auto& entry : cases) EXPECT_EQ(save(clerk, entry.name, entry.data)["code"], "INVALID_PARAM") << entry.what;
}

}  // namespace
}  // namespace cloud::system
