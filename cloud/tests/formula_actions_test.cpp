/*
 * Checks the dynamic/getRowDatas action as a company owner. It must name the first function it
 * cannot compute, echo the row's values for columns without a function, and refuse malformed
 * payloads with INVALID_PARAM. It must also keep SQL and shell text in the payload as plain data,
 * and turn away callers without a token or membership.
 */
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "cloud_fixture.hpp"

namespace cloud::testing {
namespace {

using nlohmann::json;

class FormulaActionsTest : public CloudFixture {
protected:
    FormulaActionsTest() : owner(make_user("owner")) {}

    // Sends as the owner, in the owner's company.
    json compute(const json& data) { return act("dynamic/getRowDatas", data, owner.token, owner.company_id); }

    SignedInUser owner;
};

TEST_F(FormulaActionsTest, NamesTheFirstFunctionItCannotCompute) {
    const auto answer = compute(
        {{"row", {{"goods_cnt", 2}}},
         {"columns", json::array({{{"name", "a"}}, {{"name", "b"}, {"valueFunc", "myFunc"}}, {{"name", "c"}, {"valueFunc", "other"}}})}});
    EXPECT_EQ(answer["code"], "UNKNOWN_FORMULA");
    EXPECT_EQ(answer["message"], "未知计算函数：myFunc");
}

TEST_F(FormulaActionsTest, AnswersOneEntryPerColumnWithoutAFunction) {
    const auto answer =
        compute({{"row", {{"goods_cnt", 2}, {"note", "x"}}},
                 {"columns", json::array({{{"name", "goods_cnt"}, {"valueFunc", ""}}, {{"name", "note"}}, {{"name", "gone"}}})}});
    ASSERT_EQ(answer["code"], 0) << answer.dump();
    // An empty valueFunc counts as no function. A column missing from the row answers an empty
    // string.
    EXPECT_EQ(answer["data"], json::parse(R"([{"name":"goods_cnt","value":2},{"name":"note","value":"x"},{"name":"gone","value":""}])"));
}

TEST_F(FormulaActionsTest, RefusesMalformedRequests) {
    const json column = {{"name", "a"}};
    json many = json::array();
    for (int i = 0; i < 51; ++i) many.push_back(column);
    // The refused payloads are: empty, row as an array, row as a string, no columns, empty
    // columns, 51 columns, a numeric name, an empty name, and a column that is not an object.
    for (const auto& data :
         {json::object(), json{{"row", json::array()}, {"columns", {column}}}, json{{"row", "x"}, {"columns", {column}}},
          json{{"row", json::object()}}, json{{"row", json::object()}, {"columns", json::array()}},
          json{{"row", json::object()}, {"columns", many}}, json{{"row", json::object()}, {"columns", {{{"name", 5}}}}},
          json{{"row", json::object()}, {"columns", {{{"name", ""}}}}}, json{{"row", json::object()}, {"columns", {"a"}}}}) {
        EXPECT_EQ(compute(data)["code"], "INVALID_PARAM") << data.dump();
    }
}

TEST_F(FormulaActionsTest, LeavesSqlAndShellTextInert) {
    const std::string sql = "x'); DROP TABLE users; --";
    const std::string shell = "$(touch /tmp/pwned) `id`; rm -rf /";
    // The member count and the marker file are checked before and after, to show the hostile text
    // is never run as SQL or shell.
    const auto before = count("SELECT count(*) FROM members");
    const auto answer = compute(
        {{"row", {{sql, shell}}},
         {"columns", json::array({{{"name", sql}, {"valueArgs", shell}}, {{"name", "x"}, {"valueFunc", shell}, {"valueArgs", sql}}})}});
    EXPECT_EQ(answer["message"], "未知计算函数：" + shell);
    EXPECT_EQ(count("SELECT count(*) FROM members"), before);
    EXPECT_FALSE(std::filesystem::exists("/tmp/pwned"));
}

TEST_F(FormulaActionsTest, NeedsAMemberOfTheCompany) {
    const json data = {{"row", json::object()}, {"columns", json::array({{{"name", "a"}}})}};
    EXPECT_EQ(act("dynamic/getRowDatas", data)["code"], "uni-id-check-token-failed");
    // With no token the token check fails. With a company the owner does not belong to, the
    // membership check fails.
    EXPECT_EQ(act("dynamic/getRowDatas", data, owner.token, "someone-else")["code"], "uni-id-company-member-failed");
}

}  // namespace
}  // namespace cloud::testing
