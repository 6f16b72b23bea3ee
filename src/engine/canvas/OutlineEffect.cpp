#include "engine/canvas/OutlineEffect.h"

#include <array>

#include "engine/canvas/RectTransform.h"
#include "engine/canvas/UiDrawList.h"

namespace Engine {

void OutlineEffect::AppendTo(UiDrawList& list, Color tinted) const {
  const RectTransform* rect = GetRectTransform();
  if (!rect || tinted.a <= 0.0f || width <= 0.0f) return;
  const Rect local = rect->LocalRect();
  const std::array<Vector2, 4> c = rect->ScreenCorners();  // bl, tl, tr, br
  const Vector2 origin = c[0], right = c[3] - c[0], up = c[1] - c[0];
  if (local.width <= 0.0f || local.height <= 0.0f) return;
  // The frame's thickness as shares of the rectangle's sides, so it turns and scales with it.
  const float du = width / local.width, dv = width / local.height;
  const auto height = static_cast<float>(list.screenHeight);
  const auto quad = [&](float u0, float v0, float u1, float v1) {
    UiCommand command;
    command.kind = UiCommandKind::Shape;
    command.color = tinted;
    command.firstVertex = static_cast<uint32_t>(list.vertices.size());
    command.vertexCount = 4;
    for (const auto& [u, v] : std::array<std::array<float, 2>, 4>{{{u0, v0}, {u0, v1}, {u1, v1}, {u1, v0}}}) {
      const Vector2 p = origin + right * u + up * v;
      list.vertices.push_back({{p.x, height - p.y}, {0.0f, 0.0f}});
    }
    list.commands.push_back(command);
  };
  quad(-du, -dv, 1.0f + du, 0.0f);         // bottom, with both corners
  quad(-du, 1.0f, 1.0f + du, 1.0f + dv);   // top, with both corners
  quad(-du, 0.0f, 0.0f, 1.0f);             // left
  quad(1.0f, 0.0f, 1.0f + du, 1.0f);       // right
}

}  // namespace Engine
