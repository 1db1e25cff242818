/*
 * Checks filter_routes, which takes a route tree and Rights and returns a pruned copy. It drops
 * nodes whose permission the rights do not meet and removes Layout groups left with no child. It
 * also adjusts the redirect and hidden flag of groups that survive. A shared fixture covers single
 * codes, code lists, empty permissions, parents with their own code and a node with only a
 * redirect. Separate trees test the rewriting of redirect and hidden.
 */
#include "route_filter.hpp"

#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

namespace {

using cloud::catalogue::filter_routes;
using cloud::catalogue::Rights;

// Parsed once into a function-local static and shared by every test. The field test relies on
// filter_routes leaving it unchanged.
const nlohmann::json& fixture() {
    // An empty-string permission (/d) is open to everyone, while an empty list (/e) is shown only
    // in the all-rights case. /f has no component.
    static const auto tree = nlohmann::json::parse(R"([
    {"path": "/a", "component": "Layout", "children": [
      {"path": "/a/list", "component": "a/list", "permission": "a-query"},
      {"path": "/a/create", "component": "a/create", "permission": ["a-create", "a-edit"]},
      {"path": "/a/open", "component": "a/open"}]},
    {"path": "/b", "component": "Layout", "permission": "b-manage", "children": [
      {"path": "/b/list", "component": "b/list", "permission": "b-query"}]},
    {"path": "/c", "component": "Layout", "children": [
      {"path": "/c/list", "component": "c/list", "permission": "c-query"}]},
    {"path": "/d", "component": "d/index", "permission": "", "children": [
      {"path": "/d/more", "component": "d/more", "permission": "d-more"}]},
    {"path": "/e", "component": "e/index", "permission": []},
    {"path": "/f", "redirect": "/f/target", "permission": "f-query"}
  ])");
    return tree;
}

// Walks depth-first with each parent before its children, so the expected vectors list a group
// followed by its pages.
void collect_paths(const nlohmann::json& nodes, std::vector<std::string>& paths) {
    for (const auto& node : nodes) {
        paths.push_back(node.at("path").get<std::string>());
        if (node.contains("children")) collect_paths(node.at("children"), paths);
    }
}

std::vector<std::string> visible_paths(const Rights& rights) {
    std::vector<std::string> paths;
    collect_paths(filter_routes(fixture(), rights), paths);
    return paths;
}

struct FilterCase {
    const char* label;
    Rights rights;
    std::vector<std::string> visible;
};

void PrintTo(const FilterCase& c, std::ostream* out) { *out << c.label; }

Rights holding(std::initializer_list<const char*> codes) {
    Rights rights;
    for (const auto* code : codes) rights.codes.emplace(code);
    return rights;
}

// Sets the first member of Rights and holds no codes; the last table case expects this to reveal
// every node.
Rights everything() { return Rights{true, {}}; }

class RouteFilter : public testing::TestWithParam<FilterCase> {};

TEST_P(RouteFilter, KeepsWhatTheRightsAllow) { EXPECT_EQ(visible_paths(GetParam().rights), GetParam().visible) << GetParam().label; }

// a-edit alone reaches /a/create because a list needs any one of its codes. b-query alone does not
// show /b/list while the parent's b-manage is missing. b-manage alone drops /b, since no child is
// left.
INSTANTIATE_TEST_SUITE_P(
    Rights, RouteFilter,
    testing::Values(FilterCase{"no code: open pages only, empty groups gone", holding({}), {"/a", "/a/open", "/d"}},
                    FilterCase{"a single held code", holding({"a-query"}), {"/a", "/a/list", "/a/open", "/d"}},
                    FilterCase{"any code of a list", holding({"a-edit"}), {"/a", "/a/create", "/a/open", "/d"}},
                    FilterCase{"child held, parent not", holding({"b-query"}), {"/a", "/a/open", "/d"}},
                    FilterCase{"parent held, no child left", holding({"b-manage"}), {"/a", "/a/open", "/d"}},
                    FilterCase{"parent and child held", holding({"b-manage", "b-query"}), {"/a", "/a/open", "/b", "/b/list", "/d"}},
                    FilterCase{"a page keeps its place without children", holding({"c-query"}), {"/a", "/a/open", "/c", "/c/list", "/d"}},
                    FilterCase{"a page's own children", holding({"d-more", "f-query"}), {"/a", "/a/open", "/d", "/d/more", "/f"}},
                    FilterCase{"creator and admin",
                               everything(),
                               {"/a", "/a/list", "/a/create", "/a/open", "/b", "/b/list", "/c", "/c/list", "/d", "/d/more", "/e", "/f"}}));

TEST(RouteFilter, KeepsEveryOtherFieldOfAVisibleNode) {
    const auto kept = filter_routes(fixture(), holding({"a-query"}));
    EXPECT_EQ(kept.at(0).at("component"), "Layout");
    // The kept child must equal the source child exactly, so no field is stripped or added.
    EXPECT_EQ(kept.at(0).at("children").at(0), fixture().at(0).at("children").at(0));
    // Filtering works on a copy; the static fixture still has all three children afterwards.
    EXPECT_EQ(fixture().at(0).at("children").size(), 3U) << "the source tree is left as it was";
}

}  // namespace

namespace {

TEST(RouteFilter, PointsAGroupAtTheFirstPageLeftWhenItsOwnTargetIsGone) {
    const auto tree = nlohmann::json::parse(R"([
    {"path": "/g", "component": "Layout", "redirect": "/g/first", "children": [
      {"path": "/g/first", "component": "g/first", "hidden": false, "permission": "g-first"},
      {"path": "/g/detail", "component": "g/detail", "hidden": true},
      {"path": "/g/third", "component": "g/third", "hidden": false}]},
    {"path": "/h", "component": "Layout", "redirect": "noRedirect", "children": [
      {"path": "/h/page", "component": "h/page", "hidden": true, "permission": "h-page"},
      {"path": "/h/open", "component": "h/open", "hidden": true}]}
  ])");
    // Without g-first, /g/first is gone and the redirect moves to /g/third, skipping the hidden
    // /g/detail. /h keeps "noRedirect" as written.
    const auto without = filter_routes(tree, holding({}));
    EXPECT_EQ(without.at(0).at("redirect"), "/g/third");
    EXPECT_EQ(without.at(1).at("redirect"), "noRedirect");
    const auto with = filter_routes(tree, holding({"g-first"}));
    // When its target survives, the group keeps its own redirect.
    EXPECT_EQ(with.at(0).at("redirect"), "/g/first");
}

}  // namespace

namespace {

TEST(RouteFilter, HidesAGroupLeftWithPagesThatAreNoMenuEntries) {
    const auto tree = nlohmann::json::parse(R"([
    {"path": "/k", "component": "Layout", "redirect": "/k/list", "hidden": false, "children": [
      {"path": "/k/list", "component": "k/list", "hidden": false, "permission": "k-list"},
      {"path": "/k/entry", "component": "k/entry", "hidden": true, "permission": "k-entry"}]}
  ])");
    // Only the hidden entry page is left, so the group becomes hidden and redirects to /k/entry.
    const auto entry_only = filter_routes(tree, holding({"k-entry"}));
    ASSERT_EQ(entry_only.size(), 1U);
    EXPECT_TRUE(entry_only.at(0).at("hidden").get<bool>());
    EXPECT_EQ(entry_only.at(0).at("redirect"), "/k/entry");
    // Holding the list code too brings back a menu page, so the group is visible again.
    EXPECT_FALSE(filter_routes(tree, holding({"k-entry", "k-list"})).at(0).at("hidden").get<bool>());
}

}  // namespace
