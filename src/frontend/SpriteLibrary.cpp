#include "frontend/SpriteLibrary.h"

#include "frontend/Gl.h"
#include "frontend/MipChain.h"
#include <stb_image.h>

#include "engine/core/Log.h"

namespace Engine::Frontend {

SpriteLibrary::~SpriteLibrary() {
  for (auto& [name, entry] : entries)
    if (entry.texture) glDeleteTextures(1, &entry.texture);
}

unsigned SpriteLibrary::Texture(std::string_view name) { return name.empty() ? 0 : Load(name).texture; }

OpaqueBounds SpriteLibrary::OpaqueArea(std::string_view name) {
  return name.empty() ? OpaqueBounds{} : Load(name).bounds;
}

ClearMiddle SpriteLibrary::ClearMiddleOf(std::string_view name) { return name.empty() ? ClearMiddle{} : Load(name).middle; }

const SpriteLibrary::Entry& SpriteLibrary::Load(std::string_view name) {
  if (auto it = entries.find(std::string(name)); it != entries.end()) return it->second;
  const std::filesystem::path file = folder / (std::string(name) + ".png");
  int width = 0, height = 0, channels = 0;
  stbi_uc* pixels = stbi_load(file.string().c_str(), &width, &height, &channels, 4);
  Entry entry;
  GLuint texture = 0;
  if (!pixels) {
    Log::Error("Sprite '{0}' has no picture at {1}: drawing a plain rectangle", std::string(name),
               file.string());
  } else {
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    int level = 0;
    for (const MipLevel& below : MipLevelsBelow(pixels, width, height))
      glTexImage2D(GL_TEXTURE_2D, ++level, GL_RGBA8, below.width, below.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                   below.rgba.data());
    entry.bounds = FindOpaqueBounds(pixels, width, height);
    entry.middle = FindClearMiddle(pixels, width, height);
    stbi_image_free(pixels);
  }
  entry.texture = texture;
  return entries.emplace(std::string(name), entry).first->second;
}

}  // namespace Engine::Frontend
