#pragma once

#include <array>
#include <cstdint>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

// Every number a designer tunes, in one place. World units are metres-ish (the character is
// about 2 tall); hours are hours of the game clock; seconds are real seconds unless noted;
// prices and incomes are coins. The station's battery line (z = 75.5) and the pipes' full
// reach (62) are fixed by the slots; everything else here is free to change.
namespace scene::tuning {

// --- Clock ----------------------------------------------------------------------------------
// Every launch starts just after sunrise, so the first thing a player sees is a working day.
inline constexpr float kStartHour = 6.5f;
inline constexpr float kSunriseHour = 6.0f;
inline constexpr float kSunsetHour = 18.0f;
// Light: a top face in full sun gets ambient + sun + second sun, which should land near 1 so
// flat colours keep their hue instead of burning out; sides facing away keep the ambient only
// and read a step darker, which is all the shading a low-poly town needs.
inline constexpr float kSunIntensity = 0.6f;
inline constexpr float kSun2Intensity = 0.12f;
inline constexpr float kMoonIntensity = 0.4f;
inline constexpr engine::Color kSunColor{1.0f, 0.95f, 0.86f, 1.0f};
inline constexpr engine::Color kSun2Color{1.0f, 0.92f, 0.78f, 1.0f};
inline constexpr engine::Color kMoonColor{0.55f, 0.65f, 1.0f, 1.0f};
inline constexpr engine::Color kDayAmbient{0.44f, 0.47f, 0.54f, 1.0f};
inline constexpr engine::Color kNightAmbient{0.15f, 0.17f, 0.3f, 1.0f};
// Sky and fog: a clean blue in the morning toward a dusky blue at sunset. The clock holds the
// evening colour after sunset until 3:00 and the morning one from then to sunrise, so the
// evening colour is the one most nights show: it is kept dim, and the afternoon blend of the
// two still reads as daylight blue.
inline constexpr engine::Color kSkyMorning{0.45f, 0.74f, 0.98f, 1.0f};
inline constexpr engine::Color kSkyEvening{0.3f, 0.38f, 0.7f, 1.0f};
// The sun disc by midday and toward morning and evening, and its halo. The warmer pair is
// also what a day started after the morning shows until sunset, so it must read as a sun too;
// above 1 the filmic curve keeps the disc bright and still coloured.
inline constexpr engine::Color kSunBright{1.5f, 1.25f, 0.4f, 1.0f};
inline constexpr engine::Color kSunHaloBright{1.0f, 0.8f, 0.35f, 0.9f};
inline constexpr engine::Color kSunDark{1.8f, 0.85f, 0.25f, 1.0f};
inline constexpr engine::Color kSunHaloDark{1.0f, 0.55f, 0.2f, 0.8f};
// Where the sun's path is laid out and the day camera it is seen from (world units), and the
// share of the way the rig is drawn in toward the camera: short of the fog (kFogStart). The
// path runs right of the screen's middle under the day bar, clear of the counters, the title
// and the lessons, and where it rises it is still on a narrow phone.
inline constexpr engine::Vector3 kSunRigAt{47.0f, 13.0f, 190.0f};
inline constexpr engine::Vector3 kSunSeenFrom{0.0f, 41.0f, 0.0f};
inline constexpr float kSunRigScale = 0.6f;
// Fog fades the far ground into the sky colour, so the horizon has no edge; it starts beyond
// the town, so nothing the player works with is dimmed (metres from the camera).
inline constexpr float kFogStart = 140.0f;
inline constexpr float kFogEnd = 330.0f;

// --- Cameras --------------------------------------------------------------------------------
// The day overview sits at this offset (world axes) from the centre of what it keeps in view
// (the level's origin, the batteries and the transformer: about (0, 0, 45)), tilted down by
// kDayCamPitch degrees. On a portrait screen that puts the panel row just above the upgrade
// buttons with all eight slots across, the town in the upper half and a band of hazy ground
// and sky at the top.
inline constexpr engine::Vector3 kDayCamOffset{0.0f, 41.0f, -45.0f};
inline constexpr float kDayCamPitch = 29.5f;
inline constexpr float kDayCamFieldOfView = 65.0f;  // vertical, degrees
inline constexpr float kCloseCamFieldOfView = 55.0f;
// The night camera rides this far behind and above the character (world axes, so the
// joystick's "up" stays the world's +z); it looks down about 50 degrees, steep enough that the
// night frame is all ground and lamps, far enough out to show the sockets around.
inline constexpr engine::Vector3 kNightCamOffset{0.0f, 21.0f, -16.0f};

// --- Economy --------------------------------------------------------------------------------
// A fresh install has 10000 coins (the flow's default); the first unlock is affordable at
// once, and a player who spends on panels only has all eight on the fifth day (the ctest
// AutoplayUnlocksFillTheStation holds it to days 4 to 6). Panel prices grow by a share, so
// the later panels cost about what two nights' awards and a day's deliveries bring.
inline constexpr int32_t kStartIncome = 150;  // coins per battery charge tick
// The voltage figure is the station's capacity left tonight: at every level's start it is
// the grid's own base plus what the panels give (5 a panel, and a merge gives back both
// panels' share and 10 more: 5, 20, 50, 110, 230 by panel level), and every lit house takes
// 5 of it. The base alone covers the largest town's houses (at most 23, 115 volts), so the
// figure never shows below 0.
inline constexpr int32_t kBaseVoltage = 120;
inline constexpr std::array<int32_t, 5> kPanelVoltage{5, 20, 50, 110, 230};
// A merged panel earns more than the two it replaces: it carries this many power movers on
// its pipe by panel level (each delivers on its own), so a merge pays from the first one.
inline constexpr std::array<int, 5> kMoversByPanelLevel{1, 3, 8, 21, 55};
// The batteries' top level: the upgrades past it change neither the look nor the interval,
// so the batteries come back at most at this level after a reload.
inline constexpr int32_t kTopBatteryLevel = 4;
inline constexpr int32_t kUnlockStartPrice = 1500;
inline constexpr int32_t kUnlockPricePercent = 35;  // each panel costs this much more
inline constexpr float kUnlockStartValue = 1.0f;    // panels shown on the button
inline constexpr float kUnlockValueStep = 1.0f;
inline constexpr int32_t kBatteryStartPrice = 3000;
inline constexpr int32_t kBatteryPricePercent = 80;
inline constexpr float kBatteryStartValue = 1.0f;  // battery level shown
inline constexpr float kBatteryValueStep = 1.0f;
inline constexpr int32_t kIncomeStartPrice = 2000;
// The income button's price grows by a fixed step: each purchase adds 100 to every delivery,
// so what it earns grows by a step too, and a purchase stays within a day's reach.
inline constexpr int32_t kIncomePriceStep = 2500;
inline constexpr float kIncomeStartValue = static_cast<float>(kStartIncome);
inline constexpr float kIncomeValueStep = 100.0f;  // the income button adds 100 per purchase
inline constexpr int32_t kMergeStartPrice = 2000;
inline constexpr int32_t kMergePriceStep = 2000;
// Added to the level's coin award on a win.
inline constexpr int32_t kLevelWinBonus = 500;
inline constexpr float kLevelWinStep = 1.0f;

// --- Station layout -------------------------------------------------------------------------
inline constexpr int kSlotCount = 8;
inline constexpr float kSlotSpacing = 5.0f;
// Slot rows start here; pipes grow from there to the battery line.
inline constexpr float kSlotZ = 40.0f;
inline constexpr float kBatteryLineZ = 75.5f;
inline constexpr float kPipeFullLength = 62.0f;
inline constexpr int kBatteryCount = 3;
// The order in which the slots (by place, left to right) unlock: the left three feed the left
// battery, the middle two the middle one, the right three the right one, and a battery stops
// taking charge at 100 a day, so unlocks take the batteries in turn, the middle first (it
// stands nearest the character at night).
inline constexpr std::array<int, kSlotCount> kUnlockOrder{3, 1, 6, 2, 5, 4, 0, 7};
inline constexpr float kBatterySpacing = 13.0f;
inline constexpr float kBatteryZ = 78.0f;
inline constexpr float kBatteryStartCharge = 0.0f;
// The first battery starts with some charge, and the character starts the first night in
// front of it: a fresh install's first night always has a charged battery nearest at hand.
inline constexpr float kFirstBatteryStartCharge = 10.0f;
// How far in front of a battery's casing its pick-up trigger reaches.
inline constexpr float kBatteryReach = 1.6f;
inline constexpr float kBatteryTriggerWidth = 13.0f;
inline constexpr int kLightPointsPerSlot = 4;
// The transformer stands between the station and the town.
inline constexpr engine::Vector3 kTransformerPos{0.0f, 0.0f, 90.0f};
inline constexpr int kTransformerInputs = 3;
inline constexpr float kTransformerTriggerRadius = 2.6f;  // how close counts as "at it"
// The transformer's cable points' trigger stands this far out from its solid body.
inline constexpr float kTransformerTriggerMargin = 0.6f;

// --- Cables ---------------------------------------------------------------------------------
// Rest length of a transformer cable; the allowance starts a little above it, so a cable
// goes taut (and the character is held back) just past the allowance.
inline constexpr float kOutputCableLength = 24.0f;
inline constexpr int kCableParticles = 24;
inline constexpr float kCableRadius = 0.12f;
// Cumulative lit sockets per allowance level, and the allowance of each level.
inline constexpr std::array<int, 8> kHousePerLevel{2, 4, 6, 8, 10, 12, 14, 16};
inline constexpr std::array<int, 9> kRopeLengthPerLevel{28, 31, 34, 37, 40, 43, 46, 49, 52};

// --- What the day buys the night -------------------------------------------------------------
// Every battery level lengthens the night's cables by this much (world units). A town asks for
// a battery level of its own (one more every second level, from level 3 up to the cap): its
// cables fall short by this much per missing level, so a station that never upgrades its
// batteries cannot reach the far sockets of later towns.
inline constexpr int32_t kCablePerBatteryLevel = 4;
inline constexpr int32_t kBatteryAskedCap = 8;
constexpr int32_t batteryAskedBy(int32_t level) {
    const int32_t asked = (level - 1) / 2;
    return asked < 0 ? 0 : (asked > kBatteryAskedCap ? kBatteryAskedCap : asked);
}
// No allowance falls below the transformer cable's own rest length and a little more.
inline constexpr int32_t kShortestAllowance = 26;
// The station's panels drive the character's walk at night: each panel adds this many percent
// of speed by its level (merged ones only: the eight first panels are every station's), up to
// a cap. Kept modest: a walk much faster carried the person-like scripted player (0.4 s
// reaction) past its turns and stalled it for nights.
inline constexpr std::array<int32_t, 5> kWalkPercentByPanelLevel{0, 4, 8, 12, 16};
inline constexpr int32_t kWalkPercentCap = 20;
// What the batteries keep at sunrise: the lit town drew them down overnight, so each day
// charges them again and a station earns every day, whether or not its night won the level.
inline constexpr float kBatteryChargeAtDawn = 0.0f;

// --- Coming back ----------------------------------------------------------------------------
// Time away pays what the station would have earned on its own at half the rate: the batteries
// fill once and stop (at most 300 deliveries a day), so a full stretch away pays half of that,
// 150 deliveries at the income per charge, reached after this many hours and no more.
inline constexpr int32_t kAwayFullHours = 3;
inline constexpr int32_t kAwayCharges = 150;
// Shorter stays away pay nothing and show no card.
inline constexpr int32_t kAwayLeastMinutes = 2;
// The first launch of each calendar day (UTC) pays this many deliveries' worth, at least
// kDailyLeast coins.
inline constexpr int32_t kDailyCharges = 60;
inline constexpr int32_t kDailyLeast = 1000;

// --- Character ------------------------------------------------------------------------------
inline constexpr float kPlayerSpeed = 11.0f;
inline constexpr float kPlayerTurnSpeed = 7.0f;
inline constexpr engine::Vector3 kPlayerStart{-13.0f, 0.0f, 84.0f};  // before the first battery
inline constexpr float kJoystickRadius = 110.0f;                     // canvas units
inline constexpr float kJoystickHandleLimit = 1.0f;

// --- Town -----------------------------------------------------------------------------------
inline constexpr float kSocketTriggerRadius = 2.2f;
inline constexpr float kPumpLightDelay = 0.4f;
inline constexpr float kCarSpeed = 7.0f;
inline constexpr float kCarWait = 2.0f;
inline constexpr float kLightDotSpeed = 6.0f;
inline constexpr int32_t kPayZonePrice = 2000;
// The playable ground of a level: from in front of the station's batteries to this far past
// the town's last row, and this far sideways past its outermost houses (beyond the car loop
// and the trees); a hedge marks the edge.
inline constexpr float kGroundNearZ = 81.2f;
inline constexpr float kEdgeBeyondFarRow = 8.0f;
inline constexpr float kEdgeBeyondTown = 8.0f;
inline constexpr float kParkedCarZ = 100.0f;
// The larger town keeps spare cables on a drum by its far left sockets (a pump and a lamp
// house beyond the first allowances' reach from the transformer).
inline constexpr engine::Vector3 kSpareDrumPos{-19.0f, 0.0f, 109.0f};
inline constexpr int kSpareCables = 2;

// --- Screens --------------------------------------------------------------------------------
inline constexpr float kTapTempoHold = 2.0f;  // seconds a tap keeps the clock fast
inline constexpr float kCameraSmoothTime = 0.6f;
inline constexpr float kCameraBlendTime = 0.6f;

// Money pop-ups: the "+" text over the rising coin, in canvas units of the 720 x 1280 layout.
inline constexpr int kPopUpFontSize = 40;
inline constexpr engine::Color kPopUpTextColor{1.0f, 0.86f, 0.2f, 1.0f};
inline constexpr float kPopUpFadeSeconds = 1.0f;

// The win screen: the town camera's place and aim, the coins that fly into the bar and the
// confetti over the lit town.
inline constexpr engine::Vector3 kWinCamPosition{0.0f, 48.0f, 60.0f};
inline constexpr engine::Vector3 kWinCamTarget{0.0f, 0.0f, 103.0f};
inline constexpr float kWinCamFieldOfView = 60.0f;
inline constexpr int kWinCoins = 8;
inline constexpr int kConfettiPieces = 36;
inline constexpr std::array<engine::Color, 5> kConfettiColours{{{1.0f, 0.82f, 0.25f, 1.0f},
                                                                {0.4f, 0.85f, 1.0f, 1.0f},
                                                                {1.0f, 0.45f, 0.5f, 1.0f},
                                                                {0.55f, 1.0f, 0.55f, 1.0f},
                                                                {1.0f, 1.0f, 1.0f, 1.0f}}};

// The tutorial's pointing hand (canvas units wide; half again as tall).
inline constexpr float kHandWidth = 64.0f;
inline constexpr engine::Color kHandSkin{1.0f, 0.86f, 0.72f, 1.0f};
inline constexpr engine::Color kHandSleeve{0.35f, 0.55f, 0.95f, 1.0f};

}  // namespace scene::tuning
