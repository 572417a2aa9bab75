#pragma once

#include <string>
#include <string_view>

#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/tween/AlphaTweenTarget.h"
#include "engine/tween/ColorTweenTarget.h"
#include "engine/tween/TextTweenTarget.h"

namespace engine {

// Stand-ins for the UI label, image and material that tweens drive in the game. Writes are
// counted into a counter that outlives the target, so a test can see that nothing touched a
// destroyed one.
struct TestLabel : Tracked, TextTweenTarget {
    explicit TestLabel(std::string_view initial = {}, int* writeCounter = nullptr)
        : text(initial), writes(writeCounter) {
        text.reserve(256);
    }
    std::string_view tweenText() const override { return text; }
    void setTweenText(std::string_view value, bool richText) override {
        text.assign(value);
        rich = richText;
        if (writes != nullptr) {
            ++*writes;
        }
    }
    HandleId tweenTargetId() const override { return handleId(); }

    std::string text;
    bool rich = false;
    int* writes = nullptr;
};

struct TestImage : Tracked, AlphaTweenTarget {
    float tweenAlpha() const override { return alpha; }
    void setTweenAlpha(float value) override { alpha = value; }
    HandleId tweenTargetId() const override { return handleId(); }

    float alpha = 1.0f;
};

struct TestMaterial : Tracked, ColorTweenTarget {
    Color tweenColor() const override { return color; }
    void setTweenColor(Color value) override { color = value; }
    HandleId tweenTargetId() const override { return handleId(); }

    Color color = Color::blue();
};

}  // namespace engine
