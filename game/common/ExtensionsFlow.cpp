// The game flow's group of Extensions: delayed calls, the level pick and the coin total.
#include <cstdint>
#include <limits>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/math/MathUtil.h"
#include "engine/prefs/Prefs.h"
#include "game/common/Extensions.h"
#include "game/flow/LevelManager.h"
#include "game/flow/UiManager.h"

namespace {

constexpr const char* kHighCoinsKey = "HighCoins";

// The routine behind Extensions::Wait. Arguments are copied into the routine's frame, so the
// callback lives as long as the wait.
engine::Routine ExecuteAction(float delay, engine::Callback action) {
    co_await engine::nextPhysicsStep();
    co_await engine::waitSeconds(delay);
    if (action) {
        action();
    }
}

}  // namespace

void Extensions::Wait(engine::Component& owner, float delay, engine::Callback action) {
    owner.startRoutine(ExecuteAction(delay, std::move(action)));
}

void Extensions::ExtensionCall(engine::Component* /*owner*/, const engine::Callback& action) {
    if (action) {
        action();
    }
}

int32_t Extensions::RandomNum(int32_t min, int32_t max) {
    const int32_t stored = LevelManager::LevelIndex();
    // Widened: max - min of two far-apart ints does not fit an int32.
    const int64_t span = static_cast<int64_t>(max) - static_cast<int64_t>(min);
    if (span <= 0) {
        return min;
    }
    if (span == 1) {
        // The only value; drawing again could never give another one.
        return min;
    }
    int32_t value = engine::Random::global().range(min, max);
    while (value == stored) {
        value = engine::Random::global().range(min, max);
    }
    return value;
}

int32_t Extensions::ScoreAdd(float multiplier) {
    engine::Random& random = engine::Random::global();
    const int32_t a = random.range(2, 4);
    const int32_t b = random.range(100, 150);
    const int32_t r =
        engine::roundToIntHalfEven(static_cast<float>(a) * multiplier + static_cast<float>(b));
    const int32_t c = random.range(30, 50);
    const int32_t added = ClampedSum(r, c);
    UiManager::SetTotalCoins(ClampedSum(UiManager::TotalCoins(), added));
    return added;
}

void Extensions::ScoreAdder(int32_t valueToAdd) {
    UiManager::SetTotalCoins(ClampedSum(UiManager::TotalCoins(), valueToAdd));
}

void Extensions::ScoreReducer(int32_t valueToAdd) {
    UiManager::SetTotalCoins(
        ClampedSum(UiManager::TotalCoins(), -static_cast<int64_t>(valueToAdd)));
}

void Extensions::GetHighScore(engine::SceneObject& highScoreObj, bool isGameOver) {
    const int32_t coins = UiManager::TotalCoins();
    if (coins < engine::Prefs::get(kHighCoinsKey, 0)) {
        highScoreObj.setActive(false);
        return;
    }
    engine::Prefs::set(kHighCoinsKey, coins);
    highScoreObj.setActive(!isGameOver);
}

int32_t Extensions::ClampedSum(int32_t total, int64_t amount) {
    constexpr int64_t kLow = std::numeric_limits<int32_t>::min();
    constexpr int64_t kHigh = std::numeric_limits<int32_t>::max();
    // amount may itself be near the int64 ends; clamp it first so the sum cannot overflow.
    const int64_t step =
        amount < kLow - kHigh ? kLow - kHigh : (amount > kHigh - kLow ? kHigh - kLow : amount);
    const int64_t sum = static_cast<int64_t>(total) + step;
    return static_cast<int32_t>(sum < kLow ? kLow : (sum > kHigh ? kHigh : sum));
}
