// Company print templates: the save checks, who may write, option values
// and the shared library.
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "cloud/printing/templates.hpp"
#include "trading_fixture.hpp"

namespace cloud::testing {
namespace {

using nlohmann::json;

json a_template() {
    return {{"name", " 我的A4 "},
            {"type", "standard"},
            {"size_type", "a4"},
            {"orders_type", {"sales", "receipt"}},
            {"state", 1},
            {"remark", ""},
            {"options",
             {{"enable", true},
              {"views",
               {{{"label", "说明"}, {"name", "explain"}, {"inputType", "text"}},
                {{"label", "标签"}, {"name", "tags"}, {"inputType", "checkbox"}, {"optionsDynamicRef", "tagList"}}}},
              {"data", json::object()}}},
            {"data",
             {{"panels",
               {{{"width", 210},
                 {"height", 297},
                 {"paperNumberFormat", "第${paperNo}页"},
                 {"printElements", {{{"options", {{"field", "ordersNo"}, {"formatter", "$utils.textFormatter('date')"}}}}}}}}}}}};
}

class PrintTemplateTest : public TradingFixture {
protected:
    // `clerk` is a plain member of the owner's company holding only the `sales-orders-query` code,
    // which is not enough to write templates.
    PrintTemplateTest() : clerk(make_user("clerk")) { add_member(clerk, owner.company_id, "user", {"sales-orders-query"}); }

    // An empty `id` asks for a new template; any other id names the template to replace.
    json save(const SignedInUser& user, const json& data, const std::string& id = {}) {
        return as(user, "system/printer/saveTemplate", {{"data", data}, {"id", id}});
    }
    json list(const json& request) { return as_owner("system/printer/listTemplate", request); }

    SignedInUser clerk;
};

TEST_F(PrintTemplateTest, ChecksTheWholeTemplateAndStoresNothingRefused) {
    struct Case {
        const char* what;
        json data;
        const char* message;
    };
    // Copies the valid template and changes the single value at the JSON pointer, so each case is
    // refused for one reason only.
    auto with = [](const json::json_pointer& at, json value) {
        json data = a_template();
        data[at] = std::move(value);
        return data;
    };
    // Limits behind the cases: the long name is 31 'x' characters, one over the 30 allowed; the
    // remark is 201, one over 200; the size blob is 2 MiB.
    const std::vector<Case> cases{
        {"blank name", with("/name"_json_pointer, "   "), "请输入模板名称"},
        {"long name", with("/name"_json_pointer, std::string(31 * 3, 'x').substr(0, 31)), "模板名称不能超过30个字符"},
        {"long remark", with("/remark"_json_pointer, std::string(201, 'r')), "模板描述不能超过200个字符"},
        {"type", with("/type"_json_pointer, "poster"), "模板类型不正确"},
        {"kind", with("/orders_type"_json_pointer, {"sales", "chargeoff"}), "适配单据不正确"},
        {"state", with("/state"_json_pointer, 2), "模板状态不正确"},
        {"field name", with("/options/views/0/name"_json_pointer, "1ab"), "属性字段「1ab」不正确"},
        {"input type", with("/options/views/0/inputType"_json_pointer, "date"), "属性类型不正确"},
        {"panels", with("/data/panels"_json_pointer, json::object()), "模板数据不正确"},
        {"size", with("/data/blob"_json_pointer, std::string(2 * 1024 * 1024, 'x')), "模板数据过大"},
        {"script", with("/data/panels/0/printElements/0/options/formatter"_json_pointer, "function(t,v){return eval(v)}"),
         "模板「我的A4」的选项 formatter 含有不允许的内容：eval"},
        {"page number", with("/data/panels/0/paperNumberFormat"_json_pointer, "${alert(1)}"),
         "模板「我的A4」的选项 paperNumberFormat 含有不允许的内容：${alert(1)}"},
    };
    // `value("message", "")` yields an empty string when the answer has no message.
    for (const auto& c : cases) EXPECT_EQ(save(owner, c.data).value("message", ""), c.message) << c.what;
    // Every case above was refused, so the table must still be empty.
    EXPECT_EQ(count("SELECT COUNT(*) FROM print_templates"), 0);
    EXPECT_EQ(save(owner, a_template(), "ffffffffffffffffffffffff").value("message", ""), "模板不存在");
}

TEST_F(PrintTemplateTest, OnlyAdministratorsWriteAndMembersChangeOptionValues) {
    EXPECT_EQ(save(clerk, a_template()).value("message", ""), "你的用户不具有此操作权限");
    const auto created = save(owner, a_template());
    ASSERT_TRUE(succeeded(created)) << created.dump();
    const std::string id = created["data"];
    EXPECT_EQ(id.size(), 24u);
    // Only the company's own templates are listed with `from` set to `custom`.
    const auto stored = rows(list({{"from", "custom"}}));
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0]["name"], "我的A4");
    EXPECT_EQ(stored[0]["orders_type"], json({"sales", "receipt"}));
    EXPECT_EQ(stored[0]["create_time"], now);
    EXPECT_EQ(as(clerk, "system/printer/deleteTemplate", {{"id", id}}).value("message", ""), "你的用户不具有此操作权限");

    json options = a_template()["options"];
    options["views"] = json::array();
    options["enable"] = false;
    // `tags` picks `a` out of the choices given in `tagList`, which the checkbox view refers to.
    options["data"] = {{"explain", "<b>货到付款</b>"}, {"tagList", {{{"name", "a"}, {"label", "甲"}}}}, {"tags", {"a"}}};
    ASSERT_TRUE(succeeded(as(clerk, "system/printer/updateTemplateOptions", {{"id", id}, {"data", options}})));
    const auto after = rows(list({}))[0]["options"];
    EXPECT_EQ(after["data"]["explain"], "<b>货到付款</b>");
    EXPECT_EQ(after["views"].size(), 2u);
    EXPECT_EQ(after["enable"], true);

    // Each of these value sets is refused: a key that names no view, a value nested two objects
    // deep, and a 65 KiB string.
    for (const json& values :
         {json{{"unknown", 1}}, json{{"explain", {{"nested", {{"deep", 1}}}}}}, json{{"explain", std::string(65 * 1024, 'x')}}}) {
        options["data"] = values;
        EXPECT_FALSE(succeeded(as(clerk, "system/printer/updateTemplateOptions", {{"id", id}, {"data", options}})))
            << values.dump().substr(0, 40);
    }
    EXPECT_TRUE(succeeded(as_owner("system/printer/deleteTemplate", {{"id", id}})));
    EXPECT_EQ(count("SELECT COUNT(*) FROM print_templates"), 0);
}

TEST_F(PrintTemplateTest, FiltersTheLibrary) {
    // Forces `from` to `library` and collects the names in the order they are listed.
    auto names = [this](json request) {
        request["from"] = "library";
        std::vector<std::string> found;
        for (const auto& row : rows(list(request))) found.push_back(row["name"]);
        return found;
    };
    EXPECT_EQ(names({}).size(), 7u);
    EXPECT_EQ(names({{"type", "ticket"}}), (std::vector<std::string>{"58mm小票", "80mm小票"}));
    EXPECT_EQ(names({{"type", "standard"}, {"sizeType", "a4"}}).size(), 2u);
    EXPECT_EQ(names({{"industry", 12}}), std::vector<std::string>{"A4进货单(五金)"});
    EXPECT_EQ(names({{"industry", "12"}, {"keyword", "进货"}}), std::vector<std::string>{"A4进货单(五金)"});
    // Page 2 with 5 rows per page over 7 templates holds 7 - 5 = 2 rows, while `total` still
    // counts all 7.
    const auto page = list({{"from", "library"}, {"pageNo", 2}, {"pageSize", 5}});
    EXPECT_EQ(page["data"]["total"], 7);
    EXPECT_EQ(page["data"]["data"].size(), 2u);
}

TEST(PrintScriptWords, RefusesAndAcceptsTheClientsCases) {
    // The file holds `refused` pairs of text and the word expected back, and `accepted` strings
    // that must give `std::nullopt`.
    std::ifstream file{PRINT_SCRIPT_CASES};
    const auto cases = json::parse(file);
    for (const auto& c : cases["refused"])
        EXPECT_EQ(printing::refused_script_word(c[0].get<std::string>()), c[1].get<std::string>()) << c[0];
    for (const auto& c : cases["accepted"]) EXPECT_EQ(printing::refused_script_word(c.get<std::string>()), std::nullopt) << c;
}

}  // namespace
}  // namespace cloud::testing
