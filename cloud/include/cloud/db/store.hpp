#pragma once
// The one connection of the local cloud, used by one request at a time. Work
// runs inside a transaction that commits only when the work succeeded and no
// statement failed.
#include <mutex>
#include <optional>
#include <utility>
#include <string>

#include "cloud/db/connection.hpp"

namespace cloud::db {

class Store {
public:
    explicit Store(const std::string& path);

    // Runs `work(connection)` in one transaction. The outcome is kept when
    // `committed()` (if the outcome type has it) says so; nothing (and a
    // rollback) when a statement failed.
    template <typename Work>
    auto transaction(Work&& work) -> std::optional<decltype(work(std::declval<Connection&>()))> {
        std::lock_guard lock{mutex_};
        connection_.clear_error();
        connection_.execute("BEGIN IMMEDIATE");
        const RollbackOnUnwind guard{connection_};
        auto outcome = work(connection_);
        const bool wanted = keep(outcome);
        if (connection_.ok() && wanted) connection_.execute("COMMIT");
        if (connection_.ok() && wanted) return outcome;
        const bool broken = !connection_.ok();
        if (broken) failed_ = *connection_.error();
        connection_.clear_error();
        connection_.execute("ROLLBACK");
        if (broken) return std::nullopt;
        return outcome;
    }

    // The statement failure behind the last rolled-back transaction, if any.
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

    template <typename T>
    static bool keep(const T& outcome) {
        if constexpr (requires { outcome.committed(); }) return outcome.committed();
        else return true;
    }

    std::mutex mutex_;
    Connection connection_;
    std::string failed_;
};

}  // namespace cloud::db
