/*
 * Runs timed value changes out of a single pool of reusable slots. The functions in Tweens acquire
 * a slot and store start and end values, and the TweenId they return finds that slot again through
 * index and generation. Each frame Step walks the slots, drops those whose target or link is gone,
 * and hands the rest to Advance, which eases the time, writes the value and runs the callbacks.
 * Ended slots wait in a list until no step or callback is under way, because a callback may end
 * its own tween while its function object is still executing.
 */
#include "engine/tween/Tween.h"

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Assert.h"
#include "engine/core/Component.h"
#include "engine/core/MainThread.h"
#include "engine/core/Node.h"
#include "engine/core/Systems.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

namespace Engine {

float Evaluate(Ease ease, float t) {
  t = Mathf::Clamp01(t);
  constexpr float back = 1.70158f;         // overshoot of the Back eases
  constexpr float backInOut = back * 1.525f;
  constexpr float pi = Mathf::Pi;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return 1.0f - (1.0f - t) * (1.0f - t);
    case Ease::InOutQuad:
      // Two half-size parabolas meet at 0.5. At t = 0.75 the second gives 1 - 0.5 * 0.5 / 2 =
      // 0.875.
      return t < 0.5f ? 2.0f * t * t : 1.0f - (2.0f - 2.0f * t) * (2.0f - 2.0f * t) / 2.0f;
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic: {
      const float u = 1.0f - t;
      return 1.0f - u * u * u;
    }
    case Ease::InOutCubic: {
      if (t < 0.5f) return 4.0f * t * t * t;
      const float u = 2.0f - 2.0f * t;
      return 1.0f - u * u * u / 2.0f;
    }
    case Ease::InSine:
      return 1.0f - std::cos(t * pi / 2.0f);
    case Ease::OutSine:
      return std::sin(t * pi / 2.0f);
    case Ease::InOutSine:
      return (1.0f - std::cos(pi * t)) / 2.0f;
    case Ease::InBack:
      // Dips below 0 before rising: t = 0.5 gives about 0.338 - 0.425 = -0.088. Values outside
      // 0..1 are intended, so callers must interpolate without clamping.
      return (back + 1.0f) * t * t * t - back * t * t;
    case Ease::OutBack: {
      const float u = t - 1.0f;
      return 1.0f + (back + 1.0f) * u * u * u + back * u * u;
    }
    case Ease::InOutBack: {
      const float u = 2.0f * t;
      if (t < 0.5f) return u * u * ((backInOut + 1.0f) * u - backInOut) / 2.0f;
      const float v = u - 2.0f;
      return (v * v * ((backInOut + 1.0f) * v + backInOut) + 2.0f) / 2.0f;
    }
    case Ease::OutElastic:
      // The ends are returned as they are because the formula misses 1: at t = 1 it leaves about
      // 2^-10 * 0.5, giving 1.0005.
      if (t == 0.0f || t == 1.0f) return t;
      return std::pow(2.0f, -10.0f * t) * std::sin((10.0f * t - 0.75f) * (2.0f * pi / 3.0f)) + 1.0f;
    case Ease::OutBounce: {
      // Four parabolic arcs, each touching 1, the later ones lower.
      constexpr float n = 7.5625f;
      // n is d squared, so the first arc reaches exactly 1 at t = 1 / d. The next arc is centred
      // on 1.5 / d, where it falls to 0.75 before climbing back to 1.
      constexpr float d = 2.75f;
      if (t < 1.0f / d) return n * t * t;
      if (t < 2.0f / d) {
        const float u = t - 1.5f / d;
        return n * u * u + 0.75f;
      }
      if (t < 2.5f / d) {
        const float u = t - 2.25f / d;
        return n * u * u + 0.9375f;
      }
      const float u = t - 2.625f / d;
      return n * u * u + 0.984375f;
    }
  }
  return t;
}

namespace {

enum class TweenKind : uint8_t { Move, MoveY, Scale, Rotate, Float, Int, Punch };
enum class SlotState : uint8_t { Free, Playing, Ended };

// Decides whether a slot's target id is cast to Node or to Component. A new kind that drives a
// component value has to be excluded here, or Alive casts its target to the wrong class.
bool TargetsNode(TweenKind kind) { return kind != TweenKind::Float && kind != TweenKind::Int; }

Vector3 Snapped(Vector3 v) { return {Mathf::Round(v.x), Mathf::Round(v.y), Mathf::Round(v.z)}; }

}  // namespace

// One tween. Plain data apart from the callbacks, which stay put until the slot is reclaimed
// (never while one of them may be running).
struct TweenSlot {
  // Raised each time the slot's tween ends, so older ids stop matching. It starts at 1 because
  // generation 0 means "no tween".
  uint32_t generation = 1;
  SlotState state = SlotState::Free;
  TweenKind kind = TweenKind::Move;
  Ease ease = DefaultEase;
  bool snapping = false;
  // True only while onUpdate runs, so that TweenId::OnUpdate can assert against replacing the
  // function being executed.
  bool inUpdate = false;
  uint64_t born = 0;  // the first step it may take part in
  ObjectId target;    // a node, or the owner component of a value tween
  // Generation 0 means no link was set.
  ObjectId link;
  float elapsed = 0;
  float duration = 0;
  // MoveY, Float and Int keep their single number in x of both vectors.
  Vector3 from;
  Vector3 to;        // Rotate: the turn per axis; Punch: the punch
  int vibrato = 0;
  float elasticity = 0;
  std::function<void()> onUpdate;
  std::function<void()> onComplete;
  std::function<void(float)> setFloat;
  std::function<void(int)> setInt;
};

// Owns the slots and moves each through Free, Playing, Ended and back to Free. End makes a tween's
// id stale at once, while Reclaim later drops the callbacks and makes the slot available again.
struct TweenPool {
  static constexpr uint32_t BlockSize = 256;

  // Blocks never move, so a callback running from a slot survives tweens made inside it.
  std::vector<std::unique_ptr<TweenSlot[]>> blocks;
  uint32_t used = 0;               // slots handed out at least once
  std::vector<uint32_t> freeSlots;
  std::vector<uint32_t> ended;     // ended, callbacks not yet dropped
  uint64_t step = 0;               // steps taken
  uint64_t stepFrame = 0;          // the frame of the last step
  int busy = 0;                    // steps and callbacks under way: reclaiming waits for them

  static TweenPool& Get() {
    static TweenPool pool;
    return pool;
  }

  // With 256 slots to a block, index 300 is entry 44 of block 1.
  TweenSlot& At(uint32_t index) { return blocks[index / BlockSize][index % BlockSize]; }

  // The playing slot an id names, or null.
  TweenSlot* Find(TweenId id) {
    if (id.generation == 0 || id.index >= used) return nullptr;
    TweenSlot& slot = At(id.index);
    return slot.generation == id.generation && slot.state == SlotState::Playing ? &slot : nullptr;
  }

  // False once the target, or a link that was set, is gone or about to be removed. Write uses the
  // target without a null check, so callers test this first.
  static bool Alive(const TweenSlot& slot) {
    Object* target = Object::Find(slot.target);
    if (!target) return false;
    if (TargetsNode(slot.kind) ? static_cast<Node*>(target)->IsPendingRemoval()
                               : static_cast<Component*>(target)->IsPendingRemoval())
      return false;
    if (slot.link.generation != 0) {
      auto* link = static_cast<Component*>(Object::Find(slot.link));
      if (!link || link->IsPendingRemoval()) return false;
    }
    return true;
  }

  // Callbacks are not reset here because Reclaim has already emptied them, and the generation must
  // carry over for old ids to stay stale. Example for born: if step 10 ran in frame 7, a tween
  // made later in frame 7 gets 11, while one made in frame 8 before its step gets 12 and sits out
  // step 11.
  TweenId Acquire(TweenKind kind, const Object& target, float duration) {
    DELVON_ASSERT_MAIN_THREAD();
    uint32_t index;
    if (!freeSlots.empty()) {
      index = freeSlots.back();
      freeSlots.pop_back();
    } else {
      if (used == blocks.size() * BlockSize) {
        blocks.push_back(std::make_unique<TweenSlot[]>(BlockSize));
        // Room for every slot in both lists, so ending and reclaiming never allocate.
        freeSlots.reserve(blocks.size() * BlockSize);
        ended.reserve(blocks.size() * BlockSize);
      }
      index = used++;
    }
    TweenSlot& slot = At(index);
    slot.state = SlotState::Playing;
    slot.kind = kind;
    slot.ease = DefaultEase;
    slot.snapping = false;
    slot.inUpdate = false;
    // Made in a frame whose step is still to come, or during or after a step: either way it
    // first moves in the next frame's step.
    slot.born = Time::FrameCount() > stepFrame ? step + 2 : step + 1;
    slot.target = target.Id();
    slot.link = {};
    slot.elapsed = 0;
    slot.duration = duration;
    slot.from = slot.to = {};
    return TweenId(index, slot.generation);
  }

  // Not playing any more; the id goes stale at once, the callbacks stay until reclaimed.
  void End(TweenSlot& slot, uint32_t index) {
    slot.state = SlotState::Ended;
    // On overflow the counter skips 0, which Find rejects.
    if (++slot.generation == 0) slot.generation = 1;
    ended.push_back(index);
  }

  // Does nothing while a step or callback is running; the outermost Step or Complete calls it
  // again once busy is back to 0. Tweens ended by a capture's destructor join the same list, and
  // the loop below picks them up.
  void Reclaim() {
    if (busy > 0) return;
    ++busy;  // dropping a callback may run a capture's destructor, which may end tweens
    while (!ended.empty()) {
      const uint32_t index = ended.back();
      ended.pop_back();
      TweenSlot& slot = At(index);
      slot.onUpdate = nullptr;
      slot.onComplete = nullptr;
      slot.setFloat = nullptr;
      slot.setInt = nullptr;
      // Freed only after its callbacks are gone, so a tween made by a capture's destructor cannot
      // be given this slot halfway through.
      slot.state = SlotState::Free;
      freeSlots.push_back(index);
    }
    --busy;
  }

  // Writes the value for eased time `e` (exactly the end value when `done`).
  static void Write(TweenSlot& slot, float e, bool done) {
    auto lerp = [&](Vector3 a, Vector3 b) {
      // Unclamped, so that the overshoot of the Back and Elastic eases reaches the target.
      const Vector3 v = done ? b : Vector3::LerpUnclamped(a, b, e);
      // Snapping applies to the end value too: a move to 2.6 finishes at 3.
      return slot.snapping ? Snapped(v) : v;
    };
    auto lerpFloat = [&](float a, float b) {
      const float v = done ? b : Mathf::LerpUnclamped(a, b, e);
      return slot.snapping ? Mathf::Round(v) : v;
    };
    Object* target = Object::Find(slot.target);
    switch (slot.kind) {
      case TweenKind::Move:
        static_cast<Node*>(target)->SetPosition(lerp(slot.from, slot.to));
        break;
      case TweenKind::MoveY: {
        Node* node = static_cast<Node*>(target);
        // Read afresh on each write, so x and z keep whatever other code has set in the meantime.
        Vector3 position = node->Position();
        position.y = lerpFloat(slot.from.x, slot.to.x);
        node->SetPosition(position);
        break;
      }
      case TweenKind::Scale:
        static_cast<Node*>(target)->SetLocalScale(lerp(slot.from, slot.to));
        break;
      case TweenKind::Rotate:
        // The end is start plus turn, so going from 350 to 10 finishes by writing 370.
        static_cast<Node*>(target)->SetLocalEulerAngles(lerp(slot.from, slot.from + slot.to));
        break;
      case TweenKind::Punch: {
        Vector3 scale = slot.from;
        if (!done) {
          // A sine of `vibrato` half-waves under a fading envelope. With vibrato 10 and e = 0.05
          // the wave is at its peak of 1, and the scale is start + 0.95 * punch. Negative
          // half-waves are multiplied by the elasticity, so 0 keeps the scale from swinging past
          // the start.
          float wave = std::sin(Mathf::Pi * static_cast<float>(slot.vibrato) * e);
          if (wave < 0) wave *= slot.elasticity;
          scale = slot.from + slot.to * (wave * (1.0f - e));
          if (slot.snapping) scale = Snapped(scale);
        }
        static_cast<Node*>(target)->SetLocalScale(scale);
        break;
      }
      case TweenKind::Float:
        if (slot.setFloat) slot.setFloat(lerpFloat(slot.from.x, slot.to.x));
        break;
      case TweenKind::Int:
        if (slot.setInt) slot.setInt(Mathf::RoundToInt(lerpFloat(slot.from.x, slot.to.x)));
        break;
    }
  }

  // One write and its callbacks; each callback may end this tween or any other.
  void Advance(uint32_t index, float t, bool done) {
    TweenSlot& slot = At(index);
    // End changes the generation, so comparing against this copy shows whether a setter or
    // callback has ended the tween. Callers hold busy above 0, which keeps the slot from being
    // reused in between.
    const uint32_t generation = slot.generation;
    auto stillPlaying = [&] { return slot.generation == generation && slot.state == SlotState::Playing; };
    Write(slot, done ? 1.0f : Evaluate(slot.ease, t), done);
    if (!stillPlaying()) return;
    if (slot.onUpdate) {
      slot.inUpdate = true;
      slot.onUpdate();
      slot.inUpdate = false;
      if (!stillPlaying()) return;
    }
    if (!done) return;
    // Ended before onComplete runs, so inside that callback the id is already stale, and killing
    // or completing it again does nothing. The function object itself survives until Reclaim.
    End(slot, index);
    if (slot.onComplete) slot.onComplete();
  }

  void Step(float deltaTime) {
    // Counted before the loop, so tweens made by callbacks during this step are born in the
    // following one, even when they take over a free slot further along.
    ++step;
    stepFrame = Time::FrameCount();
    ++busy;
    const uint32_t count = used;  // slots made during the step wait for the next one
    for (uint32_t i = 0; i < count; ++i) {
      TweenSlot& slot = At(i);
      if (slot.state != SlotState::Playing || slot.born > step) continue;
      // Checked before the time test, so a paused game still lets go of tweens whose target was
      // removed.
      if (!Alive(slot)) {
        End(slot, i);
        continue;
      }
      if (deltaTime <= 0) continue;
      slot.elapsed += deltaTime;
      // A duration of 0 or less counts as done here, which also keeps the division below from
      // dividing by zero. With duration 0.3 and elapsed 0.15, t is 0.5.
      const bool done = slot.duration <= 0 || slot.elapsed >= slot.duration;
      Advance(i, done ? 1.0f : slot.elapsed / slot.duration, done);
    }
    --busy;
    Reclaim();
  }

  // Jumps straight to the final write and callbacks, whatever time has elapsed. Raising busy
  // protects the running callbacks from a nested Kill or Complete, whose Reclaim then returns
  // early. A tween with a dead target is ended without a write.
  void Complete(TweenId id) {
    TweenSlot* slot = Find(id);
    if (!slot) return;
    if (Alive(*slot)) {
      ++busy;
      Advance(id.index, 1.0f, true);
      --busy;
    } else {
      End(*slot, id.index);
    }
    Reclaim();
  }

  // Leaves the value where the last write put it.
  void Kill(TweenId id) {
    if (TweenSlot* slot = Find(id)) End(*slot, id.index);
    Reclaim();
  }
};

// Takes effect at the next write, which eases the whole elapsed time with the new curve; changing
// it midway can make the value jump.
TweenId& TweenId::SetEase(Ease value) {
  if (TweenSlot* slot = TweenPool::Get().Find(*this)) slot->ease = value;
  return *this;
}

TweenId& TweenId::SetSnapping(bool snapping) {
  if (TweenSlot* slot = TweenPool::Get().Find(*this)) slot->snapping = snapping;
  return *this;
}

TweenId& TweenId::SetLink(const Component& owner) {
  if (TweenSlot* slot = TweenPool::Get().Find(*this)) slot->link = owner.Id();
  return *this;
}

TweenId& TweenId::OnUpdate(std::function<void()> callback) {
  if (TweenSlot* slot = TweenPool::Get().Find(*this)) {
    // Assigning would destroy the callable while it is still running.
    DELVON_ASSERT(!slot->inUpdate, "a tween's OnUpdate replaced from inside itself");
    slot->onUpdate = std::move(callback);
  }
  return *this;
}

TweenId& TweenId::OnComplete(std::function<void()> callback) {
  if (TweenSlot* slot = TweenPool::Get().Find(*this)) slot->onComplete = std::move(callback);
  return *this;
}

// Turns false as soon as the target or link is pending removal, even though the slot stays in
// Playing until the next step.
bool TweenId::IsPlaying() const {
  const TweenSlot* slot = TweenPool::Get().Find(*this);
  return slot && TweenPool::Alive(*slot);
}

void TweenId::Kill(bool complete) {
  if (complete) {
    Complete();
  } else {
    TweenPool::Get().Kill(*this);
  }
}

void TweenId::Complete() { TweenPool::Get().Complete(*this); }

namespace Tweens {

TweenId MoveTo(Node& target, Vector3 worldPosition, float duration) {
  TweenPool& pool = TweenPool::Get();
  const TweenId id = pool.Acquire(TweenKind::Move, target, duration);
  // Cannot be null: the slot was acquired just above and nothing has run since that could end it.
  TweenSlot& slot = *pool.Find(id);
  slot.from = target.Position();
  slot.to = worldPosition;
  return id;
}

TweenId MoveWorldY(Node& target, float worldHeight, float duration) {
  TweenPool& pool = TweenPool::Get();
  const TweenId id = pool.Acquire(TweenKind::MoveY, target, duration);
  TweenSlot& slot = *pool.Find(id);
  slot.from.x = target.Position().y;
  slot.to.x = worldHeight;
  return id;
}

TweenId ScaleTo(Node& target, Vector3 localScale, float duration) {
  TweenPool& pool = TweenPool::Get();
  const TweenId id = pool.Acquire(TweenKind::Scale, target, duration);
  TweenSlot& slot = *pool.Find(id);
  slot.from = target.LocalScale();
  slot.to = localScale;
  return id;
}

TweenId RotateLocalEulerTo(Node& target, Vector3 eulerDegrees, float duration) {
  TweenPool& pool = TweenPool::Get();
  const TweenId id = pool.Acquire(TweenKind::Rotate, target, duration);
  TweenSlot& slot = *pool.Find(id);
  slot.from = target.LocalEulerAngles();
  // Stores the signed turn for each axis, not the destination angle; Write adds it to the start.
  for (int axis = 0; axis < 3; ++axis) slot.to[axis] = Mathf::DeltaAngle(slot.from[axis], eulerDegrees[axis]);
  return id;
}

TweenId FloatTo(Component& owner, float from, float to, float duration, std::function<void(float)> set) {
  TweenPool& pool = TweenPool::Get();
  const TweenId id = pool.Acquire(TweenKind::Float, owner, duration);
  TweenSlot& slot = *pool.Find(id);
  slot.from.x = from;
  slot.to.x = to;
  slot.setFloat = std::move(set);
  return id;
}

TweenId IntTo(Component& owner, int from, int to, float duration, std::function<void(int)> set) {
  TweenPool& pool = TweenPool::Get();
  const TweenId id = pool.Acquire(TweenKind::Int, owner, duration);
  TweenSlot& slot = *pool.Find(id);
  slot.from.x = static_cast<float>(from);
  slot.to.x = static_cast<float>(to);
  slot.setInt = std::move(set);
  return id;
}

// The scale at this moment is the one the punch returns to. A vibrato below 1 is raised to 1,
// since 0 would make the wave flat.
TweenId PunchScale(Node& target, Vector3 punch, float duration, int vibrato, float elasticity) {
  TweenPool& pool = TweenPool::Get();
  const TweenId id = pool.Acquire(TweenKind::Punch, target, duration);
  TweenSlot& slot = *pool.Find(id);
  slot.from = target.LocalScale();
  slot.to = punch;
  slot.vibrato = vibrato < 1 ? 1 : vibrato;
  slot.elasticity = Mathf::Clamp01(elasticity);
  return id;
}

size_t Count() {
  TweenPool& pool = TweenPool::Get();
  size_t count = 0;
  for (uint32_t i = 0; i < pool.used; ++i) {
    const TweenSlot& slot = pool.At(i);
    if (slot.state == SlotState::Playing && TweenPool::Alive(slot)) ++count;
  }
  return count;
}

// Ending runs no user code, so the scan is not disturbed; captures are destroyed afterwards in
// Reclaim. The blocks stay allocated for reuse.
void Clear() {
  TweenPool& pool = TweenPool::Get();
  for (uint32_t i = 0; i < pool.used; ++i)
    if (TweenSlot& slot = pool.At(i); slot.state == SlotState::Playing) pool.End(slot, i);
  pool.Reclaim();
  pool.stepFrame = 0;  // a new run counts its frames from 0 again
}

}  // namespace Tweens

namespace Systems {
void StepTweens(float deltaTime) { TweenPool::Get().Step(deltaTime); }
}  // namespace Systems

}  // namespace Engine
