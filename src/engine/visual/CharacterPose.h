#pragma once
// Poses a composed character model (see Models::Character) from the parameters of the Animator
// on its node or an ancestor, after all per-frame updates:
// - walk: legs and arms swing with a stride that follows the forward-speed float;
// - dig: while the digging bool is set, the arms swing the tool down and up;
// - victory: the victory trigger (consumed here) makes it jump with raised arms for
//   `victoryDuration` seconds;
// - dead: the dead trigger (consumed here) lays it down until the revive trigger (also consumed
//   here) stands it up again.
// Priority: dead, victory, dig, walk, idle. The parameter names are fields (defaults below).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/visual/Animator.h"

namespace Engine {

class Node;

enum class CharacterPoseKind { Idle, Walk, Dig, Victory, Dead };

// Limb angles in degrees about each limb's local X axis (negative lifts a limb forward) and the
// body's lift and lean; what one moment of a pose looks like.
struct CharacterLimbAngles {
  float leftArm = 0.0f;
  float rightArm = 0.0f;
  float leftLeg = 0.0f;
  float rightLeg = 0.0f;
  float bodyLean = 0.0f;  // forward tilt of the whole model, degrees about X
  float bodyLift = 0.0f;  // upward offset of the whole model, in model units
};

class CharacterPose : public Component {
 public:
  std::string forwardSpeedParameter = "Forward Speed";
  std::string diggingParameter = "Chopping";
  std::string victoryTrigger = "Victory";
  std::string deadTrigger = "Dead";
  std::string reviveTrigger = "Revive";
  float fullStrideSpeed = 6.0f;  // forward speed at which the stride is widest
  float victoryDuration = 1.6f;

  // Limb pivots (the builder sets them); the model root is this component's node.
  Node* leftArm = nullptr;
  Node* rightArm = nullptr;
  Node* leftLeg = nullptr;
  Node* rightLeg = nullptr;
  Node* body = nullptr;  // lifted and leaned; holds everything above the root

  CharacterPoseKind Pose() const { return pose; }

  // The limbs of a pose `phase` seconds into it (for walking, `stride` in [0, 1] widens it).
  static CharacterLimbAngles Evaluate(CharacterPoseKind kind, float phase, float stride);

  void OnLateUpdate() override;

 private:
  Animator* FindAnimator();

  Ref<Animator> animator;
  CharacterPoseKind pose = CharacterPoseKind::Idle;
  float phase = 0.0f;
  float victoryLeft = 0.0f;
  bool dead = false;
};

}  // namespace Engine
