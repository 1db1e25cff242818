#pragma once
// The action handlers most master-data records share; `id_field` names the
// request field that carries the record's id ("id", "tagId", "ids").
#include <string>
#include <vector>

#include "cloud/actions/registry.hpp"
#include "cloud/masterdata/records.hpp"

namespace cloud::masterdata {

// The list answer, or the tree when the request asks for `tree`.
actions::Handler list_handler(const RecordType& type);
actions::Handler get_handler(const RecordType& type, std::string id_field = "id");
// {data, <id_field>}: creates when the id is empty.
actions::Handler save_handler(const RecordType& type, std::string id_field = "id");
// One id or a list of them, refused while any check refuses.
actions::Handler delete_handler(const RecordType& type, std::string id_field, std::vector<UseCheck> checks);

}  // namespace cloud::masterdata
