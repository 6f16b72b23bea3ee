// The HUD counters on a running level: the coin counter's counting, reductions and start-up
// change, the energy bar's percentage and warning, the floating dig progress bar, the dug-spot
// counter, the countdown's text and last-seconds punches, the island caption, and all of them
// with no reference set.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "HudFixture.h"
#include "engine/canvas/ShineEffect.h"
#include "engine/math/Format.h"
#include "engine/tween/Tween.h"
#include "game/state/DiggingLevelProgress.h"
#include "game/state/EnergyLevel.h"
#include "game/state/PlayerTreasure.h"
#include "ui/hud/CoinCounterUI.h"
#include "ui/hud/CountDownTimerUI.h"
#include "ui/hud/DiggingProgressUI.h"
#include "ui/hud/DiggingSpotCounterUI.h"
#include "ui/hud/EnergyDisplayUI.h"
#include "ui/hud/IslandLevelDisplay.h"

namespace {

using Delvon::GameData::PlayerTreasure;
using Delvon::Testing::LevelSetup;
using Engine::Vector3;
using Strings = std::vector<std::string>;

// ---- Coin counter -----------------------------------------------------------------------

int Number(const std::string& text) { return std::stoi(text); }

// Starts a level with a known wallet, then reads the counter through its label, icon and shine.
// The members stay null until StartCounter runs, so each test calls it first. It can be called
// again within one test to begin a fresh run.
class CoinCounterTest : public HudTesting::HudTest {
 protected:
  // The level with `walletAtStart` coins and a counter whose settings `configure` sets; the
  // counter starts in the first frame. Counting takes 1 s (four frames), a pulse 1 s.
  template <class Configure>
  void StartCounter(int walletAtStart, Configure configure) {
    // Goes first because it ends any earlier run and empties the data folder. Coins left by an
    // earlier case therefore do not add up: the first test ends each case with 40 coins and still
    // starts the next one with exactly 100.
    StartHudLevel({});
    // The coins go in before the counter exists, so it takes them as its start amount and not as a
    // gain to show.
    PlayerTreasure::AddCoins(walletAtStart);
    text = MakeLabel("Coins", "scene text");
    icon = MakeRect("Coin Icon");
    shine = icon->GetNode().AddComponent<Engine::ShineEffect>();
    counter = AddToHud<Delvon::Treasures::CoinCounterUI>("Coin Counter");
    counter->coinText = text;
    counter->shine = shine;
    counter->coinIcon = icon;
    counter->textUpdateDuration = 1;
    counter->coinScaleChange = 1.5f;
    counter->coinScaleDuration = 1;
    // Runs after the defaults above, so a test can override them, and before the first frame, in
    // which the counter reads its settings as it starts.
    configure(*counter);
  }

  // The text after each of `frames` frames.
  Strings TextsOver(int frames) {
    Strings texts;
    for (int i = 0; i < frames; ++i) {
      Frames(1);
      texts.push_back(text->text);
    }
    return texts;
  }

  Engine::TextLabel* text = nullptr;
  Engine::RectTransform* icon = nullptr;
  Engine::ShineEffect* shine = nullptr;
  Delvon::Treasures::CoinCounterUI* counter = nullptr;
};

// Each case makes the same three changes to a wallet of 100, which becomes 150, 30 and 40. With
// gains shown instead of the whole wallet, the same steps read 50, -70 and -60, each being the
// wallet minus 100.
TEST_F(CoinCounterTest, WithoutAnimationEachShownChangeIsWrittenAtOnceAndADecreaseCanBeHidden) {
  struct Case {
    const char* name;
    bool showAllCoins;
    bool allowReduction;
    Strings afterEach;  // after +50, -120, +10 from a wallet of 100
  };
  const Case cases[] = {
      // The hidden decrease still lowers the stored total: +10 shows 40, not 160.
      {"whole wallet, decreases hidden", true, false, {"150", "150", "40"}},
      {"whole wallet, decreases shown", true, true, {"150", "30", "40"}},
      // Gained since start: below the start amount it goes negative.
      {"gained since start, decreases shown", false, true, {"50", "-70", "-60"}},
      {"gained since start, decreases hidden", false, false, {"50", "50", "-60"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartCounter(100, [&](Delvon::Treasures::CoinCounterUI& u) {
      u.showAllCoins = c.showAllCoins;
      u.allowReduction = c.allowReduction;
    });
    // Starts the counter. With no start-up change requested the label reads 0, even in the cases
    // that show the whole wallet of 100.
    Frames(1);
    EXPECT_EQ(text->text, "0");
    EXPECT_EQ(counter->StartCoinAmount(), 100);
    Strings shown;
    // No frame runs between a change and the reading after it, so the label has to be written
    // while the wallet reports the change.
    PlayerTreasure::AddCoins(50);
    shown.push_back(text->text);
    ASSERT_TRUE(PlayerTreasure::SubstractCoins(120));
    shown.push_back(text->text);
    PlayerTreasure::AddCoins(10);
    shown.push_back(text->text);
    EXPECT_EQ(shown, c.afterEach);
    // 100 + 50 - 120 + 10. The total follows the wallet in all four cases, whether or not the
    // decrease was shown.
    EXPECT_EQ(counter->TotalCoinCount(), 40);
  }
}

// Relies on allowReduction being off by default. The label stays at 150 while the total drops to
// 120, so the later +10 has to move the label down from 150 to 130, not up from 120.
TEST_F(CoinCounterTest, AnIncreaseAfterAHiddenDecreaseCountsFromTheValueStillShown) {
  StartCounter(0, [](Delvon::Treasures::CoinCounterUI& u) {
    u.animateText = true;
    u.showAllCoins = true;
  });
  Frames(1);
  PlayerTreasure::AddCoins(150);
  // A count lasts four frames; the fifth leaves one to spare, so the last text is the settled one.
  EXPECT_EQ(TextsOver(5).back(), "150");
  ASSERT_TRUE(PlayerTreasure::SubstractCoins(30));
  EXPECT_EQ(TextsOver(5), Strings(5, "150"));
  PlayerTreasure::AddCoins(10);  // 130: below what is shown, so it counts down
  const Strings texts = TextsOver(5);
  EXPECT_EQ(texts.back(), "130");
  // The first text is held against the 150 still on show, each later one against the text before
  // it. A count that started at the stored 120 would break the lower bound of 130.
  for (size_t i = 0; i < texts.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_LE(Number(texts[i]), i == 0 ? 150 : Number(texts[i - 1]));
    EXPECT_GE(Number(texts[i]), 130);
  }
  // The bounds in the loop would also accept a label still at 150 after one frame, so this asks
  // for movement in the very first frame.
  EXPECT_LT(Number(texts[0]), 150);
}

TEST_F(CoinCounterTest, TheAnimatedStartUpChangeShowsZeroForAFrameAndPulsesTheIconFromNothing) {
  StartCounter(100, [](Delvon::Treasures::CoinCounterUI& u) {
    u.updateOnAwake = true;
    u.animateText = true;
    u.animateCoin = true;
    u.showAllCoins = true;
  });
  // Set before the counter's first frame and different from one, so a pulse that settles at a
  // fixed scale of one would be noticed.
  icon->GetNode().SetLocalScale({2, 2, 2});
  Frames(1);
  EXPECT_EQ(text->text, "0");
  Strings texts;
  // Both extremes start at values the samples can only improve on: the smallest at the resting 2,
  // the largest at 0.
  float smallest = 2;
  float largest = 0;
  for (int i = 0; i < 10; ++i) {
    Frames(1);
    texts.push_back(text->text);
    smallest = std::min(smallest, icon->GetNode().LocalScale().x);
    largest = std::max(largest, icon->GetNode().LocalScale().x);
  }
  for (size_t i = 1; i < texts.size(); ++i) EXPECT_GE(Number(texts[i]), Number(texts[i - 1])) << i;
  EXPECT_GT(Number(texts[0]), 0);
  EXPECT_EQ(texts.back(), "100");
  // The resting scale was not yet taken when the pulse began: it goes to nothing, then rests.
  EXPECT_EQ(smallest, 0.0f);
  EXPECT_LE(largest, 2.0f);
  // A finished pulse leaves z at 0, so the full vector is compared and not x alone.
  EXPECT_EQ(icon->GetNode().LocalScale(), Vector3(2, 2, 0));
}

// Unlike the animated start-up change, which shows 0 for a frame, this one has the wallet's 100 on
// the label by the end of the first frame, with the shine already playing.
TEST_F(CoinCounterTest, AStartUpChangeWithoutAnimationStaysShown) {
  StartCounter(100, [](Delvon::Treasures::CoinCounterUI& u) {
    u.updateOnAwake = true;
    u.showAllCoins = true;
    u.shineEffect = true;
  });
  Frames(1);
  EXPECT_EQ(text->text, "100");
  EXPECT_TRUE(shine->IsPlaying());
}

TEST_F(CoinCounterTest, EveryShownChangePulsesTheIconAndPlaysTheShineButAHiddenOneDoesNot) {
  StartCounter(100, [](Delvon::Treasures::CoinCounterUI& u) {
    u.animateCoin = true;
    u.shineEffect = true;
  });
  Frames(1);
  ASSERT_TRUE(PlayerTreasure::SubstractCoins(10));
  Frames(2);
  EXPECT_FALSE(shine->IsPlaying());
  // Equality with (1, 1, 1) also rules out a pulse that has already finished, since that would
  // have left z at 0.
  EXPECT_EQ(icon->GetNode().LocalScale(), Vector3::One());

  PlayerTreasure::AddCoins(20);
  EXPECT_TRUE(shine->IsPlaying());
  float largest = 0;
  for (int i = 0; i < 8; ++i) {
    Frames(1);
    largest = std::max(largest, icon->GetNode().LocalScale().x);
  }
  // Exact equality works because a frame lands on the peak of the 1 s pulse. The eight frames
  // cover 2 s, so the resting scale checked next is the settled one.
  EXPECT_EQ(largest, 1.5f);
  EXPECT_EQ(icon->GetNode().LocalScale(), Vector3(1, 1, 0));
}

TEST_F(CoinCounterTest, AChangeDuringACountTakesOverFromTheValueShownWhicheverTweenIsSteppedFirst) {
  StartCounter(0, [](Delvon::Treasures::CoinCounterUI& u) {
    u.animateText = true;
    u.showAllCoins = true;
    u.allowReduction = true;
  });
  Frames(1);
  // Two short tweens that end one frame apart hand their slots back in the order that makes the
  // second count be stepped before the first one.
  Engine::Tweens::ScaleTo(*hud, Vector3::One(), 0.25f);
  Engine::Tweens::ScaleTo(*hud, Vector3::One(), 0.5f);
  // Three frames, 0.75 s, outlast both tweens (0.25 s and 0.5 s), so both slots are free before
  // the first count begins.
  Frames(3);

  PlayerTreasure::AddCoins(100);
  Frames(2);
  const int shownAtChange = Number(text->text);
  // The shown value must lie above the coming target of 40, or the second count would not run
  // downwards and the checks below would prove nothing.
  ASSERT_GT(shownAtChange, 40);
  ASSERT_LT(shownAtChange, 100);
  ASSERT_TRUE(PlayerTreasure::SubstractCoins(60));  // 40
  // Six frames are 1.5 s, longer than both the half second left of the first count and the full
  // second of the new one. If the first count still wrote to the label, the text would climb
  // towards 100 and break the falling order.
  const Strings texts = TextsOver(6);
  for (size_t i = 0; i < texts.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_LE(Number(texts[i]), i == 0 ? shownAtChange : Number(texts[i - 1]));
  }
  EXPECT_EQ(texts.back(), "40");
  EXPECT_EQ(counter->DisplayValue(), 40.0f);
}

// A float has 24 significant bits, so 16777217 rounds to 16777216 in it. The final text therefore
// has to come from the whole number and not from the animated float.
TEST_F(CoinCounterTest, ACountBeyondWhatAFloatHoldsExactlyEndsOnTheExactNumber) {
  StartCounter(0, [](Delvon::Treasures::CoinCounterUI& u) {
    u.animateText = true;
    u.showAllCoins = true;
  });
  Frames(1);
  PlayerTreasure::AddCoins(16777217);  // 2^24 + 1
  EXPECT_EQ(TextsOver(5).back(), "16777217");
}

TEST_F(CoinCounterTest, ARemovedCounterNoLongerListensToTheWallet) {
  StartCounter(0, [](Delvon::Treasures::CoinCounterUI& u) { u.showAllCoins = true; });
  Frames(1);
  // Compared relative to this count, so other listeners on the wallet do not matter. The label
  // sits on its own node and can still be read after the counter's node is removed.
  const size_t listeners = PlayerTreasure::coinCountChanged.SubscriberCount();
  counter->GetNode().Remove();
  Frames(1);
  EXPECT_EQ(PlayerTreasure::coinCountChanged.SubscriberCount(), listeners - 1);
  PlayerTreasure::AddCoins(5);
  EXPECT_EQ(text->text, "0");
}

// ---- Energy display ---------------------------------------------------------------------

class EnergyDisplayTest : public HudTesting::HudTest {
 protected:
  void StartDisplay() {
    StartHudLevel({});
    bar = MakeImage("Energy Bar");
    percentage = MakeLabel("Energy Percentage", "scene text");
    warning = MakeLabel("Low Energy", "Low energy!");
    display = AddToHud<EnergyDisplayUI>("Energy Display");
    display->fillBar = bar;
    display->percentageField = percentage;
    // A share of the maximum, not an amount: 0.2 of 200 puts the threshold at 40 energy.
    display->warningTreshold = 0.2f;
    display->lowEnergyWarning = warning;
  }
  // The maximum is 200 without upgrades.
  static void SetEnergy(float energy) { EnergyLevel::ConsumeEnergy(energy - EnergyLevel::CurrentEnergy()); }

  Engine::Image* bar = nullptr;
  Engine::TextLabel* percentage = nullptr;
  Engine::TextLabel* warning = nullptr;
  EnergyDisplayUI* display = nullptr;
};

TEST_F(EnergyDisplayTest, ShowsTheShareAsAWholePercentageWithTheWarningAtOrBelowTheThresholdButAboveZero) {
  struct Case {
    float energy;
    const char* text;
    bool warning;
  };
  const Case cases[] = {
      {0, "scene text", false},  // the first frame's 0 is the initial value: not written
      {25, "12%", true},         // 12.5 -> 12 (halves to even)
      {75, "38%", false},        // 37.5 -> 38
      {40, "20%", true},         // exactly at the threshold
      {2, "1%", true},
      {0, "0%", false},
      {200, "100%", false},
      {300, "150%", false},      // energy may exceed the maximum
  };
  // Started once, outside the loop, so the cases form a sequence and their order matters. The
  // opening 0 leaves the scene text alone, while the later 0 follows a shown 1% and is written as
  // 0%.
  StartDisplay();
  ASSERT_EQ(EnergyLevel::MaxEnergy(), 200.0f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.energy);
    // SetEnergy hands over the target minus the current energy, so going from 75 to 40 passes -35
    // and going from 0 to 200 passes +200.
    SetEnergy(c.energy);
    Frames(1);
    EXPECT_EQ(percentage->text, c.text);
    EXPECT_EQ(warning->IsEnabled(), c.warning);
    // The fill stops at 1 while the text does not: 300 of 200 fills the bar completely and reads
    // 150%.
    EXPECT_FLOAT_EQ(bar->FillAmount(), std::min(c.energy / 200.0f, 1.0f));
  }
}

TEST_F(EnergyDisplayTest, ThePercentageIsRewrittenOnlyWhenTheWholePercentChanges) {
  StartDisplay();
  SetEnergy(100);
  Frames(1);
  ASSERT_EQ(percentage->text, "50%");
  // A marker the display would overwrite if it wrote the text again. The bar has no such limit and
  // moves to 0.504 while the text stays.
  percentage->text = "edited";
  SetEnergy(100.8f);  // 50.4%: still 50
  Frames(3);
  EXPECT_EQ(percentage->text, "edited");
  EXPECT_FLOAT_EQ(bar->FillAmount(), 0.504f);
  SetEnergy(102);
  Frames(1);
  EXPECT_EQ(percentage->text, "51%");
}

// ---- Digging progress bar ---------------------------------------------------------------

class DiggingProgressTest : public HudTesting::HudTest {
 protected:
  // Depth 1 at power 1 with frames of 0.25 s: four dig steps.
  void StartBar() {
    LevelSetup s;
    s.depth = 1;
    StartHudLevel(s);
    worldCanvas = Engine::Node::Create("Progress Canvas");
    worldCanvas->AddComponent<Engine::RectTransform>();
    canvas = worldCanvas->AddComponent<Engine::Canvas>();
    Engine::Node* barNode = Engine::Node::Create("Bar", worldCanvas);
    barNode->AddComponent<Engine::RectTransform>();
    bar = barNode->AddComponent<Engine::Image>();
    camera = Engine::Node::Create("Camera");
    camera->SetPosition({0, 10, -10});
    ui = worldCanvas->AddComponent<Delvon::Digging::DiggingProgressUI>();
    ui->canvasTransform = worldCanvas;
    ui->attacheddCanvas = canvas;
    ui->playerTransform = player;
    ui->offsetFromPlayer = {0, 2, 0};
    ui->digging = digging;
    ui->progressBar = bar;
    ui->cameraTransform = camera;
  }

  // The position must match exactly, the direction only within float rounding. With the player at
  // (3, 0, 4) the canvas belongs at (3, 2, 4), and its forward axis points from there to the
  // camera.
  void ExpectAboveThePlayerFacingTheCamera() const {
    const Vector3 position = worldCanvas->Position();
    EXPECT_EQ(position, player->Position() + Vector3(0, 2, 0));
    const Vector3 toCamera = (camera->Position() - position).Normalized();
    const Vector3 forward = worldCanvas->Forward();
    EXPECT_NEAR(forward.x, toCamera.x, 1e-5f);
    EXPECT_NEAR(forward.y, toCamera.y, 1e-5f);
    EXPECT_NEAR(forward.z, toCamera.z, 1e-5f);
  }

  Engine::Node* worldCanvas = nullptr;
  Engine::Canvas* canvas = nullptr;
  Engine::Image* bar = nullptr;
  Engine::Node* camera = nullptr;
  Delvon::Digging::DiggingProgressUI* ui = nullptr;
};

TEST_F(DiggingProgressTest, TheBarShowsTheDepthLeftAndTheCanvasIsOnExactlyWhileDigging) {
  StartBar();
  Frames(1);  // nothing to dig yet
  EXPECT_FALSE(canvas->IsEnabled());
  EXPECT_EQ(bar->FillAmount(), 1.0f);

  MoveSpot(0, {1, 0, 0});
  std::vector<float> fills;
  for (int i = 0; i < 5; ++i) {
    Frames(1);
    SCOPED_TRACE(i);
    // Checked after every frame, so the canvas has to switch in the same frame as the digging
    // state; one frame of lag would fail.
    EXPECT_EQ(canvas->IsEnabled(), digging->IsDigging());
    fills.push_back(bar->FillAmount());
  }
  // Empty after the last step; full again when the dig ends, in the step after.
  EXPECT_EQ(fills, (std::vector<float>{0.75f, 0.5f, 0.25f, 0, 1}));
  EXPECT_FALSE(canvas->IsEnabled());
}

TEST_F(DiggingProgressTest, TheCanvasFloatsAboveThePlayerTurnedToTheCameraEveryFrameAndWhenEdited) {
  StartBar();
  Frames(1);
  ExpectAboveThePlayerFacingTheCamera();
  player->SetPosition({3, 0, 4});
  Frames(1);
  ExpectAboveThePlayerFacingTheCamera();
  player->SetPosition({-5, 1, 2});
  camera->SetPosition({4, 6, 9});
  // No frame runs after the player and camera move, so this call alone has to place and turn the
  // canvas.
  ui->OnEdited();
  ExpectAboveThePlayerFacingTheCamera();
}

// ---- Dug-spot counter -------------------------------------------------------------------

class SpotCounterTest : public HudTesting::HudTest {
 protected:
  void StartCounter(LevelSetup s) {
    // Set here for every test, whatever the caller passed: at depth 1 a dig takes four steps and
    // ends in the fifth frame.
    s.depth = 1;
    StartHudLevel(s);
    text = MakeLabel("Spots", "scene text");
    icon = MakeRect("Spot Icon");
    counter = AddToHud<Delvon::Digging::DiggingSpotCounterUI>("Spot Counter");
    counter->diggingSpots = spots;
    counter->digging = digging;
    counter->textField = text;
    counter->icon = icon;
    counter->iconScaleChange = 2;
    counter->iconChangeDuration = 1;
  }

  // The icon's largest x scale over `frames` frames.
  float LargestIconScaleOver(int frames) {
    float largest = 0;
    for (int i = 0; i < frames; ++i) {
      Frames(1);
      largest = std::max(largest, icon->GetNode().LocalScale().x);
    }
    return largest;
  }

  Engine::TextLabel* text = nullptr;
  Engine::RectTransform* icon = nullptr;
  Delvon::Digging::DiggingSpotCounterUI* counter = nullptr;
};

TEST_F(SpotCounterTest, ShowsDugSpotsOverTheSpotsAtStartAndPulsesWhenADigEnds) {
  LevelSetup s;
  s.maxSpots = 7;
  StartCounter(s);
  ASSERT_EQ(SpotCount(), 7);
  // Until the counter starts, the suffix is a default unrelated to the level; the first frame
  // replaces it with the real count of 7.
  EXPECT_EQ(counter->Suffix(), "/10");
  Frames(1);
  EXPECT_EQ(text->text, "0/7");
  EXPECT_EQ(counter->Suffix(), "/7");
  EXPECT_EQ(counter->FullDiggingSpotCount(), 7);

  MoveSpot(0, {1, 0, 0});
  Frames(4);  // four dig steps: nothing changes yet
  EXPECT_EQ(text->text, "0/7");
  EXPECT_EQ(icon->GetNode().LocalScale(), Vector3::One());
  Frames(1);  // dug out: the dig ends
  EXPECT_EQ(text->text, "1/7");
  EXPECT_EQ(LargestIconScaleOver(8), 2.0f);
  EXPECT_EQ(icon->GetNode().LocalScale(), Vector3(1, 1, 0));
}

TEST_F(SpotCounterTest, ADigStoppedBeforeTheSpotIsDugPulsesWithoutChangingTheText) {
  LevelSetup s;
  s.maxSpots = 7;
  StartCounter(s);
  MoveSpot(0, {1, 0, 0});
  Frames(2);
  ASSERT_TRUE(digging->IsDigging());
  // Two of the four steps are done, so the spot survives: the count stays at 7 and the text at
  // 0/7, yet the end of the dig still pulses the icon.
  digging->CancelDigging();
  MoveSpot(0, {50, 0, 0});  // out of reach, so no new dig starts (and ends) every frame
  Frames(1);
  ASSERT_FALSE(digging->IsDigging());
  ASSERT_EQ(SpotCount(), 7);
  EXPECT_EQ(text->text, "0/7");
  EXPECT_EQ(LargestIconScaleOver(8), 2.0f);
  EXPECT_EQ(icon->GetNode().LocalScale(), Vector3(1, 1, 0));
  EXPECT_EQ(text->text, "0/7");
}

TEST_F(SpotCounterTest, ALevelWithoutSpotsShowsZeroOverZero) {
  LevelSetup s;
  s.maxSpots = 7;
  s.excludedObject = Vector3(120, 0, 120);  // keeps every spot away
  s.minDistanceToPlayer = 1000;
  StartCounter(s);
  ASSERT_EQ(SpotCount(), 0);
  Frames(2);
  // A count of zero also has to replace the default suffix, or this would read 0/10.
  EXPECT_EQ(text->text, "0/0");
}

// ---- Countdown --------------------------------------------------------------------------

TEST(CountDownTimerUIFormat, MinutesAndSecondsWithoutPadding) {
  // There is no hour part: 3661 s is 61 * 60 + 1 and reads 61m 1s.
  const std::pair<int, const char*> cases[] = {{0, "0s"},       {7, "7s"},       {59, "59s"},
                                               {60, "1m 0s"},   {125, "2m 5s"},  {600, "10m 0s"},
                                               {3661, "61m 1s"}};
  for (const auto& [seconds, text] : cases) EXPECT_EQ(CountDownTimerUI::MinutesAndSeconds(seconds), text) << seconds;
}

class CountdownTest : public HudTesting::HudTest {
 protected:
  static constexpr Engine::Color Default{0, 0, 1};
  static constexpr Engine::Color Warning{1, 0, 0};

  void StartCountdown(float duration) {
    LevelSetup s;
    s.timer = true;
    s.duration = duration;
    StartHudLevel(s);
    display = MakeLabel("Time", "scene text");
    background = MakeImage("Time Background");
    // A resting scale other than one shows whether a punch returns to the scale it found or to a
    // fixed value.
    background->GetNode().SetLocalScale({2, 2, 2});
    ui = AddToHud<CountDownTimerUI>("Countdown");
    ui->countDownTimer = timer;
    ui->display = display;
    ui->backGround = &background->GetNode();
    ui->backgroundImage = background;
    ui->defaultColor = Default;
    ui->warningColor = Warning;
  }

  // The remaining time of every frame in which the background turned to the warning colour
  // (it is put back before each frame so every punch shows), over `frames` frames.
  std::vector<float> PunchesOver(int frames) {
    std::vector<float> at;
    for (int i = 0; i < frames; ++i) {
      background->color = Default;
      Frames(1);
      // The time is read after the frame, so it is the remaining time at which the number changed.
      if (background->color == Warning) at.push_back(timer->GetRemainingTime());
    }
    return at;
  }

  Engine::TextLabel* display = nullptr;
  Engine::Image* background = nullptr;
  CountDownTimerUI* ui = nullptr;
};

TEST_F(CountdownTest, ShowsTheRemainingTimeTruncatedWhileTheRoundedNumberRoundsHalvesAwayFromZero) {
  struct Case {
    float remaining;
    const char* text;
    const char* rounded;
  };
  const Case cases[] = {{125.9f, "2m 5s", "126"}, {60.0f, "1m 0s", "60"}, {59.99f, "59s", "60"},
                        {0.4f, "0s", "0"},        {2.5f, "2s", "3"},      {0.5f, "0s", "1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.remaining);
    StartCountdown(c.remaining);
    Frames(1);
    // The first frame takes nothing off the timer, so the texts below belong to exactly this
    // value. It also means frame n shows the duration minus (n - 1) * 0.25 s.
    ASSERT_EQ(timer->GetRemainingTime(), c.remaining);
    EXPECT_EQ(display->text, c.text);
    EXPECT_EQ(ui->PreviousNumber(), c.rounded);
    EXPECT_EQ(ui->PreviousNumber(), Engine::ToText(c.remaining, "0"));
    // Several cases start below ten, where a change of number punches. The first number shown is
    // not a change, so the colour stays at its default.
    EXPECT_EQ(background->color, Default);
  }
}

TEST_F(CountdownTest, TheDisplayIsWrittenOncePerWholeSecond) {
  StartCountdown(70);
  Frames(1);
  EXPECT_EQ(display->text, "1m 10s");
  display->text = "edited";
  Frames(1);  // 69.75 s left
  EXPECT_EQ(display->text, "1m 9s");
  display->text = "edited";
  Frames(2);  // 69.25 s left: still 69
  EXPECT_EQ(display->text, "edited");
  Frames(2);  // 68.75 s left
  EXPECT_EQ(display->text, "1m 8s");
}

TEST_F(CountdownTest, TenPunchesFromTheChangeTenToNineDownToTheChangeToZero) {
  StartCountdown(12);
  // Frames of 0.25 s: the rounded number steps down a quarter second past each half (8.5 still
  // rounds to 9), and the change 11 -> 10 at 10.25 s is not yet below ten.
  const std::vector<float> expected{9.25f, 8.25f, 7.25f, 6.25f, 5.25f, 4.25f, 3.25f, 2.25f, 1.25f, 0.25f};
  // Sixty frames are 15 s, enough for the 12 s countdown to run out. At 9.5 s the number still
  // rounds to 10, so the first punch comes at 9.25 s; the last comes at 0.25 s, when 1 becomes 0.
  EXPECT_EQ(PunchesOver(60), expected);
  EXPECT_FALSE(timer->IsEnabled());
  EXPECT_EQ(display->text, "0s");
}

TEST_F(CountdownTest, PunchesLongerThanASecondStillSettleAtTheRestingScaleAndTheWarningColourStays) {
  StartCountdown(12);
  // Longer than the second between two punches, so each new punch begins while the previous one is
  // still running. Taking the scale of that moment as the resting one would leave the background
  // off its 2.
  ui->punchDuration = 1.5f;
  ui->scaleChange = 0.5f;
  bool punched = false;
  for (int i = 0; i < 60; ++i) {
    Frames(1);
    punched = punched || background->GetNode().LocalScale() != Vector3(2, 2, 2);
  }
  ASSERT_FALSE(timer->IsEnabled());
  EXPECT_TRUE(punched);
  // The last punch starts at 0.25 s left, in frame 48. The twelve frames after it are 3 s, twice
  // the length of a punch, so the scale has settled.
  EXPECT_EQ(background->GetNode().LocalScale(), Vector3(2, 2, 2));
  EXPECT_EQ(background->color, Warning);
}

// ---- Island caption ---------------------------------------------------------------------

class IslandCaptionTest : public HudTesting::HudTest {};

TEST_F(IslandCaptionTest, ThePrefixAndTheIslandNumberOneAboveTheIslandsCompleted) {
  struct Case {
    int level;
    const char* prefix;  // null: the default
    const char* text;
  };
  // The number shown is the saved level plus one. For INT_MAX that is 2147483648, which does not
  // fit a 32-bit int, so the sum needs a wider type.
  const Case cases[] = {{0, nullptr, "Island 1"},
                        {4, nullptr, "Island 5"},
                        {0, "Isla", "Isla 1"},
                        {INT_MAX, nullptr, "Island 2147483648"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    StartHudLevel({}, "DiggingLevelSave",
                  Engine::Format(R"({{"Level": {0}, "Power": 1, "PowerLevel": 0, "PowerLevelCost": 150}})", c.level));
    // Confirms that the record was loaded; otherwise a caption mismatch could come from the save
    // and not from the caption.
    ASSERT_EQ(Delvon::Digging::DiggingLevelProgress::CurrentDiggingLevel(), c.level);
    Engine::TextLabel* caption = MakeLabel("Island", "scene text");
    auto* ui = AddToHud<IslandLevelDisplay>("Island Caption");
    ui->textField = caption;
    // With a null prefix the component's own default stays in place, and that default is what the
    // "Island" cases check.
    if (c.prefix) ui->prefix = c.prefix;
    Frames(1);
    EXPECT_EQ(caption->text, c.text);
    Delvon::Digging::DiggingLevelProgress::NextDiggingLevel();
    Frames(1);
    EXPECT_EQ(caption->text, c.text);  // written once
  }
}

// ---- Without references -----------------------------------------------------------------

class UnsetReferencesTest : public HudTesting::HudTest {};

TEST_F(UnsetReferencesTest, CountersWithNoReferenceSetStillKeepTheirCounts) {
  LevelSetup s;
  s.depth = 1;
  s.timer = true;
  StartHudLevel(s);
  auto* coins = AddToHud<Delvon::Treasures::CoinCounterUI>("Coin Counter");
  // Turns on every optional effect, so the code paths that would use the missing label, icon and
  // shine are all reached.
  coins->animateText = coins->animateCoin = coins->shineEffect = coins->updateOnAwake = true;
  AddToHud<EnergyDisplayUI>("Energy Display");
  AddToHud<Delvon::Digging::DiggingProgressUI>("Digging Progress");
  auto* spotCounter = AddToHud<Delvon::Digging::DiggingSpotCounterUI>("Spot Counter");
  // The one reference given, so the spot counter can follow the dig; its spots, label and icon
  // stay unset.
  spotCounter->digging = digging;
  AddToHud<CountDownTimerUI>("Countdown");
  AddToHud<IslandLevelDisplay>("Island Caption");
  MoveSpot(0, {1, 0, 0});
  PlayerTreasure::AddCoins(30);
  Frames(6);  // the spot is dug out
  PlayerTreasure::AddCoins(12);
  Frames(6);
  // 30 coins from before the first frame plus 12 added while the counter runs.
  EXPECT_EQ(coins->TotalCoinCount(), 42);
  EXPECT_EQ(spotCounter->FullDiggingSpotCount(), 1);
  EXPECT_EQ(SpotCount(), 0);
}

}  // namespace
