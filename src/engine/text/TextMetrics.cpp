/*
 * Supplies character widths for text measuring, from a built-in table or from metrics installed at
 * run time. The table holds fractions of the pixel size, so it serves different sizes by one
 * multiplication. Current picks the source: the installed metrics if there are some, the built-in
 * ones otherwise.
 */
#include "engine/text/TextMetrics.h"

namespace Engine {
namespace {

// DejaVu Sans (assets/fonts), advance widths over the ascender-to-descender height, for ' '
// (32) to '~' (126); a test in the window's tests checks them against the font file.
constexpr float AsciiAdvances[95] = {
    0.273070484f, 0.344379187f, 0.39513424f, 0.719798684f, 0.546560407f, 0.816275179f, 0.669882536f, 0.236157715f,
    0.335151017f, 0.335151017f, 0.429530203f, 0.719798684f, 0.273070484f, 0.309983224f, 0.273070484f, 0.289429545f,
    0.546560407f, 0.546560407f, 0.546560407f, 0.546560407f, 0.546560407f, 0.546560407f, 0.546560407f, 0.546560407f,
    0.546560407f, 0.546560407f, 0.289429545f, 0.289429545f, 0.719798684f, 0.719798684f, 0.719798684f, 0.45595637f,
    0.859060407f, 0.587667763f, 0.589345634f, 0.599832237f, 0.661493301f, 0.542785227f, 0.494127512f, 0.665687919f,
    0.645973146f, 0.253355712f, 0.253355712f, 0.563338935f, 0.478607386f, 0.741191268f, 0.642617464f, 0.676174521f,
    0.518036902f, 0.676174521f, 0.596895993f, 0.545302033f, 0.524748325f, 0.628775179f, 0.587667763f, 0.849412739f,
    0.588506699f, 0.524748325f, 0.588506699f, 0.335151017f, 0.289429545f, 0.335151017f, 0.719798684f, 0.429530203f,
    0.429530203f, 0.526426196f, 0.545302033f, 0.472315431f, 0.545302033f, 0.528523505f, 0.302432895f, 0.545302033f,
    0.544463098f, 0.238674492f, 0.238674492f, 0.497483224f, 0.238674492f, 0.836828887f, 0.544463098f, 0.525587261f,
    0.545302033f, 0.545302033f, 0.353187919f, 0.447567105f, 0.336828858f, 0.544463098f, 0.508389235f, 0.702600658f,
    0.508389235f, 0.508389235f, 0.450922817f, 0.546560407f, 0.289429545f, 0.546560407f, 0.719798684f
};
constexpr float ReplacementAdvance = 0.880872488f;  // U+FFFD

class BakedMetrics final : public TextMetrics {
 public:
  float Advance(char32_t codepoint, float pixelSize) const override {
    // Code points 32 to 126 map to entries 0 to 94: A, code 65, reads entry 33 and at 20 pixels
    // advances about 11.75. Others, control characters included, take the replacement width.
    const float em = codepoint >= 32 && codepoint < 127 ? AsciiAdvances[codepoint - 32] : ReplacementAdvance;
    return em * pixelSize;
  }
};

std::shared_ptr<const TextMetrics>& Installed() {
  // Created on first use, so it is ready even when called while other static objects are being set
  // up.
  static std::shared_ptr<const TextMetrics> metrics;
  return metrics;
}

}  // namespace

const TextMetrics& TextMetrics::Baked() {
  static const BakedMetrics baked;
  return baked;
}

const TextMetrics& TextMetrics::Current() {
  const auto& installed = Installed();
  return installed ? *installed : Baked();
}

// Installing null brings the built-in metrics back. The earlier metrics lose this owner, so a
// reference got from Current may not outlive the call.
void TextMetrics::Install(std::shared_ptr<const TextMetrics> metrics) { Installed() = std::move(metrics); }

}  // namespace Engine
