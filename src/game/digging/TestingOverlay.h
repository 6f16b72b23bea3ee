#pragma once
// Overlays drawn over the game for testing, one button each (the buttons come with the
// immediate-mode GUI; the layout and the actions are here).
//
// Layout of the button, from the five settings shared by every overlay:
//   font size = textSize x truncate(screen width / referenceResolution.x), 0 on a screen
//               narrower than the reference (a reference width of 0 or less counts as 1:1);
//   rectangle = (resetButtonPosition.x x W, resetButtonPosition.y x H,
//                resetButtonScale.x x W, resetButtonScale.y x H) for a W x H screen.
// Defaults: shown, textSize 30, position (30, 30), scale (200, 100), reference 1280 x 720.
// Each overlay draws its button in the immediate-mode GUI pass unless `hide` is set, with the
// engine's button style at that font size (0 draws at the GUI's default size).
#include <string_view>

#include "engine/gui/GuiStyle.h"

#include "engine/core/Component.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace Delvon::Digging {

class TestOverlayBase : public Engine::Component {
 public:
  // Settings.
  bool hide = false;
  int textSize = 30;
  Engine::Vector2 resetButtonPosition{30, 30};  // fractions of the screen width and height
  Engine::Vector2 resetButtonScale{200, 100};   // fractions of the screen width and height
  Engine::Vector2 referenceResolution{1280, 720};

  static int ButtonFontSize(int textSize, float screenWidth, Engine::Vector2 referenceResolution);
  static Engine::Rect ButtonRect(Engine::Vector2 position, Engine::Vector2 scale, float screenWidth,
                                 float screenHeight);

  // The same for this overlay's settings and the current screen.
  int ButtonFontSize() const;
  Engine::Rect ButtonRect() const;

 protected:
  // Draws the button with `label`; true when it was clicked.
  bool DrawButton(std::string_view label);

 private:
  Engine::GuiStyle style = Engine::GuiStyle::Default(Engine::GuiStyleKind::Button);
};

// The "RESET" overlay; its actions are also buttons of the tuning console.
class TestingOverlay : public TestOverlayBase {
 public:
  static constexpr std::string_view Label = "RESET";

  // Loads the active scene again by its build index (at the end of the frame).
  static void ReLoadScene();
  // Loads the scene "MainMenu" (at the end of the frame).
  static void GoToMainMenu();

  void OnGui() override;
};

}  // namespace Delvon::Digging
