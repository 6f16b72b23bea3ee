/*
 * Walks the active canvases and turns each visible image or label into one draw command, with
 * image corners in a shared vertex array that commands refer to by first index and count.
 * Positions arrive with y up and leave with y down, so the flip happens here, once per vertex or
 * text box. Text is not measured here: its command carries a box, a pixel size and an alignment,
 * and AlignBlock and HorizontalShare can place the block once its size is known.
 */
#include "frontend/CanvasLayout.h"

#include <array>
#include <cmath>

#include "engine/canvas/Button.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/Node.h"
#include "engine/math/Mathf.h"

namespace Engine::Frontend {
namespace {

// A point of the rectangle at fractions (u right, v up) of its sides, from its screen corners
// (bottom-left, top-left, top-right, bottom-right, origin bottom-left), in window pixels.
struct RectFrame {
  // `right` and `up` are the full side vectors, not unit vectors, so a turned or scaled rectangle
  // needs no separate angle or size.
  Vector2 origin, right, up;
  float screenHeight;

  // Both y and v are flipped on the way out: (0, 1), the top-left corner, gets texture coordinates
  // (0, 0).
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
  // Stretches the direction until its longer component is 0.5, the distance from the centre to a
  // side. At 45 degrees both are about 0.707, so reach is 0.707 and the result is the corner (1,
  // 1). The larger of the two is never near zero, so the division holds.
  const float reach = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
  return {0.5f + dx * reach, 0.5f + dy * reach};
}

}  // namespace

float CanvasLayout::HorizontalShare(TextAnchor alignment) {
  switch (alignment) {
    case TextAnchor::UpperLeft:
    case TextAnchor::MiddleLeft:
    case TextAnchor::LowerLeft:
      return 0.0f;
    case TextAnchor::UpperRight:
    case TextAnchor::MiddleRight:
    case TextAnchor::LowerRight:
      return 1.0f;
    default:
      return 0.5f;
  }
}

Vector2 CanvasLayout::AlignBlock(const Rect& box, Vector2 size, TextAnchor alignment) {
  float vertical = 0.5f;
  switch (alignment) {
    case TextAnchor::UpperLeft:
    case TextAnchor::UpperCenter:
    case TextAnchor::UpperRight:
      vertical = 0.0f;
      break;
    case TextAnchor::LowerLeft:
    case TextAnchor::LowerCenter:
    case TextAnchor::LowerRight:
      vertical = 1.0f;
      break;
    default:
      break;
  }
  // A 40 wide block centred in a 100 wide box at x 10 starts at 10 + 60 * 0.5 = 40. A block larger
  // than the box makes the free space negative, so a centred one sticks out equally on both sides.
  return {box.x + (box.width - size.x) * HorizontalShare(alignment),
          box.y + (box.height - size.y) * vertical};
}

void CanvasLayout::Build(int screenHeight) {
  commands.clear();
  vertices.clear();
  for (const Canvas* canvas : Canvas::ActiveCanvases()) {
    for (const Graphic* graphic : canvas->Graphics()) {
      Color color = graphic->color;
      if (const Button* button = graphic->GetNode().GetComponentInParent<Button>();
          button && button->IsActiveAndEnabled() && !button->interactable)
        color = color * button->disabledTint;
      if (const auto* image = dynamic_cast<const Image*>(graphic)) {
        AddImage(*image, color, screenHeight);
      } else if (const auto* label = dynamic_cast<const TextLabel*>(graphic)) {
        AddText(*label, color, screenHeight);
      }
    }
  }
}

void CanvasLayout::AddImage(const Image& image, Color color, int screenHeight) {
  const RectTransform* rect = image.GetRectTransform();
  if (!rect || color.a <= 0.0f) return;
  // Image types other than Filled ignore their fill amount and are drawn whole.
  const float fill = image.type == ImageType::Filled ? image.FillAmount() : 1.0f;
  if (fill <= 0.0f) return;
  const std::array<Vector2, 4> c = rect->ScreenCorners();  // bl, tl, tr, br
  const RectFrame frame{c[0], c[3] - c[0], c[1] - c[0], static_cast<float>(screenHeight)};

  UiCommand command;
  command.kind = UiCommandKind::Shape;
  command.color = color;
  command.sprite = image.sprite;
  // Must be taken before the vertices are added; the count below is the growth of the array since
  // this point.
  command.firstVertex = static_cast<uint32_t>(vertices.size());
  if (fill >= 1.0f || image.type != ImageType::Filled) {
    vertices.insert(vertices.end(), {frame.At(0, 0), frame.At(0, 1), frame.At(1, 1), frame.At(1, 0)});
  } else if (image.fillMethod == FillMethod::Horizontal) {
    // The texture coordinates are cut along with the positions, so a partial fill crops the sprite
    // instead of squeezing it.
    vertices.insert(vertices.end(), {frame.At(0, 0), frame.At(0, 1), frame.At(fill, 1), frame.At(fill, 0)});
  } else if (image.fillMethod == FillMethod::Vertical) {
    vertices.insert(vertices.end(), {frame.At(0, 0), frame.At(0, fill), frame.At(1, fill), frame.At(1, 0)});
  } else {
    // A fan from the centre: straight up, every square corner passed, then the end of the sweep.
    const float sweep = fill * 360.0f;
    vertices.push_back(frame.At(0.5f, 0.5f));
    Vector2 edge = SquareEdgeAt(0.0f);
    vertices.push_back(frame.At(edge.x, edge.y));
    // Corners lie at 45, 135, 225 and 315 degrees. A fill of 0.25 sweeps 90 degrees and gives the
    // centre, (0.5, 1), (1, 1) and (1, 0.5). The strict comparison avoids a doubled vertex when
    // the sweep ends exactly on a corner.
    for (float corner = 45.0f; corner < sweep; corner += 90.0f) {
      edge = SquareEdgeAt(corner);
      vertices.push_back(frame.At(edge.x, edge.y));
    }
    edge = SquareEdgeAt(sweep);
    vertices.push_back(frame.At(edge.x, edge.y));
  }
  command.vertexCount = static_cast<uint32_t>(vertices.size()) - command.firstVertex;
  commands.push_back(command);
}

void CanvasLayout::AddText(const TextLabel& label, Color color, int screenHeight) {
  const RectTransform* rect = label.GetRectTransform();
  if (!rect || label.text.empty() || color.a <= 0.0f) return;
  const std::array<Vector2, 4> c = rect->ScreenCorners();
  const Rect local = rect->LocalRect();
  // Pixels per canvas unit, as the rectangle is scaled on screen.
  float scale = 0.0f;
  if (local.width > 0.0f) {
    // Side length on screen over local length: 300 pixels for 150 units gives 2, so font size 20
    // becomes 40 pixels. Measuring the side vector keeps this right for turned rectangles.
    scale = (c[3] - c[0]).Magnitude() / local.width;
  } else if (local.height > 0.0f) {
    scale = (c[1] - c[0]).Magnitude() / local.height;
  }
  // Written as a negation so that a NaN scale is rejected too.
  if (!(scale > 0.0f)) return;
  const Rect screen = rect->ScreenRect();
  UiCommand command;
  command.kind = UiCommandKind::Text;
  command.color = color;
  command.text = label.text;
  // The top edge becomes the box's y: on a 600 pixel screen, a rectangle from y 100 to 150 starts
  // at 450.
  command.box = Rect(screen.x, static_cast<float>(screenHeight) - screen.YMax(), screen.width, screen.height);
  command.pixelSize = label.fontSize * scale;
  command.alignment = label.alignment;
  commands.push_back(command);
}

}  // namespace Engine::Frontend
