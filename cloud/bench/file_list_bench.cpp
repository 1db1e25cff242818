// The file library's list for a company holding 10,000 of 200,000 stored
// files: answered through the company index, not a scan of everyone's.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "cloud/db/store.hpp"
#include "cloud/storage/company_files.hpp"

namespace {

// 200,000 files spread over 20 companies gives 10,000 files to each company.
constexpr int all_files = 200'000;
constexpr int companies = 20;
const char* const extensions[] = {"jpg", "png", "docx", "pdf", "mp4", "mp3", "zip", "txt"};

void fill(cloud::db::Store& store) {
    store.transaction([](cloud::db::Connection& db) {
        for (int i = 0; i < all_files; ++i) {
            const std::string company = "c" + std::to_string(i % companies);
            // File i belongs to company i % 20, and its extension is entry (i / 20) % 8. Company
            // c7 holds i = 7, 27, 47, …, and each successive file takes the next extension in the
            // list.
            const std::string path = "cloud-file/" + company + "/file/" + std::to_string(i) + "." + extensions[(i / companies) % 8];
            db.run(
                "INSERT INTO files(upload_id, path, user_id, company_id, size, state, expires_at, create_time)"
                " VALUES (?, ?, 'u', ?, ?, 1, 0, ?)",
                "f" + std::to_string(i), path, company, static_cast<std::int64_t>(i * 37), static_cast<std::int64_t>(i));
        }
        return true;
    });
}

// The database is built fresh for each benchmark argument, and the filling is not timed.
void BM_CompanyFileList(benchmark::State& state) {
    const auto file = std::filesystem::temp_directory_path() / ("file-list-bench-" + std::to_string(::getpid()) + ".sqlite3");
    {
        cloud::db::Store store{file.string()};
        fill(store);
        // The argument, 0 or 1, is passed as the type string "0" or "1".
        const std::string type = std::to_string(state.range(0));
        std::size_t listed = 0;
        for (auto _ : state) {
            const auto records = store.read([&](cloud::db::Connection& db) {
                return cloud::storage::list_company_files(db, {"c7", type, "https://127.0.0.1:8791"});
            });
            // Either layer of the result being empty counts as a failure.
            if (!records || !*records)
                state.SkipWithError("the list failed");
            else
                listed = (**records)["records"].size();
        }
        // The counter holds the record count from the last timed iteration.
        state.counters["records"] = static_cast<double>(listed);
    }
    // Runs after the block has closed the Store. It removes the database file and its -wal and
    // -shm companions.
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix);
}
BENCHMARK(BM_CompanyFileList)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
