#include "frontend/WindowHost.h"

#include <algorithm>
#include <chrono>
#include <cmath>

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
#include "frontend/Screenshot.h"
#include "frontend/UiRenderer.h"

namespace Engine::Frontend {
namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsBetween(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

double Rounded(double ms) { return std::round(ms * 100.0) / 100.0; }

}  // namespace

double FrameTimings::MedianMilliseconds() const {
  if (frameMilliseconds.empty()) return 0.0;
  std::vector<double> sorted = frameMilliseconds;
  std::sort(sorted.begin(), sorted.end());
  const size_t mid = sorted.size() / 2;
  return sorted.size() % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) * 0.5;
}

WindowHost::WindowHost(WindowHostOptions hostOptions) : options(std::move(hostOptions)) {
  options.frames = std::max(options.frames, 1);
  if (!(options.fixedFrameTime > 0.0f) || !std::isfinite(options.fixedFrameTime))
    options.fixedFrameTime = 1.0f / 60.0f;
}

std::filesystem::path WindowHost::PreferenceFolder() {
  char* path = SDL_GetPrefPath("", "delvon");
  if (!path) return {};
  std::filesystem::path folder(path);
  SDL_free(path);
  return folder;
}

int WindowHost::Run(int firstSceneIndex) {
  const Clock::time_point start = Clock::now();
  timings = {};
  const bool takingScreenshot = options.screenshot.has_value();
  WindowOptions windowOptions = options.window;
  if (takingScreenshot) windowOptions.vsync = false;

  std::string error;
  std::unique_ptr<Window> window = Window::Open(windowOptions, &error);
  if (!window) {
    Log::Error("The game window could not open: {0}", error);
    return 1;
  }
  FramePacketBuilder packetBuilder;
  FramePacket packet;
  SceneRenderer scene;
  UiRenderer ui;
  if (!scene.Initialize(&error) || !ui.Initialize(options.assets.value_or(AssetsFolder()), &error)) {
    Log::Error("The renderer could not start: {0}", error);
    return 1;
  }
  PlatformServices services(options.urlLauncher);

  if (options.dataFolder) {
    DataFolder::Set(*options.dataFolder);
  } else if (const std::filesystem::path preferences = PreferenceFolder(); !preferences.empty()) {
    DataFolder::Set(preferences);
  }

  InputMapper mapper;
  WindowMetrics metrics = window->Metrics();
  auto applyMetrics = [&] {
    metrics = window->Metrics();
    mapper.SetMetrics(metrics);
    Screen::SetSize(metrics.pixelWidth, metrics.pixelHeight);
  };
  applyMetrics();
  Screen::SetDpi(window->Dpi() * static_cast<float>(metrics.pixelWidth) /
                 static_cast<float>(std::max(metrics.windowWidth, 1)));

  float frameSeconds = options.fixedFrameTime;
  Subscription render = Runtime::PhaseEvent(Phase::Render).Subscribe([&] {
    packetBuilder.Build(packet, metrics.pixelWidth, metrics.pixelHeight, Time::UnscaledTime());
    scene.Render(packet);
    sceneStats = scene.Stats();
    ui.Render(packet.ui, metrics.pixelWidth, metrics.pixelHeight, frameSeconds);
  });

  // On the desktop background work runs on a thread of its own, as a real SDK's would; a
  // screenshot run keeps the stepped executor, so its picture is the same every time.
  if (!takingScreenshot) Executors::Install(std::make_unique<ThreadExecutor>());
  struct SteppedAgain {
    ~SteppedAgain() { Executors::Install(nullptr); }
  } steppedAgain;

  if (!Runtime::Start(firstSceneIndex)) {
    Log::Error("The game could not start: scene {0} is not in the build", firstSceneIndex);
    Runtime::Quit();
    return 1;
  }

  int status = 0;
  int framesDone = 0;
  Picture picture;
  bool running = true, hasFocus = true, paused = false;
  Clock::time_point last = Clock::now();
  Clock::time_point lastPresented = last;
  while (running) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      services.HandleEvent(event);
      if (event.type == SDL_APP_WILLENTERBACKGROUND || event.type == SDL_APP_DIDENTERFOREGROUND) {
        const bool background = event.type == SDL_APP_WILLENTERBACKGROUND;
        if (background != paused) Runtime::SetPause(paused = background);
        continue;
      }
      if (event.type == SDL_APP_TERMINATING) running = false;
      switch (mapper.Handle(event)) {
        case WindowSignal::Quit:
          running = false;
          break;
        case WindowSignal::FocusLost:
          if (hasFocus) Runtime::SetFocus(hasFocus = false);
          break;
        case WindowSignal::FocusGained:
          if (!hasFocus) Runtime::SetFocus(hasFocus = true);
          break;
        case WindowSignal::Minimized:
          if (!paused) Runtime::SetPause(paused = true);
          break;
        case WindowSignal::Restored:
          if (paused) Runtime::SetPause(paused = false);
          break;
        case WindowSignal::Resized:
          applyMetrics();
          break;
        case WindowSignal::None:
          break;
      }
    }
    if (!running || !Runtime::IsRunning()) break;
    if (paused && !takingScreenshot) {
      // Nothing runs in the background; the time away is not one long frame afterwards.
      SDL_WaitEventTimeout(nullptr, 100);
      last = Clock::now();
      continue;
    }

    const Clock::time_point now = Clock::now();
    frameSeconds =
        takingScreenshot
            ? options.fixedFrameTime
            : std::clamp(static_cast<float>(std::chrono::duration<double>(now - last).count()), 0.0f, 0.25f);
    last = now;
    if (options.beforeFrame) options.beforeFrame();
    Runtime::Frame(frameSeconds);
    if (options.afterFrame) options.afterFrame();
    ++framesDone;

    if (takingScreenshot && framesDone >= options.frames) {
      picture = ReadFramebuffer(metrics.pixelWidth, metrics.pixelHeight);
      running = false;
    }
    window->Present();
    const Clock::time_point presented = Clock::now();
    if (framesDone == 1) {
      timings.firstFrameMilliseconds = MillisecondsBetween(start, presented);
      services.OpenDevices();
    } else {
      timings.frameMilliseconds.push_back(MillisecondsBetween(lastPresented, presented));
    }
    lastPresented = presented;
    if (Application::IsQuitRequested()) running = false;
  }

  Runtime::Quit();
  render.Reset();
  // Written after the run, so the encoding is not counted as a frame.
  if (takingScreenshot && !WritePng(*options.screenshot, picture)) status = 1;
  if (takingScreenshot && status == 0) {
    Log::Info("Wrote {0} after {1} frames: median frame {2} ms, first frame shown {3} ms after start",
              options.screenshot->string(), framesDone, Rounded(timings.MedianMilliseconds()),
              Rounded(timings.firstFrameMilliseconds));
  }
  return status;
}

}  // namespace Engine::Frontend
