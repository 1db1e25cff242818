/*
 * Drives download() against a LocalServer that serves one package two ways: with a stated length,
 * and in chunks without one. Each call records its progress callbacks in a Recorded. The tests
 * check that start fires once, with the length when the response gives one. They check that the
 * received sizes add up to the package. They also check that error statuses and refused schemes
 * fail before start, and that cancelling stops a transfer already under way.
 */
#include "shell/updater/download.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "http/local_server.hpp"

namespace shell::updater {
namespace {

using shell::testing::LocalServer;

// 300 * 1024 = 307200 bytes, so the chunked route sends six 50000-byte pieces and then a last
// piece of 7200 bytes.
const std::string package(300 * 1024, 'p');

LocalServer package_server() {
    return LocalServer([](httplib::Server& routes) {
        routes.Get("/app", [](const httplib::Request&, httplib::Response& res) { res.set_content(package, "application/octet-stream"); });
        routes.Get("/app-chunked", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("application/octet-stream", [](size_t offset, httplib::DataSink& sink) {
                // The provider is called again with the offset advanced by what was written, until
                // the offset reaches the size and done() ends the stream.
                if (offset < package.size()) return sink.write(package.data() + offset, std::min<size_t>(50000, package.size() - offset));
                sink.done();
                return true;
            });
        });
    });
}

struct Recorded {
    std::vector<std::optional<std::uint64_t>> started;
    std::size_t received = 0;
    // The lambdas capture this, so the Recorded must outlive the DownloadProgress it returns.
    // Every call to start appends an entry, so a second start would show up as an extra element.
    DownloadProgress progress() {
        return {[this](std::optional<std::uint64_t> length) { started.push_back(length); },
                [this](std::size_t length) { received += length; }};
    }
};

// No endpoints or key are needed to download. insecure_transport_allowed is true here because the
// strict copy in the last test, with it false, refuses the server's URLs.
const Settings settings{.endpoints = {}, .pubkey = "", .insecure_transport_allowed = true};

Update update_at(const std::string& url) { return Update{.download_url = url}; }

TEST(Download, ReportsStartAndEveryChunk) {
    auto server = package_server();
    struct Case {
        std::string path;
        std::optional<std::uint64_t> length;
    };
    // The plain route states its size, so start should get package.size(). The chunked route
    // states none, so start should get nullopt.
    for (const auto& c : {Case{"/app", package.size()}, Case{"/app-chunked", std::nullopt}}) {
        SCOPED_TRACE(c.path);
        Recorded recorded;
        auto bytes = download(update_at(server.url(c.path)), settings, recorded.progress(), http::Cancellation());
        ASSERT_TRUE(bytes) << bytes.error().message;
        EXPECT_EQ(std::string(bytes->begin(), bytes->end()), package);
        EXPECT_EQ(recorded.started, (std::vector<std::optional<std::uint64_t>>{c.length}));
        EXPECT_EQ(recorded.received, package.size());
    }
}

TEST(Download, FailsWithoutStartingOnAnErrorStatus) {
    auto server = package_server();
    Recorded recorded;
    auto bytes = download(update_at(server.url("/missing")), settings, recorded.progress(), http::Cancellation());
    ASSERT_FALSE(bytes);
    EXPECT_EQ(bytes.error().message, "download answered with status 404");
    EXPECT_TRUE(recorded.started.empty());
}

TEST(Download, StopsWhenCancelled) {
    auto server = package_server();
    http::Cancellation cancellation;
    // This cancels on the first chunk received. The chunked route still has more to send, so
    // download has to stop part way and report the cancellation.
    DownloadProgress progress{{}, [&cancellation](std::size_t) { cancellation.cancel(); }};
    auto bytes = download(update_at(server.url("/app-chunked")), settings, progress, cancellation);
    ASSERT_FALSE(bytes);
    EXPECT_EQ(bytes.error().message, "request cancelled");
}

TEST(Download, PlainHttpNeedsTheSetting) {
    auto server = package_server();
    Settings strict = settings;
    strict.insecure_transport_allowed = false;
    Recorded recorded;
    EXPECT_FALSE(download(update_at(server.url("/app")), strict, recorded.progress(), http::Cancellation()));
    // A non-http scheme is refused even though insecure transport is allowed.
    EXPECT_FALSE(download(update_at("ftp://127.0.0.1/app"), settings, recorded.progress(), http::Cancellation()));
    EXPECT_TRUE(recorded.started.empty());
}

}  // namespace
}  // namespace shell::updater
