#pragma once
// Included first in every file of the browser build: the pieces of C++20's library and of
// Linux's C library the code uses that emscripten 3.1.6 lacks (its libc++ is version 13), built
// on what it has. Where the library has them, this adds nothing.
#include <version>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <type_traits>

#if !defined(__cpp_lib_bit_cast)
namespace std {
template <class To, class From>
  requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> && is_trivially_copyable_v<From>)
constexpr To bit_cast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}
}  // namespace std
#endif

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
// Floating-point to_chars and from_chars (libc++ 13 has them for integers only), through printf
// and strtod: the shortest forms give the fewest digits that read back, as the standard's do.
namespace std {
namespace delvon_compat {

template <class F>
F Parse(const char* text, char** end) {
  if constexpr (is_same_v<F, float>) return strtof(text, end);
  else return strtod(text, end);
}

inline to_chars_result Copy(char* first, char* last, const char* text) {
  const size_t size = strlen(text);
  if (static_cast<size_t>(last - first) < size) return {last, errc::value_too_large};
  memcpy(first, text, size);
  return {first + size, errc{}};
}

// Not a finite non-zero number: written as to_chars writes it. False for any other number.
template <class F>
bool Special(F value, char* text, size_t size) {
  if (isnan(value)) snprintf(text, size, "%snan", signbit(value) ? "-" : "");
  else if (isinf(value)) snprintf(text, size, "%sinf", value < 0 ? "-" : "");
  else if (value == 0) snprintf(text, size, "%s0", signbit(value) ? "-" : "");
  else return false;
  return true;
}

template <class F>
to_chars_result Shortest(char* first, char* last, F value, chars_format format) {
  char text[400];
  if (!Special(value, text, sizeof text)) {
    char scientific[64];
    int digits = 1;
    for (; digits < 17; ++digits) {
      snprintf(scientific, sizeof scientific, "%.*e", digits - 1, static_cast<double>(value));
      if (Parse<F>(scientific, nullptr) == value) break;
    }
    snprintf(scientific, sizeof scientific, "%.*e", digits - 1, static_cast<double>(value));
    const int exponent = atoi(strchr(scientific, 'e') + 1);
    const int decimals = digits - 1 - exponent > 0 ? digits - 1 - exponent : 0;
    snprintf(text, sizeof text, "%.*f", decimals, static_cast<double>(value));
    // Plain and general: the shorter of the two, fixed on a tie.
    if (format == chars_format::scientific ||
        (format != chars_format::fixed && strlen(scientific) < strlen(text)))
      strcpy(text, scientific);
  } else if (value == 0 && format == chars_format::scientific) {
    strcat(text, "e+00");
  }
  return Copy(first, last, text);
}

template <class F>
to_chars_result WithPrecision(char* first, char* last, F value, chars_format format, int precision) {
  char text[1600];
  const char* pattern = format == chars_format::fixed ? "%.*f" : format == chars_format::scientific ? "%.*e" : "%.*g";
  snprintf(text, sizeof text, pattern, precision, static_cast<double>(value));
  return Copy(first, last, text);
}

template <class F>
from_chars_result FromChars(const char* first, const char* last, F& value) {
  char text[400];
  const size_t size = static_cast<size_t>(last - first) < sizeof text - 1 ? static_cast<size_t>(last - first)
                                                                          : sizeof text - 1;
  memcpy(text, first, size);
  text[size] = 0;
  // from_chars takes no leading space, no plus sign and no hexadecimal form.
  const char* digits = text[0] == '-' ? text + 1 : text;
  if (size == 0 || digits[0] == ' ' || digits[0] == '+' || digits[0] == '\t' ||
      (digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')))
    return {first, errc::invalid_argument};
  char* end = nullptr;
  errno = 0;
  const F parsed = Parse<F>(text, &end);
  if (end == text) return {first, errc::invalid_argument};
  const from_chars_result result{first + (end - text), errno == ERANGE ? errc::result_out_of_range : errc{}};
  if (result.ec == errc{}) value = parsed;
  return result;
}

}  // namespace delvon_compat

#define DELVON_COMPAT_TO_CHARS(F)                                                                 \
  inline to_chars_result to_chars(char* first, char* last, F value) {                             \
    return delvon_compat::Shortest(first, last, value, chars_format::general);                    \
  }                                                                                               \
  inline to_chars_result to_chars(char* first, char* last, F value, chars_format format) {        \
    return delvon_compat::Shortest(first, last, value, format);                                   \
  }                                                                                               \
  inline to_chars_result to_chars(char* first, char* last, F value, chars_format format, int precision) { \
    return delvon_compat::WithPrecision(first, last, value, format, precision);                   \
  }                                                                                               \
  inline from_chars_result from_chars(const char* first, const char* last, F& value,              \
                                      chars_format = chars_format::general) {                     \
    return delvon_compat::FromChars(first, last, value);                                          \
  }
DELVON_COMPAT_TO_CHARS(float)
DELVON_COMPAT_TO_CHARS(double)
#undef DELVON_COMPAT_TO_CHARS
}  // namespace std
#endif

#if defined(__EMSCRIPTEN__) && !defined(RENAME_NOREPLACE)
// No renameat2: callers fall back to a look and a plain rename on ENOSYS.
#define RENAME_NOREPLACE 1
inline int renameat2(int, const char*, int, const char*, unsigned int) {
  errno = ENOSYS;
  return -1;
}
#endif
