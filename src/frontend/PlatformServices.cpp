/*
 * Connects the engine's haptic, vibration and link hooks to SDL. The constructor installs the
 * hooks, OpenDevices later opens the haptic devices and the accelerometer, and HandleEvent keeps
 * the controller list current and passes on sensor readings. A vibration goes through RumbleAll to
 * the devices open at that moment, and is only logged when none of them plays it.
 */
#include "frontend/PlatformServices.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "engine/platform/Input.h"

namespace Engine::Frontend {

bool PlatformServices::LaunchWithSdl(const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; }

PlatformServices::PlatformServices(UrlLauncher urlLauncher) : launcher(std::move(urlLauncher)) {
  Haptics::SetBackend([this](HapticPreset preset) { Play(preset); });
  Device::SetVibrator([this] { Vibrate(); });
  Device::SetUrlOpener([this](const std::string& url) { return OpenUrl(url); });
}

// The hooks capture this, so they are taken out first; a call after destruction would otherwise
// reach a dead object.
PlatformServices::~PlatformServices() {
  Haptics::SetBackend(nullptr);
  Device::SetVibrator(nullptr);
  Device::SetUrlOpener(nullptr);
  CloseDevices();
}

void PlatformServices::OpenDevices() {
  if (devicesOpen) return;
  // Set before the attempt, so a failed start is not tried again by a second call.
  devicesOpen = true;
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_HAPTIC | SDL_INIT_SENSOR) != 0) {
    Log::Info("No controllers, haptics or sensors here: {0}", std::string(SDL_GetError()));
    return;
  }
  // Controllers are opened as they are announced (SDL_CONTROLLERDEVICEADDED arrives for each one
  // present at start); other haptic devices and the accelerometer are opened now.
  for (int i = 0; i < SDL_NumHaptics(); ++i) {
    if (SDL_Haptic* haptic = SDL_HapticOpen(i)) {
      // Only devices that can play a simple rumble are kept open, as RumbleAll uses nothing else.
      if (SDL_HapticRumbleSupported(haptic) == SDL_TRUE && SDL_HapticRumbleInit(haptic) == 0) {
        haptics.push_back(haptic);
      } else {
        SDL_HapticClose(haptic);
      }
    }
  }
  for (int i = 0; i < SDL_NumSensors(); ++i) {
    if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) {
      accelerometer = SDL_SensorOpen(i);
      break;
    }
  }
}

// Handles are closed before the subsystems they came from quit, and the lists are emptied so that
// a second call closes nothing twice.
void PlatformServices::CloseDevices() {
  for (SDL_GameController* c : controllers) SDL_GameControllerClose(c);
  for (SDL_Haptic* h : haptics) SDL_HapticClose(h);
  if (accelerometer) SDL_SensorClose(accelerometer);
  controllers.clear();
  haptics.clear();
  accelerometer = nullptr;
  if (devicesOpen) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_HAPTIC | SDL_INIT_SENSOR);
  devicesOpen = false;
}

void PlatformServices::HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
      if (SDL_GameController* c = SDL_GameControllerOpen(event.cdevice.which)) {
        // Controllers serve only for rumble here, so one without it is closed again at once.
        if (SDL_GameControllerHasRumble(c) == SDL_TRUE) {
          controllers.push_back(c);
        } else {
          SDL_GameControllerClose(c);
        }
      }
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      std::erase_if(controllers, [&](SDL_GameController* c) {
        // In a removal event "which" is the joystick's instance id; in the added event above it is
        // a device index, so the two cannot be compared with each other.
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) != event.cdevice.which) return false;
        SDL_GameControllerClose(c);
        return true;
      });
      break;
    case SDL_SENSORUPDATE:
      if (accelerometer && event.sensor.which == SDL_SensorGetInstanceID(accelerometer)) {
        // SDL measures the push against gravity in m/s^2; the engine wants g toward gravity.
        const float g = SDL_STANDARD_GRAVITY;
        Input::SetAcceleration(
            {-event.sensor.data[0] / g, -event.sensor.data[1] / g, -event.sensor.data[2] / g});
      }
      break;
    default:
      break;
  }
}

bool PlatformServices::RumbleAll(const Rumble& rumble) {
  bool played = false;
  // The |= does not short-circuit, so every controller is asked to rumble even after one has
  // succeeded.
  for (SDL_GameController* c : controllers)
    played |= SDL_GameControllerRumble(c, rumble.low, rumble.high, rumble.milliseconds) == 0;
  // Haptic devices take one strength from 0 to 1, so the stronger motor counts: 30000 / 65535 is
  // about 0.46.
  const float strength = static_cast<float>(std::max(rumble.low, rumble.high)) / 65535.0f;
  for (SDL_Haptic* h : haptics) played |= SDL_HapticRumblePlay(h, strength, rumble.milliseconds) == 0;
  return played;
}

void PlatformServices::Play(HapticPreset preset) {
  if (preset == HapticPreset::None) return;
  Log::Info("Haptic preset {0}", HapticPresetName(preset));
}

void PlatformServices::Vibrate() {
  if (!RumbleAll({30000, 30000, 400})) Log::Info("Vibrate: no device to rumble");
}

bool PlatformServices::OpenUrl(const std::string& url) {
  // The engine already refuses other links; this keeps the rule where the link leaves the game.
  if (!Device::IsAllowedUrl(url)) {
    Log::Error("Refused to open the link {0}: only http, https and mailto links are opened", url);
    return false;
  }
  Log::Info("Opening {0}", url);
  return launcher && launcher(url);
}

}  // namespace Engine::Frontend
