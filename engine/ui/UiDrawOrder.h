#pragma once

#include <vector>

namespace engine {

class Canvas;
class Graphic;
class Scene;
class SceneObject;

// The order in which UI graphics are drawn, back to front: active root canvases by rising
// sortingOrder (ties in creation order), inside each the hierarchy depth first, an object's
// own graphics before its children's, earlier siblings first. Inactive objects and the
// subtrees of disabled canvases are left out. Pointer picking walks it front to back.
// Keeps its scratch buffers between calls, so a warm call allocates nothing.
class UiDrawOrder {
  public:
    UiDrawOrder();

    // Refreshes the root canvases (screen size, camera) and fills `out`.
    void collect(const Scene& scene, std::vector<Graphic*>& out);

  private:
    void addSubtree(const SceneObject& object, std::vector<Graphic*>& out) const;

    std::vector<Canvas*> canvases_;
};

}  // namespace engine
