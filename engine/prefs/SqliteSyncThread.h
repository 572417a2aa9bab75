#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

struct sqlite3;

namespace engine {

// The store thread: runs the checkpoints of a SqlitePrefsStore file, and with them every fsync,
// on a connection of its own. The frame thread's commits only reach the OS page cache (which a
// killed process cannot lose); a checkpoint here makes them survive a power loss too. A
// passive checkpoint never takes the writer's lock, so the frame thread never waits for it.
//
// Lives from the first writable open of the file until the store closes. Never logs (the log
// belongs to the frame thread): a failure is kept for takeProblem().
class SqliteSyncThread {
  public:
    explicit SqliteSyncThread(std::string path);
    // Finishes the checkpoints already asked for, then closes its connection. When it is the last
    // connection of the file, SQLite checkpoints once more (fsynced) and removes the journal.
    ~SqliteSyncThread();
    SqliteSyncThread(const SqliteSyncThread&) = delete;
    SqliteSyncThread& operator=(const SqliteSyncThread&) = delete;

    // Asks for a checkpoint of every commit made so far and returns at once.
    void request();
    // Asks for one and waits until it has run. True when it succeeded.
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
    sqlite3* db_ = nullptr;  // the thread's own connection, touched only on the thread
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable served_;
    uint64_t requested_ = 0;
    uint64_t done_ = 0;
    bool lastOk_ = true;
    bool stop_ = false;
    std::string problem_;
    std::atomic<bool> hasProblem_{false};
    std::atomic<uint64_t> completed_{0};
    std::thread thread_;
};

}  // namespace engine
