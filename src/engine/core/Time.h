#pragma once
// The clocks. Game time stops while the time scale is 0; scene time counts from the end of the
// last scene load; during a physics step `DeltaTime()` is the fixed step.
#include <cstdint>

namespace Engine {

struct Time {
  static constexpr float FixedDeltaTime = 0.02f;

  static float GameTime();        // scaled seconds since the app started
  static double GameTimeAsDouble();
  static float SceneTime();       // scaled seconds since the current scene finished loading
  static float DeltaTime();       // scaled seconds of this frame (the fixed step in physics)
  static float UnscaledDeltaTime();
  static float UnscaledTime();    // real seconds since the app started
  static double UnscaledTimeAsDouble();
  static float TimeScale();
  static void SetTimeScale(float scale);  // negative values are taken as 0
  static uint64_t FrameCount();   // frames begun since the app started
  static bool InPhysicsStep();

  // Driven by the runtime.
  static void Reset();
  static void BeginFrame(float unscaledDelta);
  static void BeginPhysicsStep();
  static void EndPhysicsStep();
  static void ResetSceneTime();
};

}  // namespace Engine
