/*
 * Builds UI pieces as scene objects with their components attached and returns the component for
 * the caller to adjust further. A canvas comes first, since the other builders need a parent
 * transform to hang from. A button is put together from the other pieces: panel gives it the
 * image, UiLook styles it, and label adds a child that caption later finds by name.
 */
#include "scene/UiKit.h"

#include "scene/UiLook.h"

namespace scene {

engine::Canvas& UiKit::canvas(std::string_view name, int sortingOrder) {
    engine::SceneObject& object = scene_.createObject(name);
    auto& canvas = object.addComponent<engine::Canvas>();
    canvas.sortingOrder = sortingOrder;
    canvas.scaleMode = engine::Canvas::ScaleMode::FitReference;
    // DayFraming derives kLayoutAspect from the same 720 x 1280, so the two must change together.
    canvas.referenceResolution = {720.0f, 1280.0f};
    return canvas;
}

engine::RectTransform& UiKit::rect(engine::SceneObject& object, engine::Vector2 anchor,
                                   engine::Vector2 position, engine::Vector2 size) {
    auto& rect = object.addComponent<engine::RectTransform>();
    // Equal anchors pin the rectangle to one point of its parent, so sizeDelta is its whole size
    // and not a margin on a stretched one.
    rect.anchorMin = anchor;
    rect.anchorMax = anchor;
    rect.sizeDelta = size;
    rect.setAnchoredPosition(position);
    return rect;
}

engine::Image& UiKit::panel(std::string_view name, engine::Transform& parent,
                            engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size,
                            engine::Color color, bool raycast) {
    engine::SceneObject& object = scene_.createObject(name, &parent);
    rect(object, anchor, position, size);
    auto& image = object.addComponent<engine::Image>();
    image.color = color;
    image.raycastTarget = raycast;
    // Comes after the colour and the raycast flag, so whatever it sets on the image has the last
    // word.
    UiLook::panel(name, image, size);
    return image;
}

engine::Image& UiKit::cover(std::string_view name, engine::Transform& parent, engine::Color color,
                            bool raycast) {
    engine::SceneObject& object = scene_.createObject(name, &parent);
    auto& r = object.addComponent<engine::RectTransform>();
    // Follows the parent's size, so no anchor or size is passed in; UiLook is not applied here
    // either, and the image keeps the plain `color`.
    r.stretchToParent();
    auto& image = object.addComponent<engine::Image>();
    image.color = color;
    image.raycastTarget = raycast;
    return image;
}

engine::Label& UiKit::label(std::string_view name, engine::Transform& parent,
                            engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size,
                            std::string_view text, int fontSize, engine::Color color) {
    engine::SceneObject& object = scene_.createObject(name, &parent);
    rect(object, anchor, position, size);
    auto& label = object.addComponent<engine::Label>(text);
    label.fontSize = fontSize;
    label.color = color;
    // Text takes no presses itself, so a button's caption does not block the image beneath it.
    label.raycastTarget = false;
    return label;
}

engine::Button& UiKit::button(std::string_view name, engine::Transform& parent,
                              engine::Vector2 anchor, engine::Vector2 position,
                              engine::Vector2 size, engine::Color color,
                              std::string_view captionText, int fontSize) {
    engine::Image& image = panel(name, parent, anchor, position, size, color, true);
    engine::SceneObject& object = image.sceneObject();
    auto& button = object.addComponent<engine::Button>();
    button.targetGraphic = &image;
    UiLook::button(image, size);
    // The name must stay "Text", which caption searches for. Centred and given the button's own
    // size, the label covers the whole button.
    label("Text", object.transform(), {0.5f, 0.5f}, {0, 0}, size, captionText, fontSize,
          engine::Color{0.1f, 0.1f, 0.15f, 1});
    return button;
}

// Gives null when the button has no child of that name or the child has no label, so callers must
// check.
engine::Label* UiKit::caption(engine::Button& button) {
    engine::Transform* text = button.transform().find("Text");
    return text != nullptr ? text->sceneObject().component<engine::Label>() : nullptr;
}

}  // namespace scene
