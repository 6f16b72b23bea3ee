#pragma once
// The pictures canvas images name in `sprite`: PNG files "<folder>/<name>.png", loaded on first
// use into GPU textures and kept. A name without a file is logged once at error level and drawn
// as a plain rectangle. Needs a current OpenGL context from the first texture on, and until it
// is destroyed.
#include <filesystem>
#include <future>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "frontend/MipChain.h"
#include "frontend/QuadHole.h"
#include "frontend/SpriteTrim.h"

namespace Engine::Frontend {

// A picture read from its file, with all that is worked out from its pixels: its smaller levels
// and its clear border and middle. Nothing here needs the GPU.
struct DecodedSprite {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  std::vector<MipLevel> levels;
  OpaqueBounds bounds;
  ClearMiddle middle;
};

// Reads and works out the picture in `file`; false when it cannot be read as a picture.
bool DecodeSprite(const std::filesystem::path& file, DecodedSprite& out);

class SpriteLibrary {
 public:
  explicit SpriteLibrary(std::filesystem::path folder) : folder(std::move(folder)) {}
  ~SpriteLibrary();
  SpriteLibrary(const SpriteLibrary&) = delete;
  SpriteLibrary& operator=(const SpriteLibrary&) = delete;

  // Starts reading every picture of the folder beside the main thread where the platform has
  // threads (Platform::RunAside), so the first frame finds them decoded; needs no GL context.
  // Names used before it ends wait for it.
  void Preload();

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
  std::unordered_map<std::string, DecodedSprite> preloaded;  // by name, until uploaded
  std::future<void> preloading;  // last, so it is waited for before the rest goes
};

}  // namespace Engine::Frontend
