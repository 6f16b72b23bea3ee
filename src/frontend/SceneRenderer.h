#pragma once
// Draws the 3D part of a frame packet: its mesh batches, lit by the sun, the point lights and
// the camera's ambient light, its water surfaces (less the cells the ground hides:
// WaterOcclusion.h), and its world quads blended over the rest. Meshes are uploaded once (again when their version changes)
// and drawn instanced, one call per batch; the instance buffer only grows, so a steady scene
// allocates no GPU memory from frame to frame.
// Needs the window's current GL context (Gl.h) for its whole life.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/FramePacket.h"
#include "frontend/WaterOcclusion.h"

namespace Engine::Frontend {

struct SceneRenderStats {
  int drawCalls = 0;
  int instances = 0;
  int waterCellsHidden = 0;  // sea cells left out as the ground hides them (WaterOcclusion.h)
};

class SceneRenderer {
 public:
  SceneRenderer();
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // Compiles the shaders and uploads the primitives; false (reason in `error`) on failure. Quads
  // take their pictures from `sprites`, which must outlive the renderer.
  bool Initialize(class SpriteLibrary& sprites, std::string* error);
  // Clears the framebuffer to the camera's background and draws the packet's meshes and water.
  void Render(const FramePacket& packet);
  const SceneRenderStats& Stats() const { return stats; }
  // Whether sea cells the ground surely hides are left out of the draw (on by default; the
  // picture is the same either way).
  void SetWaterOcclusion(bool enabled) { waterOcclusion = enabled; }
  // Whether the mesh batches are drawn in one call per pass, their instances' vertices written
  // out on the CPU, instead of one instanced call per batch. The browser's software GPU pays
  // much per draw and per instance, Mesa's little, while writing the vertices out is time on the
  // main thread; the default is the platform's (Gl::MergeMeshBatches). The picture is the same.
  void SetMergedMeshes(bool merged) { mergeMeshes = merged; }

 private:
  struct GpuMesh;
  GpuMesh* MeshFor(const MeshBatch& batch);
  void Upload(GpuMesh& gpu, const Mesh& mesh);
  void EnsureInstanceCapacity(size_t count);
  void DrawWater(const FramePacket& packet);
  void DrawQuads(const FramePacket& packet);
  void DrawMerged(const FramePacket& packet);
  void UploadWaterGrid();

  SceneRenderStats stats;
  std::vector<std::unique_ptr<GpuMesh>> primitives;
  std::vector<std::unique_ptr<GpuMesh>> customMeshes;
  unsigned meshProgram = 0;
  unsigned waterProgram = 0;
  unsigned waterVao = 0;
  unsigned waterVertexBuffer = 0;
  unsigned waterIndexBuffer = 0;
  bool waterOcclusion = true;
  bool mergeMeshes;
  static constexpr int MergedVertexFloats = 27;
  unsigned mergedVao = 0, mergedVertexBuffer = 0, mergedIndexBuffer = 0;
  size_t mergedVertexCapacity = 0, mergedIndexCapacity = 0;  // bytes
  std::vector<float> mergedVertices;  // kept between frames
  std::vector<uint32_t> mergedIndices;
  WaterOcclusion occlusion;
  std::vector<uint32_t> waterIndices;  // the cells drawn this frame, kept between frames
  std::vector<std::pair<size_t, size_t>> waterRuns;  // each surface's first index and count
  size_t waterIndexCapacity = 0;
  // The opaque batches drawn this frame: what can hide the sea.
  struct DrawnBatch {
    const Mesh* mesh;
    uint32_t first, count;
  };
  std::vector<DrawnBatch> drawnOpaque;
  unsigned instanceBuffer = 0;
  size_t instanceCapacity = 0;
  class SpriteLibrary* sprites = nullptr;
  unsigned quadProgram = 0;
  unsigned whiteTexture = 0;  // for quads without a sprite
  unsigned quadVao = 0;
  unsigned quadVertexBuffer = 0;
  unsigned quadIndexBuffer = 0;
  size_t quadVertexCapacity = 0;     // vertices the buffer holds
  size_t quadIndexCapacity = 0;      // indices the buffer holds
  std::vector<float> quadVertices;   // kept between frames
  std::vector<uint32_t> quadIndices;
  std::vector<uint32_t> quadFirstIndex;  // each quad's first index, and one past the last
  struct Uniforms;
  std::unique_ptr<Uniforms> uniforms;
};

}  // namespace Engine::Frontend
