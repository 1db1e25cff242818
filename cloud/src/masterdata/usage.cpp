/*
 * Usage keeps callbacks per Entry: checks that can refuse removing a record, counts of references
 * to it, and hooks that release it. The add methods register callbacks; refusal returns the first
 * non-empty message among the entry's checks, count adds up every count callback, and release
 * calls each hook. Every callback receives the connection, company id and record id.
 */
#include "cloud/masterdata/usage.hpp"

namespace cloud::masterdata {

void Usage::add_check(Entry entry, UsageCheck check) { checks_.emplace(entry, std::move(check)); }

void Usage::add_count(Entry entry, UsageCount count) { counts_.emplace(entry, std::move(count)); }

void Usage::add_release_hook(Entry entry, ReleaseHook hook) { hooks_.emplace(entry, std::move(hook)); }

std::string Usage::refusal(db::Connection& db, Entry entry, std::string_view company_id, std::string_view id) const {
    const auto [first, last] = checks_.equal_range(entry);
    for (auto check = first; check != last; ++check) {
        // The first non-empty message ends the search; an entry with no checks never refuses.
        if (auto refusal = check->second(db, company_id, id); !refusal.empty()) return refusal;
    }
    return {};
}

std::int64_t Usage::count(db::Connection& db, Entry entry, std::string_view company_id, std::string_view id) const {
    std::int64_t total = 0;
    const auto [first, last] = counts_.equal_range(entry);
    for (auto count = first; count != last; ++count) total += count->second(db, company_id, id);
    return total;
}

void Usage::release(db::Connection& db, Entry entry, std::string_view company_id, std::string_view id) const {
    const auto [first, last] = hooks_.equal_range(entry);
    for (auto hook = first; hook != last; ++hook) hook->second(db, company_id, id);
}

}  // namespace cloud::masterdata
