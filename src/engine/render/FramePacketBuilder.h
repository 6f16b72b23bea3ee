#pragma once
// Fills a frame packet from the scene: the main camera (the active and enabled camera of lowest
// depth) seen at the frame's aspect, the main directional light as the sun, every active mesh
// renderer the camera sees (MeshBatcher), the water surfaces placed where the camera looks, and
// the UI of every active canvas in draw order. Keeps its buffers from frame to frame.
#include "engine/render/FramePacket.h"
#include "engine/render/MeshBatcher.h"

namespace Engine {

class FramePacketBuilder {
 public:
  // `seconds` is the unscaled time the water's waves follow.
  void Build(FramePacket& packet, int pixelWidth, int pixelHeight, float seconds);

 private:
  MeshBatcher batcher;
};

}  // namespace Engine
