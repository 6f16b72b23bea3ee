// What the page shows where, for tools that look at it (the browser test): `_DelvonSceneProbe()`
// returns JSON with the joystick knob's centre, the character's body and a patch of open island
// ground in screen pixels (from the bottom left, as the engine's screen is), each with the
// colours its meshes are drawn in, the character's position on the ground, and, while the
// privacy gate of a first start is up, the centre of its accept button.
#include <emscripten.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/SceneManager.h"
#include "game/lighting/DayTimeLighting.h"
#include "scenes/ScreenLandmarks.h"

namespace {

template <class T>
void Put(nlohmann::json& out, const char* key, const std::optional<T>& value) {
  if (!value) return;
  if constexpr (std::is_same_v<T, Engine::Vector2>) out[key] = {value->x, value->y};
  if constexpr (std::is_same_v<T, Engine::Vector3>) out[key] = {value->x, value->y, value->z};
  if constexpr (std::is_same_v<T, Engine::Rect>) out[key] = {value->x, value->y, value->width, value->height};
}

nlohmann::json Colors(const std::vector<Engine::Color>& colors) {
  nlohmann::json out = nlohmann::json::array();
  for (const Engine::Color& c : colors) out.push_back({c.r, c.g, c.b});
  return out;
}

nlohmann::json Probe() {
  nlohmann::json out;
  out["night"] = DayTimeLighting::IsNight;
  out["scene"] = Engine::SceneManager::ActiveScene().Name();
  const Delvon::Scenes::ScreenLandmarks found = Delvon::Scenes::FindScreenLandmarks();
  Put(out, "consentAccept", found.consentAccept);
  Put(out, "knob", found.knob);
  Put(out, "joystick", found.joystick);
  Put(out, "player", found.player);
  if (!found.player) return out;
  out["characterColors"] = Colors(found.characterColors);
  Put(out, "character", found.character);
  if (!found.landColors.empty()) out["landColors"] = Colors(found.landColors);
  Put(out, "land", found.land);
  return out;
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const char* DelvonSceneProbe() {
  static std::string text;
  text = Probe().dump();
  return text.c_str();
}
