// The level's head-up texts read over whatever lies behind them: in the picture the window draws,
// the letters of every text of the HUD stand out from the pixels around them (an outline or a
// plate, whichever the HUD gives them) at a contrast of at least 4.5 to 1, by day on the sunlit
// island and by night, on a wide screen and on a phone held upright, with the hint button
// counting its lock down.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "LevelRun.h"
#include "WindowTesting.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/UiDrawList.h"
#include "engine/core/Find.h"
#include "engine/core/Node.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Screen.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextMetrics.h"
#include "game/digging/DiggingSpots.h"
#include "game/lighting/DayTimeLighting.h"
#include "ui/hud/DiggingSpotCounterUI.h"

namespace {

using Engine::Color;
using Engine::Node;
using WindowTesting::Png;
using WindowTesting::Rgb;

constexpr int PressAt = 90;  // the privacy gate is accepted by then and the level runs
constexpr int Frames = 210;  // the trails have reached their spots; the lock counts down

// A text the HUD drew on top: its characters, its box in window pixels and its colour.
struct DrawnText {
  std::string text;
  float left = 0, top = 0, width = 0, height = 0;
  Color color;
};

const Node* FindNode(std::string_view name) {
  const Engine::Scene& scene = Engine::SceneManager::ActiveScene();
  std::vector<const Node*> open;
  for (size_t i = 0; i < scene.RootCount(); ++i) open.push_back(scene.Root(i));
  while (!open.empty()) {
    const Node* n = open.back();
    open.pop_back();
    if (n->Name() == name) return n;
    for (size_t i = 0; i < n->ChildCount(); ++i) open.push_back(n->Child(i));
  }
  return nullptr;
}

// The HUD canvas's texts as this frame draws them; of runs with the same characters at nearly
// the same place only the last (the one on top) counts: those before it lie behind it.
std::vector<DrawnText> HudTexts() {
  std::vector<DrawnText> texts;
  const Node* hud = FindNode("HudCanvas");
  const auto* canvas = hud ? hud->GetComponent<Engine::Canvas>() : nullptr;
  if (!canvas) return texts;
  Engine::UiDrawList list;
  list.Clear(Engine::Screen::Height());
  canvas->AppendTo(list);
  const Engine::TextMetrics& metrics = Engine::TextMetrics::Current();
  for (size_t i = 0; i < list.commands.size(); ++i) {
    const Engine::UiCommand& c = list.commands[i];
    if (c.kind != Engine::UiCommandKind::Text) continue;
    const bool covered = std::any_of(list.commands.begin() + static_cast<std::ptrdiff_t>(i) + 1, list.commands.end(),
                                     [&](const Engine::UiCommand& later) {
                                       return later.kind == Engine::UiCommandKind::Text && later.text == c.text &&
                                              std::fabs(later.origin.x - c.origin.x) < 8 &&
                                              std::fabs(later.origin.y - c.origin.y) < 8;
                                     });
    if (covered) continue;
    DrawnText drawn{std::string(c.text), c.origin.x, c.origin.y, 0, c.pixelSize, c.color};
    for (size_t at = 0; at < c.text.size();) {
      char32_t codepoint = 0;
      at = Engine::TextLayout::NextCharacter(c.text, at, codepoint);
      drawn.width += metrics.Advance(codepoint, c.pixelSize);
    }
    texts.push_back(drawn);
  }
  return texts;
}

float Linear(float channel) {
  return channel <= 0.04045f ? channel / 12.92f : std::pow((channel + 0.055f) / 1.055f, 2.4f);
}
float Luminance(float r, float g, float b) { return 0.2126f * Linear(r) + 0.7152f * Linear(g) + 0.0722f * Linear(b); }
float Luminance(Rgb p) { return Luminance(p.r / 255.0f, p.g / 255.0f, p.b / 255.0f); }
float Contrast(float a, float b) { return (std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f); }

struct Measure {
  int letterPixels = 0;
  int aroundPixels = 0;
  float contrast = 0;
};

// The letters are the pixels of the text's own colour (over what lies behind, when it is
// translucent); what lies behind them is the ring of pixels two and three pixels out from them,
// past the letters' soft edge. The contrast is the letters' against the ring's median.
Measure MeasureText(const Png& png, const DrawnText& text) {
  const int x0 = std::max(0, static_cast<int>(text.left) - 4);
  const int y0 = std::max(0, static_cast<int>(text.top) - 4);
  const int x1 = std::min(png.Width(), static_cast<int>(text.left + text.width) + 5);
  const int y1 = std::min(png.Height(), static_cast<int>(text.top + text.height) + 5);
  Measure m;
  if (x1 <= x0 || y1 <= y0) return m;
  const int w = x1 - x0, h = y1 - y0;
  // A translucent text shows over what lies behind it, taken as the box's middle colour.
  std::vector<float> r, g, b;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const Rgb p = png.At(x, y);
      r.push_back(p.r), g.push_back(p.g), b.push_back(p.b);
    }
  const auto median = [](std::vector<float> v) {
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
  };
  const float a = std::clamp(text.color.a, 0.0f, 1.0f);
  const float letter[3] = {text.color.r * 255 * a + median(r) * (1 - a), text.color.g * 255 * a + median(g) * (1 - a),
                           text.color.b * 255 * a + median(b) * (1 - a)};
  std::vector<char> isLetter(static_cast<size_t>(w * h), 0);
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const Rgb p = png.At(x, y);
      const bool close = std::fabs(p.r - letter[0]) <= 40 && std::fabs(p.g - letter[1]) <= 40 &&
                         std::fabs(p.b - letter[2]) <= 40;
      isLetter[static_cast<size_t>((y - y0) * w + (x - x0))] = close;
      m.letterPixels += close;
    }
  const auto letterAt = [&](int x, int y) {
    return x >= x0 && y >= y0 && x < x1 && y < y1 && isLetter[static_cast<size_t>((y - y0) * w + (x - x0))];
  };
  std::vector<float> around;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      // Distance (in the larger of the two axes) to the nearest letter pixel, up to 3.
      int distance = 4;
      for (int d = 0; d <= 3 && distance > 3; ++d)
        for (int dy = -d; dy <= d && distance > 3; ++dy)
          for (int dx = -d; dx <= d; ++dx)
            if ((std::abs(dx) == d || std::abs(dy) == d) && letterAt(x + dx, y + dy)) {
              distance = d;
              break;
            }
      if (distance >= 2 && distance <= 3) around.push_back(Luminance(png.At(x, y)));
    }
  m.aroundPixels = static_cast<int>(around.size());
  if (!around.empty())
    m.contrast = Contrast(Luminance(letter[0] / 255, letter[1] / 255, letter[2] / 255), median(around));
  return m;
}

struct Case {
  const char* name;
  uint32_t seed;
  bool night;
  int width = 1280, height = 720;
};

// Named in the test's name; printed as its name too, not as bytes.
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class HudLegibility : public ::testing::TestWithParam<Case> {};

TEST_P(HudLegibility, EveryTextStandsOutFromWhatLiesBehindIt) {
  DELVON_REQUIRE_DISPLAY();
  const Case c = GetParam();
  const auto folder = WindowTesting::TempFolder(std::string("hud-legibility-") + c.name);
  std::vector<DrawnText> texts;
  bool night = false;
  int spots = 0, spotsLeft = 0;
  Engine::Frontend::WindowHostOptions options;
  options.window.width = c.width;
  options.window.height = c.height;
  const int status = LevelRun::Play(
      folder, Frames, std::move(options),
      [&](const Engine::Frontend::WindowHost&, int frame) {
        if (frame == PressAt)
          if (const Node* guide = FindNode("GuideButton"))
            if (const auto* button = guide->GetComponent<Engine::Button>()) button->onClick.Invoke();
        if (frame == Frames) {
          texts = HudTexts();
          night = DayTimeLighting::IsNight;
          spotsLeft = Delvon::Digging::DiggingSpots::GetDiggingSpotCount();
          if (const auto* counter = Engine::FindComponent<Delvon::Digging::DiggingSpotCounterUI>())
            spots = counter->FullDiggingSpotCount();
        }
      },
      c.seed);
  ASSERT_EQ(status, 0);
  ASSERT_EQ(night, c.night) << "seed " << c.seed << " no longer gives this time of day";
  const Png png(folder / "shot.png");
  ASSERT_TRUE(png.Loaded());
  std::cout << "picture: " << (folder / "shot.png").string() << "\n";

  std::vector<std::string> seen;
  for (const DrawnText& text : texts) {
    SCOPED_TRACE("\"" + text.text + "\"");
    seen.push_back(text.text);
    const Measure m = MeasureText(png, text);
    ASSERT_GT(m.letterPixels, 10) << "its letters are not in the picture in their colour";
    ASSERT_GT(m.aroundPixels, 10);
    EXPECT_GE(m.contrast, 4.5f);
    std::cout << "\"" << text.text << "\": " << m.contrast << " to 1\n";
  }
  // The texts the HUD shows in play, the island's caption and the locked hint button's seconds
  // among them.
  ASSERT_GT(spots, 0);
  const std::string counted = std::to_string(spots - spotsLeft) + "/" + std::to_string(spots);
  for (const std::string& expected : {std::string("Island 1"), counted})
    EXPECT_NE(std::find(seen.begin(), seen.end(), expected), seen.end()) << expected;
  EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [](const std::string& t) {
    return t.size() >= 2 && t.back() == 's' && std::all_of(t.begin(), t.end() - 1, [](char d) { return d >= '0' && d <= '9'; });
  })) << "the hint button counts its lock down";
  EXPECT_GE(seen.size(), 6u);
}

INSTANTIATE_TEST_SUITE_P(ByDayAndByNight, HudLegibility,
                         ::testing::Values(Case{"day", 3, false}, Case{"night", 1, true},
                                           Case{"upright", 3, false, 390, 844}),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
