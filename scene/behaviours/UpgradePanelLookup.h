#pragma once

class ClickerUpgradeSystem;

namespace scene {

// The station's upgrade panel, for code that reads it every frame (the night's HUD, the
// scripted player's spending). A scene holds one panel; it is searched for once per station,
// since a search of the whole scene every frame would cost more than the rest of that work.
class UpgradePanelLookup {
  public:
    // Null while no station is in play. The pointer lives as long as the station's scene.
    static ClickerUpgradeSystem* find();
};

}  // namespace scene
