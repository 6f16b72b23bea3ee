/*
 * Ties the development console to the app's start through two hooks: one clears the console's
 * static state, the other creates the console with its input node and then walks the Registrations
 * table. The routines defined here look up a tab and, where they have controls, add buttons,
 * toggles and sliders to a group in it. Those controls call static functions or read and write
 * static members, so they hold no pointer to a scene object and need none to exist when they are
 * registered.
 */
#include "scenes/ConsoleRegistration.h"

#include <array>
#include <exception>

#include "ads/Debug/AdDebugControls.h"
#include "devconsole/DevelopmentConsole.h"
#include "devconsole/DevelopmentConsoleController.h"
#include "devconsole/DevelopmentConsoleGui.h"
#include "devconsole/DropDown.h"
#include "devconsole/GuiColors.h"
#include "devconsole/GuiElementGroupExtensions.h"
#include "devconsole/ThreeFingerLongPress.h"
#include "engine/core/Hooks.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/SceneManager.h"
#include "engine/math/Format.h"
#include "game/digging/DiggingSpotDetector.h"
#include "game/digging/DiggingSpotDetectorVisuals.h"
#include "game/digging/DiggingVibrations.h"
#include "game/digging/TestingOverlay.h"
#include "game/lighting/DayTimeLighting.h"
#include "game/state/DiggingLevelProgress.h"
#include "game/state/EnergyLevel.h"
#include "game/state/PlayerTreasure.h"
#include "player/PlayerMovement.h"

namespace Delvon::Scenes {
namespace {

using Corvane::Development::Console::DevelopmentConsole;
using Corvane::Development::Console::GuiElementGroupExtensions;
using Ext = GuiElementGroupExtensions;

// The owners' registrations. Each takes its tab and group and adds its controls in a fixed
// order; labels with "{0}" show the tuned value at the moment the registration runs.

void InitDebugDayTimeLighting() {
  auto& group = Ext::GetOrCreateGroup(DevelopmentConsole::GetOrCreateTab("Game"), "Time of Day");
  Ext::CreateButton(group, "Night", [] { DayTimeLighting::MakeItNight(); });
  Ext::CreateButton(group, "Day", [] { DayTimeLighting::MakeItDay(); });
}

// Only asks for the tab and adds no control to it.
void InitDebugEnergyLevel() { DevelopmentConsole::GetOrCreateTab("Game"); }

void InitDebugTestingOverlay() {
  auto& group = Ext::GetOrCreateGroup(DevelopmentConsole::GetOrCreateTab("Game"), "Testing");
  Ext::CreateButton(group, "RESET LEVEL", [] { Digging::TestingOverlay::ReLoadScene(); });
  Ext::CreateButton(group, "LOAD MAIN MENU", [] { Digging::TestingOverlay::GoToMainMenu(); });
}

void InitDebugDiggingLevelProgress() {
  auto& group = Ext::GetOrCreateGroup(DevelopmentConsole::GetOrCreateTab("Game"), "Digging Power Leveling");
  Ext::CreateButton(group, "Next Island", [] { Digging::DiggingLevelProgress::NextDiggingLevel(); });
}

void InitDebugPlayerTreasure() {
  auto& group = Ext::GetOrCreateGroup(DevelopmentConsole::GetOrCreateTab("Game"), "Currencies");
  Ext::CreateButton(group, "Add 100 coins", [] { GameData::PlayerTreasure::AddCoins(100); });
}

void InitDebugDiggingVibrations() {
  auto& group = Ext::CreateGroup(DevelopmentConsole::GetOrCreateTab("Game"), "Vibrations");
  // Toggles and sliders take a setter and a getter. Both go straight to the static member, so
  // there is no second copy of the value here to keep in step.
  Ext::CreateToggle(
      group, "Enabled", [](bool v) { Digging::DiggingVibrations::hapticsEnabled = v; },
      [] { return Digging::DiggingVibrations::hapticsEnabled; });
}

void InitDebugDiggingSpotDetector() {
  using Digging::DiggingSpotDetector;
  auto& group = Ext::GetOrCreateGroup(DevelopmentConsole::GetOrCreateTab("Player"), "Treasure Detector (default)");
  Ext::CreateToggle(
      group, "Manual Dig", [](bool v) { DiggingSpotDetector::FingerLiftTrigger = v; },
      [] { return DiggingSpotDetector::FingerLiftTrigger; });
  // The label's number is formatted once, while the getter reads the member whenever it is called,
  // so after a change the label can still show the old number. The "[3.2]" is literal text, not a
  // placeholder.
  Ext::CreateFancySliderFloat(
      group, Engine::Format("Range ({0})[3.2]", DiggingSpotDetector::customMaxDistance), 1, 20, 0.1f,
      [](float v) { DiggingSpotDetector::customMaxDistance = v; }, [] { return DiggingSpotDetector::customMaxDistance; });
  Ext::CreateFancySliderFloat(
      group, Engine::Format("Automatic Dig Radius ({0})", DiggingSpotDetector::customTriggerDistance), 0.6f, 3, 0.1f,
      [](float v) { DiggingSpotDetector::customTriggerDistance = v; },
      [] { return DiggingSpotDetector::customTriggerDistance; });
  // The manual radius is a separate member from the automatic one above; moving one slider leaves
  // the other value alone.
  Ext::CreateFancySliderFloat(
      group, Engine::Format("Manual Dig Radius ({0})", DiggingSpotDetector::customManualDigDistance), 0.1f, 5, 0.1f,
      [](float v) { DiggingSpotDetector::customManualDigDistance = v; },
      [] { return DiggingSpotDetector::customManualDigDistance; });
}

void InitDebugDiggingSpotDetectorVisuals() {
  using Digging::DiggingSpotDetectorVisuals;
  auto& group = Ext::GetOrCreateGroup(DevelopmentConsole::GetOrCreateTab("Player"), "Treasure Detector Visuals");
  Ext::CreateFancySliderFloat(
      group, Engine::Format("Three Ring Distance ({0})", DiggingSpotDetectorVisuals::closestDropOff), 0.01f, 1, 0.01f,
      [](float v) { DiggingSpotDetectorVisuals::closestDropOff = v; },
      [] { return DiggingSpotDetectorVisuals::closestDropOff; });
}

void InitDebugPlayerMovement() {
  using Corvane::Players::PlayerMovement;
  auto& group = Ext::GetOrCreateGroup(DevelopmentConsole::GetOrCreateTab("Player"), "Player Movement (default)");
  Ext::CreateLabel(group, "Speeds MiningS: 6 WoodS: 7.5");
  Ext::CreateFancySliderFloat(
      group, Engine::Format("Max Speed ({0})", PlayerMovement::maxMovementSpeed), 1, 15, 0.1f,
      [](float v) { PlayerMovement::maxMovementSpeed = v; }, [] { return PlayerMovement::maxMovementSpeed; });
  Ext::CreateFancySliderFloat(
      group, Engine::Format("Proximity Walk Speed ({0})", PlayerMovement::customProximitySpeed), 0.1f, 10, 0.1f,
      [](float v) { PlayerMovement::customProximitySpeed = v; }, [] { return PlayerMovement::customProximitySpeed; });
}

// The order of the rows is the order in which tabs, groups and controls are created. The size is
// written out, so a new row needs a new count: too many rows fail to compile, while too few leave
// an entry with a null routine that RunConsoleRegistrations would still call.
constexpr std::array<ConsoleRegistration::Entry, 10> Registrations = {{
    {"AdDebugControls", &Corvane::Advertisements::Debug::AdDebugControls::RegisterDebugControls},
    {"DayTimeLighting", &InitDebugDayTimeLighting},
    {"EnergyLevel", &InitDebugEnergyLevel},
    {"TestingOverlay", &InitDebugTestingOverlay},
    {"DiggingLevelProgress", &InitDebugDiggingLevelProgress},
    {"PlayerTreasure", &InitDebugPlayerTreasure},
    {"DiggingVibrations", &InitDebugDiggingVibrations},
    {"DiggingSpotDetector", &InitDebugDiggingSpotDetector},
    {"DiggingSpotDetectorVisuals", &InitDebugDiggingSpotDetectorVisuals},
    {"PlayerMovement", &InitDebugPlayerMovement},
}};

// Static state is spread over four classes, and each one is cleared on its own. Labels left over
// from an earlier start in the same process could collide with the ones the registrations add
// again, so a console class that gains static state belongs in this list.
void ResetConsole() {
  DevelopmentConsole::ResetStaticState();
  Corvane::Development::Console::GuiColors::ResetStaticState();
  Corvane::Development::Console::DevelopmentConsoleGui::ResetStaticState();
  Corvane::Development::Console::DropDown::ResetStaticState();
}

// The console is set up before the first routine asks it for a tab.
void AfterLoad() {
  InitializeConsole();
  RunConsoleRegistrations(ConsoleRegistrations());
}

}  // namespace

// The span points into a constant with static storage, so callers may keep it for the life of the
// program without copying the table.
std::span<const ConsoleRegistration::Entry> ConsoleRegistrations() { return Registrations; }

// Meant to run once per app start, since each call creates another input node with its own
// controller and press detector.
void InitializeConsole() {
  DevelopmentConsole::Initialize();
  // The console node's input: the controller keeps canvas input off while the console is shown,
  // and three fingers held on the screen open it.
  Engine::Node* node = Engine::Node::Create("DevelopmentConsole Input");
  auto* controller = node->AddComponent<Corvane::Development::Console::Runtime::DevelopmentConsoleController>();
  controller->disableEventSystemWhenOpen = true;
  auto* press = node->AddComponent<Corvane::Development::Console::Runtime::ThreeFingerLongPress>();
  // The binding lives as long as the node, which outlives scene loads with both components.
  static Engine::Subscription binding;
  // The raw controller pointer in the callback is good for as long as the press detector can fire,
  // because both components sit on the same node. A later call overwrites the binding kept from
  // the earlier one.
  binding = press->pressed.Subscribe([controller] { controller->ShowConsole(); });
  node->MarkPersistent();
}

// Runs the entries in list order. The try block sits inside the loop, so a throw ends one entry
// only: if the third control of a group throws, the first two stay in place and the next entry
// starts as usual. Only exceptions derived from std::exception are caught; another type would
// leave the loop and skip the remaining entries.
void RunConsoleRegistrations(std::span<const ConsoleRegistration::Entry> registrations) {
  for (const ConsoleRegistration::Entry& entry : registrations) {
    try {
      entry.routine();
    } catch (const std::exception& error) {
      // The rest of this registration is skipped, as its failed Add stops it; the others run.
      Engine::Log::Error("The console controls of {0} could not all be registered: {1}", entry.owner, error.what());
    }
  }
}

// Only hands over two function pointers; the console itself is not touched until the engine runs
// the hooks.
void RegisterConsole() {
  Engine::Hooks::AddStaticReset(&ResetConsole);
  Engine::Hooks::AddAfterLoad(&AfterLoad);
}

}  // namespace Delvon::Scenes
