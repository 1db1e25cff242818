#pragma once
// The action handlers most master-data records share; `id_field` names the
// request field that carries the record's id ("id", "tagId", "ids").
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cloud/actions/registry.hpp"
#include "cloud/masterdata/records.hpp"

namespace cloud::actions {

// The list answer, or the tree when the request asks for `tree`.
Handler list_handler(const masterdata::RecordType& type);
Handler get_handler(const masterdata::RecordType& type, std::string id_field = "id");
// {data, <id_field>}: creates when the id is empty.
Handler save_handler(const masterdata::RecordType& type, std::string id_field = "id");
// One id or a list of them, refused while any check refuses; for an `entry`
// also while the checks the areas registered for it refuse, and its release
// hooks run after each delete.
Handler delete_handler(const masterdata::RecordType& type, std::string id_field, std::vector<masterdata::UseCheck> checks,
                       std::optional<masterdata::Entry> entry);

// A flat master-data entity: "<prefix>/list<name>", get, save, delete and
// sort, with the permission codes to edit and to delete it.
struct FlatEntry {
    const masterdata::RecordType& type;
    std::string_view prefix;  // "goods/brand"
    std::string_view name;    // "Brand"
    masterdata::Entry entry;
    std::string_view edit;
    std::string_view remove;
};
void add_flat_entry(Registry& registry, const FlatEntry& flat);

}  // namespace cloud::actions
