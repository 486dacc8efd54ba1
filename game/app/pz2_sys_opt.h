#pragma once
// The game's policy object over the framework's, with the framework's
// console commands as its second base: the framework asks it for the
// game's replaceable objects, names, times and switches, and through it the
// game plugs its own kinds into the framework's registries. Its stages:
// Init in the program entry (the game's saved-state kinds), RegisterContent
// each time loading has finished (the framework's kinds, then the game's,
// in a fixed order; a second run adds nothing twice), Shutdown after the
// application is gone.

#include <cstdint>
#include <string>
#include <vector>

#include "hom/core/hom_sys_opt.h"
#include "hom/state/hom_console.h"

class PZ2SysOpt : public hom::HOMSysOpt, public hom::HOMConsole {
 public:
  // The game's cursors beside the framework's, read at the registration.
  static constexpr const char* kCursorTable = "infos/cursors.lua";
  // The item the first inventory slot keeps for itself.
  static constexpr const char* kReservedSlotItem = "rm102_iv007_dragon";
  // The dialog characters come on stage and leave by fading.
  static constexpr const char* kDialogEnterAnim = "fadein";
  static constexpr const char* kDialogLeaveAnim = "fadeout";
  // The watch-only scenes' bars: speed factor, hold before they go, the key
  // (Escape) that skips, and the pointer shown meanwhile.
  static constexpr float kCutsceneBarsSpeed = 2.0f;
  static constexpr float kCutsceneBarsHold = 0.1f;
  static constexpr int32_t kCutsceneSkipKey = 27;
  static constexpr const char* kCutsceneCursor = "noninteract";

  PZ2SysOpt();
  ~PZ2SysOpt() override;

  void Init() override;
  void RegisterContent() override;
  // The journal screen goes while the panels its buttons are bound on
  // still exist.
  void PreShutdown() override;
  void Shutdown() override;

  // ---- replaceable objects
  // The inventory is saved as a Lua table, which keeps what lies in a
  // container (the byte form does not).
  bool InventoryOption() override { return true; }
  // The game's sound description: the music cross-fades take 3 s.
  hom::HOMAudio* NewAudio(const std::string& soundMapPath) override;
  // The game's room, whose messages show on the game screen.
  hom::HOMRoom* NewRoom() override;
  // The game's held item: locked under the journal, rocking back.
  hom::HOMDragItem* NewDragItem() override;
  // The game's inventory bar: the journal item in its button, the shake.
  hom::HOMInventory* NewInventory() override;
  // The game's tutorial runner, which keeps the answers in the profile.
  hom::HOMTutorial* NewTutorial(HOMGameState* state) override;
  // No slots for a count of 0 or less (a programmer's fault, logged).
  hom::InventorySlot* NewInventorySlots(int32_t count) override;
  // The game's journal keeps its new pages new when it closes; its screen
  // has the game's four tabs.
  hom::HOMJournal* NewJournal() override;
  hom::HOMJournalUI* NewJournalUI() override;
  // The game's goal manager, which shows a started goal's objective.
  hom::HOMGoalManager* NewGoalManager() override;
  // The game's music starts with the screens that play it, not with the
  // audio.
  bool StartMusicOnInit() override { return false; }

  // Until the minigame UIs move into the game screen's own panels, a
  // minigame's panel (loaded hidden by its holder) shows while its UI is
  // active.
  bool ShowsMinigamePanel() override { return true; }

  // ---- answers
  // A minigame's text key, in the difficulty's own wording when the text
  // table has one ("KEY_medium", "KEY_hard"), shown in the room as a hint
  // text: 1 s when the minigame starts, 4 s while it runs.
  void ShowMinigameInstruction(hom::HOMMinigameBase* minigame, bool starting) override;
  // "click_penalty" for a minigame whose first mode value is 1; the boss
  // fight's rule for a minigame the boss-fight table names, unless the
  // minigame's row names that rule in its own "Rules".
  void AddDefaultMinigameRules(hom::HOMMinigameBase* minigame, std::vector<std::string>& rules) override;
  // How long hint texts stay: "SHOW_HINT_TIME", read once in a run.
  float GetMessageTime() override;
  // The held item combines with what it is dropped on.
  bool AllowsUseOnAny() override { return true; }
  // Chapters and room loads apply the rooms' chapter data.
  bool ChapterRoomsFromData() override { return true; }
  // Rooms are read ahead by the background loader thread: the room links
  // are read and the thread started at the registration, and each room's
  // first active tick hands the rooms it names and links to (its precache
  // list) to the loader, which reads and decodes their pictures.
  bool PreloadRoomLinks() override { return true; }
  bool PrecachesRooms() override { return true; }
  // The in-game state makes the tutorial runtime the tutorial data asks for.
  bool UsesTutorialTrigger() override { return true; }
  // A hint with nothing to show in the room follows the current
  // checkpoint's hint targets to the room they name.
  bool UsesCheckpointHints() override { return true; }
  // A minigame's interface sits in the lower panel unless it names one.
  std::string GetMinigameUIDefault() override { return "down"; }
  // A click the minigame holder took puts the held item down.
  bool ClickDropsHeldItem() override { return true; }
  // A click never waits for queued checkpoint events; an entry of the
  // hidden-object strip taken over by another item keeps it in view; the
  // hidden-object lists keep their first column count and give it back;
  // a shown list looks for its objects in the close-up whose slave list
  // plays it.
  bool SkipsCheckpointOnClick() override { return true; }
  bool InventoryUsesSecondAdd() override { return true; }
  bool KeepsFirstListIndex() override { return true; }
  bool UsesListOwnerRoom() override { return true; }
  std::string GetFoundItemTransition() override { return "found_item_ui"; }
  bool DimsSlaveEntries() override { return true; }
  // The developer editing keys are off in the game, unless config.ini says
  // "DeveloperEditing = true": then they follow the framework's rule (on
  // for cheat profiles).
  bool IsEditingAllowed() override { return editingSetting_ && hom::HOMSysOpt::IsEditingAllowed(); }
  // The config.ini switch, read when the content is registered.
  void SetDeveloperEditing(bool on) { editingSetting_ = on; }
  // The developer menu (Ctrl+D in the game screen): for cheat profiles, or
  // for every profile with "DeveloperMenu = true" in config.ini.
  bool ShowsDevMenu() override;
  // The game keeps the state of every minigame family it plays.
  bool UseSwapSave() override { return true; }
  // What the message line says when the hint button finds nothing to hint
  // in the room (a text key), and for how long.
  virtual std::string GetNoHintText() { return "NO_HINTS_HERE"; }
  virtual float GetNoHintSeconds();

 private:
  bool devMenuSetting_ = false;
  bool editingSetting_ = false;
  // "SHOW_HINT_TIME" once read.
  float hintTextTime_ = 4.0f;
  bool hintTextTimeRead_ = false;
};
