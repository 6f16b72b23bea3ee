#pragma once
// The tuning console: its settings object (the asset named "DevelopmentConsole", or the
// defaults below when the app ships none) and its process-wide state: whether it is shown, and
// the tabs of elements that game classes register at the after-load hook.
//
// IsActive: hidden at start; SetActive raises VisibilityChanged with the new value only when it
// changes. Tabs are created on first request (GetOrCreateTab, exact name) and never removed;
// their order is the order of first request. Nothing is saved.
//
// Initialize (after-load hook): loads the settings asset "DevelopmentConsole" (assets folder,
// DevelopmentConsole.json; a damaged file is logged and the defaults apply), makes it the
// Instance, and with UseBuiltInGui creates the node "DevelopmentConsole" (kept across scene
// loads) with the built-in view.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "devconsole/ConsoleSkin.h"
#include "devconsole/ConsoleTab.h"
#include "engine/core/Event.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/platform/Input.h"

namespace Corvane::Development::Console {

struct ReferenceSize {
  int x = 1080;
  int y = 1920;
};

class DevelopmentConsole {
 public:
  // Settings -----------------------------------------------------------------------------
  ReferenceSize ReferenceResolution;
  std::shared_ptr<ConsoleSkin> Skin;  // null: the view makes one from the default styles
  bool UseBuiltInGui = true;
  Engine::KeyCode ToggleGuiKey = Engine::KeyCode::F2;
  Engine::Vector2 anchorsMin{0, 0};
  Engine::Vector2 anchorsMax{1, 1};
  Engine::Vector2 PaddingX{4, 4};
  Engine::Vector2 PaddingY{4, 4};  // bottom, top
  float HeaderHeight = 60;
  float HeaderSpacing = 16;
  float LineHeight = 16;
  float LinePadding = 2;
  float ElementPadding = 20;
  Engine::Color BackgroundColor{0.1f, 0.1f, 0.1f, 0.7f};
  Engine::Color ForegroundColor{0.7f, 0.7f, 0.7f, 0.7f};
  Engine::Color HeaderColorActive{0.8f, 0.8f, 0.8f, 1.0f};
  Engine::Color HeaderColor{0.8f, 0.8f, 0.8f, 0.4f};
  // Text size of the styles the view creates, in reference units (0: the GUI's default).
  float FontSize = 0;

  float PaddedLineHeight() const { return LineHeight + LinePadding; }
  float ElementHeight() const { return LineHeight + ElementPadding; }

  // Static state -------------------------------------------------------------------------
  static inline Engine::Event<bool> VisibilityChanged;

  static DevelopmentConsole* Instance();
  // Instance, or the defaults while there is none (elements measure their lines with it).
  static const DevelopmentConsole& Settings();
  static bool IsActive();
  static void SetActive(bool value);

  static int TabCount();
  // Throws std::out_of_range outside the list.
  static ConsoleTab& GetTab(int index);
  static ConsoleTab& GetOrCreateTab(std::string_view name = {});
  static void AddElementToTab(std::string_view tabName, std::unique_ptr<GuiElementBase> element);

  static void Initialize();
  static DevelopmentConsole& GetOrCreateScriptableSingleton();
  static void CreateBuiltInGui();
  // Back to the start of a run: no instance, hidden, no tabs.
  static void ResetStaticState();
};

}  // namespace Corvane::Development::Console
