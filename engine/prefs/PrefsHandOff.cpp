#include "engine/prefs/PrefsHandOff.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace engine {

namespace {

namespace fs = std::filesystem;

uint64_t fnv(const void* data, size_t size, uint64_t h = 0xcbf29ce484222325ull) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
        h = (h ^ bytes[i]) * 0x100000001b3ull;
    }
    return h;
}

bool isDirectory(const char* path) {
    std::error_code ec;
    return path != nullptr && path[0] == '/' && fs::is_directory(path, ec);
}

constexpr size_t kBytes = PrefsHandOff::kCapacity * sizeof(PrefsHandOff::Record);

}  // namespace

std::string PrefsHandOff::pathFor(const std::string& databasePath) {
    std::error_code ec;
    const std::string absolute = fs::absolute(databasePath, ec).string();
    static constexpr char hex[] = "0123456789abcdef";
    std::string name = "sunwire-" + std::to_string(::getuid()) + "-";
    const uint64_t hash = fnv(absolute.data(), absolute.size());
    for (int shift = 60; shift >= 0; shift -= 4) {
        name.push_back(hex[(hash >> shift) & 0xf]);
    }
    name += ".handoff";
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (isDirectory(runtime)) {
        return (fs::path(runtime) / name).string();
    }
    if (isDirectory("/dev/shm")) {
        return (fs::path("/dev/shm") / name).string();
    }
    return databasePath + "-handoff";
}

PrefsHandOff::~PrefsHandOff() {
    if (ring_ != nullptr) {
        ::munmap(ring_, kBytes);
        ::close(fd_);
    }
}

bool PrefsHandOff::open(const std::string& path) {
    path_ = path;
    // The ring may live in a folder other users can write to (/dev/shm): never follow a link
    // there, and take only a plain file of our own, so nobody can point our writes elsewhere.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        return false;
    }
    // One game per save: a second one running on the same file commits its own changes.
    struct stat info {};
    bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::getuid() &&
              ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    // Allocated up front: writing into a hole would need space at the worst moment.
    if (ok && static_cast<size_t>(info.st_size) < kBytes) {
        ok = ::posix_fallocate(fd, 0, static_cast<off_t>(kBytes)) == 0;
    }
    void* map =
        ok ? ::mmap(nullptr, kBytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0) : MAP_FAILED;
    ::close(fd);
    if (map == MAP_FAILED) {
        return false;
    }
    ring_ = static_cast<Record*>(map);
    return true;
}

uint64_t PrefsHandOff::checkOf(const Record& record) {
    // Never 0, so a slot of zeros is never taken for a record.
    return fnv(&record, offsetof(Record, check)) | 1u;
}

std::vector<PrefsHandOff::Record> PrefsHandOff::unapplied(uint64_t generation) const {
    std::vector<Record> found;
    if (ring_ == nullptr) {
        return found;
    }
    for (size_t i = 0; i < kCapacity; ++i) {
        const Record& r = ring_[i];
        if (r.seq > generation && r.check == checkOf(r) && r.keyLength <= kKeyCapacity &&
            (r.op == Op::Set || r.op == Op::Remove) && r.seq % kCapacity == i) {
            found.push_back(r);
        }
    }
    std::sort(found.begin(), found.end(),
              [](const Record& a, const Record& b) { return a.seq < b.seq; });
    // Only an unbroken run from the generation on: a record after a torn one is not applied.
    size_t run = 0;
    while (run < found.size() && found[run].seq == generation + 1 + run) {
        ++run;
    }
    found.resize(run);
    return found;
}

void PrefsHandOff::reset(uint64_t generation) {
    if (ring_ != nullptr) {
        // Also touches every page now, so a later append never takes a page fault.
        std::memset(static_cast<void*>(ring_), 0, kBytes);
    }
    appended_.store(generation, std::memory_order_release);
    committed_.store(generation, std::memory_order_release);
}

void PrefsHandOff::discard() {
    if (ring_ == nullptr) {
        return;
    }
    ::unlink(path_.c_str());
    ::munmap(ring_, kBytes);
    ::close(fd_);
    ring_ = nullptr;
}

bool PrefsHandOff::append(Op op, std::string_view key, int32_t value, uint64_t checksum) {
    const uint64_t seq = appended_.load(std::memory_order_relaxed) + 1;
    if (ring_ == nullptr || key.size() > kKeyCapacity ||
        seq - committed_.load(std::memory_order_acquire) > kCapacity) {
        return false;
    }
    Record& r = ring_[seq % kCapacity];
    r.check = 0;
    r.seq = seq;
    r.checksum = checksum;
    r.value = value;
    r.op = op;
    r.keyLength = static_cast<uint8_t>(key.size());
    std::memcpy(r.key, key.data(), key.size());
    std::memset(r.key + key.size(), 0, kKeyCapacity - key.size());
    r.check = checkOf(r);
    appended_.store(seq, std::memory_order_release);
    return true;
}

}  // namespace engine
