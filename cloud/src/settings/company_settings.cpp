/*
 * Merges a company's saved settings groups over built-in defaults and checks settings sent for
 * saving. The defaults are parsed once from embedded JSON text into a static object keyed by group
 * name. `group` takes one group's defaults and lays the company's saved `setting_data` row over
 * them, keeping a saved value only when its JSON type matches the default's. `value` reads a
 * single key through `group`, and `check_group` validates an incoming group against the same
 * defaults.
 */
#include "cloud/settings/company_settings.hpp"

#include <cstdint>
#include <string>

#include "setting_defaults_data.hpp"

namespace cloud::settings {
namespace {

using nlohmann::json;

// Any two numbers count as the same kind, so an integer saved over a float default, or the
// reverse, is kept. Every other type must match exactly.
bool same_kind(const json& saved, const json& fallback) {
    if (fallback.is_number()) return saved.is_number();
    return saved.type() == fallback.type();
}

// A missing row, text that fails to parse (parse is called with exceptions off, giving a discarded
// value) or a non-object all give an empty object, so callers see only the defaults.
json saved_group(const Scope& scope, std::string_view name) {
    auto row = scope.db.query("SELECT data FROM setting_data WHERE company_id = ? AND name = ?", scope.company_id, name);
    if (!row.next()) return json::object();
    json saved = json::parse(row.text(0), nullptr, false);
    return saved.is_object() ? saved : json::object();
}

}  // namespace

const json& defaults() {
    // Function-local static, so it is parsed on the first call and shared afterwards. Exceptions
    // are on here, so malformed default text throws.
    static const json parsed = json::parse(setting_defaults_json);
    return parsed;
}

// Saved keys that have no default are taken as saved, and saved keys whose type clashes keep the
// default. Example: default true, saved 1 keeps true.
json group(const Scope& scope, std::string_view name) {
    const auto found = defaults().find(name);
    json values = found != defaults().end() ? *found : json::object();
    const json saved_values = saved_group(scope, name);
    for (const auto& [key, saved] : saved_values.items()) {
        const auto fallback = values.find(key);
        if (fallback == values.end() || same_kind(saved, *fallback)) values[key] = saved;
    }
    return values;
}

// Only keys known to the group's defaults are checked, and an unknown group or a non-object body
// passes. `costCaclType` must be an integer from 1 to 3, keys with boolean defaults need booleans,
// and any other key passes.
Outcome check_group(std::string_view name, const json& data) {
    const auto found = defaults().find(name);
    if (found == defaults().end() || !data.is_object()) return done();
    for (const auto& [key, fallback] : found->items()) {
        const auto sent = data.find(key);
        if (sent == data.end()) continue;
        if (key == "costCaclType") {
            const bool known = sent->is_number_integer() && sent->get<std::int64_t>() >= 1 && sent->get<std::int64_t>() <= 3;
            if (!known) return Refusal{"INVALID_PARAM", "成本计算方式不正确"};
        } else if (fallback.is_boolean() && !sent->is_boolean()) {
            return Refusal{"INVALID_PARAM", "设置项" + key + "取值不正确"};
        }
    }
    // For goods, an absent `enableMultiSpec` counts as true, and any sent value other than true is
    // refused.
    if (name == "goods" && data.value("enableMultiSpec", true) != true) return Refusal{"INVALID_PARAM", "多规格商品不能关闭"};
    return done();
}

json value(const Scope& scope, std::string_view group_name, std::string_view key) {
    const json values = group(scope, group_name);
    const auto found = values.find(key);
    // An unknown key gives JSON null.
    return found != values.end() ? *found : json();
}

}  // namespace cloud::settings
