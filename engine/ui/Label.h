#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/tween/TextTweenTarget.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A text on a canvas. Code that rewrites a label every frame (counters, timers) costs nothing
// when the text did not change: setText compares first, and the text buffer is reserved so
// that texts up to kTextReserve bytes never reallocate. The renderer rebuilds the glyphs only
// when dirty() is set. Labels do not take pointer events unless asked to (raycastTarget).
class Label : public Graphic, public TextTweenTarget {
  public:
    static constexpr size_t kTextReserve = 64;

    enum class Alignment {
        UpperLeft,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight,
    };

    bool richText = false;  // read <color>, <b>, <size> markup
    int fontSize = 32;      // canvas units
    Alignment alignment = Alignment::MiddleCenter;
    // Breaks lines at spaces to keep them inside the label's width (a word longer than the
    // width stands on a line of its own); off, a line runs as long as its text.
    bool wrap = false;

    explicit Label(std::string_view text = {});

    const std::string& text() const { return text_; }
    void setText(std::string_view text);

    // Set when the text changed since the renderer last took it.
    bool dirty() const { return dirty_; }
    void clearDirty() { dirty_ = false; }
    // Counts text changes; lets more than one reader notice them.
    uint32_t revision() const { return revision_; }

    std::string_view tweenText() const override { return text_; }
    void setTweenText(std::string_view text, bool rich) override;
    HandleId tweenTargetId() const override { return handleId(); }

  private:
    std::string text_;
    uint32_t revision_ = 0;
    bool dirty_ = true;
};

}  // namespace engine
