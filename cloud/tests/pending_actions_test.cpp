// Parked drafts: kept per company and document kind, stored as sent.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "cloud/system/parked_drafts.hpp"
#include "cloud_fixture.hpp"

namespace cloud::testing {
namespace {

using nlohmann::json;

class PendingActionsTest : public CloudFixture {
protected:
    PendingActionsTest() : owner(make_user("owner")), rival(make_user("rival")) {}

    // Sends the action with the user's token and company id, so every request is scoped to that
    // user's company.
    json as(const SignedInUser& user, const std::string& action, const json& data) {
        return act(action, data, user.token, user.company_id);
    }
    // Saves a draft as `owner` and returns the id found in the answer's `data`. An empty id asks
    // for a new draft. A non-zero code is reported as a failure, but `data` is still read.
    std::string park(const json& data, const std::string& kind = "sales", const std::string& id = "", const std::string& remark = "甲") {
        const auto answer =
            as(owner, "system/pending/saveOrders", {{"data", data}, {"ordersType", kind}, {"ordersId", id}, {"remark", remark}});
        EXPECT_EQ(answer["code"], 0) << answer.dump();
        return answer["data"].get<std::string>();
    }
    // Lists the drafts of one kind for `user`, or for `owner` when none is given, and returns the
    // rows in the order the server sends them.
    json listed(const std::string& kind = "sales", const SignedInUser* user = nullptr) {
        const auto answer = as(user ? *user : owner, "system/pending/listOrders", {{"ordersType", kind}});
        EXPECT_EQ(answer["code"], 0) << answer.dump();
        return answer["data"];
    }
    // Keeps the row order, so comparing these vectors checks the newest-first ordering as well as
    // which drafts exist.
    std::vector<std::string> ids(const std::string& kind = "sales") {
        std::vector<std::string> found;
        for (const auto& row : listed(kind)) found.push_back(row["_id"]);
        return found;
    }

    SignedInUser owner;
    SignedInUser rival;
};

TEST_F(PendingActionsTest, CreatesReplacesAndListsNewestFirst) {
    // Money in cents with one decimal and a big number stay exactly as sent.
    const json document{
        {"orders_goods", {{{"price", 1234.5}, {"goods_cnt", 2}}}}, {"orders_total_money", 90071992547409}, {"remark", "=1+1"}};
    const auto first = park(document);
    // Moving the fixture clock forward gives the second draft a later `create_date`, so the
    // expected order is fixed rather than a tie.
    now += 1000;
    const auto second = park({{"n", 2}}, "sales", "", "乙");
    EXPECT_EQ(ids(), (std::vector<std::string>{second, first}));
    const auto rows = listed();
    EXPECT_EQ(rows[1]["data"], document);
    EXPECT_EQ(rows[1]["remark"], "甲");
    // The first draft was saved before the clock moved by 1000, so its `create_date` is `now -
    // 1000`.
    EXPECT_EQ(rows[1]["create_date"], now - 1000);

    // Replacing `first` after another step of the clock gives it the newest `create_date`.
    now += 1000;
    EXPECT_EQ(park({{"n", 3}}, "sales", first, "丙"), first) << "an id of this company and kind is replaced";
    // Replacing resets `create_date` to the current clock, so `first` now sorts ahead of `second`.
    EXPECT_EQ(ids(), (std::vector<std::string>{first, second}));
    EXPECT_EQ(listed()[0]["data"], (json{{"n", 3}}));
    EXPECT_EQ(listed()[0]["create_date"], now);
}

TEST_F(PendingActionsTest, AnIdNamingNoDraftCreatesANewOne) {
    const auto cleared = park({{"n", 1}});
    // An empty `ordersId` deletes every sales draft, so `cleared` no longer names any draft.
    as(owner, "system/pending/deleteOrders", {{"ordersId", ""}, {"ordersType", "sales"}});
    const auto fresh = park({{"n", 2}}, "sales", cleared);
    EXPECT_NE(fresh, cleared);
    EXPECT_EQ(ids(), (std::vector<std::string>{fresh}));

    const auto purchase = park({{"n", 3}}, "purchase");
    // The id belongs to a purchase draft, so saving it as kind sales must create a new sales draft
    // and leave the purchase one as it was.
    const auto other_kind = park({{"n", 4}}, "sales", purchase);
    EXPECT_NE(other_kind, purchase) << "a draft of another kind is never replaced";
    EXPECT_EQ(listed("purchase")[0]["data"], (json{{"n", 3}}));
}

TEST_F(PendingActionsTest, LeavesOtherCompaniesAndKindsUntouched) {
    const auto mine = park({{"n", 1}});
    // Goes through `as` directly because `park` always acts as `owner`. The remark is left out.
    const auto theirs = as(rival, "system/pending/saveOrders", {{"data", {{"x", 1}}}, {"ordersType", "sales"}, {"ordersId", ""}});
    const std::string their_id = theirs["data"];
    EXPECT_NE(park({{"n", 2}}, "sales", their_id), their_id) << "another company's id creates anew";
    EXPECT_EQ(listed("sales", &rival)[0]["data"], (json{{"x", 1}}));
    EXPECT_EQ(listed("sales", &rival).size(), 1u);

    // Both deletes run in the owner's company, so neither the rival's id nor delete-all reaches
    // the rival's draft.
    as(owner, "system/pending/deleteOrders", {{"ordersId", their_id}, {"ordersType", "sales"}});
    as(owner, "system/pending/deleteOrders", {{"ordersId", ""}, {"ordersType", "sales"}});
    EXPECT_EQ(listed("sales", &rival).size(), 1u);
    EXPECT_TRUE(listed().empty());
    (void)mine;
}

TEST_F(PendingActionsTest, DeletesOneOrEveryDraftOfTheKind) {
    const auto a = park({{"n", 1}});
    const auto b = park({{"n", 2}});
    const auto purchase = park({{"n", 3}}, "purchase");
    // Removes only `a`; `b` and the purchase draft remain.
    as(owner, "system/pending/deleteOrders", {{"ordersId", a}, {"ordersType", "sales"}});
    EXPECT_EQ(ids(), (std::vector<std::string>{b}));
    as(owner, "system/pending/deleteOrders", {{"ordersId", ""}, {"ordersType", "sales"}});
    EXPECT_TRUE(ids().empty());
    EXPECT_EQ(ids("purchase"), (std::vector<std::string>{purchase}));
}

TEST_F(PendingActionsTest, RefusesAMissingOrUnknownKindAndBadData) {
    park({{"n", 1}});
    // Each refused kind, whether empty, unknown or null, is tried against all three actions.
    for (const json& kind : {json(""), json("everything"), json(nullptr)}) {
        for (const char* action : {"system/pending/listOrders", "system/pending/deleteOrders", "system/pending/saveOrders"}) {
            const auto answer = as(owner, action, {{"ordersType", kind}, {"ordersId", ""}, {"data", json::object()}});
            EXPECT_NE(answer["code"], 0) << action << " " << kind.dump();
        }
    }
    EXPECT_NE(as(owner, "system/pending/listOrders", json::object())["code"], 0) << "{} never means every kind";
    EXPECT_EQ(ids().size(), 1u);

    // `data` must be a JSON object: an array, a string or null is refused even with a valid kind.
    for (const json& data : {json::array(), json("text"), json(nullptr)}) {
        EXPECT_NE(as(owner, "system/pending/saveOrders", {{"data", data}, {"ordersType", "sales"}})["code"], 0) << data.dump();
    }
    // The string alone is `max_draft_bytes` long, so the object holding it, with its key and
    // quotes, is larger than that once serialized.
    const json too_big{{"blob", std::string(system::max_draft_bytes, 'x')}};
    EXPECT_EQ(as(owner, "system/pending/saveOrders", {{"data", too_big}, {"ordersType", "sales"}})["message"], "挂单数据过大");
}

}  // namespace
}  // namespace cloud::testing
