#pragma once
// Composite text formatting in the style the game's texts are written in:
//
//   Format("{0}m {1}s", 2, 5)        -> "2m 5s"
//   Format("{1}{0}{1}", "a", "b")    -> "bab"
//   Format("{0,5}|{0,-5}|", 42)      -> "   42|42   |"
//   Format("{0:D2}:{1:D2}", 3, 7)    -> "03:07"
//   Format("{{0}}")                  -> "{0}"
//
// Items are {index[,alignment][:formatString]}. A positive alignment pads on the left, a
// negative one on the right. "{{" and "}}" are literal braces. An item whose index has no
// argument, a malformed item, or a format string the value does not support is a programming
// error; it does not throw or crash: the item's text is kept as it stands in the output.
//
// Values and their plain text ("{0}"):
// - integers of every width: decimal digits;
// - float and double: the shortest text that reads back as the same value (2.2f -> "2.2",
//   5.0f -> "5"); scientific from 10^7 (float) or 10^15 (double) up and below 10^-4:
//   "1E+20", "1.5E-05"; NaN -> "NaN", infinities -> "Infinity" / "-Infinity";
// - bool: "True" / "False"; char: the character; strings (std::string, std::string_view,
//   char pointers and arrays; a null pointer is empty) as they are. These ignore format strings;
// - Vector2/3/4, Quaternion, Color: "(1.00, 2.00, 3.00)", each component formatted with the
//   item's format string, "F2" when it has none.
//
// Format strings for numbers:
// - "D<n>" integers only: at least n digits, zero padded, sign kept (-5 with D2 -> "-05");
// - "X<n>" integers only: hexadecimal of the two's complement bits ("x" for lower case);
// - "F<n>": fixed with n decimals (default 2); "N<n>": the same with "," between thousands;
// - "G" / "R": the plain text; "G<n>": n significant digits, trailing zeros dropped;
// - custom patterns of '0' (digit or zero), '#' (digit if significant), '.' (the decimal
//   point, shown only when a decimal digit follows), ',' (thousands separators when it stands
//   between digit placeholders; divides by 1000 for each one just left of the point), '%'
//   (shown, and multiplies by 100); '\' escapes one character, '...' and "..." quote literal
//   text; every other character is literal: "0" of 2.5 -> "3", "0.0", "00" of 5 -> "05",
//   "#" of 0 -> "".
//   Sections (';') and exponents are not supported.
// Rounding in F, N, G<n> and custom patterns is on the exact decimal value of the number, with
// halves away from zero (0.125 with F2 -> "0.13"; 0.15f is 0.1500000059... and gives "0.2").
// A result that rounds to zero carries no minus sign ("-0.04" with F1 -> "0.0").
//
// Extension point: a type becomes formattable by a free function, found by argument-dependent
// lookup, of the form
//   void FormatValue(std::string& out, const T& value, std::string_view formatString);
// which appends the value's text to `out`. The built-in overloads below may be called from it
// to format members.
#include <algorithm>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace Engine {

namespace detail {

// Each returns false, leaving `out` as it was, when formatString does not apply to the value.
bool TryFormatInteger(std::string& out, std::uint64_t magnitude, bool negative,
                      std::uint64_t bits, std::string_view formatString);
bool TryFormatFloating(std::string& out, double value, bool single, std::string_view formatString);
bool TryFormatComponents(std::string& out, const float* components, int count,
                         std::string_view formatString);
void AppendBool(std::string& out, bool value);

template <class T>
concept CharPointer = std::is_same_v<T, const char*> || std::is_same_v<T, char*>;

template <class T>
concept BuiltinFormattable =
    std::is_arithmetic_v<T> || CharPointer<T> || std::is_same_v<T, std::string> ||
    std::is_same_v<T, std::string_view> || std::is_same_v<T, Vector2> ||
    std::is_same_v<T, Vector3> || std::is_same_v<T, Vector4> || std::is_same_v<T, Quaternion> ||
    std::is_same_v<T, Color>;

template <BuiltinFormattable T>
bool TryFormatBuiltin(std::string& out, const T& value, std::string_view formatString) {
  if constexpr (std::is_same_v<T, bool>) {
    AppendBool(out, value);
    return true;
  } else if constexpr (std::is_same_v<T, char>) {
    out += value;
    return true;
  } else if constexpr (std::is_integral_v<T>) {
    const std::uint64_t bits = static_cast<std::make_unsigned_t<T>>(value);
    if constexpr (std::is_signed_v<T>) {
      // Negating in 64-bit unsigned arithmetic also covers the most negative value.
      const bool negative = value < 0;
      const std::uint64_t magnitude =
          negative ? 0 - static_cast<std::uint64_t>(static_cast<std::int64_t>(value)) : bits;
      return TryFormatInteger(out, magnitude, negative, bits, formatString);
    } else {
      return TryFormatInteger(out, bits, false, bits, formatString);
    }
  } else if constexpr (std::is_floating_point_v<T>) {
    return TryFormatFloating(out, static_cast<double>(value), std::is_same_v<T, float>,
                             formatString);
  } else if constexpr (CharPointer<T>) {
    if (value != nullptr) out += value;
    return true;
  } else if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, std::string_view>) {
    out += value;
    return true;
  } else if constexpr (std::is_same_v<T, Vector2>) {
    const float c[] = {value.x, value.y};
    return TryFormatComponents(out, c, 2, formatString);
  } else if constexpr (std::is_same_v<T, Vector3>) {
    const float c[] = {value.x, value.y, value.z};
    return TryFormatComponents(out, c, 3, formatString);
  } else if constexpr (std::is_same_v<T, Vector4>) {
    const float c[] = {value.x, value.y, value.z, value.w};
    return TryFormatComponents(out, c, 4, formatString);
  } else if constexpr (std::is_same_v<T, Quaternion>) {
    const float c[] = {value.x, value.y, value.z, value.w};
    return TryFormatComponents(out, c, 4, formatString);
  } else {
    const float c[] = {value.r, value.g, value.b, value.a};
    return TryFormatComponents(out, c, 4, formatString);
  }
}

}  // namespace detail

// Appends the text of a built-in value. A format string the value does not support gives the
// plain text (only composite formatting keeps the item text for it).
template <detail::BuiltinFormattable T>
void FormatValue(std::string& out, const T& value, std::string_view formatString) {
  if (!detail::TryFormatBuiltin(out, value, formatString)) detail::TryFormatBuiltin(out, value, {});
}

namespace detail {

// One type-erased argument; `format` returns false when the format string does not apply.
struct FormatArg {
  const void* value;
  bool (*format)(std::string& out, const void* value, std::string_view formatString);
};

template <class T>
bool FormatErased(std::string& out, const void* value, std::string_view formatString) {
  const T& v = *static_cast<const T*>(value);
  if constexpr (BuiltinFormattable<T>) {
    return TryFormatBuiltin(out, v, formatString);
  } else {
    FormatValue(out, v, formatString);
    return true;
  }
}

// A char array holds a string up to its first terminator (or its end, if it has none).
template <std::size_t N>
bool FormatCharArray(std::string& out, const void* value, std::string_view) {
  const char* text = static_cast<const char*>(value);
  // A pointer and a length: appending an iterator range goes through string::replace, which
  // GCC 12 at -O3 misreads as an overlapping copy (-Wrestrict).
  const auto length = static_cast<std::size_t>(std::find(text, text + N, '\0') - text);
  out.append(text, length);
  return true;
}

template <class T>
FormatArg MakeFormatArg(const T& value) {
  if constexpr (std::is_array_v<T>) {
    static_assert(std::is_same_v<std::remove_cv_t<std::remove_extent_t<T>>, char>,
                  "only char arrays can be formatted");
    return {static_cast<const void*>(value), &FormatCharArray<std::extent_v<T>>};
  } else {
    return {static_cast<const void*>(&value), &FormatErased<T>};
  }
}

std::string FormatArgs(std::string_view pattern, const FormatArg* args, std::size_t count);
std::string FormatOne(const FormatArg& arg, std::string_view formatString);

}  // namespace detail

template <class... Args>
std::string Format(std::string_view pattern, const Args&... args) {
  if constexpr (sizeof...(Args) == 0) {
    return detail::FormatArgs(pattern, nullptr, 0);
  } else {
    const detail::FormatArg erased[] = {detail::MakeFormatArg(args)...};
    return detail::FormatArgs(pattern, erased, sizeof...(Args));
  }
}

// Format("{0}", value).
template <class T>
std::string ToText(const T& value) {
  return detail::FormatOne(detail::MakeFormatArg(value), {});
}

// Format("{0:formatString}", value); an unsupported format string keeps that item text.
template <class T>
std::string ToText(const T& value, std::string_view formatString) {
  return detail::FormatOne(detail::MakeFormatArg(value), formatString);
}

}  // namespace Engine
