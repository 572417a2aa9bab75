#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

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

// A disk-heavy neighbour: dd writing 1 GB (and again, until stopped) next to the store's
// file, each round fsynced, so the disk's queue and the page cache's writeback stay busy.
class DiskHog {
  public:
    explicit DiskHog(const std::filesystem::path& dir) {
        const std::string command = "while :; do dd if=/dev/zero of='" +
                                    (dir / "hog.bin").string() +
                                    "' bs=1M count=1024 conv=fsync 2>/dev/null; done";
        pid_ = fork();
        if (pid_ == 0) {
            setpgid(0, 0);
            execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        // Let dd fill the cache and start writing back before the frames are measured.
        std::this_thread::sleep_for(std::chrono::seconds(2));
    }
    ~DiskHog() {
        if (pid_ > 0) {
            kill(-pid_, SIGKILL);  // the shell and its dd, started above
            waitpid(pid_, nullptr, 0);
        }
    }
    DiskHog(const DiskHog&) = delete;
    DiskHog& operator=(const DiskHog&) = delete;

  private:
    pid_t pid_ = -1;
};

// The frame thread's cost of every store call over 10,000 frames of play while the neighbour
// hogs the disk: each frame rewrites the coin total and the level (mostly unchanged), changes
// the coins every 10th frame as deliveries pay, and ticks at 60 frames a second so the store
// thread checkpoints every 2 s of frame time. Frames come every millisecond so the run takes
// about 10 s of wall time. worst_us is the figure the budget holds.
template <class Store>
void frameCostUnderDiskLoad(benchmark::State& state, Store& store,
                            const std::filesystem::path& dir) {
    using Clock = std::chrono::steady_clock;
    constexpr int frames = 10000;
    std::vector<double> costs;
    costs.reserve(frames);
    for (auto _ : state) {
        DiskHog hog(dir);
        int32_t coins = 10000;
        for (int frame = 0; frame < frames; ++frame) {
            if (frame % 10 == 0) {
                coins += 25;
            }
            const auto start = Clock::now();
            store.set("Coins", coins);
            store.set("Level", frame / 2000);
            benchmark::DoNotOptimize(store.get("Coins", 0));
            store.tick(1.0f / 60.0f);
            costs.push_back(
                std::chrono::duration<double, std::micro>(Clock::now() - start).count());
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    std::sort(costs.begin(), costs.end());
    state.counters["median_us"] = costs[costs.size() / 2];
    state.counters["p99_us"] = costs[costs.size() * 99 / 100];
    state.counters["p999_us"] = costs[costs.size() * 999 / 1000];
    state.counters["worst_us"] = costs.back();
}

void BM_SqliteFrameCostUnderDiskLoad(benchmark::State& state) {
    const auto path = scratchFile();
    {
        engine::SqlitePrefsStore store(path.string());
        frameCostUnderDiskLoad(state, store, path.parent_path());
        state.counters["checkpoints"] = static_cast<double>(store.syncCount());
    }
    std::filesystem::remove_all(path.parent_path());
}
BENCHMARK(BM_SqliteFrameCostUnderDiskLoad)->Iterations(1)->Unit(benchmark::kMillisecond);

// The same frames on the memory store: what the machine's own scheduling adds to any call, the
// floor under the figure above.
void BM_MemoryFrameCostUnderDiskLoad(benchmark::State& state) {
    const auto path = scratchFile();
    engine::MemoryPrefsStore store;
    frameCostUnderDiskLoad(state, store, path.parent_path());
    std::filesystem::remove_all(path.parent_path());
}
BENCHMARK(BM_MemoryFrameCostUnderDiskLoad)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_MemorySetChanged(benchmark::State& state) {
    engine::MemoryPrefsStore store;
    int32_t value = 0;
    for (auto _ : state) {
        store.set("Coins", ++value);
    }
}
BENCHMARK(BM_MemorySetChanged);

}  // namespace
