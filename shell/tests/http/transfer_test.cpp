/*
 * Tests transfer(), which makes one HTTP call from a Request, streams body chunks into a BodySink
 * and returns the ResponseHead or an error. run() collects the body into a string, using a
 * Cancellation that is never triggered. The cases cover the returned status, headers and body,
 * what gets sent, redirect limits, refusal of malformed requests, an unreachable server, a
 * connection that never completes, and cancellation both during and before a call.
 */
#include "shell/http/transfer.hpp"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "http/local_server.hpp"

namespace shell::http {
namespace {

using shell::testing::Gate;
using shell::testing::LocalServer;

struct Received {
    Expected<ResponseHead> head;
    std::string body;
};

// Only the chunk callback of the sink is set, and chunks are appended in the order they arrive.
Received run(const Request& request, const Cancellation& cancellation = Cancellation()) {
    std::string body;
    BodySink sink{{}, [&body](std::span<const std::uint8_t> chunk) { body.append(chunk.begin(), chunk.end()); }};
    auto head = transfer(request, cancellation, sink);
    return {std::move(head), std::move(body)};
}

// Keeps every value of a repeated header, in order. The name must match exactly, so the match is
// case sensitive.
std::vector<std::string> values_of(const Headers& headers, const std::string& name) {
    std::vector<std::string> values;
    for (const auto& [key, value] : headers) {
        if (key == name) values.push_back(value);
    }
    return values;
}

TEST(Transfer, ReturnsStatusHeadersAndBody) {
    LocalServer server([](httplib::Server& routes) {
        routes.Get("/item", [](const httplib::Request&, httplib::Response& res) {
            res.status = 201;
            res.set_header("X-Tag", "one");
            res.set_header("X-Tag", "two");
            res.set_content("hello", "text/plain");
        });
    });
    auto received = run({.url = server.url("/item")});
    ASSERT_TRUE(received.head) << received.head.error().message;
    EXPECT_EQ(received.head->status, 201u);
    // Status 201 maps to the reason text "Created", and the content length of 5 is the length of
    // "hello".
    EXPECT_EQ(received.head->status_text, "Created");
    EXPECT_EQ(received.head->url, server.url("/item"));
    EXPECT_EQ(received.head->content_length, 5u);
    EXPECT_EQ(values_of(received.head->headers, "X-Tag"), (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(received.body, "hello");
}

TEST(Transfer, SendsMethodHeadersAndBinaryBody) {
    LocalServer server([](httplib::Server& routes) {
        routes.Put("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(
                req.method + "|" + req.get_header_value("Content-Type") + "|" + req.get_header_value("X-Custom") + "|" + req.body,
                "application/octet-stream");
        });
    });
    // The echo joins the method, two headers and the body with "|". That gives 4 + 19 + 3 + 3 = 29
    // bytes, and the length is passed to std::string because the NUL byte would end a C string.
    // The caller's Content-Length of 999 does not stop the three-byte body from arriving.
    Request request{.method = "PUT",
                    .url = server.url("/echo"),
                    .headers = {{"Content-Type", "application/x-test"}, {"X-Custom", "v1"}, {"Content-Length", "999"}},
                    .body = std::vector<std::uint8_t>{'a', 0, 'b'}};
    auto received = run(request);
    ASSERT_TRUE(received.head) << received.head.error().message;
    EXPECT_EQ(received.body, std::string("PUT|application/x-test|v1|a\0b", 29));
}

TEST(Transfer, FollowsRedirectionsUpToTheLimit) {
    LocalServer server([](httplib::Server& routes) {
        routes.Get("/hop1", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hop2"); });
        routes.Get("/hop2", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/end"); });
        routes.Get("/end", [](const httplib::Request&, httplib::Response& res) { res.set_content("end", "text/plain"); });
    });
    struct Case {
        std::optional<std::uint32_t> limit;
        unsigned status;
        std::string url;
        std::string error;
    };
    // With no limit, both hops to /end are followed. A limit of 2 just covers them, and 0 returns
    // the first 302 with the starting URL. A limit of 1 runs out at the second hop and fails.
    const Case cases[] = {
        {std::nullopt, 200, server.url("/end"), ""},
        {2, 200, server.url("/end"), ""},
        {0, 302, server.url("/hop1"), ""},
        {1, 0, "", "too many redirects"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.limit ? std::to_string(*c.limit) : "default");
        auto received = run({.url = server.url("/hop1"), .max_redirections = c.limit});
        if (!c.error.empty()) {
            ASSERT_FALSE(received.head);
            EXPECT_EQ(received.head.error().message, c.error);
            continue;
        }
        ASSERT_TRUE(received.head) << received.head.error().message;
        EXPECT_EQ(received.head->status, c.status);
        EXPECT_EQ(received.head->url, c.url);
    }
}

TEST(Transfer, RefusesMalformedRequestsBeforeSending) {
    // The cases put a space, CR LF or nothing in the method, a colon in a header name, and CR LF
    // in a header value. Others use a non-HTTP scheme, text that is no URL, and a URL with no
    // host. Each must fail both validate() and transfer().
    const Request cases[] = {
        {.method = "GE T", .url = "http://127.0.0.1:1/"},
        {.method = "GET\r\nX-Injected: 1", .url = "http://127.0.0.1:1/"},
        {.method = "", .url = "http://127.0.0.1:1/"},
        {.url = "http://127.0.0.1:1/", .headers = {{"Bad:Name", "v"}}},
        {.url = "http://127.0.0.1:1/", .headers = {{"X-Ok", "v\r\nX-Injected: 1"}}},
        {.url = "file:///etc/passwd"},
        {.url = "not a url"},
        {.url = "http:///nohost"},
    };
    for (const auto& request : cases) {
        SCOPED_TRACE(request.method + " " + request.url);
        EXPECT_FALSE(validate(request));
        EXPECT_FALSE(run(request).head);
    }
}

TEST(Transfer, ReportsAnUnreachableServer) {
    std::string url;
    {
        LocalServer closed([](httplib::Server&) {});
        url = closed.url("/");
    }
    auto received = run({.url = url});
    ASSERT_FALSE(received.head);
    EXPECT_FALSE(received.head.error().message.empty());
}

// A listener that never accepts, with its queue filled by one connection:
// the kernel drops further handshakes, so a new connection never completes.
class FullListener {
public:
    // The zeroed address has port 0, so bind lets the kernel pick a free port, which getsockname
    // then reads back.
    FullListener() {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        bind(listener_, reinterpret_cast<sockaddr*>(&address), length);
        listen(listener_, 0);
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        connect(filler_, reinterpret_cast<sockaddr*>(&address), length);
    }
    ~FullListener() {
        close(filler_);
        close(listener_);
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

private:
    // The default member initializers open both sockets in declaration order, before the
    // constructor body runs.
    int listener_ = socket(AF_INET, SOCK_STREAM, 0);
    int filler_ = socket(AF_INET, SOCK_STREAM, 0);
    int port_ = 0;
};

TEST(Transfer, GivesUpOnAConnectionThatDoesNotComplete) {
    FullListener listener;
    // 200 ms keeps the test short. The error text must be exactly "connection timed out".
    auto received = run({.url = listener.url(), .connect_timeout = std::chrono::milliseconds(200)});
    ASSERT_FALSE(received.head);
    EXPECT_EQ(received.head.error().message, "connection timed out");
}

TEST(Transfer, StopsWhenCancelled) {
    Gate release;
    LocalServer server([&release](httplib::Server& routes) {
        routes.Get("/slow", [&release](const httplib::Request&, httplib::Response& res) {
            // The first call writes "first", and any later call blocks on the gate and then ends
            // the stream. The sink cancels on that first chunk, so transfer() must return while
            // the server is still held.
            res.set_chunked_content_provider("text/plain", [&release](size_t offset, httplib::DataSink& sink) {
                if (offset > 0) {
                    release.wait();
                    return false;
                }
                return sink.write("first", 5);
            });
        });
    });
    Cancellation cancellation;
    std::string body;
    BodySink sink{{}, [&](std::span<const std::uint8_t> chunk) {
                      body.append(chunk.begin(), chunk.end());
                      cancellation.cancel();
                  }};
    auto head = transfer({.url = server.url("/slow")}, cancellation, sink);
    // The gate opens only after transfer() has returned, so the cancel is what ended the call.
    release.open();
    ASSERT_FALSE(head);
    EXPECT_EQ(head.error().message, "request cancelled");
    EXPECT_EQ(body, "first");

    // The Cancellation stays cancelled, so reusing it fails the next call with the same message.
    auto early = run({.url = server.url("/slow")}, cancellation);
    ASSERT_FALSE(early.head);
    EXPECT_EQ(early.head.error().message, "request cancelled");
}

}  // namespace
}  // namespace shell::http
