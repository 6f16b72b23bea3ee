#pragma once
// Turns touches and the mouse into canvas pointer events (see PointerEvents.h).
//
// Every frame, in the input stage (Systems::DispatchPointerEvents), each touch that began is a pointer down, each touch that
// moved a drag, each touch that ended or was cancelled a pointer up. The left mouse button acts
// as one more finger (pointer id MousePointerId) while no touch is on the screen; a mouse press
// already under way is always released. Drags are sent on every movement (no threshold).
//
// A down goes to the topmost raycast-target graphic under the pointer on an active canvas (see
// Canvas.h), or to nothing. Drags and the up go to the element that got the down, wherever the
// pointer is; a click follows the up when the element under the pointer at the release leads to
// the same click handler as the pressed one. Every handler is looked up on the element's node and
// then its ancestors (the first active and enabled component with the interface).
//
// One event system works at a time: the first enabled one; others wait until it is disabled.
// Disabling it forgets the pointers it was tracking without sending them anything.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EnabledList.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace Engine {

namespace Systems {
void DispatchPointerEvents();
}

class EventSystem : public Component {
 public:
  static constexpr int MousePointerId = -1;

  ~EventSystem() override;

  // The event system that dispatches now, or null.
  static EventSystem* Current();

  // Whether the pointer is down, and the element node it pressed (null when it hit nothing).
  bool IsPointerDown(int pointerId) const;
  Node* PressedNode(int pointerId) const;

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  friend void Systems::DispatchPointerEvents();
  struct PointerState {
    int id = 0;
    Ref<Node> pressNode;
    Vector2 pressPosition;
    Vector2 lastPosition;
  };

  void Dispatch();
  void Press(int pointerId, Vector2 position);
  void Move(int pointerId, Vector2 position);
  void Release(int pointerId, Vector2 position);
  PointerState* FindPointer(int pointerId);
  const PointerState* FindPointer(int pointerId) const;

  std::vector<PointerState> pointers;
  EnabledSlot enabledSlot;
};

}  // namespace Engine
