// The grid tools as scene components: their runs on the engine, their cubes and tiles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <set>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/host/HeadlessHost.h"
#include "engine/visual/MeshRenderer.h"
#include "generation/CaveBuilder.h"
#include "generation/CellularGenerator.h"
#include "generation/IslandGenerator.h"
#include "generation/MazeCarver.h"
#include "generation/MazeGenerator.h"

namespace {

using Engine::Color;
using Engine::MeshRenderer;
using Engine::Node;
using Engine::Ref;
using Engine::Vector3;
using Gridwright::CellGrid;
using Gridwright::CellularGenerator;
using Gridwright::CubeIndex;
using Gridwright::IslandData;
using Gridwright::IslandGenerator;
using Gridwright::MazeGenerator;

// A freed cube or one without a renderer gives the clear colour, so it shows up as a colour
// mismatch in the caller instead of a null dereference.
Color CubeColor(const Ref<Node>& cube) {
  Node* node = cube.TryGet();
  if (!node) return Color::Clear();
  const MeshRenderer* renderer = node->GetComponent<MeshRenderer>();
  return renderer ? renderer->color : Color::Clear();
}

// Looks on the node itself first and then below it, so it serves both single cubes and tiles whose
// renderer sits on a child. Having a renderer is not enough: it must also be in the active list.
// The node must not be null.
bool IsDrawn(const Node* node) {
  const MeshRenderer* renderer = node->GetComponent<MeshRenderer>();
  if (!renderer) renderer = node->GetComponentInChildren<MeshRenderer>(true);
  return renderer && MeshRenderer::ActiveRenderers().Contains(renderer);
}

// Runs a test with a started engine, where removed nodes live on until the next frame. Tests that
// use plain TEST run without a started host and so see the editor behaviour.
class GeneratorsInPlay : public ::testing::Test {
 protected:
  void SetUp() override {
    // Registered before the host starts, so that there is a scene at index 0. Its builder adds
    // nothing, which lets tests count renderers without subtracting any from the scene.
    Engine::SceneManager::Register(0, "Empty", [](Engine::Scene&) {});
    // A fatal failure here makes GoogleTest skip the test body, so no test runs on a host that did
    // not start.
    ASSERT_TRUE(host.Start());
  }
  Engine::HeadlessHost host;
};

// --- Cave -----------------------------------------------------------------------------------

CellularGenerator* MakeCave(uint32_t seed) {
  // The settings differ from each other on purpose where order matters: with width 12 and height
  // 9, swapped axes would show. Callers repeat 12, 9 and the minimum area of 5 as literals, so
  // change them together.
  Node* node = Node::Create("Cave");
  node->SetPosition({10, 3, -5});  // cubes go to world positions, wherever the generator is
  auto* cave = node->AddComponent<CellularGenerator>();
  cave->width = 12;
  cave->height = 9;
  cave->seed = seed;
  cave->minAreaSize = 5;
  cave->baseNoise.onChance = 0.55f;
  return cave;
}

// The whole cave is built inside StartTask, so no frame is needed before the results are read. The
// grid must equal what BuildCave returns for the same settings, and each cube must stand for its
// own cell.
TEST_F(GeneratorsInPlay, CaveRunsInItsFirstStepAndShowsThePureGridInCubes) {
  CellularGenerator* cave = MakeCave(77);
  Engine::LogCapture capture;
  const Engine::TaskId id = cave->StartTask(cave->Generate());
  EXPECT_FALSE(cave->IsTaskRunning(id));

  const CellGrid expected =
      Gridwright::BuildCave(12, 9, 77, cave->baseNoise, cave->automata, cave->minAreaSize);
  // Both kinds of cell must occur, or the colour check below would test only one of the two
  // colours.
  ASSERT_GT(expected.Count(1), 0u);
  ASSERT_GT(expected.Count(0), 0u);
  EXPECT_EQ(cave->cells, expected);
  EXPECT_EQ(cave->seed, 77u);
  EXPECT_TRUE(capture.Contains("Starting Generation..."));

  Node& node = cave->GetNode();
  ASSERT_EQ(node.ChildCount(), 12u * 9u);
  ASSERT_EQ(cave->gos.size(), 12u * 9u);
  for (int x = 0; x < 12; ++x) {
    for (int y = 0; y < 9; ++y) {
      SCOPED_TRACE(testing::Message() << x << ", " << y);
      // The index helper takes the height, 9, as its last argument, not the width.
      const Ref<Node>& cube = cave->gos[CubeIndex(x, y, 9)];
      ASSERT_NE(cube.TryGet(), nullptr);
      EXPECT_EQ(cube->Parent(), &node);
      // Cubes are centred on their cells: cell (3, 2) is at (3.5, 0, 2.5), with no trace of the
      // generator's own offset.
      EXPECT_EQ(cube->Position(), Vector3(x + 0.5f, 0, y + 0.5f));
      EXPECT_EQ(CubeColor(cube), expected(x, y) != 0 ? cave->white : cave->black);
    }
  }
}

// A seed of 0 asks for a draw even with randomSeed off, and randomSeed replaces a given seed such
// as 1234. Only a nonzero seed with randomSeed off is kept.
TEST_F(GeneratorsInPlay, CaveDrawsASeedWhenAskedAndKeepsAGivenOne) {
  struct Case {
    bool randomSeed;
    uint32_t seed;
    bool draws;
  };
  for (const Case& c : {Case{false, 0, true}, Case{true, 1234, true}, Case{false, 555, false}}) {
    SCOPED_TRACE(c.seed);
    Engine::Random::InitState(99);
    const Engine::RandomState start = Engine::Random::GetState();
    // Takes the value the generator is going to draw, then puts the state back so that the
    // generator draws the same one.
    const float value = Engine::Random::Value();
    Engine::Random::SetState(start);
    CellularGenerator* cave = MakeCave(c.seed);
    cave->randomSeed = c.randomSeed;
    cave->StartTask(cave->Generate());
    const uint32_t used = c.draws ? Gridwright::SeedFromRandomValue(value) : c.seed;
    EXPECT_EQ(cave->seed, used);
    EXPECT_EQ(cave->cells, Gridwright::BuildCave(12, 9, used, cave->baseNoise, cave->automata, 5));
    // A kept seed leaves the global source where it was.
    EXPECT_EQ(Engine::Random::GetState() == start, !c.draws);
    // Removes this cave and lets a frame pass, so the next case does not start with its cubes
    // around.
    cave->GetNode().Remove();
    host.Frame();
  }
}

// During play, old cubes leave the parent and the renderer list at once, but their nodes are freed
// only by the next frame. The test looks at both moments.
TEST_F(GeneratorsInPlay, ASecondCaveRunTakesTheFirstCubesAwayAtOnce) {
  CellularGenerator* cave = MakeCave(5);
  cave->StartTask(cave->Generate());
  // A copy, because the second run fills the same member with its own cubes.
  const std::vector<Ref<Node>> first = cave->gos;
  cave->seed = 6;
  cave->StartTask(cave->Generate());

  Node& node = cave->GetNode();
  ASSERT_EQ(node.ChildCount(), first.size());
  // One renderer per cube and none from the empty scene, so a higher count would mean that old
  // cubes are still drawn.
  EXPECT_EQ(MeshRenderer::ActiveRenderers().Count(), first.size());
  // Comparing addresses is sound here: the old nodes are still allocated, so no new cube can have
  // taken the address of one.
  std::set<const Node*> fresh;
  for (const Ref<Node>& cube : cave->gos) fresh.insert(cube.TryGet());
  for (size_t i = 0; i < node.ChildCount(); ++i) EXPECT_TRUE(fresh.count(node.Child(i)));
  for (const Ref<Node>& old : first) {
    ASSERT_NE(old.TryGet(), nullptr);  // freed at the frame's removal point
    EXPECT_FALSE(fresh.count(old.TryGet()));
    EXPECT_TRUE(old->IsPendingRemoval());
    EXPECT_FALSE(IsDrawn(old.TryGet()));
  }
  // The removal point passes inside this frame. Old references then give null, while the second
  // run's cubes stay.
  host.Frame();
  for (const Ref<Node>& old : first) EXPECT_EQ(old.TryGet(), nullptr);
  EXPECT_EQ(node.ChildCount(), first.size());
}

TEST(CaveEdits, KeepTheSettingsInTheirEditorRangesAndGenerateNothing) {
  Node* node = Node::Create("Cave");
  auto* cave = node->AddComponent<CellularGenerator>();
  cave->baseNoise.onChance = 1.5f;
  cave->baseNoise.centerX = -0.25f;
  cave->baseNoise.centerY = 0.3f;
  cave->automata.flipThreshold = 9;
  cave->automata.passesToApply = 0;
  cave->OnEdited();
  EXPECT_EQ(cave->baseNoise.onChance, 1.0f);
  EXPECT_EQ(cave->baseNoise.centerX, 0.0f);
  EXPECT_EQ(cave->baseNoise.centerY, 0.3f);
  EXPECT_EQ(cave->automata.flipThreshold, 8);
  EXPECT_EQ(cave->automata.passesToApply, 1);

  // NaN compares false with both limits, so a clamp built on plain comparisons could let it
  // through. It has to end as 0.
  cave->baseNoise.onChance = std::numeric_limits<float>::quiet_NaN();
  cave->automata.flipThreshold = -1;
  cave->automata.passesToApply = 17;
  cave->OnEdited();
  EXPECT_EQ(cave->baseNoise.onChance, 0.0f);
  EXPECT_EQ(cave->automata.flipThreshold, 0);
  EXPECT_EQ(cave->automata.passesToApply, 16);

  // An edit must only correct the settings; no cubes and no cells may come from it.
  EXPECT_EQ(node->ChildCount(), 0u);
  EXPECT_EQ(cave->cells.Size(), 0u);
}

// Without a running game no frame comes to clear up, so the second run itself has to leave just 6
// * 5 = 30 children. The old nodes may still exist, but outside this parent and inactive.
TEST(CaveInTheEditor, RunsWithoutAGameAndLeavesOnlyItsOwnCubes) {
  Node* node = Node::Create("Cave");
  auto* cave = node->AddComponent<CellularGenerator>();
  cave->width = 6;
  cave->height = 5;
  cave->seed = 3;
  cave->StartTask(cave->Generate());
  const std::vector<Ref<Node>> first = cave->gos;
  cave->StartTask(cave->Generate());
  EXPECT_EQ(node->ChildCount(), 30u);
  for (const Ref<Node>& old : first) {
    ASSERT_NE(old.TryGet(), nullptr);
    EXPECT_NE(old->Parent(), node);
    EXPECT_FALSE(old->IsActiveInHierarchy());
  }
}

// --- Maze -----------------------------------------------------------------------------------

MazeGenerator* MakeMaze() {
  // The seed is left at its default, and tests read it back from the component. The three area
  // colours must match the areaColorCount of 3 given to the pure carver.
  auto* maze = Node::Create("Maze")->AddComponent<MazeGenerator>();
  maze->width = 14;
  maze->height = 11;
  maze->randomSeed = false;
  maze->maxWallsToKill = 6;
  maze->areaColors = {Color::Red(), Color::Green(), Color::Blue()};
  return maze;
}

// Uses the carver as the model: the component should make one carver step per frame and end with
// the same grid, floor count and colours. Both runs begin from global random state 321, so their
// draws agree.
TEST_F(GeneratorsInPlay, MazeRunsFrameByFrameToTheCarversGridAndColours) {
  MazeGenerator* maze = MakeMaze();
  Engine::LogCapture capture;
  Engine::Random::InitState(321);
  const Engine::TaskId id = maze->StartTask(maze->Generate());
  int frames = 1;  // the first step ran inside StartTask
  // The limit keeps a maze that never finishes from hanging the test; the check after the loop
  // then reports it.
  while (maze->IsTaskRunning(id) && frames < 100000) {
    host.Frame();
    ++frames;
  }
  ASSERT_FALSE(maze->IsTaskRunning(id));
  EXPECT_EQ(capture.Count("DONE"), 1);

  // The same run on the pure carver, from the same state of the global source.
  Engine::Random::InitState(321);
  Gridwright::MazeSettings settings;
  settings.width = 14;
  settings.height = 11;
  settings.randomSeed = false;
  settings.seed = maze->seed;
  settings.maxWallsToKill = 6;
  settings.areaColorCount = 3;
  Gridwright::EngineMazeRandom random;
  Gridwright::MazeCarver carver(settings, random);
  // Cubes begin in the wall colour, and paints are applied in the order they come, so a later
  // paint of a cell replaces an earlier one. Cells that are never painted must still be wall
  // coloured at the end.
  std::vector<Color> colours(14 * 11, maze->wallMaterial);
  int steps = 0;
  // The step that returns false is still counted and its paints still applied, as the component's
  // last frame does that work too.
  for (bool more = true; more;) {
    more = carver.Step();
    ++steps;
    for (const Gridwright::MazePaint& paint : carver.Paints()) {
      Color& c = colours[CubeIndex(paint.position.x, paint.position.y, 11)];
      switch (paint.look) {
        case Gridwright::MazeLook::Floor: c = maze->floorMaterial; break;
        case Gridwright::MazeLook::Visited: c = maze->visitedMaterial; break;
        case Gridwright::MazeLook::KilledWall: c = maze->killedWallMaterial; break;
        case Gridwright::MazeLook::Area: c = maze->areaColors[paint.areaIndex]; break;
      }
    }
  }
  // Equal counts show that the component neither joins carver steps in one frame nor spends a
  // frame without one. The first step, made inside StartTask, is included in both.
  EXPECT_EQ(frames, steps);
  EXPECT_EQ(maze->cells, carver.Cells());
  EXPECT_EQ(maze->floorTiles, carver.FloorTiles());
  ASSERT_EQ(maze->gos.size(), colours.size());
  for (size_t i = 0; i < colours.size(); ++i) EXPECT_EQ(CubeColor(maze->gos[i]), colours[i]) << i;
}

// Starting again in the middle of a run must stop the first task, since two tasks would otherwise
// carve the same grid and cubes. The new run then begins from an empty grid.
TEST_F(GeneratorsInPlay, MazeFollowsItsGridWhileItRunsAndANewRunStopsTheOldOne) {
  MazeGenerator* maze = MakeMaze();
  const Engine::TaskId first = maze->StartTask(maze->Generate());
  // Few enough frames that the maze is still being carved when the second run starts.
  host.Frames(20);
  // Carving so far shows in `cells`; a floor cell carved again counts again in floorTiles.
  EXPECT_GT(maze->cells.Count(1), 0u);
  EXPECT_LE(maze->cells.Count(1), static_cast<size_t>(maze->floorTiles));
  const std::vector<Ref<Node>> oldCubes = maze->gos;

  const Engine::TaskId second = maze->StartTask(maze->Generate());
  EXPECT_FALSE(maze->IsTaskRunning(first));
  EXPECT_TRUE(maze->IsTaskRunning(second));
  // Already 14 * 11 = 154 before a frame has passed, so the old cubes were detached straight away
  // and not merely marked for removal.
  EXPECT_EQ(maze->GetNode().ChildCount(), 14u * 11u);
  // Only the set-up ran: nothing carved yet.
  EXPECT_EQ(maze->floorTiles, 0);
  EXPECT_EQ(maze->cells.Count(1), 0u);
  host.Frame();
  for (const Ref<Node>& old : oldCubes) EXPECT_EQ(old.TryGet(), nullptr);
}

// Values outside the range go to the nearer end, 1.5 to 1 and -0.5 to 0, while 0.25 passes
// unchanged. Editing builds no cubes.
TEST(MazeEdits, KeepTheChancesInsideZeroToOne) {
  auto* maze = Node::Create("Maze")->AddComponent<MazeGenerator>();
  maze->turnChance = 1.5f;
  maze->turnDirectionFlip = -0.5f;
  maze->OnEdited();
  EXPECT_EQ(maze->turnChance, 1.0f);
  EXPECT_EQ(maze->turnDirectionFlip, 0.0f);
  maze->turnChance = 0.25f;
  maze->OnEdited();
  EXPECT_EQ(maze->turnChance, 0.25f);
  EXPECT_EQ(maze->GetNode().ChildCount(), 0u);
}

// --- Island ---------------------------------------------------------------------------------

IslandData SmallIsland(uint32_t seed) {
  // Big enough, with this noise and seed 3, to give all three tile kinds and all four angles,
  // which a test below requires. Changing the size, the chance or that seed can break it.
  IslandData data;
  data.width = 16;
  data.height = 12;
  data.seed = seed;
  data.baseNoise.onChance = 0.62f;
  return data;
}

IslandGenerator* MakeIsland(const std::shared_ptr<IslandData>& data) {
  auto* island = Node::Create("Island")->AddComponent<IslandGenerator>();
  // The component shares the data with the caller, so a test can change the seed afterwards and
  // the next Generate uses it.
  island->islandData = data;
  return island;
}

// The cells and placements must match the pure functions, and the nodes must match the placements.
// Tiles and placements are parallel lists: entry i of one belongs to entry i of the other, with
// one entry per cell of value 1.
TEST(IslandInTheEditor, PlacesOneTileCopyPerLandCellAtItsPlaceAndTurn) {
  auto data = std::make_shared<IslandData>(SmallIsland(3));
  IslandGenerator* island = MakeIsland(data);
  island->Generate();

  const CellGrid expected = Gridwright::GenerateIslandCells(*data, 3);
  EXPECT_EQ(island->seed, 3u);
  EXPECT_EQ(island->cells, expected);
  EXPECT_EQ(island->Placements(), Gridwright::PlaceIslandTiles(expected));
  ASSERT_EQ(island->Tiles().size(), expected.Count(1));
  ASSERT_EQ(island->GetNode().ChildCount(), expected.Count(1));

  std::set<int> anglesSeen;
  std::set<Gridwright::TileKind> kindsSeen;
  for (size_t i = 0; i < island->Placements().size(); ++i) {
    const Gridwright::TilePlacement& p = island->Placements()[i];
    SCOPED_TRACE(testing::Message() << p.x << ", " << p.y);
    Node* tile = island->Tiles()[i].TryGet();
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->Parent(), &island->GetNode());
    EXPECT_EQ(tile->Name(), Gridwright::TileKindName(p.kind));
    // Tiles stand 2 units apart and on the cell's corner value, without the half-cell shift of the
    // cave cubes: cell (3, 5) is at (6, 0, 10).
    EXPECT_EQ(tile->Position(), Vector3(2.0f * p.x, 0, 2.0f * p.y));
    // A positive angle turns +Z toward +X.
    const float radians = p.angle * 3.14159265f / 180.0f;
    // Checks the turn by where the tile faces, which avoids comparing angles that differ by a full
    // turn: 90 degrees must give (1, 0, 0), within rounding.
    const Vector3 forward = tile->Forward();
    EXPECT_NEAR(forward.x, std::sin(radians), 1e-5f);
    EXPECT_NEAR(forward.y, 0.0f, 1e-5f);
    EXPECT_NEAR(forward.z, std::cos(radians), 1e-5f);
    // The default prototypes build something to see.
    EXPECT_NE(tile->GetComponentInChildren<MeshRenderer>(), nullptr);
    anglesSeen.insert(p.angle);
    kindsSeen.insert(p.kind);
  }
  // Guards the sample itself: if the island lacked a kind or an angle, the loop above would pass
  // without having tested it.
  EXPECT_EQ(kindsSeen.size(), 3u);
  EXPECT_EQ(anglesSeen, (std::set<int>{0, 90, 180, 270}));
}

// In the editor the old tiles leave the parent within Generate itself, so the children are at once
// the new tiles, in the same order as the list.
TEST(IslandInTheEditor, ASecondGenerateLeavesOnlyItsOwnTiles) {
  auto data = std::make_shared<IslandData>(SmallIsland(3));
  IslandGenerator* island = MakeIsland(data);
  island->Generate();
  // Must be a copy, as Generate replaces the list. The reference taken below is fine because no
  // run follows it.
  const std::vector<Ref<Node>> first = island->Tiles();
  data->seed = 4;
  island->Generate();

  Node& node = island->GetNode();
  const std::vector<Ref<Node>>& second = island->Tiles();
  ASSERT_EQ(node.ChildCount(), second.size());
  for (size_t i = 0; i < node.ChildCount(); ++i) EXPECT_EQ(second[i].TryGet(), node.Child(i));
  for (const Ref<Node>& old : first) {
    ASSERT_NE(old.TryGet(), nullptr);
    EXPECT_NE(old->Parent(), &node);
    EXPECT_FALSE(IsDrawn(old.TryGet()));
  }
}

// The same two runs during play. Unlike the cave's cubes, old tiles are not detached at once, so
// both sets are children until the frame ends.
TEST_F(GeneratorsInPlay, ASecondIslandGenerateLeavesOnlyItsOwnTilesAtTheEndOfTheFrame) {
  auto data = std::make_shared<IslandData>(SmallIsland(3));
  IslandGenerator* island = MakeIsland(data);
  island->Generate();
  const std::vector<Ref<Node>> first = island->Tiles();
  data->seed = 4;
  island->Generate();
  const std::vector<Ref<Node>> second = island->Tiles();
  // Deferred while the game runs: the old tiles stay children, pending removal, to the frame end.
  EXPECT_EQ(island->GetNode().ChildCount(), first.size() + second.size());
  for (const Ref<Node>& old : first) EXPECT_TRUE(old->IsPendingRemoval());

  host.Frame();
  Node& node = island->GetNode();
  ASSERT_EQ(node.ChildCount(), second.size());
  // Once the old tiles are gone, the new ones have closed up to the front and kept their order.
  for (size_t i = 0; i < node.ChildCount(); ++i) EXPECT_EQ(second[i].TryGet(), node.Child(i));
  for (const Ref<Node>& old : first) EXPECT_EQ(old.TryGet(), nullptr);
}

// The running time is cut down, not rounded: 2.5 s gives seed 2. The 3 stored in the data must be
// ignored while randomSeed is on.
TEST_F(GeneratorsInPlay, ARandomIslandSeedIsTheRunningTimeInWholeSeconds) {
  auto data = std::make_shared<IslandData>(SmallIsland(3));
  data->randomSeed = true;
  IslandGenerator* island = MakeIsland(data);
  host.Frames(150);  // 2.5 s
  island->Generate();
  EXPECT_EQ(island->seed, 2u);
  EXPECT_EQ(island->cells, Gridwright::GenerateIslandCells(*data, 2));
}

TEST(IslandInTheEditor, TheGenerateCommandIsTheOnlyCommandAndNeedsIslandData) {
  auto data = std::make_shared<IslandData>(SmallIsland(3));
  IslandGenerator* island = MakeIsland(data);
  EXPECT_EQ(IslandGenerator::EditorCommands.size(), 1u);
  // An unknown command is refused and must leave the island empty; only then is the real command
  // tried, so its tiles cannot be confused with earlier ones.
  EXPECT_FALSE(island->RunEditorCommand("Regenerate"));
  EXPECT_EQ(island->GetNode().ChildCount(), 0u);
  EXPECT_TRUE(island->RunEditorCommand("Generate"));
  EXPECT_EQ(island->GetNode().ChildCount(), island->cells.Count(1));

  // Started after the successful run, so the single error counted below can only come from the run
  // without data.
  Engine::LogCapture capture;
  // With no data, Generate has to report one error and stop before it clears anything: the earlier
  // tiles and cells still agree afterwards.
  island->islandData = nullptr;
  island->Generate();
  EXPECT_EQ(capture.Texts(Engine::LogLevel::Error).size(), 1u);
  EXPECT_EQ(island->GetNode().ChildCount(), island->cells.Count(1));  // left as it was
}

}  // namespace
