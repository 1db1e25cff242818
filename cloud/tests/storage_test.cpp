// Cloud file storage: signed uploads only, below the data folder only.
#include <gtest/gtest.h>

#include <fstream>

#include "cloud/gateway/envelope.hpp"
#include "cloud/storage/path_rules.hpp"
#include "cloud/storage/safe_path.hpp"
#include "cloud/storage/uploads.hpp"
#include "cloud_fixture.hpp"

namespace cloud::storage {
namespace {

// Accepted paths may start with one slash and may hold non-ASCII names. Refused are empty or
// bare-slash paths, . and .. segments, empty segments from doubled or trailing slashes,
// backslashes, and a newline.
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
    // The leading slash is dropped and the rest is joined under the root.
    EXPECT_EQ(resolve_below("/data/files", "/a/b.pdf"), std::filesystem::path{"/data/files/a/b.pdf"});
    // A path that would leave the root yields an empty result, which tests false.
    EXPECT_FALSE(resolve_below("/data/files", "../cloud.sqlite3"));
}

class UploadsTest : public testing::CloudFixture {
protected:
    // The clock lambda reads the fixture's now on every call, so a test moves time by changing
    // now. The public host is returned as data.host in each signature.
    UploadsTest() : uploads(*store, data_dir / "files", [this] { return now; }) { uploads.set_public_host("127.0.0.1:9999"); }
    // As the gateway answers them.
    nlohmann::json sign(const nlohmann::json& params, const std::string& token) { return gateway::envelope(uploads.sign(params, token)); }
    nlohmann::json report(const nlohmann::json& params) { return gateway::envelope(uploads.report(params)); }

    // Built in the constructor's initialiser list after CloudFixture, which provides the store and
    // data_dir it needs.
    Uploads uploads;
};

TEST_F(UploadsTest, StoresASignedUploadByItsPath) {
    const auto user = make_user("owner40");
    // fileId is sent with a leading slash, and ossPath returns it without one.
    const auto signed_upload = sign({{"env", "public"}, {"filename", "p.pdf"}, {"fileId", "/temp-print-file/202612/p.pdf"}}, user.token);
    ASSERT_EQ(signed_upload["success"], true) << signed_upload.dump();
    const auto data = signed_upload["data"];
    EXPECT_EQ(data["ossPath"], "temp-print-file/202612/p.pdf");
    EXPECT_EQ(data["host"], "127.0.0.1:9999");
    EXPECT_EQ(data["ossCallbackUrl"], "");

    const std::string id = data["id"];
    // report succeeds only after the file has arrived.
    EXPECT_EQ(report({{"id", id}})["success"], false) << "nothing arrived yet";
    // receive accepts only a known id, and only for the exact path that id was signed for.
    EXPECT_FALSE(uploads.receive(id, "temp-print-file/202612/other.pdf", "x")) << "signed for another path";
    EXPECT_FALSE(uploads.receive("f-unknown", "temp-print-file/202612/p.pdf", "x"));
    ASSERT_TRUE(uploads.receive(id, "temp-print-file/202612/p.pdf", "%PDF-1.4"));
    // A second receive under the same id is refused, and the first content stays.
    EXPECT_FALSE(uploads.receive(id, "temp-print-file/202612/p.pdf", "again")) << "an upload id is used once";
    EXPECT_EQ(report({{"id", id}})["success"], true);

    // locate takes the same slash-prefixed form the client signed.
    const auto file = uploads.locate("/temp-print-file/202612/p.pdf");
    ASSERT_TRUE(file);
    std::ifstream in{*file};
    const std::string stored{std::istreambuf_iterator<char>{in}, {}};
    EXPECT_EQ(stored, "%PDF-1.4");
    // Signing a path that already holds a file is refused.
    EXPECT_EQ(sign({{"fileId", "/temp-print-file/202612/p.pdf"}}, user.token)["error"]["code"], "FILE_EXISTS");
}

TEST_F(UploadsTest, RefusesUnsignedInCallersAndPathsOutsideTheFolder) {
    const auto user = make_user("owner41");
    // An empty token is refused before the path is looked at.
    EXPECT_EQ(sign({{"fileId", "/temp-cloud-file/a.pdf"}}, "")["error"]["code"], "UPLOAD_UNAUTHORIZED");
    for (const char* path : {"/../cloud.sqlite3", "/temp-cloud-file/../../x", "/temp-cloud-file/a\\b", "/"}) {
        EXPECT_EQ(sign({{"fileId", path}}, user.token)["error"]["code"], "INVALID_FILE_PATH") << path;
    }
    EXPECT_FALSE(uploads.locate("../cloud.sqlite3"));
    // A refused path leaves nothing written beside the data folder.
    EXPECT_FALSE(std::filesystem::exists(data_dir / "x"));
}

TEST_F(UploadsTest, SignedUploadsExpire) {
    const auto user = make_user("owner42");
    const std::string id = sign({{"fileId", "/temp-print-file/late.pdf"}}, user.token)["data"]["id"];
    // Advancing by exactly the window already expires the id, so an upload must arrive strictly
    // before the signing time plus upload_window_ms.
    now += upload_window_ms;
    EXPECT_FALSE(uploads.receive(id, "temp-print-file/late.pdf", "x"));
}

// Allowed are: cloud-file under the caller's company or a company they belong to, cloud-file/<own
// user id>/avatar, temp-cloud-file and temp-print-file. Refused are: another company or user, a
// folder name with a dot, a file directly under the company, traversal, a bare folder, export-file
// and unknown roots.
TEST_F(UploadsTest, SignsOnlyTheCallersOwnFolders) {
    const auto user = make_user("owner43");
    const auto other = make_user("owner44");
    // Makes user a member of other's company, which opens that company's folders to user.
    add_member(user, other.company_id, "user");
    const auto stranger = make_user("owner45");
    const auto& own = user.company_id;
    const struct {
        std::string path;
        bool allowed;
    } cases[] = {
        {"cloud-file/" + own + "/goods/1.png", true},
        {"cloud-file/" + own + "/store/sub/1.png", true},
        {"cloud-file/" + other.company_id + "/goods/1.png", true},
        {"cloud-file/" + stranger.company_id + "/goods/1.png", false},
        {"cloud-file/" + user.user_id + "/avatar/1.png", true},
        {"cloud-file/" + other.user_id + "/avatar/1.png", false},
        {"temp-cloud-file/test/1.png", true},
        {"temp-print-file/202612/1.pdf", true},
        {"cloud-file/" + own + "/goods.x/1.png", false},
        {"cloud-file/" + own + "/1.png", false},
        {"cloud-file/" + own + "/goods/../../" + stranger.company_id + "/goods/1.png", false},
        {"temp-cloud-file/", false},
        {"export-file/" + own + "/x.xlsx", false},
        {"other/1.png", false},
    };
    for (const auto& entry : cases) {
        const auto answer = sign({{"fileId", "/" + entry.path}}, user.token);
        EXPECT_EQ(answer["success"], entry.allowed) << entry.path << " " << answer.dump();
        // Every refused path gets the same message.
        if (!entry.allowed) EXPECT_EQ(answer["error"]["message"], "文件路径不合法") << entry.path;
    }
}

// Extensions match regardless of case. Images, video and audio are served inline, pdf only under
// temp-print-file and xlsx under export-file. html, svg, other pdfs and extensionless files go out
// as octet-stream attachments.
TEST(ServedType, ServesOnlyMediaAsThemselvesFromUsersFolders) {
    const struct {
        const char* path;
        const char* type;
        bool attachment;
    } cases[] = {
        {"/cloud-file/c1/goods/1.PNG", "image/png", false},
        {"/cloud-file/c1/goods/1.jpeg", "image/jpeg", false},
        {"/temp-cloud-file/test/1.webp", "image/webp", false},
        {"/cloud-file/c1/goods/1.mp4", "video/mp4", false},
        {"/cloud-file/c1/goods/1.mp3", "audio/mpeg", false},
        {"/cloud-file/c1/goods/1.html", "application/octet-stream", true},
        {"/cloud-file/c1/goods/1.svg", "application/octet-stream", true},
        {"/temp-cloud-file/test/1.pdf", "application/octet-stream", true},
        {"/cloud-file/c1/goods/noext", "application/octet-stream", true},
        {"/temp-print-file/202612/1.pdf", "application/pdf", false},
        {"/temp-print-file/202612/1.html", "application/octet-stream", true},
        {"/export-file/c1/a.xlsx", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet", false},
    };
    for (const auto& entry : cases) {
        const auto served = served_type(entry.path);
        EXPECT_EQ(served.content_type, entry.type) << entry.path;
        EXPECT_EQ(served.attachment, entry.attachment) << entry.path;
    }
}

}  // namespace
}  // namespace cloud::storage
