/*
 * Appends straight to the caller's string and keeps no state, so opening brackets and matching the
 * closing ones are left to the caller. Names and text values share one escaping routine.
 */
#include "engine/core/JsonWriter.h"

#include <cstdio>

namespace engine {

void JsonWriter::key(std::string& out, std::string_view name) {
    quoted(out, name);
    out += ':';
}

void JsonWriter::raw(std::string& out, std::string_view name, std::string_view json) {
    key(out, name);
    out += json;
    out += ',';
}

void JsonWriter::number(std::string& out, std::string_view name, double value) {
    char digits[32];
    std::snprintf(digits, sizeof digits, "%.6g", value);
    raw(out, name, digits);
}

void JsonWriter::flag(std::string& out, std::string_view name, bool value) {
    raw(out, name, value ? "true" : "false");
}

void JsonWriter::text(std::string& out, std::string_view name, std::string_view value) {
    key(out, name);
    quoted(out, value);
    out += ',';
}

void JsonWriter::quoted(std::string& out, std::string_view value) {
    out += '"';
    for (const char c : value) {
        if (c == '"' || c == '\\') {
            out += '\\';
        }
        // The cast matters where char is signed: UTF-8 bytes from 0x80 up would compare as
        // negative and be dropped.
        if (static_cast<unsigned char>(c) >= 0x20) {
            out += c;
        }
    }
    out += '"';
}

// Only the last character decides: {"a":1, becomes {"a":1} while a bare { gets its } appended.
void JsonWriter::close(std::string& out, char bracket) {
    if (!out.empty() && out.back() == ',') {
        out.back() = bracket;
    } else {
        out += bracket;
    }
}

void JsonWriter::closeMember(std::string& out, char bracket) {
    close(out, bracket);
    out += ',';
}

}  // namespace engine
