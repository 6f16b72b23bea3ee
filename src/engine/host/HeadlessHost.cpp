/*
 * Drives the engine runtime from code in steps of one fixed frame time, and queues made-up touch,
 * mouse and key input for it. Screen size and data folder are set on construction, before Start
 * can run. The runtime is reached through static calls, so hosts alive together share it and
 * destroying one quits it for the others.
 */
#include "engine/host/HeadlessHost.h"

#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Runtime.h"
#include "engine/io/DataFolder.h"
#include "engine/platform/Screen.h"

namespace Engine {

HeadlessHost::HeadlessHost(HeadlessHostOptions hostOptions) : options(std::move(hostOptions)) {
  // Written as a negation so that NaN, which fails every comparison, is replaced along with zero
  // and negative values; RunFor divides by this.
  if (!(options.frameTime > 0) || !std::isfinite(options.frameTime)) options.frameTime = 1.0f / 60.0f;
  Screen::SetSize(options.screenWidth, options.screenHeight);
  if (options.dataFolder) DataFolder::Set(*options.dataFolder);
}

HeadlessHost::~HeadlessHost() { Quit(); }

bool HeadlessHost::Start(int firstSceneIndex) { return Runtime::Start(firstSceneIndex); }
bool HeadlessHost::Start(std::string_view firstSceneName) { return Runtime::Start(firstSceneName); }

void HeadlessHost::Frame() {
  if (!Runtime::IsRunning()) return;
  Runtime::Frame(options.frameTime);
  ++framesRun;
}

void HeadlessHost::Frames(int count) {
  for (int i = 0; i < count; ++i) Frame();
}

bool HeadlessHost::RunUntil(const std::function<bool()>& done, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (done()) return true;
    Frame();
  }
  // Tests once more so that a condition met by the last allowed frame still counts; with maxFrames
  // at 0 this is the only test.
  return done();
}

void HeadlessHost::RunFor(float seconds) {
  // Rounds up to whole frames: 2.4 frames' worth of time runs 3. The small subtraction absorbs
  // float error, so a quotient of 30.00001 runs 30 frames, not 31.
  Frames(static_cast<int>(std::ceil(seconds / options.frameTime - 1e-4f)));
}

void HeadlessHost::SetFocus(bool hasFocus) { Runtime::SetFocus(hasFocus); }
void HeadlessHost::SetPause(bool paused) { Runtime::SetPause(paused); }
void HeadlessHost::Quit() { Runtime::Quit(); }
bool HeadlessHost::IsRunning() const { return Runtime::IsRunning(); }
bool HeadlessHost::QuitRequested() const { return Application::IsQuitRequested(); }

void HeadlessHost::TouchDown(int fingerId, Vector2 position) {
  Input::QueueTouch(fingerId, TouchPhase::Began, position);
}
void HeadlessHost::TouchMove(int fingerId, Vector2 position) {
  Input::QueueTouch(fingerId, TouchPhase::Moved, position);
}
void HeadlessHost::TouchUp(int fingerId, Vector2 position) {
  Input::QueueTouch(fingerId, TouchPhase::Ended, position);
}
void HeadlessHost::MouseMove(Vector2 position) { Input::QueueMouseMove(position); }
void HeadlessHost::MouseDown(Vector2 position, int button) {
  // The move is queued first so that the button change comes after the pointer has its new
  // position.
  Input::QueueMouseMove(position);
  Input::QueueMouseButton(button, true);
}
void HeadlessHost::MouseUp(Vector2 position, int button) {
  Input::QueueMouseMove(position);
  Input::QueueMouseButton(button, false);
}
void HeadlessHost::KeyDown(KeyCode key) { Input::QueueKey(key, true); }
void HeadlessHost::KeyUp(KeyCode key) { Input::QueueKey(key, false); }
void HeadlessHost::PressKey(KeyCode key) {
  KeyDown(key);
  KeyUp(key);
}

}  // namespace Engine
