// The desktop game as a player gets it: the real scene drawn by the GL backend (llvmpipe under
// Xvfb) at a day and a night hour, and the window driven by mouse events injected at the GLFW
// level.
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/NativeGame.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/ColorGrade.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/HomeCanvas.h"
#include "game/flow/UiManager.h"
#include "game/grid/Holder.h"
#include "game/station/TimeController.h"
#include "scene/models/MeshFactory.h"
#include "scene/tuning/Tuning.h"

namespace {

using engine::Color;
using engine::Rect;
using engine::Vector2;
using engine::Vector3;

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr double kDayHour = 13.0;
constexpr double kNightHour = 22.0;

struct Rgb {
    int r, g, b;
    int luminance() const { return (r * 3 + g * 6 + b) / 10; }
};

int level(float c) {
    return static_cast<int>(std::lround(c * 255.0f));
}

// What the clock paints the sky with at a time of day, worked out from its tuning: by day
// from 8:00 the morning colour blends toward the evening one over the day; a clock started by
// night keeps the morning colour it set when created.
Color expectedSky(double hour) {
    namespace t = scene::tuning;
    if (hour < 8.0 || hour >= t::kSunsetHour) {
        return t::kSkyMorning;
    }
    const auto f =
        static_cast<float>((hour - t::kSunriseHour) / (t::kSunsetHour - t::kSunriseHour));
    return t::kSkyMorning + (t::kSkyEvening - t::kSkyMorning) * f;
}

bool homeReady(engine::Scene& s) {
    const UiManager* ui = UiManager::Instance.get();
    const HomeCanvas* home = ui != nullptr ? ui->allCanvas.home.get() : nullptr;
    if (home == nullptr || !home->sceneObject().activeInHierarchy()) {
        return false;
    }
    const engine::SceneObject* blocker = home->blockingImg.get();
    return s.find("PlayButton") != nullptr && (blocker == nullptr || !blocker->activeInHierarchy());
}
class NativeGameTest : public ::testing::Test {
  protected:
    void start(double hour) {
        app::NativeGame::Options options;
        options.window.width = kWidth;
        options.window.height = kHeight;
        options.window.offscreen = true;
        options.memoryStore = true;
        options.localProbe = true;
        options.startHour = hour;
        game_ = std::make_unique<app::NativeGame>(options);
        ASSERT_TRUE(game_->init()) << "no GL context (run under xvfb-run)";
    }
    void TearDown() override { game_.reset(); }

    engine::Scene& scene() { return game_->app().engine().scene(); }
    GLFWwindow* window() { return game_->app().window(); }

    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            ASSERT_TRUE(game_->frame());
        }
    }
    // Frames until `done` holds; false when it did not within `limit` frames.
    template <typename Condition>
    bool framesUntil(Condition done, int limit) {
        for (int i = 0; i < limit && !done(); ++i) {
            if (!game_->frame()) {
                return false;
            }
        }
        return done();
    }
    void read() {
        int w = 0;
        int h = 0;
        game_->app().readPixels(pixels_, w, h);
        ASSERT_EQ(w, kWidth);
        ASSERT_EQ(h, kHeight);
    }
    // x, y in engine screen pixels (origin bottom-left).
    Rgb at(int x, int y) const {
        const size_t i = (static_cast<size_t>(kHeight - 1 - y) * kWidth + x) * 4;
        return {pixels_[i], pixels_[i + 1], pixels_[i + 2]};
    }
    double meanLuminance() const {
        double sum = 0.0;
        for (int y = 0; y < kHeight; y += 2) {
            for (int x = 0; x < kWidth; x += 2) {
                sum += at(x, y).luminance();
            }
        }
        return sum / ((kWidth / 2) * (kHeight / 2));
    }
    double luminanceVariance() const {
        double sum = 0.0;
        double squares = 0.0;
        int n = 0;
        for (int y = 0; y < kHeight; y += 4) {
            for (int x = 0; x < kWidth; x += 4) {
                const double l = at(x, y).luminance();
                sum += l;
                squares += l * l;
                ++n;
            }
        }
        return squares / n - (sum / n) * (sum / n);
    }
    // Pixels of the rectangle brighter than `threshold`: the coin bar's light digits on its
    // dark plate.
    int brightPixels(const Rect& area, int threshold) const {
        int count = 0;
        for (int y = static_cast<int>(area.yMin()); y < static_cast<int>(area.yMax()); ++y) {
            for (int x = static_cast<int>(area.xMin()); x < static_cast<int>(area.xMax()); ++x) {
                count += at(x, y).luminance() > threshold ? 1 : 0;
            }
        }
        return count;
    }
    void save(const std::string& name) const {
        engine::GlfwApp::writePng(std::string(SUNWIRE_APP_TEST_OUTPUT) + "/" + name, pixels_,
                                  kWidth, kHeight);
    }

    // The game's cameras look steeply down on the station and never show the horizon; to
    // see the sky this draws the frame once more with the main camera raised above it.
    Rgb skyAbove() {
        engine::Camera* camera = engine::Camera::main();
        EXPECT_NE(camera, nullptr);
        if (camera == nullptr) {
            return {};
        }
        const engine::Quaternion kept = camera->transform().rotation();
        camera->transform().setRotation(engine::Quaternion::euler(-45.0f, 0.0f, 0.0f));
        // The sky's own colour, without the stars' glow spread over it.
        engine::GlRenderer& renderer = game_->app().renderer();
        const engine::RenderQuality quality = renderer.quality();
        engine::RenderQuality noGlow = quality;
        noGlow.glow = false;
        renderer.setQuality(noGlow);
        renderer.draw();
        renderer.setQuality(quality);
        std::vector<uint8_t> frame;
        int w = 0;
        int h = 0;
        game_->app().readPixels(frame, w, h);
        camera->transform().setRotation(kept);
        const size_t i = (static_cast<size_t>(2) * kWidth + kWidth / 2) * 4;
        return {frame[i], frame[i + 1], frame[i + 2]};
    }

    // Mouse events as GLFW hands them to the app: the pointer is warped to the spot (so
    // the button callback's own position query finds it there) and the callbacks the app
    // installed on the window are called as glfwPollEvents would. `at` in engine screen
    // pixels.
    void mouseMove(Vector2 at) {
        const double wx = at.x;
        const double wy = kHeight - at.y;
        glfwSetCursorPos(window(), wx, wy);
        GLFWcursorposfun cursor = glfwSetCursorPosCallback(window(), nullptr);
        glfwSetCursorPosCallback(window(), cursor);
        ASSERT_NE(cursor, nullptr) << "the app listens to the pointer";
        cursor(window(), wx, wy);
    }
    void mouseButton(Vector2 at, int action) {
        mouseMove(at);
        GLFWmousebuttonfun button = glfwSetMouseButtonCallback(window(), nullptr);
        glfwSetMouseButtonCallback(window(), button);
        ASSERT_NE(button, nullptr) << "the app listens to the mouse buttons";
        button(window(), GLFW_MOUSE_BUTTON_LEFT, action, 0);
    }
    void click(Vector2 at) {
        mouseButton(at, GLFW_PRESS);
        frames(2);
        mouseButton(at, GLFW_RELEASE);
        frames(2);
    }
    // From the home screen into the level with a click on Play, as a player starts.
    void pressPlay() {
        // X moves the pointer only over a mapped window; the frames still go offscreen.
        glfwShowWindow(window());
        glfwPollEvents();
        ASSERT_TRUE(framesUntil([&] { return homeReady(scene()); }, 400)) << "no home screen";
        const engine::SceneObject* play = scene().find("PlayButton");
        click(play->component<engine::RectTransform>()->screenRect().center());
        ASSERT_TRUE(framesUntil([] { return UiManager::IsPlaying(); }, 120)) << "Play not pressed";
    }

    std::unique_ptr<app::NativeGame> game_;
    std::vector<uint8_t> pixels_;
};

// One frame by day and one by night of the real scene, each checked on its own, then
// against each other.
TEST_F(NativeGameTest, DayAndNightFramesShowTheClocksSkyTheCoinBarAndNightIsDarker) {
    struct Shot {
        double hour;
        bool day;
        const char* file;
        double meanLuminance = 0.0;
    };
    Shot shots[] = {{kDayHour, true, "native_day.png"}, {kNightHour, false, "native_night.png"}};
    for (Shot& shot : shots) {
        SCOPED_TRACE(shot.file);
        start(shot.hour);
        ASSERT_NO_FATAL_FAILURE(pressPlay());
        frames(8);
        read();
        save(shot.file);
        const TimeController* clock = TimeController::Instance.get();
        ASSERT_NE(clock, nullptr);
        EXPECT_EQ(clock->IsDay(), shot.day);
        // Some game minutes have passed on the home screen; the hour is the one asked for.
        EXPECT_EQ(clock->Hour(), static_cast<int>(shot.hour)) << "the clock starts at --at";

        EXPECT_GT(luminanceVariance(), 200.0) << "the frame looks blank";
        shot.meanLuminance = meanLuminance();

        // The coin bar's digits: light ink inside the label's rectangle, gone once its text
        // is emptied (so it is the digits, not the plate or the icon).
        engine::SceneObject* coinText = scene().find("CoinTxt");
        ASSERT_NE(coinText, nullptr);
        engine::Label* label = coinText->component<engine::Label>();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), "10000") << "a fresh install's coins";
        Rect area = coinText->component<engine::RectTransform>()->screenRect();
        ASSERT_GT(area.width, 20.0f);
        // The coin icon reaches a few pixels into the label's left edge.
        area.x += area.width * 0.1f;
        area.width *= 0.9f;
        EXPECT_GT(area.yMin(), kHeight * 0.8f) << "the coin bar sits at the top";
        const int inked = brightPixels(area, 150);
        EXPECT_GT(inked, static_cast<int>(area.width * area.height) / 30);
        label->setText("");
        frames(1);
        read();
        EXPECT_LT(brightPixels(area, 150), inked / 10) << "without digits the ink goes";

        // The sky at the top of the raised view is the clock's colour at this hour.
        const Color clockSky =
            engine::RenderSettings::skybox()->getColor("_Top", engine::Color::black());
        const double now =
            std::chrono::duration<double, std::ratio<3600>>(clock->TimeOfDay()).count();
        const Color expected = expectedSky(now);
        EXPECT_NEAR(clockSky.r, expected.r, 0.01f);
        EXPECT_NEAR(clockSky.g, expected.g, 0.01f);
        EXPECT_NEAR(clockSky.b, expected.b, 0.01f);
        // On the screen it shows through the hour's colour grade (and the night's darkening).
        const Color shown = engine::ColorGrade::sky(expected);
        const Rgb sky = skyAbove();
        EXPECT_NEAR(sky.r, std::min(255, level(shown.r)), 3);
        EXPECT_NEAR(sky.g, std::min(255, level(shown.g)), 3);
        EXPECT_NEAR(sky.b, std::min(255, level(shown.b)), 3);
        game_.reset();
    }
    EXPECT_LT(shots[1].meanLuminance, shots[0].meanLuminance * 0.75)
        << "day " << shots[0].meanLuminance << " night " << shots[1].meanLuminance;
}

// The first active house of the level in play, or nullptr.
engine::MeshRenderer* activeHouse(engine::Scene& s) {
    for (const auto& object : s.objects()) {
        if (object->name().starts_with("House") && object->activeInHierarchy()) {
            if (auto* r = object->component<engine::MeshRenderer>()) {
                return r;
            }
        }
    }
    return nullptr;
}

// By day the sun's shadow map darkens the ground beside each house; by night a lit window
// glows out past its own pixels. Each is checked against the same frame drawn with that
// pass switched off, so only the pass itself can make the difference.
TEST_F(NativeGameTest, DayShadowsBesideHousesAndNightGlowAroundLitWindows) {
    start(kDayHour);
    ASSERT_NO_FATAL_FAILURE(pressPlay());
    frames(8);
    engine::GlRenderer& renderer = game_->app().renderer();
    const engine::GlRenderer::Quality full = renderer.quality();
    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    int houses = 0;
    for (const auto& object : scene().objects()) {
        if (!object->name().starts_with("House") || !object->activeInHierarchy()) {
            continue;
        }
        const auto* house = object->component<engine::MeshRenderer>();
        if (house == nullptr) {
            continue;
        }
        ++houses;
        SCOPED_TRACE(object->name());
        // Ground points on a ring just outside the walls' footprint.
        const engine::Bounds b = house->bounds();
        std::vector<Vector2> ring;
        for (int i = 0; i < 48; ++i) {
            const float a = 6.2831853f * static_cast<float>(i) / 48.0f;
            const Vector3 p{b.center.x + std::cos(a) * (b.extents.x + 0.35f), 0.02f,
                            b.center.z + std::sin(a) * (b.extents.z + 0.35f)};
            const Vector3 screen = camera->worldToScreenPoint(p);
            if (screen.z > 0.0f && screen.x >= 0 && screen.x < kWidth && screen.y >= 0 &&
                screen.y < kHeight) {
                ring.push_back({screen.x, screen.y});
            }
        }
        ASSERT_GT(ring.size(), 10u) << "the house is in view";
        std::vector<int> lit;
        renderer.setQuality({.shadows = false});
        renderer.draw();
        read();
        for (const Vector2& q : ring) {
            lit.push_back(at(static_cast<int>(q.x), static_cast<int>(q.y)).luminance());
        }
        renderer.setQuality(full);
        renderer.draw();
        read();
        ASSERT_TRUE(renderer.shadowsDrawn());
        int shadowed = 0;
        for (size_t i = 0; i < ring.size(); ++i) {
            const int l = at(static_cast<int>(ring[i].x), static_cast<int>(ring[i].y)).luminance();
            shadowed += l < lit[i] * 0.85 ? 1 : 0;
        }
        EXPECT_GE(shadowed, 2) << "shadowed ground pixels beside the footprint";
    }
    EXPECT_GE(houses, 2);
    save("native_day_shadows.png");
    game_.reset();

    start(kNightHour);
    ASSERT_NO_FATAL_FAILURE(pressPlay());
    frames(8);
    engine::GlRenderer& night = game_->app().renderer();
    engine::MeshRenderer* house = activeHouse(scene());
    ASSERT_NE(house, nullptr);
    // Light every window as a powered socket does, and look at the house's front from the
    // street.
    engine::Transform* socket = house->transform().find("Socket");
    ASSERT_NE(socket, nullptr);
    const Holder* holder = socket->sceneObject().component<Holder>();
    ASSERT_NE(holder, nullptr);
    const std::shared_ptr<engine::Material> litWindow = holder->WithPower;
    const size_t firstWindow = scene::MeshFactory::kHouseFirstWindowSlot;
    const std::shared_ptr<engine::Material> dark = house->sharedMaterial(firstWindow);
    engine::Camera* cam = engine::Camera::main();
    ASSERT_NE(cam, nullptr);
    const Vector3 front = house->transform().position() + Vector3{0, 1.8f, 0};
    cam->transform().setPosition(front + Vector3{0, 4.0f, -16.0f});
    cam->transform().lookAt(front);
    const auto shoot = [&](bool windowsLit, bool glow) {
        for (size_t w = firstWindow; w < house->materialCount(); ++w) {
            house->setSharedMaterial(w, windowsLit ? litWindow : dark);
        }
        engine::GlRenderer::Quality q = night.quality();
        q.glow = glow;
        night.setQuality(q);
        // The glow pass starts on the frame after something glowed; the pool in front of
        // the house follows the windows on the next engine frame.
        EXPECT_TRUE(game_->frame());
        cam->transform().setPosition(front + Vector3{0, 4.0f, -16.0f});
        cam->transform().lookAt(front);
        night.draw();
        night.draw();
        std::vector<uint8_t> out;
        int w = 0;
        int h = 0;
        game_->app().readPixels(out, w, h);
        return out;
    };
    const std::vector<uint8_t> darkFrame = shoot(false, false);
    const std::vector<uint8_t> plain = shoot(true, false);
    pixels_ = shoot(true, true);
    EXPECT_TRUE(night.glowDrawn());
    save("native_night_glow.png");
    const auto luma = [](const std::vector<uint8_t>& f, int x, int y) {
        const size_t i = (static_cast<size_t>(kHeight - 1 - y) * kWidth + x) * 4;
        return (f[i] * 3 + f[i + 1] * 6 + f[i + 2]) / 10;
    };
    // The window pixels are those lighting the windows changed; the glow ring is the pixels
    // a few steps outside them that lighting did not change.
    std::vector<uint8_t> window(static_cast<size_t>(kWidth) * kHeight, 0);
    int windowPixels = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            if (luma(plain, x, y) - luma(darkFrame, x, y) > 60) {
                window[static_cast<size_t>(y) * kWidth + x] = 1;
                ++windowPixels;
            }
        }
    }
    ASSERT_GT(windowPixels, 100) << "the lit windows are in view";
    int ring = 0;
    int brighter = 0;
    for (int y = 6; y < kHeight - 6; y += 2) {
        for (int x = 6; x < kWidth - 6; x += 2) {
            const bool inside = window[static_cast<size_t>(y) * kWidth + x] != 0;
            const bool near = window[static_cast<size_t>(y) * kWidth + x + 5] != 0 ||
                              window[static_cast<size_t>(y) * kWidth + x - 5] != 0 ||
                              window[static_cast<size_t>(y + 5) * kWidth + x] != 0 ||
                              window[static_cast<size_t>(y - 5) * kWidth + x] != 0;
            if (inside || !near) {
                continue;
            }
            ++ring;
            brighter += luma(pixels_, x, y) >= luma(plain, x, y) + 12 ? 1 : 0;
        }
    }
    ASSERT_GT(ring, 20);
    EXPECT_GT(brighter, ring / 2) << brighter << " of " << ring << " pixels around the windows";
}

// The mouse is the one finger: a click on Play starts the night, then a press and a drag
// upward on the joystick area walks the character toward the town (the world's +z).
TEST_F(NativeGameTest, MouseInputOnTheWindowMovesTheCharacterAtNight) {
    start(kNightHour);
    ASSERT_NO_FATAL_FAILURE(pressPlay());
    frames(30);
    ASSERT_FALSE(TimeController::Instance->IsDay());

    engine::SceneObject* player = scene().findWithTag("Player");
    ASSERT_NE(player, nullptr);
    ASSERT_TRUE(player->activeInHierarchy()) << "the character shows by night";
    const Vector3 before = player->transform().position();

    const Vector2 thumb{kWidth * 0.5f, kHeight * 0.35f};
    mouseButton(thumb, GLFW_PRESS);
    frames(1);
    for (int i = 1; i <= 10; ++i) {
        mouseMove({thumb.x, thumb.y + 12.0f * i});
        frames(1);
    }
    frames(50);
    const Vector3 walked = player->transform().position();
    mouseButton({thumb.x, thumb.y + 120.0f}, GLFW_RELEASE);
    frames(30);
    const Vector3 after = player->transform().position();

    EXPECT_GT(walked.z - before.z, 3.0f) << "pushed up, it walks toward +z";
    EXPECT_LT(std::fabs(walked.x - before.x), (walked.z - before.z) * 0.5f);
    EXPECT_LT(Vector3::distance(after, walked), 1.0f) << "let go, it stops";
}

TEST(NativeGameOptions, ParsesTheGameOptionsAndKeepsScriptedRunsLocal) {
    struct Case {
        std::vector<const char*> argv;
        double hour;
        bool memoryStore;
        bool localProbe;
        bool offscreen;
    };
    const Case cases[] = {
        {{"sunwire"}, -1.0, false, false, false},
        {{"sunwire", "--screenshot", "a.png", "--at", "22:30"}, 22.5, true, true, true},
        {{"sunwire", "--screenshot", "a.png", "--data-dir", "/tmp/x"}, -1.0, false, true, true},
        {{"sunwire", "--measure", "600", "--probe-url", "http://127.0.0.1:8/"},
         -1.0,
         true,
         false,
         false},
        {{"sunwire", "--measure", "600", "--hidden"}, -1.0, true, true, true},
        {{"sunwire", "--at", "07:05"}, 7.0 + 5.0 / 60.0, false, false, false},
        // Playing without internet: the check is answered inside, progress still kept.
        {{"sunwire", "--offline"}, -1.0, false, true, false},
        {{"sunwire", "--gallery", "/tmp/g"}, -1.0, true, true, true},
    };
    for (const Case& c : cases) {
        app::NativeGame::Options options;
        std::string error;
        ASSERT_TRUE(app::NativeGame::parseArguments(static_cast<int>(c.argv.size()), c.argv.data(),
                                                    options, error))
            << error;
        EXPECT_NEAR(options.startHour, c.hour, 1e-9) << c.argv.back();
        EXPECT_EQ(options.memoryStore, c.memoryStore) << c.argv.back();
        EXPECT_EQ(options.localProbe, c.localProbe) << c.argv.back();
        EXPECT_EQ(options.window.offscreen, c.offscreen) << c.argv.back();
    }
    app::NativeGame::Options shot;
    std::string error;
    const char* play[] = {"sunwire", "--screenshot", "p.png", "--screen",
                          "play",    "--width",      "4096"};
    ASSERT_TRUE(app::NativeGame::parseArguments(7, play, shot, error)) << error;
    EXPECT_EQ(shot.screen, app::NativeGame::Screen::Play);
    EXPECT_EQ(shot.screenshotFrames, app::NativeGame::kSettleFrames) << "settles by default";
    EXPECT_EQ(shot.window.width, 4096);
    app::NativeGame::Options gallery;
    const char* pictures[] = {"sunwire", "--gallery", "g"};
    ASSERT_TRUE(app::NativeGame::parseArguments(3, pictures, gallery, error)) << error;
    EXPECT_EQ(gallery.window.width, app::NativeGame::kGalleryWidth);
    EXPECT_EQ(gallery.window.height, app::NativeGame::kGalleryHeight);
}

// Each refused with one line that names the argument: --hidden alone once played on unseen
// into the real data folder, an empty --screenshot started the game, --width had no bound.
TEST(NativeGameOptions, RefusesBadValuesAndOptionsThatDoNotGoTogether) {
    struct Case {
        std::vector<const char*> argv;
        const char* named;
    };
    const Case cases[] = {
        {{"sunwire", "--hidden"}, "--hidden goes with --measure"},
        {{"sunwire", "--screenshot", ""}, "--screenshot wants a file name"},
        {{"sunwire", "--width", "100000"}, "--width wants a whole number from 16 to 4096"},
        {{"sunwire", "--height", "15"}, "--height wants a whole number from 16 to 4096"},
        {{"sunwire", "--frames", "10"}, "--frames goes with --screenshot"},
        {{"sunwire", "--screen", "play"}, "--screen goes with --screenshot"},
        {{"sunwire", "--screenshot", "a.png", "--screen", "win"}, "--screen wants home|play"},
        {{"sunwire", "--screenshot", "a.png", "--frames", "0"}, "--frames wants a whole number"},
        {{"sunwire", "--screenshot", "a.png", "--measure", "10"}, "each make a run of their own"},
        {{"sunwire", "--gallery", "g", "--at", "22:00"}, "leave out --at"},
        {{"sunwire", "--gallery", "g", "--width", "540"}, "leave out --width"},
        {{"sunwire", "--offline", "--probe-url", "http://127.0.0.1:9/"}, "leave out --probe-url"},
        {{"sunwire", "--probe-url", "127.0.0.1:9"}, "--probe-url wants an http://"},
        {{"sunwire", "--data-dir", ""}, "--data-dir wants a directory"},
        {{"sunwire", "--at", "24:00"}, "--at wants a time of day as HH:MM"},
        {{"sunwire", "--at", "7:5"}, "--at wants a time of day as HH:MM"},
        {{"sunwire", "--at"}, "--at wants a time of day"},
        {{"sunwire", "--measure", "0"}, "--measure wants a whole number from 1"},
        {{"sunwire", "--measure", "1e3"}, "--measure wants a whole number from 1"},
        {{"sunwire", "--bogus"}, "unknown argument \"--bogus\""},
        {{"sunwire", "--quality", "ultra"}, "--quality wants low|high"},
    };
    for (const Case& c : cases) {
        app::NativeGame::Options options;
        std::string error;
        bool help = false;
        EXPECT_FALSE(app::NativeGame::parseArguments(static_cast<int>(c.argv.size()), c.argv.data(),
                                                     options, error, &help))
            << c.named;
        EXPECT_FALSE(help);
        EXPECT_NE(error.find(c.named), std::string::npos) << error;
        EXPECT_EQ(error.rfind("sunwire: ", 0), 0u) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << "one line: " << error;
    }
}

// --quality low drops the shadow and glow passes; high (or nothing) keeps them.
TEST(NativeGameOptions, QualityPicksTheRenderersPasses) {
    const std::pair<std::vector<const char*>, engine::RenderQuality> cases[] = {
        {{"sunwire"}, engine::RenderQuality{}},
        {{"sunwire", "--quality", "low"}, engine::RenderQuality::low()},
        {{"sunwire", "--quality", "high"}, engine::RenderQuality{}},
    };
    for (const auto& [argv, quality] : cases) {
        app::NativeGame::Options options;
        std::string error;
        ASSERT_TRUE(app::NativeGame::parseArguments(static_cast<int>(argv.size()), argv.data(),
                                                    options, error))
            << error;
        EXPECT_EQ(options.window.quality, quality) << argv.back();
    }
}

}  // namespace
