/*
 * Checks the route tree built for Rights{true, {}} against rules the client relies on. Those rules
 * are permission codes, one node per routed view, unique paths and names, sort order, menu groups
 * and highlighting, and which paths resolve. for_each_node visits every node parents first, and
 * nodes_by_path indexes nodes by path. matches compares one client path with one route pattern,
 * and routed tries that against every node. All tests only read the one shared tree from
 * full_tree.
 */
#include "cloud/catalogue/permissions.hpp"
#include "cloud/catalogue/route_tree.hpp"
#include "route_names.hpp"
#include "tree_walk.hpp"
#include "views_map.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using cloud::catalogue::Rights;
using cloud::catalogue::route_tree_for;

const nlohmann::json& full_tree() {
    // The static is built on first use and then shared by every test in this file.
    static const auto tree = route_tree_for(Rights{true, {}});
    return tree;
}

// A node's permission may be a single string or a list; both come back as a list, and an absent
// one as an empty list.
std::vector<std::string> permission_codes(const nlohmann::json& node) {
    if (!node.contains("permission")) return {};
    const auto& permission = node.at("permission");
    if (permission.is_string()) return {permission.get<std::string>()};
    return permission.get<std::vector<std::string>>();
}

// Segments start after the first character, taken to be the leading '/'. "/a/b" gives ["a","b"],
// and "/a/" gives ["a",""] because start may equal the size. An empty path gives no segments.
std::vector<std::string> split_path(const std::string& path) {
    std::vector<std::string> segments;
    std::size_t start = 1;
    while (start <= path.size()) {
        const auto end = path.find('/', start);
        segments.push_back(path.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return segments;
}

// A route pattern such as "/stock/goods/detail/:id/:skuId?" against a path the client opens.
bool matches(const std::string& pattern, const std::string& path) {
    // A pattern segment starting with ':' accepts any non-empty segment, and one that also ends
    // with '?' may be absent. "/stock/goods/detail/:id/:skuId?" takes ".../g1" and ".../g1/s1" but
    // not ".../detail" alone.
    const auto want = split_path(pattern);
    const auto have = split_path(path);
    // A path with more segments than the pattern never matches.
    if (have.size() > want.size()) return false;
    for (std::size_t i = 0; i < want.size(); ++i) {
        const bool param = want[i].starts_with(':');
        const bool optional = param && want[i].ends_with('?');
        // Once the path runs out, the answer depends only on whether this first absent segment is
        // optional.
        if (i >= have.size()) return optional;
        if (param ? have[i].empty() : want[i] != have[i]) return false;
    }
    return true;
}

bool routed(const std::string& path) {
    bool found = false;
    // After the first match, found short-circuits further matching, though every node is still
    // visited.
    for_each_node(full_tree(), [&](const nlohmann::json& node) { found = found || matches(node.at("path"), path); });
    return found;
}

TEST(RouteTree, NamesOnlyPermissionCodesOfTheCatalogue) {
    for_each_node(full_tree(), [](const nlohmann::json& node) {
        // A permission list must not be empty; each code must be a known permission code and must
        // not be a member code.
        if (node.contains("permission") && node.at("permission").is_array()) {
            EXPECT_FALSE(node.at("permission").empty()) << node.at("path");
        }
        for (const auto& code : permission_codes(node)) {
            EXPECT_TRUE(cloud::catalogue::is_permission_code(code)) << node.at("path") << ": " << code;
            EXPECT_FALSE(cloud::catalogue::is_member_code(code)) << node.at("path") << ": " << code;
        }
    });
}

TEST(RouteTree, GivesEveryRoutedViewExactlyOneNodeAndNothingElse) {
    std::map<std::string, int> uses;
    for_each_node(full_tree(), [&](const nlohmann::json& node) {
        // Counts how many nodes name each component; a node without a component must at least
        // redirect.
        if (node.contains("component"))
            ++uses[node.at("component").get<std::string>()];
        else
            EXPECT_TRUE(node.contains("redirect")) << node.at("path") << " has neither page nor redirect";
    });
    for (const auto view : routed_views()) {
        // operator[] records a zero for a routed view no node uses, so the failure prints 0. These
        // keys are routed views, so the later known-check still passes for them.
        EXPECT_EQ(uses[std::string(view)], 1) << view;
    }
    // Static-route and embedded views must never be a node's component.
    for (const auto& views : {static_route_views(), embedded_views()}) {
        for (const auto view : views) EXPECT_FALSE(uses.contains(std::string(view))) << view;
    }
    // Apart from routed views, "Layout" is the only component a node may name.
    std::set<std::string> known{"Layout"};
    known.insert(routed_views().begin(), routed_views().end());
    for (const auto& [component, count] : uses) EXPECT_TRUE(known.contains(component)) << component;
}

TEST(RouteTree, AccountsForEveryKeyOfTheViewsMap) {
    std::set<std::string_view> keys;
    std::size_t listed = 0;
    // If a view appears twice across the three lists, the set ends up smaller than the summed
    // sizes, which fails the first check.
    for (const auto& views : {routed_views(), static_route_views(), embedded_views()}) {
        keys.insert(views.begin(), views.end());
        listed += views.size();
    }
    EXPECT_EQ(keys.size(), listed) << "a view is listed twice";
    EXPECT_EQ(keys.size(), 198U);
}

TEST(RouteTree, HasUniqueAbsolutePathsAndRouteNames) {
    std::set<std::string> paths;
    // "Home" and "HomeIndex" start out taken, so a node that derives or declares either name
    // fails.
    std::set<std::string> names{"Home", "HomeIndex"};
    for_each_node(full_tree(), [&](const nlohmann::json& node) {
        const auto path = node.at("path").get<std::string>();
        EXPECT_TRUE(path.starts_with('/')) << path;
        // insert's second is false for a path already seen.
        EXPECT_TRUE(paths.insert(path).second) << path << " is used twice";
        const auto name = route_name_of(node);
        EXPECT_FALSE(name.empty()) << path;
        EXPECT_TRUE(names.insert(name).second) << path << " takes the route name " << name;
    });
}

TEST(RouteTree, ListsSiblingsInTheirSortOrderWithoutTies) {
    // Recurses into each "children" list. Within one list, sort values must be integers that
    // strictly increase, starting from 0 or above. A failing ASSERT returns from the lambda only,
    // which abandons the rest of that list.
    std::function<void(const nlohmann::json&)> check = [&](const nlohmann::json& siblings) {
        int previous = -1;
        for (const auto& node : siblings) {
            ASSERT_TRUE(node.contains("sort") && node.at("sort").is_number_integer()) << node.at("path");
            EXPECT_GT(node.at("sort").get<int>(), previous) << node.at("path");
            previous = node.at("sort").get<int>();
            if (node.contains("children")) check(node.at("children"));
        }
    };
    check(full_tree());
}

TEST(RouteTree, GivesEveryNodeATitleAndAnExplicitHiddenFlag) {
    for_each_node(full_tree(), [](const nlohmann::json& node) {
        EXPECT_TRUE(node.contains("hidden") && node.at("hidden").is_boolean()) << node.at("path");
        // value("title", "") gives "" for a missing title, so missing and empty titles both fail.
        EXPECT_FALSE(node.value("title", "").empty()) << node.at("path");
    });
}

TEST(RouteTree, BuildsEveryTopLevelEntryAsAMenuGroupOfTheFrame) {
    const auto paths = nodes_by_path(full_tree());
    // Top-level entries are menu groups using "Layout" with an icon. A hidden group must redirect
    // to "noRedirect", and a visible one must redirect to a visible node anywhere in the tree.
    for (const auto& group : full_tree()) {
        EXPECT_EQ(group.at("component"), "Layout") << group.at("path");
        EXPECT_TRUE(group.contains("icon") || group.contains("svgIcon")) << group.at("path");
        const auto redirect = group.at("redirect").get<std::string>();
        if (group.at("hidden").get<bool>()) {
            EXPECT_EQ(redirect, "noRedirect") << group.at("path");
            continue;
        }
        // ASSERT ends the test at the first unknown redirect, before at() would throw.
        ASSERT_TRUE(paths.contains(redirect)) << group.at("path");
        EXPECT_FALSE(paths.at(redirect).at("hidden").get<bool>()) << group.at("path") << " opens a hidden page";
    }
}

TEST(RouteTree, HighlightsAVisibleMenuEntryOfTheSameGroupForEveryHiddenPage) {
    for (const auto& group : full_tree()) {
        // The index covers only this group's descendants, so an activeMenu target in another group
        // fails the contains check.
        const auto paths = nodes_by_path(group.at("children"));
        for (const auto& [path, node] : paths) {
            if (!node.contains("activeMenu")) continue;
            const auto target = node.at("activeMenu").get<std::string>();
            ASSERT_TRUE(paths.contains(target)) << path << " highlights " << target;
            EXPECT_FALSE(paths.at(target).at("hidden").get<bool>()) << path;
            // Only hidden pages may carry activeMenu, and the entry they highlight must be
            // visible.
            EXPECT_TRUE(node.at("hidden").get<bool>()) << path;
        }
    }
}

TEST(RouteTree, ServesEveryPathTheClientOpens) {
    // Values such as "o1" or "g1" fill parameter segments, and each path must match at least one
    // node's pattern.
    const std::vector<std::string> opened{"/sales/orders/ordersCreate",
                                          "/sales/orders/ordersList",
                                          "/sales/orders/ordersDetail/o1",
                                          "/sales/orders/refundCreate",
                                          "/sales/orders/refundList",
                                          "/sales/orders/refundDetail/o1",
                                          "/sales/report/index",
                                          "/sales/report/storeReport/c1",
                                          "/sales/report/goodsReport/g1",
                                          "/sales/report/memberReport/creator",
                                          "/purchase/orders/ordersCreate",
                                          "/purchase/orders/ordersDetail/o1",
                                          "/purchase/orders/refundCreate",
                                          "/purchase/orders/refundDetail/o1",
                                          "/store/index",
                                          "/store/detail/c1",
                                          "/supplier/index",
                                          "/system/user",
                                          "/goods/index",
                                          "/goods/create",
                                          "/goods/brand/index",
                                          "/goods/props/index",
                                          "/goods/units/index",
                                          "/stock/index",
                                          "/stock/goods/detail/g1",
                                          "/stock/goods/detail/g1/s1",
                                          "/stock/goods/batch-list",
                                          "/stock/goods/batch-detail/b1",
                                          "/stock/goods/serial-list",
                                          "/stock/goods/serial-detail/s1",
                                          "/stock/orders/create",
                                          "/stock/orders/detail/s1",
                                          "/stock/transfer/create",
                                          "/stock/transfer/detail/t1",
                                          "/stock/invetak/create",
                                          "/stock/invetak/detail/i1",
                                          "/finance/receipt/create",
                                          "/finance/receipt/detail/r1",
                                          "/finance/payment/create",
                                          "/finance/payment/detail/p1",
                                          "/finance/chargeoff/create",
                                          "/finance/chargeoff/detail/c1",
                                          "/finance/dailyIncpay/create",
                                          "/finance/dailyIncpay/detail/d1",
                                          "/finance/dailyIncpay/subject",
                                          "/finance/transfer/detail/t1",
                                          "/finance/account/index",
                                          "/deliver/index",
                                          "/deliver/detail/d1",
                                          "/deliver/address/index",
                                          "/deliver/template/index",
                                          "/extends/applySet/deliver",
                                          "/system/dict/index",
                                          "/system/printer/index",
                                          "/file",
                                          "/file/detail",
                                          "/user/account",
                                          "/result/error/403"};
    for (const auto& path : opened) EXPECT_TRUE(routed(path)) << path;
    // This path fails because the required ":id" segment of the stock detail pattern has nothing
    // to match.
    EXPECT_FALSE(routed("/stock/goods/detail")) << "a stock detail needs its goods id";
}

// A document's detail opened without its id reaches the page, which says so, instead of "not found".
TEST(RouteTree, OpensEveryDocumentDetailWithoutAnId) {
    // Each bare detail path must match some node, so its id segment has to be optional or another
    // node must serve the bare path.
    for (const char* path :
         {"/sales/orders/ordersDetail", "/sales/orders/refundDetail", "/purchase/orders/ordersDetail", "/purchase/orders/refundDetail",
          "/stock/orders/detail", "/stock/transfer/detail", "/stock/invetak/detail", "/finance/receipt/detail", "/finance/payment/detail",
          "/finance/chargeoff/detail", "/finance/dailyIncpay/detail", "/finance/transfer/detail", "/deliver/detail"})
        EXPECT_TRUE(routed(path)) << path;
}

TEST(RouteTree, NamesEachRouteAfterTheScreenItCaches) {
    // Some names follow the derived form, and others must come from the node's own "name".
    // "/stock/warehouse/index" would derive "StockWarehouseIndex" but must be "WarehouseList".
    // "/sales/orders/ordersDetail/:id?" would derive "SalesOrdersOrdersDetailId" but must be
    // "SalesOrdersDetailId".
    const std::map<std::string, std::string> declared{{"/sales/orders/ordersCreate", "SalesOrdersOrdersCreate"},
                                                      {"/sales/orders/ordersList", "SalesOrdersOrdersList"},
                                                      {"/sales/orders/ordersDetail/:id?", "SalesOrdersDetailId"},
                                                      {"/sales/orders/refundList", "SalesOrdersRefundList"},
                                                      {"/sales/orders/refundDetail/:id?", "SalesRefundDetailId"},
                                                      {"/sales/report/index", "SalesReportIndex"},
                                                      {"/sales/report/storeReport/:targetId", "SalesReportStoreReportTargetId"},
                                                      {"/purchase/orders/ordersCreate", "PurchaseOrdersOrdersCreate"},
                                                      {"/store/index", "StoreIndex"},
                                                      {"/goods/index", "GoodsIndex"},
                                                      {"/goods/create", "GoodsCreate"},
                                                      {"/stock/index", "StockIndex"},
                                                      {"/stock/goods/detail/:id/:skuId?", "StockGoodsDetailId"},
                                                      {"/stock/orders/index", "StockOrdersIndex"},
                                                      {"/stock/goods/batch-list", "StockBatchList"},
                                                      {"/stock/warehouse/index", "WarehouseList"},
                                                      {"/finance/receipt/index", "FinanceReceiptIndex"},
                                                      {"/finance/receipt/detail/:id?", "FinanceReceiptDetailId"},
                                                      {"/finance/report/settleReport", "FinanceReportSettleReport"},
                                                      {"/deliver/index", "DeliverOrdersIndex"},
                                                      {"/system/user", "SystemUser"},
                                                      {"/system/menu", "SystemMenu"}};
    const auto paths = nodes_by_path(full_tree());
    for (const auto& [path, name] : declared) {
        // ASSERT stops the test at the first missing path, before at() would throw.
        ASSERT_TRUE(paths.contains(path)) << path;
        EXPECT_EQ(route_name_of(paths.at(path)), name) << path;
    }
}

TEST(RouteNames, AreDerivedAsTheClientDerivesThem) {
    EXPECT_EQ(route_name_of_path("/sales/orders"), "SalesOrders");
    EXPECT_EQ(route_name_of_path("/sales/orders/ordersList"), "SalesOrdersOrdersList");
    // '/' and '-' end words and the letter-digit changes split "b2c", giving "a", "b", "2", "c",
    // which join as "AB2C".
    EXPECT_EQ(route_name_of_path("/a-b2c"), "AB2C");
    EXPECT_EQ(route_name_of_path("https://example.com/x"), "");
}

}  // namespace
