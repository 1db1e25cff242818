/*
 * Answers whether a text is a known permission code, reading the embedded permissions JSON parsed
 * once. Role codes come from the catalogue's codes list, member codes from its member section, and
 * the administrator code from its own entry. Each set is built on first use and kept. Warehouse
 * codes are any text longer than the warehouse prefix that starts with it.
 */
#include "cloud/catalogue/permissions.hpp"

#include "embedded_data.hpp"

#include <functional>
#include <set>
#include <string>

namespace cloud::catalogue {
namespace {

using CodeSet = std::set<std::string, std::less<>>;

void add_codes(CodeSet& codes, const nlohmann::json& entries) {
    for (const auto& entry : entries) {
        // at throws when an entry has no code, so malformed catalogue data raises on first use
        // rather than being skipped.
        codes.insert(entry.at("code").get<std::string>());
    }
}

CodeSet collect_role_codes() {
    CodeSet codes;
    add_codes(codes, permission_catalogue().at("codes"));
    return codes;
}

// Fixed member-level codes; warehouse codes are matched by their prefix.
CodeSet collect_member_codes() {
    const auto& member = permission_catalogue().at("member");
    CodeSet codes;
    codes.insert(member.at("prices").at("all").at("code").get<std::string>());
    add_codes(codes, member.at("prices").at("codes"));
    codes.insert(member.at("warehouses").at("all").at("code").get<std::string>());
    add_codes(codes, member.at("others"));
    return codes;
}

const std::string& warehouse_prefix() {
    static const auto prefix = permission_catalogue().at("member").at("warehouses").at("prefix").get<std::string>();
    return prefix;
}

}  // namespace

const nlohmann::json& permission_catalogue() {
    static const auto catalogue = nlohmann::json::parse(embedded::permissions_json());
    return catalogue;
}

bool is_role_code(std::string_view code) {
    static const auto codes = collect_role_codes();
    return codes.contains(code);
}

bool is_member_code(std::string_view code) {
    static const auto codes = collect_member_codes();
    const auto& prefix = warehouse_prefix();
    // The code must be strictly longer than the prefix, so the bare prefix is not a code; the text
    // after the prefix is not checked here.
    if (code.size() > prefix.size() && code.starts_with(prefix)) {
        return true;
    }
    return codes.contains(code);
}

bool is_permission_code(std::string_view code) {
    static const auto administrator = permission_catalogue().at("administrator").at("code").get<std::string>();
    return code == administrator || is_role_code(code) || is_member_code(code);
}

}  // namespace cloud::catalogue
