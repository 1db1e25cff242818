// A trading line's base quantity and cost as integer columns: filled at
// save, and back-filled for lines saved before from the cost their JSON
// recorded.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "cloud/crypto/random.hpp"
#include "cloud/db/migrations.hpp"
#include "cloud/money/wire.hpp"
#include "migration_scripts.hpp"
#include "trading_fixture.hpp"

namespace cloud::testing {
namespace {

using nlohmann::json;

// Returns the field's value in the money reader's integer units, so expectations go through the
// same parser as the stored columns; an absent field counts as 0, which is what a line with no
// cost is expected to hold.
std::int64_t units_of(const json& data, const char* field) {
    return data.contains(field) ? money::read<money::Amount>(data[field], field).value().units : 0;
}

TEST(TradingLineFigures, MigrationBackFillsTheCostRecordedInTheJson) {
    const auto file = std::filesystem::temp_directory_path() / ("line-figures-" + crypto::random_hex(6) + ".sqlite3");
    {
        db::Connection connection{file.string()};
        for (const auto& script : db::migration_scripts) {
            // Stops before script 19 so the rows below are written in the shape of schema 18, and
            // the back-fill in the later scripts has old lines to work on.
            if (script.number >= 19) break;
            ASSERT_TRUE(connection.execute(script.sql)) << script.number << ": " << connection.error().value_or("");
        }
        // Records the schema as version 18 to match the scripts applied, so db::migrate starts
        // from 19 rather than replaying the earlier ones.
        connection.execute("PRAGMA user_version = 18");
        // The lines name company 'c' and order 'o', which are never inserted, so foreign key
        // checks must be off for the inserts to succeed.
        connection.execute("PRAGMA foreign_keys = OFF");
        struct Line {
            std::int64_t goods_cnt;
            std::int64_t unit_scale;
            const char* data;
            std::int64_t base_cnt;
        };
        // Expected base counts equal goods_cnt × unit_scale ÷ 1000, rounded half away from zero: 1
        // × 1500 gives 1.5, expected 2; −1 × 1500 gives −2; 333 × 333 gives 110.889, expected 111.
        // The cases also cover a fractional cost, a negative amount, a price given as a string and
        // a line with no cost fields.
        const std::vector<Line> lines{
            {2000, 1000, R"({"cost_price":150,"cost_money":300})", 2000},
            {1500, 12000, R"({"cost_price":1800.5,"cost_money":2700.8})", 18000},
            {-2000, 1000, R"({"cost_price":0.1,"cost_money":-0.2})", -2000},
            {1, 1500, R"({"cost_price":12345678.9,"cost_money":0.3})", 2},
            {-1, 1500, R"({"goods_name":"运费"})", -2},
            {333, 333, R"({"cost_price":"2.5","cost_money":0})", 111},
        };
        int position = 0;
        for (const auto& line : lines) {
            connection.run(
                "INSERT INTO trading_lines (id, company_id, orders_id, position, goods_cnt, unit_scale, data) VALUES (?, 'c', 'o', ?, ?, "
                "?, ?)",
                std::to_string(position), position, line.goods_cnt, line.unit_scale, line.data);
            // position doubles as the row id and the sort key, so the query below returns rows in
            // the order of `lines`.
            ++position;
        }
        // db::migrate yields nothing on success, so a false result means every remaining script
        // ran.
        ASSERT_FALSE(db::migrate(connection));
        auto row = connection.query("SELECT data, base_cnt, cost_price, cost_amount FROM trading_lines ORDER BY position");
        for (const auto& line : lines) {
            ASSERT_TRUE(row.next());
            const auto data = json::parse(row.text(0));
            EXPECT_EQ(row.integer(1), line.base_cnt) << line.data;
            EXPECT_EQ(row.integer(2), units_of(data, "cost_price")) << line.data;
            EXPECT_EQ(row.integer(3), units_of(data, "cost_money")) << line.data;
        }
    }
    // Runs after the inner block has closed the connection, and removes the WAL and shared-memory
    // side files along with the database.
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix);
}

class TradingLineFiguresTest : public TradingFixture {};

TEST_F(TradingLineFiguresTest, ASaveFillsTheColumnsAsItsAnswerReadsThem) {
    // Gives the goods a cost so that lines which record one have a nonzero cost to store.
    store->transaction([&](db::Connection& db) { return db.run("UPDATE goods SET cost_price = 1234 WHERE id = ?", goods_id); });
    for (const std::string kind : {"sales", "sales-refund", "purchase"}) {
        const auto id = saved(kind, document(kind, json::array({line(2, 250), line(1.5, 2800, "箱")})));
        // The columns are checked against what getOrders answers, not against fixed numbers, so
        // column and answer must agree for every kind.
        const auto lines = as_owner(path(kind, "getOrders"), {{"ordersId", id}})["data"]["orders_goods"];
        const auto columns = store->read([&](db::Connection& db) {
            json found = json::array();
            auto row = db.query("SELECT base_cnt, cost_price, cost_amount FROM trading_lines WHERE orders_id = ? ORDER BY position", id);
            while (row.next()) found.push_back({row.integer(0), row.integer(1), row.integer(2)});
            return found;
        });
        ASSERT_EQ(columns->size(), 2U) << kind;
        EXPECT_EQ((*columns)[0][0], 2000) << kind;
        EXPECT_EQ((*columns)[1][0], 18000) << kind;
        for (std::size_t i = 0; i < 2; ++i) {
            EXPECT_EQ((*columns)[i][1], units_of(lines[i], "cost_price")) << kind;
            EXPECT_EQ((*columns)[i][2], units_of(lines[i], "cost_money")) << kind;
        }
        // The second line of a sales or sales-refund document must carry a nonzero cost amount,
        // and the purchase's must be zero.
        EXPECT_EQ(kind.starts_with("sales"), (*columns)[1][2] != 0) << kind << ": only sales kinds record a cost";
    }
}

}  // namespace
}  // namespace cloud::testing
