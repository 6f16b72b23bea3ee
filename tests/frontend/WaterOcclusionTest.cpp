#include "frontend/WaterOcclusion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

namespace {

using Engine::Matrix4x4;
using Engine::Mesh;
using Engine::Quaternion;
using Engine::Vector2;
using Engine::Vector3;
using Engine::WaterDraw;
using Engine::WaterGridLayout;
using Engine::Frontend::WaterOcclusion;

constexpr int Width = 1280, Height = 720;
constexpr float Sea = -0.35f;
constexpr int Cells = WaterGridLayout::Vertices - 1;

// A camera above and behind the origin looking down at it, as the level's does.
struct View {
  Vector3 eye{0.0f, 14.0f, -9.0f};
  Matrix4x4 viewProjection;
  View() {
    const Matrix4x4 rotation = Matrix4x4::Rotate(Quaternion::LookRotation(-eye));
    Matrix4x4 view = rotation.Transpose();
    const Vector3 back = view.MultiplyVector(-eye);
    view(0, 3) = back.x;
    view(1, 3) = back.y;
    view(2, 3) = back.z;
    viewProjection = Matrix4x4::Perspective(60.0f, static_cast<float>(Width) / Height, 0.3f, 1000.0f) * view;
  }
};

// A square of ground `size` wide at height `y`, its front face up (or down).
Mesh Square(float size, float y = 0.0f, bool up = true) {
  Mesh mesh;
  const float h = size * 0.5f;
  mesh.vertices = {{-h, y, -h}, {-h, y, h}, {h, y, h}, {h, y, -h}};
  mesh.triangles = up ? std::vector<int>{0, 1, 2, 0, 2, 3} : std::vector<int>{0, 2, 1, 0, 3, 2};
  return mesh;
}

// The rows of an instance's matrix: a translation, with a turn about +Y when `degrees` is set.
std::vector<float> Rows(Vector3 at, float degrees = 0.0f) {
  const Matrix4x4 m = Matrix4x4::TRS(at, Quaternion::AngleAxis(degrees, Vector3::Up()), Vector3::One());
  std::vector<float> rows(12);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 4; ++c) rows[static_cast<size_t>(r * 4 + c)] = m(r, c);
  return rows;
}

// A sea grid of evenly spaced cells `cell` wide centred on the origin.
WaterDraw SeaGrid(float cell) {
  WaterDraw water;
  water.reach = cell * Cells * 0.5f;
  water.linear = 1.0f;
  water.boundsMin = {-500, -500};
  water.boundsMax = {500, 500};
  water.height = Sea;
  return water;
}

// The cells left out, by their number (row by row), from the grid's index list.
std::set<int> Hidden(const std::vector<uint32_t>& indices) {
  std::set<int> hidden;
  for (int c = 0; c < Cells * Cells; ++c) hidden.insert(c);
  for (size_t i = 0; i < indices.size(); i += 6) {
    const uint32_t first = indices[i];
    hidden.erase(static_cast<int>(first / WaterGridLayout::Vertices) * Cells +
                 static_cast<int>(first % WaterGridLayout::Vertices));
  }
  return hidden;
}

// Whether a point of the sea is in the view (off it, a cell has no pixels to hide).
bool OnScreen(const View& view, float x, float z) {
  const Engine::Vector4 clip = view.viewProjection * Engine::Vector4(x, Sea, z, 1.0f);
  return clip.w > 0 && std::fabs(clip.x) < clip.w && std::fabs(clip.y) < clip.w;
}

// Where the ray from the eye to a point of the sea meets the ground's plane (y = 0).
Vector2 OnGround(const View& view, float x, float z) {
  const Vector3 p{x, Sea, z};
  const float t = view.eye.y / (view.eye.y - Sea);
  const Vector3 q = view.eye + (p - view.eye) * t;
  return {q.x, q.z};
}

struct Ground {
  std::vector<Mesh> meshes;
  std::vector<std::vector<float>> rows;
  // Whether a point of the ground's plane is on one of the squares, by at least `inset`.
  std::vector<std::pair<Vector2, float>> squares;  // centre, half size
  void Add(Mesh mesh, std::vector<float> at, Vector2 centre, float half) {
    meshes.push_back(std::move(mesh));
    rows.push_back(std::move(at));
    squares.push_back({centre, half});
  }
  bool Covers(Vector2 p, float inset) const {
    for (const auto& [c, h] : squares)
      if (std::fabs(p.x - c.x) < h - inset && std::fabs(p.y - c.y) < h - inset) return true;
    return false;
  }
};

// Runs the occlusion over the ground and checks what must hold of any answer: no cell that
// shows sea anywhere on the screen is left out. Returns the cells left out.
std::set<int> Occlude(const View& view, const Ground& ground, const WaterDraw& water, int* hiddenCount = nullptr) {
  WaterOcclusion occlusion;
  occlusion.Begin(view.viewProjection, view.eye, Width, Height, water.height);
  for (size_t i = 0; i < ground.meshes.size(); ++i) occlusion.AddInstance(ground.meshes[i], ground.rows[i].data());
  std::vector<uint32_t> indices;
  const int count = occlusion.AppendVisibleCells(water, indices);
  if (hiddenCount) *hiddenCount = count;
  EXPECT_EQ(indices.size() % 6, 0u);
  const std::set<int> hidden = Hidden(indices);
  EXPECT_EQ(static_cast<int>(hidden.size()), count);
  const float cell = 2.0f * water.reach / Cells;
  for (int c : hidden) {
    const float x0 = -water.reach + cell * static_cast<float>(c % Cells);
    const float z0 = -water.reach + cell * static_cast<float>(c / Cells);
    for (int i = 0; i <= 8; ++i)
      for (int j = 0; j <= 8; ++j) {
        const float x = x0 + cell * static_cast<float>(i) / 8, z = z0 + cell * static_cast<float>(j) / 8;
        if (!OnScreen(view, x, z)) continue;
        const Vector2 g = OnGround(view, x, z);
        EXPECT_TRUE(ground.Covers(g, -1e-3f)) << "cell " << c << " shows sea at " << g.x << ", " << g.y;
      }
  }
  return hidden;
}

// Cells whose every point lies on the ground by `inset`: these should be left out.
int CellsWellInside(const View& view, const Ground& ground, const WaterDraw& water, float inset) {
  const float cell = 2.0f * water.reach / Cells;
  int inside = 0;
  for (int c = 0; c < Cells * Cells; ++c) {
    const float x0 = -water.reach + cell * static_cast<float>(c % Cells);
    const float z0 = -water.reach + cell * static_cast<float>(c / Cells);
    bool all = true;
    for (float x : {x0, x0 + cell})
      for (float z : {z0, z0 + cell}) all = all && ground.Covers(OnGround(view, x, z), inset);
    inside += all ? 1 : 0;
  }
  return inside;
}

Ground Tiles(int from, int to, float degrees = 0.0f, std::pair<int, int> lake = {99, 99}) {
  Ground ground;
  for (int x = from; x <= to; ++x)
    for (int z = from; z <= to; ++z) {
      if (std::make_pair(x, z) == lake) continue;
      ground.Add(Square(2.0f), Rows({2.0f * x, 0, 2.0f * z}, degrees), {2.0f * x, 2.0f * z}, 1.0f);
    }
  return ground;
}

TEST(WaterOcclusion, TheSeaBehindExactTilesIsLeftOutAndNoneThatShows) {
  const View view;
  const Ground ground = Tiles(-3, 3);  // 14 x 14 units of ground
  const WaterDraw water = SeaGrid(1.0f);
  const std::set<int> hidden = Occlude(view, ground, water);
  // Every cell well inside the ground's outline goes; a cell at its edge shows sea and stays.
  EXPECT_GE(static_cast<int>(hidden.size()), CellsWellInside(view, ground, water, 0.1f));
  EXPECT_GT(hidden.size(), 100u);
}

TEST(WaterOcclusion, ALakeInTheGroundKeepsItsSea) {
  const View view;
  const Ground ground = Tiles(-3, 3, 0.0f, {0, 1});
  const WaterDraw water = SeaGrid(0.5f);
  const std::set<int> hidden = Occlude(view, ground, water);
  EXPECT_GE(static_cast<int>(hidden.size()), CellsWellInside(view, ground, water, 0.1f));
  // Cells over the lake (ground x -1..1, z 1..3) stay; Run checked that none of them went.
  EXPECT_GT(hidden.size(), 50u);
}

TEST(WaterOcclusion, GroundThatCannotHideTheSeaHidesNothing) {
  const View view;
  // The same camera seen in a mirror: x flips on screen, so the ground's front faces turn
  // counter-clockwise there and the GPU culls them.
  View mirrored;
  Matrix4x4 flip = Matrix4x4::Identity();
  flip(0, 0) = -1.0f;
  mirrored.viewProjection = flip * view.viewProjection;
  const WaterDraw water = SeaGrid(1.0f);
  struct Case {
    const char* what;
    Mesh mesh;
    const View* view;
  };
  const Case cases[] = {
      {"its front face down", Square(14.0f, 0.0f, false), &view},
      {"culled, its front face turned away on screen", Square(14.0f), &mirrored},
      {"below the sea", Square(14.0f, -1.0f), &view},
      {"at the sea's own height (the polygon offset decides there)", Square(14.0f, Sea), &view},
      {"above the eye", Square(14.0f, 20.0f), &view},
  };
  const std::vector<float> rows = Rows({});
  for (const Case& c : cases) {
    WaterOcclusion occlusion;
    occlusion.Begin(c.view->viewProjection, c.view->eye, Width, Height, water.height);
    occlusion.AddInstance(c.mesh, rows.data());
    std::vector<uint32_t> indices;
    EXPECT_EQ(occlusion.AppendVisibleCells(water, indices), 0) << c.what;
    EXPECT_EQ(indices.size(), static_cast<size_t>(Cells * Cells * 6)) << c.what;
  }
  // A square of its own in front of the sea does hide it: the cases above fail for their reason.
  Ground ground;
  ground.Add(Square(14.0f), Rows({}), {}, 7.0f);
  EXPECT_GT(Occlude(view, ground, water).size(), 50u);
}

// Whether a cell's footprint on the ground reaches across a line x = k or z = k.
bool Crosses(const View& view, const WaterDraw& water, int c, const std::vector<float>& lines) {
  const float cell = 2.0f * water.reach / Cells;
  Vector2 low{1e9f, 1e9f}, high{-1e9f, -1e9f};
  for (int i : {0, 1})
    for (int j : {0, 1}) {
      const Vector2 g = OnGround(view, -water.reach + cell * static_cast<float>(c % Cells + i),
                                 -water.reach + cell * static_cast<float>(c / Cells + j));
      low = {std::min(low.x, g.x), std::min(low.y, g.y)};
      high = {std::max(high.x, g.x), std::max(high.y, g.y)};
    }
  for (float k : lines)
    if ((low.x < k && high.x > k) || (low.y < k && high.y > k)) return true;
  return false;
}

TEST(WaterOcclusion, TilesJoinOnlyWhereTheirCornersAreTheSameBits) {
  const View view;
  const WaterDraw water = SeaGrid(0.5f);
  const std::vector<float> seams = {-5, -3, -1, 1, 3, 5};
  // Turned a quarter about +Y, a tile's matrix holds rounding (cos 90 is not 0 in floats): its
  // corners may miss its neighbours' by a rounding, where the GPU could leave a crack, so the
  // seams between such tiles count as edges of the ground and only cells inside one tile go.
  int acrossExact = 0, acrossTurned = 0, turnedHidden = 0;
  for (int c : Occlude(view, Tiles(-3, 3, 0.0f), water)) acrossExact += Crosses(view, water, c, seams) ? 1 : 0;
  for (int c : Occlude(view, Tiles(-3, 3, 90.0f), water, &turnedHidden))
    acrossTurned += Crosses(view, water, c, seams) ? 1 : 0;
  EXPECT_GT(acrossExact, 50) << "cells across the seams of exact tiles go";
  EXPECT_EQ(acrossTurned, 0) << "cells across the seams of turned tiles stay";
  EXPECT_GT(turnedHidden, 50) << "cells inside one turned tile go: its own corners are shared";

  // A matrix with a rounding-sized entry is not exact, even where its corners come out the same
  // bits as its neighbours' on the CPU: the GPU computes them its own way.
  Ground nearlyExact = Tiles(-3, 3, 0.0f);
  for (auto& rows : nearlyExact.rows) rows[2] = 1e-30f;
  int acrossNearlyExact = 0;
  for (int c : Occlude(view, nearlyExact, water)) acrossNearlyExact += Crosses(view, water, c, seams) ? 1 : 0;
  EXPECT_EQ(acrossNearlyExact, 0);
}

TEST(WaterOcclusion, AnEdgeSplitByAnotherTilesCornerIsASeam) {
  // A 4-unit tile beside two 2-unit ones: the big tile's edge runs past the small ones' shared
  // corner (a T-junction), where the GPU may leave a crack, so no cell across the seam goes.
  const View view;
  const WaterDraw water = SeaGrid(0.5f);
  Ground ground;
  ground.Add(Square(4.0f), Rows({-2, 0, 0}), {-2, 0}, 2.0f);
  ground.Add(Square(2.0f), Rows({1, 0, -1}), {1, -1}, 1.0f);
  ground.Add(Square(2.0f), Rows({1, 0, 1}), {1, 1}, 1.0f);
  const std::set<int> hidden = Occlude(view, ground, water);
  EXPECT_GT(hidden.size(), 10u);
  const float cell = 2.0f * water.reach / Cells;
  for (int c : hidden) {
    // Its ground footprint's x range must not reach across x = 0, where the seam is.
    float low = 1e9f, high = -1e9f;
    for (int i : {0, 1})
      for (int j : {0, 1}) {
        const Vector2 g = OnGround(view, -water.reach + cell * static_cast<float>(c % Cells + i),
                                   -water.reach + cell * static_cast<float>(c / Cells + j));
        low = std::min(low, g.x);
        high = std::max(high, g.x);
      }
    EXPECT_FALSE(low < 0.0f && high > 0.0f) << "cell " << c << " spans the seam";
  }
}

TEST(WaterOcclusion, WithoutOccludersEveryCellIsDrawnInTheGridsOrder) {
  const View view;
  WaterOcclusion occlusion;
  occlusion.Begin(view.viewProjection, view.eye, Width, Height, Sea);
  std::vector<uint32_t> indices;
  EXPECT_EQ(occlusion.AppendVisibleCells(SeaGrid(1.0f), indices), 0);
  ASSERT_EQ(indices.size(), static_cast<size_t>(Cells * Cells * 6));
  constexpr uint32_t N = WaterGridLayout::Vertices;
  // The cell in row 2, column 5, as the grid's own index buffer lays it out.
  const size_t at = (2 * Cells + 5) * 6;
  const uint32_t i = 2 * N + 5;
  EXPECT_EQ(std::vector<uint32_t>(indices.begin() + at, indices.begin() + at + 6),
            (std::vector<uint32_t>{i, i + N, i + 1, i + 1, i + N, i + N + 1}));
  // A new frame forgets the last one's occluders.
  const Mesh square = Square(14.0f);
  const std::vector<float> rows = Rows({});
  occlusion.AddInstance(square, rows.data());
  EXPECT_GT(occlusion.OccluderCount(), 0u);
  occlusion.Begin(view.viewProjection, view.eye, Width, Height, Sea);
  EXPECT_EQ(occlusion.OccluderCount(), 0u);
}

}  // namespace
