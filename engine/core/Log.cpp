#include "engine/core/Log.h"

#include <cstdio>

namespace engine {

namespace {
LogCapture* activeCapture = nullptr;

const char* prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Warning:
            return "warning: ";
        case LogLevel::Error:
            return "error: ";
        case LogLevel::Info:
            break;
    }
    return "";
}
}  // namespace

void Log::info(std::string_view line) {
    write(LogLevel::Info, line);
}
void Log::warning(std::string_view line) {
    write(LogLevel::Warning, line);
}
void Log::error(std::string_view line) {
    write(LogLevel::Error, line);
}

void Log::write(LogLevel level, std::string_view line) {
    if (activeCapture != nullptr) {
        std::string captured(prefix(level));
        captured.append(line);
        activeCapture->lines_.push_back(std::move(captured));
        return;
    }
    // One write per line, so that lines from other threads do not interleave; no printf, whose
    // formatting code would otherwise be the phone build's largest piece of the C library.
    std::string whole(prefix(level));
    whole.append(line);
    whole += '\n';
    std::fwrite(whole.data(), 1, whole.size(), stderr);
}

LogCapture::LogCapture() : previous_(activeCapture) {
    activeCapture = this;
}

LogCapture::~LogCapture() {
    activeCapture = previous_;
}

bool LogCapture::contains(std::string_view fragment) const {
    return count(fragment) > 0;
}

size_t LogCapture::count(std::string_view fragment) const {
    size_t n = 0;
    for (const std::string& line : lines_) {
        if (line.find(fragment) != std::string::npos) {
            ++n;
        }
    }
    return n;
}

}  // namespace engine
