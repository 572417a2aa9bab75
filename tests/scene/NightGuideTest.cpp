// What shows a player the way at night and what keeps the night's work, on the real scene:
// the guide's target, ring and edge arrow, the counters, the empty-battery notice, the lit
// feedback, the pay zones' labels, the cameras on other screen shapes, and the cabling that
// survives a reload.
#include <algorithm>
#include <string>
#include <vector>

#include "NightFixture.h"
#include "engine/core/Screen.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/common/MtCameraSys.h"
#include "game/flow/LevelManager.h"
#include "game/flow/LevelProperties.h"
#include "game/grid/Battery.h"
#include "game/grid/Holder.h"
#include "game/grid/HolderPump.h"
#include "game/grid/RopManager.h"
#include "game/grid/Transformer.h"
#include "game/station/SunMovement.h"
#include "game/station/UnlockButton.h"
#include "game/station/UnlockManager.h"
#include "game/station/Unlocker.h"
#include "scene/behaviours/CameraFraming.h"
#include "scene/behaviours/DawnCard.h"
#include "scene/behaviours/EmptyBatteryNotice.h"
#include "scene/behaviours/LitFeedback.h"
#include "scene/behaviours/NightGuide.h"
#include "scene/behaviours/NightPower.h"
#include "scene/behaviours/NightProgress.h"
#include "scene/behaviours/PayZoneLook.h"
#include "scene/levels/TownCode.h"
#include "scene/levels/TownLayouts.h"
#include "scene/world/TownInPlay.h"

namespace nighttest {
namespace {

using Target = scene::NightGuide::Target;

class NightGuideTest : public NightFixture {
  protected:
    scene::NightGuide& guide() { return *scene::NightGuide::Instance; }

    // One frame of a walker who follows the trail a few steps ahead.
    void stepAlongTrail() {
        const engine::Vector3 aim = guide().trailAhead(4.0f);
        hold(aim.x - at().x, aim.z - at().z);
        rig.step();
    }

    // The home screen of the level's town on a screen of this size, its camera come to rest.
    void homeScreenOf(int level, int width, int height) {
        engine::Screen::set(width, height);
        scene::TownInPlay::choose(scene::TownCode::of(level));
        launch();
        rig.runFor(1.2);
    }

    // Carries the output cable in hand into the nearest open socket the guide marks.
    void plugMarkedSocket() {
        ASSERT_EQ(guide().target(), Target::Socket);
        const engine::Vector3 socket = guide().targetPosition();
        ASSERT_TRUE(walkTo(
            socket, [&] { return !hand().ropEnd; }, 20.0))
            << "not plugged";
    }
};

// A fresh install's first night: the guide marks the charged battery right by the character,
// then the transformer, then a socket; the counters show and the lit one ticks with a "+1",
// a chime and a buzz.
TEST_F(NightGuideTest, TheGuideLeadsThroughTheFirstNightAndTheCounterTicks) {
    launch();
    playToNight();
    rig.steps(2);
    ASSERT_EQ(guide().target(), Target::Battery);
    const engine::Vector3 first = UnlockManager::Instance->btryList.front()->transform().position();
    EXPECT_NEAR(guide().targetPosition().x, first.x, 0.5f) << "the charged battery is marked";
    EXPECT_TRUE(guide().targetOnScreen());
    EXPECT_FALSE(guide().arrowShown());
    EXPECT_FALSE(guide().noticeShown()) << "a charged battery waits: nothing to warn of";
    const auto* counter = rig.scene().find("LitCounter")->component<engine::Label>();
    EXPECT_TRUE(counter->sceneObject().activeInHierarchy());
    EXPECT_EQ(counter->text(), "lit 0 / 5");
    EXPECT_TRUE(rig.scene().find("NightLeft")->activeInHierarchy());
    EXPECT_TRUE(rig.scene().find("GuideBeacon")->activeInHierarchy());

    ASSERT_TRUE(
        walkTo(first + engine::Vector3{0, 0, 2}, [&] { return hand().ropEnd.get() != nullptr; }));
    rig.step();
    EXPECT_EQ(guide().target(), Target::Transformer);
    takeOutputCable();
    rig.step();
    const size_t buzzes = rig.vibration.calls.size();
    plugMarkedSocket();
    rig.steps(2);
    EXPECT_EQ(counter->text(), "lit 1 / 5");
    EXPECT_GT(counter->sceneObject().component<engine::RectTransform>()->scale().x, 1.01f)
        << "the counter pops as it ticks";
    const auto* feedback = rig.scene().firstComponent<scene::LitFeedback>();
    ASSERT_NE(feedback, nullptr);
    EXPECT_EQ(feedback->popsShown(), 1);
    EXPECT_GT(rig.vibration.calls.size(), buzzes);
    ASSERT_TRUE(feedback->chime);
    EXPECT_GT(rig.audio.audibleGain(*feedback->chime->clip), 0.0f) << "the chime is heard";
    // The pop is gone a little later.
    rig.runFor(1.5);
    EXPECT_EQ(feedback->popsShown(), 0);
}

// Far from its target, the guide points at it from the screen's edge.
TEST_F(NightGuideTest, AnOffScreenTargetGetsAnEdgeArrowPointingAtIt) {
    launch();
    playToNight();
    player()->component<engine::Rigidbody>()->setPosition({24, 0, 120});
    rig.runFor(1.5);  // the camera catches up
    ASSERT_EQ(guide().target(), Target::Battery);
    ASSERT_FALSE(guide().targetOnScreen());
    ASSERT_TRUE(guide().arrowShown());
    const engine::Vector3 to = guide().targetPosition() - at();
    const float length = std::sqrt(to.x * to.x + to.z * to.z);
    const engine::Vector2 d = guide().arrowDirection();
    EXPECT_GT((d.x * to.x + d.y * to.z) / length, 0.8f) << "the arrow points toward the battery";
    const auto* arrow = rig.scene().find("GuideArrow")->component<engine::RectTransform>();
    const engine::Vector2 p = arrow->screenPosition();
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    EXPECT_TRUE(p.x < w * 0.1f || p.x > w * 0.9f || p.y < h * 0.1f || p.y > h * 0.75f)
        << "at the edge, not at " << p.x << "," << p.y;
}

TEST_F(NightGuideTest, AnEmptyBatterySaysSoWhenTouched) {
    launch();
    playToNight();
    const Battery& middle = *UnlockManager::Instance->btryList[1];
    ASSERT_EQ(middle.Electicity, 0.0f);
    ASSERT_TRUE(walkTo(middle.transform().position() + engine::Vector3{0, 0, 2},
                       [&] { return guide().noticeShown(); }));
    EXPECT_EQ(guide().noticeMessage(), scene::EmptyBatteryNotice::kMessage);
    EXPECT_EQ(rig.scene().find("NoticeText")->component<engine::Label>()->text(),
              scene::EmptyBatteryNotice::kMessage);
    EXPECT_FALSE(hand().ropEnd);
    rig.runFor(3.0);
    EXPECT_FALSE(guide().noticeShown());
}

// A night with no charged battery says so as it falls, instead of pointing nowhere.
TEST_F(NightGuideTest, ANightWithoutChargeSaysSoAtNightfall) {
    launch();
    rig.runFor(1.2);
    tap("PlayButton");
    for (const auto& battery : UnlockManager::Instance->btryList) {
        battery->Electicity = 0.0f;
    }
    TimeController::Instance->currentTime += TimeController::HoursToSpan(13.0);
    rig.steps(5);
    ASSERT_FALSE(TimeController::Instance->IsDay());
    EXPECT_EQ(guide().target(), Target::None);
    EXPECT_TRUE(guide().noticeShown());
    EXPECT_EQ(guide().noticeMessage(), scene::NightGuide::kNoChargeMessage);
}

// The price stands over each zone; standing on one fills it; the reveal camera takes over
// from the night camera.
// A pay zone never drains by accident: walking across it, or stopping on it for less than its
// hold time and walking on, takes no coins; its price follows the income.
TEST_F(NightGuideTest, PayZonesTakeNothingFromAWalkerWhoDoesNotStop) {
    launch();
    playToNight();
    std::vector<UnlockButton*> zones;
    rig.scene().allComponents(zones);
    ASSERT_FALSE(zones.empty());
    UnlockButton& zone = *zones.front();
    const auto& look = *zone.sceneObject().component<scene::PayZoneLook>();
    EXPECT_GE(look.price, UnlockManager::Instance->MoneyValue * look.priceCharges);
    const int32_t coins = UiManager::TotalCoins();
    const engine::Vector3 pad = zone.transform().position();
    const auto onPad = [&] { return engine::Vector3::flatDistance(at(), pad) < 0.7f; };
    ASSERT_TRUE(walkTo(pad, onPad));
    // Half the hold, then on across the pad and off it.
    rig.runFor(look.holdSeconds * 0.5);
    EXPECT_GT(look.holdShare(), 0.0f);
    const engine::Vector3 beyond = pad + (pad - scene::tuning::kTransformerPos) * 0.5f;
    ASSERT_TRUE(walkTo(beyond, [&] { return engine::Vector3::flatDistance(at(), pad) > 4.0f; }));
    rig.steps(3);
    EXPECT_EQ(look.holdShare(), 0.0f) << "stepping off empties the ring";
    EXPECT_EQ(UiManager::TotalCoins(), coins);
    EXPECT_EQ(zone.unlockPrice, look.price);
}

TEST_F(NightGuideTest, PayZonesShowTheirPriceFillAndTheirReveal) {
    launch();
    playToNight();
    std::vector<UnlockButton*> zones;
    rig.scene().allComponents(zones);
    ASSERT_EQ(zones.size(), 2u);
    for (const UnlockButton* zone : zones) {
        ASSERT_TRUE(zone->unlockText);
        EXPECT_EQ(zone->unlockText->text(), std::to_string(zone->unlockPrice));
    }
    UnlockButton& zone = *zones.front();
    const auto& look = *zone.sceneObject().component<scene::PayZoneLook>();
    ASSERT_TRUE(walkTo(zone.transform().position(), [&] {
        const engine::Vector3 d = at() - zone.transform().position();
        return d.x * d.x + d.z * d.z < 0.5f;
    }));
    // Standing still fills the ring first; the zone takes nothing until it is full.
    rig.steps(5);
    EXPECT_GT(look.holdShare(), 0.0f);
    EXPECT_LT(look.holdShare(), 1.0f);
    EXPECT_EQ(look.paidShare(), 0.0f);
    rig.runFor(look.holdSeconds);
    EXPECT_GT(look.paidShare(), 0.0f);
    EXPECT_NE(zone.unlockText->text(), std::to_string(look.price));
    rig.runFor(2.5);
    EXPECT_EQ(look.paidShare(), 1.0f) << "paid in about two seconds, whatever the price";
    EXPECT_EQ(look.camera->priority(), scene::PayZoneLook::kShownPriority) << "the reveal shows";
    rig.runFor(3.0);
    EXPECT_EQ(look.camera->priority(), 5);
}

// The prices and reward icons matter only to the night's walk: they stay off the home screen
// by day and by night, show once the night is played, and go with the success screen.
TEST_F(NightGuideTest, PayZoneSignsShowOnlyWhileTheNightIsPlayed) {
    launch();
    std::vector<UnlockButton*> zones;
    rig.scene().allComponents(zones);
    ASSERT_EQ(zones.size(), 2u);
    const auto signsShown = [&] {
        int shown = 0;
        for (const UnlockButton* zone : zones) {
            shown += zone->unlockText->sceneObject().activeInHierarchy() ? 1 : 0;
            const engine::Transform* icon = zone->transform().find("RewardIcon");
            shown += icon != nullptr && icon->child(0).sceneObject().activeInHierarchy() ? 1 : 0;
        }
        return shown;
    };
    EXPECT_EQ(signsShown(), 0) << "home screen by day";
    TimeController::Instance->currentTime += TimeController::HoursToSpan(13.0);
    rig.steps(3);
    ASSERT_FALSE(TimeController::Instance->IsDay());
    EXPECT_EQ(signsShown(), 0) << "home screen by night";
    rig.runFor(1.2);
    tap("PlayButton");
    rig.steps(3);
    EXPECT_EQ(signsShown(), 4) << "the night in play";
    UiManager::Instance->SetStateOfGame(GameState::Win);
    rig.steps(3);
    EXPECT_EQ(signsShown(), 0) << "success screen";
}

// The lit sockets and the plugged battery cable of the level come back after a reload, with
// the allowance they earned; the voltage stays as saved.
TEST_F(NightGuideTest, LitSocketsAndPluggedCablesSurviveAReload) {
    launch();
    playToNight();
    takeOutputCable();
    rig.step();
    plugMarkedSocket();
    rig.steps(3);
    ASSERT_EQ(RopManager::Instance->houseLighted, 1);
    const int32_t voltage = UnlockManager::Instance->VoltageValue;
    EXPECT_EQ(engine::Prefs::get(scene::NightProgress::kCablesKey, 0), 1);
    const int32_t lit = engine::Prefs::get(scene::NightProgress::kLitKey, 0);
    EXPECT_NE(lit, 0);

    launch();
    rig.steps(3);
    EXPECT_EQ(RopManager::Instance->houseLighted, 1);
    EXPECT_EQ(UnlockManager::Instance->VoltageValue, voltage);
    const auto* feedback = rig.scene().firstComponent<scene::LitFeedback>();
    ASSERT_NE(feedback, nullptr);
    int litNow = 0;
    for (size_t k = 0; k < feedback->sockets.size(); ++k) {
        const auto& socket = feedback->sockets[k];
        const bool isLit =
            (socket.house && !socket.house->isOpen) || (socket.pump && !socket.pump->isOpen);
        EXPECT_EQ(isLit, ((lit >> k) & 1) != 0) << "socket " << k;
        litNow += isLit ? 1 : 0;
    }
    EXPECT_EQ(litNow, 1);
    EXPECT_EQ(feedback->popsShown(), 0) << "a restored socket makes no fuss";
    EXPECT_EQ(scene::NightGuide::Instance->ticks(), 0);
    EXPECT_EQ(scene::NightGuide::Instance->litCount(), 1);
    const Transformer* hub = rig.scene().firstComponent<Transformer>();
    EXPECT_TRUE(hub->partSpark01->activeSelf()) << "the battery cable is back in";
    // An older save without the new keys loads as before.
    engine::Prefs::set(scene::NightProgress::kLevelKey, 0);
    launch();
    rig.steps(3);
    EXPECT_EQ(RopManager::Instance->houseLighted, 0);
}

// On screens from 9:21 to 4:3 the day overview keeps every slot and battery in view, and the
// night camera keeps a carried cable's start in view.
TEST_F(NightGuideTest, TheCamerasFitEveryScreenShape) {
    const int shapes[3][2] = {{720, 1680}, {720, 1280}, {1024, 768}};
    for (const auto& shape : shapes) {
        SCOPED_TRACE(testing::Message() << shape[0] << "x" << shape[1]);
        engine::Screen::set(shape[0], shape[1]);
        launch();
        rig.runFor(1.2);
        tap("PlayButton");
        rig.runFor(2.0);
        const engine::Camera& camera = *engine::Camera::main();
        // Above the upgrade panel, whose share of the height depends on the shape.
        const engine::SceneObject* panel = rig.scene().find("UpgradePanel");
        ASSERT_NE(panel, nullptr);
        const float panelTop = panel->component<engine::RectTransform>()->screenRect().yMax() /
                               static_cast<float>(shape[1]);
        EXPECT_GT(panelTop, 0.1f);
        for (const auto& slot : UnlockManager::Instance->AvilableSlots) {
            const engine::Vector3 v = camera.worldToViewportPoint(slot->transform().position());
            EXPECT_TRUE(v.x > 0.0f && v.x < 1.0f && v.y > panelTop && v.y < 1.0f)
                << slot->sceneObject().name() << " at " << v.x << "," << v.y;
        }
        for (const auto& battery : UnlockManager::Instance->btryList) {
            for (float dx : {-4.0f, 4.0f}) {
                const engine::Vector3 v = camera.worldToViewportPoint(
                    battery->transform().position() + engine::Vector3{dx, 0, 0});
                EXPECT_TRUE(v.x > 0.0f && v.x < 1.0f && v.y > 0.0f && v.y < 1.0f)
                    << v.x << "," << v.y;
            }
        }
    }
    engine::Screen::set(720, 1280);
    launch();
    playToNight();
    takeOutputCable();
    for (int i = 0; i < 6 * 60; ++i) {
        hold(1, 0.3f);
        rig.step();
    }
    const auto* framing = rig.scene().firstComponent<scene::NightFraming>();
    ASSERT_NE(framing, nullptr);
    engine::Vector3 start;
    ASSERT_TRUE(framing->cableStart(start));
    EXPECT_GT(framing->zoom(), 1.05f);
    const engine::Camera& camera = *engine::Camera::main();
    for (const engine::Vector3 end : {start, at()}) {
        const engine::Vector3 v = camera.worldToViewportPoint(end);
        EXPECT_TRUE(v.z > 0 && v.x > 0.0f && v.x < 1.0f && v.y > 0.0f && v.y < 1.0f)
            << v.x << "," << v.y;
    }
    release();
}

// A level's new thing is taught once: a moment into its first night the guide's notice says
// it; after a reload and on the level's next night it is not said again, and a level with
// nothing new says nothing of the kind.
TEST_F(NightGuideTest, ANewThingIsTaughtOnItsFirstNightOnly) {
    struct Case {
        int level;
        bool taught;
    };
    const std::string bridges = scene::TownLayouts::forLevel(21).lesson;
    ASSERT_FALSE(bridges.empty());
    for (const Case c : {Case{21, true}, Case{22, false}}) {
        SCOPED_TRACE(testing::Message() << "level " << c.level);
        const scene::TownLayout town = scene::TownLayouts::forLevel(c.level);
        scene::TownInPlay::choose(scene::TownCode::of(c.level));
        launch();
        playToNight();
        rig.runFor(2.0);
        const scene::NightGuide& guide = *scene::NightGuide::Instance;
        EXPECT_EQ(guide.noticeMessage() == town.lesson && !town.lesson.empty(), c.taught)
            << guide.noticeMessage();
        launch();
        playToNight();
        rig.runFor(2.0);
        EXPECT_NE(scene::NightGuide::Instance->noticeMessage(), bridges);
    }
}

// The sun's disc stands beyond the town, however far the town reaches: wherever it is on its
// path, a house that covers it on the screen is nearer the camera and so drawn over it.
TEST_F(NightGuideTest, TheSunGoesDownBehindTheHousesOfEveryTown) {
    const int shapes[][2] = {{390, 844}, {720, 1280}, {844, 390}};
    for (int level : {1, 2, 3, 5}) {
        const scene::TownLayout town = scene::TownLayouts::forLevel(level);
        std::vector<engine::Vector3> houses;
        for (const auto* list : {&town.sites, &town.quietHouses}) {
            for (const scene::TownLayout::Site& site : *list) {
                houses.push_back(site.position + engine::Vector3{0, 2, 0});
                houses.push_back(site.position + engine::Vector3{0, 5, 0});
            }
        }
        for (const auto& shape : shapes) {
            SCOPED_TRACE(testing::Message()
                         << "level " << level << ", " << shape[0] << "x" << shape[1]);
            homeScreenOf(level, shape[0], shape[1]);
            const engine::Camera& camera = *engine::Camera::main();
            const engine::Transform& sunRig = rig.scene().find("SunRig")->transform();
            const float radius = 5.0f * sunRig.localScale().x;
            const engine::Vector3 eye = camera.transform().position();
            int behind = 0;
            for (float x = 0.0f; x >= SunMovement::kEveningX; x -= 3.0f) {
                const float y = x >= SunMovement::kMorningX
                                    ? SunMovement::kMorningY * x / SunMovement::kMorningX
                                    : SunMovement::kMorningY * (x - SunMovement::kEveningX) /
                                          (SunMovement::kMorningX - SunMovement::kEveningX);
                const engine::Vector3 sun =
                    sunRig.position() + engine::Vector3{x, y, 0} * sunRig.localScale().x;
                const engine::Vector3 s = camera.worldToViewportPoint(sun);
                const engine::Vector3 rim =
                    camera.worldToViewportPoint(sun + camera.transform().right() * radius);
                const float reach = std::abs(rim.x - s.x) * static_cast<float>(shape[0]);
                for (const engine::Vector3& house : houses) {
                    const engine::Vector3 h = camera.worldToViewportPoint(house);
                    const float dx = (h.x - s.x) * static_cast<float>(shape[0]);
                    const float dy = (h.y - s.y) * static_cast<float>(shape[1]);
                    if (dx * dx + dy * dy < reach * reach &&
                        engine::Vector3::distance(house, eye) >
                            engine::Vector3::distance(sun, eye)) {
                        ++behind;
                    }
                }
            }
            EXPECT_EQ(behind, 0) << "houses the sun is drawn over";
        }
    }
    engine::Screen::set(720, 1280);
}

// The home screen frames the whole town and the station on every screen shape, portrait and
// landscape: every corner of the town and every slot in view, and between them they take a
// good part of the screen's height (no band of bare ground a third of the screen).
TEST_F(NightGuideTest, TheHomeScreenFramesEveryTownAndTheStation) {
    const int shapes[][2] = {{720, 1680}, {720, 1280}, {768, 1024}, {1024, 768}, {1680, 720}};
    for (int level : {1, 5, 20, 40}) {
        const scene::TownLayout town = scene::TownLayouts::forLevel(level);
        std::vector<engine::Vector3> corners;
        for (float side : {-1.0f, 1.0f}) {
            corners.push_back({side * (town.halfWidth - 2.0f), 0, town.roadZ});
            corners.push_back({side * (town.halfWidth - 2.0f), 0, town.farZ - 2.0f});
        }
        for (const auto& shape : shapes) {
            SCOPED_TRACE(testing::Message()
                         << "level " << level << ", " << shape[0] << "x" << shape[1]);
            homeScreenOf(level, shape[0], shape[1]);
            const engine::Camera& camera = *engine::Camera::main();
            float low = 1.0f;
            float high = 0.0f;
            std::vector<engine::Vector3> kept = corners;
            for (const auto& slot : UnlockManager::Instance->AvilableSlots) {
                kept.push_back(slot->transform().position());
            }
            for (const engine::Vector3& p : kept) {
                const engine::Vector3 v = camera.worldToViewportPoint(p);
                EXPECT_TRUE(v.z > 0 && v.x > 0.0f && v.x < 1.0f && v.y > 0.0f && v.y < 1.0f)
                    << p.x << "," << p.z << " at " << v.x << "," << v.y;
                low = std::min(low, v.y);
                high = std::max(high, v.y);
            }
            // Most of the band between the bars, and none of the station under the buttons.
            const auto* framing = LevelManager::Instance->ThisLevel->cameraMain->sceneObject()
                                      .component<scene::DayFraming>();
            ASSERT_NE(framing, nullptr);
            const scene::ViewBox band =
                framing->boxFor(static_cast<float>(shape[0]) / static_cast<float>(shape[1]));
            EXPECT_GT(high - low, 0.7f * (band.top - band.bottom));
            EXPECT_GT(low, band.bottom - 0.01f);
        }
    }
    engine::Screen::set(720, 1280);
}

}  // namespace
}  // namespace nighttest

namespace nighttest {
namespace {

// From the first morning hour to the last, the first panel shows its face to the day camera.
TEST_F(NightGuideTest, PanelsFaceTheDayCameraAtEveryHour) {
    launch();
    rig.runFor(1.2);
    tap("PlayButton");
    tap("UnlockButton");
    const engine::SceneObject* face = rig.scene().find("PanelFace");
    ASSERT_NE(face, nullptr);
    for (float hour = 6.5f; hour < 18.0f; hour += 1.5f) {
        rig.runFor(1.5);  // 25 game minutes, enough for the tilt to follow
        const engine::Vector3 normal = face->transform().up();
        const engine::Vector3 toCamera = engine::Camera::main()->transform().forward() * -1.0f;
        EXPECT_GT(engine::Vector3::dot(normal, toCamera), 0.3f)
            << "at " << TimeController::Instance->Hour() << ":00";
        TimeController::Instance->currentTime += TimeController::HoursToSpan(1.0);
    }
}

}  // namespace
}  // namespace nighttest

namespace nighttest {
namespace {

// The ground a walker cannot stand on: the footprints of everything solid (the character
// excepted, and what lies flat).
bool insideSolid(engine::Scene& scene, engine::Vector3 p) {
    std::vector<engine::Collider*> colliders;
    scene.allComponents(colliders);
    for (const engine::Collider* c : colliders) {
        const engine::Bounds& b = c->bounds();
        if (c->isTrigger || c->sceneObject().compareTag("Player") || b.max().y < 0.3f ||
            b.size().x > 100.0f) {
            continue;
        }
        if (p.x > b.min().x && p.x < b.max().x && p.z > b.min().z && p.z < b.max().z) {
            return true;
        }
    }
    return false;
}

// On a generated town with back-row houses straight behind front-row ones, fences and a hedge,
// the guide's trail leads around everything solid to each socket it marks, a socket stays
// marked until lit (no flipping to another as near), and a walker who only follows the trail a
// few steps ahead, back to the transformer and out again, lights socket after socket.
TEST_F(NightGuideTest, TheTrailGoesRoundSolidsAndTheChosenSocketStaysUntilLit) {
    engine::Prefs::set("Level", 1);
    engine::Prefs::set("LvlDisplay", 6);
    launch();
    playToNight();
    takeOutputCable();
    rig.step();
    ASSERT_GT(guide().socketCount(), 5) << "a generated town";
    constexpr int kSockets = 6;
    int farthest = 0;
    for (int lit = guide().litCount(); lit < kSockets; lit = guide().litCount()) {
        ASSERT_EQ(guide().target(), Target::Socket);
        const engine::Vector3 chosen = guide().targetPosition();
        farthest = std::max(farthest, static_cast<int>(engine::Vector3::flatDistance(
                                          chosen, scene::tuning::kTransformerPos)));
        for (int frame = 0; guide().litCount() == lit; ++frame) {
            ASSERT_LT(frame, 60 * 20) << "socket " << lit + 1 << " not reached along the trail";
            if (frame % 15 == 0) {
                for (const engine::Vector3& dot : guide().trail()) {
                    ASSERT_FALSE(insideSolid(rig.scene(), dot))
                        << "a trail dot at " << dot.x << ", " << dot.z << " stands in a solid";
                }
                ASSERT_LT(engine::Vector3::flatDistance(guide().targetPosition(), chosen), 0.01f)
                    << "the marked socket changed before it was lit";
            }
            stepAlongTrail();
        }
        // Back along the trail into the transformer for the next cable.
        for (int frame = 0; !hand().calcLength && guide().litCount() < kSockets; ++frame) {
            ASSERT_LT(frame, 60 * 20) << "the transformer not reached along the trail";
            stepAlongTrail();
        }
        release();
        rig.step();
    }
    EXPECT_GT(farthest, 15) << "the walk reached beyond the first row";
}

// A walker who runs past the marked socket (round the far side of the pump, or beside it) is
// led back to it from where it stands, round the pump, not back to the transformer to come out
// along the cable's first way again.
TEST_F(NightGuideTest, AfterOvershootingASocketTheTrailLeadsStraightBackToIt) {
    launch();
    playToNight();
    // Only the pump is open: it is the socket the output cable is for.
    std::vector<Holder*> houses;
    rig.scene().allComponents(houses);
    for (Holder* house : houses) {
        house->isOpen = false;
    }
    takeOutputCable();
    rig.steps(2);
    ASSERT_EQ(guide().target(), Target::Socket);
    const engine::Vector3 socket = guide().targetPosition();
    // Along the trail to the socket's doorstep, short of plugging in.
    for (int frame = 0; engine::Vector3::flatDistance(at(), socket) > 4.0f; ++frame) {
        ASSERT_LT(frame, 60 * 20) << "the socket not reached along the trail";
        stepAlongTrail();
    }
    release();
    rig.step();
    std::vector<HolderPump*> pumps;
    rig.scene().allComponents(pumps);
    ASSERT_FALSE(pumps.empty());
    const engine::Vector3 pump = pumps.front()->transform().position();
    const engine::Vector3 hub = scene::tuning::kTransformerPos;
    auto* body = player()->component<engine::Rigidbody>();
    const engine::Vector3 beyond = pump + (pump - socket).normalized() * 5.0f;
    const engine::Vector3 side = (pump - socket).normalized();
    const engine::Vector3 across{side.z, 0, -side.x};
    for (const engine::Vector3 spot : {beyond, beyond + across * 4.0f, beyond - across * 4.0f,
                                       socket + across * 7.0f, socket - across * 7.0f}) {
        SCOPED_TRACE(testing::Message() << "at " << spot.x << ", " << spot.z);
        body->setPosition({spot.x, at().y, spot.z});
        rig.steps(3);
        const std::vector<engine::Vector3>& trail = guide().trail();
        ASSERT_FALSE(trail.empty());
        float nearestHub = 1e9f;
        for (const engine::Vector3& dot : trail) {
            nearestHub = std::min(nearestHub, engine::Vector3::flatDistance(dot, hub));
        }
        EXPECT_GT(nearestHub, engine::Vector3::flatDistance(socket, hub) * 0.5f)
            << "the trail goes back toward the transformer";
        EXPECT_LT(guide().trailLength(), 25.0f);
    }
}

// What the day bought shows at night, and dawn ends an unfinished night: the battery level the
// upgrade bought lengthens every cable and the night's HUD names it; at sunrise the batteries
// are drawn down (so the day's deliveries pay again) and a card says how far the town is, what
// carries over and what the next night needs.
TEST_F(NightGuideTest, TheBatteryLevelShowsAtNightAndDawnEndsTheNightWithACard) {
    engine::Prefs::set("BatteryUpLevel", 3);
    launch();
    playToNight();
    rig.steps(2);
    const auto* gift = rig.scene().find("BatteryGift")->component<engine::Label>();
    EXPECT_TRUE(gift->sceneObject().activeInHierarchy());
    // Three purchases: the button counts Lv 4, and so does the night.
    EXPECT_EQ(gift->text(), "Battery Lv 4: cables +12");
    // On a card of its own, over the batteries' glowing cable ends; no walk bonus, no card.
    ASSERT_NE(scene::NightPower::Instance.get(), nullptr);
    const scene::NightPower& power = *scene::NightPower::Instance;
    EXPECT_TRUE(power.batteryCard->activeInHierarchy());
    EXPECT_EQ(gift->transform().parent(), &power.batteryCard->transform());
    EXPECT_FALSE(power.panelCard->activeInHierarchy());
    EXPECT_EQ(scene::NightPower::Instance->appliedCableOffset(), 12) << "the first town asks none";
    EXPECT_EQ(RopManager::Instance->ropLengthCurrent, scene::tuning::kRopeLengthPerLevel[0] + 12);

    takeOutputCable();
    rig.step();
    plugMarkedSocket();
    for (const engine::Ref<Battery>& battery : UnlockManager::Instance->btryList) {
        battery->Electicity = 50.0f;
    }
    TimeController::Instance->currentTime += TimeController::HoursToSpan(11.5);
    rig.steps(5);
    ASSERT_TRUE(TimeController::Instance->IsDay());
    for (const engine::Ref<Battery>& battery : UnlockManager::Instance->btryList) {
        EXPECT_EQ(battery->Electicity, scene::tuning::kBatteryChargeAtDawn);
    }
    const scene::DawnCard& card = *scene::DawnCard::Instance;
    EXPECT_TRUE(card.shown());
    EXPECT_EQ(card.litText(), "1 / 5 lit, 4 to go (1 tonight)");
    EXPECT_EQ(rig.scene().find("DawnCarry")->component<engine::Label>()->text(),
              scene::DawnCard::kCarriesOver);
    EXPECT_FALSE(card.needText().empty());
    rig.runFor(card.seconds + 0.5);
    EXPECT_FALSE(card.shown()) << "the card goes by itself";
}

// The battery level the night's texts name is the one the day's button counts ("Lv 1" before
// any purchase): a fresh install's unfinished first night asks for the button's next level.
TEST_F(NightGuideTest, TheNightNamesBatteryLevelsAsTheButtonCountsThem) {
    launch();
    playToNight();
    rig.steps(2);
    const auto* gift = rig.scene().find("BatteryGift")->component<engine::Label>();
    EXPECT_EQ(gift->text(), "Battery Lv 1: cables +0");
    TimeController::Instance->currentTime += TimeController::HoursToSpan(12.5);
    rig.steps(5);
    ASSERT_TRUE(TimeController::Instance->IsDay());
    const auto* next = rig.scene().find("BatteryButton")->transform().find("Next");
    ASSERT_NE(next, nullptr);
    const std::string button = next->sceneObject().component<engine::Label>()->text();
    EXPECT_EQ(button, "2");
    EXPECT_EQ(scene::DawnCard::Instance->needText(),
              "Buy Battery Lv " + button + " for a longer cable");
}

// The cables a battery level gives, against what each town asks (one level more every second
// town from level 3, up to the cap).
TEST(NightPowerTable, BatteryLevelsAgainstWhatTheTownAsks) {
    struct Case {
        int32_t battery;
        int32_t level;
        int32_t offset;
    };
    constexpr int32_t k = scene::tuning::kCablePerBatteryLevel;
    const Case cases[] = {{0, 1, 0},       {0, 2, 0},
                          {0, 3, -k},      {1, 3, 0},
                          {2, 4, k},       {0, 5, -2 * k},
                          {3, 20, -5 * k}, {0, 1000, -scene::tuning::kBatteryAskedCap * k}};
    for (const Case& c : cases) {
        EXPECT_EQ(scene::NightPower::cableOffset(c.battery, c.level), c.offset)
            << "battery " << c.battery << ", level " << c.level;
    }
}

}  // namespace
}  // namespace nighttest
