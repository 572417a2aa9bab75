#pragma once

#include <memory>

#include "scene/levels/TownLayout.h"
#include "scene/models/SceneContext.h"
#include "scene/world/PayZoneBuilder.h"
#include "scene/world/SiteBuilder.h"
#include "scene/world/StreetBuilder.h"

class EnvironmentRenderSettings;
class LevelManager;
class LevelProperties;

namespace scene {

// The level the player is on, placed from its town layout (TownLayouts: hand-made for the
// first levels, generated after them) as an inactive level object with its houses (window
// slots, some with blinking lamps and glows), pumps with lights, cars on a road loop with a
// pump stop, light dots, hedges, drums of spare cables, pay zones, street lamps with light
// cones by night, its follow camera and its goal; and the level spawner that brings it in.
// The sockets, the streets and the pay zones have builders of their own.
class TownBuilder {
  public:
    // One socket of a level: where it stands and what it is.
    using Site = TownLayout::Site;

    explicit TownBuilder(SceneContext& context);

    void build();

  private:
    LevelProperties& buildLevel(const TownLayout& town);

    SceneContext& ctx_;
    LevelManager* levels_ = nullptr;
    std::shared_ptr<EnvironmentRenderSettings> environment_;
    SiteBuilder sites_;
    StreetBuilder streets_;
    PayZoneBuilder payZones_;
    int outputs_ = 0;
};

}  // namespace scene
