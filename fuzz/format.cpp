// libFuzzer: the text formatter with fuzzed patterns and arguments. The input's first line is
// the pattern (also tried as a format string on each value); the bytes after it are the
// arguments' values: integers of each width, floats and doubles from raw bits (NaN, infinities
// and subnormals included), a bool, a char, a string, a vector and a colour. Formatting never
// crashes, and a float's or double's plain text reads back as the same value.
#include <fuzzer/FuzzedDataProvider.h>

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "FuzzFolder.h"
#include "engine/math/Format.h"

namespace {

template <class T>
void ReadsBack(T value) {
  if (!std::isfinite(value)) return;
  const std::string text = Engine::ToText(value);
  char* end = nullptr;
  const T back = static_cast<T>(std::strtod(text.c_str(), &end));
  const bool same = sizeof(T) == 4 ? std::strtof(text.c_str(), &end) == static_cast<float>(value)
                                   : back == value;
  if (!same || *end != '\0') DelvonFuzz::Broken("a number's plain text does not read back");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t newline = input.find('\n');
  const std::string_view pattern = input.substr(0, newline);
  const std::string_view rest = newline == std::string_view::npos ? std::string_view() : input.substr(newline + 1);
  FuzzedDataProvider values(reinterpret_cast<const uint8_t*>(rest.data()), rest.size());

  const int i = values.ConsumeIntegral<int>();
  const int64_t l = values.ConsumeIntegral<int64_t>();
  const uint64_t u = values.ConsumeIntegral<uint64_t>();
  const int8_t small = values.ConsumeIntegral<int8_t>();
  const uint16_t half = values.ConsumeIntegral<uint16_t>();
  const float f = std::bit_cast<float>(values.ConsumeIntegral<uint32_t>());
  const double d = std::bit_cast<double>(values.ConsumeIntegral<uint64_t>());
  const bool b = values.ConsumeBool();
  const char c = values.ConsumeIntegral<char>();
  const Engine::Vector3 v{std::bit_cast<float>(values.ConsumeIntegral<uint32_t>()),
                          std::bit_cast<float>(values.ConsumeIntegral<uint32_t>()),
                          std::bit_cast<float>(values.ConsumeIntegral<uint32_t>())};
  const Engine::Color color{values.ConsumeFloatingPoint<float>(), values.ConsumeFloatingPoint<float>(),
                            values.ConsumeFloatingPoint<float>(), values.ConsumeFloatingPoint<float>()};
  const std::string s = values.ConsumeRandomLengthString(32);

  (void)Engine::Format(pattern, i, l, u, small, half, f, d, b, c, s, v, color);
  (void)Engine::Format(pattern);
  (void)Engine::Format(pattern, s.c_str(), "text", std::string_view(s));
  (void)Engine::ToText(i, pattern);
  (void)Engine::ToText(l, pattern);
  (void)Engine::ToText(u, pattern);
  (void)Engine::ToText(small, pattern);
  (void)Engine::ToText(f, pattern);
  (void)Engine::ToText(d, pattern);
  (void)Engine::ToText(v, pattern);
  (void)Engine::ToText(color, pattern);
  ReadsBack(f);
  ReadsBack(d);
  return 0;
}
