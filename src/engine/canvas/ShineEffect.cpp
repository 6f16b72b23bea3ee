/*
 * Turns elapsed game time into the position of a slanted band and appends its visible part as one
 * shape. Play() and Reset() stamp the start time, and Location() derives the progress from it.
 * AppendTo() builds the band in fractions of the rectangle, clips it to the left and right sides
 * and maps the result onto the screen corners.
 */
#include "engine/canvas/ShineEffect.h"

#include <array>
#include <cmath>

#include "engine/canvas/RectTransform.h"
#include "engine/canvas/UiDrawList.h"
#include "engine/core/Time.h"

namespace Engine {
namespace {

struct Uv {
  float u, v;
};

// Keeps the part of a convex polygon with u >= edge (keepAbove) or u <= edge.
int ClipU(const Uv* in, int count, float edge, bool keepAbove, Uv* out) {
  int n = 0;
  for (int i = 0; i < count; ++i) {
    const Uv a = in[i], b = in[(i + 1) % count];
    const float da = keepAbove ? a.u - edge : edge - a.u;
    const float db = keepAbove ? b.u - edge : edge - b.u;
    if (da >= 0) out[n++] = a;
    // The signs differ here, so da - db cannot be zero.
    if ((da >= 0) != (db >= 0)) {
      const float t = da / (da - db);
      out[n++] = {edge, a.v + (b.v - a.v) * t};
    }
  }
  return n;
}

}  // namespace

void ShineEffect::Play() {
  playing = true;
  startTime = Time::GameTimeAsDouble();
}

void ShineEffect::Stop() { playing = false; }

void ShineEffect::Reset() {
  playing = false;
  startTime = Time::GameTimeAsDouble();
}

float ShineEffect::Location() const {
  if (!playing) return -1.0f;
  const double sweep = duration > 0.0f ? duration : 0.0;
  double elapsed = Time::GameTimeAsDouble() - startTime;
  if (loop) {
    // With a 0.6 s sweep and a 1.5 s delay the period is 2.1 s: 2.5 s wraps to 0.4 s, giving about
    // 0.67, while 1 s falls in the pause.
    const double period = sweep + std::max(0.0f, loopDelay);
    if (period <= 0.0) return -1.0f;
    elapsed = std::fmod(elapsed, period);
  }
  // A zero duration also ends here, before the division.
  if (elapsed < 0.0 || elapsed >= sweep) return -1.0f;
  return static_cast<float>(elapsed / sweep);
}

void ShineEffect::AppendTo(UiDrawList& list, Color tinted) const {
  const RectTransform* rect = GetRectTransform();
  const float at = Location();
  if (!rect || at < 0.0f || tinted.a <= 0.0f || width <= 0.0f) return;
  // The band's centre travels from fully left of the rectangle to fully right of it, its top
  // leaning right by `slant`.
  const float lean = slant;
  // With width 0.25 and slant 0.35 the centre runs from -0.3 to 1.3.
  const float travel = 1.0f + width + std::fabs(lean);
  const float centre = -0.5f * (width + std::fabs(lean)) + at * travel;
  const float left = centre - 0.5f * width - 0.5f * lean;
  const std::array<Uv, 4> band{{{left, 0.0f}, {left + lean, 1.0f}, {left + lean + width, 1.0f}, {left + width, 0.0f}}};
  // Each clip of a convex polygon adds at most one vertex, so four corners become at most six.
  Uv clipped[8], inside[8];
  int count = ClipU(band.data(), 4, 0.0f, true, clipped);
  count = ClipU(clipped, count, 1.0f, false, inside);
  if (count < 3) return;

  const std::array<Vector2, 4> c = rect->ScreenCorners();  // bl, tl, tr, br
  const Vector2 origin = c[0], right = c[3] - c[0], up = c[1] - c[0];
  const auto height = static_cast<float>(list.screenHeight);
  UiCommand command;
  command.kind = UiCommandKind::Shape;
  command.color = tinted;
  command.firstVertex = static_cast<uint32_t>(list.vertices.size());
  command.vertexCount = static_cast<uint32_t>(count);
  for (int i = 0; i < count; ++i) {
    const Vector2 p = origin + right * inside[i].u + up * inside[i].v;
    // Both y and v flip, since corners count up from the bottom and the list counts down from the
    // top.
    list.vertices.push_back({{p.x, height - p.y}, {inside[i].u, 1.0f - inside[i].v}});
  }
  list.commands.push_back(command);
}

}  // namespace Engine
