#pragma once
// Tweens: a value moved from where it is now to a target over a duration, through an ease.
//
//   Engine::Tweens::ScaleTo(hole, Vector3::Zero(), 0.3f).OnComplete([&] { hole.Remove(); });
//
// Every tween lives in one pool of plain slots, stepped in one loop by Systems::StepTweens on
// game time (a paused game, time scale 0, freezes them), after the frame tasks resume and before
// OnLateUpdate. A tween takes its start value when it is made and first moves in the next step;
// at its end it writes the exact end value, calls OnUpdate, then OnComplete. Its callbacks run
// inside the step (main thread), and may start, kill or complete tweens and remove nodes.
//
// A tween whose target node or owner component is removed (or whose removal is pending) dies
// quietly: no further write, no callback. So does one linked to a component that is removed
// (`SetLink`), for callbacks that reach into a component other than the target.
//
// Defaults: `DefaultEase` (OutQuad); no snapping. Durations of 0 or less end at the first step.
// A `TweenId` is a generation-checked id: a default one, or one whose tween has ended (completed
// or killed), is "not playing", and its setters and Kill/Complete do nothing.
#include <cstddef>
#include <cstdint>
#include <functional>

#include "engine/math/Vector3.h"

namespace Engine {

class Component;
class Node;

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic,
                  InSine, OutSine, InOutSine, InBack, OutBack, InOutBack, OutElastic, OutBounce };
inline constexpr Ease DefaultEase = Ease::OutQuad;

// t in [0, 1] (clamped) -> eased value: 0 at 0, 1 at 1; the Back and Elastic eases overshoot.
float Evaluate(Ease ease, float t);

class TweenId {
 public:
  TweenId() = default;

  TweenId& SetEase(Ease ease);
  TweenId& SetSnapping(bool snapping);  // whole units (each component rounded); off unless asked
  // The tween also dies quietly once `owner` is removed.
  TweenId& SetLink(const Component& owner);
  // After each write of the value (the last one included). Not to be replaced from inside itself.
  TweenId& OnUpdate(std::function<void()> callback);
  // Once, after the end value has been written (by the last step, Complete or Kill(true)).
  TweenId& OnComplete(std::function<void()> callback);

  bool IsPlaying() const;
  // Stops without writing anything more or calling back; with complete = true, Complete() first.
  void Kill(bool complete = false);
  // Writes the end value now and calls OnUpdate and OnComplete; the tween has then ended.
  void Complete();

  friend bool operator==(TweenId, TweenId) = default;

 private:
  friend struct TweenPool;
  TweenId(uint32_t index, uint32_t generation) : index(index), generation(generation) {}
  uint32_t index = 0;
  uint32_t generation = 0;  // 0 never names a tween
};

namespace Tweens {
// The node's world position.
TweenId MoveTo(Node& target, Vector3 worldPosition, float duration);
// The height (y) of the node's world position; x and z stay as they are at each step.
TweenId MoveWorldY(Node& target, float worldHeight, float duration);
TweenId ScaleTo(Node& target, Vector3 localScale, float duration);
// The node's local Euler angles, each axis turning the shortest way (350 -> 10 goes +20).
TweenId RotateLocalEulerTo(Node& target, Vector3 eulerDegrees, float duration);
// `set` receives the value at each step; the tween belongs to `owner`.
TweenId FloatTo(Component& owner, float from, float to, float duration, std::function<void(float)> set);
// As FloatTo, the value rounded to the nearest int (halves to even).
TweenId IntTo(Component& owner, int from, int to, float duration, std::function<void(int)> set);
// Swings the local scale from its start toward start + punch and back, `vibrato` swings over the
// duration (at least 1), shrinking to nothing; `elasticity` (0..1) is how far a swing goes past
// the start on the other side. It ends at the start scale.
TweenId PunchScale(Node& target, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);

size_t Count();  // tweens alive: playing, with their target and link still there (leak checks)
void Clear();    // ends every tween without callbacks (app start and shutdown)
}  // namespace Tweens

}  // namespace Engine
