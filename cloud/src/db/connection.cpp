/*
 * Wraps a SQLite connection and its statements. query_values prepares SQL and binds values to
 * placeholders 1, 2, … in order. Statement::next steps through rows, while run_values steps to the
 * end and returns the changed row count. After opening, errors do not throw; the first message is
 * kept in error_. A statement that failed to prepare has no handle, so binds are skipped, next
 * returns false, and a failed query reads as an empty result.
 */
#include "cloud/db/connection.hpp"

#include <sqlite3.h>

#include <stdexcept>

#include "cloud/local_time.hpp"

namespace cloud::db {

void Statement::Finalizer::operator()(sqlite3_stmt* handle) const { sqlite3_finalize(handle); }

Statement::Statement(Connection& connection, sqlite3_stmt* handle) : connection_(&connection), handle_(handle) {}

// Once SQLite reports done or an error the statement is finalized, so later calls return false
// without stepping again.
bool Statement::next() {
    if (!handle_) return false;
    const int status = sqlite3_step(handle_.get());
    if (status == SQLITE_ROW) return true;
    if (status != SQLITE_DONE) {
        connection_->fail(sqlite3_errmsg(sqlite3_db_handle(handle_.get())));
    }
    handle_.reset();
    return false;
}

std::string Statement::text(int column) const {
    const auto* bytes = sqlite3_column_text(handle_.get(), column);
    if (!bytes) return {};
    // Copies by byte count, so embedded NULs survive; SQL NULL reads as an empty string.
    return {reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(sqlite3_column_bytes(handle_.get(), column))};
}

std::int64_t Statement::integer(int column) const { return sqlite3_column_int64(handle_.get(), column); }

double Statement::real(int column) const { return sqlite3_column_double(handle_.get(), column); }

bool Statement::is_null(int column) const { return sqlite3_column_type(handle_.get(), column) == SQLITE_NULL; }

Value Statement::value(int column) const {
    switch (sqlite3_column_type(handle_.get(), column)) {
        case SQLITE_INTEGER: return integer(column);
        case SQLITE_FLOAT: return real(column);
        case SQLITE_NULL: return nullptr;
        // Text and blob columns both come back as text.
        default: return text(column);
    }
}

int Statement::column_count() const { return sqlite3_column_count(handle_.get()); }

std::string Statement::column_name(int column) const {
    const char* name = sqlite3_column_name(handle_.get(), column);
    return name ? name : "";
}

namespace {

// local_day(ms): "YYYY-MM-DD" in the cloud's local time, the key of a list
// grouped by day; null stays null.
void local_day_function(sqlite3_context* context, int, sqlite3_value** arguments) {
    if (sqlite3_value_type(arguments[0]) == SQLITE_NULL) return sqlite3_result_null(context);
    const std::string day = local_day(sqlite3_value_int64(arguments[0]));
    // SQLITE_TRANSIENT makes SQLite copy the text before day goes out of scope.
    sqlite3_result_text(context, day.c_str(), static_cast<int>(day.size()), SQLITE_TRANSIENT);
}

}  // namespace

void Connection::Closer::operator()(sqlite3* handle) const { sqlite3_close_v2(handle); }

Connection::Connection(const std::string& path, Mode mode) {
    sqlite3* raw = nullptr;
    const int access = mode == Mode::read_only ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    // With NOMUTEX a connection must not be used by two threads at once.
    const int status = sqlite3_open_v2(path.c_str(), &raw, access | SQLITE_OPEN_NOMUTEX, nullptr);
    // Owned before the status check, so a handle returned along with an error is still closed.
    handle_.reset(raw);
    if (status != SQLITE_OK) {
        throw std::runtime_error("cannot open database " + path + ": " + (raw ? sqlite3_errmsg(raw) : "out of memory"));
    }
    // Waits up to five seconds on a locked database before failing.
    sqlite3_busy_timeout(raw, 5000);
    sqlite3_create_function_v2(raw, "local_day", 1, SQLITE_UTF8 | SQLITE_INNOCUOUS, nullptr, local_day_function, nullptr, nullptr, nullptr);
    // The journal mode is kept in the file: the writer sets it, readers find it.
    const char* setup =
        mode == Mode::read_only ? "PRAGMA foreign_keys=ON;" : "PRAGMA journal_mode=WAL; PRAGMA foreign_keys=ON; PRAGMA synchronous=NORMAL;";
    // A setup failure throws with the recorded message, unlike errors after opening.
    if (!execute(setup)) {
        throw std::runtime_error("cannot configure database: " + *error_);
    }
}

bool Connection::execute(std::string_view sql) {
    char* message = nullptr;
    const std::string text{sql};
    // sqlite3_exec runs each statement of the text in turn.
    if (sqlite3_exec(handle_.get(), text.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        fail(message ? message : "sqlite error");
        sqlite3_free(message);
        return false;
    }
    return true;
}

int Connection::changes() const { return sqlite3_changes(handle_.get()); }

// Autocommit is off only while a transaction is open.
bool Connection::in_transaction() const { return sqlite3_get_autocommit(handle_.get()) == 0; }

void Connection::fail(std::string message) {
    // Only the first error is kept, so a later failure it caused does not hide the cause.
    if (!error_) error_ = std::move(message);
}

Statement Connection::query_values(std::string_view sql, const std::vector<Value>& values) {
    Statement statement = prepare(sql);
    int index = 1;
    for (const auto& value : values) bind(statement, index++, value);
    return statement;
}

int Connection::run_values(std::string_view sql, const std::vector<Value>& values) {
    Statement statement = query_values(sql, values);
    return finish(statement);
}

int Connection::finish(Statement& statement) {
    while (statement.next()) {
    }
    // changes counts rows altered by the most recent statement on this connection.
    return changes();
}

Statement Connection::prepare(std::string_view sql) {
    sqlite3_stmt* raw = nullptr;
    // The size is passed, so the view need not be NUL-terminated; on failure raw stays null.
    if (sqlite3_prepare_v2(handle_.get(), sql.data(), static_cast<int>(sql.size()), &raw, nullptr) != SQLITE_OK) {
        fail(sqlite3_errmsg(handle_.get()));
    }
    return Statement{*this, raw};
}

void Connection::bind(Statement& statement, int index, std::nullptr_t) {
    if (statement.handle()) sqlite3_bind_null(statement.handle(), index);
}

void Connection::bind(Statement& statement, int index, std::int64_t value) {
    if (statement.handle()) sqlite3_bind_int64(statement.handle(), index, value);
}

void Connection::bind(Statement& statement, int index, double value) {
    if (statement.handle()) sqlite3_bind_double(statement.handle(), index, value);
}

void Connection::bind(Statement& statement, int index, std::string_view value) {
    // SQLITE_TRANSIENT copies the text, so the view may end before the statement is stepped.
    if (statement.handle()) sqlite3_bind_text(statement.handle(), index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
}

void Connection::bind(Statement& statement, int index, const Value& value) {
    // Dispatches to the overload for the type the variant holds.
    std::visit([&](const auto& held) { bind(statement, index, held); }, value);
}

}  // namespace cloud::db
