#include <gtest/gtest.h>

#include <filesystem>

#include "cloud/crypto/random.hpp"
#include "cloud/db/migrations.hpp"
#include "cloud/db/store.hpp"
#include "migration_scripts.hpp"

namespace cloud::db {
namespace {

TEST(Migrations, ApplyOnceInOrderAndKeepData) {
    const auto file = std::filesystem::temp_directory_path() / ("migrations-" + crypto::random_hex(6) + ".sqlite3");
    {
        Connection connection{file.string()};
        EXPECT_FALSE(migrate(connection));
        EXPECT_EQ(schema_version(connection), migration_scripts[std::size(migration_scripts) - 1].number);
        connection.run("INSERT INTO stat_reports(body, create_time) VALUES ('kept', 1)");
    }
    {
        Connection connection{file.string()};
        EXPECT_FALSE(migrate(connection)) << "a second start applies nothing again";
        auto row = connection.query("SELECT body FROM stat_reports");
        ASSERT_TRUE(row.next());
        EXPECT_EQ(row.text(0), "kept");
        auto mode = connection.query("PRAGMA journal_mode");
        ASSERT_TRUE(mode.next());
        EXPECT_EQ(mode.text(0), "wal");
    }
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix);
}

TEST(Migrations, ScriptsAreNumberedWithoutGaps) {
    int expected = 1;
    for (const auto& script : migration_scripts) EXPECT_EQ(script.number, expected++);
}

}  // namespace
}  // namespace cloud::db
