/*
 * Gives one account a new random password from the command line and prints it. set_random_password
 * runs in a transaction and yields the password, or nothing when no account has that login. An
 * empty outer result means the transaction failed. The overload taking Options refuses a data
 * folder without a database file.
 */
#include "cloud/app/password_reset.hpp"

#include <filesystem>
#include <ostream>
#include <stdexcept>

#include "cloud/identity/account_changes.hpp"

namespace cloud::app {

void reset_password(db::Store& store, const std::string& login, std::ostream& out) {
    // The result is an optional of an optional: the outer one is empty on failure, the inner one
    // when the login matches no account.
    const auto password =
        store.transaction([&](db::Connection& db) -> std::optional<std::string> { return identity::set_random_password(db, login); });
    if (!password) throw std::runtime_error("password reset failed: " + store.last_failure());
    if (!*password) throw std::runtime_error("no account is named " + login);
    // Both layers were checked above, so the double dereference yields the password.
    out << "new password of " << login << ": " << **password << "\n"
        << "(shown only this once; every session of the account has ended)" << std::endl;
}

void reset_password(const Options& options, std::ostream& out) {
    const auto file = options.data_dir / "cloud.sqlite3";
    // Opening a missing file would make an empty local cloud in a mistyped folder.
    if (!std::filesystem::exists(file)) throw std::runtime_error("no local cloud data in " + options.data_dir.string());
    db::Store store{file.string()};
    reset_password(store, options.reset_password_login, out);
}

}  // namespace cloud::app
