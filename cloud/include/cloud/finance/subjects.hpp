#pragma once
// Income and expense subjects: a tree per company that daily vouchers use.
#include <nlohmann/json.hpp>

#include "cloud/domain/result.hpp"
#include "cloud/domain/scope.hpp"
#include "cloud/masterdata/record_type.hpp"

namespace cloud::finance {

const masterdata::RecordType& subject_record();

// Imported rows come from the built-in chart, whose names and codes may be
// longer than typed ones; codes the company already has are skipped.
Outcome import_subjects(const Scope& scope, const nlohmann::json& rows);

}  // namespace cloud::finance
