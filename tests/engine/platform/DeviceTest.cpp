// Links open only for web and mail addresses; the app is in the development environment unless
// told it runs on a device; haptic presets reach the backend.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "engine/platform/Haptics.h"

namespace {

using Engine::Device;

// Puts lambdas in place of the link opener and the haptics backend and checks what gets through to
// them. The hooks and the on-device flag are set through static calls and belong to no fixture, so
// a test installs what it needs before it acts.
TEST(Device, OnlyWebAndMailLinksReachTheOpener) {
  std::vector<std::string> opened;
  Device::SetUrlOpener([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  struct Case {
    const char* url;
    bool allowed;
  };
  // The scheme is matched without regard to case. A bare scheme with nothing after it is refused,
  // and so is a space or line break within an address.
  const Case cases[] = {
      {"https://example.com/app?id=1", true}, {"HTTP://example.com", true},
      {"mailto:feedback@example.com", true},  {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},         {"intent://scan/#Intent;end", false},
      {"https://", false},                    {"mailto:", false},
      {"", false},                            {"https://exa mple.com", false},
      {"https://example.com\n--flag", false}, {"/usr/bin/xterm", false},
  };
  // Has to exist before the loop, as it collects the errors logged there: one for each refusal.
  Engine::LogCapture capture;
  int refused = 0;
  for (const Case& c : cases) {
    // This opener always returns true, so the result shows the filter's verdict alone.
    EXPECT_EQ(Device::OpenUrl(c.url), c.allowed) << c.url;
    if (!c.allowed) ++refused;
  }
  // Accepted links arrive unchanged and in order; HTTP keeps its capitals.
  EXPECT_EQ(opened, (std::vector<std::string>{"https://example.com/app?id=1", "HTTP://example.com",
                                              "mailto:feedback@example.com"}));
  EXPECT_EQ(static_cast<int>(capture.Texts(Engine::LogLevel::Error).size()), refused);
}

TEST(Device, OpenerFailureIsReported) {
  Device::SetUrlOpener([](const std::string&) { return false; });
  EXPECT_FALSE(Device::OpenUrl("https://example.com"));
  // Having no opener gives the same answer as one that fails.
  Device::SetUrlOpener(nullptr);
  EXPECT_FALSE(Device::OpenUrl("https://example.com"));
}

TEST(Device, DevelopmentEnvironmentUntilTheAppSaysDevice) {
  EXPECT_FALSE(Device::RunsOnDevice());
  Device::SetRunsOnDevice(true);
  EXPECT_TRUE(Device::RunsOnDevice());
  // Puts back the value that the first check of this test starts from.
  Device::SetRunsOnDevice(false);
  EXPECT_FALSE(Device::RunsOnDevice());
}

TEST(Haptics, PresetsReachTheBackendAndNoneIsSilent) {
  std::vector<Engine::HapticPreset> heard;
  Engine::Haptics::SetBackend([&](Engine::HapticPreset p) { heard.push_back(p); });
  Engine::Haptics::PlayPreset(Engine::HapticPreset::Success);
  Engine::Haptics::PlayPreset(Engine::HapticPreset::None);
  Engine::Haptics::PlayPreset(Engine::HapticPreset::LightImpact);
  const std::vector<Engine::HapticPreset> expected{Engine::HapticPreset::Success,
                                                   Engine::HapticPreset::LightImpact};
  EXPECT_EQ(heard, expected);
  // Played keeps its own record, and None is left out there too.
  EXPECT_EQ(Engine::Haptics::Played(), expected);
}

}  // namespace
