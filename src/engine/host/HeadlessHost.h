#pragma once
// Runs the game without a window: fixed frame times (default 1/60 s) as fast as the machine
// allows, with scripted touches, mouse and keys, focus, pause and quit. Tests, benchmarks and
// the autopilot drive the real scenes through it.
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

#include "engine/math/Vector2.h"
#include "engine/platform/Input.h"

namespace Engine {

struct HeadlessHostOptions {
  float frameTime = 1.0f / 60.0f;
  int screenWidth = 1280;
  int screenHeight = 720;
  std::optional<std::filesystem::path> dataFolder;  // else the user data folder
};

class HeadlessHost {
 public:
  explicit HeadlessHost(HeadlessHostOptions options = {});
  ~HeadlessHost();  // quits a run still going, so records are saved
  HeadlessHost(const HeadlessHost&) = delete;
  HeadlessHost& operator=(const HeadlessHost&) = delete;

  bool Start(int firstSceneIndex = 0);
  bool Start(std::string_view firstSceneName);

  void Frame();
  void Frames(int count);
  // Steps frames until `done` holds (checked before each frame) or `maxFrames` have run;
  // returns whether `done` held.
  bool RunUntil(const std::function<bool()>& done, int maxFrames);
  // Steps as many frames as cover `seconds` of unscaled time.
  void RunFor(float seconds);
  int FramesRun() const { return framesRun; }
  float FrameTime() const { return options.frameTime; }

  void SetFocus(bool hasFocus);
  void SetPause(bool paused);
  void Quit();
  bool IsRunning() const;
  bool QuitRequested() const;  // the game asked to quit

  // Scripted input, seen by the next frame.
  void TouchDown(int fingerId, Vector2 position);
  void TouchMove(int fingerId, Vector2 position);
  void TouchUp(int fingerId, Vector2 position);
  void MouseMove(Vector2 position);
  void MouseDown(Vector2 position, int button = 0);
  void MouseUp(Vector2 position, int button = 0);
  void KeyDown(KeyCode key);
  void KeyUp(KeyCode key);
  void PressKey(KeyCode key);  // down, then up a frame later

 private:
  HeadlessHostOptions options;
  int framesRun = 0;
};

}  // namespace Engine
