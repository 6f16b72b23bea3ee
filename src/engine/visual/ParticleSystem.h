#pragma once
// Puffs of small camera-facing pictures (dust, sparks): particles are born at the node, fly off,
// age and vanish, all in world space, so a moving emitter leaves a trail behind it. The engine
// simulates them on game time (Systems::StepParticles, once a frame after the frame tasks; a
// paused game freezes them) and the window only draws them.
//
// A particle is born on a disc of `shapeRadius` in the node's local XZ plane, flying away from
// it in a random direction of the node's upper half (+Y) at `startSpeed` plus or minus up to
// `speedSpread`; `gravity` pulls it down along world -Y (negative values lift it). Over its
// `lifetime` seconds its size runs from `startSize` to `endSize` and its colour from
// `startColor` to `endColor`; then it is gone.
//
// Emission: Play() starts a cycle of `duration` seconds with `burst` particles at once, then
// `emissionRate` a second; a looping system starts the next cycle (and its burst) when one ends,
// one that does not loop stops emitting. A duration of 0 or less never ends a cycle while
// looping, and emits only the burst otherwise. Stop() ends emission: live particles play out the
// rest of their lifetime (fading to `endColor`, transparent by default). At most `maxParticles`
// live at once; the rest are not born. Disabling the component (or its node) removes the live
// particles; emission carries on when it is enabled again.
//
// Storage: one array of plain particle records per system, reserved for `maxParticles` when it
// plays, so steady emission allocates nothing. Each system draws from a random stream of its own,
// seeded from the engine's global source when the system is made, so a seeded run repeats and the
// particles never shift the game's own random draws.
// Defaults: a small looping puff of light brown dust with the "particle" sprite.
#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/core/EnabledList.h"
#include "engine/core/Random.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/WorldDrawable.h"

namespace Engine {

class ParticleSystem : public WorldDrawable {
 public:
  struct Settings {
    float emissionRate = 18.0f;  // particles a second while playing
    int burst = 0;               // particles at the start of each cycle
    float lifetime = 0.6f;       // seconds
    float startSpeed = 0.8f;     // world units a second
    float speedSpread = 0.4f;
    float startSize = 0.35f;     // world units
    float endSize = 0.12f;
    Color startColor{0.82f, 0.74f, 0.58f, 0.7f};
    Color endColor{0.82f, 0.74f, 0.58f, 0.0f};
    float gravity = 1.0f;        // world units a second squared, downward
    float shapeRadius = 0.2f;    // world units
    float duration = 1.0f;       // seconds of one cycle
    bool looping = true;
    int maxParticles = 48;
    std::string_view sprite = "particle";
  };

  ParticleSystem();
  ~ParticleSystem() override;

  Settings settings;

  void Play();                  // starts emitting (again), with the burst
  void Stop();                  // no new particles; live ones fade out over their lifetime
  bool IsPlaying() const { return playing; }  // emitting
  size_t ParticleCount() const { return particles.size(); }  // live particles
  void Clear();                 // removes the live particles at once

  // Advances this system by `deltaTime` seconds of game time (StepParticles calls it).
  void Step(float deltaTime);

  // The active and enabled systems, in enable order.
  static EnabledList<ParticleSystem>& Active();

  void AppendQuads(std::vector<WorldQuad>& quads, const CameraView& camera) const override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  struct Particle {
    Vector3 position;
    Vector3 velocity;
    float age = 0;
    float lifetime = 0;
  };

  void Emit(int count);

  std::vector<Particle> particles;
  RandomStream random;  // its own numbers, seeded by one draw from the game's when made
  bool playing = false;
  float cycleTime = 0;    // seconds into the current cycle
  float emitCarry = 0;    // the fraction of a particle owed to the next step
  EnabledSlot particleSlot;
};

}  // namespace Engine
