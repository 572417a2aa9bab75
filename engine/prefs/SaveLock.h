#pragma once

#include <string>

namespace engine {

// Makes one game at a time the owner of a save: an exclusive lock on a file beside it
// ("<file>.lock"), held for the run. Two games writing one file would each seal it with a
// checksum of their own values, so each would take the other's rows for damage. The lock dies
// with the process, so a killed game never leaves it behind; the file itself is never removed
// (removing a lock file races with the next game taking it).
class SaveLock {
  public:
    enum class State {
        Held,           // this game owns the save
        HeldElsewhere,  // another game (or another copy of this one) owns it
        Unavailable,    // no lock could be made (read-only or full folder): nobody can own it
    };

    static std::string pathFor(const std::string& databasePath) { return databasePath + ".lock"; }

    SaveLock() = default;
    ~SaveLock();
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;

    // Never waits. Taking it again while held changes nothing.
    State take(const std::string& databasePath);
    bool held() const { return fd_ >= 0; }

  private:
    int fd_ = -1;
};

}  // namespace engine
