#pragma once

// The JSON record facility: a record lists its fields once, and text is written and read from
// that list.
//
//   struct TreasureData {
//     int CoinCount = 0;
//     int LifetimeCoinCount = 0;
//     static constexpr auto Fields() {
//       return std::make_tuple(Engine::Field("CoinCount", &TreasureData::CoinCount),
//                              Engine::Field("LifetimeCoinCount", &TreasureData::LifetimeCoinCount));
//     }
//   };
//
// Field types: bool, int, int64_t, float, double, std::string, nested records and std::vector of
// any of these. Written form: a JSON object with the fields in declaration order; ints and
// 64-bit ints exactly; floats in their shortest round-trip float form (2.2f is written 2.2);
// doubles in their shortest round-trip form. A non-finite float or double has no JSON form and
// is written as null (which reads back as a wrong type).
//
// Reading is strict about types and ranges and lenient about presence:
//   - bool takes only true/false;
//   - int and int64_t take only JSON integers that fit (1.5, "3", 1e12 into an int are rejected);
//   - float and double take any finite JSON number (a float rejects one beyond the float range);
//   - a numeric field may declare the range of values it takes, bounds included:
//       Engine::Field("Duration", &TimerAsset::Duration).Within(1, 3600)
//       Engine::Field("CoinCount", &TreasureData::CoinCount).AtLeast(0)
//     a number outside it is rejected like a wrong type, and the failure names the value and
//     the range ("member 'Duration' is 1e+09, not a number from 1 to 3600");
//   - std::string takes only strings; a record takes only objects; a vector only arrays, whose
//     elements replace the vector's contents (record elements start from their defaults);
//   - members the record does not know are ignored; fields missing from the text keep their
//     current values.
// Any rejection leaves the whole record untouched.
//
// Parsing (Parse, FromJsonOverwrite) never throws: text that is not JSON, numbers beyond the
// double range (1e400), NaN or Infinity, a NUL byte anywhere, nesting deeper than MaxDepth
// arrays and objects, or running out of memory are all a parse failure with a description.

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace Engine {

// The numbers a range can be declared for.
template <typename T>
concept RangedNumber = std::is_same_v<T, int> || std::is_same_v<T, std::int64_t> || std::is_same_v<T, float> ||
                       std::is_same_v<T, double>;

// The values a numeric field takes, bounds included; `declared` false takes every value of the
// type (finite, for floats).
template <typename N>
struct NumberRange {
  bool declared = false;
  N min{};
  N max{};
  constexpr bool Contains(N value) const { return !declared || (min <= value && value <= max); }
};

// Fields of other types have no range.
struct NoRange {};

template <typename Member>
using RangeOf = std::conditional_t<RangedNumber<Member>, NumberRange<Member>, NoRange>;

// One declared field of a record: its JSON member name, the member it maps to and, for numbers,
// the range of values it takes.
template <typename Owner, typename Member>
struct FieldInfo {
  std::string_view name;
  Member Owner::*member;
  RangeOf<Member> range{};

  // Only values from `min` to `max` (both included) are read; others fail the read.
  constexpr FieldInfo Within(Member min, Member max) const
    requires RangedNumber<Member>
  {
    FieldInfo field = *this;
    field.range = NumberRange<Member>{true, min, max};
    return field;
  }
  // Only values of at least `min` are read.
  constexpr FieldInfo AtLeast(Member min) const
    requires RangedNumber<Member>
  {
    return Within(min, std::numeric_limits<Member>::max());
  }
};

template <typename Owner, typename Member>
constexpr FieldInfo<Owner, Member> Field(std::string_view name, Member Owner::*member) {
  return FieldInfo<Owner, Member>{name, member, {}};
}

// A record is a type that declares its fields through a static Fields() returning a tuple of
// FieldInfo values.
template <typename T>
concept Record = requires { std::tuple_size<decltype(T::Fields())>::value; };

namespace Json {

namespace Detail {

template <typename T>
struct IsVector : std::false_type {};
template <typename E, typename A>
struct IsVector<std::vector<E, A>> : std::true_type {};

template <typename T>
constexpr bool IsFieldType() {
  if constexpr (Record<T>) {
    return true;
  } else if constexpr (IsVector<T>::value) {
    return IsFieldType<typename T::value_type>();
  } else {
    return std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, std::int64_t> ||
           std::is_same_v<T, float> || std::is_same_v<T, double> || std::is_same_v<T, std::string>;
  }
}

// The double that prints as the float's shortest form, so 2.2f is written as 2.2.
double FloatForJson(float value);

// Each reader returns false when the value has the wrong type; what it expected is named by
// the matching Expected* text.
bool ReadBool(const nlohmann::json& value, bool& out);
bool ReadInt(const nlohmann::json& value, int& out);
bool ReadInt64(const nlohmann::json& value, std::int64_t& out);
bool ReadFloat(const nlohmann::json& value, float& out);
bool ReadDouble(const nlohmann::json& value, double& out);
bool ReadString(const nlohmann::json& value, std::string& out);

// Where a read failed ("Inner.Items[2].Depth"), what was expected there ("an int", "an int
// from 3 to 256") and, for a number outside its range, the number read ("300").
struct Failure {
  std::string path;
  std::string expected;
  std::string value;
};

// A number as its shortest round-trip text (1e+09, 3600, 0.01).
std::string NumberText(int value);
std::string NumberText(std::int64_t value);
std::string NumberText(float value);
std::string NumberText(double value);

// What a number of this type is called in failures.
template <typename N>
constexpr std::string_view NumberKind() {
  if constexpr (std::is_same_v<N, int>) {
    return "an int";
  } else if constexpr (std::is_same_v<N, std::int64_t>) {
    return "a 64-bit int";
  } else {
    return "a number";
  }
}

// False, with the failure filled in, when `value` lies outside `range`.
template <typename N>
bool CheckRange(const NumberRange<N>& range, N value, Failure& failure) {
  if (range.Contains(value)) {
    return true;
  }
  failure.value = NumberText(value);
  failure.expected = std::string(NumberKind<N>()) + " ";
  if (range.max == std::numeric_limits<N>::max()) {
    failure.expected += "of at least " + NumberText(range.min);
  } else {
    failure.expected += "from " + NumberText(range.min) + " to " + NumberText(range.max);
  }
  return false;
}

template <typename J, typename M>
J ValueOf(const M& member);

template <typename J, Record T>
J RecordValue(const T& record) {
  J object = J::object();
  std::apply(
      [&](const auto&... field) { ((object[std::string(field.name)] = ValueOf<J>(record.*(field.member))), ...); },
      T::Fields());
  return object;
}

template <typename J, typename M>
J ValueOf(const M& member) {
  static_assert(IsFieldType<M>(), "unsupported record field type");
  if constexpr (Record<M>) {
    return RecordValue<J>(member);
  } else if constexpr (IsVector<M>::value) {
    J array = J::array();
    for (const auto& element : member) {
      array.push_back(ValueOf<J>(element));
    }
    return array;
  } else if constexpr (std::is_same_v<M, float>) {
    return J(FloatForJson(member));
  } else {
    return J(member);
  }
}

template <typename M>
bool Read(const nlohmann::json& value, M& out, Failure& failure);

// Overwrites the fields of `record` named in `object`; on failure some fields may already be
// written, so callers work on a copy.
template <Record T>
bool ReadRecord(const nlohmann::json& object, T& record, Failure& failure) {
  if (!object.is_object()) {
    failure.expected = "an object";
    return false;
  }
  auto readField = [&](const auto& field) {
    auto found = object.find(field.name);
    if (found == object.end()) {
      return true;
    }
    auto& member = record.*(field.member);
    bool ok = Read(*found, member, failure);
    if constexpr (RangedNumber<std::remove_cvref_t<decltype(member)>>) {
      ok = ok && CheckRange(field.range, member, failure);
    }
    if (ok) {
      return true;
    }
    failure.path = failure.path.empty() ? std::string(field.name)
                                        : std::string(field.name) + (failure.path.front() == '[' ? "" : ".") + failure.path;
    return false;
  };
  return std::apply([&](const auto&... field) { return (readField(field) && ...); }, T::Fields());
}

template <typename M>
bool Read(const nlohmann::json& value, M& out, Failure& failure) {
  static_assert(IsFieldType<M>(), "unsupported record field type");
  if constexpr (Record<M>) {
    return ReadRecord(value, out, failure);
  } else if constexpr (IsVector<M>::value) {
    if (!value.is_array()) {
      failure.expected = "an array";
      return false;
    }
    M elements;
    elements.reserve(value.size());
    for (std::size_t index = 0; index < value.size(); ++index) {
      typename M::value_type element{};
      if (!Read(value[index], element, failure)) {
        std::string at = "[" + std::to_string(index) + "]";
        failure.path = failure.path.empty() ? at : at + (failure.path.front() == '[' ? "" : ".") + failure.path;
        return false;
      }
      elements.push_back(std::move(element));
    }
    out = std::move(elements);
    return true;
  } else {
    bool ok = false;
    if constexpr (std::is_same_v<M, bool>) {
      ok = ReadBool(value, out);
      failure.expected = "a bool";
    } else if constexpr (std::is_same_v<M, int>) {
      ok = ReadInt(value, out);
      failure.expected = "an int";
    } else if constexpr (std::is_same_v<M, std::int64_t>) {
      ok = ReadInt64(value, out);
      failure.expected = "a 64-bit int";
    } else if constexpr (std::is_same_v<M, float>) {
      ok = ReadFloat(value, out);
      failure.expected = "a float";
    } else if constexpr (std::is_same_v<M, double>) {
      ok = ReadDouble(value, out);
      failure.expected = "a double";
    } else {
      ok = ReadString(value, out);
      failure.expected = "a string";
    }
    return ok;
  }
}

std::string Describe(const Failure& failure);
std::string Dump(const nlohmann::ordered_json& value, bool pretty);

}  // namespace Detail

// The deepest nesting of arrays and objects Parse accepts ({"a": [1]} is 2 deep). Records are
// a few levels deep; the limit keeps hostile text from costing stack or memory.
inline constexpr int MaxDepth = 64;

// Parses JSON text; nullopt (and a description in `error`) when it does not parse, holds a NUL
// byte, nests deeper than MaxDepth, or holds a number beyond the double range. Never throws.
std::optional<nlohmann::json> Parse(std::string_view text, std::string* error = nullptr);

// True when the text is empty or only whitespace.
bool IsBlank(std::string_view text);

// The record as a JSON object value.
template <Record T>
nlohmann::json ToValue(const T& record) {
  return Detail::RecordValue<nlohmann::json>(record);
}

// The record as JSON text, members in declaration order; `pretty` indents by two spaces.
template <Record T>
std::string ToJson(const T& record, bool pretty = false) {
  return Detail::Dump(Detail::RecordValue<nlohmann::ordered_json>(record), pretty);
}

// Overwrites the record's fields from a JSON object value. False, with the record untouched
// and a short description in `error`, when the value is not an object or a known member has
// the wrong type or a number outside the field's range.
template <Record T>
bool FromValue(const nlohmann::json& value, T& record, std::string* error = nullptr) {
  T copy = record;
  Detail::Failure failure;
  if (!Detail::ReadRecord(value, copy, failure)) {
    if (error != nullptr) {
      *error = Detail::Describe(failure);
    }
    return false;
  }
  record = std::move(copy);
  return true;
}

// Overwrites the record's fields from JSON text. Empty or all-whitespace text leaves the record
// unchanged and succeeds. False, with the record untouched and a short description in `error`,
// when the text does not parse (see Parse), is not an object, or a known member has the wrong
// type or a number outside the field's range.
template <Record T>
bool FromJsonOverwrite(std::string_view text, T& record, std::string* error = nullptr) {
  if (IsBlank(text)) {
    return true;
  }
  std::optional<nlohmann::json> value = Parse(text, error);
  if (!value) {
    return false;
  }
  return FromValue(*value, record, error);
}

}  // namespace Json
}  // namespace Engine
