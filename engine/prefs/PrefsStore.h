#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

// The player's saved progress: 32-bit integers by string key. Reads come from memory; a write
// that changes a value is on its way to disk when it returns, and rewriting the stored value is
// free, so game code may store the same value every frame.
class PrefsStore {
  public:
    virtual ~PrefsStore() = default;

    // The stored value, or defaultValue when the key has never been written (or was removed).
    virtual int32_t get(std::string_view key, int32_t defaultValue) const = 0;
    virtual void set(std::string_view key, int32_t value) = 0;
    virtual bool has(std::string_view key) const = 0;
    virtual void remove(std::string_view key) = 0;

    // Makes every write so far survive a power loss. Called when the game pauses or quits.
    virtual void sync() = 0;
    // Called once per frame with the unscaled real frame time in seconds; a store that batches
    // its durability work uses it to sync on its own while it has unsynced writes.
    virtual void tick(float realDeltaSeconds) = 0;
    // False while writes fail (read-only folder, full disk, refused browser storage) and
    // progress lives in memory only, so the game can tell the player that it is not being saved.
    // A store that retries turns it true again once a write succeeds.
    virtual bool isSaving() const = 0;
    // True once, on the first call after the saved progress could not be read at start and was
    // set aside (kept, never deleted) for a fresh start, so the game can tell the player once.
    virtual bool takeSetAsideNotice() { return false; }
    // Not empty while another game (or browser tab) owns this progress and this one plays on
    // from memory without writing: what to tell the player instead of the plain notice.
    virtual std::string_view heldElsewhereText() const { return {}; }
};

}  // namespace engine
