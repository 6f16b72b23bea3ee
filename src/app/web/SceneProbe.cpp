// What the page shows where, for tools that look at it (the browser test): `_DelvonSceneProbe()`
// returns JSON with the joystick knob's centre, the character's body and a patch of open island
// ground in screen pixels (from the bottom left, as the engine's screen is), each with the
// colours its meshes are drawn in, the character's position on the ground, and, while the
// privacy gate of a first start is up, the centre of its accept button.
#include <emscripten.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/Node.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Screen.h"
#include "engine/visual/Camera.h"
#include "engine/visual/MeshRenderer.h"
#include "game/lighting/DayTimeLighting.h"

namespace {

using Engine::Color;
using Engine::Node;
using Engine::Vector2;
using Engine::Vector3;

const Node* FindNode(const Engine::Scene& scene, std::string_view name) {
  std::vector<const Node*> open;
  for (size_t i = 0; i < scene.RootCount(); ++i) open.push_back(scene.Root(i));
  while (!open.empty()) {
    const Node* n = open.back();
    open.pop_back();
    if (n->Name() == name) return n;
    for (size_t i = 0; i < n->ChildCount(); ++i) open.push_back(n->Child(i));
  }
  return nullptr;
}

// Every colour the renderers under `root` draw: their own, tinting their meshes' vertex colours.
nlohmann::json ColorsUnder(const Node& root) {
  std::vector<Color> colors;
  for (const auto* r : root.GetComponentsInChildren<Engine::MeshRenderer>()) {
    if (r->DrawnMesh().colors.empty()) colors.push_back(r->color);
    for (const Color& c : r->DrawnMesh().colors)
      if (std::find(colors.begin(), colors.end(), c * r->color) == colors.end()) colors.push_back(c * r->color);
  }
  nlohmann::json out = nlohmann::json::array();
  for (const Color& c : colors) out.push_back({c.r, c.g, c.b});
  return out;
}

bool OnScreen(Vector3 p) {
  return p.z > 0 && p.x >= 0 && p.y >= 0 && p.x < static_cast<float>(Engine::Screen::Width()) &&
         p.y < static_cast<float>(Engine::Screen::Height());
}

nlohmann::json Point(Vector2 p) { return {p.x, p.y}; }

nlohmann::json Probe() {
  nlohmann::json out;
  out["night"] = DayTimeLighting::IsNight;
  const Engine::Scene& scene = Engine::SceneManager::ActiveScene();
  out["scene"] = scene.Name();
  if (const Node* gate = FindNode(scene, "PrivacyPolicyCanvas"))
    if (const auto* canvas = gate->GetComponent<Engine::Canvas>(); canvas && canvas->IsEnabled() && gate->IsActiveInHierarchy())
      if (const Node* accept = FindNode(scene, "AcceptButton"))
        if (const auto* rect = accept->GetComponent<Engine::RectTransform>()) out["consentAccept"] = Point(rect->ScreenRect().Center());
  Engine::Rect joystick;
  if (const Node* knob = FindNode(scene, "JoystickKnob"))
    if (const auto* rect = knob->GetComponent<Engine::RectTransform>()) out["knob"] = Point(rect->ScreenRect().Center());
  if (const Node* base = FindNode(scene, "JoystickBase"))
    if (const auto* rect = base->GetComponent<Engine::RectTransform>()) {
      joystick = rect->ScreenRect();
      out["joystick"] = {joystick.x, joystick.y, joystick.width, joystick.height};
    }
  const Engine::Camera* camera = Engine::Camera::Main();
  const Node* player = FindNode(scene, "Player");
  if (!camera || !player) return out;
  out["player"] = {player->Position().x, player->Position().y, player->Position().z};
  out["characterColors"] = ColorsUnder(*player);
  // The middle of the character's biggest part (its body), wherever the pose has put it.
  const Engine::MeshRenderer* body = nullptr;
  float biggest = -1.0f;
  for (const auto* r : player->GetComponentsInChildren<Engine::MeshRenderer>()) {
    const Vector3 size =
        Vector3::Scale(r->DrawnMesh().BoundsMax() - r->DrawnMesh().BoundsMin(), r->GetNode().LossyScale());
    if (size.x * size.y * size.z > biggest) {
      biggest = size.x * size.y * size.z;
      body = r;
    }
  }
  if (body) {
    const Engine::Mesh& mesh = body->DrawnMesh();
    const Vector3 p =
        camera->WorldToScreenPoint(body->GetNode().TransformPoint((mesh.BoundsMin() + mesh.BoundsMax()) * 0.5f));
    if (OnScreen(p)) out["character"] = Point(Vector2(p.x, p.y));
  }
  const Node* island = FindNode(scene, "Island");
  if (!island) return out;
  // Land: the middle of a tile away from the character, with nothing else standing on it and no
  // canvas element over it.
  out["landColors"] = ColorsUnder(*island);
  std::vector<Vector3> others;
  Engine::MeshRenderer::ActiveRenderers().ForEach([&](const Engine::MeshRenderer& r) {
    if (!r.GetNode().IsDescendantOf(island)) others.push_back(r.GetNode().Position());
  });
  const float top = static_cast<float>(Engine::Screen::Height()) * 0.83f;
  for (const auto* r : island->GetComponentsInChildren<Engine::MeshRenderer>()) {
    const Vector3 surface = r->GetNode().TransformPoint({0, r->DrawnMesh().BoundsMax().y, 0});
    const Vector3 s = camera->WorldToScreenPoint(surface);
    const bool crowded = std::any_of(others.begin(), others.end(), [&](Vector3 o) {
      return Vector2::Distance(Vector2(o.x, o.z), Vector2(surface.x, surface.z)) < 2.0f;
    });
    if (!crowded && (surface - player->Position()).Magnitude() > 4.0f && OnScreen(s) &&
        !joystick.Contains(Vector2(s.x, s.y)) && s.y < top) {
      out["land"] = Point(Vector2(s.x, s.y));
      break;
    }
  }
  return out;
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const char* DelvonSceneProbe() {
  static std::string text;
  text = Probe().dump();
  return text.c_str();
}
