/*
 * Puts a thin layer between SQLite and its unix file system that can refuse writes on demand. The
 * constructor copies the real VFS, replaces its open function and registers the copy as the
 * default; each file opened through it carries a small header in front of the real file object,
 * and its method table forwards calls to that object. The state is global to the process, because
 * SQLite calls plain functions, so one instance may exist at a time. It must be installed before
 * the database under test is opened and outlive its connections.
 */
#include "FullDiskVfs.h"

#include <sqlite3.h>

#include <atomic>
#include <cstring>

namespace engine {

namespace {

// Set by the constructor and used by shimOpen and the destructor; SQLite owns the object.
sqlite3_vfs* realVfs = nullptr;
sqlite3_vfs shimVfs;
// One table serves every open file. That works because its functions keep no state and find the
// real methods through the file they are given.
sqlite3_io_methods shimMethods;
std::string watched;
// Atomic, like the counter below, since a database may write from another thread than the one that
// flips the switch.
std::atomic<bool> full{false};
std::atomic<int> failures{0};

// The real file sits right behind the shim's header in the memory SQLite hands out.
struct ShimFile {
    // Must stay the first member: SQLite holds a sqlite3_file pointer to this header, and shim()
    // casts it back.
    sqlite3_file base;
    bool watched;
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

ShimFile* shim(sqlite3_file* file) {
    return reinterpret_cast<ShimFile*>(file);
}
sqlite3_file* real(sqlite3_file* file) {
    return shim(file)->real();
}

int shimWrite(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
    // The real write is skipped entirely, so a refused write leaves the file's bytes as they were.
    if (shim(file)->watched && full.load()) {
        ++failures;
        return SQLITE_FULL;
    }
    return real(file)->pMethods->xWrite(real(file), data, amount, offset);
}

// Still works while full is set; only writes are refused.
int shimTruncate(sqlite3_file* file, sqlite3_int64 size) {
    return real(file)->pMethods->xTruncate(real(file), size);
}

int shimOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    ShimFile* s = shim(file);
    // SQLite calls xClose only when pMethods is set, so null here means a failed open leaves
    // nothing to close.
    s->base.pMethods = nullptr;
    // A prefix match also covers the journal files beside a database. SQLite passes a null name
    // for temporary files, which are therefore never refused.
    s->watched = name != nullptr && std::strncmp(name, watched.c_str(), watched.size()) == 0;
    // The real VFS gets its own pointer and its own part of the memory, so it never sees the
    // header.
    const int rc = realVfs->xOpen(realVfs, name, s->real(), flags, outFlags);
    if (s->real()->pMethods == nullptr) {
        return rc;
    }
    // Every other method passes straight through; only the ones below are the shim's own.
    const sqlite3_io_methods* m = s->real()->pMethods;
    // Starts from the real table, then replaces the entries. An entry left as copied would receive
    // the header instead of the real file object.
    shimMethods = *m;
    shimMethods.xClose = [](sqlite3_file* f) { return real(f)->pMethods->xClose(real(f)); };
    shimMethods.xRead = [](sqlite3_file* f, void* d, int n, sqlite3_int64 o) {
        return real(f)->pMethods->xRead(real(f), d, n, o);
    };
    shimMethods.xWrite = shimWrite;
    shimMethods.xTruncate = shimTruncate;
    shimMethods.xSync = [](sqlite3_file* f, int fl) {
        return real(f)->pMethods->xSync(real(f), fl);
    };
    shimMethods.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) {
        return real(f)->pMethods->xFileSize(real(f), size);
    };
    shimMethods.xLock = [](sqlite3_file* f, int l) { return real(f)->pMethods->xLock(real(f), l); };
    shimMethods.xUnlock = [](sqlite3_file* f, int l) {
        return real(f)->pMethods->xUnlock(real(f), l);
    };
    shimMethods.xCheckReservedLock = [](sqlite3_file* f, int* out) {
        return real(f)->pMethods->xCheckReservedLock(real(f), out);
    };
    shimMethods.xFileControl = [](sqlite3_file* f, int op, void* arg) {
        return real(f)->pMethods->xFileControl(real(f), op, arg);
    };
    shimMethods.xSectorSize = [](sqlite3_file* f) {
        return real(f)->pMethods->xSectorSize(real(f));
    };
    shimMethods.xDeviceCharacteristics = [](sqlite3_file* f) {
        return real(f)->pMethods->xDeviceCharacteristics(real(f));
    };
    shimMethods.xShmMap = [](sqlite3_file* f, int region, int size, int extend,
                             void volatile** out) {
        return real(f)->pMethods->xShmMap(real(f), region, size, extend, out);
    };
    shimMethods.xShmLock = [](sqlite3_file* f, int offset, int n, int lockFlags) {
        return real(f)->pMethods->xShmLock(real(f), offset, n, lockFlags);
    };
    shimMethods.xShmBarrier = [](sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); };
    shimMethods.xShmUnmap = [](sqlite3_file* f, int del) {
        return real(f)->pMethods->xShmUnmap(real(f), del);
    };
    shimMethods.xFetch = [](sqlite3_file* f, sqlite3_int64 o, int n, void** out) {
        return real(f)->pMethods->xFetch(real(f), o, n, out);
    };
    shimMethods.xUnfetch = [](sqlite3_file* f, sqlite3_int64 o, void* p) {
        return real(f)->pMethods->xUnfetch(real(f), o, p);
    };
    // Fewer methods than the real file offers when it is an older version: keep its version.
    shimMethods.iVersion = m->iVersion;
    s->base.pMethods = &shimMethods;
    return rc;
}

}  // namespace

FullDiskVfs::FullDiskVfs(std::string watchedPrefix) {
    watched = std::move(watchedPrefix);
    full = false;
    failures = 0;
    realVfs = sqlite3_vfs_find("unix");
    // Copying brings along the real functions for deleting, checking and resolving paths, so only
    // opening needs replacing.
    shimVfs = *realVfs;
    shimVfs.zName = "sunwire-full-disk";
    // SQLite allocates this many bytes per open file: the header plus all the real VFS asks for.
    // Any less and the real file object would run past the end.
    shimVfs.szOsFile = static_cast<int>(sizeof(ShimFile)) + realVfs->szOsFile;
    shimVfs.xOpen = shimOpen;
    // The 1 makes it the default, so connections that name no VFS pick it up.
    sqlite3_vfs_register(&shimVfs, 1);
}

FullDiskVfs::~FullDiskVfs() {
    sqlite3_vfs_unregister(&shimVfs);
    // Registering the real VFS again with 1 restores it as the default for later tests.
    sqlite3_vfs_register(realVfs, 1);
}

void FullDiskVfs::setFull(bool isFull) {
    // Takes effect at the next write, also for files that are already open.
    full = isFull;
}

int FullDiskVfs::failedWrites() const {
    return failures;
}

}  // namespace engine
