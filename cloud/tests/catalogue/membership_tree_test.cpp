/*
 * Checks which route groups and pages route_tree_for builds for a Rights value. A parameterized
 * table compares the ordered top-level group paths for several memberships. Single tests look
 * inside one group at its children, redirect target and hidden flag. The helpers turn code lists
 * into Rights and flatten JSON node arrays into path vectors, so the results compare as plain
 * vectors.
 */
#include "cloud/catalogue/route_tree.hpp"
#include "tree_walk.hpp"

#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

namespace {

using cloud::catalogue::Rights;
using cloud::catalogue::route_tree_for;

// Puts each code into the code set and leaves every other member of Rights at its default.
Rights holding(std::initializer_list<const char*> codes) {
    Rights rights;
    for (const auto* code : codes) rights.codes.emplace(code);
    return rights;
}

// Reads only the "path" of each node at this level, in order, and does not descend. A group's
// pages need its "children" array passed in explicitly.
std::vector<std::string> paths_of(const nlohmann::json& nodes) {
    std::vector<std::string> paths;
    for (const auto& node : nodes) paths.push_back(node.at("path").get<std::string>());
    return paths;
}

// Returns a pointer into `tree`, or null when no top-level group has that path. For that reason
// callers ASSERT_NE before dereferencing.
const nlohmann::json* group_at(const nlohmann::json& tree, const std::string& path) {
    for (const auto& group : tree) {
        if (group.at("path") == path) return &group;
    }
    return nullptr;
}

struct MembershipCase {
    const char* label;
    Rights rights;
    std::vector<std::string> groups;
};

// Lets gtest name each parameterized case by its label instead of printing the struct's bytes.
void PrintTo(const MembershipCase& c, std::ostream* out) { *out << c.label; }

class MembershipTree : public testing::TestWithParam<MembershipCase> {};

// Compares the whole ordered list, so an extra, missing or reordered group fails the case.
TEST_P(MembershipTree, ShowsTheGroupsTheMembershipReaches) { EXPECT_EQ(paths_of(route_tree_for(GetParam().rights)), GetParam().groups); }

INSTANTIATE_TEST_SUITE_P(
    Memberships, MembershipTree,
    testing::Values(MembershipCase{"a member without codes", holding({}), {"/print", "/files", "/user", "/sample", "/result"}},
                    MembershipCase{"a sales clerk",
                                   holding({"sales-orders-create", "sales-orders-query", "store-query"}),
                                   {"/sales", "/store", "/print", "/files", "/user", "/sample", "/result"}},
                    MembershipCase{"a storekeeper",
                                   holding({"stock-query", "stock-orders", "stock-into", "stock-out"}),
                                   {"/stock", "/print", "/files", "/user", "/sample", "/result"}},
                    MembershipCase{"a member holding the administrator mark as a code",
                                   holding({"manager-admin"}),
                                   {"/print", "/files", "/system", "/user", "/sample", "/result"}},
                    MembershipCase{"creator or admin",
                                   Rights{true, {}},
                                   {"/sales", "/purchase", "/stock", "/goods", "/store", "/finance", "/deliver", "/print", "/files",
                                    "/system", "/user", "/sample", "/result"}}));

// These two pages must survive even for a member who holds no codes at all.
TEST(MembershipTree, KeepsTheAccountPageAndTheRefusalPageForEveryone) {
    const auto paths = nodes_by_path(route_tree_for(holding({})));
    EXPECT_TRUE(paths.contains("/user/account"));
    EXPECT_TRUE(paths.contains("/result/error/403"));
}

TEST(MembershipTree, GivesAClerkTheOrderPagesTheCodesAllowAndNoMore) {
    const auto tree = route_tree_for(holding({"sales-orders-query"}));
    const auto* sales = group_at(tree, "/sales");
    ASSERT_NE(sales, nullptr);
    // With only the query code, just the list and detail pages remain. The redirect must move to
    // the list because the entry screen is filtered out.
    EXPECT_EQ(paths_of(sales->at("children")), (std::vector<std::string>{"/sales/orders/ordersList", "/sales/orders/ordersDetail/:id?"}));
    EXPECT_EQ(sales->at("redirect"), "/sales/orders/ordersList") << "the entry screen is out of reach";
    EXPECT_FALSE(sales->at("hidden").get<bool>());
}

TEST(MembershipTree, KeepsAnEntryScreenRoutableWithoutItsListInTheMenu) {
    const auto tree = route_tree_for(holding({"stock-into"}));
    const auto* stock = group_at(tree, "/stock");
    ASSERT_NE(stock, nullptr);
    EXPECT_EQ(paths_of(stock->at("children")), (std::vector<std::string>{"/stock/orders/create"}));
    // The group is kept so its entry screen can still be routed to, but it is hidden because that
    // page is not a menu entry.
    EXPECT_TRUE(stock->at("hidden").get<bool>());
}

TEST(MembershipTree, LetsTheLogisticsManagerSetUpWithoutSeeingTheDocuments) {
    const auto tree = route_tree_for(holding({"deliver-manage"}));
    const auto* deliver = group_at(tree, "/deliver");
    // deliver-manage reaches the setup pages and a path outside /deliver, but none of the document
    // pages.
    ASSERT_NE(deliver, nullptr);
    EXPECT_EQ(paths_of(deliver->at("children")),
              (std::vector<std::string>{"/deliver/template/index", "/deliver/address/index", "/deliver/setting", "/extends/applySet/:id"}));
}

}  // namespace
