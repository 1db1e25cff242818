/*
 * Gives each test its own database file in the temp directory, migrated, with one user 'u1' who is
 * creator of the companies c1 and c2. The file name joins the process id with a counter that grows
 * with each fixture, so no two fixtures share a file. path_ is declared before db, so it is built
 * first and db opens it. The destructor removes the file and its -wal and -shm companions,
 * ignoring errors.
 */
#pragma once
// A fresh migrated database file with two companies, for the master-data
// tests.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "cloud/db/connection.hpp"
#include "cloud/db/migrations.hpp"

namespace cloud::testing {

class MasterDataDatabase : public ::testing::Test {
protected:
    MasterDataDatabase()
        : path_(std::filesystem::temp_directory_path() /
                ("masterdata-" + std::to_string(::getpid()) + "-" + std::to_string(counter()++) + ".db")),
          db(path_.string()) {
        EXPECT_FALSE(db::migrate(db).has_value());
        db.run("INSERT INTO users (id, username, password_hash, create_time) VALUES ('u1', 'owner', 'x', 0)");
        for (const char* company : {"c1", "c2"}) {
            db.run("INSERT INTO companies (id, name, creator_uid, create_time) VALUES (?, ?, 'u1', 0)", company, company);
        }
    }
    ~MasterDataDatabase() override {
        std::error_code ignored;
        for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path_.string() + suffix, ignored);
    }

    const std::filesystem::path& path() const { return path_; }

private:
    static int& counter() {
        static int next = 0;
        return next;
    }
    std::filesystem::path path_;

protected:
    db::Connection db;
};

}  // namespace cloud::testing
