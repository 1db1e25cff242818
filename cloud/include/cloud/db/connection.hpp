#pragma once
// SQLite access with RAII handles. A statement failure does not throw: it is
// recorded on the connection (the first one wins) so a whole action can be
// rolled back and answered as one failure.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace cloud::db {

using Value = std::variant<std::nullptr_t, std::int64_t, double, std::string>;

class Connection;

class Statement {
public:
    Statement(Connection& connection, sqlite3_stmt* handle);
    Statement(Statement&&) noexcept = default;

    // Steps once; true while a row is available.
    bool next();
    std::string text(int column) const;
    std::int64_t integer(int column) const;
    double real(int column) const;
    bool is_null(int column) const;
    Value value(int column) const;
    int column_count() const;
    std::string column_name(int column) const;
    sqlite3_stmt* handle() const { return handle_.get(); }

private:
    struct Finalizer {
        void operator()(sqlite3_stmt* handle) const;
    };
    Connection* connection_;
    std::unique_ptr<sqlite3_stmt, Finalizer> handle_;
};

class Connection {
public:
    enum class Mode { read_write, read_only };

    // Opens the database file in WAL mode, creating it unless `read_only`;
    // throws on failure, as this happens only at start-up.
    explicit Connection(const std::string& path, Mode mode = Mode::read_write);

    // Runs statements without parameters; false (and error()) on failure.
    bool execute(std::string_view sql);

    template <typename... Args>
    Statement query(std::string_view sql, const Args&... args) {
        Statement statement = prepare(sql);
        int index = 1;
        (bind(statement, index++, args), ...);
        return statement;
    }

    // For SQL assembled from allow-listed parts: each "?" takes the next of
    // `values`.
    Statement query_values(std::string_view sql, const std::vector<Value>& values);

    // Runs one statement to completion; returns the number of changed rows.
    template <typename... Args>
    int run(std::string_view sql, const Args&... args) {
        Statement statement = query(sql, args...);
        return finish(statement);
    }
    int run_values(std::string_view sql, const std::vector<Value>& values);

    int changes() const;
    bool in_transaction() const;
    bool ok() const { return !error_; }
    const std::optional<std::string>& error() const { return error_; }
    void fail(std::string message);
    void clear_error() { error_.reset(); }

private:
    Statement prepare(std::string_view sql);
    int finish(Statement& statement);
    void bind(Statement& statement, int index, std::nullptr_t);
    void bind(Statement& statement, int index, std::int64_t value);
    void bind(Statement& statement, int index, int value) { bind(statement, index, std::int64_t{value}); }
    void bind(Statement& statement, int index, bool value) { bind(statement, index, std::int64_t{value ? 1 : 0}); }
    void bind(Statement& statement, int index, double value);
    void bind(Statement& statement, int index, std::string_view value);
    void bind(Statement& statement, int index, const std::string& value) { bind(statement, index, std::string_view{value}); }
    void bind(Statement& statement, int index, const char* value) { bind(statement, index, std::string_view{value}); }
    void bind(Statement& statement, int index, const Value& value);
    template <typename T>
    void bind(Statement& statement, int index, const std::optional<T>& value) {
        if (value)
            bind(statement, index, *value);
        else
            bind(statement, index, nullptr);
    }

    struct Closer {
        void operator()(sqlite3* handle) const;
    };
    std::unique_ptr<sqlite3, Closer> handle_;
    std::optional<std::string> error_;
};

}  // namespace cloud::db
