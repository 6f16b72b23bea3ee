/*
 * Turns the overlay settings and the screen size into a button's font size and rectangle, draws
 * that button in the GUI pass and answers a click with a scene load. The static overloads work
 * from their arguments alone. The const ones feed them the current screen on every draw, so a
 * resized window is followed at once.
 */
#include "game/digging/TestingOverlay.h"

#include <cmath>

#include "engine/core/SceneManager.h"
#include "engine/gui/Gui.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Screen.h"

namespace Delvon::Digging {

int TestOverlayBase::ButtonFontSize(int textSize, float screenWidth,
                                    Engine::Vector2 referenceResolution) {
  // Truncation keeps the scale a whole number: 1920 over 1280 gives 1, so text 30 stays 30, while
  // 2560 gives 2 and text 60.
  const double scale = referenceResolution.x > 0
                           ? std::trunc(static_cast<double>(screenWidth) / referenceResolution.x)
                           : 1.0;
  return Engine::Mathf::SaturateToInt(static_cast<double>(textSize) * scale);
}

Engine::Rect TestOverlayBase::ButtonRect(Engine::Vector2 position, Engine::Vector2 scale,
                                         float screenWidth, float screenHeight) {
  return {position.x * screenWidth, position.y * screenHeight, scale.x * screenWidth,
          scale.y * screenHeight};
}

int TestOverlayBase::ButtonFontSize() const {
  return ButtonFontSize(textSize, static_cast<float>(Engine::Screen::Width()), referenceResolution);
}

Engine::Rect TestOverlayBase::ButtonRect() const {
  return ButtonRect(resetButtonPosition, resetButtonScale, static_cast<float>(Engine::Screen::Width()),
                    static_cast<float>(Engine::Screen::Height()));
}

bool TestOverlayBase::DrawButton(std::string_view label) {
  const auto size = static_cast<float>(ButtonFontSize());
  // The style lives on between draws, so its size is written only when it differs.
  if (style.fontSize != size) style.fontSize = size;
  return Engine::Gui::Button(ButtonRect(), label, style);
}

void TestingOverlay::OnGui() {
  if (hide) return;
  if (DrawButton(Label)) ReLoadScene();
}

void TestingOverlay::ReLoadScene() {
  Engine::SceneManager::LoadScene(Engine::SceneManager::ActiveScene().BuildIndex());
}

void TestingOverlay::GoToMainMenu() { Engine::SceneManager::LoadScene("MainMenu"); }

}  // namespace Delvon::Digging
