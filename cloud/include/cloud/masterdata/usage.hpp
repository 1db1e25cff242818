#pragma once
// Which records still use a master-data entry. Goods, stock and documents
// live in later areas: each registers its check here at start-up (a goods
// area, for example, refuses deleting a brand its goods carry), and the
// master-data deletes ask every registered check.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "cloud/db/connection.hpp"

namespace cloud::masterdata {

enum class Entry {
    goods_category,
    goods_brand,
    goods_unit,
    goods_prop,
    party_category,
    department,
    role,
    warehouse,
    acc_subject,
    party_tag,
};

// A refusal message while the entry `id` is used in `company_id`; empty when free.
using UsageCheck = std::function<std::string(db::Connection& db, std::string_view company_id, std::string_view id)>;

void add_usage_check(Entry entry, UsageCheck check);

// How many records carry the entry `id` (a tag on customers, for example).
using UsageCount = std::function<std::int64_t(db::Connection& db, std::string_view company_id, std::string_view id)>;

void add_usage_count(Entry entry, UsageCount count);

// The sum of the counts registered for `entry`; 0 when none is.
std::int64_t usage_count(db::Connection& db, Entry entry, std::string_view company_id, std::string_view id);

// The first refusal of the checks registered for `entry`; empty when none refuses.
std::string usage_refusal(db::Connection& db, Entry entry, std::string_view company_id, std::string_view id);

}  // namespace cloud::masterdata
