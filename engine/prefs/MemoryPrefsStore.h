#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/prefs/PrefsStore.h"

namespace engine {

// A store without a file, for tests and as the fallback before the app installs a real one.
// get, has and set of a key that already exists allocate nothing.
class MemoryPrefsStore : public PrefsStore {
  public:
    int32_t get(std::string_view key, int32_t defaultValue) const override;
    void set(std::string_view key, int32_t value) override;
    bool has(std::string_view key) const override;
    void remove(std::string_view key) override;
    void sync() override {}
    void tick(float) override {}
    bool isSaving() const override { return saving_; }
    bool takeSetAsideNotice() override {
        const bool notice = setAside_;
        setAside_ = false;
        return notice;
    }

    std::string_view heldElsewhereText() const override { return heldElsewhere_; }

    // Lets game tests act out a store whose disk writes fail.
    void setSaving(bool saving) { saving_ = saving; }
    // Lets game tests act out a save another game owns (not saving, with this text to show).
    void setHeldElsewhere(std::string_view text) {
        heldElsewhere_ = text;
        saving_ = text.empty();
    }
    // Lets game tests act out a start from a damaged save that was set aside.
    void setSetAside(bool setAside) { setAside_ = setAside; }
    void clear();
    // Writes that changed something (set of a new or different value, remove of a present key).
    uint64_t writeCount() const { return writeCount_; }
    size_t size() const { return values_.size(); }

  private:
    std::map<std::string, int32_t, std::less<>> values_;
    uint64_t writeCount_ = 0;
    bool saving_ = true;
    bool setAside_ = false;
    std::string heldElsewhere_;
};

}  // namespace engine
