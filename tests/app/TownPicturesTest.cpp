// The headless tools' pictures: PNG files written without a library read back to the pixels
// they were given, and top-down maps of towns of different forms differ.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "app/PngFile.h"
#include "scene/levels/TownLayouts.h"
#include "scene/levels/TownMap.h"

namespace {

uint32_t be32(const std::vector<uint8_t>& b, size_t at) {
    return (uint32_t{b[at]} << 24) | (uint32_t{b[at + 1]} << 16) | (uint32_t{b[at + 2]} << 8) |
           b[at + 3];
}

uint32_t crc32(const uint8_t* data, size_t size) {
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) {
        c ^= data[i];
        for (int k = 0; k < 8; ++k) {
            c = (c & 1u) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        }
    }
    return c ^ 0xFFFFFFFFu;
}

// Reads the file's chunks (checking each CRC) and inflates the stored deflate blocks of IDAT.
bool decode(const std::vector<uint8_t>& file, uint32_t& width, uint32_t& height,
            std::vector<uint8_t>& raw) {
    const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (file.size() < 8 || !std::equal(signature, signature + 8, file.begin())) {
        return false;
    }
    std::vector<uint8_t> zlib;
    for (size_t at = 8; at + 12 <= file.size();) {
        const uint32_t length = be32(file, at);
        const std::string type(file.begin() + static_cast<long>(at) + 4,
                               file.begin() + static_cast<long>(at) + 8);
        if (crc32(&file[at + 4], length + 4) != be32(file, at + 8 + length)) {
            return false;
        }
        if (type == "IHDR") {
            width = be32(file, at + 8);
            height = be32(file, at + 12);
        } else if (type == "IDAT") {
            zlib.insert(zlib.end(), file.begin() + static_cast<long>(at) + 8,
                        file.begin() + static_cast<long>(at + 8 + length));
        }
        at += 12 + length;
    }
    raw.clear();
    size_t at = 2;
    bool last = false;
    while (!last && at + 5 <= zlib.size()) {
        last = (zlib[at] & 1) != 0;
        const size_t n = zlib[at + 1] | (size_t{zlib[at + 2]} << 8);
        const size_t check = zlib[at + 3] | (size_t{zlib[at + 4]} << 8);
        if ((n ^ 0xFFFFu) != check) {
            return false;
        }
        raw.insert(raw.end(), zlib.begin() + static_cast<long>(at + 5),
                   zlib.begin() + static_cast<long>(at + 5 + n));
        at += 5 + n;
    }
    uint32_t a = 1;
    uint32_t b = 0;
    for (uint8_t byte : raw) {
        a = (a + byte) % 65521u;
        b = (b + a) % 65521u;
    }
    return last && at + 4 == zlib.size() && be32(zlib, at) == ((b << 16) | a);
}

TEST(TownPictures, PngFilesReadBackToTheirPixels) {
    // Wide enough that the rows need more than one stored block.
    const int width = 300;
    const int height = 70;
    std::vector<uint8_t> rgba(static_cast<size_t>(width * height * 4));
    for (size_t i = 0; i < rgba.size(); ++i) {
        rgba[i] = static_cast<uint8_t>(i * 7 + i / 13);
    }
    uint32_t w = 0;
    uint32_t h = 0;
    std::vector<uint8_t> raw;
    ASSERT_TRUE(decode(app::PngFile::encode(rgba, width, height), w, h, raw));
    EXPECT_EQ(w, 300u);
    EXPECT_EQ(h, 70u);
    ASSERT_EQ(raw.size(), static_cast<size_t>((width * 4 + 1) * height));
    for (int y = 0; y < height; ++y) {
        const size_t row = static_cast<size_t>(y) * (width * 4 + 1);
        EXPECT_EQ(raw[row], 0) << "row " << y << " unfiltered";
        EXPECT_TRUE(std::equal(raw.begin() + static_cast<long>(row) + 1,
                               raw.begin() + static_cast<long>(row) + 1 + width * 4,
                               rgba.begin() + static_cast<long>(y) * width * 4))
            << "row " << y;
    }
    // Too few pixels for the size, or no size: nothing is written.
    EXPECT_FALSE(app::PngFile::write("/tmp/never.png", rgba, width, height + 1));
    EXPECT_FALSE(app::PngFile::write("/tmp/never.png", rgba, 0, height));
    EXPECT_FALSE(app::PngFile::write("/nonexistent-dir/a.png", rgba, width, height));
}

// Maps of towns of six forms are six different pictures, each mostly not one colour, and
// three of them side by side make one picture as wide as the three and a gap between each.
TEST(TownPictures, MapsOfDifferentFormsDiffer) {
    std::set<std::vector<uint8_t>> seen;
    std::vector<scene::TownMap::Picture> three;
    for (int level : {1, 5, 10, 20, 40, 100}) {
        scene::TownMap::Picture map = scene::TownMap::draw(scene::TownLayouts::forLevel(level), 2);
        ASSERT_GT(map.width, 100);
        ASSERT_GT(map.height, 60);
        ASSERT_EQ(map.rgba.size(), static_cast<size_t>(map.width * map.height * 4));
        std::set<uint32_t> colours;
        for (size_t i = 0; i < map.rgba.size(); i += 4) {
            colours.insert((uint32_t{map.rgba[i]} << 16) | (uint32_t{map.rgba[i + 1]} << 8) |
                           map.rgba[i + 2]);
        }
        EXPECT_GT(colours.size(), 8u) << "level " << level;
        EXPECT_TRUE(seen.insert(map.rgba).second) << "level " << level;
        if (three.size() < 3) {
            three.push_back(std::move(map));
        }
    }
    const scene::TownMap::Picture strip = scene::TownMap::sideBySide(three, 8);
    EXPECT_EQ(strip.width, three[0].width + three[1].width + three[2].width + 16);
}

}  // namespace
