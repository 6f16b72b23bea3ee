#pragma once
// The engine systems the runtime's frame calls by name, in the fixed order of Runtime.h: the
// canvas pointer events in the input stage, the rigid bodies in each physics step. Each is
// implemented beside the components it serves; the phase events stay for game hooks.
// The tweens and then the particles advance after the frame tasks resume, before OnLateUpdate.
namespace Engine::Systems {

// The current event system turns this frame's touches and mouse into pointer events.
void DispatchPointerEvents();
// Every enabled rigid body moves by one physics step of `deltaTime` seconds, in enable order.
void StepRigidBodies(float deltaTime);
// Every playing tween advances by `deltaTime` seconds of game time (engine/tween/Tween.h).
void StepTweens(float deltaTime);
// Every enabled particle system ages, moves and emits its particles by `deltaTime` seconds of
// game time; once a frame, right after the tweens.
void StepParticles(float deltaTime);
// The GUI pass: `onGui` once per GUI event of the frame (layout, repaint, input; engine/gui/Gui.h).
void RunGuiPasses(void (*onGui)());

}  // namespace Engine::Systems
