/*
 * Drives the game from the splash screen through countdown and play to a win or loss, and keeps
 * the coin total, level keys and retry count in the preference store across scene reloads. Two
 * routes change the state: SetStateOfGame stores it and runs that state's listeners or end
 * sequence, while Play and EnterPlay store it directly and invoke the listeners themselves.
 * Restarting, going home and picking a level all reload the same scene, so what the next run needs
 * must be in the store before the reload. The coin awards pay into the total and then let the coin
 * bar count towards it.
 */
#include "game/flow/UiManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Touch.h"
#include "engine/math/MathUtil.h"
#include "engine/prefs/Prefs.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"
#include "game/common/Extensions.h"
#include "game/common/InputController.h"
#include "game/common/NumberText.h"
#include "game/flow/GameAnalyticsManager.h"
#include "game/flow/LevelManager.h"
#include "game/flow/PersistentCanvas.h"
#include "game/flow/PlayCanvas.h"
#include "game/flow/SuccessCanvas.h"

namespace {

// The total reported while nothing is stored under the coin key, so a fresh install starts with
// 10000 coins.
constexpr int32_t kDefaultCoins = 10000;

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// A whole decimal integer with optional surrounding white space and an optional sign, that
// fits 32 bits. Anything else ("", "3.5", "1e3", "12abc", "99999999999") is not a level number.
bool ParseDecimal(std::string_view text, int32_t& out) {
    while (!text.empty() && IsSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsSpace(text.back())) {
        text.remove_suffix(1);
    }
    // std::from_chars accepts a leading minus but no plus, so the plus is removed here. Without
    // the second check "+-5" would then be read as -5.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') {
            return false;
        }
    }
    if (text.empty()) {
        return false;
    }
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Success alone is not enough: "12abc" parses as 12 and stops at the "a", which only the end
    // pointer reveals. A number too large for 32 bits comes back as an error.
    if (error != std::errc{} || end != text.data() + text.size()) {
        return false;
    }
    out = value;
    return true;
}

void ReportLevelStart() {
    if (GameAnalyticsManager* analytics = GameAnalyticsManager::Instance.get()) {
        analytics->SendLevelStartEvent(LevelManager::LevelDisplay());
    }
}

}  // namespace

// --- Queries ----------------------------------------------------------------------------------

GameState UiManager::CurrentState() {
    const UiManager* manager = Instance.get();
    return manager != nullptr ? manager->stGame : GameState::Splash;
}

bool UiManager::IsPlaying() {
    return CurrentState() == GameState::Play;
}

bool UiManager::ClosedGamePlay() {
    return CurrentState() == GameState::Closed;
}

bool UiManager::IsBeforePlay() {
    return CurrentState() == GameState::BeforePlay;
}

bool UiManager::NotPlayAndClosed() {
    return !IsPlaying() && !ClosedGamePlay() && !IsBeforePlay();
}

int32_t UiManager::TotalLevels() {
    const LevelManager* levels = LevelManager::Instance.get();
    return levels != nullptr ? static_cast<int32_t>(levels->AllLevelPrefabs.size()) : 0;
}

int32_t UiManager::TotalCoins() {
    return engine::Prefs::get(CoinString, kDefaultCoins);
}

void UiManager::SetTotalCoins(int32_t value) {
    engine::Prefs::set(CoinString, value);
}

// --- State ------------------------------------------------------------------------------------

void UiManager::SetStateOfGame(GameState value) {
    // The check comes before the store, so a value cast from a bad integer throws and leaves the
    // current state as it was.
    const auto raw = static_cast<int32_t>(value);
    if (raw < static_cast<int32_t>(GameState::Splash) ||
        raw > static_cast<int32_t>(GameState::Loss)) {
        throw std::out_of_range("GameState " + std::to_string(raw) + " is not a game state");
    }
    // Stored before any listener runs, so a listener that asks for the state already sees the new
    // one. The old state is not compared: setting the same state again runs its actions again.
    stGame = value;
    switch (value) {
        case GameState::Splash:
            splash.invoke();
            break;
        case GameState::BeforePlay:
            beforePlay.invoke();
            break;
        case GameState::Play:
            play.invoke();
            break;
        case GameState::Closed:
            break;
        case GameState::Win:
            // The wait is handed over by value, so SetTimer has to be called before the state is
            // set; a later call does not change a sequence already started.
            startRoutine(CallSuccessCanvas(timer));
            break;
        case GameState::Loss:
            startRoutine(CallGameOverCanvas(timer));
            break;
    }
}

// Splits the wait into halves, each begun on a physics step: for 1 s that is a step, 0.5 s,
// another step and 0.5 s, so the listeners run slightly after the nominal time.
engine::Routine UiManager::CallSuccessCanvas(float waitTime) {
    co_await engine::nextPhysicsStep();
    co_await engine::waitSeconds(waitTime * 0.5f);
    co_await engine::nextPhysicsStep();
    co_await engine::waitSeconds(waitTime * 0.5f);
    // The report goes out before the win listeners because SuccessCanvas advances the level keys
    // when it becomes active; afterwards LevelDisplay could already name the next level.
    if (GameAnalyticsManager* analytics = GameAnalyticsManager::Instance.get()) {
        analytics->SendLevelCompleteEvent(LevelManager::LevelDisplay());
    }
    win.invoke();
}

engine::Routine UiManager::CallGameOverCanvas(float waitTime) {
    co_await engine::endOfFrame();
    co_await engine::waitSeconds(waitTime);
    if (GameAnalyticsManager* analytics = GameAnalyticsManager::Instance.get()) {
        analytics->SendLevelFailEvent(LevelManager::LevelDisplay());
    }
    fail.invoke();
}

// --- Start-up ---------------------------------------------------------------------------------

void UiManager::onCreate() {
    // Replaces any earlier instance, so after a reload the static queries answer for the newest
    // manager.
    Instance = this;
    SetFirstGame();
}

void UiManager::onStart() {
    engine::Time::setTargetFrameRate(kTargetFrameRate);
    CheckForRestartGame();
}

void UiManager::SetFirstGame() {
    if (engine::Prefs::get(kTimesKey, 0) == 0) {
        engine::Prefs::set(kTimesKey, 1);
    }
    if (PersistentCanvas* bar = allCanvas.persistent.get(); bar != nullptr && bar->coinTxt) {
        bar->coinTxt->setText(NumberText::Decimal(TotalCoins()));
    }
}

void UiManager::CheckForRestartGame() {
    if (engine::Prefs::get(kRestartKey, 0) != 1) {
        return;
    }
    // Cleared before play begins, so one request starts one run and the next plain reload stays on
    // the splash state.
    engine::Prefs::set(kRestartKey, 0);
    Play();
}

// --- Play -------------------------------------------------------------------------------------

void UiManager::Play() {
    // Plain stores: entering BeforePlay and Play here must not start the property's actions
    // twice (the listeners are invoked below).
    stGame = GameState::BeforePlay;
    beforePlay.invoke();
    if (!onBeforePlayStartExtraCalls.empty()) {
        onBeforePlayStartExtraCalls.invoke();
    }
    // Without the countdown, play begins within this same call and levelStartExtraCalls is not
    // run; those calls belong to the countdown's end.
    if (!WaitToStart) {
        EnterPlay();
        return;
    }
    ShowWaitTimerTxt(kCountdownSeconds, [this] {
        if (!levelStartExtraCalls.empty()) {
            levelStartExtraCalls.invoke();
        }
        EnterPlay();
    });
}

void UiManager::EnterPlay() {
    stGame = GameState::Play;
    play.invoke();
    ReportLevelStart();
}

// The tweened value is the number of seconds left, and `action`, if there is one, runs when it has
// reached zero.
void UiManager::ShowWaitTimerTxt(float totalDuration, engine::Callback action) {
    engine::Tween countdown = engine::TweenSystem::main().floatTo(
        totalDuration, 0.0f, totalDuration, [this](float value) {
            // The last step would otherwise pop up a "0".
            if (value == 0.0f) {
                return;
            }
            if (PlayCanvas* screen = allCanvas.playArea.get()) {
                // Rounding up shows 3 for 2.4 seconds left and 1 for 0.2. This runs on each tween
                // step and relies on PlayTxtAppearAnim dropping requests while a pop is still
                // playing.
                screen->PlayTxtAppearAnim(NumberText::Decimal(engine::ceilToInt(value)));
            }
        });
    // A reload destroys this manager mid-countdown; the tween must not call into it then.
    countdown.setTarget(handleId());
    if (action) {
        countdown.onComplete(std::move(action));
    }
}

void UiManager::SetCoinTextPlayArea(int32_t coins, float duration) {
    PersistentCanvas* bar = allCanvas.persistent.get();
    if (bar == nullptr || !bar->coinTxt) {
        return;
    }
    // A text tween between "10000" and "8500" would show "80000" on the way: count instead.
    int32_t shown = coins;
    // A count still running would keep writing its own figures into the same label, so it is
    // stopped before the new one reads its starting point from there.
    coinCount_.kill();
    // A label that holds no whole number gives no starting point, and a duration of zero or less
    // leaves nothing to animate; both show the new amount at once.
    if (!ParseDecimal(bar->coinTxt->text(), shown) || duration <= 0.0f) {
        ShowCoins(coins);
        return;
    }
    // The count runs on the eased progress, in whole 64-bit steps: a float holds no coin total
    // past 2^24 exactly, and the last step shows exactly the new amount.
    coinCount_ =
        engine::TweenSystem::main().floatTo(0.0f, 1.0f, duration, [this, shown, coins](float t) {
            const auto from = static_cast<int64_t>(shown);
            // The difference of two 32-bit amounts may not fit 32 bits, for example from
            // -2000000000 to 2000000000. Going from 10000 to 8500, the span is -1500 and half
            // progress shows 9250.
            const auto span = static_cast<int64_t>(coins) - from;
            const int64_t at =
                t >= 1.0f ? coins : from + std::llround(static_cast<double>(span) * t);
            // Keeps the figure between both ends even if the progress leaves 0 to 1; min and max
            // are needed because the count may run downwards.
            ShowCoins(static_cast<int32_t>(
                std::clamp<int64_t>(at, std::min(shown, coins), std::max(shown, coins))));
        });
    // A reload destroys this manager mid-count; the tween must not call into it then.
    coinCount_.setTarget(handleId());
}

void UiManager::ShowCoins(int32_t coins) {
    PersistentCanvas* bar = allCanvas.persistent.get();
    if (bar != nullptr && bar->coinTxt) {
        bar->coinTxt->setText(NumberText::Decimal(coins));
    }
}

// --- Reloads and levels -----------------------------------------------------------------------

void UiManager::ReloadScene() {
    if (engine::Engine* running = engine::Engine::current()) {
        running->loadScene(kGameScene);
    }
}

void UiManager::RestartGame() {
    // The flag has to be stored before the reload, since this manager goes away with the scene and
    // the new one reads it in onStart.
    engine::Prefs::set(kRestartKey, 1);
    ReloadScene();
}

void UiManager::HomeScreenLoad() {
    ReloadScene();
}

void UiManager::SetLevel(const engine::Label& label) {
    int32_t level = 0;
    if (!ParseDecimal(label.text(), level)) {
        return;
    }
    const int32_t total = TotalLevels();
    // Shown levels start at 1 and indices at 0: with 5 level objects, 3 selects index 2, while 8
    // is still displayed as 8 but gets a random index.
    if (level >= 1 && level <= total) {
        LevelManager::SetLevelIndex(level - 1);
        LevelManager::SetLevelDisplay(level);
    } else {
        LevelManager::SetLevelDisplay(level);
        // Without any level object there is no index to pick; the stored one stays.
        if (total > 0) {
            LevelManager::SetLevelIndex(Extensions::RandomNum(0, total));
        }
    }
    engine::Prefs::set(kTriesKey, 0);
    ReloadScene();
}

// `d` is the zero-based level to go to, shown as d + 1. With 5 level objects, 0 to 3 are used as
// they are and 4 or more, or a negative value, draws at random. With fewer than two objects both
// level keys stay unchanged.
void UiManager::IncrementLevel(int32_t d) {
    const int32_t total = TotalLevels();
    if (total >= 2) {
        LevelManager::SetLevelDisplay(Extensions::ClampedSum(d, 1));
        // total - 1, not total: the last level object is only ever reached by the random pick.
        if (d >= 0 && d < total - 1) {
            LevelManager::SetLevelIndex(d);
        } else {
            LevelManager::SetLevelIndex(Extensions::RandomNum(0, total));
        }
    }
    engine::Prefs::set(kTriesKey, 0);
}

// --- Small controls ---------------------------------------------------------------------------

void UiManager::MakeTf(engine::SceneObject& target) {
    target.setActive(!target.activeInHierarchy());
}

void UiManager::SlowFastTime(bool slowTime) {
    if (!slowTime) {
        engine::Time::setTimeScale(1.0f);
        return;
    }
    // The second wait is started only after the time scale has dropped, so it is measured in
    // slowed time, and its end restores normal speed through this same method.
    Extensions::Wait(*this, kSlowDelay, [this] {
        engine::Time::setTimeScale(kSlowScale);
        // Scaled seconds: at 0.45 the slow phase lasts about 2.2 real seconds.
        Extensions::Wait(*this, kSlowLength, [this] { SlowFastTime(false); });
    });
}

void UiManager::CheckRetries() {
    if (engine::Prefs::get(kTriesKey, 0) <= 0) {
        return;
    }
    if (PersistentCanvas* bar = allCanvas.persistent.get(); bar != nullptr && bar->btn) {
        bar->btn->onClick.invoke();
    }
    // Reset even when there is no button to run, so one stored retry is acted on at most once.
    engine::Prefs::set(kTriesKey, 0);
}

void UiManager::SetTries() {
    // Saturates at the 32-bit maximum; a wrapped, negative count would read as no retries in
    // CheckRetries.
    engine::Prefs::set(kTriesKey, Extensions::ClampedSum(engine::Prefs::get(kTriesKey, 0), 1));
}

void UiManager::ResetTries() {
    engine::Prefs::set(kTriesKey, 0);
}

// Reacts once per manager: startMove is set only after a touch has passed every check, so touches
// elsewhere on the screen do not use up the chance.
void UiManager::SetForFirstCall() {
    if (startMove || InputWrapper::InputController::TouchCount() == 0) {
        return;
    }
    const engine::Touch touch = InputWrapper::InputController::GetTouch(0);
    const engine::EventSystem* events = engine::EventSystem::current();
    if (events == nullptr || !events->isPointerOverElement(touch.fingerId)) {
        return;
    }
    const engine::SceneObject* selected = events->currentSelected();
    if (selected == nullptr || !selected->compareTag("UiDrag")) {
        return;
    }
    if (PersistentCanvas* bar = allCanvas.persistent.get(); bar != nullptr && bar->btn) {
        bar->btn->onClick.invoke();
    }
    startMove = true;
}

// --- Coin awards ------------------------------------------------------------------------------

void UiManager::AwardCoins(int32_t addedBonus, int32_t levelNumber, float stepMultiplier) {
    engine::Random& random = engine::Random::global();
    // With level 4 and a multiplier of 10, s is 40 and the first draw lies between 260 and 940. If
    // it gives 500, the second lies between 580 and 1120; 700 there and a bonus of 100 make a
    // share of 1300.
    const int32_t s = engine::floorToInt(static_cast<float>(levelNumber) * stepMultiplier);
    // The level number is stored: every bound saturates rather than wrapping.
    const int32_t a = random.range(Extensions::ClampedSum(300, -static_cast<int64_t>(s)),
                                   Extensions::ClampedSum(s, 900));
    const int32_t b = random.range(Extensions::ClampedSum(a, 80), Extensions::ClampedSum(a, 620));
    // Summed in 64 bits, because three 32-bit amounts can exceed the 32-bit range before
    // ClampedSum brings the result back into it.
    const int64_t share = static_cast<int64_t>(addedBonus) + a + b;
    int32_t award = Extensions::ClampedSum(0, share);
    if (SuccessCanvas* success = allCanvas.success.get()) {
        success->finalCoins = Extensions::ClampedSum(success->finalCoins, share);
        award = success->finalCoins;
    }
    // The accumulated award of the scene, not only this call's share.
    Extensions::ScoreAdder(award);
    SetCoinTextPlayArea(TotalCoins(), 0.5f);
    if (PlayCanvas* screen = allCanvas.playArea.get()) {
        Extensions::PlayRealAnim(screen->coinAnims);
    }
}

void UiManager::AwardCoinsAtPool(int32_t addedBonus, float stepMultiplier) {
    const int32_t s = engine::floorToInt(stepMultiplier * 10.0f);
    const int32_t draw = engine::Random::global().range(Extensions::ClampedSum(s, 120),
                                                        Extensions::ClampedSum(s, 170));
    // s counts twice, once directly and once within the draw's bounds: a multiplier of 2.5 gives s
    // = 25 and a draw between 145 and 195, so a bonus of 50 and a draw of 150 award 225.
    const int32_t award =
        Extensions::ClampedSum(Extensions::ClampedSum(addedBonus, s), static_cast<int64_t>(draw));
    if (SuccessCanvas* success = allCanvas.success.get()) {
        // Replaces the screen's award, whereas AwardCoins adds to it.
        success->finalCoins = award;
    }
    Extensions::ScoreAdder(award);
    SetCoinTextPlayArea(TotalCoins(), 1.0f);
    if (PlayCanvas* screen = allCanvas.playArea.get()) {
        Extensions::PlayRealAnim(screen->coinAnims);
    }
}
