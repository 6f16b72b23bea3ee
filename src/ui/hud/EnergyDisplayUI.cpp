/*
 * Works out the energy share afresh every frame and drives the bar, the warning and the percentage
 * label from that one value.
 */
#include "ui/hud/EnergyDisplayUI.h"

#include "engine/canvas/Image.h"
#include "engine/canvas/TextLabel.h"
#include "engine/math/Format.h"
#include "engine/math/Mathf.h"
#include "game/state/EnergyLevel.h"

void EnergyDisplayUI::OnUpdate() {
  const float fraction = EnergyLevel::CurrentEnergy() / EnergyLevel::MaxEnergy();
  if (fillBar) fillBar->SetFillAmount(fraction);
  if (lowEnergyWarning) lowEnergyWarning->SetEnabled(fraction <= warningTreshold && fraction > 0.0f);

  const int percent = Engine::Mathf::RoundToInt(fraction * 100.0f);
  // The bar and the warning are already set by now: going from 45.2% to 45.4% moves the bar but
  // leaves the label at 45.
  if (percent == previousValue) return;
  if (percentageField) percentageField->text = Engine::Format("{0}%", percent);
  previousValue = percent;
}
