// The floating joystick driven like a finger through the headless host, on a scaled canvas.
#include <gtest/gtest.h>

#include <vector>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/EventSystem.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/Node.h"
#include "engine/core/SceneManager.h"
#include "engine/host/HeadlessHost.h"
#include "engine/math/Quaternion.h"
#include "input/InputRegistration.h"
#include "input/JoystickMovement.h"

namespace {

using Engine::Node;
using Engine::RectTransform;
using Engine::Vector2;
using Engine::Vector3;

// 1600 x 1200 pixels over an 800 x 600 reference: one canvas unit is two pixels.
constexpr float Scale = 2.0f;
constexpr Vector2 BaseRest{0.0f, 150.0f};  // anchored bottom centre
constexpr float KnobSize = 80.0f;           // canvas units, so 160 pixels of finger travel

struct SceneOptions {
  bool hideWhenHeld = false;
};
// Lives at file scope because the scene builder receives nothing but the scene. It is read while
// the scene is being built, so a test has to set it before the host starts.
SceneOptions sceneOptions;

// Both anchors are the same point, so the rect does not stretch with its parent and sizeDelta is
// its actual size in canvas units.
RectTransform* AddRect(Node* node, Vector2 anchor, Vector2 position, Vector2 size) {
  auto* rect = node->AddComponent<RectTransform>();
  rect->SetAnchors(anchor, anchor);
  rect->anchoredPosition = position;
  rect->sizeDelta = size;
  return rect;
}

// Builds the tree the tests look up by name: HUD holds the canvas, the touch image and the
// joystick; Base is its child; Knob and Arrow are children of Base and so travel with it when a
// press moves it. Renaming or moving a node here breaks Find.
void BuildJoystickScene(Engine::Scene&) {
  Node::Create("EventSystem")->AddComponent<Engine::EventSystem>();
  Node* hud = Node::Create("HUD");
  hud->AddComponent<RectTransform>();
  hud->AddComponent<Engine::Canvas>();
  hud->AddComponent<Engine::Image>()->color = Engine::Color::Clear();  // the touch area
  auto* joystick = hud->AddComponent<JoystickMovement>();

  Node* base = Node::Create("Base", hud);
  AddRect(base, {0.5f, 0.0f}, BaseRest, {200, 200});
  Node* knob = Node::Create("Knob", base);
  AddRect(knob, {0.5f, 0.5f}, {}, {KnobSize, KnobSize});
  Node* arrow = Node::Create("Arrow", base);
  joystick->directionIndicator = AddRect(arrow, {0.5f, 0.5f}, {}, {20, 60});

  joystick->joystickAreaImg = base->AddComponent<Engine::Image>();
  joystick->joystickHandleImg = knob->AddComponent<Engine::Image>();
  arrow->AddComponent<Engine::Image>();
  joystick->hideWhenHeld = sceneOptions.hideWhenHeld;
}

// Runs each test in a freshly started scene. The rects and the component are reached through
// pointers into that scene, while the input values are read through static functions of
// JoystickMovement, which outlive it.
class Joystick : public ::testing::Test {
 protected:
  // Registration has to come before Start, which builds scene 0, and Find has to come after it,
  // when the nodes exist.
  void SetUp() override {
    Delvon::RegisterInput();
    Engine::SceneManager::Register(0, "Joystick", BuildJoystickScene);
    ASSERT_TRUE(host.Start());
    Find();
  }

  void Find() {
    Node* hud = Engine::SceneManager::ActiveScene().FindRoot("HUD");
    joystick = hud->GetComponent<JoystickMovement>();
    base = hud->FindChild("Base")->GetComponent<RectTransform>();
    knob = base->GetNode().FindChild("Knob")->GetComponent<RectTransform>();
    arrow = base->GetNode().FindChild("Arrow")->GetComponent<RectTransform>();
  }

  // The base's pivot on the screen, in pixels.
  Vector2 BasePivotOnScreen() const { return base->LocalToScreenPoint({0, 0}); }

  // The touch is only handed to the host here; the frame after it lets the event reach the
  // joystick, so the tests can check results right after the call. Drag and Release work the same
  // way.
  void Press(Vector2 at) {
    host.TouchDown(0, at);
    host.Frame();
  }
  void Drag(Vector2 to) {
    host.TouchMove(0, to);
    host.Frame();
  }
  void Release(Vector2 at) {
    host.TouchUp(0, at);
    host.Frame();
  }

  Engine::HeadlessHost host{{.screenWidth = 1600, .screenHeight = 1200}};
  JoystickMovement* joystick = nullptr;
  RectTransform* base = nullptr;
  RectTransform* knob = nullptr;
  RectTransform* arrow = nullptr;
};

TEST_F(Joystick, APressMovesTheBaseUnderTheFingerAndGivesNoDeflection) {
  int presses = 0;
  // Starts at a value the magnitude cannot have, so a 0 later shows that the callback really read
  // it.
  float inputAtPress = -1;
  auto onPress = JoystickMovement::PressPointer.Subscribe([&] {
    ++presses;
    inputAtPress = JoystickMovement::InputMagnitude();
  });
  Press({500, 900});
  EXPECT_TRUE(JoystickMovement::JoystickHeld());
  // The anchor is the bottom centre, so x counts from the middle of the screen: (500 - 800) / 2 =
  // -150 and 900 / 2 = 450 canvas units.
  EXPECT_EQ(base->anchoredPosition, Vector2((500 - 0.5f * 1600) / Scale, 900 / Scale));
  EXPECT_EQ(BasePivotOnScreen(), Vector2(500, 900));
  EXPECT_EQ(JoystickMovement::HorizontalInput(), 0.0f);
  EXPECT_EQ(JoystickMovement::VerticalInput(), 0.0f);
  EXPECT_EQ(JoystickMovement::HandlePosition(), Vector2(0, 0));
  EXPECT_EQ(knob->anchoredPosition, Vector2(0, 0));
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(inputAtPress, 0.0f);  // raised after the press was handled as a drag
}

// Offsets are divided by the knob's 160 pixels: 80 to the right gives 0.5, while (480, 640) is (3,
// 4) with length 5 and is scaled back to (0.6, 0.8).
TEST_F(Joystick, DeflectionIsTheFingerOffsetInKnobSizesCappedAtLengthOne) {
  struct Case {
    Vector2 offsetPixels;
    Vector2 input;
  };
  const Case cases[] = {
      {{80, 0}, {0.5f, 0}},          // half a knob to the right
      {{0, -160}, {0, -1}},          // exactly one knob down: length 1 passes unchanged
      {{-96, 128}, {-0.6f, 0.8f}},   // a length-1 diagonal
      {{480, 640}, {0.6f, 0.8f}},    // five knobs out: capped at 1 in the same direction
      {{-1000, 0}, {-1, 0}},
  };
  std::vector<Vector2> dragPositions;
  auto onDrag = JoystickMovement::DragPointer.Subscribe(
      [&](const Engine::PointerEventData& e) { dragPositions.push_back(e.position); });
  const Vector2 press(800, 400);
  Press(press);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.offsetPixels.x << ", " << c.offsetPixels.y);
    // Each offset counts from the press point, not from the previous drag, because the base stays
    // where the press put it.
    Drag(press + c.offsetPixels);
    EXPECT_NEAR(JoystickMovement::HorizontalInput(), c.input.x, 1e-6f);
    EXPECT_NEAR(JoystickMovement::VerticalInput(), c.input.y, 1e-6f);
    EXPECT_NEAR(JoystickMovement::InputMagnitude(), c.input.Magnitude(), 1e-6f);
    // The knob travels deflection * knob size / 0.6 from the centre.
    EXPECT_NEAR(knob->anchoredPosition.x, c.input.x * KnobSize / 0.6f, 1e-4f);
    EXPECT_NEAR(knob->anchoredPosition.y, c.input.y * KnobSize / 0.6f, 1e-4f);
    // The finger's local point in the base over the screen size.
    EXPECT_NEAR(JoystickMovement::HandlePosition().x, c.offsetPixels.x / Scale / 1600, 1e-6f);
    EXPECT_NEAR(JoystickMovement::HandlePosition().y, c.offsetPixels.y / Scale / 1200, 1e-6f);
    // The arrow points along the deflection.
    const Vector3 pointing = arrow->LocalRotation() * Vector3::Up();
    EXPECT_NEAR(pointing.x, c.input.Normalized().x, 1e-5f);
    EXPECT_NEAR(pointing.y, c.input.Normalized().y, 1e-5f);
    EXPECT_EQ(dragPositions.back(), press + c.offsetPixels);
  }
  EXPECT_EQ(dragPositions.size(), 1 + std::size(cases));  // the press is handled as a drag too
}

// The values are copied inside the callback, since checking them after Release would not show
// whether the reset came before or after the event.
TEST_F(Joystick, AReleaseReturnsEverythingToRestBeforeLiftPointer) {
  struct Seen {
    float horizontal, vertical;
    bool held;
    Vector2 knob, base;
  };
  std::vector<Seen> seen;
  auto onLift = JoystickMovement::LiftPointer.Subscribe([&] {
    seen.push_back({JoystickMovement::HorizontalInput(), JoystickMovement::VerticalInput(),
                    JoystickMovement::JoystickHeld(), knob->anchoredPosition,
                    base->anchoredPosition});
  });
  Press({300, 500});
  Drag({400, 440});
  // The drag is (100, -60) pixels, or (0.625, -0.375) in knob sizes with length about 0.73, so
  // there is a real deflection to reset.
  ASSERT_GT(JoystickMovement::InputMagnitude(), 0.5f);
  const Vector2 lastHandle = JoystickMovement::HandlePosition();
  Release({400, 440});

  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].horizontal, 0.0f);
  EXPECT_EQ(seen[0].vertical, 0.0f);
  EXPECT_FALSE(seen[0].held);
  EXPECT_EQ(seen[0].knob, Vector2(0, 0));
  EXPECT_EQ(seen[0].base, BaseRest);
  EXPECT_EQ(arrow->LocalRotation(), Engine::Quaternion::Identity());
  EXPECT_EQ(JoystickMovement::HandlePosition(), lastHandle);  // kept
}

// Focus loss runs the release even with no finger down, so LiftPointer subscribers must cope with
// a lift that had no press before it.
TEST_F(Joystick, LosingFocusReleasesOnceWhetherHeldOrIdle) {
  int lifts = 0;
  auto onLift = JoystickMovement::LiftPointer.Subscribe([&] { ++lifts; });
  host.SetFocus(false);  // idle
  EXPECT_EQ(lifts, 1);
  host.SetFocus(true);  // regaining focus does nothing
  EXPECT_EQ(lifts, 1);

  Press({300, 500});
  Drag({350, 500});
  host.SetFocus(false);
  EXPECT_EQ(lifts, 2);
  EXPECT_FALSE(JoystickMovement::JoystickHeld());
  EXPECT_EQ(JoystickMovement::InputMagnitude(), 0.0f);
  EXPECT_EQ(base->anchoredPosition, BaseRest);
}

// Disabling is only a partial release: input and knob go back to zero, but the held flag, the base
// position and the arrow's rotation stay and LiftPointer is not raised.
TEST_F(Joystick, DisablingWhileHeldZeroesTheInputButKeepsItHeld) {
  int lifts = 0;
  auto onLift = JoystickMovement::LiftPointer.Subscribe([&] { ++lifts; });
  Press({300, 500});
  // An offset of (80, 80) pixels gives (0.5, 0.5), so both the magnitude and the arrow have
  // something to lose.
  Drag({380, 580});
  const Vector2 basePressed = base->anchoredPosition;
  ASSERT_NE(JoystickMovement::InputMagnitude(), 0.0f);

  joystick->SetEnabled(false);
  EXPECT_EQ(JoystickMovement::InputMagnitude(), 0.0f);
  EXPECT_TRUE(JoystickMovement::JoystickHeld());
  EXPECT_EQ(knob->anchoredPosition, Vector2(0, 0));
  EXPECT_EQ(base->anchoredPosition, basePressed);  // the base stays under the finger
  EXPECT_NE(arrow->LocalRotation(), Engine::Quaternion::Identity());
  EXPECT_EQ(lifts, 0);

  Drag({200, 400});  // a disabled joystick gets no more events
  EXPECT_EQ(JoystickMovement::InputMagnitude(), 0.0f);
}

// Held flag and handle position are static and survive the scene, so the reset has to come from
// the next start. The fixture's pointers belong to the old scene after Quit and are not used again
// here.
TEST_F(Joystick, TheSharedValuesAreResetAtTheNextAppStart) {
  Press({300, 500});
  Drag({380, 500});
  host.Quit();  // the scene goes: disabling zeroes the input, the held flag stays
  EXPECT_TRUE(JoystickMovement::JoystickHeld());
  EXPECT_NE(JoystickMovement::HandlePosition(), Vector2(0, 0));

  ASSERT_TRUE(host.Start());
  EXPECT_FALSE(JoystickMovement::JoystickHeld());
  EXPECT_EQ(JoystickMovement::HandlePosition(), Vector2(0, 0));
  EXPECT_EQ(JoystickMovement::InputMagnitude(), 0.0f);
}

// Does its own setup instead of using the fixture, whose SetUp would start the host before a test
// body could change the option.
TEST(JoystickHidden, TheBaseShowsOnlyWhileHeld) {
  sceneOptions.hideWhenHeld = true;
  Delvon::RegisterInput();
  Engine::SceneManager::Register(0, "Joystick", BuildJoystickScene);
  Engine::HeadlessHost host({.screenWidth = 1600, .screenHeight = 1200});
  ASSERT_TRUE(host.Start());
  // Only the base is switched off and on; the joystick sits on HUD, which stays active and can
  // receive the press that shows the base.
  Node* base = Engine::SceneManager::ActiveScene().FindRoot("HUD")->FindChild("Base");
  EXPECT_FALSE(base->IsActiveSelf());
  host.TouchDown(0, {700, 300});
  host.Frame();
  EXPECT_TRUE(base->IsActiveSelf());
  // The base must already be under the finger in the frame that shows it, not at its rest
  // position.
  EXPECT_EQ(base->GetComponent<RectTransform>()->LocalToScreenPoint({0, 0}), Vector2(700, 300));
  host.TouchUp(0, {700, 300});
  host.Frame();
  EXPECT_FALSE(base->IsActiveSelf());
  EXPECT_FALSE(JoystickMovement::JoystickHeld());
}

}  // namespace
