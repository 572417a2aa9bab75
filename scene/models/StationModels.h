#pragma once

#include <memory>

#include "engine/math/Color.h"
#include "engine/render/Mesh.h"

namespace scene {

// The power station's models: the solar panels of the five levels with their stand and the
// locked slot's pad, the battery casings and the transformer. Built under the white model
// material (Palette::model), once per set of parameters per process.
class StationModels {
  public:
    StationModels() = delete;

    // A solar panel of level 0..4 centred on its pivot: a framed grid of cells, larger, with
    // more cells and richer trim at each level. `far`: the cells and their bands painted on
    // as flat tiles (their sides are under a pixel from afar) and no bevels.
    static std::shared_ptr<engine::Mesh> panel(int level, bool far = false);
    // The panel's post and foot, standing on the slot (pivot at y = height).
    static std::shared_ptr<engine::Mesh> panelStand(float height, bool far = false);
    // The pad of a locked slot: a slab with a padlock emblem. `far`: the padlock without its
    // bevels, for the day camera, which sees all eight from afar.
    static std::shared_ptr<engine::Mesh> lockedPad(bool far = false);
    // A battery casing of level 0..4 standing on the origin, `depth` deep and centred at z =
    // `centerZ`: terminals on top, a dark charge window on its -z face where the fill shows.
    // `far`: without its bevels; the terminals keep their round outline.
    static std::shared_ptr<engine::Mesh> batteryCase(int level, engine::Color body,
                                                     bool far = false);
    // The transformer: a finned tank on a plinth with three insulators on top.
    static std::shared_ptr<engine::Mesh> transformer(bool far = false);
};

}  // namespace scene
