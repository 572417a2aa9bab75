#pragma once

#include <string>
#include <string_view>

namespace engine {

// Appends JSON to a string one member at a time, each followed by a comma (`"name":value,`);
// close() turns the last comma into the closing bracket, so a writer never has to know which
// member comes last. It writes what the page's tests read (the phone build's state summary),
// so its output is part of what they parse: a change here changes every line they see.
class JsonWriter {
  public:
    JsonWriter() = delete;

    // `"name":`, for a nested object or array the caller opens after it.
    static void key(std::string& out, std::string_view name);
    // `"name":json,` with a value already in JSON form (a number formatted by the caller's rule).
    static void raw(std::string& out, std::string_view name, std::string_view json);
    // A number in printf's %.6g form: six significant digits, an exponent when far from 1.
    static void number(std::string& out, std::string_view name, double value);
    static void flag(std::string& out, std::string_view name, bool value);
    // The text between quotes: quotes and backslashes escaped, control characters (below 0x20)
    // left out, every other byte (UTF-8 included) kept as it is.
    static void text(std::string& out, std::string_view name, std::string_view value);
    static void quoted(std::string& out, std::string_view value);
    // Turns the trailing comma into `bracket` (or appends it after an empty object or array).
    static void close(std::string& out, char bracket);
    // The same for a nested object or array, which is itself a member: a comma follows.
    static void closeMember(std::string& out, char bracket);
};

}  // namespace engine
