/*
 * Searches the active scene by node name and projects what it finds through the main camera. The
 * steps run from the least demanding to the most: the gate and joystick need only the canvas, the
 * character needs a camera and a "Player" node, and the land also needs an "Island" node. Each
 * early return therefore keeps what was found before it, and a field left empty means that
 * landmark is not to be seen.
 */
#include "scenes/ScreenLandmarks.h"

#include <algorithm>
#include <string_view>

#include "engine/canvas/Button.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/Node.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Screen.h"
#include "engine/visual/Camera.h"
#include "engine/visual/MeshRenderer.h"
#include "scenes/LevelScene.h"

namespace Delvon::Scenes {
namespace {

using Engine::Color;
using Engine::Node;
using Engine::Vector2;
using Engine::Vector3;

// Walks the tree with a stack, so the last root and the last child are visited first. With several
// nodes of one name, that order decides which is returned; inactive nodes are not skipped.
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
std::vector<Color> ColorsUnder(const Node& root) {
  std::vector<Color> colors;
  for (const auto* r : root.GetComponentsInChildren<Engine::MeshRenderer>()) {
    // A mesh without vertex colours is drawn in the renderer's colour alone.
    if (r->DrawnMesh().colors.empty()) colors.push_back(r->color);
    for (const Color& c : r->DrawnMesh().colors)
      if (std::find(colors.begin(), colors.end(), c * r->color) == colors.end()) colors.push_back(c * r->color);
  }
  return colors;
}

// The depth test comes first because a point behind the camera can still project to coordinates
// inside the screen. The right and top edges are excluded: on a 1280 wide screen x = 1280 is
// already outside.
bool OnScreen(Vector3 p) {
  return p.z > 0 && p.x >= 0 && p.y >= 0 && p.x < static_cast<float>(Engine::Screen::Width()) &&
         p.y < static_cast<float>(Engine::Screen::Height());
}

// Accepts null, so the result of FindNode can be passed straight in.
std::optional<Vector2> CentreOf(const Node* node) {
  const auto* rect = node ? node->GetComponent<Engine::RectTransform>() : nullptr;
  if (!rect) return std::nullopt;
  return rect->ScreenRect().Center();
}

}  // namespace

ScreenLandmarks FindScreenLandmarks() {
  ScreenLandmarks found;
  const Engine::Scene& scene = Engine::SceneManager::ActiveScene();
  const LevelRig& level = CurrentLevel();
  // The button is reported only while the gate is really showing; an accepted gate leaves the
  // field empty.
  if (const Engine::Canvas* gate = level.consentCanvas.TryGet();
      gate && gate->IsEnabled() && gate->GetNode().IsActiveInHierarchy())
    if (const Engine::Button* accept = level.consentAccept.TryGet()) found.consentAccept = CentreOf(&accept->GetNode());
  found.knob = CentreOf(FindNode(scene, "JoystickKnob"));
  if (const Node* base = FindNode(scene, "JoystickBase"))
    if (const auto* rect = base->GetComponent<Engine::RectTransform>()) found.joystick = rect->ScreenRect();
  const Engine::Camera* camera = Engine::Camera::Main();
  const Node* player = FindNode(scene, "Player");
  if (!camera || !player) return found;
  found.player = player->Position();
  found.characterColors = ColorsUnder(*player);
  const Engine::MeshRenderer* body = nullptr;
  // Below any real volume, so that even a flat mesh, whose volume is 0, can be chosen as the body.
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
    // The middle of the bounds is taken in the mesh's own space and then carried to the world and
    // to the screen.
    const Engine::Mesh& mesh = body->DrawnMesh();
    const Vector3 p =
        camera->WorldToScreenPoint(body->GetNode().TransformPoint((mesh.BoundsMin() + mesh.BoundsMax()) * 0.5f));
    if (OnScreen(p)) found.character = Vector2(p.x, p.y);
  }
  const Node* island = FindNode(scene, "Island");
  if (!island) return found;
  found.landColors = ColorsUnder(*island);
  std::vector<Vector3> others;
  // Everything drawn that is not part of the island, the character included. Only node positions
  // are compared, not sizes.
  Engine::MeshRenderer::ActiveRenderers().ForEach([&](const Engine::MeshRenderer& r) {
    if (!r.GetNode().IsDescendantOf(island)) others.push_back(r.GetNode().Position());
  });
  // On a 720 pixel high screen this is 600; y grows upward, so usable points lie below it.
  const float top = static_cast<float>(Engine::Screen::Height()) * 5.0f / 6.0f;
  for (const auto* r : island->GetComponentsInChildren<Engine::MeshRenderer>()) {
    // The middle of the tile's top face, where its colour can be seen, rather than the tile's
    // centre.
    const Vector3 surface = r->GetNode().TransformPoint({0, r->DrawnMesh().BoundsMax().y, 0});
    const Vector3 s = camera->WorldToScreenPoint(surface);
    // Measured along the ground only, so something floating high above the tile still crowds it.
    const bool crowded = std::any_of(others.begin(), others.end(), [&](Vector3 o) {
      return Vector2::Distance(Vector2(o.x, o.z), Vector2(surface.x, surface.z)) < 2.0f;
    });
    const bool underJoystick = found.joystick && found.joystick->Contains(Vector2(s.x, s.y));
    // The first tile to pass every test is taken; if none does, `land` stays empty.
    if (!crowded && (surface - player->Position()).Magnitude() > 4.0f && OnScreen(s) && !underJoystick && s.y < top) {
      found.land = Vector2(s.x, s.y);
      break;
    }
  }
  return found;
}

}  // namespace Delvon::Scenes
