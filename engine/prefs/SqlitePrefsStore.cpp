#include "engine/prefs/SqlitePrefsStore.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/prefs/SqliteSyncThread.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

constexpr const char* companionSuffixes[] = {"-wal", "-shm", "-journal"};

// Failures the machine causes rather than the file (no permission, no space, another program
// holding it): the file stays where it is and the store plays on from memory.
bool isPermissionOrSpace(int rc, int systemErrno) {
    switch (rc & 0xff) {
        case SQLITE_PERM:
        case SQLITE_READONLY:
        case SQLITE_CANTOPEN:
        case SQLITE_FULL:
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM:
        case SQLITE_AUTH:
            return true;
        case SQLITE_IOERR:
            break;
        default:
            return false;
    }
    switch (rc) {
        case SQLITE_IOERR_SHMOPEN:
        case SQLITE_IOERR_SHMSIZE:
        case SQLITE_IOERR_SHMMAP:
        case SQLITE_IOERR_SHMLOCK:
        case SQLITE_IOERR_LOCK:
        case SQLITE_IOERR_NOMEM:
            return true;
        default:
            break;
    }
    return systemErrno == ENOSPC || systemErrno == EDQUOT || systemErrno == EROFS ||
           systemErrno == EACCES || systemErrno == EPERM;
}

bool exists(const std::string& path) {
    std::error_code ec;
    return fs::symlink_status(path, ec).type() != fs::file_type::not_found;
}

// FNV-1a over the key, a separator and the value's four bytes, then a 64-bit finaliser, so one
// flipped bit anywhere in a row changes about half the bits of its hash.
uint64_t rowHash(std::string_view key, int32_t value) {
    constexpr uint64_t prime = 0x100000001b3ull;
    uint64_t h = 0xcbf29ce484222325ull;
    for (const char c : key) {
        h = (h ^ static_cast<unsigned char>(c)) * prime;
    }
    h = (h ^ 0xffu) * prime;
    const auto bits = static_cast<uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) {
        h = (h ^ ((bits >> shift) & 0xffu)) * prime;
    }
    h ^= h >> 30;
    h *= 0xbf58476d1ce4e5b9ull;
    h ^= h >> 27;
    h *= 0x94d049bb133111ebull;
    h ^= h >> 31;
    return h;
}

// The order of the rows does not matter: the checksum is the sum of their hashes.
uint64_t checksumOf(const std::map<std::string, int32_t, std::less<>>& values) {
    uint64_t sum = 0;
    for (const auto& [key, value] : values) {
        sum += rowHash(key, value);
    }
    return sum;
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

// A URI that opens the file alone: no locks, no journal, nothing written next to it.
std::string immutableUri(const std::string& path) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        const bool plain =
            std::isalnum(byte) != 0 || c == '/' || c == '-' || c == '_' || c == '.' || c == '~';
        if (plain) {
            uri.push_back(c);
            continue;
        }
        uri.push_back('%');
        uri.push_back(hex[byte >> 4]);
        uri.push_back(hex[byte & 0xf]);
    }
    uri += "?immutable=1";
    return uri;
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

// The first free name of base, base.1, base.2... counting the companions of each as taken.
std::string freeName(const std::string& base) {
    for (int n = 0;; ++n) {
        std::string target = base;
        if (n > 0) {
// GCC 12 at -O2 reports a -Wrestrict overlap inside the inlined string concatenation here; the
// two strings are distinct temporaries, so the warning is false.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
            target += "." + std::to_string(n);
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
        }
        bool taken = exists(target);
        for (const char* suffix : companionSuffixes) {
            taken = taken || exists(target + suffix);
        }
        if (!taken) {
            return target;
        }
    }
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
    // Even without a write this run: the store thread's connection must exist to close last,
    // so that its close checkpoints (fsynced) whatever journal the file had and removes it.
    if (saving_) {
        syncThread_->flush();
    }
    const bool allCommitted =
        saving_ && !drainFailed_ && handOff_.lastCommitted() == handOff_.lastAppended();
    {
        std::lock_guard<std::mutex> lock(dbMutex_);
        closeFile();
    }
    syncThread_.reset();
    // Everything it held is in the fsynced file now.
    if (allCommitted) {
        handOff_.discard();
    }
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
        checksum_ -= rowHash(key, it->second);
        it->second = value;
    }
    checksum_ += rowHash(key, value);
    handOver(false, key, value);
}

void SqlitePrefsStore::remove(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        return;
    }
    checksum_ -= rowHash(key, it->second);
    values_.erase(it);
    handOver(true, key, 0);
}

void SqlitePrefsStore::handOver(bool erase, std::string_view key, int32_t value) {
    if (!saving_) {
        return;
    }
    ++writeCount_;
    dirty_ = true;
    const auto op = erase ? PrefsHandOff::Op::Remove : PrefsHandOff::Op::Set;
    if (handOff_.append(op, key, value, checksum_)) {
        return;
    }
    // The ring is full (the store thread far behind), the key too long for a record or there is
    // no ring: commit here, after whatever is still handed over, and start the ring afresh.
    std::string failure;
    {
        std::lock_guard<std::mutex> lock(dbMutex_);
        drainLocked();
        if (!drainFailed_ && commit(erase ? erase_ : upsert_, key, value)) {
            handOff_.reset(static_cast<uint64_t>(generation_), identity_);
            return;
        }
        failure = problem_;
    }
    stopSaving(failure);
}

void SqlitePrefsStore::commitPending() {
    std::lock_guard<std::mutex> lock(dbMutex_);
    drainLocked();
}

// Store thread (or the frame thread's fallback), dbMutex_ held: one transaction for every
// record handed over since the last drain, sealed with the checksum the last one carries.
void SqlitePrefsStore::drainLocked() {
    const uint64_t last = handOff_.lastAppended();
    const uint64_t from = handOff_.lastCommitted();
    if (db_ == nullptr || drainFailed_ || last <= from) {
        return;
    }
    const int64_t baseWritten = journalBase_;
    bool ok = step(begin_);
    for (uint64_t seq = from + 1; ok && seq <= last; ++seq) {
        const PrefsHandOff::Record& record = handOff_.at(seq);
        sqlite3_stmt* change = record.op == PrefsHandOff::Op::Set ? upsert_ : erase_;
        sqlite3_bind_text(change, 1, record.key, record.keyLength, SQLITE_STATIC);
        sqlite3_bind_int(change, 2, record.value);
        ok = step(change);
        sqlite3_clear_bindings(change);
    }
    if (!ok) {
        rollBack();
    }
    const auto checksum = static_cast<int64_t>(handOff_.at(last).checksum);
    ok = ok && sealAndCommit(checksum, static_cast<int64_t>(last));
    // A commit that started a fresh journal says so in a second one at once, with the same
    // generation, so the journal's start is on record before anything else is.
    ok = ok && (journalBase_ == baseWritten ||
                (step(begin_) && sealAndCommit(checksum, static_cast<int64_t>(last))));
    if (!ok) {
        drainFailed_ = true;
        return;
    }
    generation_ = static_cast<int64_t>(last);
    handOff_.committed(last);
}

// Writes the seal into the open transaction and commits it; rolls back on failure.
bool SqlitePrefsStore::sealAndCommit(int64_t checksum, int64_t generation) {
    sqlite3_bind_int64(seal_, 1, checksum);
    sqlite3_bind_int64(seal_, 2, generation);
    sqlite3_bind_int64(seal_, 3, journalBase_);
    if (step(seal_) && step(end_)) {
        return true;
    }
    rollBack();
    return false;
}

// A failed BEGIN leaves no transaction open, and SQLite may already have rolled one back.
void SqlitePrefsStore::rollBack() {
    if (sqlite3_get_autocommit(db_) == 0) {
        sqlite3_step(rollback_);
        sqlite3_reset(rollback_);
    }
}

// Ends the transaction commit() or writeAll() opened: rolled back when one of its steps
// failed, else sealed as the next generation and committed.
bool SqlitePrefsStore::sealNextGeneration(bool ok) {
    if (!ok) {
        rollBack();
        return false;
    }
    if (!sealAndCommit(static_cast<int64_t>(checksum_), generation_ + 1)) {
        return false;
    }
    ++generation_;
    return true;
}

void SqlitePrefsStore::failIfDrainFailed() {
    if (!drainFailed_) {
        return;
    }
    std::string failure;
    {
        std::lock_guard<std::mutex> lock(dbMutex_);
        failure = problem_;
    }
    stopSaving(failure);
}

uint64_t SqlitePrefsStore::syncCount() const {
    return syncThread_ != nullptr ? syncThread_->completed() : 0;
}

bool SqlitePrefsStore::takeSetAsideNotice() {
    const bool notice = setAside_;
    setAside_ = false;
    return notice;
}

void SqlitePrefsStore::sync() {
    unsyncedSeconds_ = 0.0;
    failIfDrainFailed();
    if (!saving_ && mayOverwrite_) {
        retry();
    }
    // Also waits for a checkpoint tick() asked for that may still be running.
    if (!saving_ || writeCount_ == flushedWrites_) {
        return;
    }
    dirty_ = false;
    ++syncRequests_;
    const uint64_t covered = writeCount_;
    const bool ok = syncThread_->flush();
    failIfDrainFailed();
    if (ok && saving_) {
        flushedWrites_ = covered;
    } else {
        dirty_ = true;
    }
    reportThreadProblems();
}

void SqlitePrefsStore::tick(float realDeltaSeconds) {
    failIfDrainFailed();
    reportThreadProblems();
    const double seconds = realDeltaSeconds > 0.0f ? realDeltaSeconds : 0.0;
    if (!saving_) {
        if (!mayOverwrite_) {
            return;
        }
        retrySeconds_ += seconds;
        if (retrySeconds_ >= syncIntervalSeconds) {
            retrySeconds_ = 0.0;
            retry();
        }
        return;
    }
    if (!dirty_) {
        return;
    }
    unsyncedSeconds_ += seconds;
    if (unsyncedSeconds_ < syncIntervalSeconds) {
        return;
    }
    unsyncedSeconds_ = 0.0;
    dirty_ = false;
    ++syncRequests_;
    syncThread_->request();
}

bool SqlitePrefsStore::step(sqlite3_stmt* statement) {
    const int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    if (rc == SQLITE_DONE || rc == SQLITE_ROW) {
        return true;
    }
    problem_ = sqlite3_errmsg(db_);
    return false;
}

// One transaction: the changed row (none when change is null) and the seal that covers it.
bool SqlitePrefsStore::commit(sqlite3_stmt* change, std::string_view key, int32_t value) {
    bool ok = step(begin_);
    if (ok && change != nullptr) {
        // SQLITE_STATIC: the key is only read during this step; clearing drops the reference.
        sqlite3_bind_text(change, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(change, 2, value);
        ok = step(change);
        sqlite3_clear_bindings(change);
    }
    return sealNextGeneration(ok);
}

// Called by SQLite inside each commit with the journal's frame count after it. A count that
// did not grow means this commit started the journal afresh over a fully checkpointed file,
// which then held the generation before this commit.
int SqlitePrefsStore::onCommit(void* self, sqlite3*, const char*, int frames) {
    auto* store = static_cast<SqlitePrefsStore*>(self);
    if (frames <= store->journalFrames_) {
        store->journalBase_ = store->generation_;
    }
    store->journalFrames_ = frames;
    return SQLITE_OK;
}

bool SqlitePrefsStore::writeAll() {
    bool ok = step(begin_) &&
              sqlite3_exec(db_, "DELETE FROM prefs", nullptr, nullptr, nullptr) == SQLITE_OK;
    for (auto it = values_.begin(); ok && it != values_.end(); ++it) {
        sqlite3_bind_text(upsert_, 1, it->first.data(), static_cast<int>(it->first.size()),
                          SQLITE_STATIC);
        sqlite3_bind_int(upsert_, 2, it->second);
        ok = step(upsert_);
        sqlite3_clear_bindings(upsert_);
    }
    if (!ok) {
        problem_ = sqlite3_errmsg(db_);
    }
    return sealNextGeneration(ok);
}

void SqlitePrefsStore::stopSaving(std::string_view reason) {
    {
        std::lock_guard<std::mutex> lock(dbMutex_);
        closeFile();
        drainFailed_ = false;  // nothing to drain into until a retry opens the file again
    }
    retrySeconds_ = 0.0;
    saving_ = false;
    if (stopLogged_) {
        return;
    }
    stopLogged_ = true;
    std::string line = "prefs: cannot save progress to " + path_ + " (";
    line.append(reason);
    line += mayOverwrite_ ? "); playing on from memory, trying again every 2 s"
                          : "); progress is kept in memory only for this run";
    Log::error(line);
}

void SqlitePrefsStore::retry() {
    // A folder that could not hold a lock at start may hold one now; once another game owns
    // the save, writing this run's values over it would roll that game back.
    if (lock_.take(path_) == SaveLock::State::HeldElsewhere) {
        playWhileHeldElsewhere();
        return;
    }
    {
        std::lock_guard<std::mutex> lock(dbMutex_);
        Values fromFile;
        // What is in memory is what the file held at start plus this run's changes.
        if (!openWritable(fromFile) || !writeAll()) {
            closeFile();
            return;
        }
        if (!handOff_.isOpen()) {
            handOff_.openFor(path_);
        }
        handOff_.reset(static_cast<uint64_t>(generation_), identity_);
    }
    saving_ = true;
    stopLogged_ = false;
    Log::info("prefs: saving progress to " + path_ + " again");
    ++writeCount_;
    ++syncRequests_;
    syncThread_->request();
}

void SqlitePrefsStore::reportThreadProblems() {
    std::string problem;
    if (syncThread_ == nullptr || !syncThread_->takeProblem(problem)) {
        return;
    }
    // Asked for again at the next interval: the commits are not on the disk yet.
    dirty_ = true;
    Log::warning("prefs: cannot sync " + path_ + " to disk (" + problem +
                 "); the values are in the journal and the next sync tries again");
}

void SqlitePrefsStore::open() {
    std::error_code ec;
    const fs::path parent = fs::path(path_).parent_path();
    if (!parent.empty() && !fs::is_directory(parent, ec)) {
        fs::create_directories(parent, ec);
        if (ec) {
            stopSaving("cannot create directory " + parent.string() + ": " + ec.message());
            return;
        }
    }
    if (lock_.take(path_) == SaveLock::State::HeldElsewhere) {
        openReadOnly(false);
        playWhileHeldElsewhere();
        return;
    }
    Values loaded;
    std::unique_lock<std::mutex> lock(dbMutex_);
    if (openWritable(loaded)) {
        lock.unlock();
        values_ = std::move(loaded);
        checksum_ = checksumOf(values_);
        saving_ = true;
        openHandOff();
        return;
    }
    const std::string reason = problem_;
    closeFile();
    openReadOnly(true);
    lock.unlock();
    stopSaving(reason);
}

// Another game owns the save: play on from what could be read, write nothing for the rest of
// the run (not even at quit), and say so once.
void SqlitePrefsStore::playWhileHeldElsewhere() {
    heldElsewhere_ = true;
    mayOverwrite_ = false;
    saving_ = false;
    stopLogged_ = true;
    Log::warning("prefs: " + std::string(kHeldElsewhereText) + " (" + path_ +
                 "); this game plays on from memory and saves nothing");
}

uint64_t SqlitePrefsStore::readIdentity() {
    int64_t identity = 0;
    if (queryInt(db_, "SELECT identity FROM origin WHERE id = 0", identity) != SQLITE_OK) {
        return 0;
    }
    return static_cast<uint64_t>(identity);
}

// What of the hand-off may be applied over `base` (the file's values at `generation`): the
// records a killed run left for this very file. A ring that names another save, or whose
// records do not lead from this content to the checksums they carry, is set aside unapplied.
std::vector<PrefsHandOff::Record> SqlitePrefsStore::replayable(const Values& base,
                                                               uint64_t generation) {
    std::vector<PrefsHandOff::Record> records = handOff_.unapplied(generation);
    std::string why;
    if (handOff_.continuesAnotherSave(identity_)) {
        why = "it continues another save, or one deleted since";
    } else {
        Values values = base;
        uint64_t sum = checksumOf(values);
        for (const PrefsHandOff::Record& record : records) {
            const std::string key(record.key, record.keyLength);
            auto it = values.find(key);
            if (it != values.end()) {
                sum -= rowHash(key, it->second);
                values.erase(it);
            }
            if (record.op == PrefsHandOff::Op::Set) {
                values.emplace(key, record.value);
                sum += rowHash(key, record.value);
            }
            if (sum != record.checksum) {
                why = "its records do not follow the file's content";
                break;
            }
        }
    }
    if (why.empty()) {
        return records;
    }
    const std::string ring = handOff_.path();
    std::string keptAs;
    const bool kept = handOff_.setAside(keptAs);
    Log::warning("prefs: hand-off " + ring + " does not belong to " + path_ + " (" + why +
                 (kept ? "); kept it as " + keptAs : "); it could not be kept and is emptied") +
                 ", none of it applied");
    return {};
}

// Maps the hand-off ring and commits what a killed run handed over and never committed. Without
// a ring (no memory file system, no space) every change is committed on the frame thread.
void SqlitePrefsStore::openHandOff() {
    if (!handOff_.openFor(path_)) {
        Log::warning("prefs: cannot map " + PrefsHandOff::pathFor(path_) +
                     " or any other place for it; changes are written on the frame thread");
    }
    std::lock_guard<std::mutex> lock(dbMutex_);
    const std::vector<PrefsHandOff::Record> records =
        handOffIsForeign_ ? std::vector<PrefsHandOff::Record>{}
                          : replayable(values_, static_cast<uint64_t>(generation_));
    for (const PrefsHandOff::Record& record : records) {
        const std::string key(record.key, record.keyLength);
        if (record.op == PrefsHandOff::Op::Set) {
            values_.insert_or_assign(key, record.value);
        } else {
            values_.erase(key);
        }
    }
    if (!records.empty()) {
        checksum_ = checksumOf(values_);
        if (!writeAll()) {
            drainFailed_ = true;  // the first tick stops saving and retries
            return;
        }
    }
    handOff_.reset(static_cast<uint64_t>(generation_), identity_);
}

// Opens the file for writing and loads it into loaded: a stale journal is set aside, a damaged
// file moved aside for a fresh one. False (problem_ says why) when it cannot be written.
bool SqlitePrefsStore::openWritable(Values& loaded) {
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    if (!connect(path_, flags)) {
        return false;
    }
    Seal seal;
    Outcome outcome = inspect(loaded, seal);
    if (outcome == Outcome::Ready && journalIsStale(seal)) {
        closeFile();
        handOffIsForeign_ = true;
        if (!setJournalAside() || !connect(path_, flags)) {
            return false;
        }
        loaded.clear();
        seal = Seal{};
        outcome = inspect(loaded, seal);
    }
    if (outcome == Outcome::Damaged) {
        const std::string reason = problem_;
        closeFile();
        loaded.clear();
        if (!moveAside(reason)) {
            problem_ = reason + "; it could not be moved aside: " + problem_;
            return false;
        }
        setAside_ = true;
        handOffIsForeign_ = true;
        if (!connect(path_, flags)) {
            return false;
        }
        seal = Seal{};
        outcome = inspect(loaded, seal);
    }
    if (outcome == Outcome::Empty) {
        outcome = createSchema();
        seal.present = outcome == Outcome::Ready;
    }
    if (outcome != Outcome::Ready || !prepareWriting()) {
        return false;
    }
    generation_ = seal.generation;
    journalBase_ = seal.journalBase;
    journalFrames_ = 0;
    identity_ = readIdentity();
    // A save from before the seal gains it now, over the values it holds.
    if (!seal.present) {
        const uint64_t own = checksum_;
        checksum_ = checksumOf(loaded);
        const bool ok = commit(nullptr, {}, 0);
        checksum_ = own;
        return ok;
    }
    return true;
}

// Plays on from what can be read when the file cannot be written: through SQLite's read-only
// mode first (it still reads the journal when one is there), then the file alone.
void SqlitePrefsStore::openReadOnly(bool withHandOff) {
    mayOverwrite_ = true;
    if (!exists(path_)) {
        return;
    }
    const std::string targets[] = {path_, immutableUri(path_)};
    for (const std::string& target : targets) {
        if (!connect(target, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI)) {
            continue;
        }
        Values loaded;
        Seal seal;
        const Outcome outcome = inspect(loaded, seal);
        identity_ = outcome == Outcome::Ready ? readIdentity() : 0;
        closeFile();
        if (outcome == Outcome::Ready) {
            values_ = std::move(loaded);
            // A killed run's last changes may wait in the hand-off: play on with them too.
            if (withHandOff && handOff_.openFor(path_)) {
                const auto generation = static_cast<uint64_t>(seal.generation);
                for (const PrefsHandOff::Record& record : replayable(values_, generation)) {
                    const std::string key(record.key, record.keyLength);
                    if (record.op == PrefsHandOff::Op::Set) {
                        values_.insert_or_assign(key, record.value);
                    } else {
                        values_.erase(key);
                    }
                }
            }
            checksum_ = checksumOf(values_);
            return;
        }
        if (outcome == Outcome::Empty) {
            return;
        }
        if (outcome == Outcome::Damaged) {
            // Kept as it is; a later writable open moves it aside before anything is written.
            Log::warning("prefs: " + path_ + " is damaged (" + problem_ +
                         ") and cannot be moved aside now; the game starts from defaults");
            return;
        }
    }
    // The file is there but unreadable: writing this run's values over it would lose it.
    mayOverwrite_ = false;
}

bool SqlitePrefsStore::connect(const std::string& target, int flags) {
    const int rc = sqlite3_open_v2(target.c_str(), &db_, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        problem_ = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        sqlite3_close_v2(db_);
        db_ = nullptr;
        return false;
    }
    sqlite3_extended_result_codes(db_, 1);
    // The only other connection to this file in a run is our own store thread's, whose
    // checkpoint holds the write lock for a moment (another game never writes: SaveLock). A
    // commit that met it at once would stop saving until the next retry; waiting briefly lets
    // it through. Half a second of it means something outside the game holds the file.
    sqlite3_busy_timeout(db_, 500);
    // Closing never checkpoints on this connection: a file we move aside stays exactly as we
    // found it, and the fsynced checkpoints belong to the store thread.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    return true;
}

SqlitePrefsStore::Outcome SqlitePrefsStore::fail(int rc) {
    problem_ = sqlite3_errmsg(db_);
    return isPermissionOrSpace(rc, sqlite3_system_errno(db_)) ? Outcome::Unusable
                                                              : Outcome::Damaged;
}

SqlitePrefsStore::Outcome SqlitePrefsStore::inspect(Values& loaded, Seal& seal) {
    int64_t pageCount = 0;
    const int rc = queryInt(db_, "PRAGMA page_count", pageCount);
    if (rc != SQLITE_OK) {
        return fail(rc);
    }
    // An empty file holds nothing to lose (also what a crash during creation leaves behind).
    if (pageCount == 0) {
        return Outcome::Empty;
    }
    Outcome outcome = checkLayout();
    if (outcome == Outcome::Ready) {
        outcome = loadRows(loaded);
    }
    if (outcome == Outcome::Ready) {
        outcome = readSeal(seal);
    }
    if (outcome == Outcome::Ready && seal.present &&
        static_cast<uint64_t>(seal.checksum) != checksumOf(loaded)) {
        problem_ = "the content check does not match";
        return Outcome::Damaged;
    }
    return outcome;
}

SqlitePrefsStore::Outcome SqlitePrefsStore::checkLayout() {
    int64_t id = 0;
    int rc = queryInt(db_, "PRAGMA application_id", id);
    if (rc != SQLITE_OK) {
        return fail(rc);
    }
    if (id != applicationId) {
        problem_ = "not a Sunwire progress file";
        return Outcome::Damaged;
    }
    int64_t version = 0;
    rc = queryInt(db_, "PRAGMA user_version", version);
    if (rc != SQLITE_OK) {
        return fail(rc);
    }
    if (version != schemaVersion) {
        problem_ = "unknown layout version " + std::to_string(version);
        return Outcome::Damaged;
    }

    sqlite3_stmt* statement = nullptr;
    rc = sqlite3_prepare_v2(db_, "PRAGMA table_info(prefs)", -1, &statement, nullptr);
    int columns = 0;
    bool shapeOk = rc == SQLITE_OK;
    while (shapeOk && (rc = sqlite3_step(statement)) == SQLITE_ROW) {
        const std::string name = columnText(statement, 1);
        const std::string type = columnText(statement, 2);
        const bool primaryKey = sqlite3_column_int(statement, 5) != 0;
        shapeOk = (columns == 0 && name == "key" && type == "TEXT" && primaryKey) ||
                  (columns == 1 && name == "value" && type == "INTEGER" && !primaryKey);
        ++columns;
    }
    sqlite3_finalize(statement);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) {
        return fail(rc);
    }
    if (!shapeOk || columns != 2) {
        problem_ = "missing or unexpected prefs table";
        return Outcome::Damaged;
    }

    std::string verdict;
    rc = queryText(db_, "PRAGMA integrity_check(1)", verdict);
    if (rc != SQLITE_OK) {
        return fail(rc);
    }
    if (verdict != "ok") {
        problem_ = "integrity check failed: " + verdict;
        return Outcome::Damaged;
    }
    return Outcome::Ready;
}

SqlitePrefsStore::Outcome SqlitePrefsStore::loadRows(Values& loaded) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT key, value FROM prefs", -1, &statement, nullptr);
    bool inRange = true;
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
        rc = sqlite3_step(statement);
        if (rc != SQLITE_ROW) {
            break;
        }
        const int64_t value = sqlite3_column_int64(statement, 1);
        if (value < std::numeric_limits<int32_t>::min() ||
            value > std::numeric_limits<int32_t>::max()) {
            inRange = false;
            break;
        }
        loaded.insert_or_assign(columnText(statement, 0), static_cast<int32_t>(value));
    }
    sqlite3_finalize(statement);
    if (!inRange) {
        problem_ = "a value does not fit in 32 bits";
        return Outcome::Damaged;
    }
    if (rc != SQLITE_DONE) {
        return fail(rc);
    }
    return Outcome::Ready;
}

// A save written before the seal existed has no seal table and reads as unsealed; a seal table
// without its row, or of another shape, is damage.
SqlitePrefsStore::Outcome SqlitePrefsStore::readSeal(Seal& seal) {
    int64_t tables = 0;
    int rc = queryInt(
        db_, "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'seal'", tables);
    if (rc != SQLITE_OK) {
        return fail(rc);
    }
    if (tables == 0) {
        seal = Seal{};
        return Outcome::Ready;
    }
    sqlite3_stmt* statement = nullptr;
    rc = sqlite3_prepare_v2(db_, "SELECT checksum, generation, journalBase FROM seal WHERE id = 0",
                            -1, &statement, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(statement);
    }
    if (rc == SQLITE_ROW) {
        seal.present = true;
        seal.checksum = sqlite3_column_int64(statement, 0);
        seal.generation = sqlite3_column_int64(statement, 1);
        seal.journalBase = sqlite3_column_int64(statement, 2);
    }
    sqlite3_finalize(statement);
    if (rc == SQLITE_ROW) {
        return Outcome::Ready;
    }
    if (rc == SQLITE_DONE) {
        problem_ = "the content check is missing";
        return Outcome::Damaged;
    }
    return fail(rc);
}

// Each commit raises the generation by one. A journal that belongs to the file was started
// over a file of at least journalBase and has seen every commit the file holds; a journal
// restored from another time (or a file restored under a newer journal) breaks one of the two.
bool SqlitePrefsStore::journalIsStale(const Seal& seal) {
    std::error_code ec;
    if (!seal.present || fs::file_size(path_ + "-wal", ec) == 0 || ec) {
        return false;
    }
    sqlite3* alone = nullptr;
    int64_t fileGeneration = 0;
    int rc = sqlite3_open_v2(immutableUri(path_).c_str(), &alone,
                             SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    if (rc == SQLITE_OK) {
        rc = queryInt(alone, "SELECT generation FROM seal WHERE id = 0", fileGeneration);
    }
    sqlite3_close_v2(alone);
    // A file that cannot say (mid-checkpoint, or older than the seal) keeps its journal.
    if (rc != SQLITE_OK) {
        return false;
    }
    if (seal.generation >= fileGeneration && seal.journalBase <= fileGeneration) {
        return false;
    }
    problem_ = "journal at generation " + std::to_string(seal.generation) + " from " +
               std::to_string(seal.journalBase) + ", file at " + std::to_string(fileGeneration);
    return true;
}

bool SqlitePrefsStore::setJournalAside() {
    const std::string journal = path_ + "-wal";
    const std::string target = freeName(path_ + ".stale-wal");
    if (!renameNoReplace(journal, target)) {
        problem_ = "cannot move " + journal + ": " + std::strerror(errno);
        return false;
    }
    // The shared-memory index is rebuilt from the journal; without the journal it means nothing.
    std::error_code ec;
    fs::remove(path_ + "-shm", ec);
    Log::warning("prefs: " + journal + " does not belong to " + path_ + " (" + problem_ +
                 "); kept it as " + target + " and loaded the file alone");
    return true;
}

SqlitePrefsStore::Outcome SqlitePrefsStore::createSchema() {
    // One transaction: a crash leaves either an empty file or the complete layout.
    const char* sql =
        "PRAGMA page_size = 1024;"
        "BEGIN IMMEDIATE;"
        "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)"
        " STRICT, WITHOUT ROWID;"
        "CREATE TABLE seal(id INTEGER PRIMARY KEY, checksum INTEGER NOT NULL,"
        " generation INTEGER NOT NULL, journalBase INTEGER NOT NULL) STRICT;"
        "INSERT INTO seal VALUES(0, 0, 0, 0);"
        "CREATE TABLE origin(id INTEGER PRIMARY KEY, identity INTEGER NOT NULL) STRICT;"
        "INSERT INTO origin VALUES(0, random() | 1);"
        "PRAGMA application_id = 1398099543;"
        "PRAGMA user_version = 1;"
        "COMMIT;";
    static_assert(applicationId == 1398099543 && schemaVersion == 1);
    char* error = nullptr;
    const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        problem_ = error != nullptr ? error : sqlite3_errstr(rc);
        sqlite3_free(error);
        return Outcome::Unusable;
    }
    return Outcome::Ready;
}

bool SqlitePrefsStore::prepareWriting() {
    if (sqlite3_db_readonly(db_, "main") == 1) {
        problem_ = "the file is read-only";
        return false;
    }
    std::string mode;
    int rc = queryText(db_, "PRAGMA journal_mode = WAL", mode);
    if (rc != SQLITE_OK || mode != "wal") {
        problem_ = rc != SQLITE_OK ? sqlite3_errmsg(db_) : "cannot switch to WAL journal";
        return false;
    }
    // OFF on this connection: a commit is written to the journal, in the OS page cache, with no
    // fsync (safe against the process being killed). The store thread's checkpoints fsync.
    // The commit hook also turns SQLite's own checkpoints off on this connection.
    const char* setup =
        "PRAGMA synchronous = OFF;"
        "CREATE TABLE IF NOT EXISTS seal(id INTEGER PRIMARY KEY, checksum INTEGER NOT NULL,"
        " generation INTEGER NOT NULL, journalBase INTEGER NOT NULL) STRICT;"
        // A save from before the identity gains one; a ring left for it then names none.
        "CREATE TABLE IF NOT EXISTS origin(id INTEGER PRIMARY KEY, identity INTEGER NOT NULL)"
        " STRICT;"
        "INSERT OR IGNORE INTO origin VALUES(0, random() | 1);";
    rc = sqlite3_exec(db_, setup, nullptr, nullptr, nullptr);
    sqlite3_wal_hook(db_, &SqlitePrefsStore::onCommit, this);
    struct Statement {
        sqlite3_stmt** slot;
        const char* sql;
    };
    const Statement statements[] = {
        {&begin_, "BEGIN IMMEDIATE"},
        {&upsert_,
         "INSERT INTO prefs(key, value) VALUES(?1, ?2)"
         " ON CONFLICT(key) DO UPDATE SET value = excluded.value"},
        {&erase_, "DELETE FROM prefs WHERE key = ?1"},
        {&seal_, "REPLACE INTO seal(id, checksum, generation, journalBase) VALUES(0, ?1, ?2, ?3)"},
        {&end_, "COMMIT"},
        {&rollback_, "ROLLBACK"},
    };
    for (const Statement& statement : statements) {
        if (rc == SQLITE_OK) {
            rc = sqlite3_prepare_v3(db_, statement.sql, -1, SQLITE_PREPARE_PERSISTENT,
                                    statement.slot, nullptr);
        }
    }
    if (rc != SQLITE_OK) {
        problem_ = sqlite3_errmsg(db_);
        return false;
    }
    if (syncThread_ == nullptr) {
        syncThread_ = std::make_unique<SqliteSyncThread>(path_, [this] {
            std::lock_guard<std::mutex> lock(dbMutex_);
            drainLocked();
        });
    }
    return true;
}

bool SqlitePrefsStore::moveAside(std::string_view reason) {
    const std::string target = freeName(path_ + ".damaged");
    if (!renameNoReplace(path_, target)) {
        problem_ = std::strerror(errno);
        return false;
    }
    // The journal files belong to the damaged file; they follow it so that it can still be
    // opened as it was, and so the fresh file does not pick them up.
    for (const char* suffix : companionSuffixes) {
        const std::string companion = path_ + suffix;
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
    sqlite3_stmt** statements[] = {&begin_, &upsert_, &erase_, &seal_, &end_, &rollback_};
    for (sqlite3_stmt** statement : statements) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

}  // namespace engine
