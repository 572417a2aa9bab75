#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/InlineFunction.h"
#include "engine/core/ListenerList.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "game/flow/AllCanvases.h"
#include "game/flow/GameState.h"

class PlayerJoystick;
namespace engine {
class Label;
class SceneObject;
}  // namespace engine

// The single coordinator of the game flow: the game state, the coin total, the level keys'
// writers, the start of play with its optional countdown, the win and loss sequences, scene
// reloads, the retry counter, the slow-motion pulse, and the tap tempo and idle flag shared
// with the day and night clock. It shows nothing itself: the scene's listener lists switch the
// screens at each state change, and the only label it writes is the coin bar's.
class UiManager : public engine::Component {
  public:
    // The live instance; the newest created wins.
    static inline engine::Ref<UiManager> Instance;

    // Tap tempo, taps per minute; the clock runs at double speed while it is above 100.
    float BPM = 0.0f;
    engine::Ref<PlayerJoystick> joystick;
    // True while the character is shown (night); the play screen counts taps only when false.
    bool isIdle = false;
    engine::ListenerList<> splash;
    engine::ListenerList<> play;
    engine::ListenerList<> beforePlay;
    engine::ListenerList<> fail;
    engine::ListenerList<> win;
    // Persistent keys.
    static constexpr std::string_view CoinString = "Coins";
    static constexpr std::string_view LvlName = "Level";
    static constexpr std::string_view LvlDisplay = "LvlDisplay";
    // Run when a countdown ends, just before entering Play.
    engine::CallbackChain levelStartExtraCalls;
    // Run by Play right after the beforePlay listeners.
    engine::CallbackChain onBeforePlayStartExtraCalls;
    // Whether Play shows a 3-second countdown first.
    bool WaitToStart = false;
    GameState stGame = GameState::Splash;
    // Seconds handed to the win or loss sequence when the state is set to Win or Loss.
    float timer = 0.0f;
    AllCanvases allCanvas;
    // Set once the first touch on a draggable element has pressed the coin bar's button.
    bool startMove = false;

    // Queries on the live instance's state. Without an instance they answer as for Splash.
    static bool IsPlaying();
    static bool ClosedGamePlay();
    // Splash, Win or Loss.
    static bool NotPlayAndClosed();

    // The coin total ("Coins", default 10000). Stored as given, without bounds; callers refresh
    // the coin bar themselves.
    static int32_t TotalCoins();
    static void SetTotalCoins(int32_t value);

    GameState StateOfGame() const { return stGame; }
    // Stores the state and runs its entry action. A value outside GameState throws
    // std::out_of_range and changes nothing.
    void SetStateOfGame(GameState value);
    float Timer() const { return timer; }
    void SetTimer(float value) { timer = value; }

    void onCreate() override;
    void onStart() override;

    // Counts the coin bar from the amount it shows to `coins` over `duration` seconds: every
    // frame shows a whole amount between the two, never a blend of their digits.
    void SetCoinTextPlayArea(int32_t coins, float duration);
    void Play();
    void RestartGame();
    void HomeScreenLoad();
    // Jumps to the level written in the label. A text that is not a decimal integer changes
    // nothing.
    void SetLevel(const engine::Label& label);
    // After the win of shown level `d`.
    void IncrementLevel(int32_t d);
    // Counts down from totalDuration to 0 on the play screen's text pop, then runs `action`.
    void ShowWaitTimerTxt(float totalDuration, engine::Callback action);
    void MakeTf(engine::SceneObject& target);
    void SlowFastTime(bool slowTime);
    void CheckRetries();
    void SetTries();
    void ResetTries();
    // The first touch that lands on an element tagged "UiDrag" presses the coin bar's button,
    // once per scene.
    void SetForFirstCall();

    // Coin awards for finished levels and scoring events.
    void AwardCoins(int32_t addedBonus, int32_t levelNumber, float stepMultiplier);
    void AwardCoinsAtPool(int32_t addedBonus, float stepMultiplier);

  private:
    static constexpr std::string_view kTimesKey = "Times";
    static constexpr std::string_view kRestartKey = "RestartGame";
    static constexpr std::string_view kTriesKey = "Tries";
    static constexpr int kGameScene = 0;
    static constexpr int kTargetFrameRate = 60;
    static constexpr float kCountdownSeconds = 3.0f;
    // Slow-motion pulse: delay before it starts and its length, both in scaled seconds.
    static constexpr float kSlowDelay = 0.3f;
    static constexpr float kSlowLength = 1.0f;
    static constexpr float kSlowScale = 0.45f;

    static bool IsBeforePlay();
    static GameState CurrentState();
    // Number of level objects of the live LevelManager.
    static int32_t TotalLevels();

    void SetFirstGame();
    void CheckForRestartGame();
    void ShowCoins(int32_t coins);
    void EnterPlay();
    void ReloadScene();
    engine::Routine CallSuccessCanvas(float waitTime);
    engine::Routine CallGameOverCanvas(float waitTime);

    // The coin bar's count, so that a purchase during a count starts from what is shown.
    engine::Tween coinCount_;
};
