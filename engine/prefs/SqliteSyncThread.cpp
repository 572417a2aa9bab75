#include "engine/prefs/SqliteSyncThread.h"

#include <sqlite3.h>

#include <chrono>

namespace engine {

SqliteSyncThread::SqliteSyncThread(std::string path, std::function<void()> drain)
    : path_(std::move(path)), drain_(std::move(drain)) {
    thread_ = std::thread([this] { run(); });
}

SqliteSyncThread::~SqliteSyncThread() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

// No lock and no wake-up, so no system call: the thread sees the request at its next poll.
void SqliteSyncThread::request() {
    requested_.fetch_add(1, std::memory_order_acq_rel);
}

bool SqliteSyncThread::flush() {
    std::unique_lock<std::mutex> lock(mutex_);
    const uint64_t ticket = requested_.fetch_add(1, std::memory_order_acq_rel) + 1;
    wake_.notify_one();
    served_.wait(lock, [&] { return done_ >= ticket; });
    return lastOk_;
}

bool SqliteSyncThread::takeProblem(std::string& out) {
    if (!hasProblem_.load(std::memory_order_acquire)) {
        return false;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    out = std::move(problem_);
    problem_.clear();
    hasProblem_.store(false, std::memory_order_release);
    return true;
}

void SqliteSyncThread::run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait_for(lock, pollInterval, [&] { return stop_ || requested_.load() > done_; });
        const bool stopping = stop_;
        // Every request made until now is covered by the drain and checkpoint about to run.
        const uint64_t covered = requested_.load();
        const bool wanted = covered > done_;
        lock.unlock();
        drain_();
        const bool ok = wanted ? checkpoint() : true;
        lock.lock();
        if (wanted) {
            done_ = covered;
            lastOk_ = ok;
            served_.notify_all();
        }
        if (stopping && requested_.load() == done_) {
            break;
        }
    }
    lock.unlock();
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

bool SqliteSyncThread::connect() {
    if (db_ != nullptr) {
        return true;
    }
    int rc =
        sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    // NORMAL: a checkpoint fsyncs the journal before copying it and the file after. The first
    // read opens the journal, which a checkpoint needs.
    if (rc == SQLITE_OK) {
        rc = sqlite3_exec(db_, "PRAGMA synchronous = NORMAL; PRAGMA journal_mode;", nullptr,
                          nullptr, nullptr);
    }
    if (rc == SQLITE_OK) {
        sqlite3_wal_autocheckpoint(db_, 0);
        return true;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    problem_ = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    hasProblem_.store(true, std::memory_order_release);
    sqlite3_close_v2(db_);
    db_ = nullptr;
    return false;
}

bool SqliteSyncThread::checkpoint() {
    if (!connect()) {
        return false;
    }
    // Busy is the frame thread's commit holding a lock for a moment: try again shortly. Half a
    // second of it means something else holds the file.
    constexpr int attempts = 100;
    int rc = SQLITE_BUSY;
    for (int attempt = 0; attempt < attempts && (rc & 0xff) == SQLITE_BUSY; ++attempt) {
        if (attempt > 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        rc = sqlite3_wal_checkpoint_v2(db_, "main", SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    }
    if (rc == SQLITE_OK) {
        // Gives the journal's space back to the disk while no writer is busy (else the journal
        // is reused as it is): on a small or nearly full disk, a journal kept at its largest
        // size is what leaves no room for the next commit.
        sqlite3_wal_checkpoint_v2(db_, "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
        completed_.fetch_add(1, std::memory_order_acq_rel);
        return true;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    problem_ = sqlite3_errmsg(db_);
    hasProblem_.store(true, std::memory_order_release);
    return false;
}

}  // namespace engine
