// Asking for a rating: when the pop-up shows, what a rating or a close does, and how the
// "has been rated" record survives app runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RateGameFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace {

using namespace RateGameTesting;
using Delvon::Services::GameTimeHold;

// Compared as a whole string with the link that was opened, so the bundle id must follow "id="
// with nothing after it.
const std::string StorePage = std::string("https://play.google.com/store/apps/details?id=") + BundleId;

TEST_F(RateGameTest, ARatingAboveTheThresholdOpensTheStoreAndAnyOtherTheFeedbackLink) {
  struct Case {
    int threshold;
    bool docs;
    int stars;
    std::string opens;
  };
  // The store needs strictly more stars than the threshold: with 3, three stars go to feedback and
  // four to the store. With 5 even five stars go to feedback, and with 0 a single star reaches the
  // store. The docs flag only chooses between form and mail on the feedback side, so {3, true, 4}
  // still opens the store.
  const Case cases[] = {
      {3, false, 1, MailLink},  {3, false, 2, MailLink},  {3, false, 3, MailLink}, {3, false, 4, StorePage},
      {3, false, 5, StorePage}, {3, true, 3, FormLink},   {3, true, 4, StorePage}, {0, false, 1, StorePage},
      {5, true, 5, FormLink},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("threshold " + std::to_string(c.threshold) + ", " + std::to_string(c.stars) + " stars");
    // Quitting writes the preferences, so it has to come before the file is removed. The other way
    // round, the rating of the previous case would be written back and the pop-up would not show.
    QuitApp();
    std::filesystem::remove(PreferencesFile());
    settings.ratingTreshold = c.threshold;
    settings.googleDocsFeedback = c.docs;
    StartApp();
    ASSERT_TRUE(PopUpShown());
    ASSERT_FALSE(RateGame::HasGameBeenRated());
    std::vector<int> given;
    int closes = 0;
    auto onRating = RateGame::RatingWasGiven().Subscribe([&](int stars) { given.push_back(stars); });
    auto onClose = RateGame::PopUpClosed().Subscribe([&] { ++closes; });
    // The list belongs to the fixture and would still hold the link of the previous case, which
    // the exact comparison below would count.
    opened.clear();

    // ChooseStar takes a zero-based index while ratings count from one: four stars is index 3.
    ChooseStar(c.stars - 1);
    Rate();

    EXPECT_EQ(opened, std::vector<std::string>{c.opens});
    EXPECT_EQ(given, std::vector<int>{c.stars});
    // A rating raises the close event too, once, so a listener waiting for the pop-up to go away
    // need not follow ratings separately.
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(RateGame::HasGameBeenRated());
    EXPECT_FALSE(PopUpShown());
    EXPECT_EQ(StarColors(), Colors(0));
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
  }
}

TEST_F(RateGameTest, ClosingWithoutARatingOpensNothingResumesTimeAndAsksAgainLater) {
  // With an interval of 1 the first level start is skipped and the second one asks.
  settings.levelInterval = 1;
  StartApp();
  EXPECT_FALSE(PopUpShown()) << "the first level start is only counted";
  NextLevel();
  ASSERT_TRUE(PopUpShown());
  EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
  const float frozen = Engine::Time::GameTime();
  host->Frames(5);
  EXPECT_EQ(Engine::Time::GameTime(), frozen) << "game time stands still while it asks";

  int closes = 0;
  std::vector<int> given;
  auto onClose = RateGame::PopUpClosed().Subscribe([&] { ++closes; });
  auto onRating = RateGame::RatingWasGiven().Subscribe([&](int stars) { given.push_back(stars); });
  // Choosing a star is not yet a rating. The fifth star is lit here so that the empty lists below
  // prove that only the rate button sends it.
  ChooseStar(4);
  CloseWithoutRating();

  EXPECT_FALSE(PopUpShown());
  EXPECT_TRUE(opened.empty());
  EXPECT_TRUE(given.empty());
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(RateGame::HasGameBeenRated());
  EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
  // Game time moves only as frames run, so the strict comparison with the frozen value needs some
  // frames first.
  host->Frames(2);
  EXPECT_GT(Engine::Time::GameTime(), frozen);

  // Closing begins a new count: this start is skipped and the next one asks, the same rhythm as at
  // the beginning of the run.
  NextLevel();
  EXPECT_FALSE(PopUpShown());
  NextLevel();
  EXPECT_TRUE(PopUpShown()) << "unrated, it asks again after another interval";
  // The record reaches the file only at a flush, so the text is checked after quitting; before
  // that it would be missing even if the close had set one.
  QuitApp();
  EXPECT_EQ(PreferencesText().find("RateGameSave"), std::string::npos) << "a close writes no record";
}

TEST_F(RateGameTest, TheRateButtonStaysLockedUntilAStarIsChosen) {
  StartApp();
  ASSERT_TRUE(PopUpShown());
  EXPECT_FALSE(rateButton->interactable);
  int closes = 0;
  auto onClose = RateGame::PopUpClosed().Subscribe([&] { ++closes; });
  // The press has to have no effect at all while the button is not interactable: no close event,
  // no record, and the pop-up stays open.
  Rate();
  EXPECT_TRUE(PopUpShown());
  EXPECT_EQ(closes, 0);
  EXPECT_FALSE(RateGame::HasGameBeenRated());

  ChooseStar(1);
  EXPECT_TRUE(rateButton->interactable);
  Rate();
  EXPECT_EQ(closes, 1);
  EXPECT_TRUE(RateGame::HasGameBeenRated());
}

// A later choice replaces the earlier one, even downwards. Going from three stars to one must
// unlight two of them and send 1, not 3 or the sum.
TEST_F(RateGameTest, ThreeStarsThenOneSendsOneAndTheColoursFollowTheLastChoice) {
  StartApp();
  ASSERT_TRUE(PopUpShown());
  EXPECT_EQ(StarColors(), Colors(0));
  std::vector<int> given;
  auto onRating = RateGame::RatingWasGiven().Subscribe([&](int stars) { given.push_back(stars); });
  // Listens on the star itself, apart from the rating events, to show that one choice makes
  // exactly one press.
  int starPresses = 0;
  auto onStar = stars[2]->ButtonPressed.Subscribe([&] { ++starPresses; });

  ChooseStar(2);
  EXPECT_EQ(StarColors(), Colors(3));
  EXPECT_EQ(starPresses, 1);
  ChooseStar(0);
  EXPECT_EQ(StarColors(), Colors(1));
  EXPECT_EQ(ui->starsRated, 1);
  Rate();

  EXPECT_EQ(given, std::vector<int>{1});
  EXPECT_EQ(opened, std::vector<std::string>{MailLink});
  // The colours go back to none chosen after a rating, so a later showing does not start with old
  // stars lit.
  EXPECT_EQ(StarColors(), Colors(0));
}

TEST_F(RateGameTest, ThePopUpShowsOnEveryIntervalPlusOneLevelStartUntilRated) {
  struct Case {
    int interval;
    std::vector<int> shownAt;  // level starts of the run
  };
  // The pop-up comes at multiples of interval + 1: interval 0 asks at every start, interval 2 at
  // 3, 6 and 9. The last number of each list is the start at which the test rates.
  const Case cases[] = {{0, {1, 2, 3, 4}}, {2, {3, 6, 9}}};
  for (const Case& c : cases) {
    SCOPED_TRACE("interval " + std::to_string(c.interval));
    QuitApp();
    std::filesystem::remove(PreferencesFile());
    // StartApp makes the first level start itself, so the counter must be zero before it for the
    // numbers to begin at 1.
    levelStarts = 0;
    settings.levelInterval = c.interval;
    std::vector<int> shownAt;
    // Capturing begins before the app starts because with interval 0 the first pop-up is logged
    // during the first level start.
    Engine::LogCapture log;
    StartApp();
    for (int start = 1; start <= 9; ++start) {
      if (start > 1) NextLevel();
      if (!PopUpShown()) continue;
      shownAt.push_back(levelStarts);
      // The number just pushed is included in the size. For interval 0 the showings at 1, 2 and 3
      // are closed and the fourth is rated, which leaves starts 5 to 9 to show that nothing
      // appears any more.
      if (shownAt.size() == c.shownAt.size()) {
        ChooseStar(3);
        Rate();
      } else {
        CloseWithoutRating();
      }
    }
    EXPECT_EQ(shownAt, c.shownAt) << "and never again once rated";
    EXPECT_EQ(log.Count("Show POP"), static_cast<int>(c.shownAt.size()));
    EXPECT_TRUE(RateGame::HasGameBeenRated());
  }
}

TEST_F(RateGameTest, TheLevelCountRestartsWithEachRun) {
  settings.levelInterval = 1;
  StartApp();
  EXPECT_FALSE(PopUpShown());
  // A second run without a second level. A saved count would now stand at two level starts and
  // show the pop-up, while a fresh one stands at one.
  StartApp();
  EXPECT_FALSE(PopUpShown()) << "the count is not saved";
  NextLevel();
  EXPECT_TRUE(PopUpShown());
}

TEST_F(RateGameTest, AnAlreadyRatedGameNeitherAsksNorCountsLevelStarts) {
  // The record is JSON text stored as a string inside the JSON preferences, hence the escaped
  // quotes. It is in place before the app starts and reads it.
  WritePreferences(R"({"RateGameSave": "{\"GameHasBeenRated\":true}"})");
  settings.levelInterval = 2;
  Engine::LogCapture log;
  StartApp();
  for (int i = 0; i < 3; ++i) NextLevel();
  EXPECT_TRUE(RateGame::HasGameBeenRated());
  // Four level starts have passed, enough for interval 2 to ask at the third, yet the counter has
  // not moved: the rated check comes before the counting.
  EXPECT_EQ(RateGameManager::levelsPlayedThisSession, 0);
  EXPECT_FALSE(PopUpShown());
  EXPECT_EQ(log.Count("Show POP"), 0);
  EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
}

TEST_F(RateGameTest, ARatingIsReadBackByTheNextRunEvenWhenTheWindowClosesWithoutLosingFocus) {
  StartApp();
  ChooseStar(4);
  Rate();
  QuitApp();  // no focus loss first
  StartApp();
  EXPECT_TRUE(RateGame::HasGameBeenRated());
  EXPECT_FALSE(PopUpShown());

  // The focus loss flushes while the run goes on.
  QuitApp();
  std::filesystem::remove(PreferencesFile());
  StartApp();
  ChooseStar(0);
  Rate();
  EXPECT_EQ(PreferencesText().find("RateGameSave"), std::string::npos) << "written at the next flush only";
  host->SetFocus(false);
  // Parsing without exceptions turns broken text into a discarded value, which is not an object,
  // so the assertion below reports it instead of a throw.
  const auto saved = nlohmann::json::parse(PreferencesText(), nullptr, false);
  ASSERT_TRUE(saved.is_object());
  // The inner text is parsed a second time and compared as JSON, so spacing does not matter, but
  // an additional member would fail the test.
  EXPECT_EQ(nlohmann::json::parse(saved.value("RateGameSave", std::string()), nullptr, false),
            nlohmann::json({{"GameHasBeenRated", true}}));
}

TEST_F(RateGameTest, ADamagedRecordIsLoggedOnceAndTheDefaultsUsed) {
  // Text that does not parse, a member of the wrong type, an array instead of an object, and
  // blanks only. Each is a valid JSON string, so the preferences file itself still loads and only
  // this one value is bad.
  const std::string damaged[] = {R"("{not json")", R"("{\"GameHasBeenRated\":3}")", R"("[true]")", R"("  ")"};
  for (const std::string& value : damaged) {
    SCOPED_TRACE(value);
    QuitApp();
    WritePreferences(R"({"RateGameSave": )" + value + "}");
    Engine::LogCapture log;
    StartApp();
    // The extra level start is there to show that the error is not logged again when another level
    // begins.
    NextLevel();
    const std::vector<std::string> errors = log.Texts(Engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // check that leaves the reason in the brackets open.
    EXPECT_EQ(errors[0].rfind("Preferences value \"RateGameSave\" is damaged (", 0), 0u) << errors[0];
    EXPECT_FALSE(RateGame::HasGameBeenRated());
    EXPECT_TRUE(PopUpShown());
    CloseWithoutRating();
  }
}

// Game time is held by name, and the pop-up may release only its own hold. With the privacy hold
// still in place the scale stays 0 after the rating, and it returns to 1 only when the last hold
// is gone.
TEST_F(RateGameTest, ClosingThePopUpDoesNotStartTheGameBehindTheConsentGate) {
  settings.levelInterval = 0;
  host.emplace(Engine::HeadlessHostOptions{.dataFolder = folder});
  ASSERT_TRUE(host->Start(0));
  GameTimeHold::Hold("privacy-policy");  // the consent gate of a first start
  host->Frames(3);
  ASSERT_TRUE(PopUpShown());
  ChooseStar(4);
  Rate();
  EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
  GameTimeHold::Release("privacy-policy");
  EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
}

TEST_F(RateGameTest, LeavingTheLevelWithThePopUpOpenLetsGameTimeRun) {
  settings.levelInterval = 1;
  StartApp();
  NextLevel();
  ASSERT_TRUE(PopUpShown());
  // The hold has to go together with the pop-up. If it outlived the level, time would stand still
  // with no pop-up left to close.
  NextLevel();  // left without closing it
  EXPECT_FALSE(PopUpShown());
  EXPECT_FALSE(GameTimeHold::IsHeld());
  EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
}

}  // namespace

namespace {

// The events are shared by all instances, and the newest component becomes the registered one.
// Removing a replaced instance must therefore leave the subscribers alone, or the manager would no
// longer hear the pop-up that is in use.
TEST_F(RateGameTest, OnlyTheRegisteredInstanceDropsTheSubscribersWhenRemoved) {
  settings.levelInterval = 1;
  StartApp();
  RateGame* older = rateGame;
  RateGame* newer = Engine::Node::Create("SecondRateGame")->AddComponent<RateGame>();
  ASSERT_EQ(RateGame::Instance(), newer);
  older->Remove();
  // A frame runs before the checks so that a removal put off to the frame is complete.
  host->Frame();
  EXPECT_EQ(RateGame::Instance(), newer);
  EXPECT_TRUE(RateGame::PopUpClosed().HasSubscribers()) << "the manager still hears the pop-up close";

  newer->Remove();
  host->Frame();
  EXPECT_FALSE(RateGame::InstanceReady());
  EXPECT_FALSE(RateGame::PopUpClosed().HasSubscribers());
  EXPECT_FALSE(RateGame::RatingWasGiven().HasSubscribers());
}

}  // namespace
