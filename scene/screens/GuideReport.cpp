/*
 * Appends the guidance state to a JSON text as a run of members. The guide and the batteries come
 * from their singletons, and a missing singleton leaves its member out altogether, so a reader
 * must allow for that. The pay zones are searched for in the given scene, and their list is
 * written even when it is empty.
 */
#include "scene/screens/GuideReport.h"

#include <cstdio>
#include <string_view>
#include <vector>

#include "engine/core/JsonWriter.h"
#include "engine/core/Screen.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/grid/Battery.h"
#include "game/grid/WireHandle.h"
#include "game/station/UnlockButton.h"
#include "game/station/UnlockManager.h"
#include "scene/behaviours/NightGuide.h"

namespace scene {

namespace {

// The page's members in the shared writer's form (numbers in %.6g).
constexpr auto& number = engine::JsonWriter::number;
constexpr auto& flag = engine::JsonWriter::flag;
constexpr auto& text = engine::JsonWriter::text;
constexpr auto& close = engine::JsonWriter::closeMember;

}  // namespace

void GuideReport::append(std::string& out, engine::Scene& scene, float pixelRatio) {
    const NightGuide* guide = NightGuide::Instance.get();
    // Zero, negative and NaN ratios fall back to 1, which keeps the divisions below finite.
    const float ratio = pixelRatio > 0.0f ? pixelRatio : 1.0f;
    if (guide != nullptr) {
        out += "\"guide\":{";
        number(out, "target", static_cast<int>(guide->target()));
        number(out, "targetX", guide->targetPosition().x);
        number(out, "targetZ", guide->targetPosition().z);
        flag(out, "onScreen", guide->targetOnScreen());
        flag(out, "arrow", guide->arrowShown());
        number(out, "arrowX", guide->arrowDirection().x);
        number(out, "arrowY", guide->arrowDirection().y);
        number(out, "lit", guide->litCount());
        number(out, "sockets", guide->socketCount());
        number(out, "ticks", guide->ticks());
        if (const engine::Label* counter = guide->counter.get()) {
            text(out, "counter", counter->text());
        }
        flag(out, "notice", guide->noticeShown());
        // The text is blanked while the notice is hidden, so a message that is not on show is not
        // reported.
        text(out, "noticeText", guide->noticeShown() ? guide->noticeMessage() : "");
        const WireHandle* hand = guide->hand.get();
        // 0 is an empty hand (or no hand at all), 1 a cable end that comes from a battery, 2 any
        // other cable end.
        const int holding = hand == nullptr || !hand->ropEnd ? 0 : (hand->fromBattery ? 1 : 2);
        number(out, "hand", holding);
        close(out, '}');
    }
    if (const UnlockManager* station = UnlockManager::Instance.get()) {
        out += "\"batteries\":[";
        for (const engine::Ref<Battery>& battery : station->btryList) {
            char value[32];
            // An empty reference still writes a 0, so positions in the list match those in
            // btryList.
            std::snprintf(value, sizeof value, "%.6g,", battery ? battery->Electicity : 0.0);
            out += value;
        }
        close(out, ']');
    }
    std::vector<UnlockButton*> zones;
    scene.allComponents(zones);
    out += "\"payZones\":[";
    for (const UnlockButton* zone : zones) {
        const engine::Label* label = zone->unlockText.get();
        if (label == nullptr) {
            continue;
        }
        out += '{';
        text(out, "text", label->text());
        // A label faded to zero alpha counts as hidden even while its object is active; its zone
        // is listed all the same.
        flag(out, "shown", label->sceneObject().activeInHierarchy() && label->color.a > 0.0f);
        if (const auto* rect = label->sceneObject().component<engine::RectTransform>()) {
            const engine::Vector2 p = rect->screenPosition();
            number(out, "x", p.x / ratio);
            // Turns a height from the bottom into one from the top: with a 1600 pixel screen,
            // ratio 2 and p.y = 400 it gives 600.
            number(out, "y", (static_cast<float>(engine::Screen::height()) - p.y) / ratio);
        }
        close(out, '}');
    }
    close(out, ']');
}

}  // namespace scene
