// The desktop game with its pictures: the same program as sunwire, plus the runs that play the
// gallery's script (./run.sh sends --screenshot and --gallery here).
//
//   sunwire_gallery [options of sunwire] [--screenshot FILE [--frames N] [--screen home|play]]
//                   [--gallery DIR]
#include "app/NativeGame.h"
#include "app/Photographer.h"

int main(int argc, char** argv) {
    return app::NativeGame::main(argc, argv, &app::Photographer::run);
}
