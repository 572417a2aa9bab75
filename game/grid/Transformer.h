#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/CopyMap.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/grid/RopEnd.h"
#include "game/grid/WireHandle.h"

// The hub of the night's cabling. Takes battery cables onto its input points in turn and,
// once one is plugged, hands out its own output cables, one per visit of the character.
// The output cables are made hidden before the first frame step and shown as handed out.
class Transformer : public engine::Component {
  public:
    // Input plug points, used in turn and reused when maxIn exceeds their number.
    std::vector<engine::Ref<engine::Transform>> wirePoints;

  private:
    friend class TransformerTestAccess;
    int wireEndPoint = 0;

  public:
    int maxIn = 4;

  private:
    int totalIn = 0;

  public:
    int maxOut = 0;

  private:
    // Outputs handed out so far; also the index of the next one.
    int totalOut = 0;
    std::vector<engine::Ref<engine::SceneObject>> cableRopes;

  public:
    // Fixed anchors of the output cables; an output needs one.
    std::vector<engine::Ref<engine::Transform>> outPoint;
    // Template cable end; its depth (z) is kept for every output end.
    engine::Ref<RopEnd> rop;

  private:
    std::vector<engine::Ref<engine::SceneObject>> ropEnds;
    engine::Ref<WireHandle> wireHandle;

  public:
    // Spark effects, shown once the first battery cable is in.
    engine::Ref<engine::SceneObject> partSpark01;
    engine::Ref<engine::SceneObject> partSpark02;

  private:
    bool startPart = false;

  public:
    void onStart() override;
    void onFrame() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onCopied(const engine::CopyMap& map) override;

  private:
    void InstantiateRops();
    void GiveWireToPlayer();
    void TakeWireFromPlayer();
    int outputCount() const { return static_cast<int>(ropEnds.size()); }
};
