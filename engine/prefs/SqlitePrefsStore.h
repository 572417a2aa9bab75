#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prefs/PrefsHandOff.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/prefs/SaveLock.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqliteSyncThread;

// Saved progress in one SQLite file (WAL journal, one key/value table and a one-row seal).
// Every value lives in a memory cache loaded at open. A set that changes a value only writes a
// record into the hand-off ring (PrefsHandOff), a shared file mapping: it is in the OS page
// cache when set returns, which survives the process being killed, and no system call or disk
// access happens on the frame thread. The store thread (SqliteSyncThread) commits the records
// within a few milliseconds and checkpoints with fsync at least every syncIntervalSeconds of
// real time while there are new changes; sync() (pause, quit) waits for both, so a power cut
// loses at most the last two seconds. The next open replays what a killed run handed over.
//
// The seal row holds a checksum over every key and value, written in the same transaction as
// the row it covers, and a commit generation that tells whether a journal found beside the file
// belongs to it. A file that is not ours, does not match its checksum or cannot be read for any
// reason but permission or space is renamed to "<file>.damaged" (or ".damaged.N"), never
// deleted, and the store starts from defaults in a fresh file. A journal that belongs to another
// state of the file is renamed to "<file>.stale-wal" and the file is read alone.
//
// One game at a time owns a save (SaveLock, held for the run). A second game on the same file
// reads what the owner has committed, plays on from memory, writes nothing and says so once
// (heldElsewhereText()), so it can never seal the file over the owner's rows. The file records
// an identity at creation; every hand-off record names it, and a ring of another file (or of
// one deleted since) is renamed aside with a log line, never applied.
//
// When the file or its folder cannot be written (read-only, disk full) the store plays on from
// the values it could read, in memory, with isSaving() false; every syncIntervalSeconds it
// tries again and, once a write succeeds, writes the whole cache and saves as before. Each of
// these cases logs one line.
class SqlitePrefsStore : public PrefsStore {
  public:
    static constexpr std::string_view fileName = "progress.db";
    static constexpr double syncIntervalSeconds = 2.0;
    // Written into the SQLite header (PRAGMA application_id) so a foreign file is recognised:
    // the bytes "SUNW".
    static constexpr int32_t applicationId = 0x53554E57;
    static constexpr int32_t schemaVersion = 1;
    static constexpr std::string_view kHeldElsewhereText =
        "Sunwire is already open with this progress";

    // $XDG_DATA_HOME/sunwire, else $HOME/.local/share/sunwire, else ./sunwire-data.
    static std::string defaultDataDirectory();
    static std::string pathIn(std::string_view dataDirectory);

    // Creates the parent directory when missing. Never throws: every failure ends in a store
    // that runs from memory.
    explicit SqlitePrefsStore(std::string path);
    ~SqlitePrefsStore() override;
    SqlitePrefsStore(const SqlitePrefsStore&) = delete;
    SqlitePrefsStore& operator=(const SqlitePrefsStore&) = delete;

    int32_t get(std::string_view key, int32_t defaultValue) const override;
    void set(std::string_view key, int32_t value) override;
    bool has(std::string_view key) const override;
    void remove(std::string_view key) override;
    void sync() override;
    void tick(float realDeltaSeconds) override;
    bool isSaving() const override { return saving_; }
    bool takeSetAsideNotice() override;
    std::string_view heldElsewhereText() const override {
        return heldElsewhere_ ? kHeldElsewhereText : std::string_view{};
    }

    const std::string& path() const { return path_; }
    // Changes handed to the store thread; unchanged sets never add to it.
    uint64_t writeCount() const { return writeCount_; }
    // Commits what is handed over now on the calling thread, without a checkpoint (the store
    // thread does the same within its poll interval). For tests that look at the journal.
    void commitPending();
    // Checkpoints handed to the store thread by tick() and sync().
    uint64_t syncRequests() const { return syncRequests_; }
    // Checkpoints the store thread completed (journal copied into the file, both fsynced).
    uint64_t syncCount() const;

  private:
    using Values = std::map<std::string, int32_t, std::less<>>;
    enum class Outcome { Ready, Empty, Damaged, Unusable };
    struct Seal {
        bool present = false;
        int64_t checksum = 0;
        int64_t generation = 0;
        int64_t journalBase = 0;
    };

    void open();
    bool openWritable(Values& loaded);
    void openReadOnly(bool withHandOff);
    void playWhileHeldElsewhere();
    uint64_t readIdentity();
    std::vector<PrefsHandOff::Record> replayable(const Values& base, uint64_t generation);
    bool connect(const std::string& target, int flags);
    Outcome inspect(Values& loaded, Seal& seal);
    Outcome checkLayout();
    Outcome loadRows(Values& loaded);
    Outcome readSeal(Seal& seal);
    Outcome fail(int rc);
    bool journalIsStale(const Seal& seal);
    bool setJournalAside();
    Outcome createSchema();
    bool prepareWriting();
    bool writeAll();
    bool commit(sqlite3_stmt* change, std::string_view key, int32_t value);
    bool sealAndCommit(int64_t checksum, int64_t generation);
    void rollBack();
    bool sealNextGeneration(bool ok);
    void handOver(bool erase, std::string_view key, int32_t value);
    void drainLocked();
    void openHandOff();
    void failIfDrainFailed();
    bool step(sqlite3_stmt* statement);
    bool moveAside(std::string_view reason);
    void closeFile();
    void stopSaving(std::string_view reason);
    void retry();
    void reportThreadProblems();
    static int onCommit(void* self, sqlite3* db, const char* name, int frames);

    std::string path_;
    // Released last, after the file and the store thread are closed.
    SaveLock lock_;
    Values values_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    sqlite3_stmt* seal_ = nullptr;
    sqlite3_stmt* end_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    PrefsHandOff handOff_;
    // Guards the connection, its statements, generation_, journalBase_ and problem_ once the
    // store thread runs: it drains under it, the frame thread takes it only to recover.
    std::mutex dbMutex_;
    // Set by a drain that failed; the frame thread then stops saving and retries.
    std::atomic<bool> drainFailed_{false};
    std::unique_ptr<SqliteSyncThread> syncThread_;
    std::string problem_;
    // Sum of a hash of every key and value in values_; kept up to date with each change.
    uint64_t checksum_ = 0;
    int64_t generation_ = 0;
    // Written into the file at creation; what hand-off records name. 0: not known.
    uint64_t identity_ = 0;
    // A generation no later than the one the current journal started from.
    int64_t journalBase_ = 0;
    int journalFrames_ = 0;
    double unsyncedSeconds_ = 0.0;
    double retrySeconds_ = 0.0;
    uint64_t writeCount_ = 0;
    uint64_t syncRequests_ = 0;
    // writeCount_ when the last sync() completed: every commit up to it is on the disk.
    uint64_t flushedWrites_ = 0;
    bool saving_ = false;
    bool dirty_ = false;
    // False when the file exists but could not be read at all: writing the cache over it would
    // lose what it holds, so the run stays in memory.
    bool mayOverwrite_ = true;
    bool setAside_ = false;
    // Another game owns the save: this run never writes it.
    bool heldElsewhere_ = false;
    // The file or journal found at open was set aside: the hand-off belongs to it, not to the
    // fresh start.
    bool handOffIsForeign_ = false;
    // One line per stretch of not saving, not one per failed retry.
    bool stopLogged_ = false;
};

}  // namespace engine
