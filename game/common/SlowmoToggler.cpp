/*
 * Sets the engine's global time scale to 0.25 or 1.
 */
#include "game/common/SlowmoToggler.h"

#include "engine/core/Time.h"

void SlowmoToggler::Slowmo(bool slowmo) {
    engine::Time::setTimeScale(slowmo ? kSlowmoScale : kNormalScale);
}
