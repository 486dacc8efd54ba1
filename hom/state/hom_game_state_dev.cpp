// The in-game state's developer tools: the debug-menu entries, the developer
// keys and hotkeys, screenshots, the debug log and memory reports, and the
// developer overlays.

#include <cstdio>
#include <filesystem>
#include <string>

#include "app/console.h"
#include "app/debug_menu.h"
#include "app/game_application.h"
#include "app/input_keyboard.h"
#include "app/input_mouse.h"
#include "base/file_io.h"
#include "base/log.h"
#include "core/screen_metrics.h"
#include "core/string_format.h"
#include "gameflow/achievement_data.h"
#include "gameflow/achievements.h"
#include "gameflow/game_flow_manager.h"
#include "gfx/dd_man.h"
#include "gfx/graphics.h"
#include "hom/core/hom_game_rms.h"
#include "hom/core/hom_sys_opt.h"
#include "hom/data/goal_data.h"
#include "hom/data/room_data.h"
#include "hom/overlay/hom_popup_manager.h"
#include "hom/play/action/hom_action.h"
#include "hom/play/action/hom_action_trigger.h"
#include "hom/play/room/hom_layout.h"
#include "hom/play/room/hom_room.h"
#include "hom/play/room/hom_room_loader.h"
#include "hom/progress/hom_checkpoint_manager.h"
#include "hom/state/hom_cheat_hotkey.h"
#include "anim/bg_scene.h"
#include "anim/part2d_cache.h"
#include "anim/part2d_system.h"
#include "hom/state/hom_game_state.h"
#include "hom/tools/hom_asset_check.h"
#include "hom/tools/hom_keywords_check.h"
#include "hom/tools/hom_screen_emulation.h"
#include "hom/tools/hom_soundmap_crawler.h"
#include "hom/ui/hom_journal_ui.h"
#include "res/resman.h"
#include "ui/fonts/font_manager.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"
#include "ui/version_replacer.h"

namespace {

// The entries' actions, one number each; the menu hands it back.
enum Entry : int32_t {
  // The numbers run up from 0 and serve as the menu argument that RunEntry and EntryLabel switch
  // on. Their order has no effect on the menu, whose order comes from the tables in
  // BuildDebugMenu.
  kSaveGame,
  kSaveSnapshot,
  kScreenshot,
  kScreenshotNoUI,
  kToggleProfiler,
  kToggleActionDebug,
  kOutputLog,
  kOutputMemLog,
  kConsole,
  kToggleFps,
  kToggleMemory,
  kToggleDebugDraw,
  kGuideLines,
  kEntryRoomHints,
  kEntryRoomItems,
  kEntryWidgets,
  kEntryPlayTime,
  kForceGlobalHint,
  kToggleHintDebug,
  kTestData,
  kTestAssets,
  kTestKeywords,
  kRebuildSoundMap,
  kRefreshAlignment,
  kReloadActionScripts,
  kAddAchievements,
  kClearAchievements,
  kVersions,
  kCurrentRoom,
  kResetRoom,
  kResetPositions,
};

// RemoveDebugMenu clears the menu by these names, so they must match the group strings in
// BuildDebugMenu's tables letter for letter. Entries under a group missing here would stay in the
// menu with a pointer to a state that may be gone.
const char* const kGroups[] = {"System", "Render Debug", "Goals and hints", "Data Tests",
                               "Achievements", "SysInfo", "Room Debugging"};

// The process-wide switch of the global and teleport hint debugging.
bool gHintDebug = false;
// Numbers the snapshot copies within one run of the process and moves on only when a save file is
// there to copy.
int32_t gSnapshotCounter = 0;

// Can be null, so callers test the result before they ask it anything.
hom::HOMSysOpt* Policy() { return hom::HOMSysOpt::Instance(); }
bool CheatsAllowed() { return Policy() && Policy()->AreCheatsAllowed(); }

// Null in three cases: no application, no achievements object, or one of another class, where the
// dynamic_cast fails. Callers treat all three as "no achievements".
Achievements* AppAchievementsObject() {
  GameApp* app = GameApp::Instance();
  return app ? dynamic_cast<Achievements*>(app->GetAchievements()) : nullptr;
}

// Both callers return right after this, so they do not depend on what a fatal message does to the
// process.
void ProgrammerAssert() { LOG(MSG_FATAL) << "--- PROGRAMMER ASSERT!!! ---"; }

// Follows the links upwards until a room has none above it: with B linked above A and C above B, A
// gives C. Null gives null. The chain must not loop back on itself, or the walk would not end.
hom::HOMRoom* Innermost(hom::HOMRoom* room) {
  while (room && room->GetLinkedRoomAbove()) room = room->GetLinkedRoomAbove();
  return room;
}

// These two take a bool, so a masked flag word can be passed directly: any set bit counts as on.
const char* OnOff(bool on) { return on ? "on" : "off"; }
const char* Enabled(bool on) { return on ? "ENABLED" : "DISABLED"; }

// The frame of the debug log and memory report: 80 characters wide.
void FrameLines(const std::string& title) {
  // The three kinds of line must come out equally long: 80 plus signs, 1 + 78 + 1 for the blank
  // line, and 79 + 1 for the title line.
  const std::string edge(80, '+');
  const std::string blank = "+" + std::string(78, ' ') + "+";
  std::string middle = "+ " + title;
  // Pads or cuts to 79 before the closing plus. "START DEBUG LOG OUTPUT" has 22 characters, so "+
  // " and the title make 24 and 55 spaces follow. A title longer than 77 characters loses its end.
  middle.resize(79, ' ');
  middle += '+';
  LOG(MSG_COMMENT) << edge;
  LOG(MSG_COMMENT) << blank;
  LOG(MSG_COMMENT) << middle;
  LOG(MSG_COMMENT) << blank;
  LOG(MSG_COMMENT) << edge;
}

// The log without level tags and flushing every line, for one report;
// both come back on afterwards (the log flushes every line by default).
struct PlainLog {
  PlainLog() {
    util::Log::Instance().SetDecorate(false);
    util::Log::Instance().SetFlushEachLine(true);
  }
  // Sets fixed values and does not restore what was there before. An inner PlainLog inside an
  // outer one would therefore bring the level tags back for the rest of the outer report.
  ~PlainLog() {
    util::Log::Instance().SetFlushEachLine(true);
    util::Log::Instance().SetDecorate(true);
  }
  // A copy's destructor would switch the tags back on while the report is still being written.
  PlainLog(const PlainLog&) = delete;
  PlainLog& operator=(const PlainLog&) = delete;
};

// Declared ahead because AddEntries takes the addresses of both functions before they are defined.
uint8_t RunEntry(void* user, int32_t entry);
const char* EntryLabel(std::string& out, dd::DebugMenu::Entry& entry, void* user);

// One row of the tables in BuildDebugMenu. The id goes to the menu as the entry's argument, and
// labelled decides whether EntryLabel is asked for a changing text beside the name.
struct EntrySpec {
  const char* group;
  const char* name;
  bool closes;
  Entry id;
  bool labelled;
};

// The order is taken by reference so that numbering runs on from one table to the next. The first
// table has 18 rows, so the cheat table after it starts at kDebugMenuOrder + 18.
void AddEntries(HOMGameState* state, const EntrySpec* specs, size_t count, int32_t& order) {
  dd::DebugMenu& menu = dd::DebugMenu::Instance();
  for (size_t i = 0; i < count; ++i) {
    const EntrySpec& e = specs[i];
    // The versions and current room entries only show text, so they get no action. The state goes
    // in as a raw pointer, once for the action and once for the label, so the entries must be
    // removed before the state is destroyed.
    menu.AddEntry(e.name, e.group, order++, e.closes, e.id == kVersions || e.id == kCurrentRoom ? nullptr : &RunEntry,
                  state, e.id, e.labelled ? &EntryLabel : nullptr, state);
  }
}

// The hotkeys' actions.
enum Hotkey : intptr_t { kHotAchievements, kHotDebugLog, kHotJournal, kHotTutorial, kHotPosition, kHotProfiler, kHotTest };

// The common callback of the hotkeys that RegisterCheatHotkeys sets up. The user pointer is the
// state that registered them and the value tells which key it was.
void RunHotkey(void* user, intptr_t value) {
  auto* state = static_cast<HOMGameState*>(user);
  if (!state) {
    ProgrammerAssert();
    return;
  }
  // kHotTest must stay the last enumerator, because every value from it upwards is read as a digit
  // key. It is 6, so key 3 arrives as 9 and runs the room's actions named "test_cheat3".
  if (value >= kHotTest) {
    if (hom::HOMRoom* room = state->GetRoom())
      room->RunActions("test_cheat" + std::to_string(value - kHotTest), "", false);
    return;
  }
  switch (value) {
    case kHotAchievements:
      // Goes through the menu's action, so key and menu entry cannot drift apart.
      RunEntry(state, kAddAchievements);
      break;
    case kHotDebugLog:
      state->WriteDebugLog();
      break;
    case kHotPosition:
      state->LogPositionInfo();
      break;
    case kHotProfiler:
      state->SetShowProfiling(!state->GetShowProfiling());
      break;
    case kHotTutorial:
      state->StartTutorial("");
      break;
    case kHotJournal:
      if (hom::HOMJournalUI* journal = hom::HOMJournalUI::Instance()) journal->Show(std::string(), -1);
      break;
    default:
      break;
  }
}

// Runs the action of a menu entry and is also called directly by RunHotkey. The result is 0 on
// every path. Singletons that may be absent are tested where they are used, and the entry then
// does nothing.
uint8_t RunEntry(void* user, int32_t entry) {
  auto* state = static_cast<HOMGameState*>(user);
  if (!state) {
    ProgrammerAssert();
    return 0;
  }
  HOMGameRMS* store = HOMGameRMS::Instance();
  switch (entry) {
    case kSaveGame:
      if (GameRMS* rms = GameRMS::Instance()) rms->Save();
      break;
    case kSaveSnapshot:
      if (GameRMS* rms = GameRMS::Instance()) {
        // The copy is made before the save, so the snapshot holds the progress as it was last
        // written to disk and not the current one. The first copy of a run gets the suffix
        // ".snapshot_0", the next ".snapshot_1". With no file there yet, only the save takes
        // place.
        const std::string path = rms->GetSavePath();
        if (!path.empty() && util::FileExists(path))
          util::CopyFile(path, path + ".snapshot_" + std::to_string(gSnapshotCounter++));
        rms->Save();
      }
      break;
    case kScreenshot:
    case kScreenshotNoUI:
      // Both entries share one path; the flag alone tells whether the UI is hidden for the
      // picture.
      state->RequestScreenshot(entry == kScreenshotNoUI);
      break;
    case kToggleProfiler:
      state->SetShowProfiling(!state->GetShowProfiling());
      break;
    case kToggleActionDebug:
      hom::HOMActionRegistry::trace = !hom::HOMActionRegistry::trace;
      break;
    case kOutputLog:
      state->WriteDebugLog();
      break;
    case kOutputMemLog:
      state->WriteMemoryReport();
      break;
    case kConsole: {
      console::Console& console = console::Console::Instance();
      const bool open = !console.IsOpen();
      // The lock is lifted only on the way to opening, and before it; closing leaves the lock as
      // it is.
      if (open) console.SetLocked(false);
      console.SetOpen(open);
      break;
    }
    case kToggleFps:
      state->SetShowFrameRate(!state->GetShowFrameRate());
      break;
    case kToggleMemory: {
      // The switch is remembered here and not read back from UIState. It starts off, so the first
      // use shows the memory display.
      static bool shown = false;
      shown = !shown;
      gameflow::UIState::SetShowTextureMemory(shown);
      break;
    }
    case kToggleDebugDraw:
      state->SetDebugDraw(!state->GetDebugDraw());
      break;
    case kGuideLines:
      state->SetGuideLines(!state->GetGuideLines());
      break;
    case kEntryRoomHints:
      // The exclusive or flips just this bit. Going through SetDebugFlags matters, because a
      // change to the room bits also switches debug drawing on.
      state->SetDebugFlags(state->GetDebugFlags() ^ HOMGameState::kDebugRoomHints);
      break;
    case kEntryRoomItems:
      state->SetDebugFlags(state->GetDebugFlags() ^ HOMGameState::kDebugRoomItems);
      break;
    case kEntryWidgets:
      state->SetDebugFlags(state->GetDebugFlags() ^ HOMGameState::kDebugWidgets);
      break;
    case kEntryPlayTime:
      state->SetDebugFlags(state->GetDebugFlags() ^ HOMGameState::kDebugPlayTime);
      break;
    case kForceGlobalHint: {
      hom::GlobalHintData* table = hom::GlobalHintData::Instance();
      if (!store || !table) break;
      if (hom::GlobalHintInfo* record = table->GetHintAt(table->GetCurrentHint())) {
        // Only the keywords whose level is 0 or less are written; those already above 0 keep their
        // level.
        for (const std::string& keyword : record->excludeKeywords)
          if (store->GetKeywordLevel(keyword) <= 0) store->SetKeyword(keyword, 0, nullptr);
      }
      // Stops at the last hint: of five hints, index 3 goes to 4 and index 4 stays. The step is
      // taken also when there was no record at the current index.
      if (table->GetCurrentHint() + 1 < table->GetHintCount()) table->SetCurrentHint(table->GetCurrentHint() + 1);
      break;
    }
    case kToggleHintDebug:
      gHintDebug = !gHintDebug;
      break;
    case kRefreshAlignment:
      // Tested first so that the UI manager is not asked for when it is not alive.
      if (ui::UIManagerAlive) ui::UIManager::Instance().LayoutPanels(false, nullptr, true);
      break;
    case kReloadActionScripts:
      if (Policy()) Policy()->ReloadActionScripts();
      break;
    case kAddAchievements:
      if (Achievements* achievements = AppAchievementsObject()) {
        AchievementData& data = AchievementData::Instance();
        // Each achievement is unlocked with its own levels value, so those with several levels are
        // not left at the first one. Empty slots in the table are passed over.
        for (int i = 0; i < data.Count(); ++i)
          if (AchievementInfo* info = data.GetAt(i)) achievements->Unlock(info, info->levels);
      }
      break;
    case kClearAchievements:
      if (Achievements* achievements = AppAchievementsObject()) achievements->ResetAll();
      break;
    case kTestData:
      // Every room of the room table loads once; the data verifier's report
      // goes to "test_room.log".
      hom::HOMRoomTest::Instance().Run();
      break;
    case kTestAssets: {
      hom::HOMAssetCheck check;
      if (check.LogErrors(false) > 0) LOG(MSG_BADDATA) << "Asset check found errors; check log";
      break;
    }
    case kTestKeywords: {
      hom::HOMKeywordsCheck check;
      if (check.LogErrors(false) > 0) LOG(MSG_BADDATA) << "Keywords check found errors; check log";
      break;
    }
    case kRebuildSoundMap: {
      // The designers' copy of the sound map lies beside the game's log.
      const std::string logPath = util::Log::Instance().GetPath();
      // Both kinds of slash are looked for, and the last one found ends the folder. A log at
      // "out/game.log" gives "out/simplesoundmap.csv"; a log path without a folder gives the bare
      // file name, relative to the working directory.
      const size_t folderEnd = logPath.find_last_of("/\\");
      const std::string csv =
          (folderEnd == std::string::npos ? std::string() : logPath.substr(0, folderEnd + 1)) + "simplesoundmap.csv";
      const hom::HOMSoundMapCrawler crawler;
      if (!crawler.WriteCsv(csv, hom::HOMSoundMapCrawler::kAllOptions))
        LOG(MSG_BADDATA) << "Failed to write CSV file!!";
      break;
    }
    case kResetRoom:
      // Acts on the topmost linked room, the same one whose name the "Current Room" entry shows,
      // and not necessarily on the state's own room.
      if (hom::HOMRoom* room = Innermost(state->GetRoom())) room->ResetRoom();
      break;
    case kResetPositions:
      if (hom::HOMRoom* room = Innermost(state->GetRoom())) room->ResetItemPositions();
      break;
    default:
      // The versions and the current room are labels without an action.
      break;
  }
  return 0;
}

// Writes the text into the caller's string and returns a pointer into it, which holds only until
// that string changes or goes away. Null means there is no text, either because the state is null
// or because the entry has none. A row marked as labelled needs a case here.
const char* EntryLabel(std::string& out, dd::DebugMenu::Entry& entry, void* user) {
  auto* state = static_cast<HOMGameState*>(user);
  if (!state) return nullptr;
  switch (entry.argument) {
    case kToggleActionDebug:
      out = Enabled(hom::HOMActionRegistry::trace);
      break;
    case kGuideLines:
      // The forced case is tested first, because the guide lines are then drawn whatever the
      // developer's own switch says.
      out = state->ForcesGuideLines() ? "FORCED" : Enabled(state->GetGuideLines());
      break;
    case kEntryRoomHints:
      out = OnOff(state->GetDebugFlags() & HOMGameState::kDebugRoomHints);
      break;
    case kEntryRoomItems:
      out = OnOff(state->GetDebugFlags() & HOMGameState::kDebugRoomItems);
      break;
    case kEntryWidgets:
      out = OnOff(state->GetDebugFlags() & HOMGameState::kDebugWidgets);
      break;
    case kEntryPlayTime:
      out = util::FormatClock(state->GetCountedPlayTime());
      break;
    case kToggleHintDebug:
      out = Enabled(gHintDebug);
      break;
    case kVersions:
      out = UIVersionReplacer::Instance().GetVersionString();
      break;
    case kCurrentRoom: {
      hom::HOMRoom* room = Innermost(state->GetRoom());
      out = room ? room->GetName() : "not loaded";
      break;
    }
    default:
      return nullptr;
  }
  return out.c_str();
}

}  // namespace

// Fills the menu table by table. Whether cheats are allowed is asked once, here, so a later change
// shows only after RemoveDebugMenu and another build. Calls should be paired with RemoveDebugMenu,
// since this method does not look at debugMenuBuilt_ before adding.
void HOMGameState::BuildDebugMenu() {
  static const EntrySpec kAlways[] = {
      {"System", "Save Game", true, kSaveGame, false},
      {"System", "Save Snapshot", true, kSaveSnapshot, false},
      {"System", "Take Screenshot", true, kScreenshot, false},
      {"System", "Take Screenshot (No UI)", true, kScreenshotNoUI, false},
      {"System", "Toggle Profiler", false, kToggleProfiler, false},
      {"System", "Toggle Action Debugging", false, kToggleActionDebug, true},
      {"System", "Output Log", true, kOutputLog, false},
      {"System", "Output MemLog", true, kOutputMemLog, false},
      {"System", "Console", true, kConsole, false},
      {"Render Debug", "Toggle FPS", false, kToggleFps, false},
      {"Render Debug", "Toggle Memory Profile", false, kToggleMemory, false},
      {"Render Debug", "Toggle Debug Rendering", false, kToggleDebugDraw, false},
      {"Render Debug", "Render Guide Lines", false, kGuideLines, true},
      {"Render Debug", "Toggle debug room hints", false, kEntryRoomHints, true},
      {"Render Debug", "Toggle debug room items", false, kEntryRoomItems, true},
      {"Render Debug", "Toggle debug widgets", false, kEntryWidgets, true},
      {"Render Debug", "Toggle debug play time", false, kEntryPlayTime, true},
      {"Goals and hints", "Force update global hint", true, kForceGlobalHint, false},
  };
  // A group may be spread over tables: "Goals and hints" has one row above and one here, and the
  // menu joins them by the group name.
  static const EntrySpec kCheats[] = {
      {"Goals and hints", "Toggle global/teleport hint debug", true, kToggleHintDebug, true},
      {"Data Tests", "Test data", true, kTestData, false},
      {"Data Tests", "Test assets", true, kTestAssets, false},
      {"Data Tests", "Test keywords", true, kTestKeywords, false},
      {"Data Tests", "Rebuild sound map", true, kRebuildSoundMap, false},
      {"Data Tests", "Refresh UI alignment", true, kRefreshAlignment, false},
      {"Data Tests", "Reload action scripts", true, kReloadActionScripts, false},
  };
  static const EntrySpec kAchievements[] = {
      {"Achievements", "Add all achievements", true, kAddAchievements, false},
      {"Achievements", "Clear all achievements", true, kClearAchievements, false},
  };
  static const EntrySpec kVersionEntry[] = {{"SysInfo", "Registered versions", false, kVersions, true}};
  static const EntrySpec kRoomEntries[] = {
      {"Room Debugging", "Current Room", false, kCurrentRoom, true},
      {"Room Debugging", "Reset Room", true, kResetRoom, false},
      {"Room Debugging", "Reset Positions", true, kResetPositions, false},
  };
  int32_t order = kDebugMenuOrder;
  const bool cheats = CheatsAllowed();
  AddEntries(this, kAlways, std::size(kAlways), order);
  if (cheats) {
    AddEntries(this, kCheats, std::size(kCheats), order);
    // Needs both the cheat permission and a usable achievements object; otherwise the group is
    // left out.
    if (AppAchievementsObject()) AddEntries(this, kAchievements, std::size(kAchievements), order);
  }
  AddScreenEmulationMenu(dd::DebugMenu::Instance(), order);
  AddEntries(this, kVersionEntry, std::size(kVersionEntry), order);
  if (cheats) AddEntries(this, kRoomEntries, std::size(kRoomEntries), order);
  // The checkpoint manager keeps its own group ("Checkpoints").
  hom::HOMCheckpointManager::Instance().RebuildDebugMenu(true, cheats);
  debugMenuBuilt_ = true;
}

// Undoes BuildDebugMenu by whole groups, so it need not know which tables were added. Screen
// emulation and checkpoints keep their own entries and are told separately.
void HOMGameState::RemoveDebugMenu() {
  dd::DebugMenu& menu = dd::DebugMenu::Instance();
  for (const char* group : kGroups) menu.RemoveGroup(group);
  RemoveScreenEmulationMenu(menu);
  hom::HOMCheckpointManager::Instance().RebuildDebugMenu(false, false);
  debugMenuBuilt_ = false;
}

// Each key is registered under this state's name, with the state itself as the callback's user
// pointer. UnregisterCheatHotkeys must repeat the same key, flags and name, and must run before
// the state is destroyed.
void HOMGameState::RegisterCheatHotkeys() {
  hom::HOMCheatHotkey& keys = hom::HOMCheatHotkey::Instance();
  const std::string owner = GetName();
  if (AppAchievementsObject()) keys.Register('A', &RunHotkey, true, true, false, owner, this, kHotAchievements);
  keys.Register('K', &RunHotkey, true, false, false, owner, this, kHotDebugLog);
  keys.Register('J', &RunHotkey, true, false, false, owner, this, kHotJournal);
  keys.Register('T', &RunHotkey, true, false, false, owner, this, kHotTutorial);
  keys.Register('P', &RunHotkey, true, false, false, owner, this, kHotPosition);
  // Shares its letter with the position key; only the second of the three flags tells the two
  // apart.
  keys.Register('P', &RunHotkey, true, true, false, owner, this, kHotProfiler);
  // Adding the digit to '0' gives the key's character code, and adding it to kHotTest gives the
  // value from which RunHotkey gets the digit back.
  for (int32_t digit = 0; digit <= 9; ++digit)
    keys.Register('0' + static_cast<uint32_t>(digit), &RunHotkey, true, false, false, owner, this, kHotTest + digit);
  hotkeysRegistered_ = true;
}

// GetName must still return what it did at registration, since the name is part of what is looked
// up. The 'A' key is given back without asking for the achievements object, which may have changed
// in the meantime.
void HOMGameState::UnregisterCheatHotkeys() {
  hom::HOMCheatHotkey& keys = hom::HOMCheatHotkey::Instance();
  const std::string owner = GetName();
  keys.Unregister('A', true, true, false, owner);
  keys.Unregister('K', true, false, false, owner);
  keys.Unregister('J', true, false, false, owner);
  keys.Unregister('T', true, false, false, owner);
  keys.Unregister('P', true, false, false, owner);
  keys.Unregister('P', true, true, false, owner);
  keys.Unregister('C', true, false, false, owner);
  for (uint32_t digit = 0; digit <= 9; ++digit) keys.Unregister('0' + digit, true, false, false, owner);
  hotkeysRegistered_ = false;
}

// Does nothing when no editor is open, so callers need not test first.
void HOMGameState::CloseParticleEditor() {
  if (!particleEditor_) return;
  // The system was the editor's own making: nobody else holds it.
  particleEditor_->TakeSystem();
  particleEditor_.reset();
}

// Returns true when the key is used up. F3 opens and closes the editor, and while it is open every
// other key goes to it.
bool HOMGameState::HandleParticleEditorKey(uint32_t code, bool held) {
  constexpr uint32_t kF3 = 114;
  hom::HOMSysOpt* policy = Policy();
  // Checked on each key, so an open editor is closed at the next key press once editing is no
  // longer allowed or the room is gone.
  if (!policy || !policy->IsEditingAllowed() || !room_) {
    CloseParticleEditor();
    return false;
  }
  bool toggled = false;
  // Repeats from a held key are left out, or holding F3 would open and close the editor in turn.
  if (code == kF3 && !held) {
    toggled = true;
    if (particleEditor_) {
      CloseParticleEditor();
    } else if (cutscene::ParticleEditorMaker maker = cutscene::GetParticleEditorMaker()) {
      particleEditor_ = maker(nullptr, nullptr);
    }
  }
  // After F3 closed the editor, or found no maker to open one, this still reports the key as used.
  // After F3 opened it, the code below passes that same press on to the new editor.
  if (!particleEditor_) return toggled;
  const int32_t key = static_cast<int32_t>(code);
  if (held)
    particleEditor_->OnKeyRepeat(key);
  else
    particleEditor_->OnKeyDown(key);
  return true;
}

// The particle editor goes before the grid editor when both are open. The pointer stays owned by
// the state and ends when the editor is closed, so it should not be kept.
background::SceneEditor* HOMGameState::PointerEditor() const {
  if (particleEditor_) return particleEditor_.get();
  return gridEditor_.get();
}

// The F5 counterpart of HandleParticleEditorKey, with two differences: it needs no room, and the
// press that opens the editor is not passed on to it.
bool HOMGameState::HandleGridEditorKey(uint32_t code, bool held) {
  constexpr uint32_t kF5 = 116;
  hom::HOMSysOpt* policy = Policy();
  if (!policy || !policy->IsEditingAllowed()) {
    gridEditor_.reset();
    return false;
  }
  if (gridEditor_) {
    if (code == kF5 && !held) {
      gridEditor_.reset();
      return true;
    }
    const int32_t key = static_cast<int32_t>(code);
    if (held)
      gridEditor_->OnKeyRepeat(key);
    else
      gridEditor_->OnKeyDown(key);
    return true;
  }
  if (code != kF5 || held) return false;
  // F5 counts as used even when no maker is registered and no editor appears.
  if (vfx::GridEditorMaker maker = vfx::GetGridEditorMaker()) gridEditor_ = maker(gridSet_);
  return true;
}

background::BGScene* HOMGameState::GetSelectedBackground() const {
  return room_ ? room_->GetSelectedBackground() : nullptr;
}

// Gives the selected background only while it has an editor open, and null otherwise.
background::BGScene* HOMGameState::EditedBackground() const {
  background::BGScene* scene = GetSelectedBackground();
  return scene && scene->GetEditor() ? scene : nullptr;
}

bool HOMGameState::HandleBackgroundKey(uint32_t code, bool held) {
  if (!room_) return false;
  const int32_t key = static_cast<int32_t>(code);
  return held ? room_->OnKeyRepeat(key) : room_->OnKeyDown(key);
}

// Tries the menu key, then the cheat hotkeys, then the debug drawing key; the first that takes the
// key ends the search. A hotkey on the same code as the debug drawing key therefore wins.
bool HOMGameState::HandleDeveloperKey(const input::KeyState& key) {
  if (!IsInteractive()) return false;
  hom::HOMSysOpt* policy = Policy();
  if (!policy) return false;
  if (policy->ShowsDevMenu()) {
    bool ctrl = false;
    const int32_t menuKey = policy->GetDebugMenuKey(ctrl);
    // The policy fills in whether Ctrl is needed. If it is not, the key works with Ctrl held as
    // well as without.
    if (static_cast<int32_t>(key.code) == menuKey && (!ctrl || input::IsCtrlDown())) {
      dd::DebugMenu& menu = dd::DebugMenu::Instance();
      if (menu.IsOpen())
        menu.Close();
      else
        menu.Open();
      return true;
    }
  }
  if (policy->UsesCheatHotkeys() && hom::HOMCheatHotkey::Instance().Dispatch(key.code)) return true;
  if (policy->AreCheatsAllowed() && static_cast<int32_t>(key.code) == policy->GetDebugDrawKey()) {
    debugDraw_ = !debugDraw_;
    return true;
  }
  // The profile's cheat flag key needs a store that allows cheat profiles
  // by flag; the game's store names them by their access code instead.
  return false;
}

hom::LayoutEditorView* HOMGameState::GetLayoutEditor() const {
  hom::HOMLayout* layout = room_ ? room_->GetLayout() : nullptr;
  return layout ? layout->GetEditor() : nullptr;
}

// One key opens and closes the layout editor. False means the key was not used and may go to
// others.
bool HOMGameState::HandleLayoutEditorKey(const input::KeyState& key) {
  hom::HOMSysOpt* policy = Policy();
  if (!policy || !room_ || static_cast<int32_t>(key.code) != policy->GetLayoutEditorKey()) return false;
  if (!policy->IsEditingAllowed()) return false;
  hom::HOMLayout* layout = room_->GetLayout();
  if (layout && layout->GetEditor()) {
    layout->CloseEditor();
    // The room plays on with what the editor last saved.
    const std::string path = layout->GetPath();
    // A failed reload is only logged; the editor is closed by then and the key counts as used.
    if (!path.empty() && !layout->Load(path)) LOG(MSG_ERROR) << "Could not reload layout " << path;
    return true;
  }
  // A room without a layout first gets one loaded under its own name, and the pointer is then
  // fetched again because the old one was null.
  if (!layout && !room_->LoadLayout(room_->GetName())) return false;
  layout = room_->GetLayout();
  if (!layout) return false;
  layout->OpenEditor();
  return layout->GetEditor() != nullptr;
}

// The exclusive or leaves only the bits that differ from before. If a room bit is among them,
// debug drawing is switched on; the widget and play time bits leave it alone.
void HOMGameState::SetDebugFlags(uint32_t flags) {
  const uint32_t changed = flags ^ debugFlags_;
  debugFlags_ = flags;
  if (changed & (kDebugRoomItems | kDebugRoomHints)) debugDraw_ = true;
}

// ------------------------------------------------------------------ screenshots

std::string HOMGameState::ScreenshotFolder() {
  GameRMS* store = GameRMS::Instance();
  const std::string base = store ? store->GetSaveFolder() : std::string();
  // A save folder "save" gives "save/screenshots". Without a store or folder the result is
  // relative to the working directory.
  return base.empty() ? std::string("screenshots") : base + "/screenshots";
}

// Returned by reference so that TakeScreenshot can advance it. There is one count for the whole
// process, shared between states.
int32_t& HOMGameState::ScreenshotCounter() {
  static int32_t counter = 0;
  return counter;
}

// First step of three: none, requested, saving, then none again. A request made while another is
// under way is dropped, and its UI choice with it.
void HOMGameState::RequestScreenshot(bool noUI) {
  if (screenshotState_ != kScreenshotNone) return;
  screenshotState_ = kScreenshotRequested;
  screenshotNoUI_ = noUI;
  // The UI goes off now and not at the capture, so that it is already hidden when TakeScreenshot
  // asks for the picture.
  if (noUI && ui::UIManagerAlive) ui::UIManager::Instance().uiEnabled = false;
}

// Moves one step per call and has to be called repeatedly: one call names the file and asks for
// the picture, a later one restores the UI and ends the request.
void HOMGameState::TakeScreenshot() {
  if (screenshotState_ == kScreenshotRequested) {
    const std::string folder = ScreenshotFolder();
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error) && !util::CreateFolder(folder)) {
      LOG(MSG_ERROR) << "Failed to create folder '" << folder << "' !!";
      return;
    }
    std::string name;
    // Counts on until a free name turns up, so pictures from earlier runs are kept. If numbers 0
    // and 1 exist, the name is "screenshot_2.jpg" and the counter then stands at 3.
    do {
      name = folder + "/screenshot_" + std::to_string(ScreenshotCounter()++) + ".jpg";
    } while (util::FileExists(name));
    screenshotState_ = kScreenshotSaving;
    OnScreenshotStarted(name);
    // The name is handed over without its last four characters, the ".jpg". A longer extension
    // above would need a different count here.
    if (Graphics* graphics = Graphics::Instance())
      graphics->RequestScreenshot(name.substr(0, name.size() - 4), ScreenshotRequest::kJpeg, nullptr, nullptr);
    return;
  }
  if (screenshotState_ == kScreenshotSaving) {
    if (screenshotNoUI_ && ui::UIManagerAlive) ui::UIManager::Instance().uiEnabled = true;
    // Called while the state is still saving, so a new screenshot requested from inside it is
    // dropped.
    OnScreenshotDone();
    screenshotState_ = kScreenshotNone;
    screenshotNoUI_ = false;
  }
}

// ------------------------------------------------------------------ reports

void HOMGameState::WriteDebugLog() {
  // Has to be a named object that lives to the end of the method, or the tags would return after
  // this line. The same holds for the log level below.
  PlainLog plain;
  // Asked for by the developer: it reaches the log also where comments are
  // kept out of it.
  util::LogLevelToFile shown(MSG_COMMENT);
  FrameLines("START DEBUG LOG OUTPUT");
  LOG(MSG_COMMENT) << "";
  LOG(MSG_COMMENT) << "";
  LOG(MSG_COMMENT) << "CURRENT STATE:  " << GetName();
  LOG(MSG_COMMENT) << "STATE TYPE:     " << GetTypeName();
  if (room_) {
    LOG(MSG_COMMENT) << "CURRENT ROOM:   " << room_->GetName();
    LOG(MSG_COMMENT) << "ROOM FILE:      " << (room_->GetRoomInfo() ? room_->GetRoomInfo()->file : std::string());
    LOG(MSG_COMMENT) << "";
    room_->DumpDebug();
  }
  HOMPopupManager::Instance().DebugDump();
  if (HOMGameRMS* store = HOMGameRMS::Instance()) store->DumpInfo();
  hom::ActionTriggerManager::Instance().DumpPrimed();
  // Called before the closing frame, so whatever it logs falls inside the report.
  WriteDebugLogExtra();
  FrameLines("END DEBUG LOG OUTPUT");
}

void HOMGameState::WriteMemoryReport() {
  PlainLog plain;
  FrameLines("START MEMREPORT OUTPUT");
  if (res::ResMan::IsAlive()) res::ResMan::Instance().DumpTextureMemory(true);
  FrameLines("END MEMREPORT OUTPUT");
}

void HOMGameState::LogPositionInfo() {
  PlainLog plain;
  const std::string dashes(96, '-');
  LOG(MSG_COMMENT) << dashes;
  LOG(MSG_COMMENT) << "-------------------------------------- POSITION INFO---------------------------------------------";
  LOG(MSG_COMMENT) << dashes;
  const math::Vec2 p = input::Mouse::Instance().GetPosition(0);
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  // The pointer position is a fraction of the screen, and the second pair is in pixels: 0.5 on a
  // width of 1024 gives 512. The cast cuts off the fraction.
  LOG(MSG_COMMENT) << "Mouse pos: (" << p.x << ", " << p.y << ") ~ (" << static_cast<int>(p.x * m.width) << ", "
                   << static_cast<int>(p.y * m.height) << ")";
  if (ui::UIManagerAlive) {
    if (ui::UIWidget* widget = ui::UIManager::Instance().HitTest(p, false, nullptr)) {
      ui::UIWidget* panel = widget->GetRoot();
      LOG(MSG_COMMENT) << "Panel: " << (panel ? panel->GetName() : std::string());
      LOG(MSG_COMMENT) << "Widget: " << widget->GetName();
      LOG(MSG_COMMENT) << "Block events: " << (panel && panel->IsBlockAll() ? "yes" : "no");
      LOG(MSG_COMMENT) << "";
    }
  }
  // Gets the position as a fraction, the same value the widget test used.
  if (room_) room_->DumpItems(p);
  LOG(MSG_COMMENT) << dashes;
  LOG(MSG_COMMENT) << "-------------------------------------- POSITION INFO END-----------------------------------------";
  LOG(MSG_COMMENT) << dashes;
}

// ------------------------------------------------------------------ overlays

void HOMGameState::RenderDeveloperOverlay() {
  hom::HOMSysOpt* policy = Policy();
  if (policy && policy->ShowsDevMenu()) dd::DebugMenu::Instance().Render();
  // Held back from the request until the screenshot is done, so the lines do not end up in the
  // picture. The box spans the whole screen, from 0 to 1 on both axes.
  if ((guideLines_ || ForcesGuideLines()) && screenshotState_ == kScreenshotNone)
    dd::DdMan::Instance().AddBox2D({0.0f, 0.0f}, {1.0f, 1.0f}, 0xC80000FFu);
  // Needs debug drawing as well as its own bit, since SetDebugFlags does not switch drawing on for
  // widgets.
  if (debugDraw_ && (debugFlags_ & kDebugWidgets) && ui::UIManagerAlive) {
    const math::Vec2 p = input::Mouse::Instance().GetPosition(0);
    if (ui::UIWidget* widget = ui::UIManager::Instance().HitTest(p, false, nullptr)) {
      ui::UIWidget* panel = widget->GetRoot();
      FontManager::Printf({p.x, p.y + 0.03f}, "Panel : %s\nWidget : %s", panel ? panel->GetName().c_str() : "",
                          widget->GetName().c_str());
    }
  }
  // Does not depend on debug drawing. The formatted text is a temporary that lives until the call
  // returns, so its pointer may be passed but not kept.
  if (debugFlags_ & kDebugPlayTime)
    FontManager::Printf({0.01f, 0.05f}, "Play time: %s", util::FormatClock(GetCountedPlayTime()).c_str());
}
