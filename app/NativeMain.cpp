// The desktop game: a portrait window with the game scene, the mouse as the one finger.
//
//   sunwire [--data-dir DIR] [--probe-url URL] [--at HH:MM] [--width W] [--height H]
//           [--no-vsync] [--screenshot FILE [--frames N]] [--measure N [--hidden]]
#include <cstdio>
#include <string>

#include "app/NativeGame.h"

int main(int argc, char** argv) {
    app::NativeGame::Options options;
    std::string error;
    if (!app::NativeGame::parseArguments(argc, argv, options, error)) {
        std::fprintf(stderr, "sunwire: %s\n", error.c_str());
        std::fprintf(stderr,
                     "usage: sunwire [--data-dir DIR] [--probe-url URL] [--at HH:MM] "
                     "[--width W] [--height H] [--no-vsync] [--screenshot FILE [--frames N]] "
                     "[--measure N [--hidden]]\n");
        return 2;
    }
    app::NativeGame game(options);
    if (!game.init()) {
        std::fprintf(stderr, "sunwire: no window could be opened (see the log above)\n");
        return 1;
    }
    return game.run();
}
