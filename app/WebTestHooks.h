#pragma once

#include <string>

namespace engine {
class WebApp;
}  // namespace engine

// What the browser tests reach into the phone build with: the gallery's script (?gallery=1,
// with sunwire_gallery_taken() from the page) and sunwire_test_drive() (any screen in
// seconds). Only the test build of the page has them (WebTestHooks.cpp); the page players get
// links WebTestHooksNone.cpp, which has neither, so the scripted player is not downloaded and
// nobody can win a level from the browser's console.
class WebTestHooks {
  public:
    // After the app's init and before the scene loads.
    static void install(engine::WebApp& app);
    // The hooks' members of the page's state summary, each followed by a comma.
    static void appendState(std::string& out);
};
