#pragma once
// Records the cloud writes itself (balance adjustments, the legs and fee of
// a transfer): approved at once, marked preset so that no one voids them
// on their own, and booked on their account as they are written.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cloud/domain/result.hpp"
#include "cloud/domain/scope.hpp"
#include "cloud/settlement/fund_accounts.hpp"

namespace cloud::settlement {

struct CloudRecord {
    int settle_type;  // 60, 70, 71, or 50 for a transfer's fee
    AccountRef account;
    std::int64_t amount;  // signed for 60, else above 0
    std::string remark;
    std::string source_id;         // the transfer it books
    std::int64_t orders_date = 0;  // 0: now
};

// The new record's id.
Result<std::string> write_cloud_record(const Scope& scope, const CloudRecord& record);

// Voids every live record booked for `source_id` and takes back its money.
void void_cloud_records(const Scope& scope, std::string_view source_id);

}  // namespace cloud::settlement
