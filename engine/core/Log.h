#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// The debug log: one plain line per message. Native builds write to stderr; the web build's
// stderr is the browser console. Tests install a LogCapture to read the lines back.
class Log {
  public:
    static void info(std::string_view line);
    static void warning(std::string_view line);
    static void error(std::string_view line);
    static void write(LogLevel level, std::string_view line);
};

// Collects every log line written while it lives (and still echoes nothing to stderr), so a
// test can assert what the player's developer would read. Captures nest: the newest wins.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(std::string_view fragment) const;
    size_t count(std::string_view fragment) const;
    void clear() { lines_.clear(); }

  private:
    friend class Log;
    std::vector<std::string> lines_;
    LogCapture* previous_ = nullptr;
};

}  // namespace engine
