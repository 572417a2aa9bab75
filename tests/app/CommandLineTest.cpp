// The argument reader the programs share: each value whole and within its range, and one
// line naming the argument and what it accepts for anything else.
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Reads `argv` (after the program name) with the options of a small program: --days 1..10000,
// --seed 0..2^64-1, --speed 0..4, --dir (not empty), --url (web address), --policy all|unlocks,
// --verbose. Returns the error, empty when all went in.
struct Read {
    int days = 0;
    uint64_t seed = 0;
    double speed = 0.0;
    std::string dir;
    std::string url;
    std::string policy;
    bool verbose = false;
    std::string error;
};

Read read(std::vector<const char*> args) {
    args.insert(args.begin(), "prog");
    Read r;
    app::CommandLine line("prog", static_cast<int>(args.size()), args.data());
    while (line.next()) {
        if (line.is("--days")) {
            line.number(r.days, 1, 10000);
        } else if (line.is("--seed")) {
            line.number(r.seed, 0, UINT64_MAX);
        } else if (line.is("--speed")) {
            line.number(r.speed, 0.0, 4.0);
        } else if (line.is("--dir")) {
            line.text(r.dir, "a directory");
        } else if (line.is("--url")) {
            line.webAddress(r.url);
        } else if (line.is("--policy")) {
            line.choice(r.policy, {"all", "unlocks"});
        } else if (line.is("--verbose")) {
            r.verbose = true;
        } else {
            line.unknown();
        }
    }
    r.error = line.error();
    return r;
}

TEST(CommandLine, TakesWholeValuesWithinTheirRanges) {
    const Read r =
        read({"--days", "10000", "--seed", "18446744073709551615", "--speed", "2.5", "--dir",
              "/tmp/x", "--url", "http://127.0.0.1:9/p", "--policy", "unlocks", "--verbose"});
    EXPECT_EQ(r.error, "");
    EXPECT_EQ(r.days, 10000);
    EXPECT_EQ(r.seed, UINT64_MAX);
    EXPECT_DOUBLE_EQ(r.speed, 2.5);
    EXPECT_EQ(r.dir, "/tmp/x");
    EXPECT_EQ(r.url, "http://127.0.0.1:9/p");
    EXPECT_EQ(r.policy, "unlocks");
    EXPECT_TRUE(r.verbose);
    EXPECT_EQ(read({}).error, "") << "no arguments at all";
}

// Each of these was once read as something else (1e9 as 1, 3x as 3, a huge count wrapped,
// "abc" as 0, -1 as 2^64-1, an empty directory as "run from memory").
TEST(CommandLine, RefusesEverythingElseWithOneLineNamingTheArgumentAndWhatItAccepts) {
    struct Case {
        std::vector<const char*> args;
        const char* error;
    };
    const Case cases[] = {
        {{"--days", "1e9"}, "prog: --days wants a whole number from 1 to 10000, not \"1e9\""},
        {{"--days", "3x"}, "prog: --days wants a whole number from 1 to 10000, not \"3x\""},
        {{"--days", "99999999999"},
         "prog: --days wants a whole number from 1 to 10000, not \"99999999999\""},
        {{"--days", "0"}, "prog: --days wants a whole number from 1 to 10000, not \"0\""},
        {{"--days", " 3"}, "prog: --days wants a whole number from 1 to 10000, not \" 3\""},
        {{"--days", "+3"}, "prog: --days wants a whole number from 1 to 10000, not \"+3\""},
        {{"--days", ""}, "prog: --days wants a whole number from 1 to 10000, not \"\""},
        {{"--days"}, "prog: --days wants a whole number from 1 to 10000 after it"},
        {{"--seed", "abc"},
         "prog: --seed wants a whole number from 0 to 18446744073709551615, not \"abc\""},
        {{"--seed", "-1"},
         "prog: --seed wants a whole number from 0 to 18446744073709551615, not \"-1\""},
        {{"--seed", "18446744073709551616"},
         "prog: --seed wants a whole number from 0 to 18446744073709551615, not "
         "\"18446744073709551616\""},
        {{"--speed", "1e0"}, "prog: --speed wants a number from 0 to 4, not \"1e0\""},
        {{"--speed", "nan"}, "prog: --speed wants a number from 0 to 4, not \"nan\""},
        {{"--speed", "4.5"}, "prog: --speed wants a number from 0 to 4, not \"4.5\""},
        {{"--dir", ""}, "prog: --dir wants a directory, not \"\""},
        {{"--url", "127.0.0.1:8080"},
         "prog: --url wants an http:// or https:// address, not \"127.0.0.1:8080\""},
        {{"--url", "http://"}, "prog: --url wants an http:// or https:// address, not \"http://\""},
        {{"--policy", "most"}, "prog: --policy wants all|unlocks, not \"most\""},
        {{"--bogus"}, "prog: unknown argument \"--bogus\" (--help lists the options)"},
        {{"--days=3"}, "prog: unknown argument \"--days=3\" (--help lists the options)"},
        // The first fault is the one reported; what follows is not read.
        {{"--days", "x", "--bogus"},
         "prog: --days wants a whole number from 1 to 10000, not \"x\""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(read(c.args).error, c.error);
    }
}

TEST(CommandLine, ParsesNumbersWholeForTheProgramsOwnForms) {
    struct Case {
        const char* text;
        bool ok;
        int64_t value;
    };
    const Case cases[] = {{"23", true, 23}, {"0", true, 0},    {"-5", true, -5},
                          {"24", false, 0}, {"-6", false, 0},  {"7:", false, 0},
                          {"", false, 0},   {"0x1", false, 0}, {"9223372036854775808", false, 0}};
    for (const Case& c : cases) {
        int64_t out = 99;
        EXPECT_EQ(app::CommandLine::parseInteger(c.text, -5, 23, out), c.ok) << c.text;
        EXPECT_EQ(out, c.ok ? c.value : 99) << c.text << ": a refused value leaves it as it was";
    }
}

}  // namespace
