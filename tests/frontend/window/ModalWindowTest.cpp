// The privacy gate of a first start in the real window: drawn over the test overlays, so RESET
// lies under the gate's dim like the rest of the level, and a click on it reloads nothing.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

#include "WindowTesting.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/gui/GuiStyle.h"
#include "engine/io/WallClock.h"
#include "frontend/WindowHost.h"
#include "game/digging/CountDownTimer.h"
#include "game/digging/TestingOverlay.h"
#include "scenes/GameRegistration.h"
#include "scenes/LevelAssets.h"
#include "scenes/LevelScene.h"

namespace {

void PushClick(Engine::Vector2 at, bool down) {
  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  move.motion.x = static_cast<int>(at.x);
  move.motion.y = static_cast<int>(at.y);
  SDL_PushEvent(&move);
  SDL_Event button{};
  button.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  button.button.button = SDL_BUTTON_LEFT;
  button.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  button.button.x = static_cast<int>(at.x);
  button.button.y = static_cast<int>(at.y);
  SDL_PushEvent(&button);
}

TEST(ModalWindow, OnAFirstStartThePrivacyGateCoversTheTestOverlays) {
  DELVON_REQUIRE_DISPLAY();
  const auto folder = WindowTesting::TempFolder("modal-gate");
  std::string error;
  ASSERT_TRUE(Delvon::Scenes::LevelAssets::Load(&error)) << error;
  Delvon::RegisterGame();
  Engine::Random::InitState(3);
  Engine::WallClock::StartAt(*Engine::WallClock::ParseIso("2026-06-01T10:00:00"));

  Engine::Frontend::WindowHostOptions options;
  options.dataFolder = folder / "data";
  options.screenshot = folder / "gate.png";
  options.frames = 30;
  int frame = 0;
  Engine::Rect reset;
  const Engine::Object* level = nullptr;
  bool reloaded = false;
  options.beforeFrame = [&] {
    ++frame;
    // A click on RESET, in the window's pixels.
    if (frame == 10) PushClick(reset.Center(), true);
    if (frame == 12) PushClick(reset.Center(), false);
  };
  options.afterFrame = [&] {
    if (frame == 1) {
      const Engine::Scene& scene = Engine::SceneManager::ActiveScene();
      for (size_t i = 0; i < scene.RootCount(); ++i)
        for (const auto* overlay : scene.Root(i)->GetComponentsInChildren<Delvon::Digging::TestingOverlay>())
          reset = overlay->ButtonRect();
      level = Delvon::Scenes::CurrentLevel().timer.TryGet();
    }
    if (frame > 12) reloaded = reloaded || Delvon::Scenes::CurrentLevel().timer.TryGet() != level;
  };
  ASSERT_EQ(Engine::Frontend::WindowHost(std::move(options)).Run(Delvon::Scenes::LevelBuildIndex), 0);
  ASSERT_GT(reset.width, 0.0f) << "no RESET overlay";
  EXPECT_FALSE(reloaded) << "the click on RESET went through the gate";

  const WindowTesting::Png shot(folder / "gate.png");
  ASSERT_TRUE(shot.Loaded());
  // Inside the button's edge, clear of its text: the button's grey, darkened by the gate's dim.
  const WindowTesting::Rgb pixel = shot.At(static_cast<int>(reset.x) + 4, static_cast<int>(reset.Center().y));
  const Engine::Color grey = Engine::GuiStyle::Default(Engine::GuiStyleKind::Button).normalBackground;
  const int undimmed = static_cast<int>(255.0f * (grey.r + grey.g + grey.b));
  EXPECT_LT(pixel.Brightness(), undimmed * 7 / 10) << "RESET is drawn over the gate";
}

}  // namespace
