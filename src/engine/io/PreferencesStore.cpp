/*
 * Holds the preferences as a string map in one process-wide state and mirrors it to a single JSON
 * file. Lookups, edits and Flush() reach the state through Current(), which loads the file when
 * nothing is loaded yet or the data folder's path differs from the loaded one. Edits change only
 * the map and mark it dirty; Flush() then serializes the whole map. Reload() merely resets the
 * state, leaving the reading to the next call.
 */
#include "engine/io/PreferencesStore.h"

#include <filesystem>
#include <map>
#include <optional>

#include "engine/core/Log.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Json.h"
#include "engine/io/RegularFile.h"

namespace Engine {

namespace {

struct Preferences {
  bool loaded = false;
  bool dirty = false;
  std::filesystem::path file;
  // std::less<> lets find() take a string_view without building a temporary string.
  std::map<std::string, std::string, std::less<>> values;
};

Preferences& State() {
  static Preferences state;
  return state;
}

// Reads the file into `values`; a reason when it is damaged. Nothing at the path is no damage.
std::optional<std::string> ReadFile(const std::filesystem::path& file, std::map<std::string, std::string, std::less<>>& values) {
  FileText read = ReadRegularFile(file, MaxDataFileBytes);
  if (read.status == FileStatus::Missing) {
    // `values` stays empty and no reason is returned, so Load() neither moves nor logs anything.
    return std::nullopt;
  }
  if (read.status != FileStatus::Read) {
    // Even an unreadable file is moved aside: left in place, the next flush would replace it.
    return std::move(read.reason);
  }
  const std::string& text = read.text;
  if (Json::IsBlank(text)) {
    return std::string("the file is empty");
  }
  std::string error;
  std::optional<nlohmann::json> value = Json::Parse(text, &error);
  if (!value) {
    return error;
  }
  if (!value->is_object()) {
    return std::string("the text is not a JSON object");
  }
  for (const auto& [key, item] : value->items()) {
    if (!item.is_string()) {
      // Members before the bad one are already copied: {"a":"1","b":2} would otherwise leave "a"
      // in a store reported as starting empty.
      values.clear();
      return "member '" + key + "' is not a string";
    }
    values[key] = item.get<std::string>();
  }
  return std::nullopt;
}

void Load(Preferences& state, std::filesystem::path file) {
  // The reset also clears `dirty`, so edits made for a previous folder cannot be flushed into the
  // new one. `loaded` is set before the read, so a missing or damaged file is not read again on
  // each call.
  state = Preferences{};
  state.loaded = true;
  state.file = std::move(file);
  DataFolder::RemoveLeftovers(state.file);
  std::optional<std::string> damage = ReadFile(state.file, state.values);
  if (!damage) {
    return;
  }
  std::string moveError;
  if (std::optional<std::filesystem::path> aside = DataFolder::MoveAside(state.file, &moveError)) {
    Log::Error("Preferences file {0} is damaged ({1}); moved aside to {2}, starting empty", state.file.string(), *damage,
               aside->string());
  } else {
    Log::Error("Preferences file {0} is damaged ({1}) and could not be moved aside ({2}); starting empty",
               state.file.string(), *damage, moveError);
  }
}

Preferences& Current() {
  Preferences& state = State();
  std::filesystem::path file = DataFolder::Path() / "preferences.json";
  if (!state.loaded || state.file != file) {
    Load(state, std::move(file));
  }
  return state;
}

}  // namespace

std::string PreferencesStore::GetString(std::string_view key) {
  const Preferences& state = Current();
  auto found = state.values.find(key);
  return found == state.values.end() ? std::string() : found->second;
}

void PreferencesStore::SetString(std::string_view key, std::string_view value) {
  Preferences& state = Current();
  auto found = state.values.find(key);
  if (found == state.values.end()) {
    state.values.emplace(std::string(key), std::string(value));
  } else if (found->second == value) {
    // An equal value leaves `dirty` alone, which spares the next flush a write.
    return;
  } else {
    found->second.assign(value);
  }
  state.dirty = true;
}

bool PreferencesStore::HasKey(std::string_view key) {
  const Preferences& state = Current();
  return state.values.find(key) != state.values.end();
}

void PreferencesStore::DeleteKey(std::string_view key) {
  Preferences& state = Current();
  auto found = state.values.find(key);
  if (found != state.values.end()) {
    state.values.erase(found);
    state.dirty = true;
  }
}

bool PreferencesStore::Flush() {
  // If the folder changed since the last call, this loads the new file with `dirty` false, and the
  // flush returns true without writing.
  Preferences& state = Current();
  if (!state.dirty) {
    return true;
  }
  nlohmann::json object = nlohmann::json::object();
  for (const auto& [key, value] : state.values) {
    object[key] = value;
  }
  // With the `replace` handler, invalid UTF-8 in a value is written as U+FFFD; the default handler
  // would make dump() throw.
  const std::string text = object.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  if (!DataFolder::WriteAtomically(state.file, text)) {
    return false;
  }
  state.dirty = false;
  return true;
}

void PreferencesStore::Reload() { State() = Preferences{}; }

}  // namespace Engine
