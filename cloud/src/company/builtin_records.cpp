/*
 * Seeds a new company with its preset fund accounts and one default warehouse, all stamped with
 * the creator and the one given time.
 */
#include <array>
#include <utility>

#include "cloud/company/companies.hpp"
#include "cloud/crypto/random.hpp"

namespace cloud::company {
namespace {

// The payment methods' accounts, by code.
constexpr std::array<std::pair<const char*, const char*>, 6> preset_accounts{{
    {"10", "微 信"},
    {"11", "支付宝"},
    {"12", "现金余额"},
    {"13", "银行转账"},
    {"14", "银行支票"},
    {"19", "其他"},
}};

}  // namespace

void create_builtin_records(db::Connection& db, const std::string& company_id, const std::string& creator_uid, std::int64_t now_ms) {
    int sort = 0;
    // Accounts get sort 0 to 5 in the table's order, each marked preset with a fresh id.
    for (const auto& [code, name] : preset_accounts) {
        db.run(
            "INSERT INTO fund_accounts(id, company_id, code, name, preset, sort, create_uid, create_time) VALUES (?, ?, ?, ?, 1, ?, ?, ?)",
            crypto::new_id(), company_id, code, name, sort++, creator_uid, now_ms);
    }
    // The warehouse is flagged as the default, so the company has a warehouse from the moment it
    // exists.
    db.run("INSERT INTO warehouses(id, company_id, name, is_default, create_uid, create_time) VALUES (?, ?, '默认仓库', 1, ?, ?)",
           crypto::new_id(), company_id, creator_uid, now_ms);
}

}  // namespace cloud::company
