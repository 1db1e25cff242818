/*
 * Drives a Gateway with JSON requests signed by the shared secret. anonymousAuthorize issues
 * access tokens, and runtime.invoke calls the functions registered in the fixture. Every request
 * is checked for timestamp, space, signature and token, and each failure has its own code. The
 * uploads and the gateway read the fixture's `now` through lambdas, so a test moves time by
 * changing `now`, as in the expiry test.
 */
#include <gtest/gtest.h>

#include "cloud/crypto/digest.hpp"
#include "cloud/gateway/gateway.hpp"
#include "cloud/gateway/signature.hpp"
#include "cloud_fixture.hpp"

namespace cloud::gateway {
namespace {

// The same secret configures the gateway and signs each request in `send`, so signatures match
// unless a test supplies its own.
constexpr const char* secret = "test-secret";
constexpr const char* space = "space-1";

class GatewayTest : public testing::CloudFixture {
protected:
    GatewayTest()
        : uploads(*store, data_dir / "files", [this] { return now; }),
          gateway({space, secret}, tokens, functions, uploads, [this] { return now; }) {
        // `echo` returns its arguments unchanged, so an answer shows exactly what the gateway
        // passed on.
        functions.add("echo", [](const nlohmann::json& args) { return args; });
    }

    nlohmann::json send(nlohmann::json body, RequestHeaders headers = {}) {
        // Signs with HMAC-MD5 over `signing_text(body)` only when no signature was given. This
        // lets a test send a wrong one.
        if (headers.signature.empty()) headers.signature = crypto::hmac_md5_hex(secret, signing_text(body));
        return gateway.handle(body.dump(), headers);
    }

    nlohmann::json body(std::string method, std::string params = "{}", std::string token = {}) {
        // `params` travels as a JSON string, not an object. The token is added only when one is
        // given.
        nlohmann::json request{{"method", method}, {"params", params}, {"spaceId", space}, {"timestamp", now}};
        if (!token.empty()) request["token"] = token;
        return request;
    }

    std::string authorize() { return send(body("serverless.auth.user.anonymousAuthorize"))["data"]["accessToken"]; }

    // Tokens live 60000 ms, and at most 100 are kept, as the capacity test shows.
    AccessTokens tokens{60'000, 100};
    functions::Functions functions;
    storage::Uploads uploads;
    Gateway gateway;
};

TEST_F(GatewayTest, InvokesAFunctionWithAnIssuedAccessToken) {
    const std::string token = authorize();
    const auto answer =
        send(body("serverless.function.runtime.invoke", R"({"functionTarget":"echo","functionArgs":{"a":1,"clientIP":"forged"}})", token),
             {.basement_token = token, .client_address = "10.0.0.5"});
    EXPECT_EQ(answer["success"], true);
    EXPECT_EQ(answer["data"], (nlohmann::json{{"a", 1}, {"clientIP", "10.0.0.5"}}));
    EXPECT_TRUE(answer["header"].contains("x-serverless-request-id"));
}

TEST_F(GatewayTest, RefusesBrokenRequestsWithTheirCodes) {
    const std::string token = authorize();
    auto stale = body("serverless.auth.user.anonymousAuthorize");
    // Eleven minutes old, which the gateway refuses as stale.
    stale["timestamp"] = now - 11 * 60 * 1000;
    auto other_space = body("serverless.auth.user.anonymousAuthorize");
    other_space["spaceId"] = "space-2";
    const auto invoke_unknown = body("serverless.function.runtime.invoke", R"({"functionTarget":"nope"})", token);
    const struct {
        const char* name;
        nlohmann::json answer;
        const char* code;
    } cases[] = {
        {"stale timestamp", send(stale), "TIMESTAMP_EXPIRED"},
        {"other space", send(other_space), "SPACE_NOT_MATCH"},
        {"wrong signature", send(body("serverless.auth.user.anonymousAuthorize"), {.signature = std::string(32, '0')}),
         "SIGNATURE_NOT_MATCH"},
        {"not JSON", gateway.handle("{oops", {}), "INVALID_REQUEST"},
        {"no access token", send(body("serverless.function.runtime.invoke", "{}")), "GATEWAY_INVALID_TOKEN"},
        {"unknown access token", send(body("serverless.function.runtime.invoke", "{}", "acc-x"), {.basement_token = "acc-x"}),
         "GATEWAY_INVALID_TOKEN"},
        {"token header differs", send(body("serverless.function.runtime.invoke", "{}", token), {.basement_token = "acc-x"}),
         "GATEWAY_INVALID_TOKEN"},
        {"unknown function", send(invoke_unknown, {.basement_token = token}), "FUNCTION_NOT_FOUND"},
    };
    for (const auto& entry : cases) {
        EXPECT_EQ(entry.answer["success"], false) << entry.name;
        EXPECT_EQ(entry.answer["error"]["code"], entry.code) << entry.name;
    }
}

TEST_F(GatewayTest, AccessTokensExpire) {
    const std::string token = authorize();
    // One millisecond past the token's 60000 ms lifetime.
    now += 60'001;
    const auto answer = send(body("serverless.function.runtime.invoke", R"({"functionTarget":"echo"})", token), {.basement_token = token});
    EXPECT_EQ(answer["error"]["code"], "GATEWAY_INVALID_TOKEN");
}

TEST_F(GatewayTest, PastItsCapacityTheStoreForgetsTheOldestToken) {
    const std::string oldest = authorize();
    const std::string second = authorize();
    // Two tokens plus 98 fills the store's 100.
    for (int i = 0; i < 98; ++i) authorize();
    const auto invoke = [&](const std::string& token) {
        return send(body("serverless.function.runtime.invoke", R"({"functionTarget":"echo"})", token), {.basement_token = token});
    };
    EXPECT_EQ(invoke(oldest)["success"], true);
    authorize();
    // The 101st token evicts the oldest even though it was just used, so use does not protect a
    // token. The second-oldest still works.
    EXPECT_EQ(invoke(oldest)["error"]["code"], "GATEWAY_INVALID_TOKEN");
    EXPECT_EQ(invoke(second)["success"], true);
}

}  // namespace
}  // namespace cloud::gateway
