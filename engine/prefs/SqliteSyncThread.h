#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

struct sqlite3;

namespace engine {

// The store thread of a SqlitePrefsStore file. Every pollInterval it runs the store's drain
// (committing what the frame thread handed over; those commits only reach the OS page cache),
// and when asked it checkpoints, with fsync, on a connection of its own, which makes every
// commit so far survive a power loss. A passive checkpoint never takes the writer's lock.
//
// Lives from the first writable open of the file until the store closes. Never logs (the log
// belongs to the frame thread): a failure is kept for takeProblem().
class SqliteSyncThread {
  public:
    static constexpr std::chrono::milliseconds pollInterval{20};

    // `drain` runs on the thread; it must be safe to call at any time until the destructor.
    SqliteSyncThread(std::string path, std::function<void()> drain);
    // Finishes the checkpoints already asked for, then closes its connection. When it is the last
    // connection of the file, SQLite checkpoints once more (fsynced) and removes the journal.
    ~SqliteSyncThread();
    SqliteSyncThread(const SqliteSyncThread&) = delete;
    SqliteSyncThread& operator=(const SqliteSyncThread&) = delete;

    // Asks for a drain and a checkpoint of everything handed over so far; returns at once.
    void request();
    // Asks for both and waits until they have run. True when the checkpoint succeeded.
    bool flush();
    // Checkpoints that completed (the journal copied into the file, both fsynced).
    uint64_t completed() const { return completed_.load(std::memory_order_acquire); }
    // Moves the newest failure message into out; false when there was none since the last call.
    bool takeProblem(std::string& out);

  private:
    void run();
    bool checkpoint();
    bool connect();

    std::string path_;
    std::function<void()> drain_;
    sqlite3* db_ = nullptr;  // the thread's own connection, touched only on the thread
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable served_;
    std::atomic<uint64_t> requested_{0};
    uint64_t done_ = 0;
    bool lastOk_ = true;
    bool stop_ = false;
    std::string problem_;
    std::atomic<bool> hasProblem_{false};
    std::atomic<uint64_t> completed_{0};
    std::thread thread_;
};

}  // namespace engine
