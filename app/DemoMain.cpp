// A small scene run headless for a few simulated seconds: a sun that turns by day, a coin
// counter that counts up by tween, a delayed call, and a launch counter kept on disk.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/CommandLine.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsSyncSystem.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "engine/tween/TextTweenTarget.h"
#include "engine/tween/TweenSystem.h"

namespace {

// The data directory defaults to the engine's own location, so the launch counter carries over
// between runs unless --data-dir points elsewhere.
struct Options {
    std::string dataDir = engine::SqlitePrefsStore::defaultDataDirectory();
    double seconds = 5.0;
};

constexpr double kMaxSeconds = 3600.0;

// False after a bad argument, with the message already printed, and main then exits with 2.
bool parse(int argc, char** argv, Options& out) {
    app::CommandLine args("sunwire_demo", argc, argv);
    while (args.next()) {
        if (args.is("--data-dir")) {
            args.text(out.dataDir, "a directory");
        } else if (args.is("--seconds")) {
            args.number(out.seconds, 0.0, kMaxSeconds);
        } else if (args.is("--help")) {
            std::printf("usage: sunwire_demo [--data-dir DIR] [--seconds S]\n");
            // Leaves straight from here; the store and the runner do not exist yet, so there is
            // nothing to flush or detach.
            std::exit(0);
        } else {
            args.unknown();
        }
    }
    if (!args.ok()) {
        std::fprintf(stderr, "%s\n", args.error().c_str());
        return false;
    }
    return true;
}

// Turns its object about x at a fixed rate, as the sun will by day.
struct Sun : engine::Component {
    float degreesPerSecond = 36.0f;
    float turned = 0.0f;  // degrees since start; Euler angles alone cannot tell 180 from 540
    void onFrame() override {
        // Scaling by the frame's time makes the turn independent of the frame rate: 36 degrees per
        // second over the default 5 seconds comes to about 180.
        const float step = degreesPerSecond * engine::Time::delta();
        transform().rotate({step, 0, 0});
        turned += step;
    }
};

// Holds a coin text that tweens can count.
struct CoinText : engine::Component, engine::TextTweenTarget {
    // Starts as a number because the tween counts from the text it finds here.
    std::string text = "0";
    std::string_view tweenText() const override { return text; }
    void setTweenText(std::string_view t, bool) override { text.assign(t); }
    // Gives the tween system the component's own handle as the identity of its target.
    engine::HandleId tweenTargetId() const override { return handleId(); }
};

// Drives the demo: a repeating routine raises the coin text while a separate one-off call waits
// for nightfall. `coins` is not owned and must be set before the first delivery.
struct Station : engine::Component {
    CoinText* coins = nullptr;
    int deliveries = 0;

    void onStart() override {
        startRoutine(deliver());
        // A run shorter than 3 simulated seconds ends before this line is logged.
        invokeAfter("nightfall", 3.0, [] { engine::Log::info("demo: night falls after 3 s"); });
    }
    // Never finishes by itself; each co_await hands control back to the engine until a simulated
    // second has passed. The third delivery aims the text at "300", and its half-second count is
    // over before the next delivery starts another.
    engine::Routine deliver() {
        for (;;) {
            co_await engine::waitSeconds(1.0);
            ++deliveries;
            const std::string target = std::to_string(deliveries * 100);
            engine::TweenSystem::main().textTo(*coins, target, 0.5f, true);
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) {
        return 2;
    }
    engine::SqlitePrefsStore store(engine::SqlitePrefsStore::pathIn(options.dataDir));
    engine::Prefs::install(&store);
    // A store without the key gives 0, so the first launch counts as 1.
    const int launches = engine::Prefs::get("demoLaunches", 0) + 1;
    engine::Prefs::set("demoLaunches", launches);

    engine::HeadlessRunner runner;
    engine::PrefsSyncSystem prefsSync;
    // Systems are added before the scene loads, so they already run when its components start.
    runner.engine().addSystem(prefsSync);
    runner.engine().addSystem(engine::TweenSystem::main());
    Sun* sun = nullptr;
    Station* station = nullptr;
    runner.load([&](engine::Scene& scene) {
        sun = &scene.createObject("sun").addComponent<Sun>();
        CoinText& coins = scene.createObject("coin bar").addComponent<CoinText>();
        station = &scene.createObject("station").addComponent<Station>();
        // Set after the component is created, which is early enough because deliver() waits a
        // second before it touches `coins`.
        station->coins = &coins;
    });
    runner.runFor(options.seconds);
    engine::PrefsSyncSystem::syncNow();  // as on quit

    std::printf("Sunwire engine demo: %.1f s in %llu frames\n", options.seconds,
                static_cast<unsigned long long>(engine::Time::frameCount()));
    std::printf("  sun turned %.1f degrees\n", static_cast<double>(sun->turned));
    std::printf("  %d deliveries, coin text now \"%s\"\n", station->deliveries,
                station->coins->text.c_str());
    std::printf("  launch %d (saved in %s%s)\n", launches, store.path().c_str(),
                store.isSaving() ? "" : ", NOT SAVED: the store cannot be written");
    // The tween system is a global that outlives this runner, and Prefs points at the local store,
    // so both ties are cut before main returns.
    runner.engine().removeSystem(engine::TweenSystem::main());
    engine::Prefs::install(nullptr);
    return 0;
}
