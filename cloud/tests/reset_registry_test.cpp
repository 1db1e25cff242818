// Every company table is known to the data reset, so a table added without
// a kind fails here instead of surviving a reset unnoticed.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "cloud/company/reset_registry.hpp"
#include "cloud/db/migrations.hpp"

namespace cloud::company {
namespace {

class ResetRegistry : public ::testing::Test {
protected:
    // Google Test builds a new fixture for each test, so every test migrates its own fresh
    // in-memory database, and db::migrate must return false here.
    ResetRegistry() { EXPECT_FALSE(db::migrate(db)); }

    std::set<std::string> company_tables() {
        std::set<std::string> tables;
        auto rows =
            db.query("SELECT m.name FROM sqlite_master m, pragma_table_info(m.name) c WHERE m.type = 'table' AND c.name = 'company_id'");
        while (rows.next()) tables.insert(rows.text(0));
        return tables;
    }

    db::Connection db{":memory:"};
};

TEST_F(ResetRegistry, EveryCompanyTableHasAKindOrIsKept) {
    const auto tables = company_tables();
    // Without this check, an empty result would let the loop below pass without checking anything.
    ASSERT_FALSE(tables.empty());
    for (const auto& table : tables) {
        const bool registered =
            std::any_of(reset_tables().begin(), reset_tables().end(), [&](const ResetTable& entry) { return entry.table == table; });
        EXPECT_TRUE(registered) << table << " holds company data but is not registered with the data reset";
    }
}

TEST_F(ResetRegistry, EntriesNameCompanyTablesKnownKindsAndValidRows) {
    const auto tables = company_tables();
    for (const auto& entry : reset_tables()) {
        const std::string table{entry.table};
        EXPECT_TRUE(tables.contains(table)) << table << " is no company table";
        const auto& kinds = reset_kinds();
        // An entry's kind must be either kept or one of reset_kinds().
        EXPECT_TRUE(entry.kind == kept || std::find(kinds.begin(), kinds.end(), entry.kind) != kinds.end()) << table << ": " << entry.kind;
        if (entry.rows.empty()) continue;
        // Runs the entry's row filter as a WHERE clause, so a filter that does not parse or names
        // a missing column leaves an error on the connection.
        db.query("SELECT 1 FROM " + table + " WHERE " + std::string{entry.rows}).next();
        EXPECT_TRUE(db.ok()) << table << ": " << entry.rows << ": " << db.error().value_or("");
        // Clears the error so a failed filter does not make the next entry fail too.
        db.clear_error();
    }
}

}  // namespace
}  // namespace cloud::company
