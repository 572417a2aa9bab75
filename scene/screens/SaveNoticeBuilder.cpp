/*
 * Builds the two messages of a SaveNotice under one holder and hands their objects to the
 * component, which shows and hides them from then on. Both start hidden; the holder itself stays
 * active, so the component can keep watching the store.
 */
#include "scene/screens/SaveNoticeBuilder.h"

#include <string>

#include "engine/ui/RectTransform.h"
#include "scene/screens/SaveNotice.h"
#include "scene/screens/UiKit.h"

namespace scene {

namespace {
constexpr engine::Color kStrip{0.35f, 0.08f, 0.06f, 0.85f};
constexpr engine::Color kText{1.0f, 0.9f, 0.8f, 1.0f};
constexpr engine::Color kMessage{0.08f, 0.1f, 0.16f, 0.92f};

// The message is one sentence; it breaks after its semicolon to fit a phone's width.
std::string twoLines(std::string_view text) {
    std::string out(text);
    const size_t at = out.find("; ");
    // Only the first "; " is replaced: "be read; a copy" becomes "be read;" and "a copy" on the
    // next line. Text without one comes back unchanged.
    if (at != std::string::npos) {
        out.replace(at, 2, ";\n");
    }
    return out;
}
}  // namespace

SaveNotice& SaveNoticeBuilder::build(engine::Scene& scene, engine::Transform& screen,
                                     engine::Vector2 noticeAnchor, engine::Vector2 noticePosition) {
    UiKit ui(scene);
    engine::SceneObject& holder = scene.createObject("SaveNotice", &screen);
    engine::RectTransform& area = holder.addComponent<engine::RectTransform>();
    // Corner-to-corner anchors with no extra size make the holder as large as the screen, so
    // `noticeAnchor` means the same as on the screen itself.
    area.anchorMin = {0, 0};
    area.anchorMax = {1, 1};
    area.sizeDelta = {0, 0};
    auto& notice = holder.addComponent<SaveNotice>();

    engine::Image& strip =
        ui.panel("NotSaving", holder.transform(), noticeAnchor, noticePosition, {460, 48}, kStrip);
    notice.noticeText = &ui.label("Text", strip.transform(), {0.5f, 0.5f}, {0, 0}, {440, 44},
                                  SaveNotice::kNotSavingText, 26, kText);
    notice.notice = &strip.sceneObject();
    // Hidden to agree with the component's initial `shownSaving_` of true.
    strip.sceneObject().setActive(false);

    // Low on the screen, clear of the title and the buttons, above the strip.
    engine::Image& box =
        ui.panel("SaveSetAside", holder.transform(), {0.5f, 0.0f}, {0, 250}, {680, 130}, kMessage);
    ui.label("Text", box.transform(), {0.5f, 0.5f}, {0, 0}, {660, 120},
             twoLines(SaveNotice::kSetAsideText), 28, kText);
    notice.setAsideMessage = &box.sceneObject();
    box.sceneObject().setActive(false);
    return notice;
}

}  // namespace scene
