#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace scene {

// The warm light a house's lit windows throw on the ground in front of it: a soft additive
// spot under the front wall of every house, shown while the house's windows wear litWindow.
class WindowPools : public engine::Component {
  public:
    std::shared_ptr<engine::Material> litWindow;

    // Puts a pool in front of every house of the scene built so far.
    void onStart() override;
    void onFrame() override;

  private:
    struct Pool {
        engine::Ref<engine::MeshRenderer> house;
        engine::Ref<engine::SceneObject> spot;
    };
    std::vector<Pool> pools_;
};

}  // namespace scene
