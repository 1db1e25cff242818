/*
 * Checks the JSON returned by permission_catalogue(): its counts, module order, which menus each
 * module owns, code uniqueness, code order within menus, fixed labels and the member defaults. It
 * also checks how three classifiers sort single code strings. Menus are re-indexed by "menu_id" on
 * each helper call. Several tests allow named exceptions: three module children with no menu, two
 * menu codes absent from the code list, and three codes no menu offers.
 */
#include "cloud/catalogue/permissions.hpp"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

using cloud::catalogue::is_member_code;
using cloud::catalogue::is_permission_code;
using cloud::catalogue::is_role_code;
using cloud::catalogue::permission_catalogue;

// Rebuilds the index on every call; emplace keeps the first menu if an id repeats.
std::map<std::string, nlohmann::json> menus_by_id() {
    std::map<std::string, nlohmann::json> menus;
    for (const auto& menu : permission_catalogue().at("menus")) {
        menus.emplace(menu.at("menu_id").get<std::string>(), menu);
    }
    return menus;
}

// Throws from at() when the id or its "permissions" field is missing, and gtest reports that as a
// failure of the calling test.
std::vector<std::string> menu_codes(const std::string& menu_id) {
    return menus_by_id().at(menu_id).at("permissions").get<std::vector<std::string>>();
}

// The counts are exact, so adding or removing any module, menu or code must update this test.
TEST(PermissionCatalogue, HasTheEightModulesFortyMenusAndOneHundredSeventyCodes) {
    const auto& catalogue = permission_catalogue();
    EXPECT_EQ(catalogue.at("modules").size(), 8U);
    EXPECT_EQ(catalogue.at("menus").size(), 40U);
    EXPECT_EQ(catalogue.at("codes").size(), 170U);
}

TEST(PermissionCatalogue, ModulesComeInOrderAndNameOnlyKnownMenusOrTheThreeSkippedOnes) {
    const std::vector<std::string> expected{"sales", "deliver", "goods", "purchase", "stock", "store", "finance", "function"};
    const std::set<std::string> skipped{"m-sales-orders-list", "m-goods-edit", "m-purchase-orders-list"};
    const auto menus = menus_by_id();
    std::vector<std::string> modules;
    std::map<std::string, int> owners;
    for (const auto& module : permission_catalogue().at("modules")) {
        modules.push_back(module.at("module").get<std::string>());
        for (const auto& child : module.at("children")) {
            const auto id = child.get<std::string>();
            // Each child must name a menu or one of the skipped ids. Every child is counted in
            // `owners`, skipped ones included.
            EXPECT_TRUE(menus.contains(id) || skipped.contains(id)) << id;
            ++owners[id];
        }
    }
    EXPECT_EQ(modules, expected);
    // Only ids found in menus are checked. A menu no module lists shows a count of 0, and one
    // listed by two modules shows 2.
    for (const auto& [id, menu] : menus) {
        EXPECT_EQ(owners[id], 1) << id << " must belong to exactly one module";
    }
}

TEST(PermissionCatalogue, CodesAreUniqueAndMenusOfferOnlyKnownCodes) {
    std::set<std::string> codes;
    for (const auto& entry : permission_catalogue().at("codes")) {
        // insert().second is false on a repeat, so a duplicate code fails and its whole entry is
        // dumped.
        EXPECT_TRUE(codes.insert(entry.at("code").get<std::string>()).second) << entry.dump();
        EXPECT_FALSE(entry.at("name").get<std::string>().empty()) << entry.dump();
    }
    const std::set<std::string> listed_but_not_offered{"store-report", "supplier-report"};
    std::set<std::string> in_menus;
    for (const auto& menu : permission_catalogue().at("menus")) {
        for (const auto& code : menu.at("permissions")) {
            const auto text = code.get<std::string>();
            // Apart from the two listed codes, every code a menu offers must be in the catalogue's
            // code list.
            EXPECT_TRUE(codes.contains(text) || listed_but_not_offered.contains(text)) << text;
            // One set spans all menus, so a code offered by two different menus fails, not only a
            // repeat inside one menu.
            EXPECT_TRUE(in_menus.insert(text).second) << text << " is listed twice";
        }
    }
    // These codes exist in the catalogue but must not be attached to any menu.
    for (const auto* outside : {"sales-refund-share", "stock-invetak-approve", "stock-transfer-approve"}) {
        EXPECT_TRUE(codes.contains(outside)) << outside;
        EXPECT_FALSE(in_menus.contains(outside)) << outside << " belongs to no menu";
    }
}

TEST(PermissionCatalogue, KeepsTheLabelsAndCodesOfTheAssignmentDialog) {
    const auto menus = menus_by_id();
    EXPECT_EQ(menus.at("m-supplier-list").at("name"), "供 应 商");
    EXPECT_EQ(menu_codes("m-supplier-list"), (std::vector<std::string>{"supplier-query", "supplier-create", "supplier-delete"}));
    EXPECT_EQ(menus.at("m-xcode-index").at("name"), "功能管理");
    EXPECT_EQ(menu_codes("m-xcode-index"), (std::vector<std::string>{"xcode-query", "goods-batch-priceset"}));
    EXPECT_EQ(menus.at("m-tranfs-index").at("name"), "账户转账");
    EXPECT_EQ(menus.at("m-goods-list").at("url"), "/pages_goods/goods-list");
    EXPECT_EQ(menus.at("m-store-index").at("url"), "/pages_manage/store-list");
    // The last module must hold only the m-xcode-index menu.
    const auto& function = permission_catalogue().at("modules").back();
    EXPECT_EQ(function.at("name"), "功能");
    EXPECT_EQ(function.at("children"), nlohmann::json::array({"m-xcode-index"}));
}

TEST(PermissionCatalogue, CodesFollowTheCatalogueOrderWithinEachMenu) {
    std::map<std::string, std::size_t> position;
    for (const auto& entry : permission_catalogue().at("codes")) {
        // position.size() is read before the insert, so codes are numbered 0, 1, 2… in catalogue
        // order. A repeated code keeps its first number.
        position.emplace(entry.at("code").get<std::string>(), position.size());
    }
    for (const auto& menu : permission_catalogue().at("menus")) {
        std::size_t last = 0;
        for (const auto& code : menu.at("permissions")) {
            const auto found = position.find(code.get<std::string>());
            // Codes missing from the list, such as the two listed-but-not-offered ones, are
            // skipped without changing `last`.
            if (found == position.end()) continue;
            // Positions may not go down within a menu: with code x at 3 and y at 7, listing y
            // before x fails.
            EXPECT_GE(found->second, last) << code;
            last = found->second;
        }
    }
}

TEST(PermissionCatalogue, NewMembersStartWithEveryPriceAndEveryWarehouse) {
    const auto& member = permission_catalogue().at("member");
    // The defaults are compared as a whole array, so their order matters too.
    EXPECT_EQ(member.at("defaults"), nlohmann::json::array({"all-price", "all-wh"}));
    EXPECT_EQ(permission_catalogue().at("administrator").at("code"), "manager-admin");
}

struct CodeCase {
    const char* code;
    bool role;
    bool member;
    bool known;
};

// Quotes the code so the empty-string case is visible in test names.
void PrintTo(const CodeCase& c, std::ostream* out) { *out << '"' << c.code << '"'; }

class PermissionCodes : public testing::TestWithParam<CodeCase> {};

// The three answers are independent. A code can be a known member code without being a role code,
// and manager-admin is known while being neither.
TEST_P(PermissionCodes, AreClassifiedAsTheCatalogueSays) {
    const auto& c = GetParam();
    EXPECT_EQ(is_role_code(c.code), c.role);
    EXPECT_EQ(is_member_code(c.code), c.member);
    EXPECT_EQ(is_permission_code(c.code), c.known);
}

// Matching is exact: the upper-case spelling is rejected, and "wh-" with nothing after it is
// refused while a suffixed one is a member code.
INSTANTIATE_TEST_SUITE_P(Catalogue, PermissionCodes,
                         testing::Values(CodeCase{"sales-orders-query", true, false, true},
                                         CodeCase{"chargeoff-orders-query", true, false, true},
                                         CodeCase{"sales-refund-share", true, false, true},
                                         CodeCase{"goods-batch-priceset", true, false, true}, CodeCase{"store-report", false, false, false},
                                         CodeCase{"stock-orders-approve", false, false, false}, CodeCase{"all-price", false, true, true},
                                         CodeCase{"bid-price", false, true, true}, CodeCase{"all-wh", false, true, true},
                                         CodeCase{"wh-6571a0c2e4b0", false, true, true}, CodeCase{"wh-", false, false, false},
                                         CodeCase{"approve-orders-all", false, true, true}, CodeCase{"update-store-all", false, true, true},
                                         CodeCase{"manager-admin", false, false, true}, CodeCase{"admin", false, false, false},
                                         CodeCase{"", false, false, false}, CodeCase{"SALES-ORDERS-QUERY", false, false, false}));

}  // namespace
