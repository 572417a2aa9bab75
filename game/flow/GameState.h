#pragma once

#include <cstdint>

// Where the game flow stands. The numbers are stored and compared as 32-bit integers, so they
// are part of the contract.
enum class GameState : int32_t {
    Splash = 0,      // before anything; the default
    BeforePlay = 1,  // play was requested; countdown or set-up running
    Play = 2,        // the level is being played
    Closed = 3,      // play is closed; entering it runs no listener
    Win = 4,         // the level was won; the win sequence runs
    Loss = 5,        // the level was lost; the loss sequence runs
};
