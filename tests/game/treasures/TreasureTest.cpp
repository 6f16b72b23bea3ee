// Treasure from dig to wallet: the value of a spot and of a cut-off dig, coins only once the
// spray is sucked in, the island level at the last spot, and overlapping sprays paid once each.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/math/Format.h"
#include "engine/platform/Haptics.h"
#include "game/digging/DiggingLevelFixture.h"
#include "game/state/DiggingLevelProgress.h"
#include "game/state/EnergyLevel.h"
#include "game/state/PlayerTreasure.h"
#include "game/treasures/TreasureGenerator.h"

namespace {

using Delvon::GameData::PlayerTreasure;
using Delvon::Treasures::TreasureGenerator;
using Engine::Vector3;

int Coins() { return PlayerTreasure::GetCoinCount(); }
size_t HapticsPlayed() { return Engine::Haptics::Played().size(); }

class TreasureTest : public Delvon::Testing::DiggingLevelTest {
 protected:
  Delvon::Testing::LevelSetup TreasureLevel(int spotCount, int totalValue) {
    Delvon::Testing::LevelSetup s;
    s.frameTime = 0.05f;
    s.maxSpots = spotCount;
    s.depth = 1;
    s.treasure = true;
    s.totalValue = totalValue;
    return s;
  }
  // What the controller reports at the end of a dig, without digging.
  void EndDig(float progress, Vector3 spot = {}) {
    digging->DiggingProgressChanged.Invoke(progress);
    digging->DiggingStateChanged.Invoke(false, spot);
  }
  void RecordPayments() {
    subscriptions.push_back(generator->CoinsCollected.Subscribe([this](int value) {
      paid.push_back(value);
      EXPECT_EQ(Coins(), paidTotal);  // announced just before the wallet gets it
      paidTotal += value;
    }));
  }
  std::vector<int> paid;
  int paidTotal = 0;
};

TEST(TreasureValue, ACutOffDigPaysItsShareRoundedHalfToEven) {
  struct Case {
    int full;
    float progress;
    int expected;
  };
  // The fractions in eighths and quarters are exact in binary, so the halves are true ties: 2.5
  // goes to 2, 7.5 to 8, 1.5 to 2 and 0.5 to 0. 9.99 is no tie and goes to 10.
  const Case cases[] = {{10, 0.25f, 2}, {10, 0.75f, 8}, {4, 0.375f, 2}, {4, 0.625f, 2},
                        {4, 0.125f, 0}, {10, 0, 0},     {10, 1, 10},    {10, 0.999f, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(Engine::Format("{0} x {1}", c.full, c.progress));
    EXPECT_EQ(TreasureGenerator::SprayValue(c.full, c.progress), c.expected);
  }
}

TEST_F(TreasureTest, ADugOutSpotPaysTheCeilingOfItsShareOnlyOnceTheSprayIsSuckedIn) {
  StartLevel(TreasureLevel(10, 95));
  ASSERT_EQ(SpotCount(), 10);
  MoveSpot(0, {1, 0, 0});
  RecordEvents();
  RecordPayments();
  Engine::LogCapture log;
  Frames(1);
  EXPECT_EQ(generator->GetTreasureValue(), 10);

  // The dig is already running after the single frame above; if it were not, this would be true at
  // once and the spot count below would fail.
  ASSERT_TRUE(host->RunUntil([&] { return !digging->IsDigging(); }, 100));
  const float dugAt = Engine::Time::GameTime();
  EXPECT_TRUE(log.Contains("Treasure SIZE 10"));
  EXPECT_EQ(SpotCount(), 9);
  bool flying = false;
  float paidAt = 0;
  // When the coins are announced, the last piece is already back and the haptic has already
  // played.
  auto arrival = generator->CoinsCollected.Subscribe([&](int) {
    paidAt = Engine::Time::GameTime();
    EXPECT_EQ(fountain->ActiveCount(), 0u);
    EXPECT_EQ(HapticsPlayed(), 1u);
  });
  // The condition doubles as a check on each frame: while a piece is in the air the wallet stays
  // empty, and at some point all ten fly at once.
  ASSERT_TRUE(host->RunUntil(
      [&] {
        if (fountain->ActiveCount() > 0) {
          EXPECT_EQ(Coins(), 0);
          flying = flying || fountain->ActiveCount() == 10;
        }
        return Coins() > 0;
      },
      200));
  EXPECT_TRUE(flying);
  EXPECT_EQ(paid, (std::vector<int>{10}));
  EXPECT_EQ(Coins(), 10);
  // Shots over most of `duration`, then `endTime` and `recallTime` (0.5 s each).
  EXPECT_GE(paidAt - dugAt, 0.45f + 0.5f + 0.5f);
  // Ten shots in 0.5 s are 0.05 s apart, the last at 0.45 s, so payment comes after at least 1.45
  // s. The upper bound is the full 1.5 s plus four frames.
  EXPECT_LE(paidAt - dugAt, 0.5f + 0.5f + 0.5f + 0.2f);
  EXPECT_EQ(fountain->PoolCount(), 10u);
  EXPECT_EQ(Engine::Haptics::Played(), (std::vector<Engine::HapticPreset>{Engine::HapticPreset::Success}));
  // Another 5 s, to show that the spray is not paid a second time.
  Frames(100);
  EXPECT_EQ(Coins(), 10);
}

TEST_F(TreasureTest, PiecesFlyUpOutOfTheFountainAndAreSuckedIntoTheChest) {
  StartLevel(TreasureLevel(2, 20));
  Frames(1);
  int collected = 0;
  auto collection = fountain->TreasureCollected.Subscribe([&] { ++collected; });
  // Started on the fountain directly, past the generator, so only the flight is tested and no
  // coins are involved.
  fountain->TreasureSpray({0, 0, 10}, 3);
  float highest = 0;
  float closestToChest = Engine::Mathf::Infinity;
  for (int i = 0; i < 60 && collected == 0; ++i) {
    Frames(1);
    const Engine::Scene& scene = Engine::SceneManager::ActiveScene();
    for (size_t r = 0; r < scene.RootCount(); ++r) {
      auto* piece = scene.Root(r)->GetComponent<Delvon::Treasures::TreasureObject>();
      // Pieces resting in the pool are inactive and would spoil the measurements.
      if (!piece || !piece->GetNode().IsActiveSelf()) continue;
      const Vector3 position = piece->GetTransform().Position();
      highest = std::max(highest, position.y);
      closestToChest = std::min(closestToChest, Vector3::Distance(position, chest->Position()));
    }
  }
  // Three pieces give one event: it is raised for the spray as a whole, not for each piece.
  EXPECT_EQ(collected, 1);
  EXPECT_GT(highest, 0.5f);
  // Positions are seen once a frame and an arrived piece is skipped as inactive, so the closest
  // one seen is near the chest, not on it.
  EXPECT_LT(closestToChest, 1.0f);
  EXPECT_EQ(fountain->ActiveCount(), 0u);
  EXPECT_EQ(fountain->PoolCount(), 10u);
}

TEST_F(TreasureTest, ADigCutOffAtAQuarterOfASpotWorthTenPaysTwo) {
  Delvon::Testing::LevelSetup s = TreasureLevel(1, 10);
  s.frameTime = 0.25f;  // one step of 0.25 on a spot of depth 1
  StartLevel(s);
  MoveSpot(0, {1, 0, 0});
  Engine::LogCapture log;
  Frames(1);
  EXPECT_EQ(Spot(0)->Progress, 0.25f);
  // Stopped after the first step, at a progress of 0.25: 10 x 0.25 = 2.5, which rounds to the even
  // 2.
  digging->CancelDigging();
  Frames(1);
  EXPECT_FALSE(digging->IsDigging());
  EXPECT_TRUE(log.Contains("Treasure SIZE 2"));
  ASSERT_TRUE(host->RunUntil([] { return Coins() > 0; }, 100));
  EXPECT_EQ(Coins(), 2);
  // The spot was not dug out: the island stays.
  EXPECT_EQ(Delvon::Digging::DiggingLevelProgress::CurrentDiggingLevel(), 0);
}

TEST_F(TreasureTest, ASpotDugAgainPaysOnlyTheProgressNotYetPaid) {
  // Two spots worth 10 each; digs of one spot report the same position every time.
  StartLevel(TreasureLevel(2, 20));
  Frames(1);
  RecordPayments();
  const Vector3 a{1, 0, 2}, b{5, 0, 7};
  struct Dig {
    Vector3 spot;
    float progress;
    int pays;
  };
  const Dig digs[] = {
      {a, 0.5f, 5},   // energy ran out halfway
      {a, 0.5f, 0},   // dug again without progress (a dig that ended in its first step)
      {b, 0.25f, 2},  // another spot keeps its own account
      {a, 0.8f, 3},   // 8 earned, 5 of it paid before
      {a, 1.0f, 2},   // dug out: the rest of its 10
      {b, 1.0f, 8},
      {a, 0.1f, 1},   // a new spot where a dug-out one was starts a new account
  };
  std::vector<int> expected;
  for (const Dig& dig : digs) {
    Engine::LogCapture log;
    EndDig(dig.progress, dig.spot);
    EXPECT_TRUE(log.Contains(Engine::Format("Treasure SIZE {0}", dig.pays))) << dig.progress;
    expected.push_back(dig.pays);
  }
  ASSERT_TRUE(host->RunUntil([&] { return paid.size() == expected.size(); }, 400));
  EXPECT_EQ(paid, expected);
  EXPECT_EQ(Coins(), 21);
}

TEST_F(TreasureTest, EnergyBoughtMidDigFinishesTheSpotForItsValueAndNoMore) {
  Delvon::Testing::LevelSetup s = TreasureLevel(1, 10);
  s.frameTime = 0.25f;  // steps of 0.25 on a spot of depth 1
  s.drainer = true;     // digging spends energy
  StartLevel(s);
  MoveSpot(0, {1, 0, 0});
  RecordPayments();
  EnergyLevel::ConsumeEnergy(0.5f - EnergyLevel::CurrentEnergy());  // half the spot's depth left
  ASSERT_TRUE(host->RunUntil([] { return EnergyLevel::CurrentEnergy() <= 0; }, 20));
  Frames(2);
  EXPECT_EQ(SpotCount(), 1) << "the spot stays, half dug";
  EnergyLevel::UpgradeEnergy();  // bought on the end screen: refilled
  ASSERT_TRUE(host->RunUntil([] { return SpotCount() == 0; }, 40));
  ASSERT_TRUE(host->RunUntil([&] { return paid.size() >= 2; }, 200));
  Frames(100);
  EXPECT_EQ(paid, (std::vector<int>{5, 5}));
  EXPECT_EQ(Coins(), 10) << "the spot's value, once";
}

TEST_F(TreasureTest, TheLastSpotRaisesTheIslandLevelAtOnceBeforeItsCoinsArrive) {
  StartLevel(TreasureLevel(2, 20));
  int allCollected = 0;
  auto all = generator->AllTreasureCollected.Subscribe([&] { ++allCollected; });
  MoveSpot(0, {1, 0, 0});
  // Moved far away so that the first dig cannot take both spots.
  MoveSpot(1, {0, 0, 50});
  ASSERT_TRUE(host->RunUntil([] { return SpotCount() == 1; }, 100));
  EXPECT_EQ(Delvon::Digging::DiggingLevelProgress::CurrentDiggingLevel(), 0);
  EXPECT_EQ(allCollected, 0);

  MoveSpot(0, {1, 0, 0});  // the remaining spot is now the list's first
  ASSERT_TRUE(host->RunUntil([] { return SpotCount() == 0; }, 100));
  EXPECT_EQ(allCollected, 1);
  EXPECT_EQ(Delvon::Digging::DiggingLevelProgress::CurrentDiggingLevel(), 1);
  // Values wait in the order of their sprays, so the back is the last spot's, whether or not the
  // first spot's has been paid by now.
  EXPECT_EQ(generator->PendingValues().back(), 10);  // the last spot's coins are still to come
  ASSERT_TRUE(host->RunUntil([] { return Coins() == 20; }, 200));
}

TEST_F(TreasureTest, OverlappingSpraysPayEveryValueExactlyOnceInTheOrderTheyStarted) {
  Delvon::Testing::LevelSetup s = TreasureLevel(2, 20);
  // Spreads the ten shots 0.1 s apart, which leaves time for a second spray to start while the
  // first is still shooting.
  s.fountainDuration = 1;
  StartLevel(s);
  Frames(1);
  RecordPayments();
  EndDig(1);  // 10 pieces, the last shot 0.9 s on
  Frames(4);
  EndDig(0.1f);  // 1 piece, shot at once: all in before the first spray
  EXPECT_EQ(fountain->SprayCount(), 2u);
  // The second spray's piece is in first, yet the 10 is paid before the 1. Both have been paid by
  // the frame in which the wallet first fills.
  ASSERT_TRUE(host->RunUntil([] { return Coins() > 0; }, 200));
  EXPECT_EQ(paid, (std::vector<int>{10, 1}));
  EXPECT_EQ(Coins(), 11);
  EXPECT_EQ(HapticsPlayed(), 2u);
  Frames(100);
  EXPECT_EQ(Coins(), 11);
  EXPECT_EQ(PlayerTreasure::GetLifetimeCoinCount(), 11);
  // Every piece back in the pool once: ten made at the start and one more for the second spray.
  EXPECT_EQ(fountain->ActiveCount(), 0u);
  EXPECT_EQ(fountain->PoolCount(), 11u);
  EXPECT_TRUE(generator->PendingValues().empty());
}

TEST_F(TreasureTest, ASprayWorthNothingStillShowsItsPiecesAndPaysZero) {
  StartLevel(TreasureLevel(2, 20));
  Frames(1);
  RecordPayments();
  EndDig(0);
  Frames(2);
  EXPECT_GT(fountain->ActiveCount(), 0u);
  // Waits for the announcement, since the wallet stays at 0 and could never end the wait.
  ASSERT_TRUE(host->RunUntil([&] { return !paid.empty(); }, 200));
  EXPECT_EQ(paid, (std::vector<int>{0}));
  EXPECT_EQ(fountain->PoolCount(), 10u);  // the setting's amount was kept
  EXPECT_EQ(Coins(), 0);
}

TEST_F(TreasureTest, LeavingTheLevelMidSprayStillPaysItsCoins) {
  StartLevel(TreasureLevel(2, 20));
  Frames(1);
  RecordPayments();
  EndDig(1);
  // 0.25 s in, the pieces are flying and nothing has been paid, so the coins below can only come
  // from leaving the level.
  Frames(5);
  ASSERT_GT(fountain->ActiveCount(), 0u);
  EXPECT_EQ(Coins(), 0);
  Engine::SceneManager::LoadScene("MainMenu");
  Frames(1);
  EXPECT_EQ(paid, (std::vector<int>{10}));
  EXPECT_EQ(Coins(), 10);
  // The payment made on leaving is announced and reaches the wallet, but plays no haptic.
  EXPECT_EQ(HapticsPlayed(), 0u);
}

TEST_F(TreasureTest, TrajectoriesLeaveWithinTheConeAroundTheFountainsUp) {
  StartLevel(TreasureLevel(1, 10));
  // Turned on its side so that a cone built around the world's up instead of the fountain's would
  // fail.
  fountain->attachedTransform->SetRotation(Engine::Quaternion::Euler(0, 0, 90));  // up is now -X
  const Vector3 up = fountain->attachedTransform->Up();
  const std::vector<Vector3> trajectories = fountain->CreateTrajectories();
  ASSERT_EQ(trajectories.size(), 10u);
  float widest = 0;
  for (const Vector3& t : trajectories) {
    EXPECT_NEAR(t.Magnitude(), 1.0f, 1e-5f);
    // Rounding can take the product of two unit vectors just past 1, where acos gives NaN; hence
    // the clamp. The factor turns radians into degrees.
    const float degrees = std::acos(std::clamp(Vector3::Dot(t, up), -1.0f, 1.0f)) * 57.29578f;
    widest = std::max(widest, degrees);
  }
  EXPECT_LE(widest, 30.0f + 1e-3f);  // half of the 60 degree opening
  // Without a lower bound, ten trajectories all going straight up would pass too.
  EXPECT_GT(widest, 1.0f);
}

}  // namespace
