#pragma once
// Fills a frame packet from the scene: the main camera (the active and enabled camera of lowest
// depth) seen at the frame's aspect, the main directional light as the sun, the point lights
// nearest the camera, every active mesh renderer the camera sees (MeshBatcher), the water
// surfaces placed where the camera looks, the quads of every world drawable sorted far to near,
// and the UI of every active canvas in draw order. Keeps its buffers from frame to frame.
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

  struct NearLight {
    float distance;  // squared, to the camera
    uint32_t order;  // enable order, kept for equal distances
    PointLightDraw light;
  };
  MeshBatcher batcher;
  std::vector<NearLight> lights;
};

}  // namespace Engine
