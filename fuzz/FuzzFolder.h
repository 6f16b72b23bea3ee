#pragma once
// What the fuzz programs share: one scratch folder for the files an input becomes (in memory
// under /dev/shm when there is one, so the disk does not slow fuzzing), emptied after every
// input, and a quiet log (damaged files are logged on every input otherwise).
#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

#include "engine/core/Log.h"

namespace DelvonFuzz {

// The scratch folder, made on first use; removed when the program exits.
inline const std::filesystem::path& ScratchFolder() {
  static const std::filesystem::path folder = [] {
    Engine::Log::SetEcho(false);
    std::error_code ignored;
    const std::filesystem::path shm = "/dev/shm";
    std::string pattern = ((std::filesystem::is_directory(shm, ignored) ? shm
                                                                         : std::filesystem::temp_directory_path()) /
                           "delvon-fuzz-XXXXXX")
                              .string();
    if (mkdtemp(pattern.data()) == nullptr) {
      std::perror("delvon fuzz: cannot make a scratch folder");
      std::abort();
    }
    std::atexit([] {
      std::error_code error;
      std::filesystem::remove_all(ScratchFolder(), error);
    });
    return std::filesystem::path(pattern);
  }();
  return folder;
}

inline void WriteFile(const std::filesystem::path& file, std::string_view text) {
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(text.data(), static_cast<std::streamsize>(text.size()));
}

// Removes everything in the scratch folder (files moved aside included).
inline void EmptyScratchFolder() {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(ScratchFolder(), error))
    std::filesystem::remove_all(entry.path(), error);
}

// Stops the program as a crash, so libFuzzer keeps the input.
[[noreturn]] inline void Broken(const char* what) {
  std::fprintf(stderr, "delvon fuzz: %s\n", what);
  std::abort();
}

}  // namespace DelvonFuzz
