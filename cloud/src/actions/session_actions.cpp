// The session and account actions of the signed-in user.
#include "cloud/actions/areas.hpp"
#include "cloud/catalogue/route_tree.hpp"
#include "cloud/company/membership.hpp"
#include "cloud/identity/account_changes.hpp"
#include "cloud/identity/accounts.hpp"
#include "cloud/json_fields.hpp"

namespace cloud::actions {
namespace {

// This is the companyInfo sent when no membership is found. Each text key is empty, and role_ids
// and permissions are empty arrays.
nlohmann::json empty_company_info() {
    return {{"_id", ""}, {"name", ""}, {"role", ""}, {"role_ids", nlohmann::json::array()}, {"permissions", nlohmann::json::array()}};
}

// Answers the session of the user's default company. The envelope's
// companyId is not checked here: after a sign-out it still names the
// previous user's company.
nlohmann::json get_user_login_info(Context& context) {
    // The user's default company is looked up first, then the user's membership in it. When no
    // membership is found, companyInfo is the empty shape above.
    const auto membership = company::find_membership(context.db, context.user_id, company::default_company(context.db, context.user_id));
    return ok({{"userInfo", identity::user_info(context.db, context.user_id)},
               {"companyInfo", membership ? company::company_info(context.db, *membership) : empty_company_info()}});
}

// Checks the membership of the company named in the arguments (the envelope
// still carries the company being left).
nlohmann::json get_user_company(Context& context) {
    // The company comes from the arguments, not from context.company_id().
    const std::string company_id = text_field(context.data, "companyId");
    const auto membership = company::find_membership(context.db, context.user_id, company_id);
    // A non-member is refused before setDefault is read, so the default company stays unchanged.
    if (!membership) return failure("uni-id-company-member-failed", "当前账号非该商户成员，无权限访问");
    // The default moves only after membership is confirmed, which is why this action is not
    // registered as a read.
    if (flag_field(context.data, "setDefault")) company::set_default_company(context.db, context.user_id, company_id);
    return ok(company::company_info(context.db, *membership));
}

// The pages of the caller's membership.
nlohmann::json get_user_routes(Context& context) {
    const auto& membership = *context.membership;
    // The route tree is built from two things: whether the membership holds all, and its
    // permission list.
    return ok(catalogue::route_tree_for({membership.holds_all(), membership.permissions}));
}

nlohmann::json update_user_account(Context& context) {
    // The token is read from context.args, while type and data come from the action's own data.
    const identity::AccountChange change{text_field(context.data, "type"), object_field(context.data, "data"),
                                         text_field(context.args, "uniIdToken")};
    // now_ms and keep_writes_on_failure are handed to change_account unchanged.
    return answer(identity::change_account(context.db, context.user_id, change, context.now_ms, context.keep_writes_on_failure));
}

nlohmann::json check_user_name(Context& context) {
    const std::string value = text_field(context.data, "value");
    // An empty value answers true without a query. Otherwise the reply is account_value_taken for
    // the username field, given the caller's id.
    return ok(value.empty() || identity::account_value_taken(context.db, identity::AccountField::username, value, context.user_id));
}

}  // namespace

// getUserRoutes alone needs a membership, and every other action needs only a signed-in user.
// getUserCompany and updateUserAccount can write, so they are not marked as reads.
void add_session_actions(Registry& registry) {
    registry.add({"user/getUserLoginInfo", Access::user, "", get_user_login_info, Effect::reads});
    registry.add({"user/getUserCompany", Access::user, "", get_user_company});
    registry.add({"user/getUserCompanys", Access::user, "",
                  [](Context& context) { return ok(company::company_list(context.db, context.user_id)); }, Effect::reads});
    registry.add({"user/getUserInfo", Access::user, "",
                  [](Context& context) { return ok(identity::user_info(context.db, context.user_id)); }, Effect::reads});
    registry.add({"user/getUserAccount", Access::user, "",
                  [](Context& context) { return ok(identity::user_account(context.db, context.user_id)); }, Effect::reads});
    registry.add({"user/getUserRoutes", Access::member, "", get_user_routes, Effect::reads});
    registry.add({"user/updateUserAccount", Access::user, "", update_user_account});
    registry.add({"user/checkUserName", Access::user, "", check_user_name, Effect::reads});
}

}  // namespace cloud::actions
