#pragma once
// Which records still use a master-data entry, and what must follow when one
// is deleted. Goods, stock and documents live in later areas: each fills the
// application's instance at start (a goods area, for example, refuses
// deleting a brand its goods carry; a party area removes a deleted tag from
// every party), and the master-data deletes ask it.
#include <cstdint>
#include <functional>
#include <map>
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
    goods,  // checked by the stock and document areas
    customer,
    supplier,
};

// A refusal message while the entry `id` is used in `company_id`; empty when free.
using UsageCheck = std::function<std::string(db::Connection& db, std::string_view company_id, std::string_view id)>;
// How many records carry the entry `id` (a tag on customers, for example).
using UsageCount = std::function<std::int64_t(db::Connection& db, std::string_view company_id, std::string_view id)>;
// Runs in the delete's transaction, after the entry `id` is gone.
using ReleaseHook = std::function<void(db::Connection& db, std::string_view company_id, std::string_view id)>;

// Filled before the first call is served and only read afterwards.
class Usage {
public:
    void add_check(Entry entry, UsageCheck check);
    void add_count(Entry entry, UsageCount count);
    void add_release_hook(Entry entry, ReleaseHook hook);

    // The first refusal of the checks for `entry`; empty when none refuses.
    std::string refusal(db::Connection& db, Entry entry, std::string_view company_id, std::string_view id) const;
    // The sum of the counts for `entry`; 0 when none is registered.
    std::int64_t count(db::Connection& db, Entry entry, std::string_view company_id, std::string_view id) const;
    void release(db::Connection& db, Entry entry, std::string_view company_id, std::string_view id) const;

private:
    std::multimap<Entry, UsageCheck> checks_;
    std::multimap<Entry, UsageCount> counts_;
    std::multimap<Entry, ReleaseHook> hooks_;
};

}  // namespace cloud::masterdata
