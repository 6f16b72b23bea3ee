#pragma once
// The main menu's rewards:
// - "Daily Rewards": the daily-reward calendar, its window and the bridge that pays coin prizes
//   into the wallet. The window (a canvas above the menu) lists the week's prizes, pops up when
//   one is due, and offers the next day's prize for a rewarded video once today's is claimed;
// - the reward pass: a strip along the bottom of the menu canvas, under the calendar and clear
//   of the title and Play, with its own close button.
// Call it while the menu is being built, with the node of the menu's screen canvas.
namespace Engine {
class Button;
class Canvas;
class Node;
}  // namespace Engine
namespace Sdk::Rewards {
class RewardCalendar;
}
namespace DailyRewards::UI {
class DailyRewardUIWindow;
}

namespace Delvon::Scenes {

struct MenuRewardsRig {
  Sdk::Rewards::RewardCalendar* calendar = nullptr;
  Engine::Canvas* calendarCanvas = nullptr;
  Engine::Button* claim = nullptr;
  Engine::Button* claimWithVideo = nullptr;
  Engine::Button* closeReward = nullptr;  // the claimed prize's "OK"
  Engine::Button* closeCalendar = nullptr;
  DailyRewards::UI::DailyRewardUIWindow* pass = nullptr;
};

MenuRewardsRig BuildMenuRewardsRig(Engine::Node& menuCanvas);

}  // namespace Delvon::Scenes
