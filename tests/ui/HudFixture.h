#pragma once
// A digging level (see DiggingLevelFixture.h) with a HUD canvas over it, and helpers that put
// labels, images and icons on the canvas once the level runs. Whatever is added before the
// first frame starts in it, after the level's own components (so it also updates after them).
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/TextLabel.h"
#include "engine/core/Node.h"
#include "game/digging/DiggingLevelFixture.h"

namespace HudTesting {

class HudTest : public Delvon::Testing::DiggingLevelTest {
 protected:
  // Starts the level on an empty data folder (a run still going is quit first) and puts an
  // empty HUD canvas in it. With a record, that record is the only save there is.
  void StartHudLevel(const Delvon::Testing::LevelSetup& levelSetup, const std::string& saveKey = {},
                     const std::string& record = {}) {
    host.reset();  // quitting saves: the folder is emptied after it
    for (const auto& entry : std::filesystem::directory_iterator(folder)) std::filesystem::remove_all(entry.path());
    if (!saveKey.empty()) std::ofstream(folder / (saveKey + ".json"), std::ios::binary) << record;
    StartLevel(levelSetup);
    hud = Engine::Node::Create("HUD");
    hud->AddComponent<Engine::RectTransform>();
    hud->AddComponent<Engine::Canvas>();
  }

  // A node on the HUD with a rectangle.
  Engine::RectTransform* MakeRect(const std::string& name) {
    Engine::Node* node = Engine::Node::Create(name, hud);
    return node->AddComponent<Engine::RectTransform>();
  }

  Engine::TextLabel* MakeLabel(const std::string& name, const std::string& sceneText = "") {
    auto* label = MakeRect(name)->GetNode().AddComponent<Engine::TextLabel>();
    label->text = sceneText;
    return label;
  }

  Engine::Image* MakeImage(const std::string& name) {
    return MakeRect(name)->GetNode().AddComponent<Engine::Image>();
  }

  // The HUD component on a node of its own.
  template <class T>
  T* AddToHud(const std::string& name) {
    return Engine::Node::Create(name, hud)->AddComponent<T>();
  }

  Engine::Node* hud = nullptr;
};

}  // namespace HudTesting
