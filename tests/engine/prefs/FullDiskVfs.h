#pragma once

#include <string>

namespace engine {

// A SQLite file system for tests that acts out a full disk: while full, every write to a file
// whose path starts with the watched prefix fails with SQLITE_FULL, as the OS's ENOSPC would.
// Installed as SQLite's default for the life of the object, so the store under test uses it
// without knowing; everything else passes through to the real (unix) file system.
class FullDiskVfs {
  public:
    explicit FullDiskVfs(std::string watchedPrefix);
    ~FullDiskVfs();
    FullDiskVfs(const FullDiskVfs&) = delete;
    FullDiskVfs& operator=(const FullDiskVfs&) = delete;

    void setFull(bool full);
    int failedWrites() const;
};

}  // namespace engine
