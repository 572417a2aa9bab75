#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

// Coin sounds with a light pulse. While a level is under way (before play, play, closed) a coin
// gives only the pulse: the sound plays on the screens around it (splash, win, loss).
class CoinsScript : public engine::Component {
  public:
    std::vector<engine::Ref<engine::AudioSource>> audios;

    // An index outside `audios` does nothing.
    void PlayThisCoinSound(int32_t index);
};
