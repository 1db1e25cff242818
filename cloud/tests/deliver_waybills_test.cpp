// Waybills from the logistics platform, the sealed delivery settings and
// the platform's authorisation callback.
#include <gtest/gtest.h>

#include <fstream>
#include <future>
#include <sstream>

#include "deliver_fixture.hpp"

namespace cloud::testing {
namespace {

using nlohmann::json;

class DeliverWaybillsTest : public DeliverFixture {
protected:
    // Reads the delivery app's settings as the owner.
    json settings() { return as_owner("extends/market/getApplyApp", {{"appId", "deliver"}}); }
    json save_settings(const json& options) {
        return as_owner("extends/market/updateApplyAppSet", {{"appId", "deliver"}, {"data", options}});
    }
    // Number of sealed secret rows, counted across every company.
    std::int64_t secrets() { return count("SELECT COUNT(*) FROM app_secrets"); }
    // A carrier account whose partnerKey is `key` and partnerSecret is `key` plus "-S". With an
    // empty key the secret is "-S", not empty.
    static json channel(const std::string& code, const std::string& key) {
        return {{"code", code}, {"partnerId", "P-" + code}, {"partnerKey", key}, {"partnerSecret", key + "-S"}};
    }
    // Resets the store, so this test can no longer act through it, then reads both the main file
    // and its write-ahead log, since recently written pages may sit only in the log.
    std::string database_bytes() {
        store.reset();
        std::string bytes;
        for (const char* file : {"cloud.sqlite3", "cloud.sqlite3-wal"}) {
            std::ifstream in{data_dir / file, std::ios::binary};
            std::stringstream text;
            text << in.rdbuf();
            bytes += text.str();
        }
        return bytes;
    }
};

TEST_F(DeliverWaybillsTest, RefusesEachGapBeforeCallingThePlatform) {
    const auto draft = hand_entry(owner);
    EXPECT_FALSE(succeeded(deploy(owner, draft)));  // not approved
    const auto id = approved_deliver();
    // Before authorise() is called, the refusal names the missing authorisation.
    EXPECT_NE(deploy(owner, id).value("message", "").find("授权"), std::string::npos);
    authorise();
    // An unknown waybill template id is refused.
    EXPECT_FALSE(succeeded(as_owner("deliver/orders/deployOrders", {{"ordersId", id}, {"data", {{"waybillId", "nope"}}}})));
    // The first listed address is re-saved under sender_id with state 0, which disables the
    // fixture's sender.
    auto address = as_owner("deliver/address/listAddress", json::object())["data"][0];
    address["state"] = 0;
    ASSERT_TRUE(succeeded(as_owner("deliver/address/saveAddress", {{"data", address}, {"id", sender_id}})));
    EXPECT_EQ(deploy(owner, id).value("message", ""), "寄件地址已禁用");
    const auto clerk = hire("clerk", json::array());
    EXPECT_FALSE(succeeded(deploy(clerk, id)));
    // Each refusal above came before any waybill request reached the platform.
    EXPECT_EQ(platform.count("waybills"), 0u);
}

TEST_F(DeliverWaybillsTest, ReusesStoredWaybillsAndAppendsNewOnesForThePrintCode) {
    authorise();
    const auto id = approved_deliver();
    const auto first = deploy(owner, id);
    ASSERT_TRUE(succeeded(first)) << first.dump();
    // The answered waybill carries the carrier's display name but no token.
    const auto& waybill = first["data"]["express_rets"][0];
    EXPECT_EQ(waybill["cpName"], "韵达快递");
    EXPECT_FALSE(waybill.contains("token"));
    EXPECT_EQ(first["data"]["express_no"], waybill["waybillCode"]);
    // The platform receives the receiver's full address, built from the regions and the street.
    EXPECT_EQ(platform.calls_of("waybills")[0].second["receiver"]["addressfull"], "湖北省 武汉市 洪山区 珞喻路100号");

    // A second plain deploy answers the stored waybills without calling the platform again.
    EXPECT_EQ(deploy(owner, id)["data"]["express_rets"], first["data"]["express_rets"]);
    EXPECT_EQ(platform.count("waybills"), 1u);

    // The print right plus the right to query all orders is enough to deploy.
    const auto printer = hire("printer", {"deliver-orders-print", "query-orders-all"});
    EXPECT_TRUE(succeeded(deploy(printer, id)));
    // again=true appends a new waybill after the old one, makes it express_no, and cancels
    // nothing.
    const auto again = deploy(printer, id, true);
    ASSERT_TRUE(succeeded(again)) << again.dump();
    const auto& waybills = again["data"]["express_rets"];
    ASSERT_EQ(waybills.size(), 2u);
    EXPECT_EQ(waybills[0], waybill);
    EXPECT_EQ(again["data"]["express_no"], waybills[1]["waybillCode"]);
    EXPECT_NE(waybills[1]["waybillCode"], waybill["waybillCode"]);
    EXPECT_EQ(platform.count("cancel"), 0u);
}

TEST_F(DeliverWaybillsTest, RemovingWaybillsCancelsThemFirstAndVoidingNeedsTheCancelRight) {
    authorise();
    const auto id = approved_deliver();
    ASSERT_TRUE(succeeded(deploy(owner, id)));
    const auto deleter = hire("deleter", {"deliver-orders-delete", "query-orders-all"});
    // The delete right alone is not enough to void a document or remove its waybills.
    EXPECT_FALSE(succeeded(as(deleter, "deliver/orders/deleteOrders", {{"ordersId", id}})));
    EXPECT_FALSE(succeeded(as(deleter, "deliver/orders/deleteOrdersExpress", {{"ordersId", id}, {"data", json::object()}})));

    // While the platform refuses, the removal answers the platform's message and the waybill
    // stays, so removal cancels before it drops anything.
    platform.refusal = "网络故障";
    EXPECT_EQ(as_owner("deliver/orders/deleteOrdersExpress", {{"ordersId", id}, {"data", json::object()}})["message"], "网络故障");
    EXPECT_EQ(as_owner("deliver/orders/getOrders", {{"ordersId", id}})["data"]["express_rets"].size(), 1u);
    platform.refusal.clear();
    ASSERT_TRUE(succeeded(as_owner("deliver/orders/deleteOrdersExpress", {{"ordersId", id}, {"data", json::object()}})));
    const auto record = as_owner("deliver/orders/getOrders", {{"ordersId", id}})["data"];
    EXPECT_EQ(record["express_rets"], json::array());
    EXPECT_EQ(record["express_no"], "");

    ASSERT_TRUE(succeeded(deploy(owner, id)));
    ASSERT_TRUE(succeeded(as_owner("deliver/orders/deleteOrders", {{"ordersId", id}})));
    // Three cancel calls: the refused removal, the successful removal and the void of the second
    // waybill.
    EXPECT_EQ(platform.count("cancel"), 3u);  // the refused one, the removal, the void
}

TEST_F(DeliverWaybillsTest, AStalledPlatformBlocksNoOtherAction) {
    authorise();
    const auto id = approved_deliver();
    // While one deploy is parked in the platform, saving another document and listing must still
    // complete, so the waiting call holds nothing else up.
    platform.hold("waybills");
    auto stalled = std::async(std::launch::async, [&] { return deploy(owner, id); });
    platform.wait_held(1);
    EXPECT_TRUE(succeeded(as_owner("deliver/orders/saveOrders", {{"data", {{"remark", "同时"}}}, {"id", hand_entry(owner)}})));
    // Two documents: the approved one and the hand entry just saved.
    EXPECT_EQ(rows(as_owner("deliver/orders/listOrders", json::object())).size(), 2u);
    platform.release();
    EXPECT_TRUE(succeeded(stalled.get()));
}

TEST_F(DeliverWaybillsTest, SecretsAreSealedNeverAnsweredKeptWhenEmptyAndClearedWithTheirKind) {
    authorise();
    // The empty cnToken keeps the token authorise() stored; both channels' keys are sealed.
    ASSERT_TRUE(succeeded(save_settings({{"useMode", "cainiao"},
                                         {"cnToken", ""},
                                         {"useChannels", {channel("yunda", "PK-YUNDA-SECRET"), channel("ems", "PK-EMS-SECRET")}}})));
    const auto answer = settings();
    EXPECT_EQ(answer["data"]["app_info"]["name"], "Vantro打单");
    // Secrets come back blank, while the non-secret partnerId is answered as saved.
    EXPECT_EQ(answer["data"]["options"]["cnToken"], "");
    EXPECT_EQ(answer["data"]["options"]["useChannels"][0]["partnerKey"], "");
    EXPECT_EQ(answer["data"]["options"]["useChannels"][0]["partnerId"], "P-yunda");
    // None of the secrets appears anywhere in the answer.
    for (const char* secret : {platform_token_text, "PK-YUNDA-SECRET", "PK-EMS-SECRET"}) {
        EXPECT_EQ(answer.dump().find(secret), std::string::npos) << secret;
    }
    // The empty token kept the saved one: waybills still come.
    const auto id = approved_deliver();
    ASSERT_TRUE(succeeded(deploy(owner, id)));
    EXPECT_EQ(platform.calls_of("waybills")[0].second["token"], platform_token_text);
    // Five sealed: the token, plus a key and a secret for each of the two channels.
    EXPECT_EQ(secrets(), 5);

    // The ems channel removed takes its two secrets along; a mode change drops the token.
    ASSERT_TRUE(succeeded(save_settings({{"useMode", "cainiao"}, {"useChannels", {channel("yunda", "")}}})));
    // Three remain: the token, the first channel's key kept because it was sent blank, and its
    // secret replaced by "-S".
    EXPECT_EQ(secrets(), 3);
    ASSERT_TRUE(succeeded(save_settings({{"useMode", "kd100"}, {"useChannels", {channel("yunda", "")}}})));
    // Switching to another mode drops the token, leaving the channel's two secrets.
    EXPECT_EQ(secrets(), 2);
    // A fresh authorisation stores the new token, and the next request carries it.
    authorise("REPLACED-TOKEN");
    ASSERT_TRUE(succeeded(deploy(owner, id, true)));
    EXPECT_EQ(platform.calls_of("waybills")[1].second["token"], "REPLACED-TOKEN");

    ASSERT_TRUE(succeeded(as_owner("system/reset/clearData", {{"clears", {"config"}}})));
    // Clearing the config data removes every sealed secret.
    EXPECT_EQ(secrets(), 0);
}

TEST_F(DeliverWaybillsTest, AnEmptySecretIsKeptOnlyForTheAccountItBelongsTo) {
    authorise();
    // Three: the token, plus the channel's key and secret.
    ASSERT_TRUE(succeeded(save_settings({{"useChannels", {channel("yunda", "PK-YUNDA-SECRET")}}})));
    EXPECT_EQ(secrets(), 3);
    // Same channel code but a new partnerId with both secrets blank. The blanks are not filled
    // from the old account, so only the token stays.
    auto other_account = channel("yunda", "");
    other_account["partnerId"] = "P-other";
    other_account["partnerSecret"] = "";
    ASSERT_TRUE(succeeded(save_settings({{"useChannels", {other_account}}})));
    EXPECT_EQ(secrets(), 1) << "the new partnerId has no secret until one is typed";

    const json kd100{
        {"useMode", "kd100"}, {"orderApiKey", "K1"}, {"orderApiSecret", "OS"}, {"queryApiKey", "Q1"}, {"queryApiSecret", "QS"}};
    ASSERT_TRUE(succeeded(save_settings(kd100)));
    EXPECT_EQ(secrets(), 2) << "the mode changed: the token went";
    // Q1 is unchanged, so the blank queryApiSecret is kept; the order key changed from K1 to K2,
    // so the blank orderApiSecret is not carried over.
    ASSERT_TRUE(succeeded(save_settings({{"useMode", "kd100"}, {"orderApiKey", "K2"}, {"queryApiKey", "Q1"}})));
    EXPECT_EQ(count("SELECT COUNT(*) FROM app_secrets WHERE name = 'queryApiSecret'"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM app_secrets WHERE name = 'orderApiSecret'"), 0);
}

TEST_F(DeliverWaybillsTest, NoSecretReachesTheDatabaseFileInClear) {
    authorise();
    ASSERT_TRUE(succeeded(save_settings({{"useChannels", {channel("yunda", "PK-YUNDA-SECRET")}}})));
    // Secrets must be sealed in the file itself, not only hidden from answers.
    const auto bytes = database_bytes();
    for (const char* secret : {platform_token_text, "PK-YUNDA-SECRET"}) EXPECT_EQ(bytes.find(secret), std::string::npos) << secret;
}

TEST_F(DeliverWaybillsTest, TheCallbackBindsAGrantedTokenToTheCallersCompanyOnly) {
    // A well-formed callback: app key, access code, and the app name in ext.
    const json callback{{"appkey", app_key}, {"accessCode", "AC1"}, {"ext", "deliver"}};
    auto wrong_key = callback;
    wrong_key["appkey"] = "999999";
    auto wrong_app = callback;
    wrong_app["ext"] = "other";
    // A wrong app key or a wrong ext is refused without asking the platform for a token.
    EXPECT_FALSE(succeeded(as_owner("extends/thridparty/doCallbackByCainiao", {{"data", wrong_key}})));
    EXPECT_FALSE(succeeded(as_owner("extends/thridparty/doCallbackByCainiao", {{"data", wrong_app}})));
    EXPECT_EQ(platform.count("token"), 0u);

    const auto other = make_user("othercompany");
    // The grant is stored for the calling user's company, and none for the owner's.
    ASSERT_TRUE(succeeded(act("extends/thridparty/doCallbackByCainiao", {{"data", callback}}, other.token, other.company_id)));
    EXPECT_EQ(count("SELECT COUNT(*) FROM app_secrets WHERE company_id = '" + other.company_id + "'"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM app_secrets WHERE company_id = '" + owner.company_id + "'"), 0);
    const auto clerk = hire("clerk", json::array());
    // A member without rights cannot bind a token.
    EXPECT_FALSE(succeeded(as(clerk, "extends/thridparty/doCallbackByCainiao", {{"data", callback}})));
}

TEST_F(DeliverWaybillsTest, LooksUpCarriersWaybillTemplatesAndChannelsInUse) {
    // The carrier list holds 20 entries.
    EXPECT_EQ(as_owner("deliver/common/getExpressCompanys", json::object())["data"].size(), 20u);
    EXPECT_EQ(as_owner("deliver/common/getWaybillTemplates", {{"cpCode", "ems"}})["data"][0]["_id"], "tpl-ems");
    EXPECT_FALSE(succeeded(as_owner("deliver/common/getWaybillTemplates", {{"cpCode", "nope"}})));
    // With only one account channel saved, the in-use list holds just that carrier.
    ASSERT_TRUE(succeeded(save_settings({{"useChannels", {channel("yunda", "k")}}})));
    EXPECT_EQ(as_owner("extends/express/getUseChannels", json::object())["data"], json::array({{{"code", "yunda"}, {"name", "韵达快递"}}}));
    // Once a platform token is saved, the in-use list gains a second entry: the carrier whose
    // templates were looked up above.
    ASSERT_TRUE(succeeded(save_settings({{"cnToken", platform_token_text}, {"useChannels", {channel("yunda", "")}}})));
    EXPECT_EQ(as_owner("extends/express/getUseChannels", json::object())["data"][1], json({{"code", "ems"}, {"name", "EMS"}}));
}

}  // namespace
}  // namespace cloud::testing
