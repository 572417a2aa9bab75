#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

class SuccessCanvas;

namespace scene {

// The success screen's celebration, run while the screen shows: the camera turns to the lit
// town, confetti falls over it, the award counts up from 0 and coins fly from the award into
// the coin bar, which counts up as they land. Texts are written in the late frame step, after
// the tweens, so the bar shows the count and not a tween started on it meanwhile. Its pieces
// are made by the screen's builder; nothing is allocated while it runs.
class WinCelebration : public engine::Component {
  public:
    static constexpr float kCountSeconds = 1.0f;       // the award counts up from 0
    static constexpr float kFirstCoinSeconds = 0.35f;  // the first coin leaves the award
    static constexpr float kCoinGapSeconds = 0.12f;    // between two coins leaving
    static constexpr float kFlightSeconds = 0.55f;     // one coin's flight
    // Confetti falls this many screen heights a second, give or take half.
    static constexpr float kConfettiFall = 0.22f;
    static constexpr int kTownCameraPriority = 30;  // above every play camera

    engine::Ref<SuccessCanvas> success;
    engine::Ref<engine::Label> coinText;            // the coin bar's count
    engine::Ref<engine::RectTransform> coinTarget;  // where the coins land
    engine::Ref<engine::VirtualCamera> townCamera;  // shows the lit town; optional
    // Made hidden by the builder; shown while they fly or fall.
    std::vector<engine::Ref<engine::RectTransform>> coins;
    std::vector<engine::Ref<engine::RectTransform>> confetti;

    void onEnable() override;
    void onDisable() override;
    void onLateFrame() override;

    // Seconds until the last coin has landed: the celebration's count is then complete.
    float countSeconds() const;

  private:
    struct Piece {
        engine::Vector2 at;  // fractions of the screen, y up
        float fall;          // screen heights a second
        float drift;         // screen widths a second
        float flip;          // turns a second of its ribbon-like flutter
    };

    void showCounts();
    void flyCoins();
    void dropConfetti(float delta);
    engine::Vector2 coinPath(float t) const;

    std::vector<Piece> pieces_;
    engine::Vector2 from_;
    engine::Vector2 to_;
    float time_ = 0.0f;
    int32_t award_ = 0;
    int32_t total_ = 0;
    int landed_ = 0;
};

}  // namespace scene
