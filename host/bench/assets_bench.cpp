// Lookup and decompression rate of the embedded asset table.
#include <benchmark/benchmark.h>

#include "host/embedded.hpp"
#include "shell/assets.hpp"

namespace {

// Each iteration looks up every key once, so items processed is iterations × table size.
void lookup_every_key(benchmark::State& state) {
    const shell::assets::Table table(host::embedded_assets());
    for (auto _ : state)
        for (const auto& entry : table.entries()) benchmark::DoNotOptimize(table.find(entry.key));
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * table.size()));
}
BENCHMARK(lookup_every_key);

void serve_every_file(benchmark::State& state) {
    const shell::assets::Table table(host::embedded_assets());
    std::size_t bytes = 0;
    // Each iteration serves every file; the body sizes summed across all iterations give the byte
    // rate beside the item rate.
    for (auto _ : state)
        for (const auto& entry : table.entries()) {
            auto response = shell::assets::serve(table, entry.key);
            bytes += response->body.size();
            benchmark::DoNotOptimize(response);
        }
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * table.size()));
}
BENCHMARK(serve_every_file);

}  // namespace

BENCHMARK_MAIN();
