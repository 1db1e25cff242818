// The file library and the menu editor's reads: nothing here writes.
#include "cloud/actions/areas.hpp"
#include "cloud/catalogue/menu_items.hpp"
#include "cloud/catalogue/permission_codes.hpp"
#include "cloud/company/role_codes.hpp"
#include "cloud/json_fields.hpp"
#include "cloud/storage/company_files.hpp"

namespace cloud::actions {
namespace {

// No type, or an empty one, lists every file; a type that is not text is refused.
std::string file_type_of(const nlohmann::json& data) {
    // If data is not an object, find returns end(), so the type is treated as missing.
    // {"fileType": 3} gives "?", and {"fileType": ""} gives "0".
    const auto found = data.find("fileType");
    if (found == data.end() || found->is_null()) return "0";
    if (!found->is_string()) return "?";
    return found->get_ref<const std::string&>().empty() ? "0" : found->get<std::string>();
}

// The listing is limited to the caller's company and also gets the storage address.
nlohmann::json get_file_list(Context& context) {
    return answer(
        storage::list_company_files(context.db, {context.company_id(), file_type_of(context.data), context.services.storage.address()}));
}

nlohmann::json get_menu_detail(Context& context) {
    auto item = catalogue::menu_item(text_field(context.data, "id"));
    // An id that matches no menu item answers NOT_FOUND instead of ok.
    if (!item) return failure("NOT_FOUND", "菜单不存在");
    return ok(std::move(*item));
}

nlohmann::json get_role_menu_ids(Context& context) {
    const auto codes = company::role_codes(context.db, context.company_id(), text_field(context.data, "role"));
    // If the role's codes are not found, the reply is an empty list rather than a failure.
    if (!codes) return ok(nlohmann::json::array());
    // all is false, so only pages reached through the role's own codes are listed.
    return ok(catalogue::page_ids_for({.all = false, .codes = *codes}));
}

}  // namespace

// The file list needs only membership. The menu and role reads need the administrator code.
void add_sample_actions(Registry& registry) {
    const auto admin = catalogue::codes::administrator;
    registry.add({"/file/getFileList", Access::member, "", get_file_list, Effect::reads});
    registry.add({"/system/menu/getMenuList", Access::member, admin, [](Context&) { return ok(catalogue::menu_items()); }, Effect::reads});
    registry.add({"/system/menu/getMenuDetail", Access::member, admin, get_menu_detail, Effect::reads});
    registry.add(
        {"/system/menu/getMenuOptions", Access::member, admin, [](Context&) { return ok(catalogue::menu_options()); }, Effect::reads});
    registry.add({"/system/role/getRoleMenuIds", Access::member, admin, get_role_menu_ids, Effect::reads});
}

}  // namespace cloud::actions
