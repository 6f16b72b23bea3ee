#pragma once
// Device services: vibration, opening links, and whether the app runs on a device. Only http,
// https and mailto addresses are ever handed to the platform; anything else is refused and
// logged at error level, so text from outside can never start a program or open a local file.
//
// Runs on a device: false by default, so a desktop build and every test run count as the
// development environment; the app turns it on only when it is started to show ads.
#include <functional>
#include <string>
#include <string_view>

namespace Engine {

struct Device {
  using UrlOpener = std::function<bool(const std::string& url)>;  // true when the platform opened it

  // Returns whether the address was allowed and the platform reported it opened.
  static bool OpenUrl(std::string_view url);
  static bool IsAllowedUrl(std::string_view url);
  static void SetUrlOpener(UrlOpener opener);  // null: nothing can open links (headless)

  static void Vibrate();
  static void SetVibrator(std::function<void()> vibrator);
  static int VibrationCount();

  static bool RunsOnDevice();
  static void SetRunsOnDevice(bool onDevice);
};

}  // namespace Engine
