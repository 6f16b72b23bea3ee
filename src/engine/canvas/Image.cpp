#include "engine/canvas/Image.h"

#include <array>
#include <cmath>

#include "engine/canvas/RectTransform.h"
#include "engine/canvas/UiDrawList.h"
#include "engine/math/Mathf.h"

namespace Engine {
namespace {

// A point of the rectangle at fractions (u right, v up) of its sides, from its screen corners
// (bottom-left, top-left, top-right, bottom-right, origin bottom-left), in window pixels.
struct RectFrame {
  Vector2 origin, right, up;
  float screenHeight;

  UiVertex At(float u, float v) const {
    const Vector2 p = origin + right * u + up * v;
    return {{p.x, screenHeight - p.y}, {u, 1.0f - v}};
  }
};

// Where a ray from the centre at `degrees` clockwise from straight up leaves the unit square,
// as fractions (u, v).
Vector2 SquareEdgeAt(float degrees) {
  const float radians = degrees * Mathf::Deg2Rad;
  const float dx = std::sin(radians), dy = std::cos(radians);
  const float reach = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
  return {0.5f + dx * reach, 0.5f + dy * reach};
}

}  // namespace

void Image::SetFillAmount(float value) {
  fillAmount = std::isnan(value) ? 0.0f : Mathf::Clamp01(value);
}

void Image::AppendTo(UiDrawList& list, Color tinted) const {
  const RectTransform* rect = GetRectTransform();
  if (!rect || tinted.a <= 0.0f) return;
  const float fill = type == ImageType::Filled ? FillAmount() : 1.0f;
  if (fill <= 0.0f) return;
  const std::array<Vector2, 4> c = rect->ScreenCorners();  // bl, tl, tr, br
  const RectFrame frame{c[0], c[3] - c[0], c[1] - c[0], static_cast<float>(list.screenHeight)};
  std::vector<UiVertex>& vertices = list.vertices;

  UiCommand command;
  command.kind = UiCommandKind::Shape;
  command.color = tinted;
  command.sprite = sprite;
  command.firstVertex = static_cast<uint32_t>(vertices.size());
  if (fill >= 1.0f || type != ImageType::Filled) {
    vertices.insert(vertices.end(), {frame.At(0, 0), frame.At(0, 1), frame.At(1, 1), frame.At(1, 0)});
  } else if (fillMethod == FillMethod::Horizontal) {
    vertices.insert(vertices.end(), {frame.At(0, 0), frame.At(0, 1), frame.At(fill, 1), frame.At(fill, 0)});
  } else if (fillMethod == FillMethod::Vertical) {
    vertices.insert(vertices.end(), {frame.At(0, 0), frame.At(0, fill), frame.At(1, fill), frame.At(1, 0)});
  } else {
    // A fan from the centre: straight up, every square corner passed, then the end of the sweep.
    const float sweep = fill * 360.0f;
    vertices.push_back(frame.At(0.5f, 0.5f));
    Vector2 edge = SquareEdgeAt(0.0f);
    vertices.push_back(frame.At(edge.x, edge.y));
    for (float corner = 45.0f; corner < sweep; corner += 90.0f) {
      edge = SquareEdgeAt(corner);
      vertices.push_back(frame.At(edge.x, edge.y));
    }
    edge = SquareEdgeAt(sweep);
    vertices.push_back(frame.At(edge.x, edge.y));
  }
  command.vertexCount = static_cast<uint32_t>(vertices.size()) - command.firstVertex;
  list.commands.push_back(command);
}

}  // namespace Engine
