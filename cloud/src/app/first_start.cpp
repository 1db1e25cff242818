/*
 * Sets up a fresh database in one store transaction. When the users table is empty, it creates an
 * "admin" account with a generated password, marks its username confirmed, and creates a first
 * company tied to that user. It returns the credentials so the caller can show them, returns
 * nothing when any user exists, and throws with the store's last failure when the transaction
 * fails.
 */
#include "cloud/app/first_start.hpp"

#include <stdexcept>

#include "cloud/company/companies.hpp"
#include "cloud/crypto/password.hpp"
#include "cloud/identity/accounts.hpp"
#include "cloud/identity/registration.hpp"

namespace cloud::app {

std::optional<AdminCredentials> prepare_first_start(Services& services) {
    // The transaction wraps the lambda's result in a further optional that is empty on failure, as
    // checked below.
    const auto created = services.store.transaction([&](db::Connection& db) -> std::optional<AdminCredentials> {
        // Any existing row stops the setup, so a database that already has accounts is never given
        // a second administrator.
        if (db.query("SELECT 1 FROM users LIMIT 1").next()) return std::nullopt;
        AdminCredentials admin{"admin", identity::generate_password()};
        const std::int64_t now = services.clock();
        // The printed password is one the system chose: changing it asks for it, as for any other.
        const std::string user_id = identity::create_account(db,
                                                             {.username = admin.username,
                                                              .password_hash = crypto::hash_password(admin.password),
                                                              .nickname = "管理员",
                                                              .password_confirmed = true},
                                                             now);
        // The account is created with only its password confirmed; the username is marked
        // confirmed by this separate update.
        db.run("UPDATE users SET username_confirmed = 1 WHERE id = ?", user_id);
        company::create_company(db, {"我的企业", "管理员", user_id, "管理员"}, now);
        return admin;
    });
    if (!created) throw std::runtime_error("first start failed: " + services.store.last_failure());
    return *created;
}

}  // namespace cloud::app
