/*
 * Drives one run of the game in a window, from start-up through frames to shutdown. Open builds a
 * RunState and subscribes RenderFrame to the engine's render phase; Tick then handles events,
 * measures the frame time and calls Runtime::Frame, and drawing happens inside that call. The
 * pause and focus flags in RunState are shared by the event loop and SetBackground, so the engine
 * hears of changes only. Close must follow Open even when Open failed, because it releases the run
 * and turns the failure into the exit status.
 */
#include "frontend/WindowHost.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <future>

#include "engine/core/Application.h"
#include "engine/core/Executor.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/io/DataFolder.h"
#include "engine/platform/Screen.h"
#include "engine/render/FramePacketBuilder.h"
#include "frontend/Assets.h"
#include "frontend/InputMapper.h"
#include "frontend/Platform.h"
#include "frontend/Screenshot.h"
#include "frontend/SpriteLibrary.h"
#include "frontend/UiRenderer.h"

namespace Engine::Frontend {
namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsBetween(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

// Keeps two decimals for the log: 16.6667 becomes 1666.67, rounds to 1667 and gives 16.67.
double Rounded(double ms) { return std::round(ms * 100.0) / 100.0; }

}  // namespace

// Sorts a copy, so the recorded frames stay in the order they were shown. An even count averages
// the two middle values: 10, 12, 20 and 30 give 16. No frames give 0.
double FrameTimings::MedianMilliseconds() const {
  if (frameMilliseconds.empty()) return 0.0;
  std::vector<double> sorted = frameMilliseconds;
  std::sort(sorted.begin(), sorted.end());
  const size_t mid = sorted.size() / 2;
  return sorted.size() % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) * 0.5;
}

WindowHost::WindowHost(WindowHostOptions hostOptions) : options(std::move(hostOptions)) {
  options.frames = std::max(options.frames, 1);
  // Written as a negated comparison so that NaN is replaced as well as zero and negative values;
  // infinity needs the second test.
  if (!(options.fixedFrameTime > 0.0f) || !std::isfinite(options.fixedFrameTime))
    options.fixedFrameTime = 1.0f / 60.0f;
}

std::filesystem::path WindowHost::PreferenceFolder() {
  // SDL allocates the returned string, so it is copied into a path and then released with
  // SDL_free.
  char* path = SDL_GetPrefPath("", "delvon");
  if (!path) return {};
  std::filesystem::path folder(path);
  SDL_free(path);
  return folder;
}

// Members are destroyed in reverse order of declaration: the services and renderers go first, then
// the sprites, and the window after them. Moving a member changes that order.
struct WindowHost::RunState {
  Clock::time_point start;
  bool takingScreenshot = false;
  std::unique_ptr<Window> window;
  FramePacketBuilder packetBuilder;
  FramePacket packet;
  std::unique_ptr<SpriteLibrary> sprites;  // after the window, before what draws with them
  SceneRenderer scene;
  UiRenderer ui;
  std::unique_ptr<PlatformServices> services;
  InputMapper mapper;
  WindowMetrics metrics;
  Subscription render;
  bool started = false;  // the app was started (and must be quit)
  bool running = true;
  bool hasFocus = true;
  bool paused = false;
  int framesDone = 0;
  float frameSeconds = 0.0f;
  Clock::time_point last;
  Clock::time_point lastPresented;
  Picture picture;
};

// Covers an owner that called Open but never Close; the exit status is dropped here.
WindowHost::~WindowHost() {
  if (run) Close();
}

int WindowHost::Run(int firstSceneIndex) {
  if (Open(firstSceneIndex))
    while (Tick()) {
    }
  return Close();
}

// Every failure returns with `run` still set and `failed` true, so Tick refuses to go on and Close
// does the clean-up.
bool WindowHost::Open(int firstSceneIndex) {
  run = std::make_unique<RunState>();
  failed = false;
  RunState& r = *run;
  r.start = Clock::now();
  timings = {};
  r.takingScreenshot = options.screenshot.has_value();
  r.frameSeconds = options.fixedFrameTime;
  WindowOptions windowOptions = options.window;
  if (r.takingScreenshot) windowOptions.vsync = false;

  std::string error;
  Platform::PrepareMemoryForFrames();
  // The font's glyphs are drawn and the sprites' pictures read while the window and its GL
  // driver load, which takes the main thread most of the time before the first frame.
  const std::filesystem::path assets = options.assets.value_or(AssetsFolder());
  // The job started below writes `fonts` and reads `assets` by reference, so both must outlive it.
  PreparedFonts fonts;
  std::future<void> fontsReady;
  r.sprites = std::make_unique<SpriteLibrary>(assets / "sprites");
  r.window = Window::Open(windowOptions, &error, [&] {
    fontsReady = Platform::RunAside([&fonts, &assets] { fonts = PreparedFonts::Build(assets); });
    r.sprites->Preload();
  });
  // The future is valid only if the window's opening got as far as the callback. Waiting comes
  // before the failure return below, which would otherwise destroy locals the job is still using.
  if (fontsReady.valid()) fontsReady.get();
  if (!r.window) {
    Log::Error("The game window could not open: {0}", error);
    failed = true;
    return false;
  }
  if (!r.scene.Initialize(*r.sprites, &error) || !r.ui.Initialize(assets, *r.sprites, &error, std::move(fonts))) {
    Log::Error("The renderer could not start: {0}", error);
    failed = true;
    return false;
  }
  r.scene.SetDrawing(options.drawing);
  r.services = std::make_unique<PlatformServices>(options.urlLauncher);

  if (options.dataFolder) {
    DataFolder::Set(*options.dataFolder);
  } else if (const std::filesystem::path preferences = PreferenceFolder(); !preferences.empty()) {
    DataFolder::Set(preferences);
  }

  ApplyMetrics();
  // Scales the window's DPI by its pixels per window coordinate: 96 with 2560 pixels across 1280
  // coordinates gives 192. The max avoids dividing by a zero width.
  Screen::SetDpi(r.window->Dpi() * static_cast<float>(r.metrics.pixelWidth) /
                 static_cast<float>(std::max(r.metrics.windowWidth, 1)));
  r.render = Runtime::PhaseEvent(Phase::Render).Subscribe([this] { RenderFrame(); });

  // Background work runs where the platform puts it (on the desktop a thread of its own, as a
  // real SDK's would); a screenshot run keeps the stepped executor, so its picture is the same
  // every time.
  if (!r.takingScreenshot)
    if (auto executor = Platform::BackgroundExecutor()) Executors::Install(std::move(executor));

  // Set before Runtime::Start, so Close also quits the runtime and removes the executor when the
  // start fails.
  r.started = true;
  if (!Runtime::Start(firstSceneIndex)) {
    Log::Error("The game could not start: scene {0} is not in the build", firstSceneIndex);
    failed = true;
    return false;
  }
  // Taken after start-up, so loading time does not count towards the first frame's step.
  r.last = r.lastPresented = Clock::now();
  return true;
}

void WindowHost::ApplyMetrics() {
  RunState& r = *run;
  r.metrics = r.window->Metrics();
  r.mapper.SetMetrics(r.metrics);
  Screen::SetSize(r.metrics.pixelWidth, r.metrics.pixelHeight);
}

// Called from within Runtime::Frame, after Tick has set `frameSeconds`. The UI is drawn second,
// from the same packet as the scene.
void WindowHost::RenderFrame() {
  RunState& r = *run;
  r.packetBuilder.Build(r.packet, r.metrics.pixelWidth, r.metrics.pixelHeight, Time::UnscaledTime());
  r.scene.Render(r.packet);
  sceneStats = r.scene.Stats();
  r.ui.Render(r.packet, r.frameSeconds);
}

void WindowHost::HandleEvents() {
  RunState& r = *run;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    r.services->HandleEvent(event);
    if (event.type == SDL_APP_WILLENTERBACKGROUND || event.type == SDL_APP_DIDENTERFOREGROUND) {
      const bool background = event.type == SDL_APP_WILLENTERBACKGROUND;
      // The flag changes in the argument itself, so a repeated event finds it equal and sends no
      // second pause. Minimising and restoring use the same flag.
      if (background != r.paused) Runtime::SetPause(r.paused = background);
      continue;
    }
    if (event.type == SDL_APP_TERMINATING) r.running = false;
    switch (r.mapper.Handle(event)) {
      case WindowSignal::Quit:
        r.running = false;
        break;
      case WindowSignal::FocusLost:
        if (r.hasFocus) Runtime::SetFocus(r.hasFocus = false);
        break;
      case WindowSignal::FocusGained:
        if (!r.hasFocus) Runtime::SetFocus(r.hasFocus = true);
        break;
      case WindowSignal::Minimized:
        if (!r.paused) Runtime::SetPause(r.paused = true);
        break;
      case WindowSignal::Restored:
        if (r.paused) Runtime::SetPause(r.paused = false);
        break;
      case WindowSignal::Resized:
        ApplyMetrics();
        break;
      case WindowSignal::None:
        break;
    }
  }
}

bool WindowHost::Tick() {
  if (!run || failed || !run->running) return false;
  RunState& r = *run;
  HandleEvents();
  if (!r.running || !Runtime::IsRunning()) return r.running = false;
  if (r.paused && !r.takingScreenshot) {
    // Nothing runs in the background; the time away is not one long frame afterwards.
    Platform::IdleWhilePaused();
    r.last = Clock::now();
    return true;
  }

  const Clock::time_point now = Clock::now();
  // The measured time is capped at a quarter of a second: a two-second stall advances the game by
  // 0.25. A screenshot run ignores the clock.
  r.frameSeconds =
      r.takingScreenshot
          ? options.fixedFrameTime
          : std::clamp(static_cast<float>(std::chrono::duration<double>(now - r.last).count()), 0.0f, 0.25f);
  r.last = now;
  if (options.beforeFrame) options.beforeFrame();
  Runtime::Frame(r.frameSeconds);
  if (options.afterFrame) options.afterFrame();
  ++r.framesDone;

  if (r.takingScreenshot && r.framesDone >= options.frames) {
    // Read before Present, because the back buffer's contents are undefined after a swap.
    r.picture = ReadFramebuffer(r.metrics.pixelWidth, r.metrics.pixelHeight);
    r.running = false;
  }
  r.window->Present();
  const Clock::time_point presented = Clock::now();
  // The first frame is timed from Open and kept out of the list, so 120 frames leave 119 intervals
  // for the median.
  if (r.framesDone == 1) {
    timings.firstFrameMilliseconds = MillisecondsBetween(r.start, presented);
    r.services->OpenDevices();
  } else {
    timings.frameMilliseconds.push_back(MillisecondsBetween(r.lastPresented, presented));
  }
  r.lastPresented = presented;
  if (Application::IsQuitRequested()) r.running = false;
  return r.running;
}

void WindowHost::SetBackground(bool background) {
  if (!run || !run->started || failed) return;
  RunState& r = *run;
  if (background != r.paused) Runtime::SetPause(r.paused = background);
  // Outside a frame, so what the pause saved is handed to the platform's storage here.
  DataFolder::RunWriteHook();
  r.last = Clock::now();
}

int WindowHost::Close() {
  if (!run) return failed ? 1 : 0;
  // Moving the run out first makes a Tick or SetBackground call from a quit callback find no run
  // and return at once.
  std::unique_ptr<RunState> closing = std::move(run);
  RunState& r = *closing;
  int status = failed ? 1 : 0;
  if (r.started) {
    // The app quits while the window and renderers still exist, and the executor is removed only
    // afterwards.
    Runtime::Quit();
    Executors::Install(nullptr);
  }
  r.render.Reset();
  // Written after the run, so the encoding is not counted as a frame.
  if (!failed && r.takingScreenshot) {
    if (!WritePng(*options.screenshot, r.picture)) {
      status = 1;
    } else {
      Log::Info("Wrote {0} after {1} frames: median frame {2} ms, first frame shown {3} ms after start",
                options.screenshot->string(), r.framesDone, Rounded(timings.MedianMilliseconds()),
                Rounded(timings.firstFrameMilliseconds));
    }
  }
  return status;
}

}  // namespace Engine::Frontend
