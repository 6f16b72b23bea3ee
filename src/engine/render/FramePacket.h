#pragma once
// One frame as plain data for a window to draw: the camera, the sun and the point lights, the
// mesh batches with their instances, the water surfaces, the world quads (sprites, rings, lines
// and particles all come as quads), the canvases' UI draw list and the immediate-mode GUI's,
// with the order in which their stretches are layered (`uiRuns`). The engine fills it
// (FramePacketBuilder); a window only reads it, so everything that decides what is drawn runs,
// and is tested, headless. Nothing here refers to a graphics API.
//
// Coordinates: world space is the scene's (left-handed, +Y up); the UI is in window pixels with
// the origin at the top-left and y down. Strings and meshes point into the scene: a packet is
// valid until the scene next changes (draw it in the frame it was built in).
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/canvas/UiDrawList.h"
#include "engine/gui/GuiDrawList.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/visual/Matrix4x4.h"
#include "engine/visual/Mesh.h"

namespace Engine {

// One drawn copy of a mesh: the rows of its affine world matrix and its colour, laid out as a
// GPU reads per-instance attributes.
struct MeshInstance {
  float rows[12];
  float color[4];
};

// Instances of one mesh with one lighting and blending, drawn in one call.
struct MeshBatch {
  const Mesh* mesh = nullptr;
  std::weak_ptr<const Mesh> owner;  // set for meshes of their own (empty for the primitives)
  bool transparent = false;
  bool lit = true;
  uint32_t first = 0;  // into FramePacket::instances
  uint32_t count = 0;
};

struct CameraView {
  Matrix4x4 viewProjection = Matrix4x4::Identity();  // world to clip space for the frame's aspect
  Vector3 eye;                                       // world position
  Vector3 right = Vector3::Right();                  // the camera's axes in the world, unit: what
  Vector3 up = Vector3::Up();                        // a quad that faces the camera is built on
  Vector3 forward = Vector3::Forward();
  Color background{0.05f, 0.05f, 0.07f, 1.0f};       // cleared to; also without a camera
  Color ambient;                                     // lights every lit surface from all sides
};

// The sun: light arriving from `toLight` (unit, world); a clear colour when there is none.
struct SunLight {
  Vector3 toLight = Vector3::Up();
  Color color = Color::Clear();
};

// A light at a point, fading from full at its position to nothing at `range`.
struct PointLightDraw {
  Vector3 position;
  Color color;  // colour times intensity
  float range = 0.0f;
};

// A flat four-cornered piece of the world drawn with blending over what is behind it (sprites,
// rings, line segments, particles): corners in order around it, with the sprite's texture
// coordinates from `uvMin` at corners[0] to `uvMax` at corners[2] (v down), tinted by `color`;
// a plain colour when it names no sprite. Never lit, never writing depth.
struct WorldQuad {
  Vector3 corners[4];  // bottom-left, top-left, top-right, bottom-right as seen from its front
  Vector2 uvMin{0, 0};
  Vector2 uvMax{1, 1};
  Color color = Color::White();
  std::string_view sprite;
  float depth = 0.0f;  // along the camera's forward axis, for sorting far to near
  uint32_t order = 0;  // as appended, so equal depths keep it through the sort
};

// A water surface as the window draws it: a grid of `reach` half size around `focus`, clipped
// to the water's square, fine near the focus (`linear` share of the offsets grows linearly,
// the rest with the cube) and wavy by `time` and `waveScale`.
struct WaterDraw {
  Vector2 focus;        // world x, z
  Vector2 boundsMin;    // world x, z of the square's corners
  Vector2 boundsMax;
  float reach = 0.0f;
  float linear = 1.0f;
  float height = 0.0f;
  float time = 0.0f;    // seconds times the wave speed
  float waveScale = 1.0f;
  Color color;
  Color deepColor;
};

// The water grid's layout, shared by the engine (which places it) and the window (which builds
// its vertices): vertices along each side, and how far it may reach.
struct WaterGridLayout {
  static constexpr int Vertices = 21;
  static constexpr float MaxReach = 150.0f;  // world units, half size
  static constexpr float CellNear = 1.5f;    // world units between vertices at the focus
};

// A stretch of the UI, drawn in the order of `FramePacket::uiRuns`: `count` commands from
// `first` of the canvases' list (`ui`) or of the immediate-mode GUI's (`gui`).
struct UiRun {
  enum class Source : uint8_t { Canvases, Gui };
  Source source = Source::Canvases;
  uint32_t first = 0;
  uint32_t count = 0;
  friend bool operator==(const UiRun&, const UiRun&) = default;
};

struct FramePacket {
  static constexpr int MaxPointLights = 8;  // the nearest to the camera are kept

  int pixelWidth = 0;
  int pixelHeight = 0;
  float seconds = 0.0f;     // unscaled time, for effects that move while the game is paused
  bool hasCamera = false;   // without a camera only the background and the UI are drawn
  CameraView camera;
  SunLight sun;
  std::vector<PointLightDraw> pointLights;  // at most MaxPointLights
  std::vector<MeshBatch> batches;  // opaque batches first, then transparent ones far to near
  std::vector<MeshInstance> instances;
  std::vector<WaterDraw> water;
  std::vector<WorldQuad> quads;  // far to near
  UiDrawList ui;
  // The immediate-mode GUI's last repaint (null: none).
  const GuiDrawList* gui = nullptr;
  // Both lists back to front by sorting order: the canvases in their order, each GUI command at
  // its own over the canvases of its order or lower (ties among GUI commands keep their order).
  // Every command of both lists is in exactly one run.
  std::vector<UiRun> uiRuns;
};

}  // namespace Engine
