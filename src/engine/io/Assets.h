#pragma once
// Data assets: JSON files of designer-tuned values in the game's assets folder, read into
// records through the JSON facility. Unlike saved records, an asset must be complete: every
// declared field has to be present with the right type and inside its declared range, and a
// failure is one line naming the file and the field ("assets/level.json: member 'Depth' is not
// a number", "assets/level.json: member 'Timer.Duration' is 1e+09, not a number from 1 to
// 3600"). The file is read with ReadRegularFile: only a regular file of at most
// MaxDataFileBytes (a FIFO, device, directory or link to nothing is refused, never waited on),
// and text that does not parse safely (see Json::Parse) fails like any other malformed asset.
//
// The folder is, in order: the one set with SetFolder, $DELVON_ASSETS, the source tree's assets/
// folder the build was made from.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/io/Json.h"

namespace Engine {

struct Assets {
  static std::filesystem::path Folder();
  static void SetFolder(std::filesystem::path folder);  // empty: back to the default

  // The file's text, or nothing with `error` set ("assets/x.json: cannot be read: no such
  // file", "assets/x.json: not a regular file but a FIFO").
  static std::optional<std::string> ReadText(std::string_view fileName, std::string* error);

  // Reads `fileName` into `record`. On failure the record is untouched and `error` holds one
  // line naming the file and the field.
  template <Record T>
  static bool Load(std::string_view fileName, T& record, std::string* error) {
    const std::optional<std::string> text = ReadText(fileName, error);
    return text && Parse(fileName, *text, record, error);
  }

  // Reads `text`, already read from `fileName`, into `record` as Load does: on failure the record
  // is untouched and `error` is the same one line.
  template <Record T>
  static bool Parse(std::string_view fileName, const std::string& text, T& record, std::string* error) {
    std::string problem;
    const std::optional<nlohmann::json> value = Json::Parse(text, &problem);
    if (!value || !value->is_object()) {
      if (error) *error = Describe(fileName, value ? "the text is not a JSON object" : problem);
      return false;
    }
    if (auto missing = FirstMissing<T>(*value)) {
      if (error) *error = Describe(fileName, "member '" + *missing + "' is missing");
      return false;
    }
    if (!Json::FromValue(*value, record, &problem)) {
      if (error) *error = Describe(fileName, problem);
      return false;
    }
    return true;
  }

  static std::string Describe(std::string_view fileName, std::string_view problem);

 private:
  // The first declared field absent from `value`, nested records included ("Spots.Depth").
  template <Record T>
  static std::optional<std::string> FirstMissing(const nlohmann::json& value) {
    std::optional<std::string> missing;
    std::apply([&](const auto&... field) { ((missing = missing ? missing : Missing(value, field)), ...); },
               T::Fields());
    return missing;
  }
  template <class Owner, class Member>
  static std::optional<std::string> Missing(const nlohmann::json& value,
                                            const FieldInfo<Owner, Member>& field) {
    const std::string name(field.name);
    if (!value.contains(name)) return name;
    if constexpr (Record<Member>) {
      const nlohmann::json& inner = value.at(name);
      if (inner.is_object())
        if (auto nested = FirstMissing<Member>(inner)) return name + "." + *nested;
    }
    return std::nullopt;
  }
};

}  // namespace Engine
