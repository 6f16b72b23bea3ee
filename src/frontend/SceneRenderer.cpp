/*
 * Draws one FramePacket with OpenGL: the background, mesh batches, water and textured quads.
 * Initialize builds the programs, buffers and primitive meshes and has to succeed before Render.
 * The batches take one of two paths, instanced or merged; both get GPU copies from MeshFor, call
 * DrawWater partway and note their opaque draws in drawnOpaque, which DrawWater reads to leave out
 * hidden cells. The steps hand GL state to one another (program, vertex array, depth writes,
 * culling), so changing their order means checking what each sets and restores. The GL context
 * must be current throughout, including in the destructor.
 */
#include "frontend/SceneRenderer.h"

#include "frontend/QuadHole.h"
#include "frontend/Gl.h"
#include "frontend/GlProgram.h"
#include "frontend/SpriteLibrary.h"

#include <algorithm>
#include <cstddef>
#include <span>
#include <string_view>


namespace Engine::Frontend {
namespace {

// Lighting is worked out per vertex and the fragment shaders only pass colour on: on a software
// rasteriser the cost of a frame is almost all per pixel, and the low-poly look keeps flat faces.
const char* MeshVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 iRow0;
layout(location = 3) in vec4 iRow1;
layout(location = 4) in vec4 iRow2;
layout(location = 5) in vec4 iColor;
layout(location = 6) in vec4 aColor;
layout(location = 7) in float aLit;
uniform mat4 uViewProjection;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform int uPointCount;
uniform vec3 uPointPosition[8];
uniform vec3 uPointColor[8];
uniform float uPointRange[8];
out vec4 vColor;
void main() {
  vec4 p = vec4(aPosition, 1.0);
  vec3 world = vec3(dot(iRow0, p), dot(iRow1, p), dot(iRow2, p));
  vec4 tint = iColor * aColor;
  vec3 color = tint.rgb;
  if (aLit != 0.0) {
    mat3 m = mat3(iRow0.x, iRow1.x, iRow2.x, iRow0.y, iRow1.y, iRow2.y, iRow0.z, iRow1.z, iRow2.z);
    // For rotation times scale, the inverse transpose is m divided by the squared scales.
    vec3 scale2 = max(vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2])), vec3(1e-12));
    vec3 n = normalize(m * (aNormal / scale2));
    // Ambient a little brighter from above than from below, so faces stay apart without sun.
    vec3 light = uAmbient * (0.8 + 0.2 * n.y) + uLightColor * max(dot(n, uToLight), 0.0);
    // Point lights fade with the square of the share of their range still to go.
    for (int i = 0; i < uPointCount; ++i) {
      vec3 toPoint = uPointPosition[i] - world;
      float distance = length(toPoint);
      float fade = clamp(1.0 - distance / uPointRange[i], 0.0, 1.0);
      light += uPointColor[i] * fade * fade * max(dot(n, toPoint / max(distance, 1e-4)), 0.0);
    }
    color *= light;
  }
  vColor = vec4(color, tint.a);
  gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

const char* QuadVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// The picture multiplies the quad's colour, so a white picture leaves that colour as it is;
// DrawQuads relies on this for quads without a texture.
const char* QuadFragmentShader = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = vColor * texture(uTexture, vUv); }
)";

// Shared by the mesh and water programs: both vertex shaders put the finished colour in vColor,
// and that name and type must match on both sides for the link to succeed.
const char* ColorFragmentShader = R"(
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// The sea is a grid that follows the camera: fine where the camera looks, coarser away from it
// (grid offsets grow with the cube of the grid coordinate), and clipped to the water's square.
const char* WaterVertexShader = R"(
layout(location = 0) in vec2 aGrid;  // -1 .. 1
uniform mat4 uViewProjection;
uniform vec2 uFocus;       // world xz the grid is centred on
uniform vec4 uBounds;      // min x, min z, max x, max z of the water
uniform float uReach;      // the grid's half size in world units
uniform float uLinear;     // share of the grid offset that is linear
uniform float uHeight;
uniform float uTime;
uniform float uScale;
uniform vec3 uColor;
uniform vec3 uDeepColor;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCamera;
out vec4 vColor;
void main() {
  vec2 offset = uReach * (uLinear * aGrid + (1.0 - uLinear) * aGrid * aGrid * aGrid);
  vec2 world = clamp(uFocus + offset, uBounds.xy, uBounds.zw);
  vec2 p = world / uScale;
  float t = uTime;
  // Three crossing swells; their slopes tilt the normal.
  vec2 slope = vec2(0.9, 0.0) * cos(p.x * 0.9 + t * 1.1) * 0.5
             + vec2(0.0, 1.3) * cos(p.y * 1.3 - t * 0.8) * 0.4
             + vec2(0.6, 0.6) * cos((p.x + p.y) * 0.6 + t * 0.6) * 0.3;
  vec3 n = normalize(vec3(-slope.x * 0.12, 1.0, -slope.y * 0.12));
  vec3 position = vec3(world.x, uHeight, world.y);
  vec3 toEye = normalize(uCamera - position);
  float facing = clamp(dot(n, toEye), 0.0, 1.0);
  vec3 base = mix(uDeepColor, uColor, 0.35 + 0.65 * facing);
  vec3 lit = base * (uAmbient + uLightColor * max(dot(n, uToLight), 0.0));
  vec3 halfway = normalize(uToLight + toEye);
  lit += uLightColor * pow(max(dot(n, halfway), 0.0), 60.0) * 0.5;
  // Far off the cells are coarse: settle into the plain deep colour there.
  float far = smoothstep(0.35, 0.9, length(offset) / uReach);
  vColor = vec4(mix(lit, uDeepColor * (uAmbient + uLightColor * max(uToLight.y, 0.0)), far), 1.0);
  gl_Position = uViewProjection * vec4(position, 1.0);
}
)";

// Vertices along each side: few triangles, cheap to raster.
constexpr int WaterGrid = WaterGridLayout::Vertices;

}  // namespace

// The GPU copy of one mesh, with what is needed to tell whether it is still the right one: the
// address, owner and version that were uploaded. Primitives leave the owner empty. An entry may
// only be dropped while the context is current, since the destructor deletes GL objects.
struct SceneRenderer::GpuMesh {
  const Mesh* mesh = nullptr;
  std::weak_ptr<const Mesh> owner;
  uint32_t version = 0;
  GLuint vao = 0, vertexBuffer = 0, indexBuffer = 0;
  GLsizei indexCount = 0;
  // What the buffers hold, kept for drawing merged (MergedMeshes).
  std::vector<float> vertexData;
  std::vector<uint32_t> indices;

  ~GpuMesh() {
    if (vao) glDeleteVertexArrays(1, &vao);
    if (vertexBuffer) glDeleteBuffers(1, &vertexBuffer);
    if (indexBuffer) glDeleteBuffers(1, &indexBuffer);
  }
};

// Locations belong to one program, so a name that appears in several shaders, such as
// uViewProjection, has an entry for each. GL gives -1 for a name the program does not use, and
// setting that location does nothing.
struct SceneRenderer::Uniforms {
  GLint viewProjection, toLight, lightColor, ambient, pointCount, pointPosition, pointColor, pointRange;
  GLint quadViewProjection, quadTexture;
  GLint waterViewProjection, waterFocus, waterBounds, waterReach, waterLinear, waterHeight, waterTime,
      waterScale, waterColor, waterDeep, waterToLight, waterLightColor, waterAmbient, waterCamera;
};

MeshDrawing PlatformMeshDrawing() { return Gl::MergeMeshBatches ? MeshDrawing::Merged : MeshDrawing::Instanced; }

SceneRenderer::SceneRenderer() = default;

// Clearing the mesh lists runs each GpuMesh destructor, which deletes its own GL objects; the
// other names are deleted here. A name that is still 0 is skipped, so this also works after an
// Initialize that stopped halfway.
SceneRenderer::~SceneRenderer() {
  primitives.clear();
  customMeshes.clear();
  if (instanceBuffer) glDeleteBuffers(1, &instanceBuffer);
  if (waterVao) glDeleteVertexArrays(1, &waterVao);
  if (waterVertexBuffer) glDeleteBuffers(1, &waterVertexBuffer);
  if (waterIndexBuffer) glDeleteBuffers(1, &waterIndexBuffer);
  if (meshProgram) glDeleteProgram(meshProgram);
  if (waterProgram) glDeleteProgram(waterProgram);
  if (quadProgram) glDeleteProgram(quadProgram);
  if (whiteTexture) glDeleteTextures(1, &whiteTexture);
  if (quadVao) glDeleteVertexArrays(1, &quadVao);
  if (quadVertexBuffer) glDeleteBuffers(1, &quadVertexBuffer);
  if (quadIndexBuffer) glDeleteBuffers(1, &quadIndexBuffer);
  if (mergedVao) glDeleteVertexArrays(1, &mergedVao);
  if (mergedVertexBuffer) glDeleteBuffers(1, &mergedVertexBuffer);
  if (mergedIndexBuffer) glDeleteBuffers(1, &mergedIndexBuffer);
}

// Builds what lasts from frame to frame. A program that fails to link ends it at once with false,
// and the names made so far are left for the destructor. The instance buffer has to be generated
// before the primitives are uploaded, because Upload binds it.
bool SceneRenderer::Initialize(SpriteLibrary& spriteLibrary, std::string* error) {
  sprites = &spriteLibrary;
  meshProgram = Gl::LinkProgram(MeshVertexShader, ColorFragmentShader, error);
  if (!meshProgram) return false;
  waterProgram = Gl::LinkProgram(WaterVertexShader, ColorFragmentShader, error);
  if (!waterProgram) return false;
  quadProgram = Gl::LinkProgram(QuadVertexShader, QuadFragmentShader, error);
  if (!quadProgram) return false;
  uniforms = std::make_unique<Uniforms>();
  Uniforms& u = *uniforms;
  u.viewProjection = glGetUniformLocation(meshProgram, "uViewProjection");
  u.toLight = glGetUniformLocation(meshProgram, "uToLight");
  u.lightColor = glGetUniformLocation(meshProgram, "uLightColor");
  u.ambient = glGetUniformLocation(meshProgram, "uAmbient");
  u.pointCount = glGetUniformLocation(meshProgram, "uPointCount");
  u.pointPosition = glGetUniformLocation(meshProgram, "uPointPosition");
  u.pointColor = glGetUniformLocation(meshProgram, "uPointColor");
  u.pointRange = glGetUniformLocation(meshProgram, "uPointRange");
  u.quadViewProjection = glGetUniformLocation(quadProgram, "uViewProjection");
  u.quadTexture = glGetUniformLocation(quadProgram, "uTexture");
  // Quads that name no sprite take a white picture: times 1 their colour is exact, and one
  // sampler state for all quads is one shader variant for the software renderer to compile.
  glGenTextures(1, &whiteTexture);
  glBindTexture(GL_TEXTURE_2D, whiteTexture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  {
    const uint8_t white[4 * 4] = {255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The minifying filter set above reads mip levels, and a texture with a missing level is
    // incomplete and samples as black, so the 1 x 1 level below 2 x 2 is given as well.
    glTexImage2D(GL_TEXTURE_2D, 1, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  }
  glGenVertexArrays(1, &quadVao);
  glGenBuffers(1, &quadVertexBuffer);
  glGenBuffers(1, &quadIndexBuffer);
  const auto water = [this](const char* name) { return glGetUniformLocation(waterProgram, name); };
  u.waterViewProjection = water("uViewProjection");
  u.waterFocus = water("uFocus");
  u.waterBounds = water("uBounds");
  u.waterReach = water("uReach");
  u.waterLinear = water("uLinear");
  u.waterHeight = water("uHeight");
  u.waterTime = water("uTime");
  u.waterScale = water("uScale");
  u.waterColor = water("uColor");
  u.waterDeep = water("uDeepColor");
  u.waterToLight = water("uToLight");
  u.waterLightColor = water("uLightColor");
  u.waterAmbient = water("uAmbient");
  u.waterCamera = water("uCamera");

  glGenBuffers(1, &instanceBuffer);
  // Uploaded in enum order, so MeshFor can use the primitive's number as the index into this list.
  for (int i = 0; i < PrimitiveTypeCount; ++i) {
    auto gpu = std::make_unique<GpuMesh>();
    Upload(*gpu, Mesh::Primitive(static_cast<PrimitiveType>(i)));
    primitives.push_back(std::move(gpu));
  }
  EnsureInstanceCapacity(1024);
  UploadWaterGrid();
  if (glGetError() != GL_NO_ERROR) {
    if (error) *error = "OpenGL reported an error while the renderer started";
    return false;
  }
  return true;
}

// Lays out WaterGrid by WaterGrid points running from -1 to 1 on both axes. The vertex shader
// turns them into world positions, so the points are uploaded once and stay as they are. With 5
// points a side, x = 1 gives 2 * 1 / 4 - 1 = -0.5.
void SceneRenderer::UploadWaterGrid() {
  std::vector<float> grid;
  grid.reserve(WaterGrid * WaterGrid * 2);
  for (int z = 0; z < WaterGrid; ++z)
    for (int x = 0; x < WaterGrid; ++x)
      grid.insert(grid.end(), {2.0f * static_cast<float>(x) / (WaterGrid - 1) - 1.0f,
                               2.0f * static_cast<float>(z) / (WaterGrid - 1) - 1.0f});
  std::vector<uint32_t> indices;
  indices.reserve((WaterGrid - 1) * (WaterGrid - 1) * 6);
  for (int z = 0; z + 1 < WaterGrid; ++z)
    for (int x = 0; x + 1 < WaterGrid; ++x) {
      // The cell's two triangles share the diagonal from i + 1 to i + WaterGrid. With 5 points a
      // side, the cell at x = 1, z = 2 has i = 11 and gives 11, 16, 12 and 12, 16, 17.
      const auto i = static_cast<uint32_t>(z * WaterGrid + x);
      indices.insert(indices.end(), {i, i + WaterGrid, i + 1, i + 1, i + WaterGrid, i + WaterGrid + 1});
    }
  glGenVertexArrays(1, &waterVao);
  glGenBuffers(1, &waterVertexBuffer);
  glGenBuffers(1, &waterIndexBuffer);
  glBindVertexArray(waterVao);
  glBindBuffer(GL_ARRAY_BUFFER, waterVertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(grid.size() * sizeof(float)), grid.data(),
               GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
  // The index buffer binding is stored in the vertex array that is bound now. DrawWater depends on
  // that: it binds waterVao alone and then writes to the index buffer through it.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, waterIndexBuffer);
  // Rewritten each frame with the cells that may show.
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
               indices.data(), GL_DYNAMIC_DRAW);
  waterIndexCapacity = indices.size();
  glBindVertexArray(0);
}

// Fills or refills the GPU copy of a mesh and records which mesh and version it now holds. It
// leaves no vertex array bound and the array buffer set to instanceBuffer, so callers have to bind
// their own again afterwards.
void SceneRenderer::Upload(GpuMesh& gpu, const Mesh& mesh) {
  if (!gpu.vao) {
    glGenVertexArrays(1, &gpu.vao);
    glGenBuffers(1, &gpu.vertexBuffer);
    glGenBuffers(1, &gpu.indexBuffer);
  }
  gpu.mesh = &mesh;
  gpu.version = mesh.version;
  // Position, normal and colour per vertex.
  constexpr int Floats = MergedMeshes::MeshVertexFloats;
  std::vector<float>& interleaved = gpu.vertexData;
  interleaved.clear();
  interleaved.reserve(mesh.vertices.size() * Floats);
  for (size_t i = 0; i < mesh.vertices.size(); ++i) {
    const Vector3 p = mesh.vertices[i];
    // Short or absent normal and colour lists are filled in per vertex: up for the normal, and
    // white for the colour, which leaves the instance's colour unchanged in the shader's product.
    const Vector3 n = i < mesh.normals.size() ? mesh.normals[i] : Vector3::Up();
    const Color c = i < mesh.colors.size() ? mesh.colors[i] : Color::White();
    interleaved.insert(interleaved.end(), {p.x, p.y, p.z, n.x, n.y, n.z, c.r, c.g, c.b, c.a});
  }
  std::vector<uint32_t>& indices = gpu.indices;
  indices.clear();
  indices.reserve(mesh.triangles.size());
  // An index outside the vertex list becomes 0, so that the draw does not read past the vertex
  // data. Indices are replaced, not dropped, which keeps the triangles in groups of three.
  for (int index : mesh.triangles)
    indices.push_back(index >= 0 && index < mesh.VertexCount() ? static_cast<uint32_t>(index) : 0u);

  glBindVertexArray(gpu.vao);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)),
               interleaved.data(), GL_STATIC_DRAW);
  // 10 floats of 4 bytes make a stride of 40: position at byte 0, normal at 12, colour at 24. The
  // locations 0, 1 and 6 are those fixed in the mesh vertex shader.
  const GLsizei stride = Floats * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(6);
  glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
               indices.data(), GL_STATIC_DRAW);
  gpu.indexCount = static_cast<GLsizei>(indices.size());
  // The instance attributes read the shared instance buffer; their offsets are set per draw.
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
  // A divisor of 1 moves these attributes on once per instance instead of once per vertex.
  // Location 7, the lit flag, is left disabled, so it takes the constant value that
  // DrawBatchesInstanced sets for each batch.
  for (GLuint a = 2; a <= 5; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribDivisor(a, 1);
  }
  glBindVertexArray(0);
}

// Finds the GPU copy for a batch, uploading it on first use and again when the mesh's version has
// changed. Primitives are recognised by address and are not checked for changes; other meshes need
// a living owner. Null is returned when that is gone, which the callers treat as nothing to draw.
SceneRenderer::GpuMesh* SceneRenderer::MeshFor(const MeshBatch& batch) {
  for (int i = 0; i < PrimitiveTypeCount; ++i)
    if (batch.mesh == &Mesh::Primitive(static_cast<PrimitiveType>(i)))
      return primitives[static_cast<size_t>(i)].get();
  const std::shared_ptr<const Mesh> owner = batch.owner.lock();
  if (!owner) return nullptr;
  for (auto& gpu : customMeshes) {
    // The address alone is not enough: a new mesh can be allocated where a destroyed one was, so
    // the owner has to be the same too.
    if (gpu->mesh != batch.mesh || gpu->owner.lock() != owner) continue;
    if (gpu->version != owner->version) Upload(*gpu, *owner);
    return gpu.get();
  }
  auto gpu = std::make_unique<GpuMesh>();
  gpu->owner = owner;
  Upload(*gpu, *owner);
  customMeshes.push_back(std::move(gpu));
  return customMeshes.back().get();
}

// Grows the shared instance buffer by doubling, so 3000 instances make it 4096. The new storage
// has no contents, so this has to come before the frame's instances are written.
void SceneRenderer::EnsureInstanceCapacity(size_t count) {
  if (count <= instanceCapacity) return;
  size_t capacity = std::max<size_t>(instanceCapacity, 1024);
  while (capacity < count) capacity *= 2;
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity * sizeof(MeshInstance)), nullptr,
               GL_DYNAMIC_DRAW);
  instanceCapacity = capacity;
}

// Draws one frame from the packet. Without a camera it gets only the background and its statistics
// stay at zero; otherwise blending is off and depth writes are on again at the end.
void SceneRenderer::Render(const FramePacket& packet) {
  stats = {};
  glViewport(0, 0, packet.pixelWidth, packet.pixelHeight);
  const Color background = packet.camera.background;
  // glClear obeys the depth mask, so with depth writes still off the old depth values would
  // survive into this frame.
  glDepthMask(GL_TRUE);
  glClearColor(background.r, background.g, background.b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (!packet.hasCamera) return;

  // Meshes whose owners are gone give their GPU buffers back.
  std::erase_if(customMeshes, [](const std::unique_ptr<GpuMesh>& gpu) { return gpu->owner.expired(); });

  const Matrix4x4& viewProjection = packet.camera.viewProjection;
  const Vector3 toLight = packet.sun.toLight;
  const Color sunColor = packet.sun.color;
  const Color ambient = packet.camera.ambient;
  const Uniforms& u = *uniforms;

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // Front faces turn clockwise on screen: see Mesh.h for the winding and Matrix4x4.h for the
  // left-handed frame that keeps it.
  glFrontFace(GL_CW);
  glDisable(GL_BLEND);

  glUseProgram(meshProgram);
  glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, viewProjection.m.data());
  glUniform3f(u.toLight, toLight.x, toLight.y, toLight.z);
  glUniform3f(u.lightColor, sunColor.r, sunColor.g, sunColor.b);
  glUniform3f(u.ambient, ambient.r, ambient.g, ambient.b);
  {
    // The arrays are zeroed and sent whole, but the shader reads only the first count entries. It
    // declares 8 of each, so raising MaxPointLights beyond that means raising the number in the
    // shader as well. Lights past the limit are dropped, in packet order.
    float positions[FramePacket::MaxPointLights * 3] = {}, colors[FramePacket::MaxPointLights * 3] = {};
    float ranges[FramePacket::MaxPointLights] = {};
    const int count = static_cast<int>(std::min(packet.pointLights.size(), size_t{FramePacket::MaxPointLights}));
    for (int i = 0; i < count; ++i) {
      const PointLightDraw& light = packet.pointLights[static_cast<size_t>(i)];
      positions[i * 3] = light.position.x;
      positions[i * 3 + 1] = light.position.y;
      positions[i * 3 + 2] = light.position.z;
      colors[i * 3] = light.color.r;
      colors[i * 3 + 1] = light.color.g;
      colors[i * 3 + 2] = light.color.b;
      ranges[i] = light.range;
    }
    glUniform1i(u.pointCount, count);
    glUniform3fv(u.pointPosition, FramePacket::MaxPointLights, positions);
    glUniform3fv(u.pointColor, FramePacket::MaxPointLights, colors);
    glUniform1fv(u.pointRange, FramePacket::MaxPointLights, ranges);
  }

  // Filled by whichever mesh path runs next and read by DrawWater in the middle of it, so it must
  // be empty before the first batch.
  drawnOpaque.clear();
  if (drawing.meshes == MeshDrawing::Merged)
    DrawBatchesMerged(packet);
  else
    DrawBatchesInstanced(packet);
  DrawQuads(packet);
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

// The state the transparent batches are drawn with, after the opaque ones and the water.
static void BeginTransparentPass(GLuint meshProgram) {
  // DrawWater leaves its own program in use when there is water, so the mesh program is selected
  // again. Uniform values stay with their program and need no second upload.
  glUseProgram(meshProgram);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
}

// Uploads all instances at once and then makes one call per batch, each reading its own stretch of
// the buffer. The water goes in at the first transparent batch, so the packet must list opaque
// batches first; an opaque one listed later would be drawn blended and without depth writes.
void SceneRenderer::DrawBatchesInstanced(const FramePacket& packet) {
  const auto& instances = packet.instances;
  EnsureInstanceCapacity(instances.size());
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
  if (!instances.empty())
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(instances.size() * sizeof(MeshInstance)),
                    instances.data());
  bool waterDrawn = false;
  for (const MeshBatch& batch : packet.batches) {
    if (batch.transparent && !waterDrawn) {
      // Water after the opaque meshes (what it hides is never shaded) and before the glass.
      DrawWater(packet);
      waterDrawn = true;
      BeginTransparentPass(meshProgram);
    }
    GpuMesh* gpu = MeshFor(batch);
    if (!gpu || gpu->indexCount == 0) continue;
    glBindVertexArray(gpu->vao);
    // glVertexAttribPointer records the array buffer bound at the moment it is called, and MeshFor
    // may have uploaded a mesh and changed the bindings, so it is bound again here.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    // The batch is reached by moving the attribute pointers to its first instance. An instance is
    // 16 floats, 64 bytes, so a batch starting at instance 10 has its rows at byte 640 and its
    // colour at 688.
    const size_t base = static_cast<size_t>(batch.first) * sizeof(MeshInstance);
    for (GLuint a = 0; a < 3; ++a)
      glVertexAttribPointer(
          2 + a, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
          reinterpret_cast<void*>(base + offsetof(MeshInstance, rows) + a * 4 * sizeof(float)));
    glVertexAttribPointer(5, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                          reinterpret_cast<void*>(base + offsetof(MeshInstance, color)));
    glVertexAttrib1f(7, batch.lit ? 1.0f : 0.0f);
    glDrawElementsInstanced(GL_TRIANGLES, gpu->indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(batch.count));
    ++stats.drawCalls;
    stats.instances += static_cast<int>(batch.count);
    if (!batch.transparent) drawnOpaque.push_back({gpu->mesh, batch.first, batch.count});
  }
  // With no transparent batch the loop never reached the water, so it is drawn here.
  if (!waterDrawn) DrawWater(packet);
}

void SceneRenderer::DrawBatchesMerged(const FramePacket& packet) {
  // The batches in the packet's order, which is the order their triangles are drawn in either way.
  merged.Clear();
  const std::span<const MeshInstance> instances(packet.instances);
  for (const MeshBatch& batch : packet.batches) {
    if (batch.transparent) merged.EndOpaque();
    GpuMesh* gpu = MeshFor(batch);
    if (!gpu || gpu->indexCount == 0) continue;
    // Start and length are held within the instance list, since subspan needs a range that exists:
    // with 10 instances, a batch of 5 from 8 is cut to 2, and one starting at 12 gets none.
    const size_t first = std::min<size_t>(batch.first, instances.size());
    const size_t count = std::min<size_t>(batch.count, instances.size() - first);
    merged.Append(gpu->vertexData, gpu->indices, instances.subspan(first, count), batch.lit);
    if (!batch.transparent) drawnOpaque.push_back({gpu->mesh, batch.first, batch.count});
  }
  stats.instances += merged.Instances();

  // Set up once: the vertex array remembers the layout and both buffers, and replacing a buffer's
  // storage later keeps its name, so the pointers stay valid.
  if (!mergedVao) {
    glGenVertexArrays(1, &mergedVao);
    glGenBuffers(1, &mergedVertexBuffer);
    glGenBuffers(1, &mergedIndexBuffer);
    glBindVertexArray(mergedVao);
    glBindBuffer(GL_ARRAY_BUFFER, mergedVertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mergedIndexBuffer);
    // Locations 0..7: position, normal, the instance's three rows, its colour, the vertex's
    // colour, lit (MergedMeshes' layout).
    constexpr int M = MergedMeshes::MeshVertexFloats;
    // 27 floats make a stride of 108 bytes. With M = 10 the rows start at floats 10, 14 and 18,
    // the instance colour at 22 and the lit flag at 26, where Append writes them.
    const GLsizei stride = MergedMeshes::VertexFloats * sizeof(float);
    const int sizes[8] = {3, 3, 4, 4, 4, 4, 4, 1};
    const int offsets[8] = {0, 3, M, M + 4, M + 8, M + 12, 6, M + 16};
    for (GLuint a = 0; a < 8; ++a) {
      glEnableVertexAttribArray(a);
      glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsets[a] * sizeof(float)));
    }
  }
  glBindVertexArray(mergedVao);
  glBindBuffer(GL_ARRAY_BUFFER, mergedVertexBuffer);
  const std::vector<float>& vertices = merged.Vertices();
  const std::vector<uint32_t>& indices = merged.Indices();
  const size_t vertexBytes = vertices.size() * sizeof(float), indexBytes = indices.size() * sizeof(uint32_t);
  // Capacities here are in bytes. Twice the need is allocated, so that a slowly growing scene does
  // not get new storage each frame: 1000 bytes needed makes 2000. The old contents are lost, but
  // everything is written again below.
  if (vertexBytes > mergedVertexCapacity) {
    mergedVertexCapacity = vertexBytes * 2;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mergedVertexCapacity), nullptr, GL_DYNAMIC_DRAW);
  }
  if (indexBytes > mergedIndexCapacity) {
    mergedIndexCapacity = indexBytes * 2;
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mergedIndexCapacity), nullptr, GL_DYNAMIC_DRAW);
  }
  if (vertexBytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertexBytes), vertices.data());
  if (indexBytes) glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(indexBytes), indices.data());

  const size_t opaque = merged.OpaqueIndexCount();
  if (opaque) {
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(opaque), GL_UNSIGNED_INT, nullptr);
    ++stats.drawCalls;
  }
  // Water after the opaque meshes (what it hides is never shaded) and before the glass.
  DrawWater(packet);
  if (indices.size() > opaque) {
    BeginTransparentPass(meshProgram);
    // DrawWater may have bound waterVao, so the merged one has to be bound again before drawing
    // from it.
    glBindVertexArray(mergedVao);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size() - opaque), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(opaque * sizeof(uint32_t)));
    ++stats.drawCalls;
  }
}

// Builds the vertices and triangles of all quads before the first draw, so the buffers are written
// once per frame, and then draws from them by index ranges.
void SceneRenderer::DrawQuads(const FramePacket& packet) {
  if (packet.quads.empty()) return;
  // Position, texture coordinates and colour per vertex; the packet already sorted the quads
  // far to near, and runs of one sprite go in one call. A ring's clear middle is left out.
  const Matrix4x4& viewProjection = packet.camera.viewProjection;
  // Clip coordinates divided by w run from -1 to 1 across the view, so half the picture's size
  // turns them into pixels from the centre: x = 0.5 on 1920 pixels is 480.
  const float halfWidth = 0.5f * static_cast<float>(packet.pixelWidth), halfHeight = 0.5f * static_cast<float>(packet.pixelHeight);
  const auto screen = [&](Vector3 p, bool& ok) {
    const Vector4 clip = viewProjection * Vector4(p.x, p.y, p.z, 1.0f);
    // A corner at or behind the eye has no usable screen position. Once one fails, ok stays false
    // for the rest of the quad, the size stays 0, and AppendQuad then draws the whole square.
    ok = ok && clip.w > 1e-4f;
    return ok ? Vector2(clip.x / clip.w * halfWidth, clip.y / clip.w * halfHeight) : Vector2();
  };
  quadVertices.clear();
  quadIndices.clear();
  quadFirstIndex.clear();
  // Runs of one sprite share their picture's clear middle.
  std::string_view middleOf;
  ClearMiddle middle;
  for (const WorldQuad& quad : packet.quads) {
    // Quads differ in length, 6 indices for a whole square and 60 with the hole left out, so each
    // one's start is noted for the draw calls.
    quadFirstIndex.push_back(static_cast<uint32_t>(quadIndices.size()));
    if (quadFirstIndex.size() == 1 || quad.sprite != middleOf) {
      middleOf = quad.sprite;
      middle = sprites ? sprites->ClearMiddleOf(quad.sprite) : ClearMiddle{};
    }
    // The fewest pixels from the quad's middle to an edge: half its shortest side on screen.
    bool ok = true;
    Vector2 s[4];
    for (int c = 0; c < 4; ++c) s[c] = screen(quad.corners[c], ok);
    float shortest = 0.0f;
    if (ok) {
      shortest = Vector2::Distance(s[0], s[1]);
      for (int c = 1; c < 4; ++c) shortest = std::min(shortest, Vector2::Distance(s[c], s[(c + 1) % 4]));
    }
    AppendQuad(quad, middle, 0.5f * shortest, quadVertices, quadIndices);
  }
  // One extra entry marks the end of the last quad, so quadFirstIndex[end] is valid when a run
  // reaches the end of the list.
  quadFirstIndex.push_back(static_cast<uint32_t>(quadIndices.size()));
  glBindVertexArray(quadVao);
  glBindBuffer(GL_ARRAY_BUFFER, quadVertexBuffer);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndexBuffer);
  const size_t vertexCount = quadVertices.size() / QuadVertexFloats;
  // Capacity is counted in vertices and at least doubles when it grows. The attribute pointers are
  // set along with the storage, so a change to the vertex layout has to be made here and in
  // AppendQuad together.
  if (vertexCount > quadVertexCapacity) {
    quadVertexCapacity = std::max(vertexCount, quadVertexCapacity * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quadVertexCapacity * QuadVertexFloats * sizeof(float)), nullptr,
                 GL_DYNAMIC_DRAW);
    const GLsizei stride = QuadVertexFloats * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(5 * sizeof(float)));
  }
  if (quadIndices.size() > quadIndexCapacity) {
    quadIndexCapacity = std::max(quadIndices.size(), quadIndexCapacity * 2);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(quadIndexCapacity * sizeof(uint32_t)), nullptr,
                 GL_DYNAMIC_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(quadVertices.size() * sizeof(float)),
                  quadVertices.data());
  glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(quadIndices.size() * sizeof(uint32_t)),
                  quadIndices.data());

  const Uniforms& u = *uniforms;
  glUseProgram(quadProgram);
  glUniformMatrix4fv(u.quadViewProjection, 1, GL_FALSE, packet.camera.viewProjection.m.data());
  glUniform1i(u.quadTexture, 0);
  glActiveTexture(GL_TEXTURE0);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);  // a quad shows from both sides
  size_t first = 0;
  // Only neighbours are joined, which keeps the far-to-near order: sprites A, A, B, A make three
  // calls, for quads 0 to 1, 2 and 3.
  while (first < packet.quads.size()) {
    size_t end = first + 1;
    while (end < packet.quads.size() && packet.quads[end].sprite == packet.quads[first].sprite) ++end;
    const unsigned texture = sprites ? sprites->Texture(packet.quads[first].sprite) : 0;
    glBindTexture(GL_TEXTURE_2D, texture ? texture : whiteTexture);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quadFirstIndex[end] - quadFirstIndex[first]), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<uintptr_t>(quadFirstIndex[first]) * sizeof(uint32_t)));
    ++stats.drawCalls;
    first = end;
  }
  glEnable(GL_CULL_FACE);
}

// Chooses the cells of each surface first, uploads them together, and then draws the surfaces one
// by one with their own uniforms. It has to run after the opaque batches are noted in drawnOpaque,
// and it leaves its program and vertex array bound for the caller to replace.
void SceneRenderer::DrawWater(const FramePacket& packet) {
  if (packet.water.empty()) return;
  const Vector3 toLight = packet.sun.toLight;
  const Color sunColor = packet.sun.color;
  const Color ambient = packet.camera.ambient;
  const Vector3 eye = packet.camera.eye;
  const Uniforms& u = *uniforms;

  glUseProgram(waterProgram);
  glUniformMatrix4fv(u.waterViewProjection, 1, GL_FALSE, packet.camera.viewProjection.m.data());
  glUniform3f(u.waterToLight, toLight.x, toLight.y, toLight.z);
  glUniform3f(u.waterLightColor, sunColor.r, sunColor.g, sunColor.b);
  glUniform3f(u.waterAmbient, ambient.r, ambient.g, ambient.b);
  glUniform3f(u.waterCamera, eye.x, eye.y, eye.z);
  glDisable(GL_CULL_FACE);
  // Pushed back a little, so ground exactly at the water's height stays dry instead of flickering.
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.0f, 4.0f);
  glBindVertexArray(waterVao);
  // The cells of every surface that may show, in one upload: rewriting the buffer between two
  // draws of a frame would have a software renderer finish the first before it goes on.
  waterIndices.clear();
  waterRuns.clear();
  for (const WaterDraw& water : packet.water) {
    // The opaque meshes drawn already hide what of this sea lies behind the ground.
    occlusion.Begin(packet.camera.viewProjection, eye, packet.pixelWidth, packet.pixelHeight, water.height);
    // With occlusion off no mesh is added, but Begin and AppendVisibleCells still run. Begin takes
    // this surface's height, so the meshes are added anew for each surface. The index test keeps a
    // batch that runs past the instance list from reading outside it.
    if (drawing.waterOcclusion)
      for (const DrawnBatch& batch : drawnOpaque)
        for (uint32_t i = 0; i < batch.count && batch.first + i < packet.instances.size(); ++i)
          occlusion.AddInstance(*batch.mesh, packet.instances[batch.first + i].rows);
    const size_t first = waterIndices.size();
    stats.waterCellsHidden += occlusion.AppendVisibleCells(water, waterIndices);
    waterRuns.push_back({first, waterIndices.size() - first});
  }
  if (waterIndices.size() > waterIndexCapacity) {
    waterIndexCapacity = waterIndices.size();
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(waterIndexCapacity * sizeof(uint32_t)), nullptr,
                 GL_DYNAMIC_DRAW);
  }
  if (!waterIndices.empty())
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(waterIndices.size() * sizeof(uint32_t)),
                    waterIndices.data());
  for (size_t w = 0; w < packet.water.size(); ++w) {
    const WaterDraw& water = packet.water[w];
    // Runs were pushed in packet order, so the same index fits both lists. With runs of 600 and
    // 240 indices, the second starts at index 600, which is byte 2400.
    const auto [first, count] = waterRuns[w];
    if (count == 0) continue;
    glUniform2f(u.waterFocus, water.focus.x, water.focus.y);
    glUniform4f(u.waterBounds, water.boundsMin.x, water.boundsMin.y, water.boundsMax.x, water.boundsMax.y);
    glUniform1f(u.waterReach, water.reach);
    glUniform1f(u.waterLinear, water.linear);
    glUniform1f(u.waterHeight, water.height);
    glUniform1f(u.waterTime, water.time);
    glUniform1f(u.waterScale, water.waveScale);
    glUniform3f(u.waterColor, water.color.r, water.color.g, water.color.b);
    glUniform3f(u.waterDeep, water.deepColor.r, water.deepColor.g, water.deepColor.b);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(first * sizeof(uint32_t)));
    ++stats.drawCalls;
  }
  // Both settings are put back, since the batches drawn after the water expect culling and no
  // offset.
  glDisable(GL_POLYGON_OFFSET_FILL);
  glEnable(GL_CULL_FACE);
}

}  // namespace Engine::Frontend
