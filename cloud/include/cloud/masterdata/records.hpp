#pragma once
// The operations every master-data record shares: save with its checks,
// read, delete with the checks of the records using it, and the list
// through the list engine. Each answers a CloudResult.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "cloud/actions/context.hpp"
#include "cloud/list/query.hpp"
#include "cloud/list/run.hpp"
#include "cloud/masterdata/record_type.hpp"
#include "cloud/masterdata/usage.hpp"

namespace cloud::masterdata {

// Creates the record when `id` is empty, else changes it; answers its id.
nlohmann::json save_record(actions::Context& context, const RecordType& type, std::string_view id, const nlohmann::json& data);

// Answers the record, or fails with "<noun>不存在".
nlohmann::json get_record(actions::Context& context, const RecordType& type, std::string_view id);

// A refusal message while something still uses the record; empty when free.
using UseCheck = std::function<std::string(actions::Context& context, std::string_view id)>;

// Deletes every record of `ids` (all or none): fails with the first refusal.
nlohmann::json delete_records(actions::Context& context, const RecordType& type, const std::vector<std::string>& ids,
                              const std::vector<UseCheck>& checks);

// Refuses while the record has children in its tree.
UseCheck refuse_with_children(const RecordType& type, std::string message);

// Refuses while a check registered for `entry` by a later area refuses.
UseCheck refuse_while_used(Entry entry);

// The list query of a record over the request: company, keyword, state,
// dates, paging and, for a scoped record, the request's scope value.
list::Query list_query(actions::Context& context, const RecordType& type, const nlohmann::json& request);

// Rows of a tree as nested `children`, each parent before its children, in
// the rows' order; rows whose parent is missing stay at the top.
nlohmann::json as_tree(const nlohmann::json& rows, std::string_view parent_field);

// The request's `tree` flag asks for the tree; otherwise the list answer.
nlohmann::json tree_or_answer(actions::Context& context, const RecordType& type, const list::Result& result, const list::Query& query);

// Ids as a request sends them: a list of texts, or one text.
std::vector<std::string> id_list(const nlohmann::json& value);

}  // namespace cloud::masterdata
