#pragma once
// Draws the 3D scene through the main camera: every active mesh renderer, lit by the main
// directional light and the camera's ambient light, and the water surfaces. Meshes are uploaded
// once (again when their version changes) and drawn instanced, one call per batch; the instance
// buffer only grows, so a steady scene allocates no GPU memory from frame to frame.
// Needs a current OpenGL 3.3 core context for its whole life.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "frontend/SceneBatcher.h"

namespace Engine::Frontend {

struct SceneRenderStats {
  int drawCalls = 0;
  int instances = 0;
};

class SceneRenderer {
 public:
  SceneRenderer();
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // Compiles the shaders and uploads the primitives; false (reason in `error`) on failure.
  bool Initialize(std::string* error);
  // Clears the framebuffer and draws the scene; `seconds` drives the water's waves.
  void Render(int pixelWidth, int pixelHeight, float seconds);
  const SceneRenderStats& Stats() const { return stats; }

 private:
  struct GpuMesh;
  GpuMesh* MeshFor(const MeshBatch& batch);
  void Upload(GpuMesh& gpu, const Mesh& mesh);
  void EnsureInstanceCapacity(size_t count);
  void DrawWater(const float* viewProjection, float seconds);
  void UploadWaterGrid();

  SceneBatcher batcher;
  SceneRenderStats stats;
  std::vector<std::unique_ptr<GpuMesh>> primitives;
  std::vector<std::unique_ptr<GpuMesh>> customMeshes;
  unsigned meshProgram = 0;
  unsigned waterProgram = 0;
  unsigned waterVao = 0;
  unsigned waterVertexBuffer = 0;
  unsigned waterIndexBuffer = 0;
  int waterIndexCount = 0;
  unsigned instanceBuffer = 0;
  size_t instanceCapacity = 0;
  struct Uniforms;
  std::unique_ptr<Uniforms> uniforms;
};

}  // namespace Engine::Frontend
