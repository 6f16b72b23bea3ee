/*
 * Holds the console's process-wide state in one function-local object and gives static access to
 * it. Initialize builds the instance from the defaults and the optional asset, then adds a node
 * with the built-in view if the settings ask for one. The tabs and the shown flag do not depend on
 * the instance, so both can be used before Initialize has run.
 */
#include "devconsole/DevelopmentConsole.h"

#include <filesystem>
#include <stdexcept>

#include "devconsole/DevelopmentConsoleGui.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/io/Assets.h"

namespace Corvane::Development::Console {
namespace {

struct ConsoleState {
  std::unique_ptr<DevelopmentConsole> instance;
  bool isActive = false;
  // Tabs are held by pointer so that a ConsoleTab reference handed out earlier stays valid when
  // the list grows past its reserved five.
  std::vector<std::unique_ptr<ConsoleTab>> tabs = [] {
    std::vector<std::unique_ptr<ConsoleTab>> list;
    list.reserve(5);
    return list;
  }();
};

// The state is built on the first call, so it is ready even for code that runs during the static
// initialization of another source file.
ConsoleState& State() {
  static ConsoleState state;
  return state;
}

// The settings a shipped asset may change; the rest keep their defaults.
struct ConsoleAsset {
  int ReferenceWidth = 1080;
  int ReferenceHeight = 1920;
  bool UseBuiltInGui = true;
  float HeaderHeight = 60;
  float HeaderSpacing = 16;
  float LineHeight = 16;
  float LinePadding = 2;
  float ElementPadding = 20;
  float FontSize = 0;
  static constexpr auto Fields() {
    // A reference size of at least 1 matters to the view, which divides the screen size by it.
    return std::make_tuple(Engine::Field("ReferenceWidth", &ConsoleAsset::ReferenceWidth).Within(1, 100000),
                           Engine::Field("ReferenceHeight", &ConsoleAsset::ReferenceHeight).Within(1, 100000),
                           Engine::Field("UseBuiltInGui", &ConsoleAsset::UseBuiltInGui),
                           Engine::Field("HeaderHeight", &ConsoleAsset::HeaderHeight).Within(1, 10000),
                           Engine::Field("HeaderSpacing", &ConsoleAsset::HeaderSpacing).Within(0, 10000),
                           Engine::Field("LineHeight", &ConsoleAsset::LineHeight).Within(1, 10000),
                           Engine::Field("LinePadding", &ConsoleAsset::LinePadding).Within(0, 10000),
                           Engine::Field("ElementPadding", &ConsoleAsset::ElementPadding).Within(0, 10000),
                           Engine::Field("FontSize", &ConsoleAsset::FontSize).Within(0, 1000));
  }
};

constexpr std::string_view AssetFile = "DevelopmentConsole.json";

}  // namespace

DevelopmentConsole* DevelopmentConsole::Instance() { return State().instance.get(); }

const DevelopmentConsole& DevelopmentConsole::Settings() {
  static const DevelopmentConsole defaults;
  const DevelopmentConsole* instance = Instance();
  return instance ? *instance : defaults;
}

bool DevelopmentConsole::IsActive() { return State().isActive; }

void DevelopmentConsole::SetActive(bool value) {
  if (value == State().isActive) return;
  // Stored before the event is raised: a subscriber that asks IsActive gets the new value, and one
  // that sets the same value again stops at the check above.
  State().isActive = value;
  VisibilityChanged.Invoke(value);
}

int DevelopmentConsole::TabCount() { return static_cast<int>(State().tabs.size()); }

ConsoleTab& DevelopmentConsole::GetTab(int index) {
  if (index < 0 || index >= TabCount()) throw std::out_of_range("index is outside the console's tabs");
  return *State().tabs[static_cast<size_t>(index)];
}

// A linear search that compares the whole name, case included, so "Audio" and "audio" are two
// tabs. The default empty name is a tab like the others.
ConsoleTab& DevelopmentConsole::GetOrCreateTab(std::string_view name) {
  for (const auto& tab : State().tabs)
    if (tab->Name() == name) return *tab;
  return *State().tabs.emplace_back(std::make_unique<ConsoleTab>(std::string(name)));
}

// The exception that ConsoleTab::Add throws for a repeated label passes through to the caller.
void DevelopmentConsole::AddElementToTab(std::string_view tabName, std::unique_ptr<GuiElementBase> element) {
  GetOrCreateTab(tabName).Add(std::move(element));
}

// Each call builds a new object and destroys the previous instance, so pointers and references to
// the old one end here.
DevelopmentConsole& DevelopmentConsole::GetOrCreateScriptableSingleton() {
  auto console = std::make_unique<DevelopmentConsole>();
  // With an error code, exists returns false instead of throwing when the path cannot be examined.
  // The defaults then apply without a log entry, as they do for an absent file.
  std::error_code missing;
  if (std::filesystem::exists(Engine::Assets::Folder() / AssetFile, missing)) {
    ConsoleAsset asset;
    std::string error;
    if (Engine::Assets::Load(AssetFile, asset, &error)) {
      // Copied only after a successful load, so a partly read asset leaves the console's defaults
      // untouched.
      console->ReferenceResolution = {asset.ReferenceWidth, asset.ReferenceHeight};
      console->UseBuiltInGui = asset.UseBuiltInGui;
      console->HeaderHeight = asset.HeaderHeight;
      console->HeaderSpacing = asset.HeaderSpacing;
      console->LineHeight = asset.LineHeight;
      console->LinePadding = asset.LinePadding;
      console->ElementPadding = asset.ElementPadding;
      console->FontSize = asset.FontSize;
    } else {
      Engine::Log::Error("The console settings could not be read, the defaults apply: {0}", error);
    }
  }
  State().instance = std::move(console);
  return *State().instance;
}

void DevelopmentConsole::CreateBuiltInGui() {
  Engine::Node* node = Engine::Node::Create("DevelopmentConsole");
  auto* view = node->AddComponent<DevelopmentConsoleGui>();
  // The view keeps a plain pointer and draws nothing while it is null, so the instance has to
  // exist before this call; Initialize keeps that order.
  view->console = Instance();
  node->MarkPersistent();
}

void DevelopmentConsole::Initialize() {
  const DevelopmentConsole& console = GetOrCreateScriptableSingleton();
  if (console.UseBuiltInGui) CreateBuiltInGui();
}

void DevelopmentConsole::ResetStaticState() {
  ConsoleState& s = State();
  s.instance.reset();
  // Written directly rather than through SetActive, so VisibilityChanged is not raised. Its
  // subscribers stay subscribed.
  s.isActive = false;
  s.tabs.clear();
}

}  // namespace Corvane::Development::Console
