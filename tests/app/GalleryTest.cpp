// The gallery command as it runs from ./run.sh --gallery DIR: the real desktop game, drawn by
// Mesa's llvmpipe under Xvfb, played from a fresh install to its first win. Each named picture
// must be written, be of the gallery's size and show something (not one flat colour), and
// each must differ from the one before (not the same frame written again); the last picture
// shows three towns side by side.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/NativeGame.h"
#include "app/Photographer.h"
#include "play/GalleryScript.h"

namespace {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;

    bool load(const std::string& path) {
        int channels = 0;
        unsigned char* data = stbi_load(path.c_str(), &width, &height, &channels, 3);
        if (data == nullptr) {
            return false;
        }
        rgb.assign(data, data + static_cast<size_t>(width) * height * 3);
        stbi_image_free(data);
        return true;
    }
    // Spread of the brightness over a grid of samples: near 0 for a blank picture.
    double variance() const {
        double sum = 0.0;
        double squares = 0.0;
        int n = 0;
        for (size_t i = 0; i + 2 < rgb.size(); i += 3 * 7) {
            const double l = (rgb[i] * 3 + rgb[i + 1] * 6 + rgb[i + 2]) / 10.0;
            sum += l;
            squares += l * l;
            ++n;
        }
        return squares / n - (sum / n) * (sum / n);
    }
    // The columns from `left`, `columns` wide, as a picture of their own.
    Picture crop(int left, int columns) const {
        Picture out;
        out.width = columns;
        out.height = height;
        for (int y = 0; y < height; ++y) {
            const auto from = rgb.begin() + (static_cast<long>(y) * width + left) * 3;
            out.rgb.insert(out.rgb.end(), from, from + static_cast<long>(columns) * 3);
        }
        return out;
    }
    // Share of samples that differ clearly from the other picture.
    double differenceFrom(const Picture& other) const {
        int differ = 0;
        int n = 0;
        for (size_t i = 0; i + 2 < rgb.size() && i + 2 < other.rgb.size(); i += 3 * 7) {
            const int d = std::abs(rgb[i] - other.rgb[i]) +
                          std::abs(rgb[i + 1] - other.rgb[i + 1]) +
                          std::abs(rgb[i + 2] - other.rgb[i + 2]);
            differ += d > 24 ? 1 : 0;
            ++n;
        }
        return n == 0 ? 0.0 : static_cast<double>(differ) / n;
    }
};

TEST(Gallery, WritesEveryNamedPictureOfTheGameFromHomeToTheWin) {
    const std::string dir = std::string(SUNWIRE_APP_TEST_OUTPUT) + "/gallery";
    std::filesystem::remove_all(dir);
    const std::string target = dir + "/more";  // made by the command when missing
    const char* argv[] = {"sunwire", "--gallery", target.c_str()};
    app::NativeGame::Options options;
    std::string error;
    ASSERT_TRUE(app::NativeGame::parseArguments(3, argv, options, error)) << error;
    {
        app::NativeGame game(options);
        ASSERT_TRUE(game.init()) << "no GL context (run under xvfb-run)";
        ASSERT_EQ(app::Photographer::run(game), 0) << "a moment was not reached (see the log)";
    }
    Picture before;
    for (std::string_view name : scene::GalleryScript::kPictures) {
        SCOPED_TRACE(std::string(name));
        Picture picture;
        ASSERT_TRUE(picture.load(target + "/" + std::string(name))) << "missing or unreadable";
        EXPECT_EQ(picture.width, app::NativeGame::kGalleryWidth);
        EXPECT_EQ(picture.height, app::NativeGame::kGalleryHeight);
        EXPECT_GT(picture.variance(), 100.0) << "blank";
        if (!before.rgb.empty()) {
            EXPECT_GT(picture.differenceFrom(before), 0.05) << "the same as the picture before";
        }
        before = std::move(picture);
    }
    // Three towns of three forms, side by side at half size: each third drawn, no two alike.
    Picture towns;
    ASSERT_TRUE(towns.load(target + "/" + std::string(app::Photographer::kTownsPicture)));
    const int third = app::NativeGame::kGalleryWidth / 2;
    EXPECT_EQ(towns.width, 3 * third + 2 * app::Photographer::kTownsGap);
    EXPECT_EQ(towns.height, app::NativeGame::kGalleryHeight / 2);
    std::vector<Picture> parts(3);
    for (int t = 0; t < 3; ++t) {
        parts[static_cast<size_t>(t)] =
            towns.crop(t * (third + app::Photographer::kTownsGap), third);
        EXPECT_GT(parts[static_cast<size_t>(t)].variance(), 100.0) << "town " << t << " blank";
    }
    EXPECT_GT(parts[0].differenceFrom(parts[1]), 0.05);
    EXPECT_GT(parts[1].differenceFrom(parts[2]), 0.05);
    EXPECT_GT(parts[0].differenceFrom(parts[2]), 0.05);
}

}  // namespace
