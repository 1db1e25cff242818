#include "cloud/masterdata/usage.hpp"

#include <map>
#include <mutex>
#include <vector>

namespace cloud::masterdata {
namespace {

struct Checks {
    std::mutex mutex;
    std::multimap<Entry, UsageCheck> by_entry;
    std::multimap<Entry, UsageCount> counts;
};

Checks& checks() {
    static Checks registered;
    return registered;
}

}  // namespace

void add_usage_check(Entry entry, UsageCheck check) {
    std::lock_guard lock{checks().mutex};
    checks().by_entry.emplace(entry, std::move(check));
}

void add_usage_count(Entry entry, UsageCount count) {
    std::lock_guard lock{checks().mutex};
    checks().counts.emplace(entry, std::move(count));
}

std::int64_t usage_count(db::Connection& db, Entry entry, std::string_view company_id, std::string_view id) {
    std::vector<UsageCount> found;
    {
        std::lock_guard lock{checks().mutex};
        const auto [first, last] = checks().counts.equal_range(entry);
        for (auto count = first; count != last; ++count) found.push_back(count->second);
    }
    std::int64_t total = 0;
    for (const auto& count : found) total += count(db, company_id, id);
    return total;
}

std::string usage_refusal(db::Connection& db, Entry entry, std::string_view company_id, std::string_view id) {
    std::vector<UsageCheck> found;
    {
        std::lock_guard lock{checks().mutex};
        const auto [first, last] = checks().by_entry.equal_range(entry);
        for (auto check = first; check != last; ++check) found.push_back(check->second);
    }
    for (const auto& check : found) {
        if (auto refusal = check(db, company_id, id); !refusal.empty()) return refusal;
    }
    return {};
}

}  // namespace cloud::masterdata
