#pragma once
// Fund accounts: the records, their list for the list screen and the
// pickers, and the one path that moves a balance. A balance is the opening
// plus what approved live records brought in minus what they paid out.
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "cloud/domain/result.hpp"
#include "cloud/domain/scope.hpp"
#include "cloud/masterdata/usage.hpp"

namespace cloud::settlement {

struct AccountRef {
    std::string code;
    std::string name;
};

// The enabled account with `code`, refused naming `label` otherwise.
Result<AccountRef> enabled_account(const Scope& scope, std::string_view code, std::string_view label);

// Adds `in` to the account's receipts and `out` to its payments; negative
// figures take them back (a void).
void move_account(const Scope& scope, std::string_view code, std::int64_t in, std::int64_t out);

nlohmann::json list_accounts(const Scope& scope, const nlohmann::json& request);
Result<nlohmann::json> get_account(const Scope& scope, std::string_view id);
Result<nlohmann::json> save_account(const Scope& scope, std::string_view id, const nlohmann::json& data);
Outcome delete_account(const Scope& scope, std::string_view id);
// Sets the balance to `data.balance` through a balance record of the
// difference; refused when `data.old_balance` is no longer the balance.
Outcome modify_balance(const Scope& scope, std::string_view id, const nlohmann::json& data);

}  // namespace cloud::settlement
