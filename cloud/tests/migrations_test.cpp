#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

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

// Party figures are kept by deltas from migration 30 on: whatever was
// stored before is recounted once from the approved live documents.
TEST(Migrations, PartyFiguresAreRecountedWhenKeptByDeltas) {
    const auto file = std::filesystem::temp_directory_path() / ("migrations-" + crypto::random_hex(6) + ".sqlite3");
    {
        Connection connection{file.string()};
        for (const auto& script : migration_scripts) {
            if (script.number >= 30) break;
            connection.execute(script.sql);
            connection.execute("PRAGMA user_version = " + std::to_string(script.number));
        }
        // Only these rows matter here, not the company and user behind them.
        connection.execute("PRAGMA foreign_keys=OFF");
        ASSERT_TRUE(connection.execute(
            "INSERT INTO parties (id, company_id, kind, code, name, create_time, update_time, current_arrears, arrears_balance, "
            "total_opend, total_settled) VALUES ('c', 'co', 1, 'C', '客户', 0, 0, 7, 7, 7, 7), ('s', 'co', 2, 'S', '供应商', 0, 0, 7, 7, "
            "7, 7), ('idle', 'co', 1, 'I', '无单', 0, 0, 7, 7, 7, 7)"))
            << *connection.error();
        // (kind, party, state, voided, total, settled, discount, charged off)
        ASSERT_TRUE(
            connection.execute("INSERT INTO trading_orders (id, company_id, kind, orders_no, orders_date, party_id, create_uid, "
                               "create_time, update_time, state, "
                               "voided, orders_total_money, settle_money, settle_discount_money, settle_chargeoff_money) VALUES "
                               "('1', 'co', 'sales', '1', 0, 'c', 'u', 0, 0, 1, 0, 1000, 300, 50, 0), "
                               "('2', 'co', 'sales-refund', '2', 0, 'c', 'u', 0, 0, 2, 0, 400, 100, 0, 20), "
                               "('3', 'co', 'sales', '3', 0, 'c', 'u', 0, 0, 0, 0, 9000, 0, 0, 0), "
                               "('4', 'co', 'sales', '4', 0, 'c', 'u', 0, 0, 1, 1, 9000, 0, 0, 0), "
                               "('5', 'co', 'purchase', '5', 0, 's', 'u', 0, 0, 9, 0, 2000, 500, 0, 0), "
                               "('6', 'co', 'purchase-refund', '6', 0, 's', 'u', 0, 0, 1, 0, 300, 0, 0, 0)"))
            << *connection.error();
        EXPECT_FALSE(migrate(connection));
        auto row = connection.query("SELECT id, current_arrears, arrears_balance, total_opend, total_settled FROM parties ORDER BY id");
        std::vector<std::string> figures;
        while (row.next()) {
            figures.push_back(row.text(0) + " " + std::to_string(row.integer(1)) + " " + std::to_string(row.integer(2)) + " " +
                              std::to_string(row.integer(3)) + " " + std::to_string(row.integer(4)));
        }
        // c: open 650 − 280, opened 1000 − 400, settled 300 − 100; s: open 1500 − 300, nothing opened or settled kept.
        const std::vector<std::string> expected{"c 370 370 600 200", "idle 0 0 0 0", "s 1200 1200 0 0"};
        EXPECT_EQ(figures, expected);
    }
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix);
}

TEST(Migrations, ScriptsAreNumberedWithoutGaps) {
    int expected = 1;
    for (const auto& script : migration_scripts) EXPECT_EQ(script.number, expected++);
}

}  // namespace
}  // namespace cloud::db
