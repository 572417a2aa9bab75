#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The frame thread's side of saving: a ring of fixed-size change records in a file mapped
// shared into memory, preferably on a memory file system ($XDG_RUNTIME_DIR or /dev/shm). A
// record written into the mapping is in the OS's page cache the moment the stores complete, so
// it survives the process being killed, and writing it is a few memory stores: no system call,
// no disk. The store thread commits the records to SQLite in order; the next open replays
// those a killed run handed over but never committed.
//
// Each record carries a sequence number (the commit generation it makes), the identity of the
// save it continues (written into that file when it was made), the checksum of the whole content
// after it, and a check of its own bytes, so a torn record (the process killed mid-write) is
// never applied, and the store can tell a ring that belongs to another or a deleted save.
class PrefsHandOff {
  public:
    static constexpr size_t kKeyCapacity = 86;
    static constexpr size_t kCapacity = 1024;  // records; 128 KiB

    enum class Op : uint8_t { Set = 1, Remove = 2 };
    struct Record {
        uint64_t seq;
        uint64_t checksum;
        uint64_t identity;
        int32_t value;
        Op op;
        uint8_t keyLength;
        char key[kKeyCapacity];
        uint64_t check;
    };
    static_assert(sizeof(Record) == 128);

    // Where the hand-off for a database file may live, in the order it is tried: a memory file
    // system when there is one ($XDG_RUNTIME_DIR, /dev/shm), else beside the file.
    static std::vector<std::string> placesFor(const std::string& databasePath);
    // The first of them: where the ring lives while that place can be written.
    static std::string pathFor(const std::string& databasePath);

    PrefsHandOff() = default;
    ~PrefsHandOff();
    PrefsHandOff(const PrefsHandOff&) = delete;
    PrefsHandOff& operator=(const PrefsHandOff&) = delete;

    // Maps the file (creating it) and locks it; false when it cannot (or another game holds it),
    // and then nothing is handed over.
    bool open(const std::string& path);
    // Opens the ring of a database file: one a killed run left in any of its places first, else
    // a new one in the first place that takes it (a read-only or full runtime folder passes to
    // the next). False when none does or another game holds the ring.
    bool openFor(const std::string& databasePath);
    bool isOpen() const { return ring_ != nullptr; }
    const std::string& path() const { return path_; }
    // The intact records after `generation`, in order, up to the first gap: what a killed run
    // handed over and never committed.
    std::vector<Record> unapplied(uint64_t generation) const;
    // True when an intact record names a save other than `identity`: the ring continues another
    // file (or one since deleted) and none of it may be applied to this one.
    bool continuesAnotherSave(uint64_t identity) const;
    // Renames the ring to a free "<path>.foreign[.N]" (never over another file) and opens a new
    // one at its place. The name it was kept as goes to keptAs; false when it could not be moved
    // or no new ring could be made.
    bool setAside(std::string& keptAs);
    // Empties the ring; sequence numbers go on from `generation`, every record names `identity`.
    void reset(uint64_t generation, uint64_t identity);
    // Removes the file: every record is committed and fsynced.
    void discard();

    // Frame thread. False when the key does not fit a record or the ring is full (the store
    // thread behind by kCapacity records); the caller then commits another way.
    bool append(Op op, std::string_view key, int32_t value, uint64_t checksum);
    uint64_t lastAppended() const { return appended_.load(std::memory_order_acquire); }

    // Store thread: the record after `seq`, valid while seq + 1 <= lastAppended().
    const Record& at(uint64_t seq) const { return ring_[seq % kCapacity]; }
    // Store thread: everything up to seq is committed, its slots may be reused.
    void committed(uint64_t seq) { committed_.store(seq, std::memory_order_release); }
    uint64_t lastCommitted() const { return committed_.load(std::memory_order_acquire); }

  private:
    enum class Opened { Ok, Busy, Unusable };
    Opened tryOpen(const std::string& path);
    void close();
    static uint64_t checkOf(const Record& record);
    static bool intact(const Record& record, size_t slot);

    std::string path_;
    int fd_ = -1;
    Record* ring_ = nullptr;
    uint64_t identity_ = 0;
    std::atomic<uint64_t> appended_{0};
    std::atomic<uint64_t> committed_{0};
};

}  // namespace engine
