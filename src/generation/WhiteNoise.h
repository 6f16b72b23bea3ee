#pragma once
// The white-noise grid filler: every inner cell starts as 1 with a chance that can be shaped
// along x and y and by the distance from a centre. A settings object kept inside its owner.
#include "engine/math/FloatCurve.h"
#include "generation/CellGrid.h"
#include "generation/XorShift32.h"

namespace Gridwright {

struct WhiteNoise {
  // Chance that an inner cell starts as 1 (0..1 in the editor).
  float onChance = 0.5f;
  // Shape the chance by noiseCurveX(x / width) * noiseCurveY(y / height).
  bool useNoiseCurves = false;
  Engine::FloatCurve noiseCurveX;  // constant 1 on [0, 1]
  Engine::FloatCurve noiseCurveY;  // constant 1 on [0, 1]
  // Shape the chance by radianNoise(d), d the distance from the centre scaled so that it is 1
  // at the middle of an edge when the centre is in the middle.
  bool useRadialNoise = false;
  float centerX = 0.5f;  // fraction of the width (0..1 in the editor)
  float centerY = 0.5f;  // fraction of the height (0..1 in the editor)
  Engine::FloatCurve radianNoise;  // constant 1 on [0, 1]

  // A new [width, height] grid: for x from 1 to width - 2 (outer) and y from 1 to height - 2
  // (inner) one float draw r each, and the cell is 1 when r <= onChance * GetCurveNoise. The
  // outer ring stays 0; with width or height of 2 or less nothing is drawn. Logs
  // "WhiteNoise done in: " and the elapsed milliseconds.
  CellGrid GetNoise(int width, int height, Delvon::XorShift32& random) const;

  // The factor on onChance at cell (x, y); 1 when no shaping is switched on.
  float GetCurveNoise(int x, int y, int width, int height) const;

  // After an edit in the editor: onChance, centerX and centerY back inside 0..1 (a value that is
  // not a number becomes 0). Code may set values outside the ranges; only edits are limited.
  void KeepInEditorRanges();
};

}  // namespace Gridwright
