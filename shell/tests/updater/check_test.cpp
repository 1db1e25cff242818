/*
 * Tests the updater's check(), which asks the manifest endpoints in order and keeps the first
 * document that is a valid manifest for current_target(). It reports an Update when that version
 * is newer than the current one. It returns an error when no endpoint yields a manifest, and a
 * success with no value when the release is not newer. ManifestServer counts requests, so the
 * tests can tell how many endpoints were asked.
 */
#include "shell/updater/check.hpp"

#include <gtest/gtest.h>
#include <sys/utsname.h>

#include <atomic>
#include <map>

#include "http/local_server.hpp"
#include "updater/manifest_text.hpp"

namespace shell::updater {
namespace {

using shell::testing::LocalServer;
using shell::testing::manifest;

// The test manifest, serialized once. Its download URL is only compared as text here.
const std::string newer = manifest("2.0.50", "http://127.0.0.1:1/app", "c2lnbmF0dXJl").dump();

// Removes the member that the JSON pointer names from its parent. For example,
// "/platforms/<target>/url" erases url from that platform's object.
std::string without(const std::string& pointer) {
    auto json = nlohmann::json::parse(newer);
    auto path = nlohmann::json::json_pointer(pointer);
    json[path.parent_pointer()].erase(path.back());
    return json.dump();
}

// Serves each document at its path and counts the requests.
class ManifestServer {
public:
    // documents_ and requests_ are declared before server_, so they exist before its thread serves
    // requests. Members are destroyed in reverse order, so they also outlive the server.
    explicit ManifestServer(std::map<std::string, std::string> documents)
        : documents_(std::move(documents)), server_([this](httplib::Server& routes) {
              // The ".*" route takes every path, and a path with no document gets a 404 with no
              // body.
              routes.Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
                  ++requests_;
                  auto found = documents_.find(req.path);
                  if (found == documents_.end()) {
                      res.status = 404;
                      return;
                  }
                  res.set_content(found->second, "application/json");
              });
          }) {}

    std::string url(const std::string& path) const { return server_.url(path); }
    int requests() const { return requests_; }

private:
    std::map<std::string, std::string> documents_;
    // The count is atomic because handlers run on server threads while the test reads it.
    std::atomic<int> requests_{0};
    LocalServer server_;
};

Settings settings_for(std::vector<std::string> endpoints) {
    // insecure_transport_allowed is on because LocalServer serves plain http here. The public key
    // is left empty.
    return {.endpoints = std::move(endpoints), .pubkey = "", .insecure_transport_allowed = true};
}

TEST(Check, TargetNamesThisMachine) {
    utsname machine{};
    ASSERT_EQ(uname(&machine), 0);
    EXPECT_EQ(current_target(), "linux-" + std::string(machine.machine));
}

TEST(Check, ReportsANewerRelease) {
    ManifestServer server({{"/latest.json", newer}});
    auto result = check(settings_for({server.url("/latest.json")}), "2.0.49");
    ASSERT_TRUE(result) << result.error().message;
    ASSERT_TRUE(result->has_value());
    const Update& update = **result;
    EXPECT_EQ(update.current_version, "2.0.49");
    EXPECT_EQ(update.version, "2.0.50");
    EXPECT_EQ(update.date, "2026-12-01T08:00:00Z");
    EXPECT_EQ(update.body, "修复若干问题");
    // raw_json must equal the served text exactly.
    EXPECT_EQ(update.raw_json, newer);
    EXPECT_EQ(update.download_url, "http://127.0.0.1:1/app");
    EXPECT_EQ(update.signature, "c2lnbmF0dXJl");
}

TEST(Check, NotesAndDateMayBeAbsent) {
    auto json = nlohmann::json::parse(newer);
    json.erase("notes");
    json["pub_date"] = nullptr;
    ManifestServer server({{"/latest.json", json.dump()}});
    auto result = check(settings_for({server.url("/latest.json")}), "2.0.49");
    ASSERT_TRUE(result && result->has_value());
    EXPECT_FALSE((*result)->body);
    EXPECT_FALSE((*result)->date);
}

TEST(Check, AsksTheSecondEndpointOnlyWhenTheFirstFails) {
    const std::map<std::string, std::string> first_documents = {
        {"bad JSON", "{\"version\": "},
        {"not an object", "[1, 2]"},
        {"no version", without("/version")},
        {"version not semantic", manifest("2.0", "http://x/app", "c2ln").dump()},
        {"no platforms", without("/platforms")},
        {"no release for this machine", without("/platforms/" + std::string(current_target()))},
        {"no url", without("/platforms/" + std::string(current_target()) + "/url")},
        {"no signature", without("/platforms/" + std::string(current_target()) + "/signature")},
        {"notes not text", [] {
             auto json = nlohmann::json::parse(newer);
             json["notes"] = 5;
             return json.dump();
         }()}};
    // Each bad first document must make check() move on. Two requests prove that the second
    // endpoint was asked and its manifest used.
    for (const auto& [name, document] : first_documents) {
        SCOPED_TRACE(name);
        ManifestServer server({{"/first.json", document}, {"/second.json", newer}});
        auto result = check(settings_for({server.url("/first.json"), server.url("/second.json")}), "2.0.49");
        ASSERT_TRUE(result) << result.error().message;
        ASSERT_TRUE(result->has_value());
        EXPECT_EQ((*result)->version, "2.0.50");
        EXPECT_EQ(server.requests(), 2);
    }

    ManifestServer server({{"/second.json", newer}});
    std::string unreachable;
    {
        LocalServer closed([](httplib::Server&) {});
        unreachable = closed.url("/latest.json");
    }
    // A 404 and an unreachable server also fall through to the second endpoint.
    for (const auto& first : {server.url("/missing.json"), unreachable}) {
        SCOPED_TRACE(first);
        auto result = check(settings_for({first, server.url("/second.json")}), "2.0.49");
        ASSERT_TRUE(result && result->has_value());
    }
}

TEST(Check, StopsAtTheFirstValidManifest) {
    ManifestServer server({{"/first.json", newer}, {"/second.json", "not json"}});
    auto result = check(settings_for({server.url("/first.json"), server.url("/second.json")}), "2.0.49");
    ASSERT_TRUE(result && result->has_value());
    // The second, invalid document is never requested.
    EXPECT_EQ(server.requests(), 1);
}

TEST(Check, FailsWhenNoEndpointYieldsAManifest) {
    ManifestServer server({{"/first.json", "not json"}, {"/second.json", without("/platforms")}});
    auto result = check(settings_for({server.url("/first.json"), server.url("/second.json")}), "2.0.49");
    ASSERT_FALSE(result);
    // The error names the last endpoint tried, and an empty endpoint list is an error in itself.
    EXPECT_NE(result.error().message.find("/second.json"), std::string::npos);
    EXPECT_FALSE(check(settings_for({}), "2.0.49"));
}

TEST(Check, NoUpdateUnlessNewer) {
    // An equal version, an older one and a pre-release of the same version all give success with
    // no update. By semantic versioning, 2.0.49-rc.1 ranks below 2.0.49.
    for (const char* published : {"2.0.49", "2.0.48", "1.9.99", "2.0.49-rc.1"}) {
        SCOPED_TRACE(published);
        ManifestServer server({{"/latest.json", manifest(published, "http://x/app", "c2ln").dump()}});
        auto result = check(settings_for({server.url("/latest.json")}), "2.0.49");
        ASSERT_TRUE(result) << result.error().message;
        EXPECT_FALSE(result->has_value());
    }
}

TEST(Check, RefusesAnInvalidCurrentVersion) {
    ManifestServer server({{"/latest.json", newer}});
    EXPECT_FALSE(check(settings_for({server.url("/latest.json")}), "latest"));
}

TEST(Check, PlainHttpNeedsTheSetting) {
    ManifestServer server({{"/latest.json", newer}});
    auto settings = settings_for({server.url("/latest.json")});
    settings.insecure_transport_allowed = false;
    auto result = check(settings, "2.0.49");
    ASSERT_FALSE(result);
    // No request is made at all, because plain http is refused before anything is sent.
    EXPECT_EQ(server.requests(), 0);
}

}  // namespace
}  // namespace shell::updater
