#pragma once
// What an action handler gets: the request, the caller, and the connection
// of the transaction the action runs in.
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "cloud/company/membership.hpp"
#include "cloud/db/connection.hpp"
#include "cloud/domain/scope.hpp"
#include "cloud/services.hpp"

namespace cloud::actions {

struct Context {
    db::Connection& db;
    Services& services;
    const nlohmann::json& data;  // the envelope's `data`
    const nlohmann::json& args;  // the whole function arguments (clientInfo, uniIdToken, ...)
    std::int64_t now_ms = 0;
    std::string user_id{};                   // set for Access::user and Access::member
    std::optional<Membership> membership{};  // set for Access::member
    // A failing action is rolled back, unless it sets this to keep what it
    // recorded (a used-up verification code, for example).
    bool keep_writes_on_failure = false;

    // The company the action works in; every read and write is scoped to it.
    const std::string& company_id() const { return membership->company_id; }

    // What domain code sees of this call.
    Scope scope() {
        return {db, membership ? membership->company_id : std::string{}, user_id, membership ? &*membership : nullptr, now_ms};
    }
};

}  // namespace cloud::actions
