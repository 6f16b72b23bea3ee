#pragma once
// Device services: vibration and opening links. Only http, https and mailto addresses are ever
// handed to the platform; anything else is refused and logged at error level, so text from
// outside can never start a program or open a local file.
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
};

}  // namespace Engine
