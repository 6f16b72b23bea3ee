#include "engine/io/Json.h"

#include <charconv>
#include <cmath>
#include <limits>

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
  out = value.get<double>();
  return true;
}

bool ReadString(const nlohmann::json& value, std::string& out) {
  if (!value.is_string()) {
    return false;
  }
  out = value.get<std::string>();
  return true;
}

std::string Describe(const Failure& failure) {
  if (failure.path.empty()) {
    return "the text is not a JSON object";
  }
  return "member '" + failure.path + "' is not " + std::string(failure.expected);
}

std::string Dump(const nlohmann::ordered_json& value, bool pretty) {
  // Invalid UTF-8 in a string field is replaced rather than thrown: writing never fails.
  return value.dump(pretty ? 2 : -1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace Detail

std::optional<nlohmann::json> Parse(std::string_view text, std::string* error) {
  try {
    return nlohmann::json::parse(text.begin(), text.end());
  } catch (const nlohmann::json::parse_error& exception) {
    if (error != nullptr) {
      // nlohmann prefixes "[json.exception.parse_error.101] parse error at ..."; keep the
      // readable part.
      std::string what = exception.what();
      auto start = what.find("] ");
      *error = start == std::string::npos ? what : what.substr(start + 2);
    }
    return std::nullopt;
  }
}

bool IsBlank(std::string_view text) {
  return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

}  // namespace Engine::Json
