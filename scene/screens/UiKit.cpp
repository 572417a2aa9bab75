/*
 * Builds UI elements out of scene objects, each with a rectangle and a graphic. Most elements pass
 * through panel(), which also gives them their shape from UiLook by name; a button is a panel with
 * a Button component and a label, and buttonIcon() later adds another panel and shifts that label.
 * Returned references point to components owned by the scene's objects.
 */
#include "scene/screens/UiKit.h"

#include "scene/screens/UiLook.h"

namespace scene {

namespace {

// Space left of a button's icon, and between it and the caption, in icon sizes.
constexpr float kIconMargin = 0.35f;

}  // namespace

engine::Canvas& UiKit::canvas(std::string_view name, int sortingOrder) {
    engine::SceneObject& object = scene_.createObject(name);
    auto& canvas = object.addComponent<engine::Canvas>();
    canvas.sortingOrder = sortingOrder;
    canvas.scaleMode = engine::Canvas::ScaleMode::FitTurned;
    canvas.referenceResolution = {720.0f, 1280.0f};
    return canvas;
}

// Both anchors are the same point, so the rectangle does not stretch with its parent and sizeDelta
// is its actual size.
engine::RectTransform& UiKit::rect(engine::SceneObject& object, engine::Vector2 anchor,
                                   engine::Vector2 position, engine::Vector2 size) {
    auto& rect = object.addComponent<engine::RectTransform>();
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
    // Comes after the colour is set, because UiLook reads the alpha to leave invisible hit areas
    // as plain rectangles.
    UiLook::panel(name, image, size);
    return image;
}

// Skips UiLook, so a cover does not get the rounded corners and shadow of a panel.
engine::Image& UiKit::cover(std::string_view name, engine::Transform& parent, engine::Color color,
                            bool raycast) {
    engine::SceneObject& object = scene_.createObject(name, &parent);
    auto& r = object.addComponent<engine::RectTransform>();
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
    // A caption lies over its button's face; it must not take the press meant for the button.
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
    // Replaces the shape panel() has just chosen: a face 40 units high gets no shadow there, but
    // gets the button's shadow and lip here.
    UiLook::button(image, size);
    label("Text", object.transform(), {0.5f, 0.5f}, {0, 0}, size, captionText, fontSize,
          engine::Color{0.1f, 0.1f, 0.15f, 1});
    return button;
}

engine::Image& UiKit::buttonIcon(std::string_view name, engine::Button& button, float size) {
    const float margin = size * kIconMargin;
    engine::Label* text = caption(button);
    const engine::Color ink = text != nullptr ? text->color : engine::Color{0.1f, 0.1f, 0.15f, 1};
    // The name picks the art: one that UiLook's table does not hold gives a rounded box instead of
    // an icon.
    engine::Image& icon =
        panel(name, button.transform(), {0.0f, 0.5f}, {margin + size * 0.5f, 0}, {size, size}, ink);
    // On the button's face: its own shadow would smudge it.
    icon.shape.shadow = 0.0f;
    if (auto* rect =
            text != nullptr ? text->sceneObject().component<engine::RectTransform>() : nullptr) {
        // For a size of 40 the margin is 14 and the room 54: the caption moves right by 27 and
        // narrows by 54, so its right edge stays put. The change is relative, so a second icon on
        // the same button would shift the caption again.
        const float room = margin + size;
        rect->setAnchoredPosition(rect->anchoredPosition() + engine::Vector2{room * 0.5f, 0});
        rect->sizeDelta.x -= room;
    }
    return icon;
}

engine::Label* UiKit::caption(engine::Button& button) {
    engine::Transform* text = button.transform().find("Text");
    return text != nullptr ? text->sceneObject().component<engine::Label>() : nullptr;
}

}  // namespace scene
