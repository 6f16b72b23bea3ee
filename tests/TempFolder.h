#pragma once
// Fresh, empty folders for tests: a unique name under the system's temporary folder (mkdtemp),
// so tests running at the same time in other processes or build folders never share one.
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace DelvonTesting {

// A new empty folder whose name starts with `prefix`, under `base` (by default the temporary
// folder); empty when none could be made.
inline std::filesystem::path MakeTempFolder(std::string_view prefix,
                                            const std::filesystem::path& base = std::filesystem::temp_directory_path()) {
  std::string pattern = (base / (std::string(prefix) + "-XXXXXX")).string();
  if (mkdtemp(pattern.data()) == nullptr) return {};
  return pattern;
}

// Removes the folder and everything in it; harmless when it is already gone.
inline void RemoveFolder(const std::filesystem::path& folder) {
  if (folder.empty()) return;
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

}  // namespace DelvonTesting
