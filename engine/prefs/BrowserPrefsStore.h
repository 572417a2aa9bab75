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
// running from memory and isSaving() turns false, with one log line.
class BrowserPrefsStore : public PrefsStore {
  public:
    static constexpr std::string_view kDefaultPrefix = "sunwire.";

    // The limits table must outlive the store.
    explicit BrowserPrefsStore(std::string prefix = std::string(kDefaultPrefix),
                               std::span<const PrefsLimit> limits = {});

    int32_t get(std::string_view key, int32_t defaultValue) const override;
    void set(std::string_view key, int32_t value) override;
    bool has(std::string_view key) const override;
    void remove(std::string_view key) override;
    void sync() override {}
    void tick(float) override {}
    bool isSaving() const override { return saving_; }

    const std::string& prefix() const { return prefix_; }
    // Writes handed to the browser; unchanged sets never add to it.
    uint64_t writeCount() const { return writeCount_; }

  private:
    void load();
    void loadEntry(std::string_view key, std::string_view text);
    void stopSaving(std::string_view reason);

    std::string prefix_;
    std::span<const PrefsLimit> limits_;
    std::map<std::string, int32_t, std::less<>> values_;
    std::string scratchKey_;  // prefix + key, reused so a warm set allocates nothing
    uint64_t writeCount_ = 0;
    bool saving_ = true;
};

}  // namespace engine
