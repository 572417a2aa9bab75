#pragma once

#include <span>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

// Lines and boxes that editor and debugging aids add during a frame, for the renderer to draw
// over the scene and then clear(). Off by default: while disabled every add is a cheap no-op,
// so release code may leave its calls in. The lists keep their capacity across clear().
class DebugOverlay {
  public:
    struct Line {
        Vector3 from;
        Vector3 to;
        Color color;
    };
    // A box of `size` centred at `center`, turned by `rotation`.
    struct Box {
        Vector3 center;
        Quaternion rotation;
        Vector3 size;
        Color color;
        bool filled = false;
    };

    static bool enabled() { return enabled_; }
    static void setEnabled(bool enabled);

    static void line(const Vector3& from, const Vector3& to, Color color);
    static void wireBox(const Vector3& center, const Vector3& size, Color color,
                        const Quaternion& rotation = Quaternion::identity());
    static void solidBox(const Vector3& center, const Vector3& size, Color color,
                         const Quaternion& rotation = Quaternion::identity());
    static void wireBounds(const Bounds& bounds, Color color) {
        wireBox(bounds.center, bounds.size(), color);
    }

    static std::span<const Line> lines() { return lines_; }
    static std::span<const Box> boxes() { return boxes_; }
    static bool isEmpty() { return lines_.empty() && boxes_.empty(); }
    // Called by the renderer once it has drawn the frame's shapes.
    static void clear();

  private:
    static inline bool enabled_ = false;
    static inline std::vector<Line> lines_;
    static inline std::vector<Box> boxes_;
};

}  // namespace engine
