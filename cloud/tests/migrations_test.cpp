#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>
#include <tuple>

#include "cloud/crypto/random.hpp"
#include "cloud/db/migrations.hpp"
#include "cloud/db/store.hpp"
#include "migration_scripts.hpp"

namespace cloud::db {
namespace {

TEST(Migrations, ApplyOnceInOrderAndKeepData) {
    // The random hex part keeps repeated or parallel runs from opening one another's files.
    const auto file = std::filesystem::temp_directory_path() / ("migrations-" + crypto::random_hex(6) + ".sqlite3");
    {
        Connection connection{file.string()};
        // migrate is expected to answer falsy both on a fresh file and on an up-to-date one, so
        // its result alone does not show whether scripts ran; the version and the kept row do.
        EXPECT_FALSE(migrate(connection));
        // The last script's number is the version reached, which needs migration_scripts to be in
        // ascending order.
        EXPECT_EQ(schema_version(connection), migration_scripts[std::size(migration_scripts) - 1].number);
        connection.run("INSERT INTO stat_reports(body, create_time) VALUES ('kept', 1)");
    }
    {
        // A second Connection on the same file stands for a restart; the first one closed when its
        // block ended.
        Connection connection{file.string()};
        EXPECT_FALSE(migrate(connection)) << "a second start applies nothing again";
        auto row = connection.query("SELECT body FROM stat_reports");
        ASSERT_TRUE(row.next());
        EXPECT_EQ(row.text(0), "kept");
        // The reopened connection must still report wal, so the mode holds after a reopen and not
        // only in the session that migrated.
        auto mode = connection.query("PRAGMA journal_mode");
        ASSERT_TRUE(mode.next());
        EXPECT_EQ(mode.text(0), "wal");
    }
    // std::filesystem::remove returns false instead of throwing when a side file does not exist,
    // so the loop also works when SQLite has already removed them.
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix);
}

// Party figures are kept by deltas from migration 30 on: whatever was
// stored before is recounted once from the approved live documents.
TEST(Migrations, PartyFiguresAreRecountedWhenKeptByDeltas) {
    const auto file = std::filesystem::temp_directory_path() / ("migrations-" + crypto::random_hex(6) + ".sqlite3");
    {
        Connection connection{file.string()};
        // Applies scripts 1 to 29 by hand and records each number in user_version, so that migrate
        // later starts at script 30.
        for (const auto& script : migration_scripts) {
            if (script.number >= 30) break;
            connection.execute(script.sql);
            connection.execute("PRAGMA user_version = " + std::to_string(script.number));
        }
        // Only these rows matter here, not the company and user behind them.
        connection.execute("PRAGMA foreign_keys=OFF");
        // Every stored figure is 7, so any figure that came through the migration unrecounted
        // would show.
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
        // Orders 3 (state 0) and 4 (voided) carry 9000 each and appear nowhere in the expected
        // figures, while states 1, 2 and 9 count. Order 1 leaves 1000 − 300 − 50 = 650 open; order
        // 2, a refund, leaves 400 − 100 − 20 = 280, which is subtracted.
        EXPECT_FALSE(migrate(connection));
        auto row = connection.query("SELECT id, current_arrears, arrears_balance, total_opend, total_settled FROM parties ORDER BY id");
        std::vector<std::string> figures;
        while (row.next()) {
            // Each party becomes one line of id and four figures. Reading ordered by id lets the
            // vector be compared with expected as a whole.
            figures.push_back(row.text(0) + " " + std::to_string(row.integer(1)) + " " + std::to_string(row.integer(2)) + " " +
                              std::to_string(row.integer(3)) + " " + std::to_string(row.integer(4)));
        }
        // c: open 650 − 280, opened 1000 − 400, settled 300 − 100; s: open 1500 − 300, nothing opened or settled kept.
        const std::vector<std::string> expected{"c 370 370 600 200", "idle 0 0 0 0", "s 1200 1200 0 0"};
        // idle has no orders, so all four of its 7s fall to 0: the old figures are replaced by the
        // recount, not added to.
        EXPECT_EQ(figures, expected);
    }
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix);
}

// Accounts saved while records moved them at saving count only their
// approved live records afterwards; the opening balance stays.
TEST(Migrations, AccountsAreRecountedFromTheirApprovedLiveRecords) {
    const auto file = std::filesystem::temp_directory_path() / ("accounts-" + crypto::random_hex(6) + ".sqlite3");
    {
        Connection connection{file.string()};
        for (const auto& script : migration_scripts) {
            if (script.number >= 29) break;
            // Unlike the party test, each script is asserted here, and user_version is set only
            // once, to 28, after the loop.
            ASSERT_TRUE(connection.execute(script.sql)) << script.number << ": " << connection.error().value_or("");
        }
        connection.execute("PRAGMA user_version = 28");
        connection.execute("PRAGMA foreign_keys = OFF");
        // As booked at saving: every live record counted, approved or not.
        for (const auto& [company, code, opening, receipts, payments] :
             {std::tuple{"c1", "10", 1000, 9000, 3000}, {"c1", "11", 0, 500, 0}, {"c2", "10", 0, 700, 0}}) {
            // Account ids are company plus code, such as c110, while the records below name their
            // account by the bare code.
            connection.run(
                "INSERT INTO fund_accounts (id, company_id, code, name, opening_balance, receipts, payments, create_time) VALUES (?, ?, ?, "
                "?, ?, ?, ?, 1)",
                std::string{company} + code, company, code, code, opening, receipts, payments);
        }
        struct Record {
            const char* company;
            const char* account;
            int state;
            int voided;
            int in;
            int out;
        };
        int id = 0;
        // For c1/10, approved receipts give 5000 and approved payments 2000; an unapproved 4000
        // receipt, an unapproved 1000 payment and a voided 800 drop out. c1/11 has only an
        // unapproved 500, so it falls to 0. The single c2/10 record has state 9 and counts, which
        // keeps 700.
        for (const auto& record : {Record{"c1", "10", 1, 0, 5000, 0}, Record{"c1", "10", 0, 0, 4000, 0}, Record{"c1", "10", 1, 0, 0, 2000},
                                   Record{"c1", "10", 0, 0, 0, 1000}, Record{"c1", "10", 1, 1, 800, 0}, Record{"c1", "11", 0, 0, 500, 0},
                                   Record{"c2", "10", 9, 0, 700, 0}}) {
            // id serves as both the record id and its orders_no, so each is unique.
            ++id;
            connection.run(
                "INSERT INTO settle_orders (id, company_id, kind, orders_no, orders_date, settle_type, state, voided, account_id, "
                "account_in, account_out, create_uid, create_time, update_time) VALUES (?, ?, 'receipt', ?, 1, 10, ?, ?, ?, ?, ?, 'u', 1, "
                "1)",
                std::to_string(id), record.company, std::to_string(id), record.state, record.voided, record.account, record.in, record.out);
        }
        // The expected sums are reached only if each record is paired with the account of the same
        // company whose code equals the record's account_id.
        ASSERT_FALSE(migrate(connection));
        auto row =
            connection.query("SELECT company_id, code, opening_balance, receipts, payments FROM fund_accounts ORDER BY company_id, code");
        for (const auto& [company, code, opening, receipts, payments] :
             {std::tuple{"c1", "10", 1000, 5000, 2000}, {"c1", "11", 0, 0, 0}, {"c2", "10", 0, 700, 0}}) {
            ASSERT_TRUE(row.next());
            EXPECT_EQ(row.text(0) + row.text(1), std::string{company} + code);
            EXPECT_EQ(row.integer(2), opening) << company << code;
            EXPECT_EQ(row.integer(3), receipts) << company << code;
            EXPECT_EQ(row.integer(4), payments) << company << code;
        }
    }
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix);
}

// The migration tests above rely on this: they cut the hand-applied prefix at a script number and
// take the current version from the last script.
TEST(Migrations, ScriptsAreNumberedWithoutGaps) {
    int expected = 1;
    for (const auto& script : migration_scripts) EXPECT_EQ(script.number, expected++);
}

}  // namespace
}  // namespace cloud::db
