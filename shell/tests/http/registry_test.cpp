/*
 * Tests Registry, which splits one HTTP exchange into ids. fetch() checks a request and returns a
 * request id, send() runs it and returns the response with a new body id, and read_body() returns
 * the body. The tests expect each id to work once and then be gone. cancel() must accept either
 * kind of id or an unknown one, and a cancel during send() must end it with "request cancelled".
 */
#include "shell/http/registry.hpp"

#include <gtest/gtest.h>

#include <future>
#include <string>
#include <thread>
#include <vector>

#include "http/local_server.hpp"

namespace shell::http {
namespace {

using shell::testing::Gate;
using shell::testing::LocalServer;

std::string text(const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// Returning by value works although LocalServer cannot be copied, since a prvalue return needs no
// copy or move in C++17. The route echoes the captured word as both the X-Path header and the
// body.
LocalServer echo_server() {
    return LocalServer([](httplib::Server& routes) {
        routes.Get(R"(/echo/(\w+))", [](const httplib::Request& req, httplib::Response& res) {
            res.set_header("X-Path", req.matches[1].str());
            res.set_content(req.matches[1].str(), "text/plain");
        });
    });
}

TEST(Registry, FetchSendReadFreesEachResourceAfterUse) {
    LocalServer server([](httplib::Server& routes) {
        routes.Get("/file", [](const httplib::Request&, httplib::Response& res) { res.set_content("content", "text/plain"); });
    });
    Registry registry;
    auto rid = registry.fetch({.url = server.url("/file")});
    ASSERT_TRUE(rid);
    auto response = registry.send(*rid);
    ASSERT_TRUE(response) << response.error().message;
    EXPECT_EQ(response->status, 200u);
    EXPECT_EQ(response->status_text, "OK");
    EXPECT_EQ(response->url, server.url("/file"));
    EXPECT_NE(response->rid, *rid);

    auto body = registry.read_body(response->rid);
    ASSERT_TRUE(body);
    EXPECT_EQ(text(*body), "content");

    // send() consumed the request id and read_body() consumed the body id. A request id is never
    // accepted as a body id.
    EXPECT_FALSE(registry.send(*rid));
    EXPECT_FALSE(registry.read_body(response->rid));
    EXPECT_FALSE(registry.read_body(*rid));
}

TEST(Registry, RefusesMalformedRequestsAndUnknownIds) {
    Registry registry;
    EXPECT_FALSE(registry.fetch({.url = "file:///etc/passwd"}));
    EXPECT_FALSE(registry.fetch({.method = "GET /x", .url = "http://127.0.0.1:1/"}));
    EXPECT_FALSE(registry.send(42));
    EXPECT_FALSE(registry.read_body(42));
    registry.cancel(42);
}

TEST(Registry, TransportFailureFreesTheRequest) {
    std::string url;
    {
        // The server starts and stops inside this block, so the URL names a port whose server has
        // been stopped.
        LocalServer closed([](httplib::Server&) {});
        url = closed.url("/");
    }
    Registry registry;
    auto rid = registry.fetch({.url = url});
    ASSERT_TRUE(rid);
    EXPECT_FALSE(registry.send(*rid));
    auto again = registry.send(*rid);
    ASSERT_FALSE(again);
    // The second send fails as an unknown id, not as a cancelled one, which shows that the failed
    // send removed the entry.
    EXPECT_NE(again.error().message, "request cancelled");
}

TEST(Registry, CancelBeforeSendAndCancelOfABody) {
    auto server = echo_server();
    Registry registry;
    auto rid = registry.fetch({.url = server.url("/echo/a")});
    ASSERT_TRUE(rid);
    registry.cancel(*rid);
    EXPECT_FALSE(registry.send(*rid));

    auto second = registry.fetch({.url = server.url("/echo/b")});
    auto response = registry.send(*second);
    ASSERT_TRUE(response);
    registry.cancel(response->rid);
    EXPECT_FALSE(registry.read_body(response->rid));
}

TEST(Registry, CancelAbortsASendInFlight) {
    Gate release;
    std::promise<void> entered;
    LocalServer server([&](httplib::Server& routes) {
        routes.Get("/hang", [&](const httplib::Request&, httplib::Response& res) {
            entered.set_value();
            release.wait();
            res.set_content("late", "text/plain");
        });
    });
    Registry registry;
    auto rid = registry.fetch({.url = server.url("/hang")});
    ASSERT_TRUE(rid);
    // The handler sets entered before it blocks on the gate, so cancel() runs while send() is
    // waiting on the server. The gate opens only after send() returns, which lets the held handler
    // finish before the server is destroyed.
    auto sending = std::async(std::launch::async, [&] { return registry.send(*rid); });
    entered.get_future().wait();
    registry.cancel(*rid);
    auto response = sending.get();
    release.open();
    ASSERT_FALSE(response);
    EXPECT_EQ(response.error().message, "request cancelled");
}

std::string label(int i) {
    std::string text = "t";
    text += std::to_string(i);
    return text;
}

// Eight threads share one registry. Each returns its echoed body or the error text, so a mismatch
// shows which step failed, and comparing by index checks that no thread got another thread's body.
TEST(Registry, ServesManyThreadsAtOnce) {
    auto server = echo_server();
    Registry registry;
    std::vector<std::future<std::string>> results;
    for (int i = 0; i < 8; ++i) {
        results.push_back(std::async(std::launch::async, [&, i]() -> std::string {
            auto rid = registry.fetch({.url = server.url("/echo/" + label(i))});
            if (!rid) return rid.error().message;
            auto response = registry.send(*rid);
            if (!response) return response.error().message;
            auto body = registry.read_body(response->rid);
            return body ? text(*body) : body.error().message;
        }));
    }
    for (int i = 0; i < 8; ++i) EXPECT_EQ(results[i].get(), label(i));
}

}  // namespace
}  // namespace shell::http
