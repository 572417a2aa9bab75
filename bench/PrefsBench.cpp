#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/SqlitePrefsStore.h"

namespace {

std::filesystem::path scratchFile() {
    char pattern[] = "/tmp/sunwire-prefs-bench-XXXXXX";
    const char* dir = mkdtemp(pattern);
    return std::filesystem::path(dir != nullptr ? dir : "/tmp") / "progress.db";
}

// A set that changes the value: one SQLite statement reaching the file.
void BM_SqliteSetChanged(benchmark::State& state) {
    const auto path = scratchFile();
    {
        engine::SqlitePrefsStore store(path.string());
        int32_t value = 0;
        for (auto _ : state) {
            store.set("Coins", ++value);
        }
    }
    std::filesystem::remove_all(path.parent_path());
}
BENCHMARK(BM_SqliteSetChanged);

// A set of the value already stored: a memory compare, no I/O.
void BM_SqliteSetUnchanged(benchmark::State& state) {
    const auto path = scratchFile();
    {
        engine::SqlitePrefsStore store(path.string());
        store.set("Coins", 10000);
        for (auto _ : state) {
            store.set("Coins", 10000);
        }
    }
    std::filesystem::remove_all(path.parent_path());
}
BENCHMARK(BM_SqliteSetUnchanged);

void BM_SqliteGet(benchmark::State& state) {
    const auto path = scratchFile();
    {
        engine::SqlitePrefsStore store(path.string());
        store.set("Coins", 10000);
        for (auto _ : state) {
            benchmark::DoNotOptimize(store.get("Coins", 0));
        }
    }
    std::filesystem::remove_all(path.parent_path());
}
BENCHMARK(BM_SqliteGet);

void BM_MemorySetChanged(benchmark::State& state) {
    engine::MemoryPrefsStore store;
    int32_t value = 0;
    for (auto _ : state) {
        store.set("Coins", ++value);
    }
}
BENCHMARK(BM_MemorySetChanged);

}  // namespace
