/*
 * Exercises the scene actions end to end: the owner creates a QR scene, a clerk of the same
 * company scans and completes it, the owner polls it, and it expires against the fixture clock
 * now. The constructor makes the three users every test shares. The as helper sends each call in
 * the caller's own company unless another is named. A second fixture reuses the same users to
 * check the member list.
 */
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "cloud/scenes/scenes.hpp"
#include "cloud_fixture.hpp"

namespace cloud::testing {
namespace {

using nlohmann::json;

const json place = {{"latitude", 30.27}, {"longitude", 120.15}, {"address", "文三路100号"}, {"name", "门店"}};

class SceneActionsTest : public CloudFixture {
protected:
    // The clerk joins the owner's company as a plain user, so calls passing owner.company_id act
    // inside that membership. The rival never joins and stays in its own company.
    SceneActionsTest() : owner(make_user("owner")), clerk(make_user("clerk")), rival(make_user("rival")) {
        add_member(clerk, owner.company_id, "user");
    }

    // An empty company stands for the caller's own company_id, so no call made through this helper
    // sends an empty company in the envelope.
    json as(const SignedInUser& user, const std::string& action, const json& data, const std::string& company = {}) {
        return act(action, data, user.token, company.empty() ? user.company_id : company);
    }
    std::string create(const std::string& scene = "local") {
        const auto answer = as(owner, "common/createSceneQrCode", {{"scene", scene}, {"data", {{"k", 1}}}});
        EXPECT_EQ(answer["code"], 0) << answer.dump();
        return answer["data"].value("sceneId", "");
    }
    // Polls as the owner and returns only the data part. In it, state 0 is waiting, 1 scanned, 9
    // completed, and -1 invalid or expired.
    json poll(const std::string& id, const std::string& scene = "local") {
        return as(owner, "common/getScene", {{"scene", scene}, {"sceneId", id}})["data"];
    }

    SignedInUser owner;
    SignedInUser clerk;
    SignedInUser rival;
};

TEST_F(SceneActionsTest, RunsFromWaitingToScannedToCompleted) {
    const auto answer = as(owner, "common/createSceneQrCode", {{"scene", "local"}});
    const std::string id = answer["data"]["sceneId"];
    EXPECT_EQ(id.size(), 64u);
    EXPECT_EQ(answer["data"]["qrcode"].get<std::string>().rfind("data:image/svg+xml", 0), 0u);
    // The stored scene_hash is not the raw id the client holds, so no row matches that id
    // directly.
    EXPECT_EQ(count("SELECT COUNT(*) FROM business_scenes WHERE scene_hash = '" + id + "'"), 0);
    EXPECT_EQ(poll(id)["state"], 0);

    EXPECT_EQ(as(clerk, "common/scanScene", {{"sceneId", id}}, owner.company_id)["code"], 0);
    EXPECT_EQ(poll(id)["state"], 1);
    EXPECT_EQ(as(clerk, "common/completeScene", {{"sceneId", id}, {"data", place}}, owner.company_id)["code"], 0);
    const auto done = poll(id);
    EXPECT_EQ(done["state"], 9);
    EXPECT_EQ(done["data"], place);
    EXPECT_EQ(as(clerk, "common/completeScene", {{"sceneId", id}, {"data", place}}, owner.company_id)["code"], "SCENE_STATE");
}

TEST_F(SceneActionsTest, ExpiresAfterFiveMinutes) {
    const auto id = create();
    // One millisecond short of the lifetime the scene still waits; the next millisecond expires
    // it. Reaching the lifetime exactly therefore counts as expired.
    now += scenes::scene_lifetime_ms - 1;
    EXPECT_EQ(poll(id)["state"], 0);
    now += 1;
    EXPECT_EQ(poll(id), json({{"state", -1}, {"message", "二维码已失效"}}));
    EXPECT_EQ(as(clerk, "common/scanScene", {{"sceneId", id}}, owner.company_id)["message"], "二维码已失效");
}

TEST_F(SceneActionsTest, StaysWithinItsCompanyAndType) {
    const auto id = create();
    // For the rival, a wrong type and an empty id all give -1 alike. Polling therefore reveals
    // nothing about another company's scene.
    EXPECT_EQ(as(rival, "common/getScene", {{"scene", "local"}, {"sceneId", id}})["data"]["state"], -1);
    EXPECT_EQ(poll(id, "input")["state"], -1);
    EXPECT_EQ(poll("")["state"], -1);
    EXPECT_EQ(as(rival, "common/scanScene", {{"sceneId", id}})["code"], "SCENE_INVALID");
    EXPECT_EQ(as(rival, "common/completeScene", {{"sceneId", id}, {"data", place}})["code"], "SCENE_INVALID");
    EXPECT_EQ(poll(id)["state"], 0);
}

TEST_F(SceneActionsTest, LetsTheUserBeingBoundCompleteABinding) {
    const auto saved = as(owner, "organization/member/save", {{"id", ""}, {"data", {{"name", "新人"}, {"telephone", "13800000001"}}}});
    const std::string member = saved["data"];
    const auto offered = as(owner, "common/createSceneQrCode", {{"scene", "mbbind"}, {"data", {{"memberId", member}}}});
    const std::string id = offered["data"].value("sceneId", "");
    // The rival, outside the owner's company, completes an mbbind scene while naming the owner as
    // userId. Both the scene and the member record end up with the rival's id, so the caller's
    // identity replaces what the data claims.
    const auto answer = as(rival, "common/completeScene", {{"sceneId", id}, {"data", {{"userId", owner.user_id}}}});
    EXPECT_EQ(answer["code"], 0) << answer.dump();
    EXPECT_EQ(poll(id, "mbbind")["data"]["userId"], rival.user_id);
    EXPECT_EQ(as(owner, "organization/member/detail", {{"id", member}})["data"]["user_id"], rival.user_id);
}

TEST_F(SceneActionsTest, ChecksTheDataShape) {
    const auto id = create();
    json big = place;
    big["address"] = std::string(4100, 'a');
    // Each payload breaks one rule: it is not an object, latitude 91 or longitude -181 is out of
    // range, the latitude is text, the address is missing, or the address has 4100 characters.
    for (const auto& data : {json(), json::array(), json("x"), json{{"latitude", 91}, {"longitude", 0}, {"address", ""}, {"name", ""}},
                             json{{"latitude", 0}, {"longitude", -181}, {"address", ""}, {"name", ""}},
                             json{{"latitude", "30"}, {"longitude", 120}, {"address", ""}, {"name", ""}},
                             json{{"latitude", 30}, {"longitude", 120}, {"name", ""}}, big}) {
        EXPECT_EQ(as(clerk, "common/completeScene", {{"sceneId", id}, {"data", data}}, owner.company_id)["code"], "INVALID_PARAM")
            << data.dump().substr(0, 80);
    }
    EXPECT_EQ(poll(id)["state"], 0);
    for (const auto& scene : {"", "bad scene", "x'--"}) {
        EXPECT_EQ(as(owner, "common/createSceneQrCode", {{"scene", scene}})["code"], "INVALID_PARAM");
    }
    // The oversized payload is refused at creation as well as at completion.
    EXPECT_EQ(as(owner, "common/createSceneQrCode", {{"scene", "local"}, {"data", big}})["code"], "INVALID_PARAM");
}

class MemberListTest : public SceneActionsTest {
protected:
    json names(const json& data) {
        json found = json::array();
        const auto answer = as(owner, "organization/member/list", data);
        EXPECT_TRUE(answer["data"].is_array()) << answer.dump();
        for (const auto& row : answer["data"]) found.push_back(row["name"]);
        return found;
    }
};

TEST_F(MemberListTest, ReadsTheCompanysMembersByStateKeywordAndIds) {
    store->transaction([&](db::Connection& db) {
        db.run("UPDATE members SET name = 'Owner' WHERE user_id = ?", owner.user_id);
        // The clerk is renamed and set to state 0, so each filter below picks out a single member.
        return db.run("UPDATE members SET name = '王小二', state = 0 WHERE user_id = ?", clerk.user_id);
    });

    const auto all = as(owner, "organization/member/list", {{"simple", true}})["data"];
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].size(), 2u);
    EXPECT_TRUE(all[0].contains("_id"));
    EXPECT_EQ(names({{"state", 1}}), json({"Owner"}));
    EXPECT_EQ(names({{"keyword", "小二"}}), json({"王小二"}));
    // A keyword shaped like injected SQL matches nothing, so it is searched as plain text.
    EXPECT_EQ(names({{"keyword", "' OR 1=1 --"}}), json::array());
    const std::string id = all[0]["name"] == "王小二" ? all[0]["_id"] : all[1]["_id"];
    // Unknown ids are skipped, and an empty id list yields no rows rather than every member.
    EXPECT_EQ(names({{"ids", {id, "nobody"}}}), json({"王小二"}));
    EXPECT_EQ(names({{"ids", json::array()}}), json::array());
    // The rival's company cannot read these ids, so the list is scoped to the caller's company.
    EXPECT_EQ(as(rival, "organization/member/list", {{"ids", {id}}})["data"].size(), 0u);
}

}  // namespace
}  // namespace cloud::testing
