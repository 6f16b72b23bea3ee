#pragma once
// Runs the game in a window: the engine's frame in real time (the measured frame time, fixed
// physics steps), the scene drawn in the frame's render phase (after the GUI pass), then shown.
//
// - Closing the window quits the app: components get their quit callback, so records are saved.
//   Losing or regaining focus reaches them as focus; minimising (or going to the background)
//   as pause, and frames stop until the window is back.
// - Input goes through InputMapper; the window's drawable size is the engine's screen size.
// - Haptics, vibration, links and the accelerometer go through PlatformServices.
// - The data folder is `dataFolder` when given, else SDL's preference folder for the game.
// - With `screenshot` set, the run takes `frames` frames of `fixedFrameTime` each (so the
//   picture does not depend on the machine's speed), writes the last one as a PNG and quits.
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frontend/PlatformServices.h"
#include "frontend/SceneRenderer.h"
#include "frontend/Window.h"

namespace Engine::Frontend {

struct WindowHostOptions {
  WindowOptions window;
  std::optional<std::filesystem::path> dataFolder;
  std::optional<std::filesystem::path> screenshot;
  int frames = 120;
  float fixedFrameTime = 1.0f / 60.0f;
  std::optional<std::filesystem::path> assets;  // default: AssetsFolder()
  PlatformServices::UrlLauncher urlLauncher = PlatformServices::LaunchWithSdl;
  // How the scene is drawn (the same picture either way).
  SceneDrawing drawing;
  // Called right before and right after every frame (a scripted finger queues its touches here).
  std::function<void()> beforeFrame;
  std::function<void()> afterFrame;
};

struct FrameTimings {
  std::vector<double> frameMilliseconds;  // from one presented frame to the next
  double firstFrameMilliseconds = 0.0;    // from Run() to the first presented frame
  double MedianMilliseconds() const;
};

class WindowHost {
 public:
  explicit WindowHost(WindowHostOptions options);
  ~WindowHost();
  WindowHost(const WindowHost&) = delete;
  WindowHost& operator=(const WindowHost&) = delete;

  // Open, Tick until it returns false, Close: the whole run. A platform whose loop belongs to
  // someone else (the browser calls a function once a frame) calls the three itself.
  int Run(int firstSceneIndex = 0);

  // Opens the window and the renderers and starts the app at the scene; false (logged) when
  // any of them fails: Close then returns 1.
  bool Open(int firstSceneIndex = 0);
  // One turn of the loop: the window's events, then one frame unless the app is paused, then
  // the picture shown. False once the run is over (closed, quit asked, screenshot taken).
  bool Tick();
  // Quits the app (records are saved), writes the screenshot when one was asked for, and
  // returns 0, or 1 when the window, the scene or the screenshot failed.
  int Close();

  // The app goes to the background (true) or comes back, from outside the loop: components get
  // their pause callback at once, and what they save is handed to the platform's storage (the
  // data folder's write hook) before this returns. For a platform that stops calling the loop
  // while away (a browser's hidden page).
  void SetBackground(bool background);

  const FrameTimings& Timings() const { return timings; }
  // What the 3D renderer drew in the last frame.
  const SceneRenderStats& LastSceneStats() const { return sceneStats; }

  // SDL's preference folder for the game (null path when SDL has none).
  static std::filesystem::path PreferenceFolder();

 private:
  using Clock = std::chrono::steady_clock;

  void HandleEvents();
  void ApplyMetrics();
  void RenderFrame();

  WindowHostOptions options;
  FrameTimings timings;
  SceneRenderStats sceneStats;

  // What an open run holds; created by Open, released by Close.
  struct RunState;
  std::unique_ptr<RunState> run;
  bool failed = false;
};

}  // namespace Engine::Frontend
