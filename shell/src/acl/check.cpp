/*
 * Decides whether a caller may run a command key and under which scope. check finds the key's
 * grants and keeps each one whose context (local page or remote URL pattern) and window-label
 * pattern both fit the caller. It concatenates the allow and deny lists of the kept grants, then
 * appends the global scope of the key's group. An unknown key, or one with no fitting grant,
 * yields no value, and refusal gives the message for that case.
 */
#include <algorithm>

#include "shell/acl.hpp"
#include "shell/scope.hpp"

namespace shell::acl {

namespace {

// A local caller is judged only by the grant's local flag; the remote URL patterns are consulted
// only for callers that are not local.
bool context_matches(const Grant& grant, const Caller& caller) {
    if (caller.local) return grant.local;
    return std::any_of(grant.remote_urls.begin(), grant.remote_urls.end(),
                       [&](const std::string& pattern) { return scope::url_matches(pattern, caller.url); });
}

bool window_matches(const Grant& grant, std::string_view label) {
    // With '\0' as the separator, a single '*' stops only at a NUL character, so it spans any
    // ordinary label text just as '**' does.
    return std::any_of(grant.windows.begin(), grant.windows.end(), [&](const std::string& pattern) { return glob(pattern, label, '\0'); });
}

void append(std::vector<std::string>& to, const std::vector<std::string>& from) { to.insert(to.end(), from.begin(), from.end()); }

// For example "plugin:fs|read_file" gives "fs", and a key without '|' is returned whole once the
// prefix is removed.
std::string_view group_of(std::string_view key) {
    if (key.starts_with("plugin:")) key.remove_prefix(7);
    return key.substr(0, key.find('|'));
}

}  // namespace

std::optional<Scope> check(const Table& table, std::string_view key, const Caller& caller) {
    auto entries = table.grants.find(key);
    if (entries == table.grants.end()) return std::nullopt;
    // This is tracked apart from merged because a fitting grant without a scope still allows the
    // call, with an empty scope.
    bool kept = false;
    Scope merged;
    for (const Grant& grant : entries->second) {
        if (!context_matches(grant, caller) || !window_matches(grant, caller.label)) continue;
        kept = true;
        if (grant.scope) {
            append(merged.allow, grant.scope->allow);
            append(merged.deny, grant.scope->deny);
        }
    }
    if (!kept) return std::nullopt;
    // The global scope is added only after at least one grant fitted, so on its own it never
    // allows a call.
    if (auto global = table.global.find(group_of(key)); global != table.global.end()) {
        append(merged.allow, global->second.allow);
        append(merged.deny, global->second.deny);
    }
    return merged;
}

std::string refusal(std::string_view key) { return std::string(key) + " not allowed by ACL"; }

}  // namespace shell::acl
