// The desktop game: a portrait window with the game scene, the mouse as the one finger.
//
//   sunwire [--data-dir DIR] [--probe-url URL | --offline] [--at HH:MM] [--width W]
//           [--height H] [--no-vsync] [--measure N [--hidden]]
//
// --screenshot and --gallery are refused: they play the gallery's script, which the shipped
// game does not carry (sunwire_gallery takes the pictures).
#include "app/NativeGame.h"

int main(int argc, char** argv) {
    return app::NativeGame::main(argc, argv);
}
