#include "engine/canvas/MeshGraphic.h"

#include <algorithm>
#include <cmath>

#include "engine/canvas/RectTransform.h"
#include "engine/canvas/UiDrawList.h"
#include "engine/core/Node.h"

namespace Engine {
namespace {

// Toward the light, in the canvas frame: above, to the left and on the viewer's side.
const Vector3 LightDirection = Vector3(-0.35f, 0.45f, -0.82f).Normalized();
constexpr float Ambient = 0.55f;

}  // namespace

void MeshGraphic::OnPopulateMesh(UiVertexBuffer& vh) {
  vh.Clear();
  const RectTransform* rect = GetRectTransform();
  if (!rect) return;
  const Rect r = rect->LocalRect();
  vh.AddVert({.position = {r.XMin(), r.YMin(), 0}, .uv0 = {0, 0}});
  vh.AddVert({.position = {r.XMin(), r.YMax(), 0}, .uv0 = {0, 1}});
  vh.AddVert({.position = {r.XMax(), r.YMax(), 0}, .uv0 = {1, 1}});
  vh.AddVert({.position = {r.XMax(), r.YMin(), 0}, .uv0 = {1, 0}});
  vh.AddTriangle(0, 1, 2);
  vh.AddTriangle(2, 3, 0);
}

void MeshGraphic::Refill() const {
  const RectTransform* rect = GetRectTransform();
  const Rect size = rect ? rect->LocalRect() : Rect();
  if (!dirty && size == filledRect) return;
  // The fill is this graphic's cached geometry, not part of what callers see as its state.
  const_cast<MeshGraphic*>(this)->OnPopulateMesh(buffer);
  filledRect = size;
  dirty = false;
}

const UiVertexBuffer& MeshGraphic::Geometry() const {
  Refill();
  return buffer;
}

void MeshGraphic::AppendTo(UiDrawList& list, Color tinted) const {
  const RectTransform* rect = GetRectTransform();
  if (!rect || tinted.a <= 0.0f) return;
  Refill();
  const std::vector<UiMeshVertex>& source = buffer.Vertices();
  const std::vector<int>& triangles = buffer.Indices();
  if (source.empty() || triangles.size() < 3) return;

  const RectTransform::ScreenFrame frame = rect->GetScreenFrame();
  // Shading turns the normals with the node's rotation only: a scale (a flat pulse of depth
  // scale 0 on a parent, say) must not bend or erase them.
  const Quaternion turn = GetNode().Rotation();
  const auto height = static_cast<float>(list.screenHeight);
  UiCommand command;
  command.kind = UiCommandKind::Mesh;
  command.color = tinted;
  command.firstVertex = static_cast<uint32_t>(list.vertices.size());
  command.vertexCount = static_cast<uint32_t>(source.size());
  command.firstIndex = static_cast<uint32_t>(list.indices.size());
  for (const UiMeshVertex& v : source) {
    const Vector3 p = frame.Point(v.position);
    Color shade = v.color.ToColor();
    if (lit) {
      const Vector3 n = (turn * v.normal).Normalized();
      const float light = Ambient + (1.0f - Ambient) * std::max(0.0f, Vector3::Dot(n, LightDirection));
      shade = Color(shade.r * light, shade.g * light, shade.b * light, shade.a);
    }
    list.vertices.push_back({{p.x, height - p.y}, {v.uv0.x, 1.0f - v.uv0.y}, shade});
  }
  const int count = static_cast<int>(source.size());
  for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
    const int a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
    if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
    if (cullBackFaces) {
      // A triangle facing the viewer runs clockwise on the screen: with y down, a positive cross.
      const Vector2 pa = list.vertices[command.firstVertex + static_cast<uint32_t>(a)].position;
      const Vector2 pb = list.vertices[command.firstVertex + static_cast<uint32_t>(b)].position;
      const Vector2 pc = list.vertices[command.firstVertex + static_cast<uint32_t>(c)].position;
      const float cross = (pb.x - pa.x) * (pc.y - pa.y) - (pb.y - pa.y) * (pc.x - pa.x);
      if (cross <= 0.0f) continue;
    }
    for (const int index : {a, b, c}) list.indices.push_back(command.firstVertex + static_cast<uint32_t>(index));
  }
  command.indexCount = static_cast<uint32_t>(list.indices.size()) - command.firstIndex;
  if (command.indexCount == 0) {
    list.vertices.resize(command.firstVertex);
    return;
  }
  list.commands.push_back(command);
}

}  // namespace Engine
