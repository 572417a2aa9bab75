/*
 * Runs saved texts through engine::parseSavedValue with the game's own limits table and checks
 * both the verdict and the number delivered. The text must first be a whole number in full, and
 * only then is it held against the range of its key.
 */
#include "game/flow/SavedProgressLimits.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::SavedText;

// What the phone build makes of an entry another script of the page left in its storage.
TEST(SavedProgressLimits, OnlyWholeNumbersWithinTheKeysRangeLoad) {
    struct Case {
        const char* key;
        const char* text;
        SavedText verdict;
        int32_t value;
    };
    // Parsing is stricter than for a typed level: a leading space or plus sign is refused.
    // 2147483648 is one above the 32-bit maximum and counts as NotANumber, not OutOfRange. "-05"
    // does parse, but Level takes no negatives, while Coins and Voltage do.
    const Case cases[] = {
        {"Tries", "0\nCoins=777", SavedText::NotANumber, 0},
        {"Coins", "777\n", SavedText::NotANumber, 0},
        {"Coins", "3x", SavedText::NotANumber, 0},
        {"Coins", "1e9", SavedText::NotANumber, 0},
        {"Coins", " 12", SavedText::NotANumber, 0},
        {"Coins", "+12", SavedText::NotANumber, 0},
        {"Coins", "", SavedText::NotANumber, 0},
        {"Coins", "2147483648", SavedText::NotANumber, 0},
        {"Coins", "-250", SavedText::Value, -250},
        {"Coins", "2147483647", SavedText::Value, 2147483647},
        {"Level", "-05", SavedText::OutOfRange, 0},
        {"Level", "07", SavedText::Value, 7},
        {"LvlDisplay", "-5", SavedText::OutOfRange, 0},
        {"LvlDisplay", "0", SavedText::Value, 0},
        {"IsSoundOn", "2", SavedText::OutOfRange, 0},
        {"StepNumber3", "1", SavedText::Value, 1},
        {"StepNumber3", "-1", SavedText::OutOfRange, 0},
        {"Slot 2isUnlock", "1", SavedText::Value, 1},
        {"Slot 2isUnlock", "5", SavedText::OutOfRange, 0},
        {"Slot 2LevelCount", "-1", SavedText::OutOfRange, 0},
        {"UpgradeButton0UpLevel", "-3", SavedText::OutOfRange, 0},
        {"Voltage", "-40", SavedText::Value, -40},
        {"Pay zone bridge", "1", SavedText::Value, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = '" + c.text + "'");
        int32_t value = 0;
        EXPECT_EQ(engine::parseSavedValue(c.key, c.text, SavedProgressLimits::table(), value),
                  c.verdict);
        // A refused entry must leave 0 here, never a partly read number such as the 3 of "3x".
        EXPECT_EQ(value, c.value);
    }
}

}  // namespace
