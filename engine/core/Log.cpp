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
    std::fprintf(stderr, "%s%.*s\n", prefix(level), static_cast<int>(line.size()), line.data());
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
