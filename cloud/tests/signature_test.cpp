/*
 * Checks request signing: signing_text joins a body's members as key=value pairs with & in key
 * order, and signature_matches compares a digest of that text under a secret with a 32-hex-digit
 * value. The expected texts and digests are fixed vectors, so any change to ordering, formatting
 * or skipping breaks these assertions.
 */
#include <gtest/gtest.h>

#include "cloud/crypto/digest.hpp"
#include "cloud/gateway/signature.hpp"

namespace cloud::gateway {
namespace {

constexpr const char* vector_secret = "MDLvPcS7Lhv6ZTFgE7GzHw==";

TEST(Signature, MatchesTheCapturedVectors) {
    const nlohmann::json authorize{{"method", "serverless.auth.user.anonymousAuthorize"},
                                   {"params", "{}"},
                                   {"spaceId", "local-space-0001"},
                                   {"timestamp", 1797168799970}};
    EXPECT_EQ(signing_text(authorize),
              "method=serverless.auth.user.anonymousAuthorize&params={}&spaceId=local-space-0001&timestamp=1797168799970");
    EXPECT_TRUE(signature_matches(authorize, vector_secret, "5ecc2ceafc21044dd27972c4689c2eac"));

    const nlohmann::json report{{"method", "serverless.file.resource.report"},
                                {"params", R"({"id":"f-51ac05daf2f8"})"},
                                {"spaceId", "local-space-0001"},
                                {"timestamp", 1797168800040},
                                {"token", "acc-612e95c55716fb72"}};
    EXPECT_TRUE(signature_matches(report, vector_secret, "49f1def2ac09c90dfd4100ed7fa92207"));
    // The same body and digest fail under another secret, which shows the secret enters the
    // digest.
    EXPECT_FALSE(signature_matches(report, "another secret", "49f1def2ac09c90dfd4100ed7fa92207"));
}

TEST(Signature, SkipsFalsyMembersAsTheClientDoes) {
    // Empty string, zero, null and false are dropped alike, for known members such as timestamp
    // and token and for an unknown one such as extra.
    const nlohmann::json body{{"method", "m"}, {"params", ""}, {"spaceId", "s"}, {"timestamp", 0}, {"token", nullptr}, {"extra", false}};
    EXPECT_EQ(signing_text(body), "method=m&spaceId=s");
}

}  // namespace
}  // namespace cloud::gateway
