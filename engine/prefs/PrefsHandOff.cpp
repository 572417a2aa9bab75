#include "engine/prefs/PrefsHandOff.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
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

std::vector<std::string> PrefsHandOff::placesFor(const std::string& databasePath) {
    std::error_code ec;
    const std::string absolute = fs::absolute(databasePath, ec).string();
    static constexpr char hex[] = "0123456789abcdef";
    std::string name = "sunwire-" + std::to_string(::getuid()) + "-";
    const uint64_t hash = fnv(absolute.data(), absolute.size());
    for (int shift = 60; shift >= 0; shift -= 4) {
        name.push_back(hex[(hash >> shift) & 0xf]);
    }
    name += ".handoff";
    std::vector<std::string> places;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (isDirectory(runtime)) {
        places.push_back((fs::path(runtime) / name).string());
    }
    if (isDirectory("/dev/shm")) {
        places.push_back((fs::path("/dev/shm") / name).string());
    }
    places.push_back(databasePath + "-handoff");
    return places;
}

std::string PrefsHandOff::pathFor(const std::string& databasePath) {
    return placesFor(databasePath).front();
}

PrefsHandOff::~PrefsHandOff() {
    close();
}

void PrefsHandOff::close() {
    if (ring_ != nullptr) {
        ::munmap(ring_, kBytes);
        ring_ = nullptr;
    }
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

bool PrefsHandOff::open(const std::string& path) {
    return tryOpen(path) == Opened::Ok;
}

bool PrefsHandOff::openFor(const std::string& databasePath) {
    const std::vector<std::string> places = placesFor(databasePath);
    // A killed run's ring first, wherever that run could make it: its records wait there.
    for (const std::string& place : places) {
        std::error_code ec;
        if (!fs::is_regular_file(fs::symlink_status(place, ec))) {
            continue;
        }
        const Opened opened = tryOpen(place);
        if (opened != Opened::Unusable) {
            return opened == Opened::Ok;
        }
    }
    for (const std::string& place : places) {
        const Opened opened = tryOpen(place);
        // Another game holding the ring is no reason to start a second one elsewhere.
        if (opened != Opened::Unusable) {
            return opened == Opened::Ok;
        }
    }
    return false;
}

PrefsHandOff::Opened PrefsHandOff::tryOpen(const std::string& path) {
    close();
    path_ = path;
    // The ring may live in a folder other users can write to (/dev/shm): never follow a link
    // there, and take only a plain file of our own, so nobody can point our writes elsewhere.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        return Opened::Unusable;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::getuid()) {
        ::close(fd);
        return Opened::Unusable;
    }
    // One game per save: a second one running on the same file commits its own changes.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return Opened::Busy;
    }
    // Allocated up front: writing into a hole would need space at the worst moment.
    bool ok = static_cast<size_t>(info.st_size) >= kBytes ||
              ::posix_fallocate(fd, 0, static_cast<off_t>(kBytes)) == 0;
    void* map =
        ok ? ::mmap(nullptr, kBytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0) : MAP_FAILED;
    if (map == MAP_FAILED) {
        ::close(fd);
        return Opened::Unusable;
    }
    // Kept open for the ring's life: the lock belongs to this descriptor.
    fd_ = fd;
    ring_ = static_cast<Record*>(map);
    return Opened::Ok;
}

uint64_t PrefsHandOff::checkOf(const Record& record) {
    // Never 0, so a slot of zeros is never taken for a record.
    return fnv(&record, offsetof(Record, check)) | 1u;
}

bool PrefsHandOff::intact(const Record& r, size_t slot) {
    return r.check == checkOf(r) && r.keyLength <= kKeyCapacity &&
           (r.op == Op::Set || r.op == Op::Remove) && r.seq % kCapacity == slot;
}

bool PrefsHandOff::continuesAnotherSave(uint64_t identity) const {
    if (ring_ == nullptr) {
        return false;
    }
    for (size_t i = 0; i < kCapacity; ++i) {
        if (intact(ring_[i], i) && ring_[i].identity != identity) {
            return true;
        }
    }
    return false;
}

bool PrefsHandOff::setAside(std::string& keptAs) {
    if (ring_ == nullptr) {
        return false;
    }
    const std::string path = path_;
    for (int n = 0;; ++n) {
        keptAs = path + ".foreign" + (n > 0 ? "." + std::to_string(n) : std::string());
        // RENAME_NOREPLACE: an earlier ring kept aside is never overwritten.
        if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, keptAs.c_str(), RENAME_NOREPLACE) == 0) {
            break;
        }
        if (errno != EEXIST) {
            return false;
        }
    }
    return tryOpen(path) == Opened::Ok;
}

std::vector<PrefsHandOff::Record> PrefsHandOff::unapplied(uint64_t generation) const {
    std::vector<Record> found;
    if (ring_ == nullptr) {
        return found;
    }
    for (size_t i = 0; i < kCapacity; ++i) {
        if (ring_[i].seq > generation && intact(ring_[i], i)) {
            found.push_back(ring_[i]);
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

void PrefsHandOff::reset(uint64_t generation, uint64_t identity) {
    identity_ = identity;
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
    close();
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
    r.identity = identity_;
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
