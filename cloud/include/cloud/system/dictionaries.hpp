#pragma once
// Dictionaries: company-defined code lists and their items.
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "cloud/domain/result.hpp"
#include "cloud/domain/scope.hpp"
#include "cloud/masterdata/record_type.hpp"

namespace cloud::system {

const masterdata::RecordType& dictionary_record();
const masterdata::RecordType& dictionary_item_record();

// The items go with their dictionary.
Outcome delete_dictionaries(const Scope& scope, const std::vector<std::string>& ids);

// An item belongs to an existing dictionary, named by `code` on create.
Result<nlohmann::json> save_dictionary_item(const Scope& scope, std::string_view id, const nlohmann::json& data);

// Every dictionary with its items as `children`, for the dictionary store.
// The store starts with "status" and is replaced by this answer, so
// "status" stays in it unless the company defines its own.
nlohmann::json dictionary_data(const Scope& scope);

}  // namespace cloud::system
