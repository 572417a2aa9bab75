#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>

#include "engine/prefs/PrefsLimits.h"
#include "engine/prefs/PrefsStore.h"

namespace engine {

// Saved progress in the page's localStorage (the web build), one entry per key under a common
// prefix, the value as decimal text. localStorage is synchronous: a changed value is in the
// browser's store when set returns and is there after a reload, so sync and tick have nothing
// to do. Every value is loaded into memory at construction; reads never reach the browser.
//
// Each entry is read on its own and must be a whole decimal 32-bit integer within its key's
// limit; any other entry is moved aside to "<prefix>damaged.<key>" (never deleted) with one log
// line, and the key reads as missing, so the game uses its default.
// When the browser refuses the store (storage disabled, private mode, quota) the game keeps
// running from memory and isSaving() turns false, with one log line; every retrySeconds it
// writes the whole run again and, once the browser takes it, saves as before.
//
// Two tabs on one origin share the store. Each tab marks itself in "<prefix>open.tab" when it
// starts, after loading; a tab that sees another tab mark it (the browser's storage event,
// which only other tabs get) is the older one: its values are behind the newer tab's, so it
// stops writing for the rest of its visit and says so (heldElsewhereText()), rather than roll
// the newer tab's progress back. With a host's own save store (Module.saveStore) no tab is
// marked: keeping two of its pages apart is the host's business.
class BrowserPrefsStore : public PrefsStore {
  public:
    static constexpr std::string_view kDefaultPrefix = "sunwire.";
    static constexpr std::string_view kOtherTabText = "Sunwire is open in another tab";
    static constexpr double retrySeconds = 2.0;

    // The limits table must outlive the store.
    explicit BrowserPrefsStore(std::string prefix = std::string(kDefaultPrefix),
                               std::span<const PrefsLimit> limits = {});

    int32_t get(std::string_view key, int32_t defaultValue) const override;
    void set(std::string_view key, int32_t value) override;
    bool has(std::string_view key) const override;
    void remove(std::string_view key) override;
    void sync() override {}
    void tick(float realDeltaSeconds) override;
    bool isSaving() const override { return saving_; }
    std::string_view heldElsewhereText() const override {
        return otherTab_ ? kOtherTabText : std::string_view{};
    }

    const std::string& prefix() const { return prefix_; }
    // Writes handed to the browser; unchanged sets never add to it.
    uint64_t writeCount() const { return writeCount_; }

  private:
    void load();
    void loadEntry(std::string_view key, std::string_view text);
    void stopSaving(std::string_view reason);
    void claimTab();
    bool mayWrite();
    void yieldToOtherTab();
    void retry();

    std::string prefix_;
    std::span<const PrefsLimit> limits_;
    std::map<std::string, int32_t, std::less<>> values_;
    std::string scratchKey_;  // prefix + key, reused so a warm set allocates nothing
    uint64_t writeCount_ = 0;
    double retryIn_ = 0.0;
    bool saving_ = true;
    bool otherTab_ = false;
    // False when the storage could not be read at all: what it holds must not be overwritten.
    bool mayOverwrite_ = true;
};

}  // namespace engine
