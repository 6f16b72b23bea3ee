/*
 * Turns each frame's touch and mouse input into press, move and release steps, and passes them to
 * handlers found from a node upward. `pointers` ties the steps together: Press adds an entry, Move
 * updates its last position and Release takes it out, so a move or release without a recorded
 * press does nothing. Handlers run inside these steps and may disable the system, which clears
 * `pointers`, or remove nodes, so nodes kept between events are held as Refs and resolved again.
 */
#include "engine/canvas/EventSystem.h"

#include <algorithm>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/Graphic.h"
#include "engine/canvas/PointerEvents.h"
#include "engine/core/Node.h"
#include "engine/core/Systems.h"
#include "engine/platform/Input.h"

namespace Engine {
namespace {

// Enabled event systems in enable order; the first one dispatches.
EnabledList<EventSystem>& Enabled() { return EnabledList<EventSystem>::Of(); }

// A node waiting for removal counts as gone, even while its Ref still resolves.
Node* LiveNode(const Ref<Node>& ref) {
  Node* node = ref.TryGet();
  return node && !node->IsPendingRemoval() ? node : nullptr;
}

// The first active and enabled component implementing Handler on the node or an ancestor.
template <class Handler>
Handler* FindHandler(Node* start) {
  // A null start, as from a press that hit nothing, skips the loop and gives null, so callers need
  // no check of their own.
  for (Node* node = start; node; node = node->Parent()) {
    for (size_t i = 0; i < node->ComponentCount(); ++i) {
      Component* c = node->ComponentAt(i);
      if (!c->IsActiveAndEnabled() || c->IsPendingRemoval()) continue;
      if (auto* handler = dynamic_cast<Handler*>(c)) return handler;
    }
  }
  return nullptr;
}

Node* HitNode(Vector2 position) {
  Graphic* hit = Canvas::RaycastAll(position);
  return hit ? &hit->GetNode() : nullptr;
}

}  // namespace

void Systems::DispatchPointerEvents() {
  if (EventSystem* current = EventSystem::Current()) current->Dispatch();
}

EventSystem::~EventSystem() { Enabled().Remove(enabledSlot); }

EventSystem* EventSystem::Current() { return Enabled().First(); }

bool EventSystem::IsPointerDown(int pointerId) const { return FindPointer(pointerId) != nullptr; }

Node* EventSystem::PressedNode(int pointerId) const {
  const PointerState* state = FindPointer(pointerId);
  return state ? LiveNode(state->pressNode) : nullptr;
}

void EventSystem::OnEnabled() { Enabled().Add(this, enabledSlot); }

void EventSystem::OnDisabled() {
  Enabled().Remove(enabledSlot);
  pointers.clear();
}

EventSystem::PointerState* EventSystem::FindPointer(int pointerId) {
  for (PointerState& p : pointers)
    if (p.id == pointerId) return &p;
  return nullptr;
}

const EventSystem::PointerState* EventSystem::FindPointer(int pointerId) const {
  for (const PointerState& p : pointers)
    if (p.id == pointerId) return &p;
  return nullptr;
}

void EventSystem::Dispatch() {
  // Handlers may disable this system mid-dispatch; each step below re-checks that it is live.
  const int touchCount = Input::TouchCount();
  for (int i = 0; i < touchCount && IsActiveAndEnabled(); ++i) {
    const Touch touch = Input::GetTouch(i);
    switch (touch.phase) {
      case TouchPhase::Began:
        Press(touch.fingerId, touch.position);
        break;
      case TouchPhase::Moved:
        Move(touch.fingerId, touch.position);
        break;
      case TouchPhase::Stationary:
        break;
      case TouchPhase::Ended:
      case TouchPhase::Canceled:
        Release(touch.fingerId, touch.position);
        break;
    }
  }
  if (!IsActiveAndEnabled()) return;

  const Vector2 mouse = Input::MousePosition();
  const bool mouseDown = FindPointer(MousePointerId) != nullptr;
  if (mouseDown && Input::GetMouseButtonUp(0)) {
    Release(MousePointerId, mouse);
  } else if (mouseDown && Input::GetMouseButton(0)) {
    // While a touch is present the mouse's last position stays as it was, so the next drag spans
    // the gap: held at x 100 when a finger lands and at 130 after it lifts, delta.x is 30.
    if (touchCount == 0) Move(MousePointerId, mouse);
  } else if (touchCount == 0 && Input::GetMouseButtonDown(0)) {
    Press(MousePointerId, mouse);
  }
}

void EventSystem::Press(int pointerId, Vector2 position) {
  // A finger that begins again without having ended is first released.
  if (FindPointer(pointerId)) Release(pointerId, position);
  Node* hit = HitNode(position);
  // Recorded even when nothing was hit, so the pointer counts as down, and before the handler
  // runs, so OnPointerDown can already ask for PressedNode.
  pointers.push_back(PointerState{pointerId, hit, position, position});

  PointerEventData data;
  data.pointerId = pointerId;
  data.position = position;
  data.pressPosition = position;
  data.pressNode = hit;
  data.hitNode = hit;
  if (auto* handler = FindHandler<IPointerDownHandler>(hit)) handler->OnPointerDown(data);
}

void EventSystem::Move(int pointerId, Vector2 position) {
  PointerState* state = FindPointer(pointerId);
  if (!state || state->lastPosition == position) return;
  PointerEventData data;
  data.pointerId = pointerId;
  data.position = position;
  data.delta = position - state->lastPosition;
  data.pressPosition = state->pressPosition;
  data.pressNode = LiveNode(state->pressNode);
  // Written before OnDrag, which may disable the system and leave `state` dangling.
  state->lastPosition = position;
  if (auto* handler = FindHandler<IDragHandler>(data.pressNode)) handler->OnDrag(data);
}

void EventSystem::Release(int pointerId, Vector2 position) {
  PointerState* state = FindPointer(pointerId);
  if (!state) return;
  // A copy, because the erase below ends the entry's life; IsPointerDown is therefore already
  // false when OnPointerUp runs.
  const PointerState released = *state;
  std::erase_if(pointers, [pointerId](const PointerState& p) { return p.id == pointerId; });

  // Hit-tested before OnPointerUp, so a handler that hides or moves things does not change which
  // node lay under the release.
  const Ref<Node> hitRef = HitNode(position);
  PointerEventData data;
  data.pointerId = pointerId;
  data.position = position;
  data.delta = position - released.lastPosition;
  data.pressPosition = released.pressPosition;
  data.pressNode = LiveNode(released.pressNode);
  data.hitNode = LiveNode(hitRef);
  if (auto* handler = FindHandler<IPointerUpHandler>(data.pressNode)) handler->OnPointerUp(data);

  // The up handler may have switched things off or removed them: look everything up again.
  data.pressNode = LiveNode(released.pressNode);
  data.hitNode = LiveNode(hitRef);
  if (!data.pressNode || !data.hitNode) return;
  auto* click = FindHandler<IPointerClickHandler>(data.pressNode);
  // Handlers are compared, not nodes: pressing a button's label and releasing on its icon both
  // lead to the button's handler, so it still clicks.
  if (click && click == FindHandler<IPointerClickHandler>(data.hitNode)) click->OnPointerClick(data);
}

}  // namespace Engine
