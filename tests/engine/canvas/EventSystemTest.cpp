// Routing of touches and the mouse to canvas elements: hit order, transparency, disabled
// canvases, press capture, clicks, bubbling and the button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CanvasFixture.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/EventSystem.h"
#include "engine/canvas/PointerEvents.h"
#include "engine/canvas/TextLabel.h"

namespace {

using CanvasTesting::Layout;
using Engine::Node;
using Engine::PointerEventData;
using Engine::Vector2;

std::vector<std::string> journal;

// Writes each pointer event it gets as "name:kind".
class Recorder : public Engine::Component,
                 public Engine::IPointerDownHandler,
                 public Engine::IDragHandler,
                 public Engine::IPointerUpHandler,
                 public Engine::IPointerClickHandler {
 public:
  explicit Recorder(std::string name) : name(std::move(name)) {}
  void OnPointerDown(const PointerEventData& e) override { Note("down", e); }
  void OnDrag(const PointerEventData& e) override { Note("drag", e); }
  void OnPointerUp(const PointerEventData& e) override { Note("up", e); }
  void OnPointerClick(const PointerEventData& e) override { Note("click", e); }
  std::vector<PointerEventData> events;

 private:
  void Note(const char* kind, const PointerEventData& e) {
    journal.push_back(name + ":" + kind);
    events.push_back(e);
  }
  std::string name;
};

using Journal = std::vector<std::string>;

class Routing : public CanvasTesting::CanvasFixture {
 protected:
  Routing() : CanvasFixture(800, 600) {}  // canvas scale 1: units are pixels

  void SetUp() override {
    CanvasFixture::SetUp();
    journal.clear();
    Node::Create("EventSystem")->AddComponent<Engine::EventSystem>();
  }

  // An image with a recorder on its node; the layout is in pixels, bottom-left anchored.
  Engine::Image* Element(const std::string& name, Node* parent, Engine::Rect pixels) {
    Engine::Image* image = MakeImage(name, parent,
                                     {{0, 0}, {0, 0}, {0, 0}, pixels.Position(), pixels.Size()});
    image->GetNode().AddComponent<Recorder>(name);
    return image;
  }

  void Tap(Vector2 at) {
    host.TouchDown(0, at);
    host.Frame();
    host.TouchUp(0, at);
    host.Frame();
  }

  Journal Take() { return std::exchange(journal, {}); }
};

TEST_F(Routing, TopmostCanvasBySortOrderThenEnableOrder) {
  Engine::Canvas* high = MakeCanvas("High", 1);
  Engine::Canvas* low = MakeCanvas("Low", 0);
  Element("A", &high->GetNode(), {100, 100, 200, 200});
  Element("B", &low->GetNode(), {100, 100, 200, 200});
  Tap({150, 150});
  EXPECT_EQ(Take(), (Journal{"A:down", "A:up", "A:click"}));

  low->sortingOrder = 1;  // equal orders: the canvas enabled later is on top
  Tap({150, 150});
  EXPECT_EQ(Take(), (Journal{"B:down", "B:up", "B:click"}));

  low->sortingOrder = -5;
  high->SetEnabled(false);  // a disabled canvas is not hit: the one below is
  Tap({150, 150});
  EXPECT_EQ(Take(), (Journal{"B:down", "B:up", "B:click"}));

  low->GetNode().SetActive(false);
  Tap({150, 150});
  EXPECT_EQ(Take(), Journal{});
}

TEST_F(Routing, LaterSiblingsAndChildrenAreOnTopAndNonTargetsAreTransparent) {
  Engine::Canvas* canvas = MakeCanvas("HUD");
  Engine::Image* back = Element("Back", &canvas->GetNode(), {0, 0, 400, 400});
  Element("Child", &back->GetNode(), {0, 0, 100, 100});
  Engine::Image* front = Element("Front", &canvas->GetNode(), {50, 50, 100, 100});

  Tap({60, 60});  // under all three: the later sibling wins over the parent's child
  Tap({20, 20});  // under back and its child
  Tap({300, 300});
  EXPECT_EQ(Take(), (Journal{"Front:down", "Front:up", "Front:click", "Child:down", "Child:up",
                             "Child:click", "Back:down", "Back:up", "Back:click"}));

  front->raycastTarget = false;
  Tap({60, 60});
  front->raycastTarget = true;
  front->SetEnabled(false);  // a disabled image is neither drawn nor hit
  Tap({120, 120});
  EXPECT_EQ(Take(), (Journal{"Child:down", "Child:up", "Child:click", "Back:down", "Back:up",
                             "Back:click"}));
  Tap({500, 500});  // nothing there
  EXPECT_EQ(Take(), Journal{});
}

TEST_F(Routing, DragAndUpGoToThePressedElementAndClickOnlyOverIt) {
  Engine::Canvas* canvas = MakeCanvas("HUD");
  Engine::Image* a = Element("A", &canvas->GetNode(), {0, 0, 100, 100});
  Element("B", &canvas->GetNode(), {200, 0, 100, 100});

  host.TouchDown(3, {50, 50});
  host.Frame();
  host.TouchMove(3, {250, 50});
  host.Frame();
  host.Frame();  // a stationary finger sends nothing
  host.TouchUp(3, {250, 60});
  host.Frame();
  EXPECT_EQ(Take(), (Journal{"A:down", "A:drag", "A:up"}));

  // Leaving and coming back still clicks.
  host.TouchDown(3, {50, 50});
  host.Frame();
  host.TouchMove(3, {250, 50});
  host.Frame();
  host.TouchMove(3, {60, 40});
  host.Frame();
  host.TouchUp(3, {60, 40});
  host.Frame();
  EXPECT_EQ(Take(), (Journal{"A:down", "A:drag", "A:drag", "A:up", "A:click"}));

  const auto& events = a->GetNode().GetComponent<Recorder>()->events;
  const PointerEventData& drag = events[events.size() - 3];
  EXPECT_EQ(drag.pointerId, 3);
  EXPECT_EQ(drag.position, Vector2(60, 40));
  EXPECT_EQ(drag.delta, Vector2(-190, -10));
  EXPECT_EQ(drag.pressPosition, Vector2(50, 50));
  EXPECT_EQ(drag.pressEventCamera, nullptr);
  EXPECT_EQ(drag.pressNode, &a->GetNode());
}

TEST_F(Routing, FingersAreTrackedApart) {
  Engine::Canvas* canvas = MakeCanvas("HUD");
  Element("A", &canvas->GetNode(), {0, 0, 100, 100});
  Element("B", &canvas->GetNode(), {200, 0, 100, 100});
  host.TouchDown(0, {50, 50});
  host.TouchDown(1, {250, 50});
  host.Frame();
  host.TouchMove(1, {260, 50});
  host.TouchUp(0, {50, 50});
  host.Frame();
  host.TouchUp(1, {260, 50});
  host.Frame();
  // Touches are handled in the platform's touch order within a frame.
  EXPECT_EQ(Take(), (Journal{"A:down", "B:down", "A:up", "A:click", "B:drag", "B:up", "B:click"}));
}

TEST_F(Routing, HandlersBubbleToTheNearestAncestorThatHasThem) {
  Engine::Canvas* canvas = MakeCanvas("HUD");
  Engine::Image* panel = Element("Panel", &canvas->GetNode(), {0, 0, 400, 400});
  // The icon is hit; its own recorder is disabled, so the events go on to the panel.
  Engine::Image* icon = Element("Icon", &panel->GetNode(), {10, 10, 50, 50});
  icon->GetNode().GetComponent<Recorder>()->SetEnabled(false);
  Tap({20, 20});
  EXPECT_EQ(Take(), (Journal{"Panel:down", "Panel:up", "Panel:click"}));
}

TEST_F(Routing, MouseActsAsOneFingerWhileNoTouchIsDown) {
  Engine::Canvas* canvas = MakeCanvas("HUD");
  Engine::Image* a = Element("A", &canvas->GetNode(), {0, 0, 100, 100});
  host.MouseDown({10, 10});
  host.Frame();
  host.MouseMove({20, 30});
  host.Frame();
  host.MouseUp({30, 30});
  host.Frame();
  EXPECT_EQ(Take(), (Journal{"A:down", "A:drag", "A:up", "A:click"}));
  EXPECT_EQ(a->GetNode().GetComponent<Recorder>()->events.front().pointerId,
            Engine::EventSystem::MousePointerId);

  host.TouchDown(0, {500, 500});  // a finger elsewhere: the mouse press is not a pointer
  host.Frame();
  host.MouseDown({10, 10});
  host.Frame();
  host.MouseUp({10, 10});
  host.Frame();
  EXPECT_EQ(Take(), Journal{});
}

TEST_F(Routing, ButtonClicksOnlyWhileInteractableAndDisabledSystemSendsNothing) {
  Engine::Canvas* canvas = MakeCanvas("HUD");
  Engine::Image* image = MakeImage("Play", &canvas->GetNode(), {.size = {200, 100}});
  auto* button = image->GetNode().AddComponent<Engine::Button>();
  Node* label = Node::Create("Label", &image->GetNode());
  CanvasTesting::AddRect(label, {.size = {200, 100}});
  label->AddComponent<Engine::TextLabel>()->text = "Play";
  int clicks = 0;
  auto subscription = button->onClick.Subscribe([&] { ++clicks; });

  Tap({400, 300});  // through the label, which is not a raycast target
  EXPECT_EQ(clicks, 1);
  button->interactable = false;
  Tap({400, 300});
  EXPECT_EQ(clicks, 1);
  button->interactable = true;
  Engine::EventSystem::Current()->SetEnabled(false);
  EXPECT_EQ(Engine::EventSystem::Current(), nullptr);
  Tap({400, 300});
  EXPECT_EQ(clicks, 1);
}

}  // namespace
