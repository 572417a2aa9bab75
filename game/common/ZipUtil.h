#pragma once

#include <span>
#include <string>
#include <string_view>

// Archive helpers the game keeps for content tools. None of them does anything: the game
// ships no archives and reads none, so the calls are kept only so callers still build.
class ZipUtil {
  public:
    ZipUtil() = delete;

    static void Unzip(std::string_view zipFilePath, std::string_view location);
    static void Zip(std::string_view zipFileName, std::span<const std::string> files);
    static void ZipDirectoryContents(std::string_view zipFileName, std::string_view directoryPath);
};
