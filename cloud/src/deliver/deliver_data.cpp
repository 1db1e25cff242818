/*
 * Looks up express carriers and apply apps by code in JSON lists that are parsed once, on first
 * use, from embedded text.
 */
#include "cloud/deliver/deliver_data.hpp"

#include <apply_apps_data.hpp>
#include <express_companies_data.hpp>

namespace cloud::deliver {
namespace {

std::optional<nlohmann::json> find_by_code(const nlohmann::json& list, std::string_view code) {
    for (const auto& entry : list) {
        // Returns the first entry whose "code" matches; an entry without a code compares as an
        // empty string.
        if (entry.value("code", "") == code) return entry;
    }
    return std::nullopt;
}

}  // namespace

const nlohmann::json& express_companies() {
    static const auto companies = nlohmann::json::parse(express_companies_json);
    return companies;
}

std::optional<std::string> carrier_name(std::string_view code) {
    const auto found = find_by_code(express_companies(), code);
    if (!found) return std::nullopt;
    // A matched carrier without a name gives an empty string, not nothing.
    return found->value("name", "");
}

std::optional<nlohmann::json> apply_app(std::string_view app_id) {
    static const auto apps = nlohmann::json::parse(apply_apps_json);
    return find_by_code(apps, app_id);
}

}  // namespace cloud::deliver
