// Haptic presets are logged by name, links reach the launcher only when allowed, and the
// engine's facilities go back to headless when the window's services end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "engine/platform/Haptics.h"
#include "frontend/PlatformServices.h"

namespace {

using Engine::HapticPreset;
using Engine::Frontend::PlatformServices;

TEST(PlatformServices, OnlyAllowedLinksReachTheLauncher) {
  std::vector<std::string> launched;
  Engine::LogCapture capture;
  {
    PlatformServices services([&](const std::string& url) {
      launched.push_back(url);
      return true;
    });
    EXPECT_TRUE(Engine::Device::OpenUrl("https://example.com/store?id=1"));
    EXPECT_TRUE(Engine::Device::OpenUrl("mailto:feedback@example.com"));
    EXPECT_FALSE(Engine::Device::OpenUrl("file:///etc/passwd"));
    // Called directly, the services apply the same rule.
    EXPECT_FALSE(services.OpenUrl("javascript:alert(1)"));
    EXPECT_FALSE(services.OpenUrl("https://exa mple.com"));
  }
  EXPECT_EQ(launched,
            (std::vector<std::string>{"https://example.com/store?id=1", "mailto:feedback@example.com"}));
  EXPECT_EQ(capture.Texts(Engine::LogLevel::Error).size(), 3u);
  // Once the window's services are gone, nothing launches.
  EXPECT_FALSE(Engine::Device::OpenUrl("https://example.com"));
  EXPECT_EQ(launched.size(), 2u);
}

TEST(PlatformServices, PresetsAreLoggedByNameAndStillRecorded) {
  Engine::LogCapture capture;
  Engine::Haptics::ClearPlayed();
  {
    PlatformServices services([](const std::string&) { return false; });
    EXPECT_EQ(services.RumbleDeviceCount(), 0);
    Engine::Haptics::PlayPreset(HapticPreset::LightImpact);
    Engine::Haptics::PlayPreset(HapticPreset::None);
    Engine::Haptics::PlayPreset(HapticPreset::Success);
    Engine::Device::Vibrate();
  }
  EXPECT_EQ(capture.Texts(Engine::LogLevel::Info),
            (std::vector<std::string>{"Haptic preset LightImpact", "Haptic preset Success",
                                      "Vibrate: no device to rumble"}));
  EXPECT_EQ(Engine::Haptics::Played(),
            (std::vector<HapticPreset>{HapticPreset::LightImpact, HapticPreset::Success}));
  Engine::Haptics::PlayPreset(HapticPreset::HeavyImpact);  // headless again: recorded, not logged
  EXPECT_EQ(capture.Lines().size(), 3u);
  EXPECT_EQ(Engine::Haptics::Played().size(), 3u);
}

}  // namespace
