#pragma once

#include "engine/core/Component.h"
#include "engine/core/CopyMap.h"
#include "engine/core/Handle.h"
#include "engine/render/ParticleSystem.h"
#include "engine/rope/Rope.h"
#include "engine/rope/RopePath.h"
#include "engine/rope/RopeRenderer.h"

// A light effect that runs along a plugged cable, from the cable's free end back to its
// anchor, over and over. Part of the cable template; the sink that takes the cable's end
// switches it on.
class RopLighting : public engine::Component {
  public:
    // The light runs; set by the sink that takes the end, never cleared.
    bool start = false;
    engine::Ref<engine::ParticleSystem> partEffect;
    // Fraction of the cable's length per second, so a run takes 1 / speed seconds whatever
    // the cable's length.
    float speed = 1.0f;

  private:
    // Where the light is along the smoothed path: 0 its start, 1 its end.
    float partIndex = 1.0f;

  public:
    // The light is lifted by the tube's thickness scale over this.
    float heightDiv = 3.0f;

  private:
    // Looked up on this object each time it becomes active.
    engine::Ref<engine::RopePath> smoother;
    engine::Ref<engine::RopeRenderer> ropeEx;

  public:
    engine::Ref<engine::Rope> rope;

    void onEnable() override;
    // Advances the light whether or not it is on, so every cable's light keeps its own phase.
    void onFrame() override;
    // After the frame steps moved the cable's ends.
    void onLateFrame() override;
    void onCopied(const engine::CopyMap& map) override;
};
