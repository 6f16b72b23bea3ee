// Haptic presets rumble by their weight, links reach the launcher only when allowed, and the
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
using Engine::Frontend::RumbleFor;

TEST(PlatformServices, PresetsRumbleByWeightAndNoneIsSilent) {
  EXPECT_EQ(RumbleFor(HapticPreset::None).milliseconds, 0u);
  for (HapticPreset p : {HapticPreset::Selection, HapticPreset::Success, HapticPreset::Warning,
                         HapticPreset::Failure, HapticPreset::LightImpact, HapticPreset::MediumImpact,
                         HapticPreset::HeavyImpact, HapticPreset::RigidImpact, HapticPreset::SoftImpact})
    EXPECT_GT(RumbleFor(p).milliseconds, 0u) << Engine::HapticPresetName(p);
  const auto strength = [](HapticPreset p) { return RumbleFor(p).low + RumbleFor(p).high; };
  EXPECT_LT(strength(HapticPreset::LightImpact), strength(HapticPreset::MediumImpact));
  EXPECT_LT(strength(HapticPreset::MediumImpact), strength(HapticPreset::HeavyImpact));
}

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

TEST(PlatformServices, WithoutADeviceHapticsAreLogged) {
  Engine::LogCapture capture;
  {
    PlatformServices services([](const std::string&) { return false; });
    EXPECT_EQ(services.RumbleDeviceCount(), 0);
    Engine::Haptics::PlayPreset(HapticPreset::LightImpact);
    Engine::Haptics::PlayPreset(HapticPreset::None);
    Engine::Device::Vibrate();
  }
  EXPECT_TRUE(capture.Contains("Haptic preset LightImpact: no device to rumble"));
  EXPECT_TRUE(capture.Contains("Vibrate: no device to rumble"));
  EXPECT_EQ(capture.Lines().size(), 2u);
  Engine::Haptics::PlayPreset(HapticPreset::HeavyImpact);  // headless again: counted, not logged
  EXPECT_EQ(capture.Lines().size(), 2u);
}

}  // namespace
