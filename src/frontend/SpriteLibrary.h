#pragma once
// The pictures canvas images name in `sprite`: PNG files "<folder>/<name>.png", loaded on first
// use into GPU textures and kept. A name without a file is logged once at error level and drawn
// as a plain rectangle. Needs a current OpenGL context for its whole life.
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>

#include "frontend/QuadHole.h"
#include "frontend/SpriteTrim.h"

namespace Engine::Frontend {

class SpriteLibrary {
 public:
  explicit SpriteLibrary(std::filesystem::path folder) : folder(std::move(folder)) {}
  ~SpriteLibrary();
  SpriteLibrary(const SpriteLibrary&) = delete;
  SpriteLibrary& operator=(const SpriteLibrary&) = delete;

  // The texture of the named sprite, or 0 when it has no picture.
  unsigned Texture(std::string_view name);
  // Where the named sprite's picture is not clear (the whole square for a name without one).
  Frontend::OpaqueBounds OpaqueArea(std::string_view name);
  // How far the named sprite's picture is clear from its middle (none for a name without one).
  Frontend::ClearMiddle ClearMiddleOf(std::string_view name);

 private:
  struct Entry {
    unsigned texture = 0;  // 0 for names without a picture
    Frontend::OpaqueBounds bounds;
    Frontend::ClearMiddle middle;
  };
  const Entry& Load(std::string_view name);

  std::filesystem::path folder;
  std::unordered_map<std::string, Entry> entries;
};

}  // namespace Engine::Frontend
