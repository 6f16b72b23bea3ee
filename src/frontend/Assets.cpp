/*
 * Returns the environment variable's folder if set, else the first match walking up from the
 * program's folder, else a path fixed at build time. Just the middle step checks the disk.
 */
#include "frontend/Assets.h"

#include <SDL.h>

#include <cstdlib>
#include <system_error>

namespace Engine::Frontend {

std::filesystem::path AssetsFolder() {
  namespace fs = std::filesystem;
  std::error_code error;
  if (const char* env = std::getenv("DELVON_ASSETS_DIR"); env && *env) return fs::path(env);
  if (char* base = SDL_GetBasePath()) {
    fs::path folder(base);
    SDL_free(base);
    for (int up = 0; up <= 3; ++up) {
      // Asking for the fonts subfolder keeps an unrelated "assets" folder from matching, and with
      // `error` passed a failed lookup counts as no instead of throwing.
      if (fs::is_directory(folder / "assets" / "fonts", error)) return folder / "assets";
      if (!folder.has_parent_path() || folder.parent_path() == folder) break;
      folder = folder.parent_path();
    }
  }
  return fs::path(DELVON_SOURCE_ASSETS);
}

}  // namespace Engine::Frontend
