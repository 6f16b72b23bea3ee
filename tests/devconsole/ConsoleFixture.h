#pragma once
// The console without a running app: settings with their defaults (an empty assets folder), a
// screen of the reference size, and passes of the GUI run by hand over elements or the view.
#include <gtest/gtest.h>

#include <functional>
#include <string_view>
#include <vector>

#include "TempFolder.h"
#include "devconsole/ConsoleSkin.h"
#include "devconsole/DevelopmentConsole.h"
#include "devconsole/DevelopmentConsoleGui.h"
#include "devconsole/DropDown.h"
#include "devconsole/GuiColors.h"
#include "engine/gui/Gui.h"
#include "engine/io/Assets.h"
#include "engine/platform/Screen.h"

namespace DelvonTesting {

class ConsoleFixture : public ::testing::Test {
 protected:
  using Console = Corvane::Development::Console::DevelopmentConsole;

  void SetUp() override {
    assets = MakeTempFolder("console-assets");
    Engine::Assets::SetFolder(assets);
    Console::ResetStaticState();
    Corvane::Development::Console::GuiColors::ResetStaticState();
    Corvane::Development::Console::DevelopmentConsoleGui::ResetStaticState();
    Corvane::Development::Console::DropDown::ResetStaticState();
    Engine::Gui::ResetState();
    Engine::Screen::SetSize(1080, 1920);
    Console::GetOrCreateScriptableSingleton();
    view.console = Console::Instance();
  }
  void TearDown() override {
    Engine::Assets::SetFolder({});
    RemoveFolder(assets);
  }

  static Engine::GuiEvent Pointer(Engine::GuiEventType type, Engine::Vector2 at) {
    Engine::GuiEvent e;
    e.type = type;
    e.screenPosition = at;
    return e;
  }
  // One frame of passes over `gui`: layout, repaint, then the given pointer events.
  static void Frame(const std::function<void()>& gui, std::vector<Engine::GuiEvent> input = {}) {
    Engine::Gui::RunPass({Engine::GuiEventType::Layout}, gui);
    Engine::Gui::RunPass({Engine::GuiEventType::Repaint}, gui);
    for (const auto& e : input) Engine::Gui::RunPass(e, gui);
  }
  static void Click(const std::function<void()>& gui, Engine::Vector2 at) {
    Frame(gui, {Pointer(Engine::GuiEventType::MouseDown, at)});
    Frame(gui, {Pointer(Engine::GuiEventType::MouseUp, at)});
  }
  // Texts drawn by the last repaint.
  static std::vector<std::string_view> Texts() {
    std::vector<std::string_view> texts;
    const auto& list = Engine::Gui::DrawList();
    for (const auto& c : list.commands)
      if (c.kind == Engine::GuiCommandKind::Text) texts.push_back(list.TextOf(c));
    return texts;
  }
  static const Engine::GuiCommand* FindText(std::string_view text) {
    const auto& list = Engine::Gui::DrawList();
    for (const auto& c : list.commands)
      if (c.kind == Engine::GuiCommandKind::Text && list.TextOf(c) == text) return &c;
    return nullptr;
  }

  void DrawView() { view.OnGui(); }
  std::function<void()> ViewGui() {
    return [this] { view.OnGui(); };
  }

  std::filesystem::path assets;
  Corvane::Development::Console::DevelopmentConsoleGui view;
  Corvane::Development::Console::ConsoleSkin skin;
};

}  // namespace DelvonTesting
