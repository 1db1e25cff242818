// Exports of 10,000 rows × 20 columns; constant-memory mode keeps the
// process's peak memory flat however many rows are written.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <filesystem>
#include <string>

#include "cloud/export/workbook.hpp"

namespace {

using cloud::exporting::Cell;
using cloud::exporting::Column;
using cloud::exporting::ColumnKind;
using cloud::exporting::Row;

// The 20 columns cycle through five kinds, so columns 0, 5, 10 and 15 are text. Rows are produced
// on demand by the callback, and the counter is shared so that every copy of the callback advances
// the same position.
cloud::exporting::Table wide_table(std::int64_t rows) {
    std::vector<Column> columns;
    for (int i = 0; i < 20; ++i) {
        const ColumnKind kinds[] = {ColumnKind::text, ColumnKind::money, ColumnKind::quantity, ColumnKind::datetime, ColumnKind::integer};
        columns.push_back({"列" + std::to_string(i), kinds[i % 5]});
    }
    auto written = std::make_shared<std::int64_t>(0);
    return {"导出", columns, [rows, written](Row& row) {
                // Returning false once `rows` rows have been produced ends the table.
                if (*written == rows) return false;
                const std::int64_t n = (*written)++;
                for (int i = 0; i < 20; ++i) {
                    // Text goes in columns where i % 5 == 0 and numbers everywhere else. For
                    // example, row 2, column 3 holds 2003.
                    row.push_back(i % 5 == 0 ? Cell{"商品名称" + std::to_string(n * 20 + i)} : Cell{n * 1000 + i});
                }
                return true;
            }};
}

// ru_maxrss is the process's peak over its whole life. On Linux it is in kilobytes, so dividing by
// 1024 gives megabytes.
void BM_ExportRows(benchmark::State& state) {
    const auto root = std::filesystem::temp_directory_path() / ("export-bench-" + std::to_string(::getpid()));
    const cloud::exporting::Destination destination{root, "https://127.0.0.1:1", "bench", 0};
    for (auto _ : state) {
        const auto answer = cloud::exporting::write_export(destination, wide_table(state.range(0)));
        if (!answer) state.SkipWithError(answer.refusal().message.c_str());
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_mb"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    state.SetItemsProcessed(state.iterations() * state.range(0));
    std::filesystem::remove_all(root);
}
// Runs at 10,000 and at 100,000 rows, so the peak memory can be compared across the two sizes.
BENCHMARK(BM_ExportRows)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
