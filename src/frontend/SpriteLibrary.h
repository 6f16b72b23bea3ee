#pragma once
// The pictures canvas images name in `sprite`: PNG files "<folder>/<name>.png", loaded on first
// use into GPU textures and kept. A name without a file is logged once at error level and drawn
// as a plain rectangle. Needs a current OpenGL context for its whole life.
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Engine::Frontend {

class SpriteLibrary {
 public:
  explicit SpriteLibrary(std::filesystem::path folder) : folder(std::move(folder)) {}
  ~SpriteLibrary();
  SpriteLibrary(const SpriteLibrary&) = delete;
  SpriteLibrary& operator=(const SpriteLibrary&) = delete;

  // The texture of the named sprite, or 0 when it has no picture.
  unsigned Texture(std::string_view name);

 private:
  std::filesystem::path folder;
  std::unordered_map<std::string, unsigned> textures;  // 0 for names without a picture
};

}  // namespace Engine::Frontend
