#pragma once
// The bill-number rules as the settings screen lists and edits them.
#include <string_view>

#include <nlohmann/json.hpp>

#include "cloud/domain/result.hpp"
#include "cloud/domain/scope.hpp"
#include "cloud/masterdata/record_type.hpp"

namespace cloud::numbering {

const masterdata::RecordType& bill_rule_record();

// Each row gains `desc`, the sample number of its rule.
void describe_rules(nlohmann::json& rows);

// Rules are only edited: the bill types come from the cloud.
Result<nlohmann::json> save_bill_rule(const Scope& scope, std::string_view id, const nlohmann::json& data);

}  // namespace cloud::numbering
