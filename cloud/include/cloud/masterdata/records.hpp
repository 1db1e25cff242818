#pragma once
// The operations every master-data record shares: save with its checks,
// read, delete with the checks of the records using it, and the list
// through the list engine. Each answers a value or a refusal.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "cloud/domain/result.hpp"
#include "cloud/domain/scope.hpp"
#include "cloud/list/query.hpp"
#include "cloud/list/run.hpp"
#include "cloud/masterdata/record_type.hpp"
#include "cloud/masterdata/usage.hpp"

namespace cloud::masterdata {

// Creates the record when `id` is empty, else changes it; answers its id.
Result<nlohmann::json> save_record(const Scope& scope, const RecordType& type, std::string_view id, const nlohmann::json& data);

// Answers the record, or refuses with "<noun>不存在".
Result<nlohmann::json> get_record(const Scope& scope, const RecordType& type, std::string_view id);

// A refusal message while something still uses the record; empty when free.
using UseCheck = std::function<std::string(const Scope& scope, std::string_view id)>;
// Runs in the delete's transaction once the record `id` is gone.
using AfterDelete = std::function<void(const Scope& scope, std::string_view id)>;

// Deletes every record of `ids` (all or none): refused with the first refusal.
Outcome delete_records(const Scope& scope, const RecordType& type, const std::vector<std::string>& ids, const std::vector<UseCheck>& checks,
                       const AfterDelete& after = {});

// Refuses while the record has children in its tree.
UseCheck refuse_with_children(const RecordType& type, std::string message);

// Refuses while a check an area registered in `usage` for `entry` refuses.
UseCheck refuse_while_used(const Usage& usage, Entry entry);
// Runs the release hooks an area registered in `usage` for `entry`.
AfterDelete release_hooks(const Usage& usage, Entry entry);

// Sorts follow the dragged order: the first record gets 10, the next 11, ...
Outcome sort_records(const Scope& scope, const RecordType& type, const std::vector<std::string>& ids);

// The list query of a record over the request: company, keyword, state,
// dates, paging and, for a scoped record, the request's scope value.
list::Query list_query(const Scope& scope, const RecordType& type, const nlohmann::json& request);

// Rows of a tree as nested `children`, each parent before its children, in
// the rows' order; rows whose parent is missing stay at the top.
nlohmann::json as_tree(const nlohmann::json& rows, std::string_view parent_field);

// The request's `tree` flag asks for the tree; otherwise the list answer.
nlohmann::json tree_or_answer(const nlohmann::json& request, const RecordType& type, const list::Result& result, const list::Query& query);

// Ids as a request sends them: a list of texts, or one text.
std::vector<std::string> id_list(const nlohmann::json& value);

}  // namespace cloud::masterdata
