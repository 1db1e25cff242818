#pragma once
// Who may read, approve and void a settlement record: the documents' owner
// rule, over each record kind's own codes.
#include <string>
#include <string_view>

#include "cloud/domain/membership.hpp"
#include "cloud/domain/result.hpp"

namespace cloud::settlement {

// "receipt" -> "receipt-orders"; transfers are "transf-orders".
std::string code_prefix(std::string_view kind);
std::string kind_code(std::string_view kind, std::string_view step);

// Administrators and "account-query" holders see balances and their figures.
bool sees_balances(const Membership& member);

bool may_read(const Membership& member, std::string_view kind, std::string_view create_uid, std::string_view create_mid);
Outcome may_approve(const Membership& member, std::string_view kind, std::string_view create_uid, std::string_view create_mid,
                    std::int64_t state);
Outcome may_void(const Membership& member, std::string_view kind, std::string_view create_uid, std::string_view create_mid,
                 std::int64_t state);

Refusal denied();
Refusal missing();
Refusal wrong_state();
Refusal invalid(std::string message);

}  // namespace cloud::settlement
