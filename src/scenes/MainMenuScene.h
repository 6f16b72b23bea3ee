#pragma once
// "MainMenu" (build index 1): the title and a Play button that loads "Level".
namespace Engine {
class Scene;
}

namespace Delvon::Scenes {

inline constexpr int MainMenuBuildIndex = 1;
inline constexpr const char* MainMenuSceneName = "MainMenu";

void BuildMainMenuScene(Engine::Scene& scene);

}  // namespace Delvon::Scenes
