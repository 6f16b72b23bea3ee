/*
 * Keeps the game, scene and unscaled clocks in one shared state that BeginFrame advances once per
 * frame. Totals are held as doubles, so small frame steps still add up after a long run, and are
 * narrowed to float only when read.
 */
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

struct Clocks {
  double gameTime = 0;
  double sceneStart = 0;
  double unscaledTime = 0;
  float deltaTime = 0;
  float unscaledDelta = 0;
  float timeScale = 1;
  uint64_t frameCount = 0;
  bool inPhysics = false;
};

Clocks& State() {
  static Clocks clocks;
  return clocks;
}

}  // namespace

float Time::GameTime() { return static_cast<float>(State().gameTime); }
double Time::GameTimeAsDouble() { return State().gameTime; }
float Time::SceneTime() { return static_cast<float>(State().gameTime - State().sceneStart); }
float Time::DeltaTime() { return State().inPhysics ? FixedDeltaTime : State().deltaTime; }
float Time::UnscaledDeltaTime() { return State().unscaledDelta; }
float Time::UnscaledTime() { return static_cast<float>(State().unscaledTime); }
double Time::UnscaledTimeAsDouble() { return State().unscaledTime; }
float Time::TimeScale() { return State().timeScale; }
// Infinite and NaN scales become 0 too, which stops game time.
void Time::SetTimeScale(float scale) {
  State().timeScale = (std::isfinite(scale) && scale > 0) ? scale : 0.0f;
}
uint64_t Time::FrameCount() { return State().frameCount; }
bool Time::InPhysicsStep() { return State().inPhysics; }

void Time::Reset() { State() = Clocks{}; }

void Time::BeginFrame(float unscaledDelta) {
  Clocks& c = State();
  // A negative or NaN step becomes 0, so the unscaled clock does not run backwards.
  unscaledDelta = std::max(0.0f, unscaledDelta);
  ++c.frameCount;
  c.unscaledDelta = unscaledDelta;
  c.unscaledTime += unscaledDelta;
  // A 0.1 s frame at scale 0.5 adds 0.05 s of game time and 0.1 s of unscaled time.
  c.deltaTime = unscaledDelta * c.timeScale;
  c.gameTime += c.deltaTime;
}

void Time::BeginPhysicsStep() { State().inPhysics = true; }
void Time::EndPhysicsStep() { State().inPhysics = false; }
// Scene time is game time minus this mark, so it also stands still at time scale 0.
void Time::ResetSceneTime() { State().sceneStart = State().gameTime; }

}  // namespace Engine
