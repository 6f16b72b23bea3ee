#include "engine/io/Json.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <new>
#include <stdexcept>
#include <type_traits>

namespace Engine::Json {

namespace Detail {

double FloatForJson(float value) {
  if (!std::isfinite(value)) {
    return static_cast<double>(value);
  }
  // The float's own shortest digits, read back as a double, print the same digits again.
  char buffer[32];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  double result = static_cast<double>(value);
  if (error == std::errc{}) {
    std::from_chars(buffer, end, result);
  }
  return result;
}

bool ReadBool(const nlohmann::json& value, bool& out) {
  if (!value.is_boolean()) {
    return false;
  }
  out = value.get<bool>();
  return true;
}

namespace {

// Only JSON integers count: 3.0 or 1e3 are numbers of another kind in the text.
template <typename I>
bool ReadInteger(const nlohmann::json& value, I& out) {
  if (value.is_number_unsigned()) {
    auto number = value.get<std::uint64_t>();
    if (number > static_cast<std::uint64_t>(std::numeric_limits<I>::max())) {
      return false;
    }
    out = static_cast<I>(number);
    return true;
  }
  if (value.is_number_integer()) {
    auto number = value.get<std::int64_t>();
    if constexpr (sizeof(I) < sizeof(std::int64_t)) {
      if (number < std::numeric_limits<I>::min() || number > std::numeric_limits<I>::max()) {
        return false;
      }
    }
    out = static_cast<I>(number);
    return true;
  }
  return false;
}

}  // namespace

bool ReadInt(const nlohmann::json& value, int& out) { return ReadInteger(value, out); }

bool ReadInt64(const nlohmann::json& value, std::int64_t& out) { return ReadInteger(value, out); }

bool ReadFloat(const nlohmann::json& value, float& out) {
  double number = 0;
  if (!ReadDouble(value, number)) {
    return false;
  }
  // Narrowing a double beyond the float range is undefined, so only numbers that round to a
  // finite float are floats; those just above the largest float (its own shortest text
  // 3.4028235e+38 is one) round down to it. Half a unit in the last place of the largest
  // float, 2^103, is where rounding would go to infinity.
  constexpr double largest = std::numeric_limits<float>::max();
  constexpr double roundsToInfinity = largest + 0x1p103;
  const double magnitude = std::abs(number);
  if (magnitude >= roundsToInfinity) {
    return false;
  }
  out = static_cast<float>(magnitude > largest ? std::copysign(largest, number) : number);
  return true;
}

bool ReadDouble(const nlohmann::json& value, double& out) {
  if (!value.is_number()) {
    return false;
  }
  // Parsed text never holds a non-finite number, but a value built in code can.
  const double number = value.get<double>();
  if (!std::isfinite(number)) {
    return false;
  }
  out = number;
  return true;
}

bool ReadString(const nlohmann::json& value, std::string& out) {
  if (!value.is_string()) {
    return false;
  }
  out = value.get<std::string>();
  return true;
}

namespace {

template <typename N>
std::string ShortestText(N value) {
  char buffer[128];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  if (error != std::errc{}) {
    return "?";
  }
  std::string text(buffer, end);
  if constexpr (std::is_floating_point_v<N>) {
    // The shortest form writes 100000 as 1e+05; numbers a designer writes out in full stay so.
    const N magnitude = std::abs(value);
    if (text.find('e') != std::string::npos && magnitude >= N(1e-4) && magnitude < N(1e7)) {
      auto [fixedEnd, fixedError] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
      if (fixedError == std::errc{}) {
        text.assign(buffer, fixedEnd);
      }
    }
  }
  return text;
}

}  // namespace

std::string NumberText(int value) { return ShortestText(value); }
std::string NumberText(std::int64_t value) { return ShortestText(value); }
std::string NumberText(float value) { return ShortestText(value); }
std::string NumberText(double value) { return ShortestText(value); }

std::string Describe(const Failure& failure) {
  if (failure.path.empty()) {
    return "the text is not a JSON object";
  }
  if (!failure.value.empty()) {
    return "member '" + failure.path + "' is " + failure.value + ", not " + failure.expected;
  }
  return "member '" + failure.path + "' is not " + failure.expected;
}

std::string Dump(const nlohmann::ordered_json& value, bool pretty) {
  // Invalid UTF-8 in a string field is replaced rather than thrown: writing never fails.
  return value.dump(pretty ? 2 : -1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace Detail

namespace {

// Why the text cannot be parsed safely before nlohmann sees it: a NUL byte (nlohmann takes one
// for the end of the text and would ignore what follows) or nesting deeper than MaxDepth.
// Brackets inside strings do not count; in text that is not JSON the count may be off, which
// only changes which failure is reported.
std::optional<std::string> Unsafe(std::string_view text) {
  int depth = 0;
  bool inString = false;
  bool escaped = false;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const char c = text[at];
    if (c == '\0') {
      return "the text holds a NUL byte at offset " + std::to_string(at);
    }
    if (inString) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > MaxDepth) {
        return "the text nests arrays and objects deeper than " + std::to_string(MaxDepth) + " levels";
      }
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return std::nullopt;
}

// nlohmann prefixes "[json.exception.parse_error.101] parse error at ..."; keep the readable part.
std::string Readable(const char* what) {
  std::string text = what;
  auto start = text.find("] ");
  return start == std::string::npos ? text : text.substr(start + 2);
}

}  // namespace

std::optional<nlohmann::json> Parse(std::string_view text, std::string* error) {
  std::string problem;
  try {
    if (std::optional<std::string> unsafe = Unsafe(text)) {
      problem = std::move(*unsafe);
    } else {
      return nlohmann::json::parse(text.begin(), text.end());
    }
  } catch (const nlohmann::json::exception& exception) {
    // parse_error, and out_of_range for numbers beyond the double range (1e400).
    problem = Readable(exception.what());
  } catch (const std::bad_alloc&) {
    problem = "not enough memory to parse the text";
  } catch (const std::exception& exception) {
    problem = exception.what();
  }
  if (error != nullptr) {
    *error = std::move(problem);
  }
  return std::nullopt;
}

bool IsBlank(std::string_view text) {
  return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

}  // namespace Engine::Json
