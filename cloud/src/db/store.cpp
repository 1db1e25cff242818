#include "cloud/db/store.hpp"

#include <stdexcept>
#include <utility>

#include "cloud/db/migrations.hpp"

namespace cloud::db {

Store::Store(const std::string& path) : connection_(path) {
    if (auto problem = migrate(connection_)) {
        throw std::runtime_error("database migration failed: " + *problem);
    }
}

std::string Store::last_failure() {
    std::lock_guard lock{mutex_};
    return std::exchange(failed_, {});
}

}  // namespace cloud::db
