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
// Each record carries a sequence number (the commit generation it makes), the checksum of the
// whole content after it, and a check of its own bytes, so a torn record (the process killed
// mid-write) or a file of another run is never applied.
class PrefsHandOff {
  public:
    static constexpr size_t kKeyCapacity = 94;
    static constexpr size_t kCapacity = 1024;  // records; 128 KiB

    enum class Op : uint8_t { Set = 1, Remove = 2 };
    struct Record {
        uint64_t seq;
        uint64_t checksum;
        int32_t value;
        Op op;
        uint8_t keyLength;
        char key[kKeyCapacity];
        uint64_t check;
    };
    static_assert(sizeof(Record) == 128);

    // Where the hand-off for a database file lives: on a memory file system when there is one.
    static std::string pathFor(const std::string& databasePath);

    PrefsHandOff() = default;
    ~PrefsHandOff();
    PrefsHandOff(const PrefsHandOff&) = delete;
    PrefsHandOff& operator=(const PrefsHandOff&) = delete;

    // Maps the file (creating it) and locks it; false when it cannot (or another game holds it),
    // and then nothing is handed over.
    bool open(const std::string& path);
    bool isOpen() const { return ring_ != nullptr; }
    // The intact records after `generation`, in order, up to the first gap: what a killed run
    // handed over and never committed.
    std::vector<Record> unapplied(uint64_t generation) const;
    // Empties the ring; sequence numbers go on from `generation`.
    void reset(uint64_t generation);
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
    static uint64_t checkOf(const Record& record);

    std::string path_;
    int fd_ = -1;
    Record* ring_ = nullptr;
    std::atomic<uint64_t> appended_{0};
    std::atomic<uint64_t> committed_{0};
};

}  // namespace engine
