#include "engine/core/Log.h"

#include <array>
#include <cstdio>
#include <cstring>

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
    // A usual line is put together on the stack: some are written from the frame loop, which
    // must not touch the heap.
    const std::string_view head(prefix(level));
    std::array<char, 256> buffer{};
    if (head.size() + line.size() + 1 <= buffer.size()) {
        std::memcpy(buffer.data(), head.data(), head.size());
        std::memcpy(buffer.data() + head.size(), line.data(), line.size());
        buffer[head.size() + line.size()] = '\n';
        std::fwrite(buffer.data(), 1, head.size() + line.size() + 1, stderr);
        return;
    }
    std::string whole(head);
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
