#pragma once
// Where the game's shipped files (font, sprites) are: $DELVON_ASSETS_DIR when set, else an
// "assets" folder next to the program or up to three folders above it, else the source tree's
// assets folder the program was built from.
#include <filesystem>

namespace Engine::Frontend {

std::filesystem::path AssetsFolder();

}  // namespace Engine::Frontend
