/*
 * Moves the listed elements to other positions while the canvas is lower than `kShortHeight`, and
 * back to the positions remembered at start otherwise, working only when the height changes.
 */
#include "scene/screens/ShortScreenLayout.h"

namespace scene {

void ShortScreenLayout::onStart() {
    tallPositions_.clear();
    for (const Place& place : places) {
        // An empty element still takes a slot, which keeps both lists on the same index.
        tallPositions_.push_back(place.element ? place.element->anchoredPosition()
                                               : engine::Vector2{});
    }
}

void ShortScreenLayout::onLateFrame() {
    if (!canvas) {
        return;
    }
    const float height = canvas->size().y;
    if (height == laidOutHeight_ || height <= 0.0f) {
        return;
    }
    laidOutHeight_ = height;
    const bool isShort = height < kShortHeight;
    for (size_t i = 0; i < places.size() && i < tallPositions_.size(); ++i) {
        const Place& place = places[i];
        if (!place.element) {
            continue;
        }
        engine::Vector2 at = tallPositions_[i];
        if (isShort) {
            // From-top distances become centre offsets: at height 700, a `position.y` of 100 gives
            // 350 - 100 = 250.
            at = place.fromTop ? engine::Vector2{place.position.x, height * 0.5f - place.position.y}
                               : place.position;
        }
        place.element->setAnchoredPosition(at);
    }
}

}  // namespace scene
