/*
 * Builds the grants table from JSON text. Each capability gives one base grant (local flag, remote
 * URL patterns, window patterns), which is filed under "plugin:<group>|<command>" for each listed
 * command. For each "scoped" entry it also files a copy that carries a scope. Global scopes are
 * stored by group name. Any JSON error, missing required field or wrong type surfaces as a
 * runtime_error.
 */
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "shell/acl.hpp"

namespace shell::acl {

namespace {

using nlohmann::json;

Scope parse_scope(const json& value) {
    // Absent "allow" or "deny" lists become empty lists rather than errors.
    return Scope{value.value("allow", std::vector<std::string>{}), value.value("deny", std::vector<std::string>{})};
}

Grant base_grant(const json& capability) {
    Grant grant;
    // "local" and "windows" are required, and at() throws json::exception when either is absent;
    // parse rewraps that exception.
    grant.local = capability.at("local").get<bool>();
    grant.remote_urls = capability.value("remote", std::vector<std::string>{});
    grant.windows = capability.at("windows").get<std::vector<std::string>>();
    return grant;
}

void add_capability(Table& table, const json& capability) {
    const Grant grant = base_grant(capability);
    for (const auto& [group, commands] : capability.at("commands").items())
        for (const auto& command : commands) table.grants["plugin:" + group + "|" + command.get<std::string>()].push_back(grant);
    for (const auto& scoped : capability.value("scoped", json::array())) {
        Grant with_scope = grant;
        with_scope.scope = parse_scope(scoped);
        // Only "plugin:" is prefixed here, so the entry's "command" must already hold
        // "group|command" to land on the same key as an unscoped grant.
        table.grants["plugin:" + scoped.at("command").get<std::string>()].push_back(std::move(with_scope));
    }
}

}  // namespace

Table parse(std::string_view text) {
    try {
        const json data = json::parse(text);
        Table table;
        // A missing "capabilities" array throws, while a missing "global" object is treated as
        // empty.
        for (const auto& capability : data.at("capabilities")) add_capability(table, capability);
        const json global = data.value("global", json::object());
        for (const auto& [group, scope] : global.items()) table.global[group] = parse_scope(scope);
        return table;
    } catch (const json::exception& e) {
        throw std::runtime_error(std::string("malformed command grants: ") + e.what());
    }
}

}  // namespace shell::acl
