#pragma once
// The device services behind the engine's Haptics and Device facilities, for the window:
// - haptic presets are logged at info level by name ("Haptic preset LightImpact"): the game plays
//   presets with no fallback to a plain vibration and no gamepad rumble, and a desktop has no
//   phone motor to play them on;
// - a plain vibration rumbles every SDL device that can (game controllers, haptic devices); with
//   none, it is logged at info level;
// - links: only http, https and mailto addresses reach the launcher (SDL_OpenURL, which runs no
//   shell); others are refused and logged at error level. The launcher is replaceable, since
//   SDL reports success even when nothing opened the link;
// - the accelerometer, where there is one, feeds Input::SetAcceleration (in g, device axes,
//   -1 on Z lying face up).
// Installed while the object lives; the engine's facilities fall back to headless afterwards.
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/Haptics.h"

namespace Engine::Frontend {

class PlatformServices {
 public:
  using UrlLauncher = std::function<bool(const std::string& url)>;  // true when handed on

  // SDL_OpenURL; true when SDL reports it handed the link on.
  static bool LaunchWithSdl(const std::string& url);

  explicit PlatformServices(UrlLauncher launcher = LaunchWithSdl);
  ~PlatformServices();
  PlatformServices(const PlatformServices&) = delete;
  PlatformServices& operator=(const PlatformServices&) = delete;

  // Starts SDL's controller, haptic and sensor parts and opens their devices. Separate from the
  // constructor so a window can show its first frame before the slower device scan.
  void OpenDevices();
  // Devices that come and go, and accelerometer readings.
  void HandleEvent(const SDL_Event& event);

  void Play(HapticPreset preset);
  void Vibrate();
  bool OpenUrl(const std::string& url);
  int RumbleDeviceCount() const { return static_cast<int>(controllers.size() + haptics.size()); }

 private:
  // Motor strengths (0..65535) and length of one rumble.
  struct Rumble {
    uint16_t low = 0;
    uint16_t high = 0;
    uint32_t milliseconds = 0;
  };
  bool RumbleAll(const Rumble& rumble);
  void CloseDevices();

  UrlLauncher launcher;
  bool devicesOpen = false;
  std::vector<SDL_GameController*> controllers;
  std::vector<SDL_Haptic*> haptics;
  SDL_Sensor* accelerometer = nullptr;
};

}  // namespace Engine::Frontend
