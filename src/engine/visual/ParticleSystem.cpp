/*
 * Simulates particles and turns them into camera-facing quads. Systems::StepParticles advances the
 * enabled systems; each Step ages and moves live particles first, then, while playing, emits new
 * ones by rate and, when looping, by a burst per cycle. AppendQuads only reads the result. Stop
 * ends emission but lets live particles finish, while disabling removes them at once.
 */
#include "engine/visual/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/Systems.h"

namespace Engine {
ParticleSystem::ParticleSystem() : random(Random::NextUInt()) {}

ParticleSystem::~ParticleSystem() { Active().Remove(particleSlot); }

EnabledList<ParticleSystem>& ParticleSystem::Active() { return EnabledList<ParticleSystem>::Of(); }

void ParticleSystem::OnEnabled() {
  WorldDrawable::OnEnabled();
  Active().Add(this, particleSlot);
}

void ParticleSystem::OnDisabled() {
  WorldDrawable::OnDisabled();
  Active().Remove(particleSlot);
  // Drops the particles but leaves `playing` and the cycle time as they are, so a system disabled
  // while playing goes on emitting when enabled again.
  Clear();
}

void ParticleSystem::Play() {
  const size_t capacity = static_cast<size_t>(std::max(settings.maxParticles, 0));
  if (particles.capacity() < capacity) particles.reserve(capacity);
  playing = true;
  cycleTime = 0;
  emitCarry = 0;
  Emit(settings.burst);
  // Without a duration, a one-shot system is just its burst: it stops here, so Step adds nothing
  // by rate.
  if (!settings.looping && !(settings.duration > 0.0f)) playing = false;
}

void ParticleSystem::Stop() {
  playing = false;
  emitCarry = 0;
}

void ParticleSystem::Clear() { particles.clear(); }

void ParticleSystem::Emit(int count) {
  const size_t limit = static_cast<size_t>(std::max(settings.maxParticles, 0));
  if (count <= 0 || particles.size() >= limit || !(settings.lifetime > 0.0f)) return;
  const Node& node = GetNode();
  const Vector3 origin = node.Position();
  for (int i = 0; i < count && particles.size() < limit; ++i) {
    const Vector2 disc = random.InsideUnitCircle() * settings.shapeRadius;
    Vector3 direction = random.OnUnitSphere();
    // Folds the lower half of the sphere upward, so particles leave toward the node's local +Y
    // side.
    direction.y = std::fabs(direction.y);
    const float speed =
        std::max(0.0f, settings.startSpeed + random.Range(-settings.speedSpread, settings.speedSpread));
    Particle& p = particles.emplace_back();
    // Position and velocity are fixed in world space at birth; moving the node later does not drag
    // particles along.
    p.position = origin + node.TransformDirection({disc.x, 0.0f, disc.y});
    p.velocity = node.TransformDirection(direction) * speed;
    p.lifetime = settings.lifetime;
  }
}

void ParticleSystem::Step(float deltaTime) {
  if (!(deltaTime > 0.0f)) return;
  // Age and move the live ones; the dead leave by swapping with the last.
  for (size_t i = 0; i < particles.size();) {
    Particle& p = particles[i];
    p.age += deltaTime;
    if (p.age >= p.lifetime) {
      // The particle moved into this slot has not been aged yet, so `i` stays put. This does not
      // keep the particles in order of age.
      p = particles.back();
      particles.pop_back();
      continue;
    }
    p.velocity.y -= settings.gravity * deltaTime;
    p.position += p.velocity * deltaTime;
    ++i;
  }
  if (!playing) return;

  const bool cycles = settings.duration > 0.0f;
  float emitting = deltaTime;
  // A one-shot emits only for what is left of its duration: at 0.9 of 1 second, a 0.25 step counts
  // as 0.1.
  if (cycles && !settings.looping) emitting = std::clamp(settings.duration - cycleTime, 0.0f, deltaTime);
  emitCarry += std::max(settings.emissionRate, 0.0f) * emitting;
  const float whole = std::floor(emitCarry);
  // The fraction carries over: 2.5 due emits 2 now, and the 0.5 left makes the next 2.5 emit 3.
  emitCarry -= whole;
  Emit(static_cast<int>(std::min(whole, static_cast<float>(std::max(settings.maxParticles, 0)))));

  if (!cycles) return;
  cycleTime += deltaTime;
  if (cycleTime < settings.duration) return;
  if (!settings.looping) {
    playing = false;
    return;
  }
  // A long step may pass several cycle ends; one burst stands for them all.
  cycleTime = std::fmod(cycleTime, settings.duration);
  Emit(settings.burst);
}

void ParticleSystem::AppendQuads(std::vector<WorldQuad>& quads, const CameraView& camera) const {
  const Settings& s = settings;
  for (const Particle& p : particles) {
    const float t = p.lifetime > 0.0f ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
    const Color color = Color::Lerp(s.startColor, s.endColor, t);
    if (!(color.a > 0.0f)) continue;
    const float half = 0.5f * (s.startSize + (s.endSize - s.startSize) * t);
    if (!(half > 0.0f)) continue;
    const Vector3 right = camera.right * half, up = camera.up * half;
    WorldQuad& quad = quads.emplace_back();
    quad.corners[0] = p.position - right - up;
    quad.corners[1] = p.position - right + up;
    quad.corners[2] = p.position + right + up;
    quad.corners[3] = p.position + right - up;
    quad.color = color;
    quad.sprite = s.sprite;
  }
}

void Systems::StepParticles(float deltaTime) {
  ParticleSystem::Active().ForEach([deltaTime](ParticleSystem& system) {
    if (!system.IsPendingRemoval()) system.Step(deltaTime);
  });
}

}  // namespace Engine
