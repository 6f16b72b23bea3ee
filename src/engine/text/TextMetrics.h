#pragma once
// How wide text is in the font the game shows it in, so the engine itself lays text out:
// wrapping, alignment, and which character (or link) lies under a finger. The window installs
// the metrics of the font it draws with; until then, and headless, the advances baked from the
// shipped font (DejaVu Sans) apply, so layouts are the same in tests as on screen.
//
// Sizes follow the window's font: a font size of `pixelSize` pixels is the height from the
// highest ascender to the lowest descender, and one line of text is `pixelSize` high.
#include <memory>

namespace Engine {

class TextMetrics {
 public:
  virtual ~TextMetrics() = default;

  // The horizontal advance of one character at a font size of `pixelSize` pixels, in pixels.
  virtual float Advance(char32_t codepoint, float pixelSize) const = 0;

  // The installed metrics, else Baked().
  static const TextMetrics& Current();
  // Installs the metrics of the window's font; null goes back to the baked ones.
  static void Install(std::shared_ptr<const TextMetrics> metrics);
  // The advances of the shipped font's printable ASCII characters; every other character
  // advances as the font's replacement character does.
  static const TextMetrics& Baked();
};

}  // namespace Engine
