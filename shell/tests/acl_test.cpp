/*
 * Tests the ACL module. Most tests use the shipped capability table, read once from the file named
 * by CAPABILITIES_JSON. They check how many grants it holds and that certain command keys are
 * present. They check that local pages may call granted commands from any window while remote
 * pages may call none, and which path scopes commands receive. A small inline table shows the
 * window-pattern, remote-URL and scope-merging rules. Further tests cover the refusal message,
 * malformed tables throwing, and glob matching.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "shell/acl.hpp"

namespace {

using shell::acl::Caller;

// An unreadable path gives an empty string, which parse rejects by throwing, as the malformed-data
// test shows for "".
std::string read(const char* path) {
    std::ifstream in(path);
    std::stringstream out;
    out << in.rdbuf();
    return out.str();
}

// Parsed once on first use and shared by every test that calls it.
const shell::acl::Table& shipped() {
    static const shell::acl::Table table = shell::acl::parse(read(CAPABILITIES_JSON));
    return table;
}

Caller local(std::string_view label) { return {label, true, "app://localhost"}; }
Caller remote(std::string_view label, std::string_view url) { return {label, false, url}; }

TEST(ShippedGrants, HoldEveryCommandKey) {
    // An exact count, so adding or removing a grant in the shipped file means changing this
    // number.
    EXPECT_EQ(shipped().grants.size(), 151u);
    for (const char* key : {"plugin:window|close",
                            "plugin:window|minimize",
                            "plugin:window|toggle_maximize",
                            "plugin:window|start_dragging",
                            "plugin:window|internal_toggle_maximize",
                            "plugin:window|get_all_windows",
                            "plugin:webview|create_webview_window",
                            "plugin:event|listen",
                            "plugin:event|unlisten",
                            "plugin:dialog|save",
                            "plugin:fs|write_file",
                            "plugin:http|fetch",
                            "plugin:http|fetch_send",
                            "plugin:http|fetch_read_body",
                            "plugin:http|fetch_cancel",
                            "plugin:shell|open",
                            "plugin:updater|check",
                            "plugin:updater|download_and_install",
                            "plugin:process|restart",
                            "plugin:resources|close"})
        EXPECT_TRUE(shipped().grants.contains(key)) << key;
}

TEST(ShippedGrants, AllowLocalPagesInAnyWindowAndNoRemotePage) {
    struct Case {
        const char* key;
        Caller caller;
        bool allowed;
    };
    const Case cases[] = {
        {"plugin:window|minimize", local("main"), true},
        {"plugin:window|close", local("printWindow"), true},
        {"plugin:updater|check", local("webWin"), true},
        {"plugin:notification|notify", local("main"), true},
        {"plugin:window|set_focus", local("main"), false},
        {"plugin:window|show", local("main"), false},
        {"plugin:shell|spawn", local("main"), false},
        {"plugin:fs|read", local("main"), false},
        {"plugin:window|minimize", local(""), true},
        {"window|minimize", local("main"), false},
        {"plugin:window|minimize", remote("webWin", "https://example.com"), false},
        {"plugin:window|minimize", remote("main", "http://127.0.0.1:8790"), false},
        {"plugin:window|minimize", remote("main", "blob://x"), false},
        {"plugin:window|minimize", remote("main", "null"), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shell::acl::check(shipped(), c.key, c.caller).has_value(), c.allowed)
            << c.key << " from " << c.caller.label << " at " << c.caller.url;
}

TEST(ShippedGrants, HandScopesToTheirCommands) {
    // fs|exists gets its own scoped patterns in addition to the global ones.
    auto exists = shell::acl::check(shipped(), "plugin:fs|exists", local("main"));
    ASSERT_TRUE(exists);
    for (const char* pattern : {"$APPDATA/*", "$RESOURCE/*", "$APPLOG/**"})
        EXPECT_NE(std::find(exists->allow.begin(), exists->allow.end(), pattern), exists->allow.end()) << pattern;

    auto write = shell::acl::check(shipped(), "plugin:fs|write_file", local("main"));
    ASSERT_TRUE(write);
    // write_file has no scope of its own, so all 15 patterns come from the global fs scope.
    EXPECT_EQ(write->allow.size(), 15u);  // the global scope alone

    auto fetch = shell::acl::check(shipped(), "plugin:http|fetch", local("printWindow"));
    ASSERT_TRUE(fetch);
    EXPECT_EQ(fetch->allow.size(), 6u);
}

// A table with remote contexts and window patterns, to show the matching rules.
constexpr const char* mixed = R"json({
  "capabilities": [
    {"identifier": "remote", "windows": ["web*"], "local": false, "remote": ["https://*"],
     "commands": {"window": ["close"]}},
    {"identifier": "main-only", "windows": ["main"], "local": true,
     "commands": {"updater": ["check"]}, "scoped": [{"command": "fs|exists", "allow": ["/data/*"]}]}
  ],
  "global": {"fs": {"allow": ["/global/**"], "deny": ["/global/secret"]}}
})json";

TEST(GrantCheck, MatchesContextsAndWindowPatterns) {
    const auto table = shell::acl::parse(mixed);
    struct Case {
        const char* key;
        Caller caller;
        bool allowed;
    };
    const Case cases[] = {
        {"plugin:window|close", remote("webWin", "https://shop.example"), true},
        {"plugin:window|close", remote("webWin", "https://shop.example:8443"), true},
        {"plugin:window|close", remote("webWin", "http://shop.example"), false},
        {"plugin:window|close", remote("main", "https://shop.example"), false},
        {"plugin:window|close", local("webWin"), false},
        {"plugin:updater|check", local("main"), true},
        {"plugin:updater|check", local("main2"), false},
        {"plugin:updater|check", remote("main", "https://shop.example"), false},
        {"plugin:fs|exists", local("main"), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shell::acl::check(table, c.key, c.caller).has_value(), c.allowed)
            << c.key << " from " << c.caller.label << " at " << c.caller.url;

    auto scope = shell::acl::check(table, "plugin:fs|exists", local("main"));
    // The capability's own allow patterns come first, followed by the global ones; deny comes from
    // the global scope.
    EXPECT_EQ(scope->allow, (std::vector<std::string>{"/data/*", "/global/**"}));
    EXPECT_EQ(scope->deny, (std::vector<std::string>{"/global/secret"}));
}

TEST(GrantCheck, RefusalNamesTheCommand) {
    EXPECT_EQ(shell::acl::refusal("plugin:window|set_focus"), "plugin:window|set_focus not allowed by ACL");
}

TEST(GrantData, MalformedDataFailsTheBuildOfTheContext) {
    // Cases in order: empty text, an object with no capabilities, windows given as a string
    // instead of a list, and capabilities given as a number.
    for (const char* bad : {"", "{}", R"({"capabilities": [{"windows": "main"}]})", "{\"capabilities\": 3}"})
        EXPECT_THROW(shell::acl::parse(bad), std::runtime_error) << bad;
}

TEST(Glob, StarStaysInOneLevelAndDoubleStarCrossesLevels) {
    struct Case {
        const char* pattern;
        const char* text;
        bool matches;
    };
    const Case cases[] = {
        {"/a/*", "/a/b", true},
        {"/a/*", "/a/b/c", false},
        {"/a/*", "/a/", true},
        {"/a/**", "/a/b/c", true},
        {"/a/**", "/a", false},
        {"/a", "/a", true},
        {"/a", "/ab", false},
        {"*", "main", true},
        {"print-*", "print-win", true},
        {"/a/*.txt", "/a/x.txt", true},
        {"/a/*.txt", "/a/x.txt.gz", false},
    };
    for (const Case& c : cases) EXPECT_EQ(shell::acl::glob(c.pattern, c.text), c.matches) << c.pattern << " " << c.text;
}

}  // namespace
