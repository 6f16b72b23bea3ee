#include "engine/io/Json.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

struct Spot {
  int Depth = 3;
  std::string Name = "spot";
  bool operator==(const Spot&) const = default;
  static constexpr auto Fields() {
    return std::make_tuple(Engine::Field("Depth", &Spot::Depth), Engine::Field("Name", &Spot::Name));
  }
};

struct Everything {
  bool Flag = false;
  int Count = 0;
  std::int64_t Ticks = 0;
  float Power = 1;
  double Ratio = 0;
  std::string Label;
  Spot Nested;
  std::vector<std::int64_t> History;
  std::vector<Spot> Spots;
  bool operator==(const Everything&) const = default;
  static constexpr auto Fields() {
    return std::make_tuple(Engine::Field("Flag", &Everything::Flag), Engine::Field("Count", &Everything::Count),
                           Engine::Field("Ticks", &Everything::Ticks), Engine::Field("Power", &Everything::Power),
                           Engine::Field("Ratio", &Everything::Ratio), Engine::Field("Label", &Everything::Label),
                           Engine::Field("Nested", &Everything::Nested), Engine::Field("History", &Everything::History),
                           Engine::Field("Spots", &Everything::Spots));
  }
};

struct TreasureData {
  int CoinCount = 0;
  int LifetimeCoinCount = 0;
  static constexpr auto Fields() {
    return std::make_tuple(Engine::Field("CoinCount", &TreasureData::CoinCount),
                           Engine::Field("LifetimeCoinCount", &TreasureData::LifetimeCoinCount));
  }
};

struct FloatOnly {
  float Value = 0;
  static constexpr auto Fields() { return std::make_tuple(Engine::Field("Value", &FloatOnly::Value)); }
};

Everything Sample() {
  Everything record;
  record.Flag = true;
  record.Count = -42;
  record.Ticks = std::numeric_limits<std::int64_t>::max();
  record.Power = 2.2f;
  record.Ratio = 0.1;
  record.Label = "Gold \"chest\" \xC3\xA9";
  record.Nested = {7, "deep"};
  record.History = {std::numeric_limits<std::int64_t>::min(), 621355968000000000, 639158400000000000};
  record.Spots = {{1, "a"}, {2, "b"}};
  return record;
}

TEST(Json, WritesMembersInDeclarationOrder) {
  EXPECT_EQ(Engine::Json::ToJson(TreasureData{12, 40}), R"({"CoinCount":12,"LifetimeCoinCount":40})");
  EXPECT_EQ(Engine::Json::ToJson(TreasureData{12, 40}, true), "{\n  \"CoinCount\": 12,\n  \"LifetimeCoinCount\": 40\n}");
}

TEST(Json, EveryFieldTypeRoundTrips) {
  const Everything written = Sample();
  const std::string text = Engine::Json::ToJson(written);
  EXPECT_NE(text.find(R"("Power":2.2,)"), std::string::npos) << text;
  EXPECT_NE(text.find(R"("Ticks":9223372036854775807,)"), std::string::npos) << text;
  EXPECT_NE(text.find("-9223372036854775808"), std::string::npos) << text;

  Everything read;
  ASSERT_TRUE(Engine::Json::FromJsonOverwrite(text, read));
  EXPECT_EQ(read, written);
}

TEST(Json, FloatsAreWrittenInShortestFloatForm) {
  struct Case {
    float value;
    const char* text;
  };
  const Case cases[] = {
      {2.2f, R"({"Value":2.2})"},
      {0.1f, R"({"Value":0.1})"},
      {150.0f, R"({"Value":150.0})"},
      {-1.5e-7f, R"({"Value":-1.5e-07})"},
      {std::numeric_limits<float>::max(), R"({"Value":3.4028235e+38})"},
      {std::numeric_limits<float>::denorm_min(), R"({"Value":1e-45})"},
  };
  for (const Case& c : cases) {
    const std::string text = Engine::Json::ToJson(FloatOnly{c.value});
    EXPECT_EQ(text, c.text);
    FloatOnly read;
    ASSERT_TRUE(Engine::Json::FromJsonOverwrite(text, read)) << text;
    EXPECT_EQ(read.Value, c.value) << text;
  }
}

TEST(Json, FromJsonOverwriteTable) {
  struct Case {
    const char* text;
    bool ok;
    std::function<void(Everything&)> change;  // what a successful read changes in the base
    const char* error;                         // expected description; "" = any non-empty
  };
  const Case cases[] = {
      {"", true, nullptr, nullptr},
      {" \n\t\r ", true, nullptr, nullptr},
      {"{}", true, nullptr, nullptr},
      {R"({"Unknown": [1, {"x": 2}], "Count": 7})", true, [](Everything& r) { r.Count = 7; }, nullptr},
      {R"({"Power": 3})", true, [](Everything& r) { r.Power = 3; }, nullptr},
      {R"({"Ratio": -2})", true, [](Everything& r) { r.Ratio = -2; }, nullptr},
      {R"({"Ticks": -9223372036854775808})", true,
       [](Everything& r) { r.Ticks = std::numeric_limits<std::int64_t>::min(); }, nullptr},
      {R"({"Count": 2147483647})", true, [](Everything& r) { r.Count = 2147483647; }, nullptr},
      {R"({"Nested": {"Depth": 9}})", true, [](Everything& r) { r.Nested.Depth = 9; }, nullptr},
      {R"({"Spots": [{"Depth": 5}]})", true, [](Everything& r) { r.Spots = {{5, "spot"}}; }, nullptr},
      {R"({"History": []})", true, [](Everything& r) { r.History.clear(); }, nullptr},
      {R"({"Count": 1.5})", false, nullptr, "member 'Count' is not an int"},
      {R"({"Count": "3"})", false, nullptr, "member 'Count' is not an int"},
      {R"({"Count": 1e12})", false, nullptr, "member 'Count' is not an int"},
      {R"({"Count": 3.0})", false, nullptr, "member 'Count' is not an int"},
      {R"({"Count": 2147483648})", false, nullptr, "member 'Count' is not an int"},
      {R"({"Count": -2147483649})", false, nullptr, "member 'Count' is not an int"},
      {R"({"Ticks": 9223372036854775808})", false, nullptr, "member 'Ticks' is not a 64-bit int"},
      {R"({"Flag": 1})", false, nullptr, "member 'Flag' is not a bool"},
      {R"({"Power": true})", false, nullptr, "member 'Power' is not a float"},
      {R"({"Power": 1e39})", false, nullptr, "member 'Power' is not a float"},
      {R"({"Label": null})", false, nullptr, "member 'Label' is not a string"},
      {R"({"Nested": 4})", false, nullptr, "member 'Nested' is not an object"},
      {R"({"Nested": {"Depth": "deep"}})", false, nullptr, "member 'Nested.Depth' is not an int"},
      {R"({"History": 5})", false, nullptr, "member 'History' is not an array"},
      {R"({"History": [1, 2.5]})", false, nullptr, "member 'History[1]' is not a 64-bit int"},
      {R"({"Spots": [{"Depth": 1}, {"Depth": true}]})", false, nullptr, "member 'Spots[1].Depth' is not an int"},
      // A bad member after a good one must not leave the good one applied.
      {R"({"Count": 7, "Nested": {"Depth": 8}, "Flag": 1})", false, nullptr, "member 'Flag' is not a bool"},
      {"[1, 2]", false, nullptr, "the text is not a JSON object"},
      {"null", false, nullptr, "the text is not a JSON object"},
      {R"({"Count": 7)", false, nullptr, ""},
      {R"({"Count": 7} x)", false, nullptr, ""},
      {"{'Count': 7}", false, nullptr, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const Everything base = Sample();
    Everything expected = base;
    if (c.change) {
      c.change(expected);
    }
    Everything record = base;
    std::string error;
    EXPECT_EQ(Engine::Json::FromJsonOverwrite(c.text, record, &error), c.ok);
    EXPECT_EQ(record, expected);
    if (c.error == nullptr) {
      EXPECT_EQ(error, "");
    } else if (c.error[0] == '\0') {
      EXPECT_NE(error, "");
    } else {
      EXPECT_EQ(error, c.error);
    }
  }
}

TEST(Json, ValueFormServesOtherLoaders) {
  nlohmann::json value = Engine::Json::ToValue(TreasureData{3, 9});
  EXPECT_EQ(value, nlohmann::json::parse(R"({"CoinCount":3,"LifetimeCoinCount":9})"));

  value["CoinCount"] = 5;
  TreasureData read{1, 1};
  ASSERT_TRUE(Engine::Json::FromValue(value, read));
  EXPECT_EQ(read.CoinCount, 5);
  EXPECT_EQ(read.LifetimeCoinCount, 9);

  std::string error;
  EXPECT_FALSE(Engine::Json::FromValue(nlohmann::json::parse(R"({"CoinCount":"5"})"), read, &error));
  EXPECT_EQ(error, "member 'CoinCount' is not an int");
  EXPECT_EQ(read.CoinCount, 5);
}

}  // namespace
