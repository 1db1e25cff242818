#pragma once
// Schema changes are numbered SQL files in cloud/migrations, compiled in and
// applied in order; PRAGMA user_version holds the last one applied.
#include <optional>
#include <string>

#include "cloud/db/connection.hpp"

namespace cloud::db {

// Applies the missing migrations, each in its own transaction; the failure
// text when one fails.
std::optional<std::string> migrate(Connection& connection);

int schema_version(Connection& connection);

}  // namespace cloud::db
