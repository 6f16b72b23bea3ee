// The level as the screen shows it, on screens of every shape: the detector's range circle inside
// the screen, the character clear of the resting joystick and of the knob's reach from it, the
// ground in front of the character (where a pursuer comes from by night) clear of the joystick,
// and the test overlays' buttons on the screen and wide enough for their words.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "TempFolder.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/Find.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/gui/GuiStyle.h"
#include "engine/host/HeadlessHost.h"
#include "engine/io/WallClock.h"
#include "engine/math/Rect.h"
#include "engine/text/TextMetrics.h"
#include "engine/visual/Camera.h"
#include "engine/visual/LineRenderer.h"
#include "engine/visual/MeshRenderer.h"
#include "game/digging/DiggingSpot.h"
#include "game/digging/DiggingSpotDetectorVisuals.h"
#include "game/digging/DiggingSpots.h"
#include "game/digging/DiggingTestingOverlay.h"
#include "game/digging/TestingOverlay.h"
#include "input/JoystickMovement.h"
#include "player/PlayerMovement.h"
#include "player/Pursuer.h"
#include "scenes/GameRegistration.h"
#include "scenes/LevelAssets.h"
#include "scenes/LevelScene.h"

namespace {

using Engine::Rect;
using Engine::Vector2;
using Engine::Vector3;

struct Screen {
  int width, height;
};

class LevelFraming : public ::testing::TestWithParam<Screen> {
 protected:
  void SetUp() override {
    folder = DelvonTesting::MakeTempFolder("delvon-framing");
    ASSERT_FALSE(folder.empty());
    std::string error;
    ASSERT_TRUE(Delvon::Scenes::LevelAssets::Load(&error)) << error;
    Delvon::RegisterGame();
    Engine::Random::InitState(3);
    Engine::WallClock::StartAt(*Engine::WallClock::ParseIso("2026-06-01T10:00:00"));
    host.emplace(Engine::HeadlessHostOptions{
        .screenWidth = GetParam().width, .screenHeight = GetParam().height, .dataFolder = folder});
    ASSERT_TRUE(host->Start());
    host->Frames(2);
    camera = Engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
  }
  void TearDown() override {
    host.reset();
    DelvonTesting::RemoveFolder(folder);
  }

  // A world point on the screen (pixels from the bottom left), or nothing behind the camera.
  std::optional<Vector2> OnScreen(Vector3 world) const {
    const Vector3 p = camera->WorldToScreenPoint(world);
    if (!(p.z > 0)) return std::nullopt;
    return Vector2(p.x, p.y);
  }
  bool Inside(Vector2 p) const {
    return p.x >= 0 && p.y >= 0 && p.x <= static_cast<float>(GetParam().width) &&
           p.y <= static_cast<float>(GetParam().height);
  }

  // The screen box of every mesh of the character.
  Rect CharacterBox() const {
    const auto* movement = Delvon::Scenes::CurrentLevel().movement.TryGet();
    const Engine::Node* player = movement ? &movement->GetNode() : nullptr;
    Vector2 low(std::numeric_limits<float>::max(), std::numeric_limits<float>::max());
    Vector2 high(-std::numeric_limits<float>::max(), -std::numeric_limits<float>::max());
    if (!player) return {};
    for (const auto* r : player->GetComponentsInChildren<Engine::MeshRenderer>()) {
      const Vector3 a = r->DrawnMesh().BoundsMin(), b = r->DrawnMesh().BoundsMax();
      for (int corner = 0; corner < 8; ++corner) {
        const Vector3 local(corner & 1 ? b.x : a.x, corner & 2 ? b.y : a.y, corner & 4 ? b.z : a.z);
        if (const auto p = OnScreen(r->GetNode().TransformPoint(local))) {
          low = Vector2(std::min(low.x, p->x), std::min(low.y, p->y));
          high = Vector2(std::max(high.x, p->x), std::max(high.y, p->y));
        }
      }
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
  }

  std::filesystem::path folder;
  std::optional<Engine::HeadlessHost> host;
  const Engine::Camera* camera = nullptr;
};

// The rectangle of the active scene's node of that name, or null.
const Engine::RectTransform* FindNamedRect(std::string_view name) {
  const Engine::Scene& scene = Engine::SceneManager::ActiveScene();
  std::vector<const Engine::Node*> open;
  for (size_t i = 0; i < scene.RootCount(); ++i) open.push_back(scene.Root(i));
  while (!open.empty()) {
    const Engine::Node* n = open.back();
    open.pop_back();
    if (n->Name() == name) return n->GetComponent<Engine::RectTransform>();
    for (size_t i = 0; i < n->ChildCount(); ++i) open.push_back(n->Child(i));
  }
  return nullptr;
}

bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.XMax() && b.x < a.XMax() && a.y < b.YMax() && b.y < a.YMax();
}

TEST_P(LevelFraming, TheRangeCircleLiesInsideTheScreen) {
  const auto* visuals = Engine::FindComponent<Delvon::Digging::DiggingSpotDetectorVisuals>();
  ASSERT_NE(visuals, nullptr);
  const Engine::LineRenderer* circle = visuals->attachedLineRenderer;
  ASSERT_NE(circle, nullptr);
  ASSERT_GT(circle->PositionCount(), 10);
  int outside = 0;
  std::string first;
  for (int i = 0; i < circle->PositionCount(); ++i) {
    const auto p = OnScreen(circle->GetNode().TransformPoint(circle->GetPosition(i)));
    ASSERT_TRUE(p.has_value());
    if (Inside(*p)) continue;
    if (outside++ == 0) first = std::to_string(p->x) + ", " + std::to_string(p->y);
  }
  EXPECT_EQ(outside, 0) << "of " << circle->PositionCount() << " points, the first at " << first;
  // On a screen as wide as the game's reference the camera keeps the designer's view.
  if (GetParam().width * 9 >= GetParam().height * 16) {
    EXPECT_FLOAT_EQ(camera->fieldOfView, 60.0f);
  }
}

// The hint button sends a trail from the character to every spot: most of them end where the
// player sees them.
TEST_P(LevelFraming, MostHintTrailsLandOnTheScreen) {
  const int count = Delvon::Digging::DiggingSpots::GetDiggingSpotCount();
  ASSERT_GT(count, 4);
  int seen = 0;
  for (int i = 0; i < count; ++i) {
    const auto p = OnScreen(Delvon::Digging::DiggingSpots::GetDiggingSpot(i)->Position());
    seen += p && Inside(*p) ? 1 : 0;
  }
  EXPECT_GT(2 * seen, count) << seen << " of " << count << " spots on the screen";
}

TEST_P(LevelFraming, TheCharacterAndTheGroundInFrontOfItStayClearOfTheRestingJoystick) {
  const JoystickMovement* joystick = Delvon::Scenes::CurrentLevel().joystick.TryGet();
  ASSERT_NE(joystick, nullptr);
  const Engine::RectTransform* base = joystick->joystickAreaImg->GetRectTransform();
  const Engine::RectTransform* knob = joystick->joystickHandleImg->GetRectTransform();
  const Rect rest = base->ScreenRect();
  // Where the knob can go while the base rests: a knob's width over the handle area from the
  // middle, and half a knob around that.
  const float scale = joystick->GetNode().GetComponent<Engine::RectTransform>()->LocalScale().x;
  const float reach = (knob->sizeDelta.x / joystick->handleArea + knob->sizeDelta.x * 0.5f) * scale;
  const Vector2 middle = rest.Center();
  const Rect knobReach(middle.x - reach, middle.y - reach, 2 * reach, 2 * reach);

  const Rect character = CharacterBox();
  ASSERT_GT(character.width, 0.0f) << "the character is not on the screen";
  EXPECT_TRUE(Inside({character.x, character.y}) && Inside({character.XMax(), character.YMax()}));
  EXPECT_FALSE(Overlap(character, rest)) << "the resting base covers the character";
  EXPECT_FALSE(Overlap(character, knobReach)) << "the knob, pushed from the resting base, covers the character";

  // A pursuer that has come as near as it starts chasing from, between the character and the
  // camera, shows above the resting base.
  const Pursuer* pursuer = Delvon::Scenes::CurrentLevel().pursuer.TryGet();
  ASSERT_NE(pursuer, nullptr);
  const Vector3 feet = Delvon::Scenes::CurrentLevel().movement.TryGet()->GetNode().Position();
  const auto coming = OnScreen(feet + Vector3(0, 0, -pursuer->pursueDistance));
  ASSERT_TRUE(coming.has_value());
  EXPECT_TRUE(Inside(*coming));
  EXPECT_GT(coming->y, rest.YMax()) << "a pursuer coming from below is hidden under the joystick";
}

TEST_P(LevelFraming, TheTestOverlaysFitTheirWordsOnTheScreen) {
  const Delvon::Digging::TestOverlayBase* overlays[] = {
      Engine::FindComponent<Delvon::Digging::TestingOverlay>(),
      Engine::FindComponent<Delvon::Digging::DiggingTestingOverlay>()};
  const char* words[] = {"RESET", "MANUAL"};  // the mode button's longer word
  std::vector<Rect> rects;
  for (int i = 0; i < 2; ++i) {
    ASSERT_NE(overlays[i], nullptr);
    SCOPED_TRACE(words[i]);
    const Rect rect = overlays[i]->ButtonRect();  // window pixels from the top left
    rects.push_back(rect);
    EXPECT_GE(rect.x, 0.0f);
    EXPECT_GE(rect.y, 0.0f);
    EXPECT_LE(rect.XMax(), static_cast<float>(GetParam().width));
    EXPECT_LE(rect.YMax(), static_cast<float>(GetParam().height));
    const int size = overlays[i]->ButtonFontSize();
    const float pixels = size > 0 ? static_cast<float>(size) : Engine::GuiStyle::DefaultFontSize;
    float width = 0;
    for (const char* c = words[i]; *c; ++c) width += Engine::TextMetrics::Baked().Advance(static_cast<char32_t>(*c), pixels);
    EXPECT_LE(width, rect.width) << "the word is cut at the button's edge";
    EXPECT_LE(pixels, rect.height);
  }
  EXPECT_FALSE(Overlap(rects[0], rects[1]));
  // Off the HUD and the joystick's resting place (their rectangles from the bottom left, turned
  // into the overlays' window pixels from the top left).
  const float height = static_cast<float>(GetParam().height);
  const auto fromTop = [height](const Rect& r) { return Rect(r.x, height - r.YMax(), r.width, r.height); };
  std::vector<std::pair<std::string, Rect>> others;
  for (const char* name : {"CoinPanel", "EnergyPanel", "TimerPanel", "IslandCaption", "SpotPanel", "GuideButton",
                           "JoystickBase"})
    if (const auto* rect = FindNamedRect(name)) others.emplace_back(name, fromTop(rect->ScreenRect()));
  ASSERT_EQ(others.size(), 7u);
  for (const Rect& overlay : rects)
    for (const auto& [name, other] : others) EXPECT_FALSE(Overlap(overlay, other)) << "over " << name;
}

INSTANTIATE_TEST_SUITE_P(Screens, LevelFraming,
                         ::testing::Values(Screen{1280, 720}, Screen{390, 844}, Screen{1080, 2400}, Screen{2560, 1080},
                                           Screen{1024, 768}, Screen{768, 1024}),
                         [](const ::testing::TestParamInfo<Screen>& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
