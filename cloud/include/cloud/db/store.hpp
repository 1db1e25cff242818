#pragma once
// The local cloud's database: one writer, used by one call at a time, and a
// small pool of read-only connections that serve reads in parallel with it
// (WAL lets readers see the last commit while the writer works). Work runs
// inside a transaction that commits only when the work succeeded and no
// statement failed.
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cloud/db/connection.hpp"

namespace cloud::db {

class Store {
public:
    explicit Store(const std::string& path, std::size_t readers = 4);

    // Runs `work(connection)` on the writer in one transaction. The outcome
    // is kept when `committed()` (if the outcome type has it) says so;
    // nothing (and a rollback) when a statement failed.
    template <typename Work>
    auto transaction(Work&& work) -> std::optional<decltype(work(std::declval<Connection&>()))> {
        std::lock_guard lock{writer_mutex_};
        return run(writer_, "BEGIN IMMEDIATE", work);
    }

    // Runs `work(connection)` on a read-only connection, never waiting for
    // the writer; a statement that tries to write fails, and so does the work.
    template <typename Work>
    auto read(Work&& work) -> std::optional<decltype(work(std::declval<Connection&>()))> {
        const Lease lease{*this};
        return run(lease.connection, "BEGIN DEFERRED", work);
    }

    // The statement failure behind this thread's last rolled-back transaction.
    std::string last_failure();

private:
    // Should `work` throw (a library it calls may), the transaction must not
    // stay open for the next caller.
    struct RollbackOnUnwind {
        Connection& connection;
        ~RollbackOnUnwind() {
            if (connection.in_transaction()) connection.execute("ROLLBACK");
        }
    };

    // One reader for the time of one read.
    struct Lease {
        explicit Lease(Store& store);
        ~Lease();
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        Store& store;
        Connection& connection;
    };

    template <typename Work>
    auto run(Connection& connection, const char* begin, Work& work) -> std::optional<decltype(work(std::declval<Connection&>()))> {
        connection.clear_error();
        connection.execute(begin);
        const RollbackOnUnwind guard{connection};
        auto outcome = work(connection);
        const bool wanted = keep(outcome);
        if (connection.ok() && wanted) connection.execute("COMMIT");
        if (connection.ok() && wanted) return outcome;
        const bool broken = !connection.ok();
        if (broken) remember_failure(*connection.error());
        connection.clear_error();
        connection.execute("ROLLBACK");
        if (broken) return std::nullopt;
        return outcome;
    }

    template <typename T>
    static bool keep(const T& outcome) {
        if constexpr (requires { outcome.committed(); })
            return outcome.committed();
        else
            return true;
    }

    Connection& take_reader();
    void give_back(Connection& reader);
    static void remember_failure(std::string failure);

    std::mutex writer_mutex_;
    Connection writer_;
    std::vector<std::unique_ptr<Connection>> readers_;
    std::mutex pool_mutex_;
    std::condition_variable reader_free_;
    std::vector<Connection*> free_readers_;
};

}  // namespace cloud::db
