/*
 * Decodes PNG pictures on the CPU and turns each into a GPU texture the first time its name is
 * asked for. The public getters all go through Load, which answers from `entries`, then from
 * pictures decoded ahead of time, then from the file itself. While the background job runs it
 * alone touches `preloaded`; Load takes that map over by waiting for the job.
 */
#include "frontend/SpriteLibrary.h"

#include <stb_image.h>

#include <system_error>

#include "engine/core/Log.h"
#include "frontend/Gl.h"
#include "frontend/Platform.h"

namespace Engine::Frontend {

bool DecodeSprite(const std::filesystem::path& file, DecodedSprite& out) {
  int width = 0, height = 0, channels = 0;
  // The last argument makes stb_image expand any source format to four channels, so the size below
  // is width * height * 4 whatever the file holds: 64 x 32 gives 8192 bytes.
  stbi_uc* pixels = stbi_load(file.string().c_str(), &width, &height, &channels, 4);
  if (!pixels) return false;
  out.width = width;
  out.height = height;
  out.rgba.assign(pixels, pixels + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  stbi_image_free(pixels);
  out.levels = MipLevelsBelow(out.rgba.data(), width, height);
  out.bounds = FindOpaqueBounds(out.rgba.data(), width, height);
  out.middle = FindClearMiddle(out.rgba.data(), width, height);
  return true;
}

SpriteLibrary::~SpriteLibrary() {
  // The job writes into `preloaded` through `this`, so no member may go before it has ended.
  if (preloading.valid()) preloading.wait();
  for (auto& [name, entry] : entries)
    if (entry.texture) glDeleteTextures(1, &entry.texture);
}

void SpriteLibrary::Preload() {
  if (preloading.valid()) return;
  preloading = Platform::RunAside([this] {
    std::error_code error;
    // With the error code, a folder that cannot be opened yields an empty range, and pictures are
    // then read on demand.
    for (const auto& item : std::filesystem::directory_iterator(folder, error)) {
      if (item.path().extension() != ".png") continue;
      DecodedSprite sprite;
      if (DecodeSprite(item.path(), sprite)) preloaded.emplace(item.path().stem().string(), std::move(sprite));
    }
  });
}

unsigned SpriteLibrary::Texture(std::string_view name) { return name.empty() ? 0 : Load(name).texture; }

OpaqueBounds SpriteLibrary::OpaqueArea(std::string_view name) {
  return name.empty() ? OpaqueBounds{} : Load(name).bounds;
}

ClearMiddle SpriteLibrary::ClearMiddleOf(std::string_view name) { return name.empty() ? ClearMiddle{} : Load(name).middle; }

// The reference returned stays valid as more sprites load, because unordered_map does not move its
// elements on insertion.
const SpriteLibrary::Entry& SpriteLibrary::Load(std::string_view name) {
  if (auto it = entries.find(std::string(name)); it != entries.end()) return it->second;
  if (preloading.valid()) preloading.get();  // the preloaded pictures are ours from here on
  const std::filesystem::path file = folder / (std::string(name) + ".png");
  DecodedSprite sprite;
  bool decoded = false;
  if (auto it = preloaded.find(std::string(name)); it != preloaded.end()) {
    sprite = std::move(it->second);
    preloaded.erase(it);
    decoded = true;
  } else {
    decoded = DecodeSprite(file, sprite);
  }
  // A name that failed is stored too, with texture 0, so its file is not tried and its error not
  // logged again.
  Entry entry;
  if (!decoded) {
    Log::Error("Sprite '{0}' has no picture at {1}: drawing a plain rectangle", std::string(name),
               file.string());
  } else {
    glGenTextures(1, &entry.texture);
    glBindTexture(GL_TEXTURE_2D, entry.texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, sprite.width, sprite.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 sprite.rgba.data());
    // Level 0 is the picture itself, so the first smaller one goes to level 1.
    int level = 0;
    for (const MipLevel& below : sprite.levels)
      glTexImage2D(GL_TEXTURE_2D, ++level, GL_RGBA8, below.width, below.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                   below.rgba.data());
    entry.bounds = sprite.bounds;
    entry.middle = sprite.middle;
  }
  return entries.emplace(std::string(name), entry).first->second;
}

}  // namespace Engine::Frontend
