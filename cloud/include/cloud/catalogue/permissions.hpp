#pragma once

#include <nlohmann/json.hpp>

#include <string_view>

// The fixed permission catalogue, the same plain JSON the web client's
// permission-assignment screen reads (cloud/data/permissions.json):
//
//   "modules":  [{"module", "name", "children": [menu ids]}]; a child
//               without a menu entry is skipped by readers;
//   "menus":    [{"menu_id", "name", "permissions": [codes], "url"}]; a
//               listed code without an entry in "codes" is not offered;
//   "codes":    [{"code", "name"}], the codes a role may hold;
//   "member":   the member-level codes: "prices" {"all", "codes"},
//               "warehouses" {"all", "prefix": "wh-"}, "others" (acting on
//               other members' records, with "desc"), "defaults" (what a
//               new member starts with);
//   "administrator": {"code": "manager-admin", ...}, the mark in a
//               member's role ids that makes the member an administrator.
namespace cloud::catalogue {

const nlohmann::json& permission_catalogue();

// A code a role may hold (an entry of "codes").
bool is_role_code(std::string_view code);

// A member-level code: a price code, "all-wh", "wh-" + a warehouse id, or
// one of the codes of acting on other members' records.
bool is_member_code(std::string_view code);

// Any code the catalogue knows: a role code, a member-level code or the
// administrator mark.
bool is_permission_code(std::string_view code);

}  // namespace cloud::catalogue
