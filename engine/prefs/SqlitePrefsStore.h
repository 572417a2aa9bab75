#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/prefs/PrefsStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// Saved progress in one SQLite file (WAL journal, one key/value table). Every value lives in a
// memory cache loaded at open; a set that changes a value runs one autocommit UPSERT, so the row
// has reached the OS when set returns and survives the process being killed. sync() (and tick,
// at least every syncIntervalSeconds of real time while there are unsynced writes) checkpoints
// the journal with fsync, which covers power loss.
//
// A file that is not ours or is damaged is renamed to "<file>.damaged" (or ".damaged.N"), never
// deleted, and the store starts from defaults in a fresh file. When the file cannot be written
// the store keeps serving this run from memory and isSaving() turns false; both cases log one
// line.
class SqlitePrefsStore : public PrefsStore {
  public:
    static constexpr std::string_view fileName = "progress.db";
    static constexpr double syncIntervalSeconds = 2.0;
    // Written into the SQLite header (PRAGMA application_id) so a foreign file is recognised:
    // the bytes "SUNW".
    static constexpr int32_t applicationId = 0x53554E57;
    static constexpr int32_t schemaVersion = 1;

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

    const std::string& path() const { return path_; }
    // Write statements that reached SQLite; unchanged sets never add to it.
    uint64_t writeCount() const { return writeCount_; }
    // Completed checkpoints (journal copied into the file and fsynced).
    uint64_t syncCount() const { return syncCount_; }

  private:
    enum class OpenOutcome { Ready, Damaged, Unusable };

    void open();
    OpenOutcome openFile();
    OpenOutcome checkExistingFile();
    OpenOutcome createSchema();
    OpenOutcome loadValues();
    void prepareWriting();
    bool moveAside(std::string_view reason);
    void closeFile();
    void persist(sqlite3_stmt* statement, std::string_view key, int32_t value);
    void stopSaving(std::string_view reason);

    std::string path_;
    std::map<std::string, int32_t, std::less<>> values_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    sqlite3_stmt* checkpoint_ = nullptr;
    std::string problem_;
    double unsyncedSeconds_ = 0.0;
    uint64_t writeCount_ = 0;
    uint64_t syncCount_ = 0;
    bool saving_ = true;
    bool dirty_ = false;
};

}  // namespace engine
