/*
 * Rebuilds a frame packet from the live scene on each Build call. The camera view is filled in
 * first, because mesh collection, quad depths and light distances all read it; without a camera
 * those lists and the water stay empty while the sun and the UI are still written. Drawables,
 * lights and canvases append to lists that Build has emptied, and the quads and lights are sorted
 * afterwards. The UI comes last: each canvas records where its commands end, and those ends are
 * then interleaved with the GUI's commands into runs.
 */
#include "engine/render/FramePacketBuilder.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/canvas/Canvas.h"
#include "engine/core/Node.h"
#include "engine/gui/Gui.h"
#include "engine/platform/Screen.h"
#include "engine/render/WorldDrawable.h"
#include "engine/visual/Camera.h"
#include "engine/visual/Light.h"
#include "engine/visual/Water.h"

namespace Engine {
namespace {

// The grid is centred where the camera looks at the water (below the camera when it looks away
// from it) and reaches as far as the camera sees the water, so a camera looking down gets fine
// cells. Focus and reach are snapped, so the waves do not swim as the camera moves.
WaterDraw PlaceWater(const Water& water, const Camera& camera, float seconds) {
  using Grid = WaterGridLayout;
  const Vector3 eye = camera.GetNode().Position();
  const Vector3 forward = camera.GetNode().Forward();
  const Vector3 at = water.GetNode().Position();
  const float half = std::max(water.size, 0.0f) * 0.5f;
  Vector3 focus = eye;
  // Where the view axis meets the water plane: from 10 above the water with forward.y = -0.5 the
  // factor is -10 / -0.5 = 20 units along forward. A level or upward view keeps the eye itself as
  // focus, which also avoids dividing by a value near zero.
  if (forward.y < -1e-3f) focus = eye + forward * ((at.y - eye.y) / forward.y);
  float seen = 0.0f;
  for (Vector2 corner : {Vector2(0, 0), Vector2(1, 0), Vector2(0, 1), Vector2(1, 1)}) {
    const Vector3 through = camera.ScreenToWorldPoint(
        {corner.x * static_cast<float>(Screen::Width()), corner.y * static_cast<float>(Screen::Height()), 1.0f});
    const Vector3 ray = through - eye;
    // A corner ray that does not point down never reaches water below it, so it counts as the full
    // MaxReach; one corner above the horizon is enough to ask for the largest grid.
    const float distance =
        ray.y < -1e-4f ? ((eye + ray * ((at.y - eye.y) / ray.y)) - focus).Magnitude() : Grid::MaxReach;
    seen = std::max(seen, distance);
  }
  // A tenth of margin, then up to a multiple of 8: seen = 30 gives 33 and so 40. The upper limit
  // is MaxReach or the water's full side, whichever is smaller.
  const float reach = std::clamp(std::ceil(seen * 1.1f / 8.0f) * 8.0f, 8.0f, std::min(Grid::MaxReach, half * 2.0f));
  // Chosen so that cells at the focus are CellNear wide: reach 40 gives 1.5 * 20 / 80 = 0.375, and
  // the cell below is 40 * 0.375 * 2 / 20 = 1.5. For a reach under 15 the share is capped at 1 and
  // the cells get smaller than CellNear.
  const float linear = std::clamp(Grid::CellNear * (Grid::Vertices - 1) / (2.0f * reach), 0.0f, 1.0f);
  const float cell = reach * linear * 2.0f / (Grid::Vertices - 1);
  // Snaps down to whole cells, so focus.x = 10 with cells of 1.5 becomes 9.
  const float fx = std::floor(focus.x / cell) * cell, fz = std::floor(focus.z / cell) * cell;

  WaterDraw draw;
  draw.focus = {std::clamp(fx, at.x - half, at.x + half), std::clamp(fz, at.z - half, at.z + half)};
  draw.boundsMin = {at.x - half, at.z - half};
  draw.boundsMax = {at.x + half, at.z + half};
  draw.reach = reach;
  draw.linear = linear;
  draw.height = at.y;
  draw.time = seconds * water.waveSpeed;
  draw.waveScale = water.waveScale > 0.0f ? water.waveScale : 1.0f;
  draw.color = water.color;
  draw.deepColor = water.deepColor;
  return draw;
}

}  // namespace

void FramePacketBuilder::AddQuads(FramePacket& packet) {
  const CameraView& view = packet.camera;
  WorldDrawable::Active().ForEach([&](const WorldDrawable& drawable) {
    if (!drawable.IsPendingRemoval()) drawable.AppendQuads(packet.quads, view);
  });
  uint32_t order = 0;
  for (WorldQuad& quad : packet.quads) {
    // The midpoint of a diagonal stands for the whole quad, so a large quad is sorted by its
    // middle, not its nearest edge.
    const Vector3 centre = (quad.corners[0] + quad.corners[2]) * 0.5f;
    quad.depth = Vector3::Dot(centre - view.eye, view.forward);
    if (!std::isfinite(quad.depth)) quad.depth = 0.0f;  // the sort needs an order for every pair
    quad.order = order++;
  }
  // Far to near, so nearer quads blend over farther ones; equal depths keep their order (by
  // their index: a stable sort would take a buffer from the heap every frame).
  std::sort(packet.quads.begin(), packet.quads.end(), [](const WorldQuad& a, const WorldQuad& b) {
    return a.depth != b.depth ? a.depth > b.depth : a.order < b.order;
  });
}

void FramePacketBuilder::AddPointLights(FramePacket& packet) {
  lights.clear();
  PointLight::Active().ForEach([&](const PointLight& light) {
    // Written as negated comparisons so that a NaN range or intensity is rejected too.
    if (light.IsPendingRemoval() || !(light.range > 0.0f) || !(light.intensity > 0.0f)) return;
    const Vector3 at = light.GetNode().Position();
    const float distance = (at - packet.camera.eye).SqrMagnitude();
    // A distance that is not finite would break the sort's ordering, so it becomes the largest
    // float and goes last.
    lights.push_back({std::isfinite(distance) ? distance : std::numeric_limits<float>::max(),
                      static_cast<uint32_t>(lights.size()),
                      {at, light.color * light.intensity, light.range}});
  });
  // The nearest to the camera, nearest first; equal distances keep the enable order.
  std::sort(lights.begin(), lights.end(), [](const NearLight& a, const NearLight& b) {
    return a.distance != b.distance ? a.distance < b.distance : a.order < b.order;
  });
  const size_t kept = std::min(lights.size(), static_cast<size_t>(FramePacket::MaxPointLights));
  for (size_t i = 0; i < kept; ++i) packet.pointLights.push_back(lights[i].light);
}

void FramePacketBuilder::Build(FramePacket& packet, int pixelWidth, int pixelHeight, float seconds) {
  packet.pixelWidth = pixelWidth;
  packet.pixelHeight = pixelHeight;
  packet.seconds = seconds;
  packet.batches.clear();
  packet.instances.clear();
  packet.water.clear();
  packet.quads.clear();
  packet.pointLights.clear();
  packet.ui.Clear(pixelHeight);

  const Camera* camera = Camera::Main();
  packet.hasCamera = camera != nullptr;
  packet.camera = CameraView{};
  if (camera) {
    // A window of zero height would divide by zero, so the aspect falls back to 1.
    const float aspect =
        pixelHeight > 0 ? static_cast<float>(pixelWidth) / static_cast<float>(pixelHeight) : 1.0f;
    const Matrix4x4 view = camera->WorldToCameraMatrix();
    packet.camera.viewProjection = camera->ProjectionMatrix(aspect) * view;
    const Node& eye = camera->GetNode();
    packet.camera.eye = eye.Position();
    packet.camera.right = eye.Right();
    packet.camera.up = eye.Up();
    packet.camera.forward = eye.Forward();
    packet.camera.background = camera->backgroundColor;
    packet.camera.ambient = camera->ambientLight;
    batcher.Collect(packet.camera.viewProjection, view, true, packet.batches, packet.instances);
    Water::ActiveSurfaces().ForEach(
        [&](const Water& water) { packet.water.push_back(PlaceWater(water, *camera, seconds)); });
    AddQuads(packet);
    AddPointLights(packet);
  }

  packet.sun = SunLight{};
  if (const DirectionalLight* sun = DirectionalLight::Main()) {
    // Negated because the light's direction is the way it travels, while the packet stores the way
    // back to the sun.
    packet.sun.toLight = -sun->Direction();
    packet.sun.color = sun->color * sun->intensity;
  }

  canvasLayers.clear();
  for (const Canvas* canvas : Canvas::ActiveCanvases()) {
    canvas->AppendTo(packet.ui);
    // The end is cumulative over the shared list: canvases adding 3, 2 and 4 commands get ends 3,
    // 5 and 9. A canvas's start is therefore the previous end.
    canvasLayers.push_back({canvas->sortingOrder, static_cast<uint32_t>(packet.ui.commands.size())});
  }
  // Only a pointer into the GUI's own list is kept; it has to be set before AddUiRuns, which reads
  // through it.
  packet.gui = &Gui::DrawList();
  AddUiRuns(packet);
}

void FramePacketBuilder::AddUiRuns(FramePacket& packet) {
  packet.uiRuns.clear();
  const std::vector<GuiCommand>& gui = packet.gui->commands;
  // The GUI's orders, lowest first: a handful at most, so kept sorted as they are met.
  guiOrders.clear();
  for (const GuiCommand& command : gui) {
    const auto at = std::lower_bound(guiOrders.begin(), guiOrders.end(), command.sortingOrder);
    if (at == guiOrders.end() || *at != command.sortingOrder) guiOrders.insert(at, command.sortingOrder);
  }
  size_t layer = 0;
  uint32_t drawn = 0;  // UI commands already in a run
  // Emits the canvases up to and including `order` that no run holds yet, merged into one run. It
  // relies on canvasLayers ascending by sorting order and on being called with rising orders. With
  // ends 3, 5, 9 at orders 0, 0, 5, a GUI order of 2 yields commands 0 to 4, and the final call
  // yields 5 to 8.
  const auto canvasesUpTo = [&](int order) {
    while (layer < canvasLayers.size() && canvasLayers[layer].sortingOrder <= order) ++layer;
    const uint32_t end = layer > 0 ? canvasLayers[layer - 1].end : 0;
    if (end > drawn) packet.uiRuns.push_back({UiRun::Source::Canvases, drawn, end - drawn});
    drawn = end;
  };
  for (const int order : guiOrders) {
    canvasesUpTo(order);
    // Scans the whole GUI list once per distinct order, joining neighbours of that order. Command
    // orders 1, 1, 0, 1 give the run {2, 1} for order 0, then {0, 2} and {3, 1} for order 1, as
    // first index and count.
    for (uint32_t i = 0; i < gui.size();) {
      if (gui[i].sortingOrder != order) {
        ++i;
        continue;
      }
      uint32_t end = i + 1;
      while (end < gui.size() && gui[end].sortingOrder == order) ++end;
      packet.uiRuns.push_back({UiRun::Source::Gui, i, end - i});
      i = end;
    }
  }
  // Flushes the canvases above the highest GUI order, or all of them when the GUI drew nothing.
  canvasesUpTo(std::numeric_limits<int>::max());
}

}  // namespace Engine
