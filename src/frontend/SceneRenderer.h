#pragma once
// Draws the 3D part of a frame packet: its mesh batches, lit by the sun, the point lights and
// the camera's ambient light, its water surfaces (less the cells the ground hides:
// WaterOcclusion.h), and its world quads blended over the rest. Meshes are uploaded once (again
// when their version changes) and drawn instanced, one call per batch, or merged, one call per
// pass (MeshDrawing); the GPU buffers only grow, so a steady scene allocates no GPU memory from
// frame to frame.
// Needs the window's current GL context (Gl.h) for its whole life.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/FramePacket.h"
#include "frontend/MergedMeshes.h"
#include "frontend/WaterOcclusion.h"

namespace Engine::Frontend {

struct SceneRenderStats {
  int drawCalls = 0;
  int instances = 0;
  int waterCellsHidden = 0;  // sea cells left out as the ground hides them (WaterOcclusion.h)
};

// How the mesh batches go to the GPU; both draw the same picture.
enum class MeshDrawing {
  // One instanced call per batch: little work on the CPU, where draws and instances are cheap
  // (Mesa's software renderer on the desktop).
  Instanced,
  // Every instance's vertices written out on the CPU (MergedMeshes), one call for the opaque
  // batches and one for the transparent: where each draw and instance costs much (the browser's
  // software GPU behind WebGL).
  Merged,
};

// The platform's choice (Gl::MergeMeshBatches).
MeshDrawing PlatformMeshDrawing();

// How the renderer draws; no choice here changes the picture.
struct SceneDrawing {
  bool waterOcclusion = true;  // sea cells the ground surely hides are left out of the draw
  MeshDrawing meshes = PlatformMeshDrawing();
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
  void SetDrawing(const SceneDrawing& choice) { drawing = choice; }
  const SceneDrawing& Drawing() const { return drawing; }

 private:
  struct GpuMesh;
  GpuMesh* MeshFor(const MeshBatch& batch);
  void Upload(GpuMesh& gpu, const Mesh& mesh);
  void EnsureInstanceCapacity(size_t count);
  void DrawWater(const FramePacket& packet);
  void DrawQuads(const FramePacket& packet);
  void DrawBatchesInstanced(const FramePacket& packet);
  void DrawBatchesMerged(const FramePacket& packet);
  void UploadWaterGrid();

  SceneRenderStats stats;
  std::vector<std::unique_ptr<GpuMesh>> primitives;
  std::vector<std::unique_ptr<GpuMesh>> customMeshes;
  unsigned meshProgram = 0;
  unsigned waterProgram = 0;
  unsigned waterVao = 0;
  unsigned waterVertexBuffer = 0;
  unsigned waterIndexBuffer = 0;
  SceneDrawing drawing;
  MergedMeshes merged;  // kept between frames
  unsigned mergedVao = 0, mergedVertexBuffer = 0, mergedIndexBuffer = 0;
  size_t mergedVertexCapacity = 0, mergedIndexCapacity = 0;  // bytes the buffers hold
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
