#include "engine/prefs/SqlitePrefsStore.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

constexpr const char* companionSuffixes[] = {"-wal", "-shm", "-journal"};

bool isDamage(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

bool exists(const std::string& path) {
    std::error_code ec;
    return fs::symlink_status(path, ec).type() != fs::file_type::not_found;
}

// Reads the first column of the first row as an integer. SQLITE_OK when a row was read.
int queryInt(sqlite3* db, const char* sql, int64_t& out) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc != SQLITE_OK) {
        return rc;
    }
    rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) {
        out = sqlite3_column_int64(statement, 0);
        rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
        rc = SQLITE_EMPTY;
    }
    sqlite3_finalize(statement);
    return rc;
}

int queryText(sqlite3* db, const char* sql, std::string& out) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc != SQLITE_OK) {
        return rc;
    }
    rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(statement, 0);
        out = text == nullptr ? "" : reinterpret_cast<const char*>(text);
        rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
        rc = SQLITE_EMPTY;
    }
    sqlite3_finalize(statement);
    return rc;
}

std::string columnText(sqlite3_stmt* statement, int column) {
    const unsigned char* text = sqlite3_column_text(statement, column);
    return text == nullptr ? "" : reinterpret_cast<const char*>(text);
}

// Renames without ever replacing an existing file: link() refuses an existing target.
bool renameNoReplace(const std::string& from, const std::string& to) {
    if (::link(from.c_str(), to.c_str()) == 0) {
        return ::unlink(from.c_str()) == 0;
    }
    if (errno == EEXIST) {
        return false;
    }
    // Filesystems without hard links: the caller has already checked that the target is free.
    std::error_code ec;
    fs::rename(from, to, ec);
    return !ec;
}

}  // namespace

std::string SqlitePrefsStore::defaultDataDirectory() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // The XDG rules say a relative value is invalid and must be ignored.
    if (xdg != nullptr && xdg[0] == '/') {
        return std::string(xdg) + "/sunwire";
    }
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') {
        return std::string(home) + "/.local/share/sunwire";
    }
    return "./sunwire-data";
}

std::string SqlitePrefsStore::pathIn(std::string_view dataDirectory) {
    return (fs::path(dataDirectory) / fileName).string();
}

SqlitePrefsStore::SqlitePrefsStore(std::string path) : path_(std::move(path)) {
    open();
}

SqlitePrefsStore::~SqlitePrefsStore() {
    sync();
    closeFile();
}

int32_t SqlitePrefsStore::get(std::string_view key, int32_t defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) {
        return defaultValue;
    }
    return it->second;
}

bool SqlitePrefsStore::has(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void SqlitePrefsStore::set(std::string_view key, int32_t value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), value);
    } else if (it->second == value) {
        return;
    } else {
        it->second = value;
    }
    persist(upsert_, key, value);
}

void SqlitePrefsStore::remove(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        return;
    }
    values_.erase(it);
    persist(erase_, key, 0);
}

void SqlitePrefsStore::sync() {
    unsyncedSeconds_ = 0.0;
    if (!saving_ || !dirty_) {
        return;
    }
    int rc = sqlite3_step(checkpoint_);
    // The row is (busy, wal frames, frames checkpointed); busy means a reader held the journal
    // back, so the next interval tries again.
    bool busy = rc == SQLITE_ROW && sqlite3_column_int(checkpoint_, 0) != 0;
    if (rc != SQLITE_ROW) {
        stopSaving(sqlite3_errmsg(db_));
    }
    sqlite3_reset(checkpoint_);
    if (rc != SQLITE_ROW) {
        return;
    }
    if (busy) {
        return;
    }
    dirty_ = false;
    ++syncCount_;
}

void SqlitePrefsStore::tick(float realDeltaSeconds) {
    if (!dirty_ || !saving_) {
        return;
    }
    if (realDeltaSeconds > 0.0f) {
        unsyncedSeconds_ += realDeltaSeconds;
    }
    if (unsyncedSeconds_ < syncIntervalSeconds) {
        return;
    }
    sync();
}

void SqlitePrefsStore::persist(sqlite3_stmt* statement, std::string_view key, int32_t value) {
    if (!saving_) {
        return;
    }
    // SQLITE_STATIC: the key is only read during this step; reset drops the reference.
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(statement, 2, value);
    int rc = sqlite3_step(statement);
    ++writeCount_;
    if (rc != SQLITE_DONE) {
        stopSaving(sqlite3_errmsg(db_));
    }
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    dirty_ = dirty_ || rc == SQLITE_DONE;
}

void SqlitePrefsStore::stopSaving(std::string_view reason) {
    if (!saving_) {
        return;
    }
    saving_ = false;
    std::string line = "prefs: cannot save progress to " + path_ + " (";
    line.append(reason);
    line += "); progress is kept in memory only for this run";
    Log::error(line);
}

void SqlitePrefsStore::open() {
    std::error_code ec;
    fs::path parent = fs::path(path_).parent_path();
    if (!parent.empty() && !fs::is_directory(parent, ec)) {
        fs::create_directories(parent, ec);
        if (ec) {
            stopSaving("cannot create directory " + parent.string() + ": " + ec.message());
            return;
        }
    }
    OpenOutcome outcome = openFile();
    if (outcome == OpenOutcome::Damaged) {
        std::string reason = problem_;
        closeFile();
        values_.clear();
        if (!moveAside(reason)) {
            stopSaving(reason + "; it could not be moved aside: " + problem_);
            return;
        }
        outcome = openFile();
    }
    if (outcome != OpenOutcome::Ready) {
        closeFile();
        values_.clear();
        stopSaving(problem_);
        return;
    }
    prepareWriting();
}

SqlitePrefsStore::OpenOutcome SqlitePrefsStore::openFile() {
    int rc =
        sqlite3_open_v2(path_.c_str(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        problem_ = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        return OpenOutcome::Unusable;
    }
    sqlite3_extended_result_codes(db_, 1);
    // Until the file is known to be ours, closing must not checkpoint a foreign journal into
    // it: a file we move aside stays exactly as we found it.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    int64_t pageCount = 0;
    rc = queryInt(db_, "PRAGMA page_count", pageCount);
    if (rc != SQLITE_OK) {
        problem_ = sqlite3_errmsg(db_);
        return isDamage(rc) ? OpenOutcome::Damaged : OpenOutcome::Unusable;
    }
    // An empty file holds nothing to lose (also what a crash during creation leaves behind).
    OpenOutcome outcome = pageCount == 0 ? createSchema() : checkExistingFile();
    if (outcome != OpenOutcome::Ready) {
        return outcome;
    }
    outcome = loadValues();
    if (outcome != OpenOutcome::Ready) {
        return outcome;
    }
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return OpenOutcome::Ready;
}

SqlitePrefsStore::OpenOutcome SqlitePrefsStore::checkExistingFile() {
    int64_t id = 0;
    int rc = queryInt(db_, "PRAGMA application_id", id);
    if (rc != SQLITE_OK) {
        problem_ = sqlite3_errmsg(db_);
        return isDamage(rc) ? OpenOutcome::Damaged : OpenOutcome::Unusable;
    }
    if (id != applicationId) {
        problem_ = "not a Sunwire progress file";
        return OpenOutcome::Damaged;
    }
    int64_t version = 0;
    rc = queryInt(db_, "PRAGMA user_version", version);
    if (rc == SQLITE_OK && version != schemaVersion) {
        problem_ = "unknown layout version " + std::to_string(version);
        return OpenOutcome::Damaged;
    }

    sqlite3_stmt* statement = nullptr;
    rc = sqlite3_prepare_v2(db_, "PRAGMA table_info(prefs)", -1, &statement, nullptr);
    int columns = 0;
    bool shapeOk = rc == SQLITE_OK;
    while (shapeOk && (rc = sqlite3_step(statement)) == SQLITE_ROW) {
        std::string name = columnText(statement, 1);
        std::string type = columnText(statement, 2);
        bool primaryKey = sqlite3_column_int(statement, 5) != 0;
        shapeOk = (columns == 0 && name == "key" && type == "TEXT" && primaryKey) ||
                  (columns == 1 && name == "value" && type == "INTEGER" && !primaryKey);
        ++columns;
    }
    sqlite3_finalize(statement);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) {
        problem_ = sqlite3_errmsg(db_);
        return isDamage(rc) ? OpenOutcome::Damaged : OpenOutcome::Unusable;
    }
    if (!shapeOk || columns != 2) {
        problem_ = "missing or unexpected prefs table";
        return OpenOutcome::Damaged;
    }

    std::string verdict;
    rc = queryText(db_, "PRAGMA integrity_check(1)", verdict);
    if (rc != SQLITE_OK) {
        problem_ = sqlite3_errmsg(db_);
        return isDamage(rc) ? OpenOutcome::Damaged : OpenOutcome::Unusable;
    }
    if (verdict != "ok") {
        problem_ = "integrity check failed: " + verdict;
        return OpenOutcome::Damaged;
    }
    return OpenOutcome::Ready;
}

SqlitePrefsStore::OpenOutcome SqlitePrefsStore::createSchema() {
    // One transaction: a crash leaves either an empty file or the complete layout.
    const char* sql =
        "BEGIN IMMEDIATE;"
        "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)"
        " STRICT, WITHOUT ROWID;"
        "PRAGMA application_id = 1398099543;"
        "PRAGMA user_version = 1;"
        "COMMIT;";
    static_assert(applicationId == 1398099543 && schemaVersion == 1);
    char* error = nullptr;
    int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        problem_ = error != nullptr ? error : sqlite3_errstr(rc);
        sqlite3_free(error);
        return OpenOutcome::Unusable;
    }
    return OpenOutcome::Ready;
}

SqlitePrefsStore::OpenOutcome SqlitePrefsStore::loadValues() {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT key, value FROM prefs", -1, &statement, nullptr);
    bool inRange = true;
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
        rc = sqlite3_step(statement);
        if (rc != SQLITE_ROW) {
            break;
        }
        int64_t value = sqlite3_column_int64(statement, 1);
        if (value < std::numeric_limits<int32_t>::min() ||
            value > std::numeric_limits<int32_t>::max()) {
            inRange = false;
            break;
        }
        values_.insert_or_assign(columnText(statement, 0), static_cast<int32_t>(value));
    }
    sqlite3_finalize(statement);
    if (!inRange) {
        problem_ = "a value does not fit in 32 bits";
        return OpenOutcome::Damaged;
    }
    if (rc != SQLITE_DONE) {
        problem_ = sqlite3_errmsg(db_);
        return isDamage(rc) ? OpenOutcome::Damaged : OpenOutcome::Unusable;
    }
    return OpenOutcome::Ready;
}

void SqlitePrefsStore::prepareWriting() {
    if (sqlite3_db_readonly(db_, "main") == 1) {
        stopSaving("the file is read-only");
        return;
    }
    std::string mode;
    int rc = queryText(db_, "PRAGMA journal_mode = WAL", mode);
    if (rc != SQLITE_OK || mode != "wal") {
        stopSaving(rc != SQLITE_OK ? sqlite3_errmsg(db_) : "cannot switch to WAL journal");
        return;
    }
    // NORMAL in WAL mode: a commit is in the OS once it returns (safe against process death);
    // power-loss safety comes from the fsync in every checkpoint.
    const char* setup = "PRAGMA synchronous = NORMAL; PRAGMA wal_autocheckpoint = 1000;";
    rc = sqlite3_exec(db_, setup, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_prepare_v3(db_,
                                "INSERT INTO prefs(key, value) VALUES(?1, ?2)"
                                " ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                                -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr);
    }
    if (rc == SQLITE_OK) {
        rc = sqlite3_prepare_v3(db_, "DELETE FROM prefs WHERE key = ?1", -1,
                                SQLITE_PREPARE_PERSISTENT, &erase_, nullptr);
    }
    if (rc == SQLITE_OK) {
        rc = sqlite3_prepare_v3(db_, "PRAGMA wal_checkpoint(TRUNCATE)", -1,
                                SQLITE_PREPARE_PERSISTENT, &checkpoint_, nullptr);
    }
    if (rc != SQLITE_OK) {
        stopSaving(sqlite3_errmsg(db_));
    }
}

bool SqlitePrefsStore::moveAside(std::string_view reason) {
    std::string target;
    for (int n = 0;; ++n) {
        target = path_ + ".damaged";
        if (n > 0) {
            target += "." + std::to_string(n);
        }
        bool taken = exists(target);
        for (const char* suffix : companionSuffixes) {
            taken = taken || exists(target + suffix);
        }
        if (taken) {
            continue;
        }
        if (renameNoReplace(path_, target)) {
            break;
        }
        if (exists(target)) {
            continue;
        }
        problem_ = std::strerror(errno);
        return false;
    }
    // The journal files belong to the damaged file; they follow it so that it can still be
    // opened as it was, and so the fresh file does not pick them up.
    for (const char* suffix : companionSuffixes) {
        std::string companion = path_ + suffix;
        if (exists(companion) && !renameNoReplace(companion, target + suffix)) {
            problem_ = "cannot move " + companion + ": " + std::strerror(errno);
            return false;
        }
    }
    std::string line = "prefs: " + path_ + " is damaged (";
    line.append(reason);
    line += "); moved it to " + target + " and started from defaults";
    Log::warning(line);
    return true;
}

void SqlitePrefsStore::closeFile() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(erase_);
    sqlite3_finalize(checkpoint_);
    upsert_ = nullptr;
    erase_ = nullptr;
    checkpoint_ = nullptr;
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

}  // namespace engine
