// Sign-in by QR code, confirmed by a signed-in user of this cloud.
#include <gtest/gtest.h>

#include "cloud/identity/qr_login.hpp"
#include "cloud_fixture.hpp"

namespace cloud::identity {
namespace {

class QrLoginTest : public testing::CloudFixture {
protected:
    // Polls a scene and returns only the data object, whose state and token the tests read.
    nlohmann::json poll(const std::string& scene_id) {
        return act("login/checkScanWxAppQrCode", {{"scene", "pclogin"}, {"sceneId", scene_id}})["data"];
    }
};

// The scene moves from 0 waiting to 1 scanned to 9 confirmed; the token is given out on the first
// poll after confirmation, after which the scene reads as -1.
TEST_F(QrLoginTest, GoesThroughItsStatesAndHandsOutTheTokenOnce) {
    const auto scanner = make_user("owner30");
    const auto other = make_user("owner31");
    const auto created = act("login/createWxAppLoginQrCode", {})["data"];
    const std::string scene = created["sceneId"];
    // A scene id of 64 characters.
    EXPECT_EQ(scene.size(), 64u);
    // rfind from position 0 checks that the QR code starts with the SVG data URL prefix.
    EXPECT_EQ(created["qrcode"].get<std::string>().rfind("data:image/svg+xml;base64,", 0), 0u);

    EXPECT_EQ(poll(scene)["state"], 0);
    // Confirming before any scan is refused.
    EXPECT_EQ(act("login/confirmWxAppQrCode", {{"sceneId", scene}}, scanner.token)["code"], "QRCODE_INVALID") << "not scanned yet";
    EXPECT_EQ(act("login/scanWxAppQrCode", {{"sceneId", scene}}, scanner.token)["code"], 0);
    // Once scanned, the scene belongs to that user; another user can neither scan nor confirm it.
    EXPECT_EQ(act("login/scanWxAppQrCode", {{"sceneId", scene}}, other.token)["code"], "QRCODE_INVALID");
    EXPECT_EQ(poll(scene)["state"], 1);
    EXPECT_EQ(act("login/confirmWxAppQrCode", {{"sceneId", scene}}, other.token)["code"], "QRCODE_INVALID");
    EXPECT_EQ(act("login/confirmWxAppQrCode", {{"sceneId", scene}}, scanner.token)["code"], 0);

    const auto done = poll(scene);
    EXPECT_EQ(done["state"], 9);
    // The handed-out token signs in as the user who scanned and confirmed.
    EXPECT_EQ(act("user/getUserInfo", {}, done["token"])["data"]["_id"], scanner.user_id);
    const auto again = poll(scene);
    EXPECT_EQ(again["state"], -1);
    EXPECT_FALSE(again.contains("token"));
}

// Unknown and empty scene ids read as -1, and a scene reaches -1 once its lifetime has passed.
TEST_F(QrLoginTest, ScenesExpireAndUnknownOnesAreGone) {
    const auto scanner = make_user("owner32");
    const std::string scene = act("login/createWxAppLoginQrCode", {})["data"]["sceneId"];
    EXPECT_EQ(poll("not-a-scene")["state"], -1);
    EXPECT_EQ(poll("")["state"], -1);
    now += qr_scene_lifetime_ms;
    EXPECT_EQ(poll(scene)["state"], -1);
    // Scanning an expired scene is refused as invalid.
    EXPECT_EQ(act("login/scanWxAppQrCode", {{"sceneId", scene}}, scanner.token)["code"], "QRCODE_INVALID");
    // Without a token the sign-in check fails before the scene is looked at.
    EXPECT_EQ(act("login/scanWxAppQrCode", {{"sceneId", scene}})["code"], "uni-id-check-token-failed");
}

}  // namespace
}  // namespace cloud::identity
