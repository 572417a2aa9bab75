#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace app {

// Writes 8-bit RGBA pictures as PNG files without a library: the pixels go in stored
// (uncompressed) deflate blocks, which every PNG reader takes. Meant for the headless tools'
// pictures; the desktop build's screenshots go through its own compressing writer.
class PngFile {
  public:
    // False when the pixels do not fill width x height or the file cannot be written.
    static bool write(const std::string& path, const std::vector<uint8_t>& rgba, int width,
                      int height);
    // The whole file in memory.
    static std::vector<uint8_t> encode(const std::vector<uint8_t>& rgba, int width, int height);
};

}  // namespace app
