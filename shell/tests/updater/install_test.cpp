/*
 * Tests install(), which replaces an executable with downloaded bytes only once their minisign
 * signature verifies. Also tests download_and_install, run on the result of check(). Each test
 * gets a fresh temporary folder holding an old script with mode 0750. expect_untouched asserts
 * that the old contents remain and that nothing else was left in the folder. The end-to-end test
 * serves a manifest and the new bytes from a LocalServer and runs it once with a good signature
 * and once with a bad one.
 */
#include "shell/updater/install.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>

#include "http/local_server.hpp"
#include "shell/updater/check.hpp"
#include "updater/manifest_text.hpp"
#include "updater/signing.hpp"

namespace shell::updater {
namespace {

namespace fs = std::filesystem;
using namespace shell::testing;

const std::string old_executable = "#!/bin/sh\necho old\n";
const std::string new_executable = "#!/bin/sh\necho new\n";

class InstallTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "updater-test-XXXXXX").string();
        // mkdtemp fills in the XXXXXX in place, so afterwards pattern holds the created folder's
        // path. A null result means no folder was made.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        target = folder / "vtrpcapp";
        std::ofstream(target) << old_executable;
        fs::permissions(target, fs::perms(0750));
    }
    void TearDown() override { fs::remove_all(folder); }

    std::string contents() const {
        std::ifstream file(target);
        return std::string(std::istreambuf_iterator<char>(file), {});
    }
    // Lists every entry in the folder, so a temporary file left beside the target makes
    // expect_untouched fail.
    std::vector<fs::path> files() const { return {fs::directory_iterator(folder), fs::directory_iterator()}; }
    void expect_untouched() const {
        EXPECT_EQ(contents(), old_executable);
        EXPECT_EQ(files(), std::vector<fs::path>{target});
    }

    fs::path folder;
    fs::path target;
    KeyPair key = make_key_pair();
};

TEST_F(InstallTest, ReplacesTheExecutableWhenTheSignatureVerifies) {
    // Opened before the install, so the last check can read the file that the name pointed to
    // before.
    std::ifstream running(target);
    auto result = install(bytes_of(new_executable), signature_setting(bytes_of(new_executable), key), public_key_setting(key), target);
    ASSERT_TRUE(result) << result.error().message;
    EXPECT_EQ(contents(), new_executable);
    EXPECT_EQ(files(), std::vector<fs::path>{target});
    struct stat status {};
    ASSERT_EQ(stat(target.c_str(), &status), 0);
    // The replacement carries the target's permission bits, here 0750.
    EXPECT_EQ(status.st_mode & 0777, 0750u);
    // A new file took the name; the one already open was never written to.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(running), {}), old_executable);
}

TEST_F(InstallTest, WritesNothingUnlessTheSignatureVerifies) {
    auto other = make_key_pair();
    struct Case {
        const char* name;
        std::string signature;
        std::string public_key;
    };
    // Each case breaks exactly one part: a signature over the old bytes, a signature from a key
    // other than the trusted one, an empty public key, or an empty signature.
    const Case cases[] = {
        {"signed other data", signature_setting(bytes_of(old_executable), key), public_key_setting(key)},
        {"signed by another key", signature_setting(bytes_of(new_executable), other), public_key_setting(key)},
        {"no public key", signature_setting(bytes_of(new_executable), key), ""},
        {"no signature", "", public_key_setting(key)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(install(bytes_of(new_executable), c.signature, c.public_key, target));
        expect_untouched();
    }
}

TEST_F(InstallTest, FailsCleanlyWhenTheTargetCannotBeReplaced) {
    auto signature = signature_setting(bytes_of(new_executable), key);
    // The target's folder does not exist, so nothing can be written next to it.
    EXPECT_FALSE(install(bytes_of(new_executable), signature, public_key_setting(key), folder / "gone" / "vtrpcapp"));
    expect_untouched();

    // The rename fails after the new file was written; it must not stay behind.
    auto occupied = folder / "occupied";
    // A directory under the target name, which a regular file cannot be renamed over.
    fs::create_directories(occupied / "inside");
    EXPECT_FALSE(install(bytes_of(new_executable), signature, public_key_setting(key), occupied));
    // Removed so that expect_untouched sees only the original target.
    fs::remove_all(occupied);
    expect_untouched();
}

TEST_F(InstallTest, ChecksDownloadsAndInstallsFromAnEndpoint) {
    for (bool signed_correctly : {false, true}) {
        SCOPED_TRACE(signed_correctly ? "good signature" : "signature of other data");
        auto signature = signature_setting(bytes_of(signed_correctly ? new_executable : old_executable), key);
        std::string manifest_json;
        // The handler captures manifest_json by reference, so it serves the text assigned below,
        // after the server exists and its URL is known.
        LocalServer server([&](httplib::Server& routes) {
            routes.Get("/latest.json",
                       [&](const httplib::Request&, httplib::Response& res) { res.set_content(manifest_json, "application/json"); });
            routes.Get("/vtrpcapp", [](const httplib::Request&, httplib::Response& res) {
                res.set_content(new_executable, "application/octet-stream");
            });
        });
        manifest_json = manifest("2.0.50", server.url("/vtrpcapp"), signature).dump();
        Settings settings{{server.url("/latest.json")}, public_key_setting(key), true};

        // Version 2.0.49 against the manifest's 2.0.50. The outer result must succeed and hold an
        // update.
        auto update = check(settings, "2.0.49");
        ASSERT_TRUE(update && update->has_value());
        std::optional<std::uint64_t> total;
        std::size_t received = 0;
        DownloadProgress progress{[&](std::optional<std::uint64_t> length) { total = length; },
                                  [&](std::size_t length) { received += length; }};
        auto installed = download_and_install(**update, settings, progress, http::Cancellation(), target);
        // Both branches check the counts, so the whole package is downloaded before a wrong
        // signature stops the install.
        EXPECT_EQ(total, new_executable.size());
        EXPECT_EQ(received, new_executable.size());
        if (!signed_correctly) {
            EXPECT_FALSE(installed);
            expect_untouched();
            continue;
        }
        ASSERT_TRUE(installed) << installed.error().message;
        EXPECT_EQ(contents(), new_executable);
    }
}

TEST(CurrentExecutable, IsTheRunningTestProgram) {
    auto path = current_executable();
    ASSERT_TRUE(path);
    EXPECT_EQ(path->filename(), "shell_updater_tests");
}

}  // namespace
}  // namespace shell::updater
