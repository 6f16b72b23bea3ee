// The window draws the scene where the camera and the canvas put things, and the real event
// path carries input, focus, pause and quit into the engine.
#include <gtest/gtest.h>
#include <imgui.h>

#include <functional>
#include <optional>

#include "WindowTesting.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/TextLabel.h"
#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/io/DataFolder.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/WorldDrawable.h"
#include "engine/visual/Animator.h"
#include "engine/visual/Camera.h"
#include "engine/visual/Light.h"
#include "engine/visual/Models.h"
#include "engine/visual/MeshRenderer.h"
#include "engine/visual/Water.h"
#include "frontend/WindowHost.h"

namespace {

using Engine::Node;
using Engine::Vector2;
using Engine::Vector3;
using WindowTesting::Png;
using WindowTesting::Rgb;

// What the probe saw; kept outside the scene, which is gone once the run ends.
struct ProbeRecord {
  std::function<void(int frame)> onFrame;
  int frames = 0;
  int quits = 0;
  std::vector<bool> focus;
  std::vector<bool> pauses;
  std::function<void(bool paused)> onPause;
};
ProbeRecord record;

// Runs the record's callback at every frame step and records the app-level callbacks.
class Probe : public Engine::Component {
 public:
  void OnUpdate() override {
    ++record.frames;
    if (record.onFrame) record.onFrame(record.frames);
  }
  void OnFocusChanged(bool hasFocus) override { record.focus.push_back(hasFocus); }
  void OnPauseChanged(bool paused) override {
    record.pauses.push_back(paused);
    if (record.onPause) record.onPause(paused);
  }
  void OnQuit() override { ++record.quits; }
};

// A small island scene: a camera above and behind the middle, the sun, the sea, 4 x 4 grass
// tiles, the character on the middle, and a canvas with a red square, the joystick knob's
// sprite and a caption.
void BuildDemoScene(Engine::Scene&) {
  const Vector3 offset{0.0f, 10.0f, -8.0f};
  Node* eye = Node::Create("Main Camera");
  eye->SetPositionAndRotation(offset, Engine::Quaternion::LookRotation(-offset));
  eye->AddComponent<Engine::Camera>();
  Node* sun = Node::Create("Sun");
  sun->SetRotation(Engine::Quaternion::Euler(50.0f, 30.0f, 0.0f));
  sun->AddComponent<Engine::DirectionalLight>();
  Node* sea = Node::Create("Sea");
  sea->SetPosition({0.0f, -0.35f, 0.0f});
  sea->AddComponent<Engine::Water>();
  for (int x = 0; x < 4; ++x)
    for (int z = 0; z < 4; ++z)
      Engine::Models::IslandTile(Engine::IslandTileShape::Full)
          ->SetPosition({2.0f * x - 3.0f, 0.0f, 2.0f * z - 3.0f});
  Node* character = Node::Create("Character");
  character->AddComponent<Engine::Animator>();
  Engine::Models::Character(character);

  Node* canvasNode = Node::Create("Canvas");
  canvasNode->AddComponent<Engine::RectTransform>();
  auto* canvas = canvasNode->AddComponent<Engine::Canvas>();
  canvas->scaleMode = Engine::CanvasScaleMode::ConstantPixelSize;  // canvas units are pixels
  auto element = [&](Vector2 anchor, Vector2 position, Vector2 size) {
    Node* node = Node::Create("Element", canvasNode);
    auto* rect = node->AddComponent<Engine::RectTransform>();
    rect->SetAnchors(anchor, anchor);
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return node;
  };
  element({0, 0}, {0, 0}, {4000, 4000})->AddComponent<Engine::Image>()->color = Engine::Color::Clear();
  element({0, 0}, {70, 70}, {100, 100})->AddComponent<Engine::Image>()->color = Engine::Color::Red();
  element({1, 0}, {-90, 90}, {120, 120})->AddComponent<Engine::Image>()->sprite = "joystick_knob";
  auto* caption = element({0.5f, 1}, {0, -60}, {600, 80})->AddComponent<Engine::TextLabel>();
  caption->text = "DELVON";
  caption->fontSize = 64.0f;

  Node::Create("Probe")->AddComponent<Probe>();
}

// A camera-facing square in the world, as sprites, rings and particles draw themselves.
class Square : public Engine::WorldDrawable {
 public:
  Engine::Color color = Engine::Color::Red();
  std::string sprite;
  void AppendQuads(std::vector<Engine::WorldQuad>& quads, const Engine::CameraView& camera) const override {
    const Vector3 c = GetNode().Position();
    const Vector3 r = camera.right * 0.8f, u = camera.up * 0.8f;
    Engine::WorldQuad& quad = quads.emplace_back();
    quad.corners[0] = c - r - u;
    quad.corners[1] = c - r + u;
    quad.corners[2] = c + r + u;
    quad.corners[3] = c + r - u;
    quad.color = color;
    quad.sprite = sprite;
  }
};

// Night: no sun, a grey block lit by an orange lamp beside it, a second block far from any
// lamp, and a red square floating in front of the camera.
void BuildNightScene(Engine::Scene&) {
  Node* eye = Node::Create("Main Camera");
  eye->SetPositionAndRotation({0, 4, -10}, Engine::Quaternion::LookRotation(Vector3(0, -4, 10)));
  eye->AddComponent<Engine::Camera>()->backgroundColor = Engine::Color(0.02f, 0.02f, 0.05f, 1);
  for (float x : {-2.0f, 2.0f}) {
    Node* block = Node::Create(x < 0 ? "Lit" : "Dark");
    block->SetPosition({x, 0, 0});
    block->AddComponent<Engine::MeshRenderer>(Engine::PrimitiveType::Cube, Engine::Color(0.8f, 0.8f, 0.8f, 1));
  }
  Node* lamp = Node::Create("Lamp");
  lamp->SetPosition({-2, 0.5f, -1.5f});
  auto* light = lamp->AddComponent<Engine::PointLight>();
  light->color = Engine::Color(1.0f, 0.55f, 0.1f, 1);
  light->intensity = 1.5f;
  light->range = 3.0f;
  Node* square = Node::Create("Square");
  square->SetPosition({0, 2, -5});
  square->AddComponent<Square>();
  Node* knob = Node::Create("Knob");
  knob->SetPosition({2.5f, 2, -5});
  knob->AddComponent<Square>()->sprite = "joystick_knob";
  knob->GetComponent<Square>()->color = Engine::Color::White();
}

class WindowHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DELVON_REQUIRE_DISPLAY();
    folder = WindowTesting::TempFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
    Engine::SceneManager::Register(0, "Demo", BuildDemoScene);
    record = {};
  }

  Engine::Frontend::WindowHostOptions Options() const {
    Engine::Frontend::WindowHostOptions options;
    options.dataFolder = folder / "data";
    options.assets = std::filesystem::path(DELVON_SOURCE_ASSETS);
    return options;
  }

  std::filesystem::path folder;
};

bool Greenish(Rgb c) { return c.g > c.r + 20 && c.g > c.b + 20; }
bool Reddish(Rgb c) { return c.r > c.g + 60 && c.r > c.b + 60; }
bool Bluish(Rgb c) { return c.b > c.r + 40 && c.b > c.g; }

TEST_F(WindowHostTest, TheScreenshotShowsTheSceneWhereTheCameraAndCanvasPutIt) {
  // Where things are on screen, read from the scene itself in the frame that is pictured.
  std::optional<Vector3> grass, shirt, sea;
  Engine::Subscription measure = Engine::Runtime::PhaseEvent(Engine::Phase::Render).Subscribe([&] {
    const Engine::Camera* camera = Engine::Camera::Main();
    grass = camera->WorldToScreenPoint({3.0f, 0.0f, 3.0f});
    shirt = camera->WorldToScreenPoint({0.0f, 1.15f, 0.0f});
    sea = camera->WorldToScreenPoint({14.0f, -0.35f, 14.0f});
  });
  auto options = Options();
  options.screenshot = folder / "shot.png";
  options.frames = 5;
  int before = 0, after = 0;
  options.beforeFrame = [&] { EXPECT_EQ(before++, after); };
  options.afterFrame = [&] { EXPECT_EQ(++after, before); };
  Engine::Frontend::WindowHost host(options);
  ASSERT_EQ(host.Run(0), 0);
  measure.Reset();

  Png png(folder / "shot.png");
  ASSERT_TRUE(png.Loaded());
  ASSERT_EQ(png.Width(), 1280);
  ASSERT_EQ(png.Height(), 720);
  ASSERT_TRUE(grass && shirt && sea);
  EXPECT_TRUE(Greenish(png.AtScreen(Vector2(grass->x, grass->y))));
  EXPECT_TRUE(Reddish(png.AtScreen(Vector2(shirt->x, shirt->y))));
  EXPECT_TRUE(Bluish(png.AtScreen(Vector2(sea->x, sea->y))));

  // The canvas: the red square exactly, the sprite's white middle, and text in the caption box.
  const Rgb red = png.AtScreen({70, 70});
  EXPECT_GE(red.r, 253);
  EXPECT_LE(red.g + red.b, 4);
  EXPECT_GT(png.AtScreen({1280 - 90, 90}).Brightness(), 3 * 220);
  int bright = 0, total = 0;
  for (int y = 720 - 100; y < 720 - 20; ++y)
    for (int x = 340; x < 940; ++x, ++total) bright += png.At(x, 720 - 1 - y).Brightness() > 3 * 235;
  EXPECT_GT(bright, total / 25);  // letters are there...
  EXPECT_LT(bright, total / 2);   // ...and are letters, not a filled box

  // Few draw calls: one per mesh in use (the tile and the character's four parts) and the sea.
  EXPECT_EQ(host.LastSceneStats().instances, 16 + 6);
  EXPECT_EQ(host.LastSceneStats().drawCalls, 5 + 1);
  EXPECT_EQ(host.Timings().frameMilliseconds.size(), 4u);
  EXPECT_EQ(after, 5);
}

TEST_F(WindowHostTest, WindowEventsReachTheEngineAsInputFocusPauseAndQuit) {
  SDL_InitSubSystem(SDL_INIT_TIMER);
  struct Seen {
    int touches = -1;
    Vector2 touch;
    Engine::TouchPhase phase = Engine::TouchPhase::Canceled;
    ImVec2 guiMouse{-1, -1};
    bool guiDown = false;
    int screenWidth = 0;
    float deltaAfterPause = -1;
  } seen;
  std::optional<int> pauseFrame;
  auto push = [](SDL_Event e) { SDL_PushEvent(&e); };
  auto windowEvent = [&](Uint8 which) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = which;
    e.window.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
    push(e);
  };

  record.onFrame = [&](int frame) {
    switch (frame) {
      case 2: {
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = 100;
        e.button.y = 100;
        e.button.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
        push(e);
        break;
      }
      case 3:
        seen.touches = Engine::Input::TouchCount();
        if (seen.touches > 0) {
          seen.touch = Engine::Input::GetTouch(0).position;
          seen.phase = Engine::Input::GetTouch(0).phase;
        }
        seen.screenWidth = Engine::Screen::Width();
        break;
      case 4:
        seen.guiMouse = ImGui::GetIO().MousePos;
        seen.guiDown = ImGui::GetIO().MouseDown[0];
        windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
        break;
      case 5:
        windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
        break;
      case 6:
        windowEvent(SDL_WINDOWEVENT_MINIMIZED);
        // Comes back a moment later, while no frame runs.
        SDL_AddTimer(
            150,
            [](Uint32, void*) -> Uint32 {
              SDL_Event e{};
              e.type = SDL_WINDOWEVENT;
              e.window.event = SDL_WINDOWEVENT_RESTORED;
              SDL_PushEvent(&e);
              return 0;
            },
            nullptr);
        pauseFrame = frame;
        break;
      case 7:
        seen.deltaAfterPause = Engine::Time::UnscaledDeltaTime();
        break;
      case 8: {
        SDL_Event e{};
        e.type = SDL_QUIT;
        push(e);
        break;
      }
      default:
        break;
    }
  };
  auto options = Options();
  options.window.vsync = false;
  Engine::Frontend::WindowHost host(options);
  ASSERT_EQ(host.Run(0), 0);

  EXPECT_EQ(seen.touches, 1);
  EXPECT_EQ(seen.phase, Engine::TouchPhase::Began);
  EXPECT_EQ(seen.touch, Vector2(100, 620));
  EXPECT_EQ(seen.screenWidth, 1280);
  // Dear ImGui reads the engine's mouse, not the system pointer.
  EXPECT_FLOAT_EQ(seen.guiMouse.x, 100.0f);
  EXPECT_FLOAT_EQ(seen.guiMouse.y, 100.0f);
  EXPECT_TRUE(seen.guiDown);
  EXPECT_EQ(record.focus, (std::vector<bool>{false, true}));
  EXPECT_EQ(record.pauses, (std::vector<bool>{true, false}));
  EXPECT_LT(seen.deltaAfterPause, 0.1f);  // the time away is not one long frame
  EXPECT_EQ(record.frames, 8);            // nothing ran after the quit
  EXPECT_EQ(record.quits, 1);
}

TEST_F(WindowHostTest, ALoopOwnedElsewhereTicksTheSameRun) {
  // As a browser drives it: open, one tick per frame from outside, close.
  auto options = Options();
  options.screenshot = folder / "ticked.png";
  options.frames = 3;
  Engine::Frontend::WindowHost host(options);
  ASSERT_TRUE(host.Open(0));
  int ticks = 0;
  while (host.Tick()) ++ticks;
  EXPECT_EQ(ticks, 2) << "the third frame takes the picture and ends the run";
  EXPECT_EQ(record.frames, 3);
  EXPECT_EQ(record.quits, 0);
  EXPECT_FALSE(host.Tick());
  EXPECT_EQ(host.Close(), 0);
  EXPECT_EQ(record.quits, 1);
  EXPECT_TRUE(Png(folder / "ticked.png").Loaded());
}

TEST_F(WindowHostTest, GoingToTheBackgroundFromOutsideTheLoopPausesAtOnceAndHandsOnTheSaves) {
  // As a browser's hidden page: no turn of the loop comes until it shows again.
  const std::filesystem::path saved = folder / "data" / "paused.json";
  record.onPause = [&](bool paused) {
    if (paused) Engine::DataFolder::WriteAtomically(Engine::DataFolder::Path() / saved.filename(), "{}");
  };
  int hookRuns = 0;
  bool savedBeforeHook = false;
  Engine::DataFolder::SetWriteHook([&] {
    ++hookRuns;
    savedBeforeHook = std::filesystem::exists(saved);
  });
  auto options = Options();
  options.window.vsync = false;
  Engine::Frontend::WindowHost host(options);
  ASSERT_TRUE(host.Open(0));
  ASSERT_TRUE(host.Tick());
  const int framesBefore = record.frames;
  const int hookRunsBefore = hookRuns;

  host.SetBackground(true);
  EXPECT_EQ(record.pauses, (std::vector<bool>{true}));
  EXPECT_EQ(hookRuns, hookRunsBefore + 1) << "the pause's save reaches the storage hook at once";
  EXPECT_TRUE(savedBeforeHook);
  host.SetBackground(true);  // a second hidden signal changes nothing
  EXPECT_EQ(record.pauses, (std::vector<bool>{true}));
  EXPECT_TRUE(host.Tick());
  EXPECT_EQ(record.frames, framesBefore) << "no frame runs while away";

  host.SetBackground(false);
  EXPECT_EQ(record.pauses, (std::vector<bool>{true, false}));
  EXPECT_EQ(hookRuns, hookRunsBefore + 1) << "nothing was written on the way back";
  EXPECT_TRUE(host.Tick());
  EXPECT_EQ(record.frames, framesBefore + 1);
  EXPECT_EQ(host.Close(), 0);
  Engine::DataFolder::SetWriteHook(nullptr);
}

TEST_F(WindowHostTest, PointLightsLightWhatIsNearAndWorldQuadsBlendOverTheScene) {
  Engine::SceneManager::Register(1, "Night", BuildNightScene);
  std::optional<Vector3> lit, dark, square, knob;
  Engine::Subscription measure = Engine::Runtime::PhaseEvent(Engine::Phase::Render).Subscribe([&] {
    const Engine::Camera* camera = Engine::Camera::Main();
    lit = camera->WorldToScreenPoint({-2.0f, 0.0f, -0.5f});   // the front face, toward the lamp
    dark = camera->WorldToScreenPoint({2.0f, 0.0f, -0.5f});
    square = camera->WorldToScreenPoint({0.0f, 2.0f, -5.0f});
    knob = camera->WorldToScreenPoint({2.5f, 2.0f, -5.0f});
  });
  auto options = Options();
  options.screenshot = folder / "night.png";
  options.frames = 2;
  Engine::Frontend::WindowHost host(options);
  ASSERT_EQ(host.Run(1), 0);
  measure.Reset();
  Png png(folder / "night.png");
  ASSERT_TRUE(png.Loaded());
  ASSERT_TRUE(lit && dark && square && knob);
  const Rgb litPixel = png.AtScreen(Vector2(lit->x, lit->y));
  const Rgb darkPixel = png.AtScreen(Vector2(dark->x, dark->y));
  // The lamp's orange warms the near block; the far one has only the cool ambient light.
  EXPECT_GT(litPixel.r, darkPixel.r + 60) << litPixel.r << " vs " << darkPixel.r;
  EXPECT_GT(litPixel.r, litPixel.b + 40);
  EXPECT_LE(darkPixel.r, darkPixel.b + 10);
  EXPECT_TRUE(Reddish(png.AtScreen(Vector2(square->x, square->y))));
  // The sprite's white middle, not a plain square's colour around it.
  EXPECT_GT(png.AtScreen(Vector2(knob->x, knob->y)).Brightness(), 3 * 200);
}

TEST_F(WindowHostTest, AnUnwritableScreenshotFailsTheRun) {
  auto options = Options();
  options.screenshot = "/proc/no-such-folder/shot.png";
  options.frames = 1;
  EXPECT_EQ(Engine::Frontend::WindowHost(options).Run(0), 1);
}

}  // namespace
