#pragma once
// Every action of "pelor-app" and "pelor-common" is registered once, with its
// path, who may call it and the permission code it needs. Each area adds its
// actions from its own source file (see areas.hpp).
#include <functional>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "cloud/actions/context.hpp"

namespace cloud::actions {

enum class Access {
    anyone,  // no session needed (sign-in and registration)
    user,    // a valid session token
    member,  // a session, membership of `companyId` and the permission code
};

using Handler = std::function<nlohmann::json(Context&)>;

struct Action {
    std::string path;
    Access access = Access::member;
    std::string permission;  // empty: any member
    Handler handler;
};

class Registry {
public:
    void add(Action action);
    const Action* find(const std::string& path) const;
    const std::map<std::string, Action>& actions() const { return by_path_; }

private:
    std::map<std::string, Action> by_path_;
};

// CloudResult answers.
nlohmann::json ok(nlohmann::json data = nullptr);
nlohmann::json failure(std::string_view code, std::string_view message);
bool is_failure(const nlohmann::json& result);

}  // namespace cloud::actions
