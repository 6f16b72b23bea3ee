/*
 * Filters links before passing them to an opener supplied by the host, and forwards vibration to a
 * supplied callback. Both callbacks, the vibration count and the device flag live in one static
 * state that lasts for the whole run, so whatever one caller sets is seen by all.
 */
#include "engine/platform/Device.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"

namespace Engine {
namespace {

struct DeviceState {
  Device::UrlOpener opener;
  std::function<void()> vibrator;
  int vibrations = 0;
  bool onDevice = false;
};

DeviceState& State() {
  static DeviceState state;
  return state;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  // The length test must come first, since std::equal reads as many characters of the text as the
  // prefix has.
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
           // The casts matter because tolower is undefined for negative char values.
           return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
         });
}

}  // namespace

bool Device::IsAllowedUrl(std::string_view url) {
  // Control characters and spaces never belong in a link and could split it on the way out.
  if (std::any_of(url.begin(), url.end(),
                  [](char c) { return static_cast<unsigned char>(c) <= 0x20 || c == 0x7f; }))
    return false;
  for (std::string_view scheme : {"http://", "https://"})
    if (StartsWithNoCase(url, scheme) && url.size() > scheme.size()) return true;
  // 7 is the length of "mailto:".
  return StartsWithNoCase(url, "mailto:") && url.size() > 7;
}

bool Device::OpenUrl(std::string_view url) {
  if (!IsAllowedUrl(url)) {
    Log::Error("Refused to open the link {0}: only http, https and mailto links are opened",
               std::string(url));
    return false;
  }
  if (!State().opener) {
    Log::Info("No browser here to open {0}", std::string(url));
    return false;
  }
  return State().opener(std::string(url));
}

void Device::SetUrlOpener(UrlOpener opener) { State().opener = std::move(opener); }

void Device::Vibrate() {
  // Counted even when no vibrator is set.
  ++State().vibrations;
  if (State().vibrator) State().vibrator();
}

void Device::SetVibrator(std::function<void()> vibrator) { State().vibrator = std::move(vibrator); }
int Device::VibrationCount() { return State().vibrations; }

bool Device::RunsOnDevice() { return State().onDevice; }
void Device::SetRunsOnDevice(bool onDevice) { State().onDevice = onDevice; }

}  // namespace Engine
