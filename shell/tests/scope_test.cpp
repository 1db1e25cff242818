/*
 * Tests the path and URL scope checks against fixed folder variables. A Scope holds an allow list
 * and a deny list of patterns. Paths are normalized first, and a failed normalization counts as
 * denied. own_page() is checked on its own, without any scope.
 */
#include <gtest/gtest.h>

#include "shell/scope.hpp"

namespace {

// Each variable maps to one absolute folder, so every case resolves to a known path.
const shell::scope::PathVariables folders{
    {"$APPDATA", "/home/u/.local/share/com.ovtk.vtrpcapp"},
    {"$APPCONFIG", "/home/u/.config/com.ovtk.vtrpcapp"},
    {"$RESOURCE", "/opt/vtrpcapp"},
};

bool allowed(const shell::acl::Scope& scope, const char* path) {
    auto normal = shell::scope::normalize(path);
    // The && skips path_allowed when normalize() fails, as it does for a relative or empty path.
    return normal && shell::scope::path_allowed(scope, folders, *normal);
}

TEST(PathScope, ResolvesFoldersAndLevels) {
    // A single * matches one level, so a file directly in the folder passes while one in a
    // subfolder fails.
    const shell::acl::Scope exists{{"$APPDATA/*", "$RESOURCE/*"}, {}};
    const shell::acl::Scope global{{"$APPDATA", "$APPDATA/**", "$APPCONFIG", "$APPCONFIG/**"}, {}};
    struct Case {
        const shell::acl::Scope* scope;
        const char* path;
        bool allowed;
    };
    const Case cases[] = {
        {&exists, "/opt/vtrpcapp/icon.png", true},
        {&exists, "/opt/vtrpcapp/icons/icon.png", false},
        {&exists, "/home/u/.local/share/com.ovtk.vtrpcapp/a.json", true},
        {&global, "/home/u/.local/share/com.ovtk.vtrpcapp/x/y/z.xlsx", true},
        {&global, "/home/u/.local/share/com.ovtk.vtrpcapp", true},
        {&global, "/home/u/.local/share/com.ovtk.vtrpcapp/", true},
        {&global, "/home/u/.local/share/com.ovtk.vtrpcapp/../../../.bashrc", false},
        {&global, "/home/u/.local/share/com.ovtk.vtrpcapp/./a/../b.txt", true},
        {&global, "/home/u/.local/share/com.ovtk.vtrpcapp-other/b.txt", false},
        {&global, "/tmp/report.xlsx", false},
        {&global, "relative/path.txt", false},
        {&global, "", false},
    };
    for (const Case& c : cases) EXPECT_EQ(allowed(*c.scope, c.path), c.allowed) << c.path;
}

TEST(PathScope, DenyWins) {
    // The deny pattern overrides the broader allow for anything under secret.
    const shell::acl::Scope scope{{"$APPDATA/**"}, {"$APPDATA/secret/**"}};
    EXPECT_TRUE(allowed(scope, "/home/u/.local/share/com.ovtk.vtrpcapp/open/a"));
    EXPECT_FALSE(allowed(scope, "/home/u/.local/share/com.ovtk.vtrpcapp/secret/a"));
}

TEST(UrlScope, AllowsWebAddressesAndTheAppOriginOnly) {
    const shell::acl::Scope http{{"https://**", "http://**", "https://*:*", "http://*:*", "blob:http://*:*", "app://localhost/**"}, {}};
    struct Case {
        const char* url;
        bool allowed;
    };
    const Case cases[] = {
        {"https://example.com/a/b?c=1", true},
        {"https://example.com:8443/file.xlsx", true},
        {"http://127.0.0.1:8791/x.png", true},
        {"blob:http://127.0.0.1:5173/8a4e-11", true},
        {"app://localhost/static/excel/goods-template.xlsx", true},
        {"file:///etc/passwd", false},
        {"ftp://example.com/x", false},
        {"blob:app://localhost/uuid", false},
        {"https://exa mple.com/", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(shell::scope::url_allowed(http, c.url), c.allowed) << c.url;
}

TEST(OwnPage, AdmitsTheAppOriginItsBlobsAndEmptyFramesOnly) {
    struct Case {
        const char* url;
        bool allowed;
    };
    const Case cases[] = {
        {"app://localhost/index.html#/home", true},
        {"app://localhost/", true},
        {"blob:app://localhost/6f1c-22", true},
        {"about:blank", true},
        {"about:srcdoc", true},
        {"app://localhost", false},
        {"app://localhost.example.com/", false},
        {"app://localhost:8080/", false},
        {"app://localhost@127.0.0.1/", false},
        {"app://other/index.html", false},
        {"blob:http://127.0.0.1:5173/6f1c-22", false},
        {"blob:blob:app://localhost/6f1c-22", false},
        {"blob:about:blank", false},
        {"http://127.0.0.1:8765/", false},
        {"https://example.com/app://localhost/", false},
        {"data:text/html,<b>x</b>", false},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"about:config", false},
        {"about:blank?x", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(shell::scope::own_page(c.url), c.allowed) << c.url;
}

}  // namespace
