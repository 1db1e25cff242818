#pragma once
// The numbering service: each company has one rule per bill type, and a
// document saved with an empty number gets the next number of its type's
// rule. Every number handed out or taken by hand is recorded per company, so
// none is handed out twice, also when a rule is edited back to an earlier
// state or its date part repeats (a day without month).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cloud/db/connection.hpp"

namespace cloud::numbering {

struct BillType {
    std::string_view key;     // the document kind, e.g. "sales"
    std::string_view name;    // shown read-only on the rule
    std::string_view prefix;  // the starting prefix
};

const std::vector<BillType>& bill_types();

// Creates the rules a company lacks, with the starting values.
void ensure_rules(db::Connection& connection, std::string_view company_id, std::int64_t now_ms);

struct Issued {
    std::string number;
    std::string error;  // set when no number could be given
};

// The next number for `bill_type` at `now_ms`; runs inside the caller's
// transaction, which must be a writing one (BEGIN IMMEDIATE) so that two
// saves never read the same sequence.
Issued next_number(db::Connection& connection, std::string_view company_id, std::string_view bill_type, std::int64_t now_ms);

// Records a number a document was saved with by hand; false when it was
// already handed out or taken in the company.
bool take_number(db::Connection& connection, std::string_view company_id, std::string_view bill_type, std::string_view number);

// What a document save calls for a new document: the next number when
// `given` is empty, else `given` itself once it is recorded as taken
// (refused when the company already has it).
Issued assign_number(db::Connection& connection, std::string_view company_id, std::string_view bill_type, std::string_view given,
                     std::int64_t now_ms);

}  // namespace cloud::numbering
