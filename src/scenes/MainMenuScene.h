#pragma once
// "MainMenu" (build index 1): the title, a Play button that loads "Level" and the daily-reward
// calendar (MenuRewardsRig), and on a first start the privacy gate over it all, the calendar set
// up only once the policy is accepted. The pieces a tool drives are published as the MenuRig of
// the menu last built.
#include "engine/core/Ref.h"

namespace Engine {
class Button;
class Canvas;
class Scene;
}  // namespace Engine
namespace Sdk::Rewards {
class RewardCalendar;
}

namespace Delvon::Scenes {

inline constexpr int MainMenuBuildIndex = 1;
inline constexpr const char* MainMenuSceneName = "MainMenu";

// The menu's pieces; each reads as empty once its scene is unloaded.
struct MenuRig {
  Engine::Ref<Engine::Button> play;
  Engine::Ref<Sdk::Rewards::RewardCalendar> calendar;
  Engine::Ref<Engine::Canvas> calendarCanvas;
  Engine::Ref<Engine::Button> claim;
  Engine::Ref<Engine::Button> closeReward;
  Engine::Ref<Engine::Button> closeCalendar;
  Engine::Ref<Engine::Canvas> consentCanvas;  // the privacy gate, over everything
  Engine::Ref<Engine::Button> consentAccept;
};

void BuildMainMenuScene(Engine::Scene& scene);

// The rig of the menu built last (all empty before the first).
const MenuRig& CurrentMenu();

}  // namespace Delvon::Scenes
