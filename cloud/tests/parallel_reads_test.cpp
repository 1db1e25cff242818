// Reads run on their own connections beside the writer: neither waits for
// the other, a read that tries to write is refused, and a call to an
// outside peer holds no transaction. Ordering is asserted with latches.
#include <latch>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "cloud/actions/registry.hpp"
#include "cloud_fixture.hpp"

namespace cloud {
namespace {

using nlohmann::json;

// Fixture with one owner and a single theme_data row named probe that starts as before; the tests
// use it to see which writes each connection can observe.
class ParallelReadsTest : public testing::CloudFixture {
protected:
    ParallelReadsTest() : owner(make_user("owner")) { save_layout("before"); }

    // Upserts the owner's probe row inside a write transaction, so a second call replaces the
    // value rather than adding a row.
    void save_layout(const std::string& value) {
        store->transaction([&](db::Connection& db) {
            return db.run(
                "INSERT INTO theme_data (company_id, name, data, update_time) VALUES (?, 'probe', ?, 0) "
                "ON CONFLICT (company_id, name) DO UPDATE SET data = excluded.data",
                owner.company_id, value);
        });
    }

    // Static so it can be passed straight to store->read. It reads the probe row of any company
    // and answers an empty string when there is none.
    static std::string layout(db::Connection& db) {
        auto row = db.query("SELECT data FROM theme_data WHERE name = 'probe'");
        return row.next() ? row.text(0) : "";
    }

    json as_owner(const std::string& action) { return act(action, json::object(), owner.token, owner.company_id); }

    testing::SignedInUser owner;
};

// If the write waited for this reader, save_layout would never return, because the reader is
// released only after it; the test would hang rather than pass.
TEST_F(ParallelReadsTest, ALongReadDoesNotBlockAWrite) {
    std::latch read_open{1};
    std::latch write_done{1};
    std::string seen_after_write;
    std::thread reader{[&] {
        store->read([&](db::Connection& db) {
            // This first read happens before read_open is counted down, so the write lands after
            // the reader has already looked at the row.
            layout(db);
            read_open.count_down();
            write_done.wait();
            seen_after_write = layout(db);
            return true;
        });
    }};
    read_open.wait();
    save_layout("after");
    write_done.count_down();
    reader.join();
    // The reader still sees before after the write has committed, so a read keeps one view across
    // its statements.
    EXPECT_EQ(seen_after_write, "before") << "a read keeps the state it started with";
    EXPECT_EQ(*store->read(layout), "after");
}

// The writer holds its transaction open and uncommitted until the main thread has read.
TEST_F(ParallelReadsTest, AWriteDoesNotBlockReads) {
    std::latch write_open{1};
    std::latch read_done{1};
    std::thread writer{[&] {
        store->transaction([&](db::Connection& db) {
            db.run("UPDATE theme_data SET data = 'during' WHERE name = 'probe'");
            write_open.count_down();
            read_done.wait();
            return true;
        });
    }};
    write_open.wait();
    const auto seen = store->read(layout);
    read_done.count_down();
    writer.join();
    ASSERT_TRUE(seen);
    EXPECT_EQ(*seen, "before") << "what is not committed is not read";
    EXPECT_EQ(*store->read(layout), "during");
}

// Effect::reads marks the action as a reader, yet its handler writes. The action must answer
// SYSTEM_ERROR and the row must stay unchanged, so that write is not kept.
TEST_F(ParallelReadsTest, AReadThatWritesIsRefusedAndChangesNothing) {
    registry.add({"test/sneakyWrite", actions::Access::member, "",
                  [](actions::Context& context) {
                      context.db.run("UPDATE theme_data SET data = 'sneaked' WHERE name = 'probe'");
                      return actions::ok();
                  },
                  actions::Effect::reads});
    EXPECT_EQ(as_owner("test/sneakyWrite")["code"], "SYSTEM_ERROR");
    EXPECT_EQ(*store->read(layout), "before");
}

// A peer action runs in three stages: check with the database, call with check's result, then
// record the answer with the database. The main thread writes while call is blocked, so the test
// finishes only if no transaction is held across call.
TEST_F(ParallelReadsTest, APeerIsCalledWithNoTransactionOpen) {
    std::latch peer_called{1};
    std::latch write_done{1};
    registry.add({.path = "test/askPeer",
                  .access = actions::Access::member,
                  .peer = {.check =
                               [](actions::Context& context) {
                                   return actions::ok({{"company", context.company_id()}});
                               },
                           .call = [&](const json& checked) -> Result<json> {
                               peer_called.count_down();
                               write_done.wait();
                               // asked_for echoes what check returned, showing that call received
                               // check's data.
                               return json{{"asked_for", checked["company"]}, {"waybill", "SF100"}};
                           },
                           .record =
                               [](actions::Context& context, const json& answered) {
                                   context.db.run("UPDATE theme_data SET data = ? WHERE name = 'probe'",
                                                  answered["waybill"].get<std::string>());
                                   return actions::ok(answered);
                               }}});
    json answer;
    std::thread caller{[&] { answer = as_owner("test/askPeer"); }};
    peer_called.wait();
    save_layout("written while the peer works");
    write_done.count_down();
    caller.join();
    EXPECT_EQ(answer["data"]["asked_for"], owner.company_id);
    // SF100 replaces the value written during the call, so record ran after that write committed.
    EXPECT_EQ(*store->read(layout), "SF100");
}

// A refusal from call is passed back as the action's code and message, and record never runs.
TEST_F(ParallelReadsTest, APeerRefusalIsAnsweredAndNothingIsRecorded) {
    registry.add({.path = "test/refusingPeer",
                  .access = actions::Access::member,
                  .peer = {.check = [](actions::Context&) { return actions::ok(); },
                           .call = [](const json&) -> Result<json> {
                               return Refusal{"PEER_FAILED", "打印机离线"};
                           },
                           .record =
                               [](actions::Context& context, const json&) {
                                   context.db.run("UPDATE theme_data SET data = 'recorded' WHERE name = 'probe'");
                                   return actions::ok();
                               }}});
    const auto answer = as_owner("test/refusingPeer");
    EXPECT_EQ(answer["code"], "PEER_FAILED");
    EXPECT_EQ(answer["message"], "打印机离线");
    EXPECT_EQ(*store->read(layout), "before");
}

}  // namespace
}  // namespace cloud
