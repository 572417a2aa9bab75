#include "engine/prefs/PrefsSyncSystem.h"

#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"

namespace engine {

void PrefsSyncSystem::beginFrame() {
    // Real time, not the frame's capped delta: a long stall still counts toward the sync.
    const double now = Time::realTimeSinceStartup();
    if (lastRealTime_ >= 0.0 && now > lastRealTime_) {
        Prefs::store().tick(static_cast<float>(now - lastRealTime_));
    }
    lastRealTime_ = now;
}

void PrefsSyncSystem::syncNow() {
    Prefs::store().sync();
}

}  // namespace engine
