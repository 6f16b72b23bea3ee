#pragma once
// Holds on game time: screens that must stop the game while they are open (the privacy gate,
// the rate pop-up) each hold it under a name of their own, and the game's time scale is 0 while
// any hold is held and 1 once none is. Counting the holds keeps one screen's close from starting
// the game behind another. Holding a held name again, or releasing a free one, changes nothing.
// Main thread only; the holds are dropped at every app start.
#include <string>
#include <string_view>
#include <vector>

namespace Delvon::Services {

class GameTimeHold {
 public:
  static void Hold(std::string_view holder);
  static void Release(std::string_view holder);
  static bool IsHeld() { return !holders.empty(); }
  static bool IsHeldBy(std::string_view holder);

  // Registers the reset with the app's start-up hooks.
  static void RegisterHooks();
  static void ResetStaticState() { holders.clear(); }

 private:
  static inline std::vector<std::string> holders;
};

}  // namespace Delvon::Services
