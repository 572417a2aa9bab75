#pragma once

namespace engine {

// The drawable surface in pixels, set by the platform loop (window size times the device
// pixel ratio on the web) and by tests. Screen coordinates everywhere in the engine have their
// origin at the bottom-left corner, x to the right and y up.
class Screen {
  public:
    static int width() { return width_; }
    static int height() { return height_; }
    // Dots per inch; the web and phones report their real value, the desktop 96.
    static float dpi() { return dpi_; }
    static void set(int width, int height, float dpi = 96.0f) {
        width_ = width > 0 ? width : 1;
        height_ = height > 0 ? height : 1;
        dpi_ = dpi;
    }

  private:
    // A phone in portrait until the platform says otherwise.
    static inline int width_ = 720;
    static inline int height_ = 1280;
    static inline float dpi_ = 96.0f;
};

}  // namespace engine
