/*
 * Checks the conversion between records and JSON: writing, reading over an existing record, range
 * checks and the parser's own limits. Each record lists its members in a Fields() tuple, and the
 * names, types and ranges seen in the texts and error messages come from there. Reading changes
 * just the members that are present, and a read that fails leaves the record as it was. Most tests
 * are tables whose rows are run against a fresh record and compared with the expected record or
 * text and the exact error.
 */
#include "engine/io/Json.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// The defaults are not zero, so a member missing from an array element can be recognised:
// {"Depth": 5} must give {5, "spot"}.
struct Spot {
  int Depth = 3;
  std::string Name = "spot";
  bool operator==(const Spot&) const = default;
  // Pairs the name used in the text with the member it belongs to. The order in the tuple is the
  // order in which members are written.
  static constexpr auto Fields() {
    return std::make_tuple(Engine::Field("Depth", &Spot::Depth), Engine::Field("Name", &Spot::Name));
  }
};

// One member of each kind the tests read or write, among them a nested record, a list of numbers
// and a list of records. The defaulted comparison covers all members, so a stray change to one of
// them fails a test. A member added here must also be added to Fields(), or it is neither written
// nor read.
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

// Small enough for its whole text to be spelled out. It has no comparison operator, so tests check
// its members one by one.
struct TreasureData {
  int CoinCount = 0;
  int LifetimeCoinCount = 0;
  static constexpr auto Fields() {
    return std::make_tuple(Engine::Field("CoinCount", &TreasureData::CoinCount),
                           Engine::Field("LifetimeCoinCount", &TreasureData::LifetimeCoinCount));
  }
};

// A single float, so the text is exactly one name and one number.
struct FloatOnly {
  float Value = 0;
  static constexpr auto Fields() { return std::make_tuple(Engine::Field("Value", &FloatOnly::Value)); }
};

// Every member differs from its default, so a member lost in writing or reading shows up when
// records are compared.
Everything Sample() {
  Everything record;
  record.Flag = true;
  record.Count = -42;
  // Beyond 2^53 a double cannot hold every whole number, so this value would change if it went
  // through one.
  record.Ticks = std::numeric_limits<std::int64_t>::max();
  record.Power = 2.2f;
  record.Ratio = 0.1;
  // Holds quotes, which must be escaped, and a two-byte UTF-8 character.
  record.Label = "Gold \"chest\" \xC3\xA9";
  record.Nested = {7, "deep"};
  record.History = {std::numeric_limits<std::int64_t>::min(), 621355968000000000, 639158400000000000};
  record.Spots = {{1, "a"}, {2, "b"}};
  return record;
}

TEST(Json, WritesMembersInDeclarationOrder) {
  EXPECT_EQ(Engine::Json::ToJson(TreasureData{12, 40}), R"({"CoinCount":12,"LifetimeCoinCount":40})");
  // The second argument asks for the indented form: two spaces per level, one member per line and
  // no newline at the end.
  EXPECT_EQ(Engine::Json::ToJson(TreasureData{12, 40}, true), "{\n  \"CoinCount\": 12,\n  \"LifetimeCoinCount\": 40\n}");
}

TEST(Json, EveryFieldTypeRoundTrips) {
  const Everything written = Sample();
  const std::string text = Engine::Json::ToJson(written);
  // A float widened to double would be written as 2.200000047683716.
  EXPECT_NE(text.find(R"("Power":2.2,)"), std::string::npos) << text;
  EXPECT_NE(text.find(R"("Ticks":9223372036854775807,)"), std::string::npos) << text;
  EXPECT_NE(text.find("-9223372036854775808"), std::string::npos) << text;

  // Starts from the defaults, so equality with the sample proves that each value came from the
  // text.
  Everything read;
  ASSERT_TRUE(Engine::Json::FromJsonOverwrite(text, read));
  EXPECT_EQ(read, written);
}

// Each text is the shortest that reads back as the same float. The smallest denormal is about
// 1.4e-45, yet 1e-45 is enough because its neighbours are 0 and about 2.8e-45. Whole values keep a
// ".0".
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
    // Exact equality is meant here, since the round trip may not lose a single bit.
    EXPECT_EQ(read.Value, c.value) << text;
  }
}

// Every row reads over a copy of the filled sample, not over defaults. That way members the text
// leaves out are seen to keep their values, and a failed row is seen to change nothing.
TEST(Json, FromJsonOverwriteTable) {
  struct Case {
    const char* text;
    bool ok;
    std::function<void(Everything&)> change;  // what a successful read changes in the base
    const char* error;                         // expected description; "" = any non-empty
  };
  // Empty or blank text reads as an object without members. Unknown members are skipped. A whole
  // number is accepted for a float or double, but 3.0 and 1e12 are not accepted for an int, and
  // 2147483648 is one above the int range. A list is replaced, not merged: the sample's two spots
  // become one, whose missing name is Spot's default and not the old "a". Errors give the full
  // path, such as Spots[1].Depth.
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
    // A row without a change holds an empty function, which would throw if called; the expected
    // record then stays equal to the base.
    if (c.change) {
      c.change(expected);
    }
    Everything record = base;
    std::string error;
    EXPECT_EQ(Engine::Json::FromJsonOverwrite(c.text, record, &error), c.ok);
    // Checked for failed rows too, where expected is still the base: no member may be applied
    // before all have been accepted.
    EXPECT_EQ(record, expected);
    // The null check has to come first, because the next branch reads the first character of the
    // description.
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
  // The same conversion without text: a caller can change the parsed value before it is read into
  // a record.
  nlohmann::json value = Engine::Json::ToValue(TreasureData{3, 9});
  EXPECT_EQ(value, nlohmann::json::parse(R"({"CoinCount":3,"LifetimeCoinCount":9})"));

  value["CoinCount"] = 5;
  // Both members start at 1, which differs from the 5 and 9 to be read.
  TreasureData read{1, 1};
  ASSERT_TRUE(Engine::Json::FromValue(value, read));
  EXPECT_EQ(read.CoinCount, 5);
  EXPECT_EQ(read.LifetimeCoinCount, 9);

  std::string error;
  // The string "5" is not converted to a number, and the record keeps what the previous read gave
  // it.
  EXPECT_FALSE(Engine::Json::FromValue(nlohmann::json::parse(R"({"CoinCount":"5"})"), read, &error));
  EXPECT_EQ(error, "member 'CoinCount' is not an int");
  EXPECT_EQ(read.CoinCount, 5);
}

// The defaults lie inside their own ranges. Free has no range and shows that an undeclared one is
// not enforced.
struct Ranged {
  int Count = 5;
  std::int64_t Ticks = 0;
  float Power = 1;
  double Ratio = 0.5;
  int Free = 0;
  bool operator==(const Ranged&) const = default;
  static constexpr auto Fields() {
    // Within sets both ends and AtLeast just the lower one; the message for Ticks accordingly
    // names no upper bound.
    return std::make_tuple(Engine::Field("Count", &Ranged::Count).Within(1, 500),
                           Engine::Field("Ticks", &Ranged::Ticks).AtLeast(0),
                           Engine::Field("Power", &Ranged::Power).Within(0.5f, 3600),
                           Engine::Field("Ratio", &Ranged::Ratio).Within(0, 1),
                           Engine::Field("Free", &Ranged::Free));
  }
};

// Puts ranged members inside a nested record and a list, to check the path given in range errors.
struct RangedOuter {
  Ranged Inner;
  std::vector<Ranged> Items;
  bool operator==(const RangedOuter&) const = default;
  static constexpr auto Fields() {
    return std::make_tuple(Engine::Field("Inner", &RangedOuter::Inner), Engine::Field("Items", &RangedOuter::Items));
  }
};

TEST(Json, RangesAreDeclaredWithTheFieldAndBoundsAreIncluded) {
  // Ranges can be read at compile time. The indexes follow the order of the tuple, 0 for Count and
  // 4 for Free, so they must change with it.
  static_assert(std::get<0>(Ranged::Fields()).range.declared);
  static_assert(std::get<0>(Ranged::Fields()).range.min == 1 && std::get<0>(Ranged::Fields()).range.max == 500);
  static_assert(!std::get<4>(Ranged::Fields()).range.declared);
  struct Case {
    const char* text;
    const char* error;  // nullptr: reads
  };
  // The first two rows sit exactly on the bounds, which are allowed. The type is checked before
  // the range: 501 fits an int and gets the range message, while 2147483648 and a float of 1e39 do
  // not fit and get the type message. The offending number is quoted in short form, so 1e9 appears
  // as 1e+09 and -0.0 as -0.
  const Case cases[] = {
      {R"({"Count": 1, "Ticks": 0, "Power": 0.5, "Ratio": 0})", nullptr},
      {R"({"Count": 500, "Ticks": 9223372036854775807, "Power": 3600, "Ratio": 1})", nullptr},
      {R"({"Free": -2147483648})", nullptr},
      {R"({"Count": 0})", "member 'Count' is 0, not an int from 1 to 500"},
      {R"({"Count": 501})", "member 'Count' is 501, not an int from 1 to 500"},
      {R"({"Count": -2147483648})", "member 'Count' is -2147483648, not an int from 1 to 500"},
      {R"({"Count": 2147483648})", "member 'Count' is not an int"},  // beyond the type: a type failure
      {R"({"Ticks": -1})", "member 'Ticks' is -1, not a 64-bit int of at least 0"},
      {R"({"Power": 1e9})", "member 'Power' is 1e+09, not a number from 0.5 to 3600"},
      {R"({"Power": 0.4999})", "member 'Power' is 0.4999, not a number from 0.5 to 3600"},
      {R"({"Power": -0.0})", "member 'Power' is -0, not a number from 0.5 to 3600"},
      {R"({"Power": 3600.001})", "member 'Power' is 3600.001, not a number from 0.5 to 3600"},
      {R"({"Power": 1e39})", "member 'Power' is not a float"},
      {R"({"Ratio": 1.0000001})", "member 'Ratio' is 1.0000001, not a number from 0 to 1"},
      {R"({"Ratio": -1e-300})", "member 'Ratio' is -1e-300, not a number from 0 to 1"},
      // A good member before a bad one is not applied.
      {R"({"Count": 7, "Ratio": 2})", "member 'Ratio' is 2, not a number from 0 to 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Ranged record;
    std::string error;
    const bool ok = Engine::Json::FromJsonOverwrite(c.text, record, &error);
    EXPECT_EQ(ok, c.error == nullptr) << error;
    if (c.error != nullptr) {
      EXPECT_EQ(error, c.error);
      // For the row with Count 7 and Ratio 2 this means Count is still 5.
      EXPECT_EQ(record, Ranged{});
    }
  }

  // One record takes both failing reads, so the comparison at the end covers both. Items must
  // still be empty, although the first element of the list was good.
  RangedOuter outer;
  std::string error;
  EXPECT_FALSE(Engine::Json::FromJsonOverwrite(R"({"Inner": {"Count": 900}})", outer, &error));
  EXPECT_EQ(error, "member 'Inner.Count' is 900, not an int from 1 to 500");
  EXPECT_FALSE(Engine::Json::FromJsonOverwrite(R"({"Items": [{"Count": 3}, {"Power": 0}]})", outer, &error));
  EXPECT_EQ(error, "member 'Items[1].Power' is 0, not a number from 0.5 to 3600");
  EXPECT_EQ(outer, RangedOuter{});
}

TEST(Json, NonFiniteNumbersAreNeverValid) {
  // Text cannot hold them; values built in code can.
  for (const double number : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                              -std::numeric_limits<double>::infinity()}) {
    SCOPED_TRACE(number);
    Everything record;
    std::string error;
    // nlohmann takes a braced list of one name and value pair as an object with that member.
    EXPECT_FALSE(Engine::Json::FromValue(nlohmann::json{{"Ratio", number}}, record, &error));
    EXPECT_EQ(error, "member 'Ratio' is not a double");
    EXPECT_FALSE(Engine::Json::FromValue(nlohmann::json{{"Power", number}}, record, &error));
    EXPECT_EQ(error, "member 'Power' is not a float");
    // NaN compares false with both bounds, so a plain "below min or above max" check would let it
    // pass; a ranged member has to refuse it as well.
    Ranged ranged;
    EXPECT_FALSE(Engine::Json::FromValue(nlohmann::json{{"Ratio", number}}, ranged, &error));
  }
  // JSON has no such words, so these fail while parsing. The wording is left open and only has to
  // be there.
  for (const char* text : {R"({"Ratio": NaN})", R"({"Ratio": Infinity})", R"({"Ratio": -Infinity})",
                           R"({"Ratio": nan})", R"({"Ratio": inf})"}) {
    Everything record;
    std::string error;
    EXPECT_FALSE(Engine::Json::FromJsonOverwrite(text, record, &error)) << text;
    EXPECT_NE(error, "") << text;
  }
}

// Parse never throws: every failure of the text is a parse failure with a description.
TEST(Json, ParseTurnsEveryFailureIntoADescription) {
  struct Case {
    // A std::string and not a plain pointer, because some rows hold NUL bytes.
    std::string text;
    std::string error;  // "": any non-empty description
  };
  // The limit is 64 levels: 65 balanced brackets fail for depth alone. In the NUL row the first
  // object takes 8 characters, so the NUL is at offset 8, and the explicit length of 17 keeps the
  // literal from ending there. Empty text is an error here, although FromJsonOverwrite accepts it.
  const Case cases[] = {
      {R"({"CoinCount": 1e400})", "number overflow parsing '1e400'"},
      {R"({"CoinCount": -1e400})", "number overflow parsing '-1e400'"},
      {R"([1e999999999999])", "number overflow parsing '1e999999999999'"},
      {R"({"CoinCount": NaN})", ""},
      {R"({"CoinCount": Infinity})", ""},
      {std::string(100000, '['), "the text nests arrays and objects deeper than 64 levels"},
      {std::string(65, '[') + std::string(65, ']'), "the text nests arrays and objects deeper than 64 levels"},
      {std::string("{\"a\": 1}\0{\"b\": 2}", 17), "the text holds a NUL byte at offset 8"},
      {std::string("\0", 1), "the text holds a NUL byte at offset 0"},
      {"\xFF\xFE", ""},
      {"", ""},
  };
  for (const Case& c : cases) {
    // Shortened so that the row of 100000 brackets does not flood a failure message.
    SCOPED_TRACE(c.text.substr(0, 40));
    std::string error;
    EXPECT_FALSE(Engine::Json::Parse(c.text, &error).has_value());
    if (c.error.empty()) {
      EXPECT_NE(error, "");
    } else {
      EXPECT_EQ(error, c.error);
    }
    EXPECT_FALSE(Engine::Json::Parse(c.text).has_value()) << "no description asked for";
  }
}

TEST(Json, NestingUpToTheLimitParsesAndBracketsInStringsDoNotCount) {
  // Exactly at the limit; one more level is refused.
  const std::string deepest = std::string(64, '[') + std::string(64, ']');
  EXPECT_TRUE(Engine::Json::Parse(deepest).has_value());
  std::string objects;
  for (int i = 0; i < 63; ++i) objects += R"({"a":)";
  // 63 objects around one array make 64 levels, so both kinds count towards the same limit.
  objects += "[]" + std::string(63, '}');
  EXPECT_TRUE(Engine::Json::Parse(objects).has_value());
  // The escaped quote must not end the string, or the "[{" after it would count as nesting. The
  // string holds 1000 brackets, the quote and two more characters, which makes 1003.
  const std::string brackets = R"({"a": ")" + std::string(1000, '[') + R"(\"[{"})";
  const std::optional<nlohmann::json> parsed = Engine::Json::Parse(brackets);
  ASSERT_TRUE(parsed.has_value());
  EXPECT_EQ((*parsed)["a"].get<std::string>().size(), 1003u);
  // A record read from hostile nesting fails like any other bad text.
  Everything record;
  std::string error;
  // The text is also cut off before anything is closed, but the depth is what gets reported.
  EXPECT_FALSE(Engine::Json::FromJsonOverwrite(R"({"Nested": )" + std::string(100000, '[') , record, &error));
  EXPECT_EQ(error, "the text nests arrays and objects deeper than 64 levels");
}

}  // namespace
