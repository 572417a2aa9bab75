/*
 * Appends values to a string through the static JsonWriter calls and compares the whole result,
 * first for escaping alone and then for members nested in objects and arrays.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/core/JsonWriter.h"

namespace {

using engine::JsonWriter;

TEST(JsonWriterTest, TextEscapesQuotesAndBackslashesDropsControlsAndKeepsUtf8) {
    struct Case {
        std::string_view text;
        std::string_view json;
    };
    // A backslash followed by a quote grows from two characters to four. The explicit length 8
    // keeps the embedded zero byte in the input, where a plain literal would end at "nul".
    const Case cases[] = {
        {"plain", R"("plain")"},
        {"", R"("")"},
        {R"(say "hi")", R"("say \"hi\"")"},
        {R"(C:\path\)", R"("C:\\path\\")"},
        {R"(\")", R"("\\\"")"},
        {"two\nlines\tand\r\x01\x1f", R"("twolinesand")"},
        {std::string_view("nul\0byte", 8), R"("nulbyte")"},
        {"\x7f", "\"\x7f\""},
        {"1\xc2\xa0"
         "000 \xe2\x82\xac \xf0\x9f\x94\x8b",
         "\"1\xc2\xa0"
         "000 \xe2\x82\xac \xf0\x9f\x94\x8b\""},
    };
    for (const Case& c : cases) {
        std::string out;
        JsonWriter::quoted(out, c.text);
        EXPECT_EQ(out, c.json) << "text: " << c.text;
    }
}

TEST(JsonWriterTest, MembersCloseIntoObjectsAndArrays) {
    std::string out = "{";
    JsonWriter::text(out, "name", "a\"b");
    JsonWriter::flag(out, "on", true);
    JsonWriter::flag(out, "off", false);
    JsonWriter::number(out, "whole", 42);
    JsonWriter::number(out, "half", -0.5);
    // Numbers keep six significant digits, so 1234567 becomes 1.23457e+06 and a third becomes
    // 0.333333.
    JsonWriter::number(out, "sixDigits", 1234567.0);
    JsonWriter::raw(out, "raw", "1,000");
    // After a bare key the caller opens the bracket itself; closeMember ends the nested value, and
    // close ends the outermost one.
    JsonWriter::key(out, "inner");
    out += '{';
    JsonWriter::number(out, "x", 1.0f / 3.0f);
    JsonWriter::closeMember(out, '}');
    JsonWriter::key(out, "empty");
    out += '[';
    JsonWriter::closeMember(out, ']');
    JsonWriter::close(out, '}');
    EXPECT_EQ(out, R"({"name":"a\"b","on":true,"off":false,"whole":42,"half":-0.5,)"
                   R"("sixDigits":1.23457e+06,"raw":1,000,"inner":{"x":0.333333},"empty":[]})");
}

}  // namespace
