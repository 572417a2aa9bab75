// The desktop game: a portrait window with the game scene, the mouse as the one finger.
//
//   sunwire [--data-dir DIR] [--probe-url URL | --offline] [--at HH:MM] [--width W]
//           [--height H] [--no-vsync] [--screenshot FILE [--frames N] [--screen home|play]]
//           [--measure N [--hidden]] [--gallery DIR]
#include <cstdio>
#include <string>

#include "app/NativeGame.h"
#include "app/QuitSignals.h"

int main(int argc, char** argv) {
    app::NativeGame::Options options;
    std::string error;
    bool help = false;
    if (!app::NativeGame::parseArguments(argc, argv, options, error, &help)) {
        if (help) {
            std::printf("%s\n", app::NativeGame::usage());
            return 0;
        }
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    app::QuitSignals::install();
    app::NativeGame game(options);
    if (!game.init()) {
        std::fprintf(stderr, "sunwire: no window could be opened (see the log above)\n");
        return 1;
    }
    return game.run();
}
