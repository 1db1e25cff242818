#pragma once
// A user's membership of a company, the rights it holds, and the owner rule
// that documents of every area follow.
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "cloud/db/connection.hpp"

namespace cloud {

// Reading, approving and voiding documents other members made.
inline constexpr char query_all[] = "query-orders-all";
inline constexpr char approve_all[] = "approve-orders-all";
inline constexpr char delete_all[] = "delete-orders-all";

struct Membership {
    std::string company_id;
    std::string member_id;
    std::string user_id;
    std::string name;
    std::string role;  // "creator", "admin" or "user"
    nlohmann::json role_ids = nlohmann::json::array();
    std::set<std::string> permissions{};  // member codes and the codes of its roles

    // Creators and admins hold every code; so does a member whose role ids
    // hold "admin" (as the client decides it) or the catalogue's
    // administrator mark.
    bool holds_all() const;
    // An empty code is held by every member.
    bool holds(const std::string& code) const;
};

// The member created the document, as an account or as a member (a
// salesman named on it).
bool owns(const Membership& member, std::string_view create_uid, std::string_view create_mid = {});
// Without "query-orders-all" a member sees only the documents it owns.
bool sees(const Membership& member, std::string_view create_uid, std::string_view create_mid = {});

// `owns` as a condition on the `create_uid`/`create_mid` columns under `prefix`
// ("b." for a list's base table), with its bound values.
struct OwnerCondition {
    std::string sql;
    std::vector<db::Value> values;
};
OwnerCondition owner_condition(const Membership& member, std::string_view prefix = {});

}  // namespace cloud
