// The tuning console in the real window: F2 through the window's key events opens it over the
// level, a click on one of its buttons acts, and the picture shows it (its red close button),
// on a dark backdrop over everything else: the level, the privacy gate and the test overlays.
#include <gtest/gtest.h>

#include <SDL.h>

#include <optional>
#include <string>
#include <utility>

#include "WindowTesting.h"
#include "devconsole/DevelopmentConsole.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/gui/Gui.h"
#include "engine/io/WallClock.h"
#include "engine/platform/Screen.h"
#include "frontend/WindowHost.h"
#include "game/digging/TestingOverlay.h"
#include "game/state/PlayerTreasure.h"
#include "scenes/GameRegistration.h"
#include "scenes/LevelAssets.h"
#include "scenes/LevelScene.h"

namespace {

using Corvane::Development::Console::DevelopmentConsole;

// The event only joins SDL's queue here. The window's own event handling picks it up later, so the
// key takes the same path as a real press.
void PushKey(SDL_Keycode key, bool down) {
  SDL_Event event{};
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.key.keysym.sym = key;
  event.key.windowID = 0;
  SDL_PushEvent(&event);
}

// The motion goes first so that the pointer is already over the target when the button event
// arrives. Fractions of a pixel are cut off, which does no harm at a button's centre.
void PushMouse(Engine::Vector2 at, bool down) {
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

// Searches what the GUI last drew, so it has an answer only once a frame with that text has been
// drawn. The match is on the whole text, the first one drawn wins, and nullopt means it was not
// drawn.
std::optional<Engine::Vector2> TextCenter(std::string_view text) {
  const auto& list = Engine::Gui::DrawList();
  for (const auto& c : list.commands)
    if (c.kind == Engine::GuiCommandKind::Text && list.TextOf(c) == text) return c.rect.Center();
  return std::nullopt;
}

TEST(ConsoleWindow, F2OpensTheConsoleOverTheLevelAndItsButtonsAct) {
  DELVON_REQUIRE_DISPLAY();
  const auto folder = WindowTesting::TempFolder("console");
  std::string error;
  ASSERT_TRUE(Delvon::Scenes::LevelAssets::Load(&error)) << error;
  Delvon::RegisterGame();
  Engine::Random::InitState(3);
  Engine::WallClock::StartAt(*Engine::WallClock::ParseIso("2026-06-01T10:00:00"));

  Engine::Frontend::WindowHostOptions options;
  options.dataFolder = folder / "data";
  options.screenshot = folder / "console.png";
  options.frames = 22;  // the click's coins are counted at frame 20
  int frame = 0;
  // If the button is never found, coinsBefore stays -1, but the ASSERT on the button ends the test
  // before the two counts are compared.
  int coinsBefore = -1, coinsAfter = -1;
  bool openedByKey = false;
  std::optional<Engine::Vector2> button;
  std::optional<Engine::Vector2> close;
  // Only this callback advances the count, so afterFrame sees the same number for the same frame,
  // starting at 1. The order matters: key down at 5 and up at 6, labels looked up at 8, mouse down
  // at 12 and up at 14, coins read at 20.
  options.beforeFrame = [&] {
    ++frame;
    if (frame == 5) PushKey(SDLK_F2, true);
    if (frame == 6) PushKey(SDLK_F2, false);
    if (frame == 12 && button) {
      coinsBefore = Delvon::GameData::PlayerTreasure::GetCoinCount();
      PushMouse(*button, true);
    }
    // The release comes two frames after the press, so the GUI has frames in which the button is
    // held.
    if (frame == 14 && button) PushMouse(*button, false);
  };
  options.afterFrame = [&] {
    if (frame == 8) {
      openedByKey = DevelopmentConsole::IsActive();
      button = TextCenter("Add 100 coins");
      close = TextCenter("X");
    }
    if (frame == 20) coinsAfter = Delvon::GameData::PlayerTreasure::GetCoinCount();
  };
  ASSERT_EQ(Engine::Frontend::WindowHost(std::move(options)).Run(Delvon::Scenes::LevelBuildIndex), 0);
  EXPECT_TRUE(openedByKey);
  ASSERT_TRUE(button) << "the console drew no \"Add 100 coins\"";
  EXPECT_EQ(coinsAfter, coinsBefore + 100);

  const WindowTesting::Png shot(folder / "console.png");
  ASSERT_TRUE(shot.Loaded());
  // The close button: a red square at the right end of the tab row, beside its "X".
  ASSERT_TRUE(close);
  EXPECT_GT(close->x, shot.Width() - 60);
  // Ten pixels right of the centre misses the strokes of the "X" and lands on the red around it.
  const WindowTesting::Rgb red = shot.At(static_cast<int>(close->x) + 10, static_cast<int>(close->y));
  EXPECT_GT(red.r, red.g + 80);
  EXPECT_GT(red.r, red.b + 80);
}

TEST(ConsoleWindow, TheConsoleIsDrawnOnItsBackdropOverTheGateAndTheOverlays) {
  DELVON_REQUIRE_DISPLAY();
  const auto folder = WindowTesting::TempFolder("console-over");
  std::string error;
  ASSERT_TRUE(Delvon::Scenes::LevelAssets::Load(&error)) << error;
  Delvon::RegisterGame();
  Engine::Random::InitState(3);
  Engine::WallClock::StartAt(*Engine::WallClock::ParseIso("2026-06-01T10:00:00"));

  Engine::Frontend::WindowHostOptions options;
  options.dataFolder = folder / "data";  // a first start: the privacy gate is up
  options.screenshot = folder / "console.png";
  options.frames = 12;
  int frame = 0;
  Engine::Vector2 accept, reset, joystick;
  bool gateUp = false;
  options.beforeFrame = [&] {
    if (++frame == 1) DevelopmentConsole::SetActive(true);
  };
  options.afterFrame = [&] {
    if (frame != 12) return;
    // Window pixels from the top-left; canvases measure from the bottom-left.
    const float height = static_cast<float>(Engine::Screen::Height());
    const auto& level = Delvon::Scenes::CurrentLevel();
    gateUp = level.consentCanvas && level.consentCanvas->IsEnabled();
    const Engine::Vector2 button =
        level.consentAccept->GetNode().GetComponent<Engine::RectTransform>()->ScreenRect().Center();
    accept = {button.x, height - button.y};
    const Engine::Scene& scene = Engine::SceneManager::ActiveScene();
    for (size_t i = 0; i < scene.RootCount(); ++i)
      for (const auto* overlay : scene.Root(i)->GetComponentsInChildren<Delvon::Digging::TestingOverlay>())
        reset = {overlay->ButtonRect().x + 4, overlay->ButtonRect().Center().y};
    joystick = {static_cast<float>(Engine::Screen::Width()) / 2, height - 170};  // the joystick's base
  };
  ASSERT_EQ(Engine::Frontend::WindowHost(std::move(options)).Run(Delvon::Scenes::LevelBuildIndex), 0);
  ASSERT_TRUE(gateUp);

  const WindowTesting::Png shot(folder / "console.png");
  ASSERT_TRUE(shot.Loaded());
  // Clear of the console's rows, what lies beneath shows only faintly through the backdrop:
  // the gate's green Accept button, RESET's grey, the joystick's light base.
  const std::pair<const char*, Engine::Vector2> beneath[] = {{"Accept", accept}, {"RESET", reset}, {"joystick", joystick}};
  for (const auto& [name, at] : beneath) {
    const WindowTesting::Rgb pixel = shot.At(static_cast<int>(at.x), static_cast<int>(at.y));
    EXPECT_LT(pixel.Brightness(), 150) << name << " at " << at.x << ", " << at.y << " is drawn over the console";
  }
}

}  // namespace
