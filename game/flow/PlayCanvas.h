#pragma once

#include <string_view>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

class DragController;
class TutorialSteps;

// The play screen. Besides its text pop and coin fly-ins it measures the player's tapping:
// the tempo is 105 for MaxLimit seconds (game time) after each tap made by day (UiManager's
// isIdle false) and 25 otherwise, written into UiManager::BPM on every frame step; above 100
// the day clock runs at double speed. Only the frame in which a press begins counts, so
// holding the finger down does not keep the tempo up.
class PlayCanvas : public engine::Component {
  public:
    static constexpr float kTapTempo = 105.0f;
    static constexpr float kRestTempo = 25.0f;
    static constexpr float kCursorFadeSeconds = 0.1f;

    // Its plane distance and world camera place the video cursor.
    engine::Ref<engine::Canvas> canvasThis;
    engine::Ref<DragController> dragControls;
    engine::Ref<TutorialSteps> tutorialSteps;
    // The video cursor: its holder and its image.
    engine::Ref<engine::RectTransform> handleParent;
    engine::Ref<engine::RectTransform> handleToMove;
    // Coin fly-ins, played through Extensions::PlayRealAnim.
    std::vector<engine::Ref<engine::Animation>> coinAnims;
    // Text pops; the first shows the countdown through the label on its first child.
    std::vector<engine::Ref<engine::Animation>> scaleTxtAnims;
    engine::Ref<engine::Animation> goalAnim;
    engine::Ref<engine::Animation> roundAnim;
    // Seconds (game time) since the last counted tap.
    float lastTime = 0.0f;
    float bpm = 0.0f;
    // Seconds without a counted tap after which the tempo drops.
    float MaxLimit = 2.0f;
    // Enables the video cursor (recordings of the game show where the finger is).
    bool isVideo = false;

    // Shows Txt with the first text pop; a request while it is still playing is dropped.
    void PlayTxtAppearAnim(std::string_view Txt);
    // The video cursor's fade in (alpha 1) or out (alpha 0).
    void FadeInOut(bool fadeIn);
    // Puts the video cursor under the pointer.
    void SetHandlePosition();

    void onEnable() override;
    void onFrame() override;

  private:
    void MouseDownFunction();
};
