// libFuzzer: any bytes as the preferences file. The store reads it (or moves it aside as
// damaged) without crashing, answers for keys, and a value set and flushed reads back from the
// file it wrote.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzFolder.h"
#include "engine/io/DataFolder.h"
#include "engine/io/PreferencesStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    Engine::DataFolder::Set(DelvonFuzz::ScratchFolder());
    return true;
  }();
  (void)ready;
  using Engine::PreferencesStore;
  DelvonFuzz::WriteFile(DelvonFuzz::ScratchFolder() / "preferences.json",
                        std::string_view(reinterpret_cast<const char*>(data), size));
  PreferencesStore::Reload();
  for (const char* key : {"", "a", "Privacy", "volume"}) {
    if (!PreferencesStore::HasKey(key) && !PreferencesStore::GetString(key).empty())
      DelvonFuzz::Broken("a missing key reads as text");
  }
  PreferencesStore::SetString("fuzz", "1");
  PreferencesStore::DeleteKey("a");
  if (!PreferencesStore::Flush()) DelvonFuzz::Broken("the flush failed");
  PreferencesStore::Reload();
  if (PreferencesStore::GetString("fuzz") != "1" || PreferencesStore::HasKey("a"))
    DelvonFuzz::Broken("the flushed preferences read back changed");
  DelvonFuzz::EmptyScratchFolder();
  return 0;
}
