/*
 * Brings a database schema up to date by running each migration script numbered above the stored
 * user_version. Each script runs in its own transaction that also records its number, and the run
 * stops at the first failure.
 */
#include "cloud/db/migrations.hpp"

#include "migration_scripts.hpp"

namespace cloud::db {

int schema_version(Connection& connection) {
    auto statement = connection.query("PRAGMA user_version");
    // An empty result reads as version 0, so every script numbered above 0 runs.
    return statement.next() ? static_cast<int>(statement.integer(0)) : 0;
}

std::optional<std::string> migrate(Connection& connection) {
    const int current = schema_version(connection);
    for (const auto& script : migration_scripts) {
        if (script.number <= current) continue;
        connection.clear_error();
        connection.execute("BEGIN IMMEDIATE");
        connection.execute(script.sql);
        connection.execute("PRAGMA user_version = " + std::to_string(script.number));
        // Errors are checked once, after all three statements. On failure the message is captured
        // before the rollback clears it, and no later script is tried.
        if (!connection.ok()) {
            std::string problem = "migration " + std::to_string(script.number) + ": " + *connection.error();
            connection.clear_error();
            connection.execute("ROLLBACK");
            return problem;
        }
        connection.execute("COMMIT");
    }
    return std::nullopt;
}

}  // namespace cloud::db
