#pragma once
// The moments the player's progress is written at once, beside the focus loss, pause and quit of
// each manager: the end screen opening, each purchase, each claim (offline reward, daily prize)
// and every scene unload (a level left by continue, the main menu or a reload). A crash or a kill
// after one of them loses nothing that moment held.
namespace Delvon::GameData {

// Writes the wallet, the energy, the digging levels, the offline reward record and, until it is
// on disk, the player's island seed (each replaced whole on disk before this returns) and
// flushes the preferences. The island stage is not among
// them: it is never written.
void SaveProgress();

// Registers the save at every scene unload (a load-time hook, so only a game whose managers have
// started saves) and its reset with the app's start-up hooks.
void RegisterSaveMoments();

}  // namespace Delvon::GameData
