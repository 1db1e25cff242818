/*
 * Keeps a company's sender addresses. read_address checks a contact block from the request;
 * save_address inserts it under a new id or updates the company's row. list_addresses and
 * find_address read rows back with regions parsed as JSON, and delete_address refuses while an
 * express template still points at the address.
 */
#include "cloud/deliver/sender_addresses.hpp"

#include "cloud/crypto/random.hpp"
#include "cloud/deliver/contact_block.hpp"
#include "cloud/identity/patterns.hpp"
#include "cloud/json/wire_values.hpp"
#include "cloud/json_fields.hpp"
#include "cloud/list/run.hpp"

namespace cloud::deliver {
namespace {

using nlohmann::json;

// Shared by the list and find_address, so both return the same fields with id as _id.
constexpr std::string_view columns = "id AS _id, contact, mobile, telephone, regions, regioncode, address, addressfull, state, create_time";

const list::Entity address_entity{
    .table = "sender_addresses",
    .columns = columns,
    .json_columns = {"regions"},
    .keyword_columns = {"contact", "mobile", "telephone", "addressfull"},
    .state_column = "state",
    .default_order = "create_time DESC, id",
};

Refusal invalid(std::string message) { return {"INVALID_PARAM", std::move(message)}; }

// The contact block is read first; its own refusals come before the checks below.
Result<json> read_address(const json& data) {
    auto block = read_contact(data, "寄件地址", false);
    if (!block) return block.refusal();
    const auto& b = *block;
    if (b["contact"] == "") return invalid("请填写联系人名称");
    const std::string mobile = b["mobile"];
    const std::string telephone = b["telephone"];
    // At least one of mobile and telephone must be given, and each one given must have a valid
    // form.
    if (mobile.empty() && telephone.empty()) return invalid("手机号或电话号必填一个");
    if (!mobile.empty() && !identity::is_mobile(mobile)) return invalid("请填写正确的手机号");
    if (!telephone.empty() && !is_telephone_number(telephone)) return invalid("请填写正确的电话号码");
    // Both the region list and its code are needed; a block with one but not the other is refused.
    if (b["regions"].empty() || b["regioncode"] == "") return invalid("请选择所在地区");
    if (b["address"] == "") return invalid("请填写详细地址");
    // A missing state means enabled (1); a present one must be an integer 0 or 1.
    const auto state = data.contains("state") ? integer_value(data["state"]) : std::optional<std::int64_t>{1};
    if (!state || (*state != 0 && *state != 1)) return invalid("状态不正确");
    json address = b;
    address["state"] = *state;
    return address;
}

}  // namespace

json list_addresses(const Scope& scope, const json& request) {
    list::Query query{address_entity, scope.company_id, request};
    // The simple list holds only enabled addresses.
    if (flag_field(request, "simple")) query.where("state = 1");
    return list::answer(list::run(scope.db, query), query);
}

Result<std::string> save_address(const Scope& scope, std::string_view id, const json& data) {
    auto address = read_address(data);
    if (!address) return address.refusal();
    const auto& a = *address;
    if (id.empty()) {
        const std::string new_id = crypto::new_id();
        scope.db.run(
            "INSERT INTO sender_addresses (id, company_id, contact, mobile, telephone, regions, regioncode, address, addressfull, state, "
            "create_time, update_time) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            new_id, scope.company_id, a["contact"].get<std::string>(), a["mobile"].get<std::string>(), a["telephone"].get<std::string>(),
            a["regions"].dump(), a["regioncode"].get<std::string>(), a["address"].get<std::string>(), a["addressfull"].get<std::string>(),
            a["state"].get<std::int64_t>(), scope.now_ms, scope.now_ms);
        return new_id;
    }
    const int changed = scope.db.run(
        "UPDATE sender_addresses SET contact = ?, mobile = ?, telephone = ?, regions = ?, regioncode = ?, address = ?, addressfull = ?, "
        "state = ?, update_time = ? WHERE id = ? AND company_id = ?",
        a["contact"].get<std::string>(), a["mobile"].get<std::string>(), a["telephone"].get<std::string>(), a["regions"].dump(),
        a["regioncode"].get<std::string>(), a["address"].get<std::string>(), a["addressfull"].get<std::string>(),
        a["state"].get<std::int64_t>(), scope.now_ms, id, scope.company_id);
    // No row for this id in this company, so another company's address is never changed.
    if (changed == 0) return Refusal{"NOT_FOUND", "寄件地址不存在"};
    return std::string{id};
}

Outcome delete_address(const Scope& scope, std::string_view id) {
    // Checked first, so an id that does not exist gives NOT_FOUND rather than IN_USE.
    if (!find_address(scope, id)) return Refusal{"NOT_FOUND", "寄件地址不存在"};
    // Any template of the company that names this address blocks the delete, whether or not it is
    // enabled.
    if (scope.db.query("SELECT 1 FROM express_templates WHERE company_id = ? AND sender_id = ?", scope.company_id, id).next()) {
        return Refusal{"IN_USE", "该地址已被快递模板使用，不能删除"};
    }
    scope.db.run("DELETE FROM sender_addresses WHERE id = ? AND company_id = ?", id, scope.company_id);
    return done();
}

std::optional<json> find_address(const Scope& scope, std::string_view id) {
    auto row =
        scope.db.query("SELECT " + std::string{columns} + " FROM sender_addresses WHERE id = ? AND company_id = ?", id, scope.company_id);
    // rows_of parses regions from JSON text, as the list does.
    const auto rows = list::rows_of(row, {"regions"});
    if (rows.empty()) return std::nullopt;
    return rows[0];
}

}  // namespace cloud::deliver
