/*
 * Checks the text that ToText, Format and FormatValue produce for numbers, strings, math types and
 * a type defined outside the Engine namespace. Most tests build a table of actual and expected
 * strings and hand it to Check. The cases follow .NET-style format strings, including their
 * rounding, alignment and brace escapes. A bad item stays in the output as written, so a failure
 * is visible in the text and does not stop the rest from being formatted.
 */
#include "engine/math/Format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace Tests {

// A type of some other module that makes itself formattable.
struct Money {
  int cents;
};

// Engine's templates find this overload by argument-dependent lookup, so it has to stay in the
// namespace of Money. It appends to out and passes the number on as a double: 1234 cents become
// 12.34. The '$' is written first, which puts a minus sign after it, as in "$-2.50".
void FormatValue(std::string& out, const Money& money, std::string_view formatString) {
  out += '$';
  Engine::FormatValue(out, money.cents / 100.0, formatString.empty() ? "F2" : formatString);
}

}  // namespace Tests

namespace Engine {
namespace {

using Cases = std::vector<std::pair<std::string, std::string>>;  // actual, expected

// Both sides are plain strings by now, so the zero-based index is what leads from a failure back
// to its row.
void Check(const Cases& cases) {
  for (std::size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(cases[i].first, cases[i].second) << "case " << i;
  }
}

// Float and double switch to exponent form at different sizes: 12345678.0f already does, while the
// double 1e14 is still written out. Small values switch between 0.0001 and 1.5e-5. The exponent
// has at least two digits, and 0.1 + 0.2 needs 17 digits to read back as the same double.
TEST(FormatTest, PlainFloatsAreShortestRoundTrip) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  Check({
      {ToText(2.2f), "2.2"},
      {ToText(0.1f), "0.1"},
      {ToText(5.0f), "5"},
      {ToText(-2.5f), "-2.5"},
      {ToText(0.0f), "0"},
      {ToText(6.0f), "6"},
      {ToText(7.5f), "7.5"},
      {ToText(1234567.0f), "1234567"},
      {ToText(12345678.0f), "1.2345678E+07"},
      {ToText(1e20f), "1E+20"},
      {ToText(1e20), "1E+20"},
      {ToText(1e14), "100000000000000"},
      {ToText(0.0001), "0.0001"},
      {ToText(1.5e-5), "1.5E-05"},
      {ToText(1e-100), "1E-100"},
      {ToText(0.1 + 0.2), "0.30000000000000004"},
      {ToText(nan), "NaN"},
      {ToText(inf), "Infinity"},
      {ToText(-inf), "-Infinity"},
  });
}

// The 8-bit integers must print as numbers although they are character types in C++. The char
// array ends at its terminator, not at its size of 8, and a null pointer gives empty text.
TEST(FormatTest, IntegersBoolsCharsAndStrings) {
  const char buffer[8] = "abc";
  const char* none = nullptr;
  Check({
      {ToText(0), "0"},
      {ToText(-5), "-5"},
      {ToText(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808"},
      {ToText(std::numeric_limits<std::uint64_t>::max()), "18446744073709551615"},
      {ToText(std::int8_t{-3}), "-3"},
      {ToText(std::uint8_t{200}), "200"},
      {ToText(true), "True"},
      {ToText(false), "False"},
      {ToText('x'), "x"},
      {ToText(std::string("text")), "text"},
      {ToText(std::string_view("view")), "view"},
      {ToText(buffer), "abc"},
      {ToText(none), ""},
      {Format("{0}", "literal"), "literal"},
  });
}

// The precision of D counts digits without the sign, so -5 becomes "-05". F and N round the exact
// binary value, with halves going away from zero, and a result that rounds to zero loses its minus
// sign. X shows a negative int as its 32-bit two's complement.
TEST(FormatTest, StandardFormatStrings) {
  Check({
      {Format("{0:D2}", 5), "05"},
      {Format("{0:D2}", -5), "-05"},
      {Format("{0:D2}", 123), "123"},
      {Format("{0:D12}", std::numeric_limits<int>::min()), "-002147483648"},
      {Format("{0:D2}:{1:D2}:{2:D2}", 3, 7, 59), "03:07:59"},
      {Format("{0:X}", 255), "FF"},
      {Format("{0:x4}", 255), "00ff"},
      {Format("{0:X}", -1), "FFFFFFFF"},
      {Format("{0:F1}", 2.2f), "2.2"},
      {Format("{0:F1}", 2.25), "2.3"},  // exact half, away from zero
      {Format("{0:F2}", 0.125), "0.13"},
      {Format("{0:F1}", 0.15f), "0.2"},  // 0.15f is 0.1500000059...
      {Format("{0:F1}", 0.35f), "0.3"},  // 0.35f is 0.3499999940...
      {Format("{0:F1}", -0.04), "0.0"},
      {Format("{0:F0}", 2.5f), "3"},
      {Format("{0:F}", 5), "5.00"},
      {Format("{0:F3}", -7), "-7.000"},
      {Format("{0:F0}", 1e20), "100000000000000000000"},
      {Format("{0:F2}", 9.999), "10.00"},
      {Format("{0:N0}", 1234.5), "1,235"},
      {Format("{0:N0}", 999.5f), "1,000"},
      {Format("{0:N}", 1234567), "1,234,567.00"},
      {Format("{0:N2}", -1234.567), "-1,234.57"},
      {Format("{0:N1}", 12.0f), "12.0"},
      {Format("{0:G}", 2.2f), "2.2"},
      {Format("{0:G3}", 3.14159), "3.14"},
      {Format("{0:G2}", 12345), "1.2E+04"},
      {Format("{0:R}", 0.1f), "0.1"},
      {Format("{0:F1}", std::numeric_limits<float>::quiet_NaN()), "NaN"},
  });
}

// A '0' always prints a digit, while '#' drops a zero, so 0 under "#" is empty. A comma between
// digits groups them, but a trailing one divides by 1000: 12345 becomes 12. '%' multiplies by 100,
// and quotes or a backslash make the next symbol literal.
TEST(FormatTest, CustomNumericPatterns) {
  Check({
      {ToText(0.5f, "0"), "1"},
      {ToText(2.5f, "0"), "3"},
      {ToText(9.5f, "0"), "10"},
      {ToText(0.4f, "0"), "0"},
      {ToText(-0.5f, "0"), "-1"},
      {ToText(-0.4f, "0"), "0"},
      {ToText(9.4999f, "0"), "9"},
      {ToText(2.25, "0.0"), "2.3"},
      {ToText(5, "0.0"), "5.0"},
      {ToText(0.5, ".00"), ".50"},
      {ToText(5, "00"), "05"},
      {ToText(123, "00"), "123"},
      {ToText(0, "#"), ""},
      {ToText(12, "#"), "12"},
      {ToText(1.5, "0.##"), "1.5"},
      {ToText(2.0, "0.##"), "2"},
      {ToText(1234567, "#,0"), "1,234,567"},
      {ToText(1234567.891, "#,##0.00"), "1,234,567.89"},
      {ToText(12345, "0,"), "12"},
      {ToText(0.45, "0%"), "45%"},
      {ToText(12.4f, "0s"), "12s"},
      {ToText(5, "'#'0"), "#5"},
      {ToText(5, "\\#0"), "#5"},
      {ToText(-12, "0 m"), "-12 m"},
  });
}

// The alignment is a minimum width: positive pads on the left, negative on the right, and longer
// text is never cut. It applies after the format, so 2.25 first becomes "2.3" and then gets three
// spaces to reach 6.
TEST(FormatTest, ItemsOrderReuseAndAlignment) {
  Check({
      {Format("{0} {1}", 1, "a"), "1 a"},
      {Format("{1}{0}{1}", "a", "b"), "bab"},
      {Format("{0}m {1}s", 2, 5), "2m 5s"},
      {Format("/{0}", 7), "/7"},
      {Format("{0,5}|{0,-5}|", 42), "   42|42   |"},
      {Format("{0,3}", "abcd"), "abcd"},
      {Format("{0,6:F1}", 2.25), "   2.3"},
      {Format("{0, -4 :D2}|", 3), "03  |"},
      {Format("{0,3}", "\xC3\xA9"), "  \xC3\xA9"},  // width counts characters, not bytes
      {Format("no items"), "no items"},
  });
}

// An item stays as written when its index is missing, its braces are malformed or its format does
// not suit the value, such as D2 on a float. Valid items beside it are still replaced. In
// "{{{0}}}" the outer pairs are escapes and the inner item gives 5.
TEST(FormatTest, EscapesAndBadItemsKeepTheirText) {
  Check({
      {Format("{{0}}", 5), "{0}"},
      {Format("{{{0}}}", 5), "{5}"},
      {Format("a}b", 5), "a}b"},
      {Format("{0", 5), "{0"},
      {Format("{x} {0}", 5), "{x} 5"},
      {Format("{} {0}", 5), "{} 5"},
      {Format("{2}|{0}", 5), "{2}|5"},
      {Format("{0}"), "{0}"},
      {Format("{0:D2}", 2.5f), "{0:D2}"},
      {Format("{0:E2}", 2.5f), "{0:E2}"},
      {Format("{0:F123}", 2.5f), "{0:F123}"},
      {Format("{0:0;0}", 1), "{0:0;0}"},
      {Format("{0,-3:D2}", 1.5), "{0,-3:D2}"},
      {ToText(1.0f, "D2"), "{0:D2}"},
      {Format("{0}{", 5), "5{"},
  });
}

// Components use F2 unless a format is given, and that format then applies to each one: 2.5 and
// 3.5 under "0" give 3 and 4. If the components reject it, the whole item keeps its text, with no
// half-written bracket left behind.
TEST(FormatTest, MathTypesFormatEachComponent) {
  Check({
      {ToText(Vector3(1, 2, 3)), "(1.00, 2.00, 3.00)"},
      {ToText(Vector2(0.5f, -1)), "(0.50, -1.00)"},
      {Format("{0:F1}", Vector3(0.25f, 2, -3)), "(0.3, 2.0, -3.0)"},
      {Format("{0:0}", Vector2(2.5f, 3.5f)), "(3, 4)"},
      {ToText(Vector4(1, 2, 3, 4)), "(1.00, 2.00, 3.00, 4.00)"},
      {ToText(Quaternion::Identity()), "(0.00, 0.00, 0.00, 1.00)"},
      {ToText(Color::Gray()), "(0.50, 0.50, 0.50, 1.00)"},
      {Format("{0:D2}", Vector2(1, 2)), "{0:D2}"},
  });
}

// Alignment pads the finished text of the custom type, '$' included: "$0.05" has five characters,
// so a width of 8 adds three spaces.
TEST(FormatTest, OtherTypesPlugInThroughFormatValue) {
  Check({
      {Format("{0}", Tests::Money{1234}), "$12.34"},
      {Format("{0:N0}!", Tests::Money{123456}), "$1,235!"},
      {Format("[{0,8}]", Tests::Money{5}), "[   $0.05]"},
      {ToText(Tests::Money{-250}), "$-2.50"},
  });
}

TEST(FormatTest, PublicFormatValueFallsBackToPlainText) {
  // The text starts non-empty to prove that FormatValue appends. D2 does not fit a float, and here
  // that gives the plain "2.5", not the item text Format would keep. Then 7 adds "007".
  std::string out = "x=";
  FormatValue(out, 2.5f, "D2");
  FormatValue(out, 7, "D3");
  EXPECT_EQ(out, "x=2.5007");
}

}  // namespace
}  // namespace Engine
