// The autoplay: plays the real game scene headless with a scripted player for N game days and
// prints one line per day and a summary. Used by ./run.sh --headless and by a ctest check that
// the first town can be lit from a fresh install.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/CommandLine.h"
#include "app/SavingReport.h"
#include "app/PngFile.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/device/CountingServices.h"
#include "engine/device/RecordingVibration.h"
#include "engine/device/ServicesBridge.h"
#include "engine/device/Vibration.h"
#include "engine/input/ScriptedInput.h"
#include "engine/net/FakeNetBackend.h"
#include "engine/net/Network.h"
#include "engine/platform/EngineSystems.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "engine/render/RenderSettings.h"
#include "engine/tween/TweenSystem.h"
#include "game/flow/LevelManager.h"
#include "play/AutoPlayer.h"
#include "scene/GameScene.h"
#include "scene/levels/TownCode.h"
#include "scene/levels/TownLayouts.h"
#include "scene/levels/TownMap.h"
#include "scene/levels/TownReport.h"
#include "scene/tuning/Tuning.h"
#include "scene/world/TownInPlay.h"
#ifdef SUNWIRE_AUTOPLAY_CURL
#include "engine/net/CurlNetBackend.h"
#endif

namespace {

// The probe address the fake backend answers when no --probe-url is given; it never leaves
// the process.
constexpr std::string_view kFakeProbeUrl = "http://127.0.0.1/generate_204";
// A game day lasts at most 86.4 s of real time; well past that something is stuck.
constexpr double kSecondsPerDayCap = 200.0;

// What parse fills in and main reads. An empty string or list, or a level of 0, stands for an
// option that was not given, and main picks the kind of run by that; the level parsers accept
// nothing below 1, so a given level cannot be mistaken for the marker.
struct Options {
    int days = 10;
    uint64_t seed = 1;
    std::string dataDir;
    std::string probeUrl;
    int expectWins = 0;
    bool verbose = false;
    scene::AutoPlayer::Policy policy = scene::AutoPlayer::Policy::Everything;
    // --expect-unlock SLOTS:FIRST-LAST: the day SLOTS panels first stood unlocked falls in
    // FIRST..LAST (0 = no check).
    struct UnlockCheck {
        int slots = 0;
        int first = 0;
        int last = 0;
    };
    std::vector<UnlockCheck> unlockChecks;
    // A flag of its own, because 0 is a bound that can be asked for: --expect-min-voltage 0 still
    // fails a run whose lowest voltage went below zero.
    bool checkVoltage = false;
    int minVoltage = 0;
    // Tells "--spending sensible" from no --spending at all; in the second case main never calls
    // setSpending and the player keeps the spending it was built with.
    bool spendingSet = false;
    scene::SpendingPolicy::Kind spending = scene::SpendingPolicy::Kind::Sensible;
    // --expect-pacing: the pacing targets hold (see checkPacing).
    bool checkPacing = false;
    // --town CODE: play that town (the store starts on its level).
    int townLevel = 0;
    uint32_t townSeed = 0;
    // --levels FROM-TO: print the towns' figures instead of playing.
    int levelsFrom = 0;
    // Read only when levelsFrom is above 0; parseLevels sets both together and keeps levelsTo at
    // or above levelsFrom.
    int levelsTo = 0;
    // --map N[,N...] FILE.png: draw the towns from above, side by side, instead of playing.
    std::vector<int> mapLevels;
    std::string mapPath;
    // --without KIND: the run leaves one kind of purchase out.
    scene::SpendingPolicy::Index without = scene::SpendingPolicy::kOfferCount;
};

// Bounds --days and both days of --expect-unlock. At this limit the frame cap in main comes to 200
// * 60 * 10000 = 120 million frames.
constexpr int kMaxDays = 10000;
constexpr int kMaxWins = 10000;

// The stream is the caller's choice: --help sends this to stdout. A bad argument does not come
// here; parse prints the one-line fault of CommandLine instead.
void usage(std::FILE* to) {
    std::fprintf(
        to,
        "usage: sunwire_autoplay [--days N] [--seed S] [--data-dir DIR] "
        "[--probe-url URL] [--expect-wins N] [--policy all|unlocks|cautious] "
        "[--spending sensible|merge-first|unlocks] [--expect-unlock SLOTS:FIRST-LAST] "
        "[--expect-min-voltage V] [--expect-pacing] [--without panels|merges|income|battery] "
        "[--town CODE] [--verbose]\n"
        "       sunwire_autoplay --levels FROM-TO   (one line of figures per town)\n"
        "       sunwire_autoplay --map N[,N...] FILE.png   (towns from above, side by side)\n");
}

// "SLOTS:FIRST-LAST", each part whole: the slots from 1 to the station's count, the days in
// order.
bool parseUnlockCheck(std::string_view text, Options::UnlockCheck& out) {
    const size_t colon = text.find(':');
    // The search starts at the colon, so a dash in front of it is never taken for the one between
    // the days. Without a colon it starts at 0 just to have a valid position, and the test below
    // refuses the text.
    const size_t dash = text.find('-', colon == std::string_view::npos ? 0 : colon);
    if (colon == std::string_view::npos || dash == std::string_view::npos) {
        return false;
    }
    int64_t slots = 0;
    int64_t first = 0;
    int64_t last = 0;
    // For "8:4-6" the colon is at 1 and the dash at 3, which gives "8", "4" and "6". The order of
    // the calls matters: `first` must be parsed before it serves as the lower bound of `last`,
    // which is how "8:6-4" is refused. An empty part is refused by parseInteger.
    if (!app::CommandLine::parseInteger(text.substr(0, colon), 1, scene::tuning::kSlotCount,
                                        slots) ||
        !app::CommandLine::parseInteger(text.substr(colon + 1, dash - colon - 1), 0, kMaxDays,
                                        first) ||
        !app::CommandLine::parseInteger(text.substr(dash + 1), first, kMaxDays, last)) {
        return false;
    }
    // The casts lose nothing, as each value has passed a bound that is an int. A refused text
    // leaves `out` as it was.
    out = {static_cast<int>(slots), static_cast<int>(first), static_cast<int>(last)};
    return true;
}

// "FROM-TO", both whole, in order, from 1 to the last level a town code names.
bool parseLevels(std::string_view text, int& from, int& to) {
    const size_t dash = text.find('-');
    int64_t first = 0;
    int64_t last = 0;
    // The first dash splits the text, so "-1-5" has an empty first part and is refused. `first` is
    // the lower bound of the second number, so "5-5" is one level and "5-4" is a fault.
    if (dash == std::string_view::npos ||
        !app::CommandLine::parseInteger(text.substr(0, dash), 1, scene::TownCode::kMaxLevel,
                                        first) ||
        !app::CommandLine::parseInteger(text.substr(dash + 1), first, scene::TownCode::kMaxLevel,
                                        last)) {
        return false;
    }
    from = static_cast<int>(first);
    to = static_cast<int>(last);
    return true;
}

// "N" or "N,M,...": each whole, from 1 to the last level a town code names; at most eight.
bool parseLevelList(std::string_view text, std::vector<int>& out) {
    constexpr size_t kMaxMaps = 8;
    out.clear();
    // For "5,20,40" the rounds push 5, then 20, then 40, and the round that finds no comma ends
    // the list. A comma after the eighth level leaves the loop and is refused, as is a trailing
    // comma, which leaves an empty number behind.
    while (out.size() < kMaxMaps) {
        const size_t comma = text.find(',');
        int64_t level = 0;
        // Without a comma the position is npos, and substr then takes all that is left. On a
        // refusal `out` may hold the levels read so far; parse stops the program in that case, so
        // they are not drawn.
        if (!app::CommandLine::parseInteger(text.substr(0, comma), 1, scene::TownCode::kMaxLevel,
                                            level)) {
            return false;
        }
        out.push_back(static_cast<int>(level));
        if (comma == std::string_view::npos) {
            return true;
        }
        text.remove_prefix(comma + 1);
    }
    return false;
}

// False when the program should stop: `exitCode` is 0 for --help, 2 for a bad argument.
bool parse(int argc, char** argv, Options& out, int& exitCode) {
    // The readers of `args` record the first fault themselves, and next() returns false from then
    // on. That is why the branches below can ignore their results: the fault is picked up once,
    // after the loop.
    app::CommandLine args("sunwire_autoplay", argc, argv);
    while (args.next()) {
        // Help ends the parsing at once, so arguments behind it are not looked at. A fault in
        // front of it has already ended the loop and wins over it.
        if (args.is("--help")) {
            usage(stdout);
            exitCode = 0;
            return false;
        }
        if (args.is("--days")) {
            args.number(out.days, 1, kMaxDays);
        } else if (args.is("--seed")) {
            args.number(out.seed, 0, UINT64_MAX);
        } else if (args.is("--data-dir")) {
            args.text(out.dataDir, "a directory");
        } else if (args.is("--probe-url")) {
            args.webAddress(out.probeUrl);
        } else if (args.is("--expect-wins")) {
            args.number(out.expectWins, 0, kMaxWins);
        } else if (args.is("--policy")) {
            std::string policy;
            // choice() returns true only for a listed word, so the last arm of the chain below can
            // only mean "all". A new word needs an arm of its own, or it would fall through to
            // Everything.
            if (args.choice(policy, {"all", "unlocks", "cautious"})) {
                out.policy = policy == "unlocks"    ? scene::AutoPlayer::Policy::UnlocksOnly
                             : policy == "cautious" ? scene::AutoPlayer::Policy::Cautious
                                                    : scene::AutoPlayer::Policy::Everything;
            }
        } else if (args.is("--expect-unlock")) {
            constexpr std::string_view kForm = "SLOTS:FIRST-LAST (e.g. 8:4-6)";
            std::string_view text;
            Options::UnlockCheck check;
            // When the argument is missing, value() has recorded the fault already; reject() is
            // for one that is there but has the wrong form.
            if (args.value(text, kForm) && !parseUnlockCheck(text, check)) {
                args.reject(kForm);
            }
            // Each --expect-unlock adds a check, where most options repeated just overwrite the
            // earlier value. After a refusal an all-zero check is added too, but parse then
            // returns false and main never reads the list.
            out.unlockChecks.push_back(check);
        } else if (args.is("--expect-min-voltage")) {
            out.checkVoltage = true;
            args.number(out.minVoltage, 0, INT32_MAX);
        } else if (args.is("--spending")) {
            std::string kind;
            if (args.choice(kind, {"sensible", "merge-first", "unlocks"})) {
                out.spendingSet = true;
                out.spending = kind == "merge-first" ? scene::SpendingPolicy::Kind::MergeFirst
                               : kind == "unlocks"   ? scene::SpendingPolicy::Kind::UnlocksOnly
                                                     : scene::SpendingPolicy::Kind::Sensible;
            }
        } else if (args.is("--town")) {
            std::string_view text;
            scene::TownCode code;
            if (args.value(text, scene::TownCode::kAccepts) &&
                !scene::TownCode::parse(text, code)) {
                args.reject(scene::TownCode::kAccepts);
            }
            out.townLevel = code.level;
            out.townSeed = code.seed;
        } else if (args.is("--levels")) {
            constexpr std::string_view kForm = "FROM-TO levels (e.g. 1-40)";
            std::string_view text;
            if (args.value(text, kForm) && !parseLevels(text, out.levelsFrom, out.levelsTo)) {
                args.reject(kForm);
            }
        } else if (args.is("--map")) {
            constexpr std::string_view kForm = "a level or levels apart by commas (e.g. 5,20,40)";
            std::string_view text;
            if (args.value(text, kForm) && !parseLevelList(text, out.mapLevels)) {
                args.reject(kForm);
            }
            // --map takes two arguments, the levels and then the file. If the levels were refused
            // this call may record a second fault, but fail() keeps the first, so the message
            // still speaks of the levels.
            args.text(out.mapPath, "a PNG file to write");
        } else if (args.is("--without")) {
            std::string kind;
            if (args.choice(kind, {"panels", "merges", "income", "battery"})) {
                // "battery" is the last arm and needs no comparison, since choice() let only the
                // four words through.
                out.without = kind == "panels"   ? scene::SpendingPolicy::kUnlock
                              : kind == "merges" ? scene::SpendingPolicy::kMerge
                              : kind == "income" ? scene::SpendingPolicy::kIncome
                                                 : scene::SpendingPolicy::kBattery;
            }
        } else if (args.is("--expect-pacing")) {
            out.checkPacing = true;
        } else if (args.is("--verbose")) {
            out.verbose = true;
        } else {
            args.unknown();
        }
    }
    // Checked after the loop so that the two options clash in either order.
    if (args.ok() && out.townLevel > 0 && !out.dataDir.empty()) {
        args.fail(
            "--town plays its town from memory, apart from any saved progress; leave out "
            "--data-dir");
    }
    // A single place reports every fault, those of single options and the clash above, and turns
    // it into exit code 2.
    if (!args.ok()) {
        std::fprintf(stderr, "%s\n", args.error().c_str());
        exitCode = 2;
        return false;
    }
    return true;
}

// The pacing targets of a run of `days` (20 or more for all of them): the first purchase in
// the first minute of play; a purchase affordable on every day; all slots unlocked at once by
// day 7; a merge that adds movers before day 10; coins idle beyond the next two purchases'
// cost for at most two days running; a night left unfinished by level 8.
bool checkPacing(const scene::AutoPlayer& player, int days, scene::AutoPlayer::Policy policy) {
    const scene::PacingLog& pacing = player.pacing();
    // The cautious and the optimal player have targets of their own on top of the common ones; a
    // run with the UnlocksOnly policy is held to the common rows alone.
    const bool cautious = policy == scene::AutoPlayer::Policy::Cautious;
    const bool optimal = policy == scene::AutoPlayer::Policy::Everything;
    const double stuck = pacing.stuckDayCoins();
    const double normal = pacing.normalDayCoins();
    // The rows below accept a day from 1 on, so a value under 1 counts as slots that were not all
    // unlocked.
    const int allSlots = player.unlockDay(scene::tuning::kSlotCount);
    struct Check {
        bool holds;
        const char* what;
    };
    // A row holds what must be true and the words printed when it is not. "days < 7 || ..." reads
    // as "if the run was long enough, then ...": a run of 5 days passes the slot row unjudged. The
    // same form limits rows to one policy. In the row on stuck days, a negative `stuck` or a
    // `normal` of 0 means nothing to compare; 45 coins against 90 pass, 44 fail. The 30 % row is
    // kept in whole numbers: of 7 levels won, 2 on the first night fail (20 < 21) and 3 pass.
    const Check checks[] = {
        {pacing.firstPurchaseSeconds() >= 0.0 && pacing.firstPurchaseSeconds() <= 60.0,
         "no purchase in the first minute of play"},
        {pacing.affordableDays() == days, "a day without an affordable purchase"},
        {days < 7 || (allSlots >= 1 && allSlots <= 7), "all slots not unlocked by day 7"},
        {days < 10 || (pacing.payingMergeDay() >= 1 && pacing.payingMergeDay() < 10),
         "no merge that pays before day 10"},
        {pacing.longestIdleRun() <= 2, "coins idle more than two days running"},
        {days < 10 || (pacing.firstUnfinishedLevel() >= 1 && pacing.firstUnfinishedLevel() <= 8),
         "every night finished up to level 8"},
        {stuck < 0.0 || normal <= 0.0 || stuck * 2.0 >= normal,
         "a stuck day earns less than half a normal day"},
        {!cautious || days < 8 || pacing.levelAfterNight(8) >= 5, "level 5 not reached by night 8"},
        {!cautious || days < 20 || pacing.levelAfterNight(20) >= 10,
         "level 10 not reached by night 20"},
        {!cautious || pacing.mostNightsUpTo10() <= 3, "more than 3 nights on a level up to 10"},
        {!cautious || pacing.mostNightsAfter10() <= 4, "more than 4 nights on a level past 10"},
        {!optimal || std::max(pacing.mostNightsUpTo10(), pacing.mostNightsAfter10()) <= 3,
         "more than 3 nights on one level"},
        {!optimal || pacing.levelsWon() == 0 ||
             pacing.firstNightWins() * 10 >= pacing.levelsWon() * 3,
         "fewer than 30 % of levels won on their first night"},
    };
    // The loop goes on after a broken target, so one run prints all that are broken.
    bool all = true;
    for (const Check& check : checks) {
        if (!check.holds) {
            std::fprintf(stderr, "sunwire_autoplay: pacing: %s\n", check.what);
            all = false;
        }
    }
    return all;
}

// Sets the global probe address and returns the backend that goes with it, owned by the caller.
// Null means that a --probe-url was given to a build without SUNWIRE_AUTOPLAY_CURL; main must test
// for it before it dereferences the result.
std::unique_ptr<engine::NetBackend> makeNet(const Options& options) {
    if (options.probeUrl.empty()) {
        auto fake = std::make_unique<engine::FakeNetBackend>();
        // The scripted reply and the probe address must name the same constant, or the
        // connectivity check would ask for an address the fake has no reply for.
        fake->script(kFakeProbeUrl, engine::FakeNetBackend::Reply::ok(""));
        engine::Network::setProbeUrl(kFakeProbeUrl);
        return fake;
    }
    engine::Network::setProbeUrl(options.probeUrl);
#ifdef SUNWIRE_AUTOPLAY_CURL
    return std::make_unique<engine::CurlNetBackend>();
#else
    return nullptr;
#endif
}

// Plays nothing and touches no store. parseLevels has put `from` at or below `to`, so at least one
// line is printed; the result is main's exit code.
int printLevels(int from, int to) {
    for (int level = from; level <= to; ++level) {
        std::printf("%s\n", scene::TownReport::line(scene::TownLayouts::forLevel(level)).c_str());
    }
    return 0;
}

// Draws each level's layout, joins the pictures when there are several and writes one PNG.
// `levels` must not be empty, which main checks before the call. Returns main's exit code: 0, or 1
// when the file cannot be written.
int drawMap(const std::vector<int>& levels, const std::string& path) {
    // One town large; several smaller, side by side.
    const int pixelsPerUnit = levels.size() == 1 ? 6 : 4;
    std::vector<scene::TownMap::Picture> pictures;
    for (int level : levels) {
        pictures.push_back(
            scene::TownMap::draw(scene::TownLayouts::forLevel(level), pixelsPerUnit));
    }
    const scene::TownMap::Picture picture =
        pictures.size() == 1 ? pictures.front() : scene::TownMap::sideBySide(pictures, 8);
    if (!app::PngFile::write(path, picture.rgba, picture.width, picture.height)) {
        std::fprintf(stderr, "sunwire_autoplay: cannot write %s\n", path.c_str());
        return 1;
    }
    return 0;
}

}  // namespace

// Exit codes: 0 for a run that met its checks, 1 for a run or a picture that failed, 2 for
// arguments this build cannot act on. The printing runs return before any engine state is set up;
// a played run installs its backends, steps frames until the days are done or the cap is reached,
// prints the summary, takes the backends out again and only then judges the result.
int main(int argc, char** argv) {
    Options options;
    int exitCode = 0;
    if (!parse(argc, argv, options, exitCode)) {
        return exitCode;
    }
    // Tested before the map, so --levels wins when both are given.
    if (options.levelsFrom > 0) {
        return printLevels(options.levelsFrom, options.levelsTo);
    }
    if (!options.mapLevels.empty()) {
        return drawMap(options.mapLevels, options.mapPath);
    }
    // Made before the store, so a build that cannot serve --probe-url stops without opening a data
    // folder. It is also declared before `systems`, which holds a reference to it, and so is
    // destroyed after it.
    std::unique_ptr<engine::NetBackend> net = makeNet(options);
    if (net == nullptr) {
        std::fprintf(stderr,
                     "sunwire_autoplay: --probe-url needs a build with a network "
                     "backend (this one is headless)\n");
        return 2;
    }
    std::unique_ptr<engine::PrefsStore> store;
    // In memory each run begins as a fresh install; with --data-dir a run goes on from what the
    // last one saved there.
    if (options.dataDir.empty()) {
        store = std::make_unique<engine::MemoryPrefsStore>();
    } else {
        store = std::make_unique<engine::SqlitePrefsStore>(
            engine::SqlitePrefsStore::pathIn(options.dataDir));
    }
    // Null with --verbose. Otherwise it lives to the end of main, and the loop empties it now and
    // then.
    std::unique_ptr<engine::LogCapture> quiet;
    if (!options.verbose) {
        quiet = std::make_unique<engine::LogCapture>();
    }

    engine::Screen::set(720, 1280);
    // The global generator and the tween system's own are separate, so both are seeded; the player
    // gets the same seed below. Leaving one out would make two runs with one --seed differ.
    engine::Random::global().reseed(options.seed);
    engine::TweenSystem::main().random().reseed(options.seed);
    engine::RenderSettings::reset();
    // Prefs gets a plain pointer while `store` keeps the ownership, so it is taken out again
    // before main returns.
    engine::Prefs::install(store.get());
    // Comes after the store is installed and before the scene is loaded, because the chosen town
    // sets the level the store starts on.
    if (options.townLevel > 0) {
        scene::TownInPlay::choose({options.townLevel, options.townSeed});
    }
    engine::RecordingVibration vibration;
    engine::CountingServices services;
    // Both backends are locals of main handed over by address; they are set back to null after the
    // run so that no global points at a dead object.
    engine::Vibration::setBackend(&vibration);
    engine::ServicesBridge::setBackend(&services);

    engine::ScriptedInput input;
    engine::NullAudioBackend audio;
    engine::HeadlessRunner runner;
    // Holds on to input, audio and net, which therefore stand above it. The player writes to the
    // same `input`, and that is how its touches reach the game.
    engine::EngineSystems systems(input, audio, *net);
    systems.install(runner.engine());
    // A static setting, made before the player exists. Without --without it is kOfferCount, which
    // is no kind of purchase, so nothing is left out.
    scene::SpendingPolicy::setWithout(options.without);
    scene::AutoPlayer player(input, options.seed, options.policy);
    if (options.spendingSet) {
        player.setSpending(options.spending);
    }
    // Lets the player act on the input ahead of a frame. The scene is asked for anew on each call,
    // so the player follows when the game loads its scene again. The captured player and runner
    // both live until main ends.
    runner.setInputFeeder([&](uint64_t) { player.beforeFrame(runner.scene()); });
    runner.load(&scene::GameScene::Build, scene::GameScene::kNumber);

    // For 10 days this is 200 * 60 * 10 = 120000 frames. A full day of 86.4 s takes 5184 frames at
    // 60 a second, so only a run that hangs comes near it.
    const auto frameCap = static_cast<uint64_t>(kSecondsPerDayCap * 60.0 * options.days);
    int printed = 0;
    uint64_t frames = 0;
    app::SavingReport saving;
    while (printed < options.days && frames < frameCap) {
        runner.step(engine::HeadlessRunner::kFrame60);
        ++frames;
        saving.frame(*store, runner.scene());
        // Catches up with the player's count of finished days, however many a step has added, but
        // never prints more than were asked for.
        while (printed < player.daysFinished() && printed < options.days) {
            ++printed;
            // Days count from 1, hence the increment before the line is fetched.
            std::printf("%s\n", player.dayLine(printed).c_str());
            // Through a pipe stdout is buffered; the flush shows each day as it ends and keeps the
            // lines if the program is stopped.
            std::fflush(stdout);
        }
        // Every 600 frames, 10 s of game time, so that the captured log does not grow with the
        // length of the run.
        if (quiet != nullptr && frames % 600 == 0) {
            quiet->clear();
        }
        // Nothing here reads the recorded vibrations; they are dropped each frame to keep the
        // recording from growing.
        vibration.clear();
    }
    const scene::AutoPlayer::DayReport& last = player.lastDay();
    int panels = 0;
    // The report counts panels in several groups; the summary wants their total.
    for (int count : last.panels) {
        panels += count;
    }
    std::printf(
        "summary: days %d, houses lit %d, levels won %d, level %d, coins %d, panels %d, "
        "purchases %d, frames %llu\n",
        printed, player.housesLitTotal(), player.levelsWon(), LevelManager::LevelDisplay(),
        last.coins, panels, player.purchases(), static_cast<unsigned long long>(frames));
    // One pair per slot count, "slots:day": "8:5" says that eight slots first stood unlocked on
    // day 5.
    std::string unlocks = "unlock days:";
    for (int slots = 1; slots <= scene::tuning::kSlotCount; ++slots) {
        // Appended piece by piece: GCC 12 -O3 reports a false -Wrestrict on " " + to_string().
        unlocks += ' ';
        unlocks += std::to_string(slots);
        unlocks += ':';
        unlocks += std::to_string(player.unlockDay(slots));
    }
    unlocks += ", lowest voltage " + std::to_string(player.minVoltage());
    std::printf("%s\n", unlocks.c_str());
    std::printf("summary: saving: %s\n", saving.line(*store).c_str());
    std::printf(
        "summary: pacing: %s\n",
        player.pacing().summary(printed, player.unlockDay(scene::tuning::kSlotCount)).c_str());
    std::printf("summary: levels: %s\n", player.pacing().levelSummary().c_str());
    // Undone while the engine, the net, the store and the backends are all still alive. The
    // summary stands above this since it reads the store and the level; the checks below need only
    // the player's own records.
    systems.uninstall(runner.engine());
    engine::ServicesBridge::setBackend(nullptr);
    engine::Vibration::setBackend(nullptr);
    engine::Prefs::install(nullptr);
    // The first failed check decides the message. A run cut short comes first, as its missing wins
    // or unlocks would only be a consequence.
    if (printed < options.days) {
        std::fprintf(stderr, "sunwire_autoplay: stopped after %d of %d days (frame cap)\n", printed,
                     options.days);
        return 1;
    }
    // Holds for every run, with or without an --expect option; this is what makes a plain run
    // usable as a test.
    if (player.housesLitTotal() == 0) {
        std::fprintf(stderr, "sunwire_autoplay: no house was lit in %d days\n", printed);
        return 1;
    }
    if (player.levelsWon() < options.expectWins) {
        std::fprintf(stderr, "sunwire_autoplay: %d levels won, %d expected\n", player.levelsWon(),
                     options.expectWins);
        return 1;
    }
    // Both ends count: 8:4-6 passes on day 4, 5 or 6 and fails on day 7. Several checks must all
    // hold.
    for (const Options::UnlockCheck& check : options.unlockChecks) {
        const int day = player.unlockDay(check.slots);
        if (day < check.first || day > check.last) {
            std::fprintf(stderr, "sunwire_autoplay: %d panels unlocked on day %d, expected %d-%d\n",
                         check.slots, day, check.first, check.last);
            return 1;
        }
    }
    // `printed` equals options.days here, because a shorter run has returned above.
    if (options.checkPacing && !checkPacing(player, printed, options.policy)) {
        return 1;
    }
    if (options.checkVoltage && player.minVoltage() < options.minVoltage) {
        std::fprintf(stderr, "sunwire_autoplay: voltage fell to %d, expected at least %d\n",
                     player.minVoltage(), options.minVoltage);
        return 1;
    }
    return 0;
}
