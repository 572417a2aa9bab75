#pragma once

#include <string>
#include <vector>

#include "scene/levels/TownLayout.h"
#include "scene/models/SceneContext.h"

namespace scene {

// A level's sockets, where its cables go: houses (window slots, some with blinking lamps and
// glows) and pumps with their lights and the road stop the cars find them by; and the light
// dots that run to them from the transformer.
class SiteBuilder {
  public:
    using Site = TownLayout::Site;

    explicit SiteBuilder(SceneContext& context) : ctx_(context) {}

    void buildHouse(engine::Transform& level, const Site& site, int index, bool terraced);
    // A house that takes no cable: its model and its solid body, windows dark.
    void buildQuietHouse(engine::Transform& level, const Site& site, int index, bool terraced);
    void buildPump(engine::Transform& level, const Site& site, int index);
    void buildLightDots(engine::Transform& level, const std::vector<Site>& sites);

  private:
    // The house model of a site, turned the way it faces, with its solid body.
    engine::SceneObject& houseBody(engine::Transform& level, const std::string& name,
                                   const Site& site, int index, bool terraced);

    SceneContext& ctx_;
};

}  // namespace scene
