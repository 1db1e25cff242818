/*
 * Checks that transfer() over HTTPS accepts a server only when its certificate is the one pinned
 * for the host named in the URL. The suite setup uses the openssl command to make two self-signed
 * certificates in a folder named after the process id, then pins the first for 127.0.0.1. The
 * suite teardown deletes that folder. Each test starts a short-lived HTTPS LocalServer with one of
 * the certificates and fetches /file through get().
 */
#include "shell/http/pinning.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "http/local_server.hpp"
#include "shell/http/transfer.hpp"

namespace shell::http {
namespace {

using shell::testing::LocalServer;
namespace fs = std::filesystem;

// A fresh self-signed certificate for 127.0.0.1, as the local cloud's is made.
struct SelfSigned {
    fs::path certificate;
    fs::path key;

    explicit SelfSigned(const fs::path& folder) : certificate(folder / "server.crt"), key(folder / "server.key") {
        fs::create_directories(folder);
        const std::string command =
            "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 1 -subj /CN=127.0.0.1 "
            "-addext subjectAltName=IP:127.0.0.1 -keyout " +
            key.string() + " -out " + certificate.string() + " 2>/dev/null";
        // std::system returns nonzero when the command fails or cannot run, and the constructor
        // then throws rather than leave missing files behind.
        if (std::system(command.c_str()) != 0) throw std::runtime_error("openssl could not make a certificate");
    }

    std::string pem() const {
        std::ifstream file(certificate);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
};

class Pinning : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder_ = fs::temp_directory_path() / ("pinning-" + std::to_string(::getpid()));
        pinned_.emplace(folder_ / "pinned");
        other_.emplace(folder_ / "other");
        ASSERT_TRUE(pin_certificate("127.0.0.1", pinned_->pem()));
    }
    static void TearDownTestSuite() {
        pinned_.reset();
        other_.reset();
        fs::remove_all(folder_);
    }

    // The server exists only for this call, and its destructor stops it after transfer() returns.
    // The body is checked only when the transfer succeeded, so a refused handshake shows up only
    // in the returned head.
    static Expected<ResponseHead> get(const SelfSigned& served, const std::string& host) {
        LocalServer server(served.certificate, served.key, [](httplib::Server& routes) {
            routes.Get("/file", [](const httplib::Request&, httplib::Response& res) { res.set_content("stored", "text/plain"); });
        });
        std::string body;
        auto head = transfer({.url = server.url("/file", host)}, Cancellation(),
                             {{}, [&body](std::span<const std::uint8_t> chunk) { body.append(chunk.begin(), chunk.end()); }});
        if (head) EXPECT_EQ(body, "stored");
        return head;
    }

    static inline fs::path folder_;
    static inline std::optional<SelfSigned> pinned_;
    static inline std::optional<SelfSigned> other_;
};

TEST_F(Pinning, AcceptsThePinnedCertificateForItsHost) {
    auto head = get(*pinned_, "127.0.0.1");
    ASSERT_TRUE(head) << head.error().message;
    EXPECT_EQ(head->status, 200u);
}

TEST_F(Pinning, RefusesThePinnedCertificateForAnotherHostAndAnyOtherCertificate) {
    // The same certificate is refused when reached as localhost, so the pin is tied to the host
    // text in the URL. A different certificate on the pinned host is refused as well.
    EXPECT_FALSE(get(*pinned_, "localhost"));
    EXPECT_FALSE(get(*other_, "127.0.0.1"));
}

TEST(PinCertificate, RefusesTextThatIsNoCertificate) {
    auto pinned = pin_certificate("127.0.0.1", "not a certificate");
    ASSERT_FALSE(pinned);
    EXPECT_NE(pinned.error().message.find("127.0.0.1"), std::string::npos);
}

}  // namespace
}  // namespace shell::http
