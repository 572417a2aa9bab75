/*
 * Builds the flat list of graphics from the scene in three steps: filter the canvases, sort them,
 * then walk each hierarchy. A nested canvas is not a starting point of its own; its graphics are
 * reached through its root's walk, so its sortingOrder plays no part here.
 */
#include "engine/ui/UiDrawOrder.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {

UiDrawOrder::UiDrawOrder() {
    canvases_.reserve(16);
}

void UiDrawOrder::collect(const Scene& scene, std::vector<Graphic*>& out) {
    out.clear();
    canvases_.clear();
    scene.allComponents(canvases_);
    size_t roots = 0;
    for (Canvas* c : canvases_) {
        if (c->isActiveAndEnabled() && c->isRootCanvas()) {
            // Compacts in place: roots never passes the element being read, so no unread canvas is
            // overwritten.
            canvases_[roots++] = c;
        }
    }
    canvases_.resize(roots);
    // Insertion sort: stable (creation order breaks ties) and allocation free.
    for (size_t i = 1; i < canvases_.size(); ++i) {
        Canvas* c = canvases_[i];
        size_t j = i;
        // The strict comparison keeps equal orders in place; orders 2, 1, 1 become 1, 1, 2 with
        // the two 1s unswapped.
        while (j > 0 && canvases_[j - 1]->sortingOrder > c->sortingOrder) {
            canvases_[j] = canvases_[j - 1];
            --j;
        }
        canvases_[j] = c;
    }
    for (Canvas* c : canvases_) {
        c->refresh();
        addSubtree(c->sceneObject(), out);
    }
}

void UiDrawOrder::addSubtree(const SceneObject& object, std::vector<Graphic*>& out) const {
    if (!object.activeSelf()) {
        return;
    }
    if (const Canvas* nested = object.component<Canvas>();
        nested != nullptr && !nested->enabled()) {
        return;
    }
    for (size_t i = 0; i < object.componentCount(); ++i) {
        auto* g = dynamic_cast<Graphic*>(&object.componentAt(i));
        if (g != nullptr && g->isActiveAndEnabled()) {
            out.push_back(g);
        }
    }
    for (const Transform* child : object.transform().children()) {
        addSubtree(child->sceneObject(), out);
    }
}

}  // namespace engine
