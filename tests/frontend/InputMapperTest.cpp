// SDL events become the engine's touches, mouse, keys and window signals.
#include <gtest/gtest.h>

#include "engine/platform/Input.h"
#include "frontend/InputMapper.h"

namespace {

using Engine::Input;
using Engine::KeyCode;
using Engine::TouchPhase;
using Engine::Vector2;
using Engine::Frontend::InputMapper;
using Engine::Frontend::WindowSignal;

// The event starts zeroed, so fields that are not set read as 0. The last argument names the
// source mouse: 0 stands for a real one here, and SDL_TOUCH_MOUSEID marks an event that SDL made
// from a touch.
SDL_Event MouseButton(bool down, int x, int y, uint8_t button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  e.button.which = which;
  return e;
}

SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  e.motion.which = which;
  return e;
}

// SDL gives finger positions as fractions of the window from 0 to 1, with y growing downward. The
// default device only has to differ from SDL_MOUSE_TOUCHID.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = 7) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.touchId = device;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// With repeat set, this is the extra key-down that SDL sends while a key is held.
SDL_Event Key(bool down, SDL_Keycode key, bool repeat = false) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.sym = key;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

SDL_Event WindowEvent(Uint8 which) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = which;
  return e;
}

class InputMapperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Input is static and outlives each test, so touches and keys left by the one before must be
    // cleared.
    Input::Reset();
    // A high-DPI window: 640 x 360 points, 1280 x 720 pixels.
    mapper.SetMetrics({640, 360, 1280, 720});
  }
  // Each test gets a new mapper, so finger numbers start afresh and the tests can expect exact
  // ones.
  InputMapper mapper;
};

TEST_F(InputMapperTest, TheLeftMouseButtonIsOneFingerInPixelsFromTheBottom) {
  mapper.Handle(MouseButton(true, 100, 50));
  // Handled events show in Input once the next frame begins, so each step here is handle, begin a
  // frame, then read.
  Input::BeginFrame();
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, InputMapper::MouseFingerId);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  // Points are doubled to pixels and y is flipped: x is 100 * 2 = 200 and y is 720 - 50 * 2 = 620.
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(200, 620));
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::MousePosition(), Vector2(200, 620));

  mapper.Handle(MouseMotion(110, 60));
  Input::BeginFrame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  // The new position is (220, 600), so 10 points down on the window become -20 pixels.
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(20, -20));

  mapper.Handle(MouseButton(false, 110, 60));
  Input::BeginFrame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));

  // Moving without a press moves the mouse only.
  mapper.Handle(MouseMotion(0, 0));
  Input::BeginFrame();
  EXPECT_EQ(Input::TouchCount(), 0);
  // The window's top edge is y = 720, the full pixel height.
  EXPECT_EQ(Input::MousePosition(), Vector2(0, 720));
}

TEST_F(InputMapperTest, OtherButtonsAreMouseOnlyAndMadeUpEventsAreIgnored) {
  mapper.Handle(MouseButton(true, 10, 10, SDL_BUTTON_RIGHT));
  Input::BeginFrame();
  EXPECT_EQ(Input::TouchCount(), 0);
  // The engine's number for the right button is 1, which is not SDL's own number for it.
  EXPECT_TRUE(Input::GetMouseButton(1));

  // SDL's mouse events made from touches, and touches made from the mouse.
  mapper.Handle(MouseButton(true, 10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
  // Letting these through would count one press twice, once as a touch and once as a mouse.
  mapper.Handle(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID));
  Input::BeginFrame();
  EXPECT_EQ(Input::TouchCount(), 0);
  EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(InputMapperTest, RealTouchesKeepTheirFingerAndFreedNumbersAreReused) {
  mapper.Handle(Finger(SDL_FINGERDOWN, 501, 0.25f, 0.25f));
  mapper.Handle(Finger(SDL_FINGERDOWN, 502, 0.5f, 1.0f));
  Input::BeginFrame();
  ASSERT_EQ(Input::TouchCount(), 2);
  // The engine sees small numbers given out from 1, not SDL's ids of 501 and 502.
  EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
  // Fractions scale by the pixel size: 0.25 * 1280 = 320 and 720 - 0.25 * 720 = 540. A y of 1.0 is
  // the bottom edge, 0.
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(320, 540));
  EXPECT_EQ(Input::GetTouch(1).fingerId, 2);
  EXPECT_EQ(Input::GetTouch(1).position, Vector2(640, 0));

  mapper.Handle(Finger(SDL_FINGERUP, 501, 0.25f, 0.25f));
  mapper.Handle(Finger(SDL_FINGERMOTION, 502, 0.5f, 0.5f));
  mapper.Handle(Finger(SDL_FINGERMOTION, 999, 0.1f, 0.1f));  // never went down: ignored
  Input::BeginFrame();
  // A lifted finger is still reported for one frame, as ended, and is gone in the next.
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(1).position, Vector2(640, 360));

  mapper.Handle(Finger(SDL_FINGERDOWN, 503, 0.0f, 0.0f));
  Input::BeginFrame();
  ASSERT_EQ(Input::TouchCount(), 2);
  // The new finger takes number 1, freed by 501, while 502 keeps both its number and its earlier
  // place in the list.
  EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
}

TEST_F(InputMapperTest, KeysReachTheEngineWithoutRepeats) {
  struct Case {
    SDL_Keycode sdl;
    KeyCode key;
  };
  const Case cases[] = {{SDLK_F2, KeyCode::F2},
                        {SDLK_a, KeyCode::A},
                        {SDLK_z, KeyCode::Z},
                        {SDLK_0, KeyCode::Alpha0},
                        {SDLK_9, KeyCode::Alpha9},
                        {SDLK_ESCAPE, KeyCode::Escape},
                        {SDLK_LEFT, KeyCode::LeftArrow},
                        {SDLK_RSHIFT, KeyCode::RightShift},
                        {SDLK_F12, KeyCode::F12},
                        {SDLK_CAPSLOCK, KeyCode::None}};
  // A key without a counterpart maps to None.
  for (const Case& c : cases) EXPECT_EQ(InputMapper::MapKey(c.sdl), c.key) << c.sdl;

  mapper.Handle(Key(true, SDLK_F2));
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::F2));
  // The repeat leaves the key held but must not report a second press.
  mapper.Handle(Key(true, SDLK_F2, true));
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetKey(KeyCode::F2));
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::F2));
  mapper.Handle(Key(false, SDLK_F2));
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::F2));
}

TEST_F(InputMapperTest, WindowEventsBecomeSignalsAndLosingFocusLiftsTheMouseFinger) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_EQ(mapper.Handle(quit), WindowSignal::Quit);
  // Closing the window and quitting the application arrive as different SDL events but give the
  // same signal.
  EXPECT_EQ(mapper.Handle(WindowEvent(SDL_WINDOWEVENT_CLOSE)), WindowSignal::Quit);
  EXPECT_EQ(mapper.Handle(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)), WindowSignal::FocusGained);
  EXPECT_EQ(mapper.Handle(WindowEvent(SDL_WINDOWEVENT_MINIMIZED)), WindowSignal::Minimized);
  EXPECT_EQ(mapper.Handle(WindowEvent(SDL_WINDOWEVENT_RESTORED)), WindowSignal::Restored);
  EXPECT_EQ(mapper.Handle(WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED)), WindowSignal::Resized);

  mapper.Handle(MouseButton(true, 100, 50));
  Input::BeginFrame();
  EXPECT_EQ(mapper.Handle(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST)), WindowSignal::FocusLost);
  Input::BeginFrame();
  ASSERT_EQ(Input::TouchCount(), 1);
  // The finger ends as canceled, not ended, so that the interruption can be told from a real
  // release; the mouse button is let go with it.
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
  EXPECT_FALSE(Input::GetMouseButton(0));
  // The release that may still come later is not a second lift.
  mapper.Handle(MouseButton(false, 100, 50));
  Input::BeginFrame();
  // The canceled touch has had its one frame, and the late release adds no new one.
  EXPECT_EQ(Input::TouchCount(), 0);
}

}  // namespace
