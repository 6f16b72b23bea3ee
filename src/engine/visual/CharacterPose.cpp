/*
 * Turns an Animator's triggers and parameters into limb angles, lean and lift at each late update
 * and writes them to the model's pivot nodes. OnLateUpdate consumes the triggers, picks one pose
 * kind by priority, advances the phase clock and hands both to Evaluate, which depends on its
 * arguments alone. A change of pose restarts the phase at 0, and nothing blends between poses, so
 * the model snaps to the new one.
 */
#include "engine/visual/CharacterPose.h"

#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

namespace Engine {
namespace {

constexpr float TwoPi = 2.0f * Mathf::Pi;

// Replaces the whole local rotation, so a pivot's rest pose has to be the identity. Unset limbs
// are skipped.
void SetPitch(Node* limb, float degrees) {
  if (limb) limb->SetLocalRotation(Quaternion::AngleAxis(degrees, Vector3::Right()));
}

}  // namespace

CharacterLimbAngles CharacterPose::Evaluate(CharacterPoseKind kind, float phase, float stride) {
  CharacterLimbAngles a;
  switch (kind) {
    case CharacterPoseKind::Idle: {
      // A slow breath keeps a standing character from looking frozen.
      const float breath = std::sin(phase * TwoPi * 0.5f);
      a.leftArm = a.rightArm = 4.0f * breath;
      a.bodyLift = 0.01f * breath;
      break;
    }
    case CharacterPoseKind::Walk: {
      // At stride 0.5 the legs peak at 17.5 degrees and the arms, swinging opposite to the leg on
      // their side, at 14.
      const float swing = std::sin(phase * TwoPi * 1.6f) * 35.0f * Mathf::Clamp01(stride);
      a.leftLeg = swing;
      a.rightLeg = -swing;
      a.leftArm = -swing * 0.8f;
      a.rightArm = swing * 0.8f;
      // The absolute value gives two lifts per swing cycle, one for each step.
      a.bodyLift = 0.04f * std::fabs(std::sin(phase * TwoPi * 1.6f)) * Mathf::Clamp01(stride);
      a.bodyLean = 6.0f * Mathf::Clamp01(stride);
      break;
    }
    case CharacterPoseKind::Dig: {
      // Two strokes a second: the tool comes down fast and rises slower.
      const float t = Mathf::Repeat(phase * 2.0f, 1.0f);
      // Rises from 0 to 1 over the first 35% of the stroke and falls back over the other 65%: t =
      // 0.175 and t = 0.675 both give 0.5, which puts the arms at -75 degrees.
      const float stroke = t < 0.35f ? t / 0.35f : 1.0f - (t - 0.35f) / 0.65f;
      a.leftArm = a.rightArm = -110.0f + 70.0f * stroke;
      a.bodyLean = 10.0f + 15.0f * stroke;
      a.leftLeg = -10.0f;
      a.rightLeg = 10.0f;
      break;
    }
    case CharacterPoseKind::Victory: {
      // The absolute value doubles 1.25 cycles to 2.5 hops a second, so the default 1.6 seconds
      // holds four whole hops.
      const float hop = std::fabs(std::sin(phase * TwoPi * 1.25f));
      a.leftArm = a.rightArm = -165.0f + 15.0f * hop;
      a.bodyLift = 0.35f * hop;
      a.leftLeg = a.rightLeg = -15.0f * hop;
      break;
    }
    case CharacterPoseKind::Dead:
      a.bodyLean = -90.0f;  // on its back
      a.leftArm = -90.0f;
      a.rightArm = -90.0f;
      break;
  }
  return a;
}

Animator* CharacterPose::FindAnimator() {
  // A lookup that found nothing is repeated at the next call, so an Animator added later is still
  // picked up.
  if (Animator* found = animator.TryGet()) return found;
  Animator* found = GetNode().GetComponentInParent<Animator>();
  animator = found;
  return found;
}

void CharacterPose::OnLateUpdate() {
  Animator* source = FindAnimator();
  const float playback = source ? source->speed : 1.0f;
  float stride = 0.0f;
  CharacterPoseKind next = CharacterPoseKind::Idle;
  if (source) {
    // Order matters: with dead and revive both raised in one frame, revive wins. A victory trigger
    // consumed while dead still starts its timer, which runs down unseen.
    if (source->ConsumeTrigger(deadTrigger)) dead = true;
    if (source->ConsumeTrigger(reviveTrigger)) dead = false;
    if (source->ConsumeTrigger(victoryTrigger)) victoryLeft = victoryDuration;
    // May exceed 1: at speed 9 with the default 6 it is 1.5. Evaluate clamps the swing width, but
    // the walking phase below uses the raw value, so the steps still quicken.
    stride =
        fullStrideSpeed > 0.0f ? std::fabs(source->GetFloat(forwardSpeedParameter)) / fullStrideSpeed : 0.0f;
    if (dead) {
      next = CharacterPoseKind::Dead;
    } else if (victoryLeft > 0.0f) {
      next = CharacterPoseKind::Victory;
    } else if (source->GetBool(diggingParameter)) {
      next = CharacterPoseKind::Dig;
    } else if (stride > 0.02f) {
      next = CharacterPoseKind::Walk;
    }
  }
  const float dt = Time::DeltaTime() * playback;
  if (next != pose) {
    pose = next;
    phase = 0.0f;
  } else {
    // Walking advances with the stride, so a slow walk takes slow steps.
    phase += next == CharacterPoseKind::Walk ? dt * Mathf::Max(stride, 0.3f) : dt;
  }
  // Counted down after the pose is chosen, in time scaled by the playback speed like the phase.
  if (victoryLeft > 0.0f) victoryLeft = Mathf::Max(0.0f, victoryLeft - dt);

  const CharacterLimbAngles a = Evaluate(pose, phase, stride);
  SetPitch(leftArm, a.leftArm);
  SetPitch(rightArm, a.rightArm);
  SetPitch(leftLeg, a.leftLeg);
  SetPitch(rightLeg, a.rightLeg);
  // Overwrites the full local position, so the body pivot has to rest at its parent's origin.
  if (body) {
    body->SetLocalRotation(Quaternion::AngleAxis(a.bodyLean, Vector3::Right()));
    body->SetLocalPosition({0.0f, a.bodyLift, 0.0f});
  }
}

}  // namespace Engine
