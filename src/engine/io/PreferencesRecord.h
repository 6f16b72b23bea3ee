#pragma once
// A record kept as JSON text under one key of the preferences store: small settings that are
// not save files (a rating given, a consent). A damaged value (not JSON, not an object, a field
// of the wrong kind or out of range, or empty text) is logged at error level as
// `Preferences value "KEY" is damaged (REASON); defaults in use`, the record takes its defaults
// and the key is removed, so the damage is reported once and a later run starts from the
// defaults too. A missing key leaves the record as it is.
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/io/Json.h"
#include "engine/io/PreferencesStore.h"

namespace Engine {

template <Record T>
void ReadPreferencesRecord(std::string_view key, T& record) {
  if (!PreferencesStore::HasKey(key)) return;
  const std::string text = PreferencesStore::GetString(key);
  std::string error;
  if (Json::IsBlank(text)) {
    error = "the value is empty";
  } else if (Json::FromJsonOverwrite(text, record, &error)) {
    return;
  }
  Log::Error("Preferences value \"{0}\" is damaged ({1}); defaults in use", std::string(key), error);
  record = T{};
  PreferencesStore::DeleteKey(key);
}

template <Record T>
void WritePreferencesRecord(std::string_view key, const T& record) {
  PreferencesStore::SetString(key, Json::ToJson(record));
}

}  // namespace Engine
