/*
 * Turns numbers into text under .NET-style format strings and fills patterns such as "{0,8:F2}"
 * with type-erased arguments. A number first becomes a string of decimal digits, and rounding,
 * scaling and layout then work on those digits, so no floating-point error enters after the
 * conversion. ParseFormat picks the route: plain, a standard letter, or a custom pattern that is
 * tokenized, measured and then emitted. FormatArgs walks the composite pattern and calls each
 * argument's own formatter. Formatters append to the caller's string and report an unusable format
 * by returning false, which FormatArgs and FormatOne answer by showing the item's text instead of
 * a value.
 */
#include "engine/math/Format.h"

#include <array>
#include <charconv>
#include <cmath>
#include <vector>

namespace Engine::detail {
namespace {

// --- Exact decimal numbers -------------------------------------------------------------------

// A number as decimal digit strings: `whole` has no leading zeros ("" for a zero integer part),
// `fraction` holds the digits after the point.
struct Decimal {
  bool negative = false;
  std::string whole;
  std::string fraction;
};

// Empty strings count as zero too, since all_of is true on an empty range.
bool IsZero(const Decimal& d) {
  const auto zero = [](char c) { return c == '0'; };
  return std::all_of(d.whole.begin(), d.whole.end(), zero) &&
         std::all_of(d.fraction.begin(), d.fraction.end(), zero);
}

// A string of zeros becomes "": find_first_not_of then gives npos, which min cuts to the string's
// size. This keeps the rule that a zero integer part is empty.
void StripLeadingZeros(std::string& digits) {
  digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size()));
}

// 24 characters are enough for the 20 digits of the largest 64-bit value. Zero comes out of
// to_chars as "0" and is stripped to "".
Decimal FromInteger(std::uint64_t magnitude, bool negative) {
  std::array<char, 24> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude);
  Decimal d{negative, std::string(buffer.data(), result.ptr), {}};
  StripLeadingZeros(d.whole);
  return d;
}

// The exact decimal expansion of a finite double. A double is M * 2^(e - 53) with an integer M,
// so it has at most 53 - e digits after the point; printing that many digits loses nothing.
Decimal FromDouble(double value) {
  Decimal d;
  d.negative = std::signbit(value);
  value = std::fabs(value);
  if (value == 0.0) return d;
  int exponent = 0;
  std::frexp(value, &exponent);
  // frexp gives value = m * 2^exponent with m in [0.5, 1). The smallest subnormal, 2^-1074, has
  // exponent -1073, hence the upper bound 53 + 1073 = 1126. Large values have no fraction and
  // would give a negative count, so the lower bound is 0.
  const int precision = std::clamp(53 - exponent, 0, 1126);
  std::array<char, 1500> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                    std::chars_format::fixed, precision);
  const std::string_view text(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data()));
  const std::size_t point = text.find('.');
  d.whole = std::string(text.substr(0, point));
  if (point != std::string_view::npos) d.fraction = std::string(text.substr(point + 1));
  StripLeadingZeros(d.whole);
  // When the fraction is all zeros, npos + 1 wraps to 0 and the whole string is erased.
  d.fraction.erase(std::min(d.fraction.find_last_not_of('0') + 1, d.fraction.size()));
  return d;
}

// Adds one unit in the last place of `digits`; returns true when it carried out of the front.
bool Increment(std::string& digits) {
  for (std::size_t i = digits.size(); i-- > 0;) {
    if (digits[i] != '9') {
      ++digits[i];
      return false;
    }
    digits[i] = '0';
  }
  // Every digit was 9 and is now 0, so the caller must put a '1' in front. An empty string also
  // ends here, which is how 0.5 rounded to no decimals becomes "1".
  return true;
}

// Rounds to `decimals` fraction digits, halves away from zero. The digits are exact, so "the
// next digit is 5 or more" is exactly "at least half a unit".
void RoundToDecimals(Decimal& d, std::size_t decimals) {
  if (d.fraction.size() <= decimals) {
    // Padding matters even without rounding: callers index or print exactly `decimals` fraction
    // digits afterwards.
    d.fraction.resize(decimals, '0');
    return;
  }
  const bool up = d.fraction[decimals] >= '5';
  d.fraction.resize(decimals);
  if (!up) return;
  // Both parts are joined so that a carry can cross the point. 99.96 to one decimal: "99" + "9" is
  // "999", which becomes "1000" and splits into "100" and "0".
  std::string all = d.whole + d.fraction;
  if (Increment(all)) all.insert(all.begin(), '1');
  d.whole = all.substr(0, all.size() - decimals);
  d.fraction = all.substr(all.size() - decimals);
}

// Multiplies by 10^places (divides for negative places).
void ShiftPoint(Decimal& d, int places) {
  if (places > 0) {
    const std::size_t n = static_cast<std::size_t>(places);
    if (d.fraction.size() < n) d.fraction.resize(n, '0');
    d.whole += d.fraction.substr(0, n);
    d.fraction.erase(0, n);
    // Digits moved over the point may start with zeros: 0.05 shifted by 2 gives "05", which must
    // become "5".
    StripLeadingZeros(d.whole);
  } else if (places < 0) {
    const std::size_t n = static_cast<std::size_t>(-places);
    // Zeros in front supply the digits that the shift needs: 45 shifted by -3 becomes "045", so
    // the fraction is "045" and the integer part is empty.
    if (d.whole.size() < n) d.whole.insert(0, n - d.whole.size(), '0');
    d.fraction.insert(0, d.whole.substr(d.whole.size() - n));
    d.whole.erase(d.whole.size() - n);
  }
}

// Significant digits (first one non-zero, "0" for zero) and the position of the point
// relative to them: value = 0.digits * 10^scale.
struct Significant {
  std::string digits;
  int scale = 0;
};

// Needs a precision of at least 1. 0.00123 has the digits "00123" with the first non-zero at index
// 2, so the result is "123" with scale 0 - 2 = -2. Digits beyond the precision are rounded half
// away from zero.
Significant ToSignificant(const Decimal& d, int precision) {
  const std::string all = d.whole + d.fraction;
  const std::size_t first = all.find_first_not_of('0');
  if (first == std::string::npos) return {"0", 0};
  Significant s{all.substr(first), static_cast<int>(d.whole.size()) - static_cast<int>(first)};
  const std::size_t keep = static_cast<std::size_t>(precision);
  if (s.digits.size() > keep) {
    const bool up = s.digits[keep] >= '5';
    s.digits.resize(keep);
    // A carry out of the front keeps the digit count and moves the point instead: 99.6 to two
    // digits goes from "99" with scale 2 to "10" with scale 3, and the trailing zero is dropped
    // below.
    if (up && Increment(s.digits)) {
      s.digits.insert(s.digits.begin(), '1');
      s.digits.pop_back();
      ++s.scale;
    }
  }
  s.digits.erase(std::max<std::size_t>(s.digits.find_last_not_of('0') + 1, 1));
  return s;
}

// Shortest round-trip digits of a float or double, from to_chars' scientific form "d.ddde+XX".
Significant Shortest(double magnitude, bool single) {
  // The cast to float matters for `single`: 0.1f gives "1", while the same value treated as a
  // double would need many more digits to round-trip.
  std::array<char, 64> buffer{};
  char* const begin = buffer.data();
  char* const end = begin + buffer.size();
  const auto result = single ? std::to_chars(begin, end, static_cast<float>(magnitude),
                                             std::chars_format::scientific)
                             : std::to_chars(begin, end, magnitude, std::chars_format::scientific);
  const std::string_view text(begin, static_cast<std::size_t>(result.ptr - begin));
  const std::size_t e = text.find('e');
  Significant s;
  for (char c : text.substr(0, e)) {
    if (c != '.') s.digits += c;
  }
  int exponent = 0;
  const std::string_view exponentText = text.substr(e + 1);
  // from_chars accepts a minus sign but not a plus sign, so the '+' is stepped over.
  const char* exponentBegin = exponentText.data() + (exponentText.front() == '+' ? 1 : 0);
  std::from_chars(exponentBegin, exponentText.data() + exponentText.size(), exponent);
  // Scientific form has one digit before the point and Significant has none, so the scale is one
  // higher: "1.5e-05" gives "15" with scale -4.
  s.scale = exponent + 1;
  s.digits.erase(std::max<std::size_t>(s.digits.find_last_not_of('0') + 1, 1));
  if (s.digits == "0") s.scale = 0;
  return s;
}

// General layout: positional while the point falls within `threshold` digits of the front and
// the number is at least 1e-4, scientific ("1.5E-05", "1E+20") otherwise.
void AppendGeneral(std::string& out, bool negative, const Significant& s, int threshold) {
  if (negative) out += '-';
  const std::string& d = s.digits;
  const int count = static_cast<int>(d.size());
  if (d == "0") {
    out += '0';
  } else if (s.scale > threshold || s.scale < -3) {
    // Scientific layout. Scale -3 is 0.0001 and still positional; 0.00001 has scale -4 and becomes
    // "1E-05". The exponent is padded to at least two digits.
    out += d[0];
    if (count > 1) {
      out += '.';
      out.append(d, 1);
    }
    const int exponent = s.scale - 1;
    out += exponent < 0 ? "E-" : "E+";
    const int magnitude = exponent < 0 ? -exponent : exponent;
    if (magnitude < 10) out += '0';
    out += std::to_string(magnitude);
  } else if (s.scale <= 0) {
    out += "0.";
    // Scale -2 with "123" puts two zeros after the point: "0.00123".
    out.append(static_cast<std::size_t>(-s.scale), '0');
    out += d;
  } else if (s.scale >= count) {
    out += d;
    // The point lies at or past the last digit, so zeros fill the gap: "12" with scale 4 is
    // "1200".
    out.append(static_cast<std::size_t>(s.scale - count), '0');
  } else {
    out.append(d, 0, static_cast<std::size_t>(s.scale));
    out += '.';
    out.append(d, static_cast<std::size_t>(s.scale));
  }
}

void AppendGrouped(std::string& out, const std::string& whole) {
  for (std::size_t i = 0; i < whole.size(); ++i) {
    out += whole[i];
    // Counting the digits still to come places the commas from the right: "1234567" gives
    // "1,234,567".
    const std::size_t rest = whole.size() - 1 - i;
    if (rest > 0 && rest % 3 == 0) out += ',';
  }
}

// "F" and "N": rounded to `decimals`, with or without thousands separators.
void AppendFixed(std::string& out, Decimal d, int decimals, bool grouped) {
  RoundToDecimals(d, static_cast<std::size_t>(decimals));
  // The sign is decided after rounding, so -0.004 with two decimals prints "0.00" and not "-0.00".
  if (d.negative && !IsZero(d)) out += '-';
  if (d.whole.empty()) {
    out += '0';
  } else if (grouped) {
    AppendGrouped(out, d.whole);
  } else {
    out += d.whole;
  }
  if (decimals > 0) {
    out += '.';
    out += d.fraction;
  }
}

// --- Format strings ----------------------------------------------------------------------------

enum class FormatKind { Plain, Standard, Custom, Invalid };

struct ParsedFormat {
  FormatKind kind = FormatKind::Plain;
  char letter = 0;      // upper-case letter of a standard format
  bool lower = false;   // the letter was lower case ("x")
  int precision = -1;   // -1 when the standard format has no digits
};

// A letter followed only by digits is a standard format (at most two digits); anything else is
// a custom pattern.
ParsedFormat ParseFormat(std::string_view format) {
  ParsedFormat parsed;
  // An empty format stays Plain, which callers print in their default layout.
  if (format.empty()) return parsed;
  const char c = format[0];
  const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
  const std::string_view rest = format.substr(1);
  const bool digits = std::all_of(rest.begin(), rest.end(), [](char d) { return d >= '0' && d <= '9'; });
  if (!letter || !digits) {
    parsed.kind = FormatKind::Custom;
    return parsed;
  }
  // "F100" is rejected outright rather than read as a custom pattern.
  if (rest.size() > 2) {
    parsed.kind = FormatKind::Invalid;
    return parsed;
  }
  parsed.kind = FormatKind::Standard;
  parsed.lower = c >= 'a';
  parsed.letter = static_cast<char>(parsed.lower ? c - 'a' + 'A' : c);
  if (!rest.empty()) std::from_chars(rest.data(), rest.data() + rest.size(), parsed.precision);
  return parsed;
}

enum class TokenKind { Zero, Hash, Point, Comma, Percent, Literal };

// Literal text is a view into the pattern, so tokens must not outlive it.
struct Token {
  TokenKind kind;
  std::string_view text;  // for literals
};

bool IsPlaceholder(const Token& t) { return t.kind == TokenKind::Zero || t.kind == TokenKind::Hash; }

// Splits a custom pattern into tokens. It fails on a ';', on a backslash with nothing after it and
// on an unclosed quote. Other characters become one-byte literals, so UTF-8 text passes through
// byte by byte.
bool Tokenize(std::string_view pattern, std::vector<Token>& tokens) {
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    switch (c) {
      case '0': tokens.push_back({TokenKind::Zero, {}}); break;
      case '#': tokens.push_back({TokenKind::Hash, {}}); break;
      case '.': tokens.push_back({TokenKind::Point, {}}); break;
      case ',': tokens.push_back({TokenKind::Comma, {}}); break;
      case '%': tokens.push_back({TokenKind::Percent, {}}); break;
      case ';': return false;
      case '\\':
        if (i + 1 >= pattern.size()) return false;
        tokens.push_back({TokenKind::Literal, pattern.substr(++i, 1)});
        break;
      case '\'':
      case '"': {
        const std::size_t close = pattern.find(c, i + 1);
        if (close == std::string_view::npos) return false;
        tokens.push_back({TokenKind::Literal, pattern.substr(i + 1, close - i - 1)});
        i = close;
        break;
      }
      default: tokens.push_back({TokenKind::Literal, pattern.substr(i, 1)}); break;
    }
  }
  return true;
}

// Tokenizing comes first, so a rejected pattern fails before `out` is touched. The first pass
// counts what the pattern asks for, then the number is scaled and rounded, and the last pass emits
// it. A point after the first one is ignored.
bool AppendCustom(std::string& out, Decimal d, std::string_view pattern) {
  std::vector<Token> tokens;
  if (!Tokenize(pattern, tokens)) return false;
  std::size_t point = tokens.size();
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    if (tokens[i].kind == TokenKind::Point) {
      point = i;
      break;
    }
  }

  // Integer part: placeholders, the first '0', grouping and trailing scaling commas.
  int intPlaceholders = 0;
  int firstZero = -1;
  int pendingCommas = 0;
  int percents = 0;
  bool grouping = false;
  for (std::size_t i = 0; i < point; ++i) {
    const Token& t = tokens[i];
    if (IsPlaceholder(t)) {
      // A comma with placeholders on both sides turns on grouping, as in "#,##0".
      if (pendingCommas > 0) grouping = true;
      pendingCommas = 0;
      if (t.kind == TokenKind::Zero && firstZero < 0) firstZero = intPlaceholders;
      ++intPlaceholders;
    } else if (t.kind == TokenKind::Comma && intPlaceholders > 0) {
      ++pendingCommas;
    } else if (t.kind == TokenKind::Percent) {
      ++percents;
    }
  }
  // Commas left over after the last integer placeholder each divide by 1000: "0,," prints 1234567
  // as "1".
  const int scalingCommas = pendingCommas;
  int fracPlaceholders = 0;
  int lastZero = -1;
  for (std::size_t i = point + 1; i < tokens.size(); ++i) {
    if (IsPlaceholder(tokens[i])) {
      if (tokens[i].kind == TokenKind::Zero) lastZero = fracPlaceholders;
      ++fracPlaceholders;
    } else if (tokens[i].kind == TokenKind::Percent) {
      ++percents;
    }
  }

  // Scaling must come before rounding: 0.125 with "0%" becomes 12.5 and then "13%". Rounding first
  // would lose those digits.
  ShiftPoint(d, 2 * percents - 3 * scalingCommas);
  RoundToDecimals(d, static_cast<std::size_t>(fracPlaceholders));
  // From the first '0' on, each integer placeholder demands a digit, even a '#': "#00" needs two
  // digits and "0##" three. Without a '0' a zero integer part prints nothing, so 0.5 with "#.##"
  // gives ".5".
  const std::size_t minWhole = firstZero < 0 ? 0 : static_cast<std::size_t>(intPlaceholders - firstZero);
  std::string whole = d.whole;
  if (whole.size() < minWhole) whole.insert(0, minWhole - whole.size(), '0');
  const std::size_t lastNonZero = d.fraction.find_last_not_of('0');
  // Decimals are shown up to the last '0' placeholder or the last non-zero digit, whichever is
  // further. With "0.0##", 1 gives "1.0" and 1.25 gives "1.25".
  const std::size_t shownDecimals =
      std::max(static_cast<std::size_t>(lastZero + 1),
               lastNonZero == std::string::npos ? 0 : lastNonZero + 1);

  // The sign goes before any leading literal: -5 with "$0" gives "-$5".
  if (d.negative && !IsZero(d)) out += '-';
  const std::size_t length = whole.size();
  const std::size_t placeholders = static_cast<std::size_t>(intPlaceholders);
  const auto emitDigit = [&](std::size_t position) {
    out += whole[position];
    const std::size_t rest = length - 1 - position;
    if (grouping && rest > 0 && rest % 3 == 0) out += ',';
  };
  std::size_t k = 0;
  for (std::size_t i = 0; i < point; ++i) {
    const Token& t = tokens[i];
    if (IsPlaceholder(t)) {
      // Digits beyond the placeholders all go where the first placeholder stands.
      if (k == 0) {
        // Surplus leading digits: 12345 with "##-##" has five digits for four placeholders, so '1'
        // is written here and the result is "123-45".
        for (std::size_t p = 0; p + placeholders < length; ++p) emitDigit(p);
      }
      // Digits are matched to placeholders from the right. With fewer digits than placeholders,
      // the leftmost ones emit nothing.
      if (length + k >= placeholders) emitDigit(length + k - placeholders);
      ++k;
    } else if (t.kind == TokenKind::Literal) {
      out += t.text;
    } else if (t.kind == TokenKind::Percent) {
      out += '%';
    }
  }
  if (placeholders == 0) {
    // Without integer placeholders the digits still go before the point: 12.5 with ".00" gives
    // "12.50".
    for (std::size_t p = 0; p < length; ++p) emitDigit(p);
  }
  if (point < tokens.size() && shownDecimals > 0) out += '.';
  std::size_t j = 0;
  for (std::size_t i = point + 1; i < tokens.size(); ++i) {
    const Token& t = tokens[i];
    if (IsPlaceholder(t)) {
      // RoundToDecimals left one fraction digit per placeholder, so the index stays in range.
      // Placeholders past shownDecimals emit nothing, but literals after them are still written.
      if (j < shownDecimals) out += d.fraction[j];
      ++j;
    } else if (t.kind == TokenKind::Literal) {
      out += t.text;
    } else if (t.kind == TokenKind::Percent) {
      out += '%';
    }
  }
  return true;
}

// Handles the letters that integers and floating-point values share, with two decimals when no
// precision is given. Other letters return false with nothing written.
bool AppendNumber(std::string& out, const Decimal& d, const ParsedFormat& format) {
  switch (format.letter) {
    case 'F': AppendFixed(out, d, format.precision < 0 ? 2 : format.precision, false); return true;
    case 'N': AppendFixed(out, d, format.precision < 0 ? 2 : format.precision, true); return true;
    default: return false;
  }
}

// --- Composite items ---------------------------------------------------------------------------

struct Item {
  std::size_t index = 0;
  int alignment = 0;
  // A view into the pattern; empty for both "{0}" and "{0:}".
  std::string_view format;
  std::size_t end = 0;  // one past the closing brace
};

void SkipSpaces(std::string_view p, std::size_t& i) {
  while (i < p.size() && p[i] == ' ') ++i;
}

// Reads up to maxDigits digits; false when there is none or more follow.
bool ReadNumber(std::string_view p, std::size_t& i, int maxDigits, int& value) {
  const std::size_t start = i;
  value = 0;
  while (i < p.size() && p[i] >= '0' && p[i] <= '9') {
    // The digit limit also keeps `value` far from overflowing an int: callers allow at most six
    // digits.
    if (static_cast<int>(i - start) == maxDigits) return false;
    value = value * 10 + (p[i] - '0');
    ++i;
  }
  return i > start;
}

// Parses "{index[,alignment][:format]}" starting at the '{' at `start`.
bool ParseItem(std::string_view p, std::size_t start, Item& item) {
  // On failure `item` may be partly filled, so its contents count only after a true result. No
  // space is accepted between the brace and the index.
  std::size_t i = start + 1;
  int index = 0;
  if (!ReadNumber(p, i, 6, index)) return false;
  item.index = static_cast<std::size_t>(index);
  SkipSpaces(p, i);
  if (i < p.size() && p[i] == ',') {
    ++i;
    SkipSpaces(p, i);
    const bool left = i < p.size() && p[i] == '-';
    if (left) ++i;
    int width = 0;
    if (!ReadNumber(p, i, 4, width)) return false;
    item.alignment = left ? -width : width;
    SkipSpaces(p, i);
  }
  if (i < p.size() && p[i] == ':') {
    // The format runs to the next brace of either kind, so it cannot contain one, even quoted or
    // escaped.
    const std::size_t close = p.find_first_of("{}", i + 1);
    if (close == std::string_view::npos || p[close] == '{') return false;
    item.format = p.substr(i + 1, close - i - 1);
    i = close;
  }
  if (i >= p.size() || p[i] != '}') return false;
  item.end = i + 1;
  return true;
}

// Width in characters of UTF-8 text: continuation bytes do not count.
std::size_t CharacterCount(std::string_view text) {
  // Continuation bytes have the form 10xxxxxx, so a two-byte letter such as "é" counts once.
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

}  // namespace

// The sign and magnitude come separately, so the most negative 64-bit value needs no special case.
// `bits` is used for 'X' alone, which prints it without a sign. When this returns false, `out` is
// unchanged.
bool TryFormatInteger(std::string& out, std::uint64_t magnitude, bool negative, std::uint64_t bits,
                      std::string_view formatString) {
  const ParsedFormat format = ParseFormat(formatString);
  std::array<char, 24> buffer{};
  char* const begin = buffer.data();
  char* const end = begin + buffer.size();
  switch (format.kind) {
    case FormatKind::Invalid: return false;
    case FormatKind::Custom: return AppendCustom(out, FromInteger(magnitude, negative), formatString);
    case FormatKind::Plain: break;
    case FormatKind::Standard: {
      const std::size_t width = format.precision < 0 ? 0 : static_cast<std::size_t>(format.precision);
      switch (format.letter) {
        case 'D': {
          // The width counts digits and not the sign: -42 with "D5" gives "-00042".
          const std::size_t digits = static_cast<std::size_t>(std::to_chars(begin, end, magnitude).ptr - begin);
          if (negative) out += '-';
          if (digits < width) out.append(width - digits, '0');
          out.append(begin, digits);
          return true;
        }
        case 'X': {
          std::size_t digits = static_cast<std::size_t>(std::to_chars(begin, end, bits, 16).ptr - begin);
          // to_chars writes lower-case hex digits, so they are raised unless the format letter was
          // a lower-case 'x'.
          if (!format.lower) std::transform(begin, begin + digits, begin, [](char c) {
            return c >= 'a' ? static_cast<char>(c - 'a' + 'A') : c;
          });
          if (digits < width) out.append(width - digits, '0');
          out.append(begin, digits);
          return true;
        }
        case 'G':
          // "G" and "G0" leave both switches and share the plain output at the end.
          if (format.precision <= 0) break;
          // The precision also serves as the threshold for scientific layout: 1234 with "G2" has
          // scale 4, above 2, and gives "1.2E+03".
          AppendGeneral(out, negative, ToSignificant(FromInteger(magnitude, false), format.precision),
                        format.precision);
          return true;
        default: return AppendNumber(out, FromInteger(magnitude, negative), format);
      }
      break;
    }
  }
  if (negative) out += '-';
  out.append(begin, std::to_chars(begin, end, magnitude).ptr);
  return true;
}

bool TryFormatFloating(std::string& out, double value, bool single, std::string_view formatString) {
  const ParsedFormat format = ParseFormat(formatString);
  if (format.kind == FormatKind::Invalid) return false;
  const bool standard = format.kind == FormatKind::Standard;
  // Letters are checked before NaN and infinity, so an unsupported one fails for every value. A
  // custom pattern, by contrast, is not read at all for those values.
  if (standard && format.letter != 'F' && format.letter != 'N' && format.letter != 'G' &&
      format.letter != 'R') {
    return false;
  }
  if (std::isnan(value)) {
    out += "NaN";
    return true;
  }
  if (std::isinf(value)) {
    out += value < 0 ? "-Infinity" : "Infinity";
    return true;
  }
  if (format.kind == FormatKind::Custom) {
    const std::size_t size = out.size();
    if (AppendCustom(out, FromDouble(value), formatString)) return true;
    out.resize(size);
    return false;
  }
  if (standard && (format.letter == 'F' || format.letter == 'N')) {
    // The digits are those of the stored binary value: 2.675 lies slightly below its literal, so
    // "F2" gives "2.67", while 0.125 is exact and gives "0.13".
    return AppendNumber(out, FromDouble(value), format);
  }
  const bool negative = std::signbit(value);
  if (standard && format.letter == 'G' && format.precision > 0) {
    const Significant s = ToSignificant(FromDouble(std::fabs(value)), format.precision);
    AppendGeneral(out, negative && s.digits != "0", s, format.precision);
    return true;
  }
  // Plain, "R" and "G" without a positive precision print the shortest digits that read back to
  // the same value. The threshold depends on the type: 16777216 as a float has scale 8, above 7,
  // and gives "1.6777216E+07", but as a double it stays positional.
  AppendGeneral(out, negative, Shortest(std::fabs(value), single), single ? 7 : 15);
  return true;
}

// Writes "(1.00, 2.00)" style text, with the same format for each component and "F2" when none is
// given.
bool TryFormatComponents(std::string& out, const float* components, int count,
                         std::string_view formatString) {
  const std::size_t size = out.size();
  const std::string_view format = formatString.empty() ? std::string_view("F2") : formatString;
  out += '(';
  for (int i = 0; i < count; ++i) {
    if (i > 0) out += ", ";
    if (!TryFormatFloating(out, components[i], true, format)) {
      // Removes the parenthesis and the components already written, so a failure leaves `out` as
      // it was.
      out.resize(size);
      return false;
    }
  }
  out += ')';
  return true;
}

void AppendBool(std::string& out, bool value) { out += value ? "True" : "False"; }

std::string FormatArgs(std::string_view pattern, const FormatArg* args, std::size_t count) {
  std::string out;
  out.reserve(pattern.size() + 8 * count);
  std::size_t i = 0;
  while (i < pattern.size()) {
    const std::size_t brace = pattern.find_first_of("{}", i);
    if (brace == std::string_view::npos) {
      out += pattern.substr(i);
      break;
    }
    out += pattern.substr(i, brace - i);
    i = brace;
    // Escapes are recognised before items, so "{{0}}" prints "{0}" and formats nothing.
    const bool doubled = i + 1 < pattern.size() && pattern[i + 1] == pattern[i];
    if (pattern[i] == '}' || doubled) {
      // "{{" and "}}" are escapes; a lone '}' is kept as it is.
      out += pattern[i];
      i += doubled ? 2 : 1;
      continue;
    }
    Item item;
    if (!ParseItem(pattern, i, item)) {
      // Not an item: keep the brace and read on, so what follows is still formatted.
      out += '{';
      ++i;
      continue;
    }
    const std::size_t itemStart = out.size();
    // The index is tested first, so args is never read past `count`.
    const bool formatted =
        item.index < count && args[item.index].format(out, args[item.index].value, item.format);
    if (!formatted) {
      // Drops anything the formatter wrote before failing and copies the item as it stands in the
      // pattern, without padding.
      out.resize(itemStart);
      out += pattern.substr(i, item.end - i);
    } else if (item.alignment != 0) {
      const std::size_t width = static_cast<std::size_t>(item.alignment < 0 ? -item.alignment : item.alignment);
      // Padding counts characters, not bytes. A value wider than the alignment is kept whole.
      const std::size_t length = CharacterCount(std::string_view(out).substr(itemStart));
      if (length < width) {
        if (item.alignment > 0) {
          // A positive alignment pads in front and a negative one behind: 42 gives "   42" for
          // "{0,5}" and "42   " for "{0,-5}".
          out.insert(itemStart, width - length, ' ');
        } else {
          out.append(width - length, ' ');
        }
      }
    }
    i = item.end;
  }
  return out;
}

std::string FormatOne(const FormatArg& arg, std::string_view formatString) {
  std::string out;
  if (!arg.format(out, arg.value, formatString)) {
    // Assigning replaces any partial output. The result mirrors what FormatArgs leaves for a
    // failed item: an unsupported format "Q" gives "{0:Q}".
    out = "{0";
    if (!formatString.empty()) {
      out += ':';
      out += formatString;
    }
    out += '}';
  }
  return out;
}

}  // namespace Engine::detail
