#pragma once
// The dust the character kicks up while it is steered: a "Running Trail" node just behind the
// character's feet with a looping particle system of light brown puffs that grow as they fade.
// The particles stay where they were kicked up, so a walk leaves a trail. The rig hands the
// system to the character's PlayerInput (which plays it while the joystick is deflected) and
// returns it. Call it while a scene is being built, after the character rig.
#include "scenes/CharacterRig.h"

namespace Engine {
class ParticleSystem;
}

namespace Delvon::Scenes {

struct RunningTrailRigSettings {
  const CharacterRig* character = nullptr;  // required
  Engine::Vector3 offset{0.0f, 0.05f, -0.25f};  // from the character, in its own axes
};

Engine::ParticleSystem* BuildRunningTrailRig(const RunningTrailRigSettings& settings);

}  // namespace Delvon::Scenes
