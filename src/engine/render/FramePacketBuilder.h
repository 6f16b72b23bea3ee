#pragma once
// Fills a frame packet from the scene: the main camera (the active and enabled camera of lowest
// depth) seen at the frame's aspect, the main directional light as the sun, the point lights
// nearest the camera, every active mesh renderer the camera sees (MeshBatcher), the water
// surfaces placed where the camera looks, the quads of every world drawable sorted far to near,
// the UI of every active canvas in draw order, and the immediate-mode GUI layered among the
// canvases by sorting order. Keeps its buffers from frame to frame.
#include <vector>

#include "engine/render/FramePacket.h"
#include "engine/render/MeshBatcher.h"

namespace Engine {

class FramePacketBuilder {
 public:
  // `seconds` is the unscaled time the water's waves follow.
  void Build(FramePacket& packet, int pixelWidth, int pixelHeight, float seconds);

 private:
  void AddQuads(FramePacket& packet);
  void AddPointLights(FramePacket& packet);
  void AddUiRuns(FramePacket& packet);

  struct NearLight {
    float distance;  // squared, to the camera
    uint32_t order;  // enable order, kept for equal distances
    PointLightDraw light;
  };
  struct CanvasLayer {
    int sortingOrder;
    uint32_t end;  // one past its last command in the UI list
  };
  MeshBatcher batcher;
  std::vector<NearLight> lights;
  std::vector<CanvasLayer> canvasLayers;
  std::vector<int> guiOrders;
};

}  // namespace Engine
