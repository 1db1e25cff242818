// Cloud file storage: signed uploads only, below the data folder only.
#include <gtest/gtest.h>

#include <fstream>

#include "cloud/gateway/envelope.hpp"
#include "cloud/storage/safe_path.hpp"
#include "cloud/storage/uploads.hpp"
#include "cloud_fixture.hpp"

namespace cloud::storage {
namespace {

TEST(SafePath, AcceptsOnlyPathsBelowTheRoot) {
    const struct {
        const char* path;
        bool safe;
    } cases[] = {
        {"temp-print-file/202612/1797168800020-3lwf.pdf", true},
        {"/cloud-file/u1/avatar/a.png", true},
        {"文件/发票.pdf", true},
        {"", false},
        {"/", false},
        {"../secret", false},
        {"a/../../b", false},
        {"a/./b", false},
        {"a//b", false},
        {"//etc/passwd", false},
        {"a\\..\\b", false},
        {"a/b/", false},
        {"a\nb", false},
    };
    for (const auto& entry : cases) EXPECT_EQ(is_safe_relative_path(entry.path), entry.safe) << entry.path;
    EXPECT_EQ(resolve_below("/data/files", "/a/b.pdf"), std::filesystem::path{"/data/files/a/b.pdf"});
    EXPECT_FALSE(resolve_below("/data/files", "../cloud.sqlite3"));
}

class UploadsTest : public testing::CloudFixture {
protected:
    UploadsTest() : uploads(*store, data_dir / "files", [this] { return now; }) { uploads.set_public_host("127.0.0.1:9999"); }
    // As the gateway answers them.
    nlohmann::json sign(const nlohmann::json& params, const std::string& token) { return gateway::envelope(uploads.sign(params, token)); }
    nlohmann::json report(const nlohmann::json& params) { return gateway::envelope(uploads.report(params)); }

    Uploads uploads;
};

TEST_F(UploadsTest, StoresASignedUploadByItsPath) {
    const auto user = make_user("owner40");
    const auto signed_upload = sign({{"env", "public"}, {"filename", "p.pdf"}, {"fileId", "/temp-print-file/202612/p.pdf"}}, user.token);
    ASSERT_EQ(signed_upload["success"], true) << signed_upload.dump();
    const auto data = signed_upload["data"];
    EXPECT_EQ(data["ossPath"], "temp-print-file/202612/p.pdf");
    EXPECT_EQ(data["host"], "127.0.0.1:9999");
    EXPECT_EQ(data["ossCallbackUrl"], "");

    const std::string id = data["id"];
    EXPECT_EQ(report({{"id", id}})["success"], false) << "nothing arrived yet";
    EXPECT_FALSE(uploads.receive(id, "temp-print-file/202612/other.pdf", "x")) << "signed for another path";
    EXPECT_FALSE(uploads.receive("f-unknown", "temp-print-file/202612/p.pdf", "x"));
    ASSERT_TRUE(uploads.receive(id, "temp-print-file/202612/p.pdf", "%PDF-1.4"));
    EXPECT_FALSE(uploads.receive(id, "temp-print-file/202612/p.pdf", "again")) << "an upload id is used once";
    EXPECT_EQ(report({{"id", id}})["success"], true);

    const auto file = uploads.locate("/temp-print-file/202612/p.pdf");
    ASSERT_TRUE(file);
    std::ifstream in{*file};
    const std::string stored{std::istreambuf_iterator<char>{in}, {}};
    EXPECT_EQ(stored, "%PDF-1.4");
    EXPECT_EQ(sign({{"fileId", "/temp-print-file/202612/p.pdf"}}, user.token)["error"]["code"], "FILE_EXISTS");
}

TEST_F(UploadsTest, RefusesUnsignedInCallersAndPathsOutsideTheFolder) {
    const auto user = make_user("owner41");
    EXPECT_EQ(sign({{"fileId", "/a.pdf"}}, "")["error"]["code"], "UPLOAD_UNAUTHORIZED");
    for (const char* path : {"/../cloud.sqlite3", "/a/../../x", "/a\\b", "/"}) {
        EXPECT_EQ(sign({{"fileId", path}}, user.token)["error"]["code"], "INVALID_FILE_PATH") << path;
    }
    EXPECT_FALSE(uploads.locate("../cloud.sqlite3"));
    EXPECT_FALSE(std::filesystem::exists(data_dir / "x"));
}

TEST_F(UploadsTest, SignedUploadsExpire) {
    const auto user = make_user("owner42");
    const std::string id = sign({{"fileId", "/late.pdf"}}, user.token)["data"]["id"];
    now += upload_window_ms;
    EXPECT_FALSE(uploads.receive(id, "late.pdf", "x"));
}

}  // namespace
}  // namespace cloud::storage
