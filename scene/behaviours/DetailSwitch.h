#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace scene {

// Draws a prop's cheaper far model while the main camera is far from it and its full model
// once the camera comes near: the day camera sees the whole town from afar, where bevels and
// window frames are under a pixel, and the night camera walks up close to a few houses. The
// switch back waits a little nearer than the switch away, so a camera at the threshold does
// not make the model flicker between the two.
class DetailSwitch : public engine::Component {
  public:
    std::shared_ptr<const engine::Mesh> nearMesh;
    std::shared_ptr<const engine::Mesh> farMesh;
    // World units from the camera to the model's middle. The night camera sees the ground
    // from 26 to about 55 units off; at 36 a window frame or a bevel is under three pixels.
    // The day camera stands more than 100 off the town.
    float farFrom = 36.0f;

    // A prop built or shown during a frame is drawn at the end of it, before its switch's
    // first late frame: it shows the model the camera's distance asks for from the start
    // (the whole town near cost the level's first frame twice its budget).
    void onEnable() override;
    void onLateFrame() override;

    // Puts one on a prop made by Props::mesh. The prop holds its far model until the switch
    // first sees the camera: a copy made of it before then (a pay zone's small turning icon
    // of its reward) takes the cheap model, which is all a copy a third the size shows.
    static DetailSwitch& add(engine::SceneObject& prop,
                             std::shared_ptr<const engine::Mesh> nearMesh,
                             std::shared_ptr<const engine::Mesh> farMesh);
};

}  // namespace scene
