/*
 * Opens one writer connection, migrates it, and keeps a pool of read-only connections with at
 * least one reader. A Lease borrows a reader for its lifetime, waiting while none is free, and
 * hands it back on destruction. The last failure text is kept separately for each thread.
 */
#include "cloud/db/store.hpp"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "cloud/db/migrations.hpp"

namespace cloud::db {
namespace {

thread_local std::string last_failed;

}  // namespace

Store::Store(const std::string& path, std::size_t readers) : writer_(path) {
    if (auto problem = migrate(writer_)) {
        throw std::runtime_error("database migration failed: " + *problem);
    }
    // A readers value of 0 still yields one reader, so take_reader never waits on a pool that can
    // never fill.
    for (std::size_t i = 0; i < std::max<std::size_t>(readers, 1); ++i) {
        readers_.push_back(std::make_unique<Connection>(path, Connection::Mode::read_only));
        free_readers_.push_back(readers_.back().get());
    }
}

Store::Lease::Lease(Store& owner) : store(owner), connection(owner.take_reader()) {}

Store::Lease::~Lease() { store.give_back(connection); }

Connection& Store::take_reader() {
    std::unique_lock lock{pool_mutex_};
    reader_free_.wait(lock, [this] { return !free_readers_.empty(); });
    Connection* reader = free_readers_.back();
    free_readers_.pop_back();
    return *reader;
}

void Store::give_back(Connection& reader) {
    {
        std::lock_guard lock{pool_mutex_};
        free_readers_.push_back(&reader);
    }
    reader_free_.notify_one();
}

void Store::remember_failure(std::string failure) { last_failed = std::move(failure); }

// Reading the failure also clears it, so a second call returns an empty string.
std::string Store::last_failure() { return std::exchange(last_failed, {}); }

}  // namespace cloud::db
