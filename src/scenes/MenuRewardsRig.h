#pragma once
// The main menu's rewards: "Daily Rewards", the daily-reward calendar, its window and the bridge
// that pays coin prizes into the wallet. The window (a canvas above the menu) lists the week's
// prizes, pops up when one is due, and offers the next day's prize for a rewarded video once
// today's is claimed, in a build that can show one.
// The reward pass is not part of the menu: it grants nothing, so its strip would be blank days
// and a Claim that does nothing.
// Call it while the menu is being built.
namespace Engine {
class Button;
class Canvas;
class Node;
}  // namespace Engine
namespace Sdk::Rewards {
class RewardCalendar;
}

namespace Delvon::Scenes {

struct MenuRewardsRig {
  Sdk::Rewards::RewardCalendar* calendar = nullptr;
  Engine::Canvas* calendarCanvas = nullptr;
  Engine::Button* claim = nullptr;
  Engine::Button* claimWithVideo = nullptr;
  Engine::Button* closeReward = nullptr;  // the claimed prize's "OK"
  Engine::Button* closeCalendar = nullptr;
};

MenuRewardsRig BuildMenuRewardsRig();

}  // namespace Delvon::Scenes
