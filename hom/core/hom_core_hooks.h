#pragma once
// What the hidden-object core needs from the framework's upper subsystems
// (rooms, items, actions, progress, minigames, effects, the framework's UI)
// and from the engine's UI toolkit, in one table of calls handed in once at
// start-up by the composition root. Each answer here is what the core does
// while the subsystem behind it is absent: nothing happens, no object exists,
// every test passes through. Tests install recording fakes.

#include <cstdint>
#include <string>

#include "base/file_io.h"
#include "hom/core/hom_types.h"
#include "res/vfs.h"

namespace hom {

class HOMCoreHooks {
 public:
  virtual ~HOMCoreHooks() = default;

  // The installed table, or the built-in one of absent subsystems.
  static HOMCoreHooks& Get();
  // Null puts the built-in table back; the caller keeps the object alive.
  static void Install(HOMCoreHooks* hooks);

  // ---- the policy object's stages

  // The minigame save registry takes a saved-state kind by name.
  virtual void RegisterSaveKind(const std::string& kind) { (void)kind; }
  virtual void EnsureCheckpointManager() {}
  virtual void InitCheckpointManager() {}
  // The framework audio manager loads its sound map and starts the audio.
  virtual void LoadSoundMap(const std::string& path) { (void)path; }
  // The framework audio manager preloads the sound banks when its
  // description defers its precaching to the content's registration.
  virtual void PrecacheDeferredSounds() {}
  // Whether the touch-scroll object has touch scrolling on.
  virtual bool TouchScrollingOn() { return false; }
  // The process-wide touch-active flag.
  virtual void SetTouchActive(bool on) { (void)on; }
  // Sound events, tutorial condition and event kinds, minigame overlay
  // animations, animated-sprite and eye behaviours, the drag-session registry.
  virtual void RegisterBuiltInKinds() {}
  // The room cache loads its room-link data.
  virtual void PreloadRoomLinks() {}
  // The cutscene-effect cache's two view values.
  virtual void SetCutsceneViewDefaults(float first, float second) {
    (void)first;
    (void)second;
  }
  // Records of the cursor-effects table.
  virtual int32_t CursorFXRecordCount() { return 0; }
  // The custom cursor takes the cursor-effects manager (and owns it).
  virtual void InstallCursorFX(HOMCursorFXManager* manager) { (void)manager; }
  // The UI manager's ready switch.
  virtual void SetUIReady() {}
  // Released by the shut-down stage, in this order (the audio sounds: the
  // framework audio manager lets its description go and frees the device).
  virtual void ReleaseCutscenePools() {}
  virtual void ReleaseBackgroundScenes() {}
  virtual void ReleaseChapterState() {}
  virtual void ReleaseAudioSounds() {}
  virtual void ReleaseEffects() {}
  virtual void ReleaseDragSessions() {}
  // The developer reload of scripts.
  virtual void FlagCutscenePoolsForReload() {}
  virtual void ResetSoftBodyCache() {}
  // The action-script function registry.
  virtual void ResetActionScripts() {}
  virtual bool LoadActionScript(const std::string& file, bool first) {
    (void)file;
    (void)first;
    return false;
  }
  virtual int32_t ActionScriptErrorCount() { return 0; }

  // ---- item records, items and minigames

  virtual std::string ItemRecordName(const ItemInfo* record) {
    (void)record;
    return std::string();
  }
  // The record's count shows in its icons.
  virtual bool ItemRecordStackable(const ItemInfo* record) {
    (void)record;
    return false;
  }
  // The record's own cursor for a held-item cursor state (0 to 3).
  virtual std::string ItemRecordCursor(const ItemInfo* record, int32_t state) {
    (void)record;
    (void)state;
    return std::string();
  }
  virtual const ItemInfo* ItemRecordOf(const HOMItem* item) {
    (void)item;
    return nullptr;
  }
  virtual std::string ItemName(const HOMItem* item) {
    (void)item;
    return std::string();
  }
  // How many of the item the current inventory holds; -1 without one.
  virtual int32_t InventoryCount(const ItemInfo* record) {
    (void)record;
    return -1;
  }
  virtual void SetItemActive(HOMItem* item, bool on) {
    (void)item;
    (void)on;
  }
  virtual void EnableItemHinting(HOMItem* item, bool on) {
    (void)item;
    (void)on;
  }
  virtual void EnableItemSparkling(HOMItem* item, bool on) {
    (void)item;
    (void)on;
  }
  virtual void EnableItemGlowing(HOMItem* item, bool on) {
    (void)item;
    (void)on;
  }
  // The item's glow off, with an empty effect name.
  virtual void SetItemGlowOff(HOMItem* item) { (void)item; }
  // When the minigame has a room and a record that asks for a standing
  // instruction: the room and the record's instruction text.
  virtual bool MinigameInstruction(HOMMinigameBase* minigame, HOMRoom*& room, std::string& text) {
    (void)minigame;
    (void)room;
    (void)text;
    return false;
  }
  // The room's hint-text display.
  virtual void ShowRoomHintText(HOMRoom* room, const std::string& text, float seconds, bool replace) {
    (void)room;
    (void)text;
    (void)seconds;
    (void)replace;
  }

  // ---- the UI toolkit

  // Widget kinds the widget base cannot tell yet.
  virtual bool IsListWidget(ui::UIWidget* widget) {
    (void)widget;
    return false;
  }
  virtual bool IsScrollListWidget(ui::UIWidget* widget) {
    (void)widget;
    return false;
  }
  // The UI manager's input switch.
  virtual void SetUIInputEnabled(bool on) { (void)on; }

  // ---- interaction

  // The running tutorial step lets the item through.
  virtual bool TutorialAllowsItem(const HOMItem* item) {
    (void)item;
    return true;
  }
  // An open interaction popup refuses the item.
  virtual bool InteractionPopupRefuses(const HOMItem* item) {
    (void)item;
    return false;
  }

  // ---- the record store's profile hooks and popups

  // The named action buffers are emptied.
  virtual void ClearActionBuffers() {}
  // The chapter manager's running chapter is reset.
  virtual void ResetChapter() {}
  // The global-hint table's current hint goes back to the first hint.
  virtual void ResetGlobalHint() {}
  // A message popup of the popup manager with localised text keys; onClose
  // runs when it closes.
  virtual void ShowMessage(const std::string& titleKey, const std::string& textKey, const std::string& buttonKey,
                           void (*onClose)()) {
    (void)titleKey;
    (void)textKey;
    (void)buttonKey;
    (void)onClose;
  }
  // The settings object gives the text focus to the create-profile popup's
  // name box (true) or location box.
  virtual void FocusCreateProfileBox(bool nameBox) { (void)nameBox; }
  // The inventory part of the store's information dump, one line each.
  virtual void DumpInventory(HOMInventory* inventory) { (void)inventory; }

  // ---- keyword logic

  // A script-logic expression for a context object: 1 true, 0 false.
  virtual int32_t EvaluateComplexLogic(const std::string& expression, const void* context) {
    (void)expression;
    (void)context;
    return 0;
  }
  // The top room of the current game state, or null.
  virtual const void* TopRoom() { return nullptr; }
  // The owner of an owner-bound keyword is the top room, the top room's
  // linked room, or lies below it in the room stack of the same game state.
  virtual bool IsOwnerVisible(const void* owner) {
    (void)owner;
    return false;
  }
  virtual void RequestTriggerPass(bool force) { (void)force; }
  virtual void PostCheckpointEvent(const std::string& kind, const std::string& name) {
    (void)kind;
    (void)name;
  }

  // ---- the records a profile carries: inventories and journals of its
  // sub-games, and its item save data. Objects only exist where the
  // subsystem that makes them is present, and it deletes them too.

  virtual bool JournalFeatureOn() { return false; }
  virtual HOMItemSaveData* NewItemSaveData() { return nullptr; }
  virtual void Delete(HOMInventory* inventory) { (void)inventory; }
  virtual void Delete(HOMJournal* journal) { (void)journal; }
  virtual void Delete(HOMItemSaveData* data) { (void)data; }
  // Each record's own format; a missing object writes and reads nothing.
  virtual bool Write(HOMInventory* inventory, util::AbstractFile& file) {
    (void)inventory;
    (void)file;
    return true;
  }
  virtual bool Read(HOMInventory* inventory, vfs::FileBuffer& buffer) {
    (void)inventory;
    (void)buffer;
    return true;
  }
  virtual bool Write(HOMJournal* journal, util::AbstractFile& file) {
    (void)journal;
    (void)file;
    return true;
  }
  virtual bool Read(HOMJournal* journal, vfs::FileBuffer& buffer) {
    (void)journal;
    (void)buffer;
    return true;
  }
  virtual bool Write(HOMItemSaveData* data, util::AbstractFile& file) {
    (void)data;
    (void)file;
    return true;
  }
  virtual bool Read(HOMItemSaveData* data, vfs::FileBuffer& buffer) {
    (void)data;
    (void)buffer;
    return true;
  }
};

}  // namespace hom
