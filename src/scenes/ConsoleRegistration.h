#pragma once
// The tuning console in the game: its static state reset at every app start, and at the
// after-load hook the console itself (settings and built-in view), the console node's input
// (F2 on a keyboard; a long press of three fingers on a touch screen, bound to the controller's
// ShowConsole; canvas input off while the console is shown), then every tuning registration in
// one fixed order (ConsoleRegistrations). A registration that fails (a duplicate label in a
// tab) stops there, is logged at error level, and the others still run.
#include <span>
#include <string_view>

namespace Delvon::Scenes {

struct ConsoleRegistration {
  using Routine = void (*)();
  struct Entry {
    std::string_view owner;
    Routine routine;
  };
};

// The game's registrations, in the order they run: the "Game" tab first, then "Player".
std::span<const ConsoleRegistration::Entry> ConsoleRegistrations();

// Installs the reset and the after-load hook; called once from RegisterGame.
void RegisterConsole();
// What the after-load hook runs (tests call it with their own list).
void InitializeConsole();
void RunConsoleRegistrations(std::span<const ConsoleRegistration::Entry> registrations);

}  // namespace Delvon::Scenes
