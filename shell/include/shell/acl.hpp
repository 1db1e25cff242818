// Command grants: which command keys a page may call, from which windows
// and origins, and the scopes that limit the paths and addresses a granted
// command may touch.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace shell::acl {

// An allow list of path or URL patterns ("*" one level, "**" any depth).
struct Scope {
    std::vector<std::string> allow;
    std::vector<std::string> deny;
};

struct Grant {
    bool local = false;                    // pages served from the app's own origin
    std::vector<std::string> remote_urls;  // remote pages whose address matches
    std::vector<std::string> windows;      // window label patterns
    std::optional<Scope> scope;
};

struct Table {
    std::map<std::string, std::vector<Grant>, std::less<>> grants;  // by "plugin:group|command"
    std::map<std::string, Scope, std::less<>> global;               // by group
};

// The calling page: local when it is one of the app's own pages.
struct Caller {
    std::string_view label;
    bool local = false;
    std::string_view url;
};

// Parses the grant data; throws std::runtime_error on malformed data, which
// only happens while the context is built.
Table parse(std::string_view json);

// The merged scope (kept entries plus the group's global scope) when the
// call is allowed, nothing when it must be refused.
std::optional<Scope> check(const Table& table, std::string_view key, const Caller& caller);

std::string refusal(std::string_view key);

// "*" matches any run without `separator`, "**" any run at all.
bool glob(std::string_view pattern, std::string_view text, char separator = '/');

}  // namespace shell::acl
