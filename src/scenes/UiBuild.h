#pragma once
// Small builders for the canvas elements the scenes lay out: a rectangle, a panel, a label and
// a button, each on a new node under a parent. Call them while a scene is being built.
#include <string>

#include "engine/canvas/TextLabel.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace Engine {
class Button;
class Canvas;
class Image;
class Node;
class RectTransform;
}  // namespace Engine

namespace Delvon::Scenes::Ui {

// The screens' shared colours.
namespace Palette {
inline const Engine::Color Window{0.10f, 0.14f, 0.22f, 0.97f};  // a window over the game
inline const Engine::Color Dim{0.0f, 0.0f, 0.0f, 0.55f};        // the game behind a window
inline const Engine::Color Gold{1.0f, 0.82f, 0.25f, 1.0f};      // coins and stars
inline const Engine::Color Go{0.22f, 0.7f, 0.32f, 1.0f};        // claim, accept, continue
inline const Engine::Color Quiet{0.3f, 0.34f, 0.46f, 1.0f};     // close, later, not now
inline const Engine::Color Blue{0.3f, 0.4f, 0.8f, 1.0f};        // the second choice
inline const Engine::Color Ink{0.04f, 0.05f, 0.09f, 1.0f};      // the rim of a text over the game
}  // namespace Palette

// Where a rectangle sits in its parent: anchors, its pivot, the pivot's offset and its size
// (added to the anchors' span, so a stretched rectangle with size 0 fills it).
struct Place {
  Engine::Vector2 anchorMin{0.5f, 0.5f};
  Engine::Vector2 anchorMax{0.5f, 0.5f};
  Engine::Vector2 pivot{0.5f, 0.5f};
  Engine::Vector2 position{};
  Engine::Vector2 size{100.0f, 100.0f};

  // Anchored at one point of the parent, with the pivot there too.
  static Place At(Engine::Vector2 anchor, Engine::Vector2 position, Engine::Vector2 size) {
    return {anchor, anchor, anchor, position, size};
  }
  // Filling the parent, `inset` canvas units in from each edge.
  static Place Fill(float inset = 0.0f) {
    return {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {-2.0f * inset, -2.0f * inset}};
  }
};

Engine::RectTransform* AddRect(Engine::Node* node, const Place& place);
// A node with a rectangle.
Engine::Node* Rect(const std::string& name, Engine::Node* parent, const Place& place);
// A plain (or pictured) image; not a raycast target unless `touchable`.
Engine::Image* Panel(const std::string& name, Engine::Node* parent, const Place& place, Engine::Color color,
                     bool touchable = false, const std::string& sprite = {});
Engine::TextLabel* Label(const std::string& name, Engine::Node* parent, const Place& place, const std::string& text,
                         float fontSize, Engine::Color color = Engine::Color::White(),
                         Engine::TextAnchor alignment = Engine::TextAnchor::MiddleCenter);
// Gives a label a dark rim around its letters (TextLabel::outlineWidth), so that a light text
// over the game reads on sunlit grass and sand as well as by night. Returns the label.
Engine::TextLabel* Outlined(Engine::TextLabel* label, float width = 3.0f, Engine::Color color = Palette::Ink);
// An image that takes the touches and a button on it, with a centred caption when `text` is not
// empty or `caption` asks for the label.
Engine::Button* ButtonNode(const std::string& name, Engine::Node* parent, const Place& place, Engine::Color color,
                           const std::string& text, float fontSize, Engine::TextLabel** caption = nullptr);
// A screen-space canvas root scaled so that the reference area just fits on the screen: a
// 720 x 720 square keeps a 1280 x 720 screen at one unit a pixel and gives a portrait phone a
// canvas 720 units wide, so one layout serves both orientations.
Engine::Canvas* ScreenCanvas(const std::string& name, int sortingOrder,
                             Engine::Vector2 referenceResolution = {720.0f, 720.0f});
// A canvas of its own layer filling `parent`'s rectangle, so that it can be switched and
// scaled on its own.
Engine::Canvas* NestedCanvas(const std::string& name, Engine::Node* parent, int sortingOrder);

}  // namespace Delvon::Scenes::Ui
