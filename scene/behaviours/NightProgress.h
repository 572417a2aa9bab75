#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/Collider.h"

class Battery;
class RopEnd;
class Transformer;

namespace scene {

class LitFeedback;

// Keeps the night's cabling of the current level across a reload or a restart: which sockets
// are lit and which batteries' cables are plugged into the transformer. It writes the store
// whenever either changes; on the level's first frame it brings them back by playing the same
// hand-offs a player makes (battery to transformer, transformer to socket), so every count,
// cable and light is as the game's own rules leave them. Saves from before these keys load
// as before: nothing to bring back.
class NightProgress : public engine::Component {
  public:
    // The level the two masks below belong to (the shown level number, from 1; 0: none).
    static constexpr const char* kLevelKey = "NightLevel";
    // Bit k: the level's socket k (the lit feedback's order) is lit.
    static constexpr const char* kLitKey = "NightLitSockets";
    // Bit k: the station's battery k has its cable in the transformer.
    static constexpr const char* kCablesKey = "NightBatteryCables";

    engine::Ref<LitFeedback> feedback;
    engine::Ref<Transformer> transformer;
    std::vector<engine::Ref<Battery>> batteries;
    // The character's collider tagged "Player", which the hand-offs are made with.
    engine::Ref<engine::Collider> character;

    void onFrame() override;

    bool restored() const { return restored_; }

  private:
    void restore();
    void save();
    int32_t litMask() const;
    int32_t cableMask() const;
    static void settle(RopEnd* end);

    std::vector<engine::Ref<RopEnd>> batteryEnds_;
    int32_t level_ = 0;
    bool restored_ = false;
    int frames_ = 0;
};

}  // namespace scene
