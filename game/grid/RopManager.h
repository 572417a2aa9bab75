#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/CopyMap.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"

class RopEnd;

// Makes cable copies from the cable template, and keeps the count of lit houses and the
// cable length allowance that grows with it. Nothing here is saved: each launch starts from
// the scene's values.
class RopManager : public engine::Component {
  public:
    // The live instance; a second one in the same scene removes itself.
    static inline engine::Ref<RopManager> Instance;

    // The cable template: a rope with one static and one dynamic attachment, its path and
    // tube renderer, a mesh renderer with a coloured first material and a RopLighting.
    engine::Ref<engine::SceneObject> ropPrefab;
    // Every cable copy is made as a child of the rope solver's object.
    engine::Ref<engine::Transform> ropeSolver;
    // Template of the burst played where a socket takes a cable.
    engine::Ref<engine::ParticleSystem> partPlugIn;
    // Houses and pumps lit so far.
    int houseLighted = 0;
    // Cumulative lit counts: entry k is the count needed to leave level k.
    std::vector<int> housePerLevel;
    int houseLevel = 0;
    // Cable length allowance per house level, world units.
    std::vector<int> ropLegthPerLevel;
    // The allowance in force: ropLegthPerLevel[houseLevel].
    int ropLengthCurrent = 0;

    void onCreate() override;
    void onStart() override;
    void onCopied(const engine::CopyMap& map) override;

    // A house or pump socket took a cable.
    void HouseLighted();

    // Makes a hidden cable copy from `anchor` to `end`: the static attachment pins to the
    // anchor, the dynamic one holds the end, and the end learns the copy's running light.
    // nullptr (logged) when there is no template.
    engine::SceneObject* makeCable(engine::Transform& anchor, RopEnd& end);

  private:
    // Rises at most one level per call. Past the tables' ends the level and the allowance
    // stay at their last entries.
    void CheckHouseLevel();
    void applyAllowance();
};
