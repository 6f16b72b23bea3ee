#pragma once
// Decides at each level start whether to ask for a rating, and stops game time while the pop-up
// is open.
//
// At its start, unless the game has been rated: it waits (that frame and then frame by frame)
// until the pop-up is ready; then, while fewer than `levelInterval` level starts have been
// counted this run, it counts this one; otherwise it logs "Show POP", restarts the count and
// shows the pop-up, holding game time under "rate-game" until the pop-up closes. So the pop-up
// shows on every (levelInterval + 1)-th level start of a run until rated; the count is not
// saved. Removed while it holds game time (the scene left with the pop-up open), it lets go.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

class RateGameManager : public Engine::Component {
 public:
  static constexpr std::string_view TimeHolder = "rate-game";

  // Settings.
  int levelInterval = 0;

  static inline int levelsPlayedThisSession = 0;

  void OnCreated() override;
  void OnStart() override;
  void OnRemoved() override;

  static void RegisterHooks();
  static void ResetStaticState() { levelsPlayedThisSession = 0; }

 private:
  Engine::FrameTask DecideOnPopUp();
  void ReleaseTime();

  Engine::Subscription closed;
  bool holdsTime = false;
};
