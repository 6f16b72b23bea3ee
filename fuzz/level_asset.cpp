// libFuzzer: any bytes as the level asset (level.json). Loading never crashes or throws; it
// either fills every value or fails with one line naming the file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzFolder.h"
#include "engine/io/Assets.h"
#include "scenes/LevelAssets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    Engine::Assets::SetFolder(DelvonFuzz::ScratchFolder());
    return true;
  }();
  (void)ready;
  using Delvon::Scenes::LevelAssets;
  DelvonFuzz::WriteFile(DelvonFuzz::ScratchFolder() / LevelAssets::FileName,
                        std::string_view(reinterpret_cast<const char*>(data), size));
  std::string error;
  if (!LevelAssets::Load(&error)) {
    if (error.find(LevelAssets::FileName) == std::string::npos)
      DelvonFuzz::Broken("a failed load does not name the file");
    if (error.find('\n') != std::string::npos) DelvonFuzz::Broken("a failed load is more than one line");
  }
  DelvonFuzz::EmptyScratchFolder();
  return 0;
}
