/*
 * Creates a company with its creator as its first member, seeds its built-in records and makes it
 * the creator's default company, all stamped with one time.
 */
#include "cloud/company/companies.hpp"

#include "cloud/company/membership.hpp"
#include "cloud/crypto/random.hpp"

namespace cloud::company {

std::string create_company(db::Connection& db, const NewCompany& company, std::int64_t now_ms) {
    const std::string id = crypto::new_id();
    db.run("INSERT INTO companies(id, name, contact, admin_name, creator_uid, create_time) VALUES (?, ?, ?, ?, ?, ?)", id, company.name,
           company.contact, company.member_name, company.creator_uid, now_ms);
    // The member's telephone is copied from the user's mobile, and is empty when the mobile is
    // null or no user row matches.
    db.run(
        "INSERT INTO members(id, company_id, user_id, name, role, telephone, create_time) "
        "VALUES (?, ?, ?, ?, 'creator', (SELECT COALESCE(mobile, '') FROM users WHERE id = ?), ?)",
        crypto::new_id(), id, company.creator_uid, company.member_name, company.creator_uid, now_ms);
    create_builtin_records(db, id, company.creator_uid, now_ms);
    set_default_company(db, company.creator_uid, id);
    return id;
}

}  // namespace cloud::company
