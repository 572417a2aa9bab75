/*
 * Dresses a settings button once, then repaints it for each state. dress() records the face's and
 * icon's colours as the "on" look, and show() works both states out from those records, never from
 * what is painted now, so switching back and forth cannot build up fading.
 */
#include "scene/screens/SwitchLook.h"

#include "scene/models/Sprites.h"
#include "scene/screens/UiKit.h"

namespace scene {

void SwitchLook::dress(UiKit& ui, const char* iconName, float iconSize) {
    auto* button = sceneObject().component<engine::Button>();
    if (button == nullptr) {
        return;
    }
    auto* face = sceneObject().component<engine::Image>();
    face_ = face;
    onFace_ = face != nullptr ? face->color : engine::Color::white();
    caption_ = UiKit::caption(*button);
    engine::Image& icon = ui.buttonIcon(iconName, *button, iconSize);
    icon_ = &icon;
    ink_ = icon.color;
    // A little wider than the icon, so its ends show past the icon's outline.
    const float span = iconSize * 1.1f;
    // A child of the icon, centred on it, so it follows the icon wherever the button's layout puts
    // it.
    engine::Image& strike = ui.panel("Strike", icon.transform(), {0.5f, 0.5f}, {0, 0}, {span, span},
                                     engine::Color::white());
    strike.sprite = Sprites::strike(ink_, kOffFace);
    strike_ = &strike;
    show(true);
}

void SwitchLook::show(bool on) {
    on_ = on;
    engine::Color ink = ink_;
    // Scales a copy: an ink alpha of 1 shows as 0.55 when off and as 1 again when on.
    ink.a *= on ? 1.0f : kOffInkAlpha;
    if (engine::Image* face = face_.get()) {
        face->color = on ? onFace_ : kOffFace;
    }
    if (engine::Image* icon = icon_.get()) {
        icon->color = ink;
    }
    if (engine::Label* caption = caption_.get()) {
        caption->color = ink;
    }
    if (engine::Image* strike = strike_.get()) {
        strike->sceneObject().setActive(!on);
    }
}

}  // namespace scene
