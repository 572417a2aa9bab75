#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/render/VirtualCamera.h"

class MtCameraSys;
class WireHandle;

namespace scene {

// The part of the screen a framing keeps its points in (viewport fractions): clear of the
// screen's rims, the counters at the top and, by day, the upgrade buttons at the bottom with
// the merge button standing over them (its top edge at 345 of the layout's 1280 units).
struct ViewBox {
    float left = 0.04f;
    float right = 0.96f;
    float bottom = 0.28f;
    float top = 0.8f;
};

// Keeps the day overview's points (the eight slots, the batteries, the town's corners) in view
// on any screen shape: the level's follow camera keeps its direction, slid along the ground and
// pulled back along the view just as far as the points need at the screen's aspect. Recomputed when
// the aspect changes; the first time it also puts the camera there at once.
class DayFraming : public engine::Component {
  public:
    engine::Ref<MtCameraSys> follow;
    engine::Ref<engine::VirtualCamera> dayCamera;
    std::vector<engine::Vector3> points;
    engine::Vector3 baseOffset;
    float pitch = 30.0f;        // degrees down, as the day camera looks
    float maxPitch = 70.0f;     // the steepest it may look down to fill a narrow screen
    float fieldOfView = 60.0f;  // vertical, degrees
    ViewBox box;

    void onLateFrame() override;
    // How far back along the view the camera at `eye` must go for every point to be in the
    // box at this aspect (0 when they already are).
    float pullBack(engine::Vector3 eye, float aspect) const;
    // The rig's offset from `centre` that keeps every point in the box with the least pull
    // back, sliding along the ground as far as that helps.
    engine::Vector3 fit(engine::Vector3 centre, float aspect, float lookDown) const;
    float pullBack(engine::Vector3 eye, float aspect, float lookDown) const;
    // The share of the box's height the points take, seen from `eye`.
    float filled(engine::Vector3 eye, float aspect, float lookDown) const;
    // The box at this aspect: the bars' share of the height shrinks on screens narrower than
    // the 720 x 1280 layout and grows on a screen held sideways, which keeps the bars at their
    // upright size.
    ViewBox boxFor(float aspect) const;
    // The pitch chosen for the screen at hand.
    float pitchInUse() const { return pitchInUse_; }

  private:
    // Where the nearest point lands on the screen (viewport height) seen from `eye`.
    float lowest(engine::Vector3 eye, float lookDown) const;

    static constexpr int kSlideSteps = 200;
    static constexpr float kSlideStep = 0.5f;
    // Pull-backs this close count as the same distance.
    static constexpr float kSameDistance = 0.5f;
    static constexpr float kLayoutAspect = 720.0f / 1280.0f;
    static constexpr float kPitchStep = 2.5f;
    static constexpr float kEnoughFill = 0.95f;
    float pitchInUse_ = 0.0f;
    float aspect_ = -1.0f;
};

// Zooms the night camera out while a cable is carried, so that the cable's start (the
// battery's or the transformer's anchor) stays in view with the character, and the guide's
// next target too while it is near; back in when the hand is empty. The camera keeps its own fixed
// rotation (it is not turned to look at the character), so the joystick's up stays the world's +z
// however the view shifts.
class NightFraming : public engine::Component {
  public:
    engine::Ref<engine::VirtualCamera> camera;
    engine::Ref<WireHandle> hand;
    engine::Vector3 baseOffset;
    float maxZoom = 3.5f;
    // The guide's next target joins the view while it is this close to the character.
    float nearTarget = 22.0f;
    ViewBox box{0.08f, 0.92f, 0.06f, 0.76f};

    void onLateFrame() override;
    float zoom() const { return zoom_; }
    // The carried cable's fixed end, when a cable is carried.
    bool cableStart(engine::Vector3& out) const;

  private:
    float zoom_ = 1.0f;
    engine::Vector3 shift_;
};

// Whether `point` seen from `eye` looking along `forward` (vertical field `fieldOfView`, this
// aspect) lies inside `box`.
bool insideView(engine::Vector3 eye, engine::Vector3 forward, float fieldOfView, float aspect,
                const ViewBox& box, engine::Vector3 point);

}  // namespace scene
