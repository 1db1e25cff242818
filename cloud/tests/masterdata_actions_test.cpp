/*
 * Tests the master-data actions of two signed-in users who belong to different companies, driving
 * each action through the fixture's `act` with that user's token and company id. The `entities`
 * table feeds one generic test: create, edit, filter, page, reject bad names, stay hidden from the
 * other company, then delete. The remaining tests cover rules of single entities, such as trees,
 * unique names, value formats, sorting, delete guards and release hooks, permission codes,
 * warehouse locks, dictionaries, settings, bill-number rules, subjects and regions. The small
 * helpers turn answers into name lists, merge JSON fields, shape delete payloads and pull saved
 * ids out of answers.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "cloud/catalogue/permissions.hpp"
#include "cloud/masterdata/usage.hpp"
#include "cloud_fixture.hpp"

namespace cloud::testing {
namespace {

using nlohmann::json;

// A row without a "name" gives "". Row order is kept, so comparing the result with a vector also
// checks the listing order.
std::vector<std::string> names(const json& answer) {
    std::vector<std::string> found;
    for (const auto& row : rows(answer)) found.push_back(row.value("name", ""));
    return found;
}

// The constructor creates "owner" and "rival" as separate users, each in its own company. as_owner
// and as_rival send an action with that user's token and company id, so one company's view can be
// set against the other's.
class MasterDataActionsTest : public CloudFixture {
protected:
    MasterDataActionsTest() : owner(make_user("owner")), rival(make_user("rival")) {}

    json as_owner(const std::string& action, const json& data) { return act(action, data, owner.token, owner.company_id); }
    json as_rival(const std::string& action, const json& data) { return act(action, data, rival.token, rival.company_id); }

    // Members are built in declaration order, which matches the initializer list, so "owner" is
    // made before "rival".
    SignedInUser owner;
    SignedInUser rival;
};

// One master-data entity as its screens drive it.
struct Entity {
    // `label` is used only by SCOPED_TRACE, to name the entity in a failure message.
    std::string label;
    std::string prefix;  // e.g. "goods/brand/"
    // Each action name is appended to `prefix` to form the path. An empty `get` means the entity
    // has no single-record action, and the checks that need one are skipped.
    std::string list, get, save, remove;
    std::string id_field;  // how get and save name the record
    // `delete_field` is the key that carries the id in a delete request.
    std::string delete_field;
    // When true, the id is sent inside a one-element array. The department and role entries set
    // this.
    bool delete_as_list = false;
    json scope = json::object();  // fields every call of the entity carries, e.g. the type
    json create;                  // a valid new record, with a name
    std::string required;         // the message for an empty name
    // `name_limit` is the longest name allowed, in characters. The generic test sends one
    // character more and expects the refusal message to mention this number.
    std::size_t name_limit = 10;
};

// The entries use aggregate initialization in the order of Entity's fields. Entries that leave out
// the last value keep `name_limit` at 10, while the role and warehouse entries use 20. The
// customer-group and customer-tag entries carry type "store" in `scope`, and the subject entry
// carries "incomepay", so every list call of these entities filters by that type. Names such as
// "批发客户" are 4 characters but 12 UTF-8 bytes, and they must save under a limit of 10, so the limit
// counts characters, not bytes.
const std::vector<Entity> entities{
    {"goods category",
     "goods/category/",
     "listCategory",
     "getCategory",
     "saveCategory",
     "deleteCategory",
     "id",
     "id",
     false,
     json::object(),
     {{"name", "饮料"}, {"sort", 1}, {"remark", "常用"}},
     "请输入分类名称"},
    {"brand",
     "goods/brand/",
     "listBrand",
     "getBrand",
     "saveBrand",
     "deleteBrand",
     "id",
     "id",
     false,
     json::object(),
     {{"name", "百事"}, {"sort", 2}, {"state", 1}},
     "请输入品牌名称"},
    {"unit",
     "goods/units/",
     "listUnit",
     "getUnit",
     "saveUnit",
     "deleteUnit",
     "id",
     "id",
     false,
     json::object(),
     {{"name", "箱"}},
     "请输入单位名称"},
    {"property",
     "goods/props/",
     "listProps",
     "",
     "saveProps",
     "deleteProps",
     "id",
     "id",
     false,
     json::object(),
     {{"name", "口味"}, {"values", {"原味", "辣味"}}},
     "请输入规格名称"},
    {"customer group",
     "system/category/",
     "listCategory",
     "getCategory",
     "saveCategory",
     "deleteCategory",
     "id",
     "id",
     false,
     {{"type", "store"}},
     {{"name", "批发客户"}, {"type", "store"}},
     "请输入分组名称"},
    {"customer tag",
     "system/tag/",
     "listTag",
     "getTag",
     "saveTag",
     "deleteTag",
     "tagId",
     "tagId",
     false,
     {{"type", "store"}},
     {{"name", "VIP客户"}, {"type", "store"}},
     "请输入标签名称"},
    {"department",
     "organization/department/",
     "list",
     "detail",
     "save",
     "delete",
     "id",
     "ids",
     true,
     json::object(),
     {{"name", "销售部"}, {"parent_id", ""}},
     "请输入部门名称"},
    {"role",
     "organization/role/",
     "list",
     "detail",
     "save",
     "delete",
     "id",
     "ids",
     true,
     json::object(),
     {{"name", "店员"}, {"permissions", {"sales-orders-query"}}},
     "请输入角色名称",
     20},
    {"dictionary",
     "system/dict/",
     "listDict",
     "getDict",
     "saveDict",
     "deleteDict",
     "id",
     "id",
     false,
     json::object(),
     {{"name", "颜色"}, {"code", "color"}},
     "请输入字典名称"},
    {"subject",
     "finance/subject/",
     "listSubject",
     "",
     "saveSubject",
     "deleteSubject",
     "id",
     "id",
     false,
     {{"type", "incomepay"}},
     {{"name", "房租"}, {"code", "660202"}, {"direction", "debit"}, {"type", "incomepay"}},
     "请输入科目名称"},
    {"warehouse",
     "stock/warehouse/",
     "list",
     "",
     "save",
     "delete",
     "id",
     "id",
     false,
     json::object(),
     {{"name", "二号仓"}, {"remark", "城东"}},
     "请输入仓库名称",
     20},
};

// `base` is taken by value, and top-level keys of `more` overwrite or add to it. Nested objects
// are replaced whole, not merged. For example, with({name:"a",sort:1}, {name:"b"}) gives
// {name:"b",sort:1}.
json with(json base, const json& more) {
    for (const auto& [key, value] : more.items()) base[key] = value;
    return base;
}

// For the department entry, the id "d1" becomes {"ids":["d1"]}. For the brand entry it becomes
// {"id":"d1"}.
json delete_request(const Entity& entity, const std::string& id) {
    return {{entity.delete_field, entity.delete_as_list ? json::array({id}) : json(id)}};
}

// Each entity runs the same steps inside its own SCOPED_TRACE, so a failure names the entity it
// came from.
TEST_F(MasterDataActionsTest, EveryEntityKeepsItsRecordsPerCompany) {
    for (const auto& entity : entities) {
        SCOPED_TRACE(entity.label);
        const auto path = [&](const std::string& action) { return entity.prefix + action; };
        const auto list = [&](const json& filters) { return as_owner(path(entity.list), with(entity.scope, filters)); };

        // An empty id field means "create". The new record's id comes back as the string in
        // "data", and converting it to std::string throws if "data" is not a string.
        const auto created = as_owner(path(entity.save), {{"data", entity.create}, {entity.id_field, ""}});
        ASSERT_FALSE(actions::is_failure(created)) << created.dump();
        const std::string id = created["data"];
        const std::string name = entity.create["name"];

        // Edit: the new name is what the list and the record show.
        auto edited = as_owner(path(entity.save), {{"data", with(entity.create, {{"name", name + "2"}})}, {entity.id_field, id}});
        ASSERT_FALSE(actions::is_failure(edited)) << edited.dump();
        // Entities without a get action have their edit checked only through the list.
        if (!entity.get.empty()) {
            const auto record = as_owner(path(entity.get), {{entity.id_field, id}});
            EXPECT_EQ(record["data"]["name"], name + "2");
            EXPECT_EQ(record["data"]["_id"], id);
        }

        // A second, disabled record: keyword, state and paging pick between them.
        const auto disabled =
            as_owner(path(entity.save),
                     {{"data", with(entity.create, {{"name", "停用的"}, {"state", 0}, {"code", "old_x"}})}, {entity.id_field, ""}});
        ASSERT_FALSE(actions::is_failure(disabled)) << disabled.dump();
        // `before` counts the owner's rows of this entity with both records present. It serves as
        // the expected paging total and as the base for the count after delete.
        const auto before = names(list(json::object())).size();
        // The keyword picks out the edited name only. The disabled record's name does not contain
        // it.
        EXPECT_EQ(names(list({{"keyword", name + "2"}})), std::vector<std::string>{name + "2"});
        EXPECT_EQ(names(list({{"state", 0}})), std::vector<std::string>{"停用的"});
        // Page 2 with a page size of 1 returns exactly one row, and "total" still reports the
        // unpaged count.
        const auto page = list({{"pageNo", 2}, {"pageSize", 1}});
        EXPECT_EQ(rows(page).size(), 1u);
        EXPECT_EQ(page["data"]["total"], before);
        // Text shaped like an SQL condition must match no names, so the keyword is compared as
        // plain text.
        EXPECT_TRUE(names(list({{"keyword", "' OR 1=1 --"}})).empty());

        // Required and too long names are refused with their messages.
        const auto empty = as_owner(path(entity.save), {{"data", with(entity.create, {{"name", "  "}})}, {entity.id_field, ""}});
        EXPECT_EQ(empty["message"], entity.required);
        std::string long_name;
        // The loop runs name_limit + 1 times because `i` goes from 0 through name_limit, which
        // gives 11 characters for a limit of 10.
        for (std::size_t i = 0; i <= entity.name_limit; ++i) long_name += "长";
        const auto too_long = as_owner(path(entity.save), {{"data", with(entity.create, {{"name", long_name}})}, {entity.id_field, ""}});
        EXPECT_TRUE(actions::is_failure(too_long));
        EXPECT_NE(too_long["message"].get<std::string>().find(std::to_string(entity.name_limit)), std::string::npos);

        // Another company sees nothing of it and cannot touch it.
        EXPECT_EQ(names(as_rival(path(entity.list), with(entity.scope, {{"keyword", name}}))).size(), 0u);
        if (!entity.get.empty()) {
            // Reading a record of another company answers NOT_FOUND, not a permission error. The
            // same holds for save and delete below, so foreign ids look like ids that do not
            // exist.
            EXPECT_EQ(as_rival(path(entity.get), {{entity.id_field, id}})["code"], "NOT_FOUND");
        }
        EXPECT_EQ(as_rival(path(entity.save), {{"data", entity.create}, {entity.id_field, id}})["code"], "NOT_FOUND");
        EXPECT_EQ(as_rival(path(entity.remove), delete_request(entity, id))["code"], "NOT_FOUND");

        const auto removed = as_owner(path(entity.remove), delete_request(entity, id));
        EXPECT_FALSE(actions::is_failure(removed)) << removed.dump();
        // Deleting the edited record leaves one row fewer than `before`.
        EXPECT_EQ(names(list(json::object())).size(), before - 1);
    }
}

}  // namespace
}  // namespace cloud::testing

namespace cloud::testing {
namespace {

// The check is EXPECT, not ASSERT, so the test goes on after a failure. The function returns
// "data" when it is a string and an empty string otherwise. Several tests call it only to check
// success and ignore the id.
std::string saved_id(const json& answer) {
    EXPECT_FALSE(actions::is_failure(answer)) << answer.dump();
    return answer["data"].is_string() ? answer["data"].get<std::string>() : std::string{};
}

TEST_F(MasterDataActionsTest, TreesNestChildrenAndRefuseDeletingParentsOrCycles) {
    const auto top = saved_id(as_owner("goods/category/saveCategory", {{"data", {{"name", "食品"}}}, {"id", ""}}));
    const auto child =
        saved_id(as_owner("goods/category/saveCategory", {{"data", {{"name", "零食"}, {"pid", top}, {"state", 0}}}, {"id", ""}}));
    // With "tree" set, the list returns roots that hold their children under "children". A
    // disabled child (state 0) is still nested.
    const auto tree = as_owner("goods/category/listCategory", {{"tree", true}})["data"];
    ASSERT_EQ(tree.size(), 1u);
    EXPECT_EQ(tree[0]["name"], "食品");
    ASSERT_EQ(tree[0]["children"].size(), 1u);
    EXPECT_EQ(tree[0]["children"][0]["_id"], child);
    EXPECT_EQ(tree[0]["children"][0]["state"], 0);

    EXPECT_EQ(as_owner("goods/category/deleteCategory", {{"id", top}})["message"], "该分类下还有子分类，不能删除");
    const auto cycle = as_owner("goods/category/saveCategory", {{"data", {{"name", "食品"}, {"pid", child}}}, {"id", top}});
    EXPECT_EQ(cycle["message"], "上级分类不能是自身或其下级");
    const auto self = as_owner("goods/category/saveCategory", {{"data", {{"name", "食品"}, {"pid", top}}}, {"id", top}});
    EXPECT_EQ(self["message"], "上级分类不能是自身或其下级");
    const auto rival_parent = saved_id(as_rival("goods/category/saveCategory", {{"data", {{"name", "别家"}}}, {"id", ""}}));
    // A parent id from the rival company is treated as missing.
    const auto foreign = as_owner("goods/category/saveCategory", {{"data", {{"name", "混入"}, {"pid", rival_parent}}}, {"id", ""}});
    EXPECT_EQ(foreign["message"], "上级分类不存在");

    // Departments name their parent with "parent_id", while goods categories use "pid".
    const auto departments = as_owner("organization/department/save", {{"data", {{"name", "总部"}}}, {"id", ""}});
    const auto branch =
        as_owner("organization/department/save", {{"data", {{"name", "分部"}, {"parent_id", saved_id(departments)}}}, {"id", ""}});
    EXPECT_EQ(as_owner("organization/department/delete", {{"ids", {departments["data"]}}})["message"], "该部门下还有子部门，不能删除");
    // The parent can be deleted once its only child is deleted in the same request.
    EXPECT_FALSE(actions::is_failure(as_owner("organization/department/delete", {{"ids", {branch["data"], departments["data"]}}})));
}

TEST_F(MasterDataActionsTest, PartyCategoriesKeepTheirTypesApart) {
    saved_id(as_owner("system/category/saveCategory", {{"data", {{"name", "批发"}, {"type", "store"}}}, {"id", ""}}));
    saved_id(as_owner("system/category/saveCategory", {{"data", {{"name", "华东"}, {"type", "area"}}}, {"id", ""}}));
    EXPECT_EQ(names(as_owner("system/category/listCategory", {{"type", "store"}, {"tree", true}})), std::vector<std::string>{"批发"});
    // A category saved with type "area" is listed through the separate system/area action and not
    // among the "store" categories.
    EXPECT_EQ(names(as_owner("system/area/listArea", {{"tree", true}})), std::vector<std::string>{"华东"});
    // The type "goods" is refused for party categories.
    EXPECT_EQ(as_owner("system/category/saveCategory", {{"data", {{"name", "x"}, {"type", "goods"}}}, {"id", ""}})["message"],
              "类型不正确");
    const auto tags = as_owner("system/tag/listTag", {{"type", "store"}, {"showCount", true}});
    EXPECT_TRUE(rows(tags).empty());
}

TEST_F(MasterDataActionsTest, PropertiesKeepTheirValuesInOrder) {
    const auto id = saved_id(as_owner("goods/props/saveProps", {{"data", {{"name", "尺寸"}, {"values", {"S", "M", "L"}}}}, {"id", ""}}));
    // Saving with the same id replaces the whole value list and the code. The new order [L, S] is
    // kept as sent.
    saved_id(as_owner("goods/props/saveProps", {{"data", {{"name", "尺寸"}, {"code", "size2"}, {"values", {"L", "S"}}}}, {"id", id}}));
    const auto listed = rows(as_owner("goods/props/listProps", json::object()));
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0]["values"], json::array({"L", "S"}));
    EXPECT_EQ(listed[0]["code"], "size2");
    // Values must be an array of strings. A comma-separated string, numbers and objects are all
    // refused with the same message.
    for (const json& values : {json("S,M"), json{1, 2}, json{{{"v", "S"}}}}) {
        EXPECT_EQ(as_owner("goods/props/saveProps", {{"data", {{"name", "x"}, {"values", values}}}, {"id", ""}})["message"],
                  "属性值格式不正确");
    }
}

TEST_F(MasterDataActionsTest, RefusesASecondUnitOfOneNameAndAPropertyWithoutValues) {
    const auto save_unit = [&](const std::string& name, const std::string& id) {
        return as_owner("goods/units/saveUnit", {{"data", {{"name", name}}}, {"id", id}});
    };
    const auto bottle = saved_id(save_unit("瓶", ""));
    const auto box = saved_id(save_unit("箱", ""));
    // A name that differs only by surrounding spaces clashes, so names are trimmed before the
    // uniqueness check.
    EXPECT_EQ(save_unit(" 瓶 ", "")["message"], "单位名称已存在");
    EXPECT_EQ(save_unit("瓶", box)["message"], "单位名称已存在");
    saved_id(save_unit("瓶", bottle));
    EXPECT_EQ(names(as_owner("goods/units/listUnit", json::object())), (std::vector<std::string>{"瓶", "箱"}));
    // The rival may create the same unit name, so names are unique only within one company.
    saved_id(act("goods/units/saveUnit", {{"data", {{"name", "瓶"}}}, {"id", ""}}, rival.token, rival.company_id));

    // An empty array, an array of blank strings and null all count as "no values".
    for (const json& values : {json::array(), json{"", "  "}, json()}) {
        SCOPED_TRACE(values.dump());
        EXPECT_EQ(as_owner("goods/props/saveProps", {{"data", {{"name", "口味"}, {"values", values}}}, {"id", ""}})["message"],
                  "每个规格下最少需要一个属性值");
    }
    const auto taste = saved_id(as_owner("goods/props/saveProps", {{"data", {{"name", "口味"}, {"values", {"原味"}}}}, {"id", ""}}));
    // An edit that empties the values is refused as well, and the stored values stay ["原味"].
    EXPECT_EQ(as_owner("goods/props/saveProps", {{"data", {{"name", "口味"}, {"values", json::array()}}}, {"id", taste}})["message"],
              "每个规格下最少需要一个属性值");
    EXPECT_EQ(rows(as_owner("goods/props/listProps", json::object()))[0]["values"], json::array({"原味"}));
}

TEST_F(MasterDataActionsTest, SortingFollowsTheDraggedOrder) {
    std::vector<std::string> ids;
    for (const char* name : {"甲", "乙", "丙"})
        ids.push_back(saved_id(as_owner("goods/brand/saveBrand", {{"data", {{"name", name}}}, {"id", ""}})));
    // A sort value of 20 digits is refused.
    EXPECT_EQ(as_owner("goods/brand/saveBrand", {{"data", {{"name", "丁"}, {"sort", "99999999999999999999"}}}, {"id", ""}})["message"],
              "排序取值不正确");
    // sortBrand numbers the ids in the order given, starting at 10: ids[2] gets 10, ids[0] gets 11
    // and ids[1] gets 12. The list then returns them in that order.
    EXPECT_FALSE(actions::is_failure(as_owner("goods/brand/sortBrand", {{"sortIds", {ids[2], ids[0], ids[1]}}})));
    // An empty keyword and an empty state act as no filter, so all three brands come back.
    const auto listed = rows(as_owner("goods/brand/listBrand", {{"keyword", ""}, {"state", ""}}));
    ASSERT_EQ(listed.size(), 3u);
    EXPECT_EQ(listed[0]["name"], "丙");
    EXPECT_EQ(listed[0]["sort"], 10);
    EXPECT_EQ(listed[2]["name"], "乙");
    EXPECT_EQ(listed[2]["sort"], 12);
}

TEST_F(MasterDataActionsTest, DeletesAreRefusedWhileTheEntryIsInUse) {
    const auto brand = saved_id(as_owner("goods/brand/saveBrand", {{"data", {{"name", "在用"}}}, {"id", ""}}));
    // How the goods area tells that its goods carry a brand.
    services->usage.add_check(masterdata::Entry::goods_brand, [brand](db::Connection&, std::string_view, std::string_view id) {
        return id == brand ? std::string{"该品牌已被商品使用，不能删除"} : std::string{};
    });
    EXPECT_EQ(as_owner("goods/brand/deleteBrand", {{"id", brand}})["message"], "该品牌已被商品使用，不能删除");
    // The refused delete leaves the brand in place.
    EXPECT_EQ(names(as_owner("goods/brand/listBrand", json::object())), std::vector<std::string>{"在用"});

    const auto role = saved_id(as_owner("organization/role/save", {{"data", {{"name", "收银"}}}, {"id", ""}}));
    auto clerk = make_user("clerk");
    // The last argument gives the clerk the role, and an assigned role cannot be deleted.
    add_member(clerk, owner.company_id, "user", json::array(), json::array({role}));
    EXPECT_EQ(as_owner("organization/role/delete", {{"ids", {role}}})["message"], "该角色已分配给成员，不能删除");
}

TEST_F(MasterDataActionsTest, ReleaseHooksRunInTheDeleteTransaction) {
    const auto tag = saved_id(as_owner("system/tag/saveTag", {{"data", {{"name", "大客户"}, {"type", "store"}}}, {"tagId", ""}}));
    std::vector<std::string> released;
    bool failing = true;
    // How the party area removes a deleted tag from every party; a failing
    // statement takes the delete back with it.
    services->usage.add_release_hook(masterdata::Entry::party_tag, [&](db::Connection& db, std::string_view, std::string_view id) {
        released.emplace_back(id);
        if (failing) db.run("UPDATE no_such_table SET tags = NULL");
    });
    // The hook's error turns the whole delete into SYSTEM_ERROR and leaves the tag in the list, so
    // the hook runs inside the delete transaction.
    EXPECT_EQ(as_owner("system/tag/deleteTag", {{"tagId", tag}})["code"], "SYSTEM_ERROR");
    EXPECT_EQ(released, std::vector<std::string>{tag});
    EXPECT_EQ(names(as_owner("system/tag/listTag", {{"type", "store"}})), std::vector<std::string>{"大客户"});

    failing = false;
    EXPECT_FALSE(actions::is_failure(as_owner("system/tag/deleteTag", {{"tagId", tag}})));
    // The hook runs once per delete attempt: once for the failed delete and once for the
    // successful one.
    EXPECT_EQ(released.size(), 2u);
    EXPECT_TRUE(names(as_owner("system/tag/listTag", {{"type", "store"}})).empty());
}

TEST_F(MasterDataActionsTest, RolesAnswerAPageAndCheckTheirCodes) {
    saved_id(as_owner("organization/role/save", {{"data", {{"name", "店长"}, {"permissions", {"goods-edit"}}}}, {"id", ""}}));
    const auto page = as_owner("organization/role/list", {{"pageNo", 1}, {"pageSize", 99}});
    EXPECT_EQ(page["data"]["total"], 1);
    EXPECT_EQ(page["data"]["data"][0]["permissions"], json::array({"goods-edit"}));
    const auto unpaged = as_owner("organization/role/list", json::object());
    EXPECT_TRUE(unpaged["data"].is_object());
    // Numbers, "manager-admin", "all-wh" and an unknown code are all refused with the same
    // message.
    for (const json& codes : {json{1, 2}, json{"manager-admin"}, json{"all-wh"}, json{"no-such-code"}}) {
        const auto bad = as_owner("organization/role/save", {{"data", {{"name", "x"}, {"permissions", codes}}}, {"id", ""}});
        EXPECT_EQ(bad["message"], "权限格式不正确") << codes.dump();
    }
}

TEST_F(MasterDataActionsTest, RefusesASecondRoleOfOneName) {
    const auto role = saved_id(as_owner("organization/role/save", {{"data", {{"name", "店长"}}}, {"id", ""}}));
    const auto other = saved_id(as_owner("organization/role/save", {{"data", {{"name", "收银"}}}, {"id", ""}}));
    // A new role with a taken name clashes, also when the name has surrounding spaces, and so does
    // renaming the other role to that name.
    for (const auto& [id, name] : {std::pair{std::string{}, "店长"}, {std::string{}, " 店长 "}, {other, "店长"}}) {
        const auto answer = as_owner("organization/role/save", {{"data", {{"name", name}}}, {"id", id}});
        EXPECT_EQ(answer["message"], "角色名称已存在") << "[" << name << "] " << id;
    }
    // Saving a role under its own name is not a clash, and the total stays at 2.
    EXPECT_EQ(as_owner("organization/role/save", {{"data", {{"name", "店长"}, {"remark", "改"}}}, {"id", role}})["code"], 0)
        << "a role keeps its own name";
    EXPECT_EQ(as_owner("organization/role/list", {{"pageNo", 1}, {"pageSize", 99}})["data"]["total"], 2);
}

TEST_F(MasterDataActionsTest, MembersNeedTheCodeOfTheChange) {
    auto clerk = make_user("clerk");
    // The clerk joins the owner's company holding only the brand-edit code.
    add_member(clerk, owner.company_id, "user", json::array({"goods-brand-edit"}));
    const auto as_clerk = [&](const std::string& action, const json& data) { return act(action, data, clerk.token, owner.company_id); };
    EXPECT_FALSE(actions::is_failure(as_clerk("goods/brand/saveBrand", {{"data", {{"name", "可建"}}}, {"id", ""}})));
    // The id "x" does not exist, yet the answer is PERMISSION_DENIED, so the code is checked
    // before the record is looked up.
    EXPECT_EQ(as_clerk("goods/brand/deleteBrand", {{"id", "x"}})["code"], "PERMISSION_DENIED");
    EXPECT_EQ(as_clerk("organization/role/save", {{"data", {{"name", "越权"}}}, {"id", ""}})["code"], "PERMISSION_DENIED");
    EXPECT_EQ(as_clerk("system/setting/saveSettingData", {{"name", "sales"}, {"data", json::object()}})["code"], "PERMISSION_DENIED");
    // Listing needs no code.
    EXPECT_FALSE(actions::is_failure(as_clerk("goods/brand/listBrand", json::object())));
}

TEST_F(MasterDataActionsTest, EveryChangeNeedsACodeOfTheCatalogue) {
    const std::vector<std::string> changes{"goods/category/saveCategory",
                                           "goods/category/deleteCategory",
                                           "goods/brand/saveBrand",
                                           "goods/brand/deleteBrand",
                                           "goods/brand/sortBrand",
                                           "goods/units/saveUnit",
                                           "goods/units/deleteUnit",
                                           "goods/units/sortUnit",
                                           "goods/props/saveProps",
                                           "goods/props/deleteProps",
                                           "system/category/saveCategory",
                                           "system/category/deleteCategory",
                                           "system/tag/saveTag",
                                           "system/tag/deleteTag",
                                           "organization/department/save",
                                           "organization/department/delete",
                                           "organization/role/save",
                                           "organization/role/delete",
                                           "system/dict/saveDict",
                                           "system/dict/deleteDict",
                                           "system/dict/saveDictItem",
                                           "system/setting/saveSettingData",
                                           "system/setting/saveBillNoSet",
                                           "finance/subject/saveSubject",
                                           "finance/subject/deleteSubject",
                                           "finance/subject/importSubject",
                                           "stock/warehouse/save",
                                           "stock/warehouse/delete",
                                           "stock/warehouse/updateLock"};
    for (const auto& path : changes) {
        const auto* action = registry.find(path);
        ASSERT_NE(action, nullptr) << path;
        // No change action may be open to every member, and each code it requires must be known to
        // the catalogue.
        ASSERT_FALSE(action->permissions.any_member()) << path;
        for (const auto& code : action->permissions.codes()) EXPECT_TRUE(catalogue::is_permission_code(code)) << path << " needs " << code;
    }
}

TEST_F(MasterDataActionsTest, WarehousesLockAndStayLockedThroughEdits) {
    // A new company starts with exactly one warehouse, and that default warehouse cannot be
    // deleted.
    const auto main = rows(as_owner("stock/warehouse/list", json::object()));
    ASSERT_EQ(main.size(), 1u);
    EXPECT_EQ(as_owner("stock/warehouse/delete", {{"id", main[0]["_id"]}})["message"], "默认仓库不能删除");

    const auto id = saved_id(as_owner("stock/warehouse/save", {{"data", {{"name", "冷库"}, {"state", 1}}}, {"id", ""}}));
    EXPECT_FALSE(actions::is_failure(as_owner("stock/warehouse/updateLock", {{"id", id}, {"locked", true}})));
    const auto state_of = [&] { return rows(as_owner("stock/warehouse/list", {{"keyword", "冷库"}}))[0]["state"]; };
    // Locking sets state 2. A later save that sends state 1 keeps it at 2, so only updateLock can
    // change the lock.
    EXPECT_EQ(state_of(), 2);
    EXPECT_FALSE(actions::is_failure(as_owner("stock/warehouse/save", {{"data", {{"name", "冷库"}, {"state", 1}}}, {"id", id}})));
    EXPECT_EQ(state_of(), 2);
    EXPECT_EQ(as_owner("stock/warehouse/delete", {{"id", id}})["message"], "仓库已锁定，不能删除");
    // "locked" must be a boolean, so the string "no" is refused.
    EXPECT_EQ(as_owner("stock/warehouse/updateLock", {{"id", id}, {"locked", "no"}})["code"], "INVALID_PARAM");
    EXPECT_EQ(as_rival("stock/warehouse/updateLock", {{"id", id}, {"locked", false}})["code"], "NOT_FOUND");
    EXPECT_FALSE(actions::is_failure(as_owner("stock/warehouse/updateLock", {{"id", id}, {"locked", false}})));
    EXPECT_EQ(state_of(), 1);
    // State 2 cannot be set through save.
    EXPECT_EQ(as_owner("stock/warehouse/save", {{"data", {{"name", "冷库"}, {"state", 2}}}, {"id", id}})["message"], "状态取值不正确");
}

TEST_F(MasterDataActionsTest, DictionaryCodesAndItemValuesFollowTheirPatterns) {
    struct Case {
        std::string code;
        bool accepted;
    };
    // A single letter, a leading digit and a hyphen are refused as codes, while "ab" and "a_1" are
    // accepted.
    for (const auto& [code, accepted] : std::vector<Case>{{"a", false}, {"1ab", false}, {"ab", true}, {"a_1", true}, {"a-b", false}}) {
        const auto answer = as_owner("system/dict/saveDict", {{"data", {{"name", "字典"}, {"code", code}}}, {"id", ""}});
        EXPECT_EQ(actions::is_failure(answer), !accepted) << code;
        if (!accepted) {
            EXPECT_EQ(answer["message"], "格式不对！只能是英文") << code;
        }
    }
    EXPECT_EQ(as_owner("system/dict/saveDict", {{"data", {{"name", "重复"}, {"code", "ab"}}}, {"id", ""}})["message"], "字典编码已存在");

    const auto item = as_owner("system/dict/saveDictItem", {{"data", {{"code", "ab"}, {"name", "红"}, {"value", "red_1"}}}, {"id", ""}});
    saved_id(item);
    const auto hyphen = as_owner("system/dict/saveDictItem", {{"data", {{"code", "ab"}, {"name", "蓝"}, {"value", "blue-1"}}}, {"id", ""}});
    EXPECT_EQ(hyphen["message"], "格式不对！只能包含英文数字下划线");
    EXPECT_EQ(as_owner("system/dict/saveDictItem", {{"data", {{"code", "zz"}, {"name", "蓝"}, {"value", "b"}}}, {"id", ""}})["message"],
              "字典不存在");
    EXPECT_EQ(names(as_owner("system/dict/listDictItem", {{"code", "ab"}, {"pageNo", 1}, {"pageSize", 10}})),
              std::vector<std::string>{"红"});

    const auto all = as_owner("system/dict/getDictData", json::object())["data"];
    bool found_item = false, found_status = false;
    for (const auto& dict : all) {
        // getDictData returns every dictionary with its items under "children". The owner's "ab"
        // must hold exactly the one item "red_1", and a "status" dictionary with two items must
        // also be present.
        if (dict["code"] == "ab") found_item = dict["children"].size() == 1 && dict["children"][0]["value"] == "red_1";
        if (dict["code"] == "status") found_status = dict["children"].size() == 2;
    }
    EXPECT_TRUE(found_item);
    EXPECT_TRUE(found_status);
    // The rival has no dictionaries of its own, yet still gets exactly one.
    EXPECT_EQ(as_rival("system/dict/getDictData", json::object())["data"].size(), 1u);

    // The code stays as created; the items go with their dictionary.
    const auto dict_id = rows(as_owner("system/dict/listDict", {{"name", "ab"}}))[0]["_id"].get<std::string>();
    saved_id(as_owner("system/dict/saveDict", {{"data", {{"name", "改名"}, {"code", "other"}}}, {"id", dict_id}}));
    // The code sent with the edit is ignored, so "ab" stays.
    EXPECT_EQ(as_owner("system/dict/getDict", {{"id", dict_id}})["data"]["code"], "ab");
    saved_id(as_owner("system/dict/deleteDict", {{"id", dict_id}}));
    EXPECT_TRUE(rows(as_owner("system/dict/listDictItem", {{"code", "ab"}})).empty());

    saved_id(as_owner("system/dict/saveDict", {{"data", {{"name", "尺码"}, {"code", "size"}}}, {"id", ""}}));
    saved_id(as_owner("system/dict/saveDictItem", {{"data", {{"code", "size"}, {"name", "大"}, {"value", "l"}}}, {"id", ""}}));
    const auto size_id = rows(as_owner("system/dict/listDict", {{"name", "size"}}))[0]["_id"].get<std::string>();
    // The id is sent as a one-element array here, and the items are still removed with the
    // dictionary.
    EXPECT_FALSE(actions::is_failure(as_owner("system/dict/deleteDict", {{"id", {size_id}}})));
    EXPECT_TRUE(rows(as_owner("system/dict/listDictItem", {{"code", "size"}})).empty()) << "also when the ids come as a list";
}

TEST_F(MasterDataActionsTest, SettingsAndLayoutsAreKeptPerCompanyAndName) {
    // A setting that was never saved answers null "data". Once saved, the stored object comes back
    // under "data.data".
    EXPECT_TRUE(as_owner("system/setting/getSettingData", {{"name", "sales"}})["data"].is_null());
    saved_id(as_owner("system/setting/saveSettingData", {{"name", "sales"}, {"data", {{"enableGiftZeroCost", true}}}}));
    EXPECT_EQ(as_owner("system/setting/getSettingData", {{"name", "sales"}})["data"]["data"]["enableGiftZeroCost"], true);
    // Of the requested names, only the saved "sales" is returned.
    const auto several = as_owner("system/setting/getSettings", {{"names", {"sales", "goods"}}})["data"];
    ASSERT_EQ(several.size(), 1u);
    EXPECT_EQ(several[0]["name"], "sales");
    EXPECT_TRUE(as_rival("system/setting/getSettingData", {{"name", "sales"}})["data"].is_null());
    // Setting data must be an object, so a string is refused with INVALID_PARAM.
    EXPECT_EQ(as_owner("system/setting/saveSettingData", {{"name", "sales"}, {"data", "text"}})["code"], "INVALID_PARAM");

    saved_id(as_owner("system/setting/saveThemeData", {{"name", "customTableColumns"}, {"data", json::array({{{"name", "brand_no"}}})}}));
    EXPECT_EQ(as_owner("system/setting/getThemeData", {{"name", "customTableColumns"}})["data"]["data"][0]["name"], "brand_no");
    EXPECT_TRUE(as_owner("system/setting/getThemeData", {{"name", "salesOrdersForm"}})["data"].is_null());
}

TEST_F(MasterDataActionsTest, BillNumberRulesAreEditedWithinTheirBounds) {
    const auto listed = as_owner("system/setting/listBillNoSet", {{"pageNo", 1}, {"pageSize", 20}});
    // 13 bill-number rules are listed, and the first is the sales rule with its description.
    EXPECT_EQ(listed["data"]["total"], 13);
    const auto sales = rows(listed)[0];
    EXPECT_EQ(sales["name"], "销售单");
    EXPECT_EQ(sales["desc"], "{XS}{YYYYMMDD}{###}");
    const std::string id = sales["_id"];

    struct Case {
        json data;
        std::string message;
    };
    const json good{{"prefix", "XS"}, {"rule", "YYYYDD"}, {"setNum", 3}, {"initSeqNo", 5}};
    const std::vector<Case> refused{
        {with(good, {{"prefix", ""}}), "请填写编号前缀"},
        {with(good, {{"prefix", "ABCDEFGHI"}}), "编号前缀不能超过8个字符"},
        {with(good, {{"rule", "DDYYYY"}}), "日期规则不正确"},
        {with(good, {{"setNum", nullptr}}), "请填写递增位数(1~5位)"},
        {with(good, {{"setNum", 6}}), "请输入编号后缀位数(1~5)"},
        {with(good, {{"setNum", 0}}), "请输入编号后缀位数(1~5)"},
        {with(good, {{"initSeqNo", 400}}), "请输入编号起步数值(1~399)"},
        {with(good, {{"initSeqNo", 0}}), "请输入编号起步数值(1~399)"},
    };
    for (const auto& c : refused) {
        EXPECT_EQ(as_owner("system/setting/saveBillNoSet", {{"data", c.data}, {"id", id}, {"version", "v2"}})["message"], c.message)
            << c.data.dump();
    }
    // A "desc" sent by the client is ignored. The description is rebuilt from the fields, so
    // prefix XS, rule YYYYDD and setNum 3 give "{XS}{YYYYDD}{###}".
    saved_id(as_owner("system/setting/saveBillNoSet", {{"data", with(good, {{"desc", "{forged}"}})}, {"id", id}, {"version", "v2"}}));
    const auto edited = rows(as_owner("system/setting/listBillNoSet", {{"keyword", "销售单"}}));
    ASSERT_EQ(edited.size(), 1u);
    EXPECT_EQ(edited[0]["desc"], "{XS}{YYYYDD}{###}");
    EXPECT_EQ(edited[0]["initSeqNo"], 5);
    // Rules can only be edited, so an empty id answers NOT_FOUND, as does another company's id.
    EXPECT_EQ(as_owner("system/setting/saveBillNoSet", {{"data", good}, {"id", ""}})["code"], "NOT_FOUND");
    EXPECT_EQ(as_rival("system/setting/saveBillNoSet", {{"data", good}, {"id", id}})["code"], "NOT_FOUND");
}

TEST_F(MasterDataActionsTest, SubjectsImportOnceAndKeepTheirDirection) {
    const json chart{{"type", "incomepay"},
                     {"datas",
                      {{{"name", "主营业务收入"}, {"code", 6001}, {"direction", "credit"}, {"pid", ""}, {"state", 1}},
                       {{"name", "管理费用"}, {"code", 6602}, {"direction", "debit"}, {"pid", ""}, {"state", 1}}}}};
    saved_id(as_owner("finance/subject/importSubject", chart));
    // Importing the same chart twice still leaves two subjects.
    saved_id(as_owner("finance/subject/importSubject", chart));
    const auto tree = as_owner("finance/subject/listSubject", {{"type", "incomepay"}, {"tree", true}})["data"];
    ASSERT_EQ(tree.size(), 2u);
    const std::string id = tree[1]["_id"];
    // A numeric code from the import is stored as the string "6602".
    EXPECT_EQ(tree[1]["code"], "6602");
    EXPECT_EQ(tree[1]["child"], false);
    saved_id(as_owner("finance/subject/saveSubject",
                      {{"data", {{"name", "管理费用"}, {"code", "6602"}, {"direction", "credit"}, {"child", true}}}, {"id", id}}));
    const auto after = as_owner("finance/subject/listSubject", {{"type", "incomepay"}, {"keyword", "6602"}})["data"][0];
    // The direction keeps its imported value "debit" through the edit, while "child" takes the new
    // value.
    EXPECT_EQ(after["direction"], "debit");
    EXPECT_EQ(after["child"], true);
    EXPECT_EQ(
        as_owner("finance/subject/saveSubject",
                 {{"data", {{"name", "重复"}, {"code", "6001"}, {"direction", "credit"}, {"type", "incomepay"}}}, {"id", ""}})["message"],
        "科目编码已存在");
}

TEST_F(MasterDataActionsTest, RegionsAnswerProvincesCitiesAndDistricts) {
    // An empty parent code lists at least 31 top-level regions. The children of a top-level code
    // have type 1, and the children of a type-1 code have type 2 and carry their parent_code.
    const auto provinces = as_owner("common/getRegions", {{"parentCode", ""}})["data"];
    EXPECT_GE(provinces.size(), 31u);
    const auto cities = as_owner("common/getRegions", {{"parentCode", "440000"}})["data"];
    ASSERT_FALSE(cities.empty());
    EXPECT_EQ(cities[0]["type"], 1);
    const auto districts = as_owner("common/getRegions", {{"parentCode", "440300"}})["data"];
    ASSERT_FALSE(districts.empty());
    EXPECT_EQ(districts[0]["type"], 2);
    EXPECT_EQ(districts[0]["parent_code"], "440300");
}

}  // namespace
}  // namespace cloud::testing
