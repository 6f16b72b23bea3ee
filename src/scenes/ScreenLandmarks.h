#pragma once
// Where the active scene shows what a player looks for, in screen pixels from the bottom left
// (the engine's screen): the joystick, the character's body and a patch of open island ground,
// each with the colours its meshes are drawn in, and the privacy gate's accept button while the
// gate is up. Tools that check a picture of the game (the window test, the browser page's test)
// sample it there.
#include <optional>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Delvon::Scenes {

struct ScreenLandmarks {
  std::optional<Engine::Vector2> knob;     // the joystick knob's centre
  std::optional<Engine::Rect> joystick;    // the joystick's base
  std::optional<Engine::Vector3> player;   // the character's position in the world
  std::optional<Engine::Vector2> character;  // the middle of its biggest part (its body)
  std::vector<Engine::Color> characterColors;
  // The middle of an island tile away from the character, with nothing else standing on it,
  // outside the joystick and below the top sixth of the screen (the HUD).
  std::optional<Engine::Vector2> land;
  std::vector<Engine::Color> landColors;
  std::optional<Engine::Vector2> consentAccept;
};

// The landmarks of the active scene, seen through the main camera.
ScreenLandmarks FindScreenLandmarks();

}  // namespace Delvon::Scenes
