/*
 * Takes the framework through its start and stop stages and gives the default answers for objects,
 * cursors, icon names and widget lookups. The stages run in the order Init, PostInit,
 * RegisterContent, PreShutdown, Shutdown, and each notes itself in stage_ before doing its work.
 * Higher layers are reached through hook objects, so the core needs no direct dependency on them.
 * New objects come from the function table behind Defaults(), which yields null for an entry
 * nobody has filled. Callbacks that carry no object find the current one through a file-local
 * pointer.
 */
#include "hom/core/hom_sys_opt.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "anim/bg_scene_cache.h"
#include "app/auto_reload.h"
#include "app/debug_menu.h"
#include "app/game_application.h"
#include "app/window_cursor.h"
#include "base/log.h"
#include "core/data_files.h"
#include "core/file_list.h"
#include "core/heap.h"
#include "core/path_util.h"
#include "core/script_constants.h"
#include "core/state_cache.h"
#include "core/string_util.h"
#include "cutscene/vfx_entry_cache.h"
#include "hom/core/hom_action_hooks.h"
#include "hom/core/hom_audio_hooks.h"
#include "hom/core/hom_data_hooks.h"
#include "hom/core/hom_framework_ui_hooks.h"
#include "hom/core/hom_fx_hooks.h"
#include "hom/core/hom_interaction_manager.h"
#include "hom/core/hom_item_hooks.h"
#include "hom/core/hom_minigame_hooks.h"
#include "hom/core/hom_progress_hooks.h"
#include "hom/core/hom_room_hooks.h"
#include "res/background_loader.h"
#include "res/game_rms.h"
#include "ui/ui_manager.h"
#include "ui/widgets/ui_list_widget.h"
#include "ui/widgets/ui_scroll_list.h"
#include "vfx/sfx_softbody_cache.h"

namespace hom {

namespace {

// Not owned. Set by the constructor and cleared by the destructor, so it is null outside the
// object's lifetime and callbacks must test it.
HOMSysOpt* gInstance = nullptr;
bool gTouchActive = false;

// A plain function, because the cursor manager takes it as a callback. Without a record store the
// answer is false, which leaves the custom cursor enabled in PostInit.
bool StoreAsksForSystemCursor() {
  const GameRMS* store = GameRMS::Instance();
  return store && store->UseSystemCursor();
}

// Nothing here withdraws the menu entry or the key binding when the policy object goes, so both
// entry points test the pointer and a late call does nothing.
uint8_t ReloadScriptsEntry(void* /*userData*/, int32_t /*argument*/) {
  if (gInstance) gInstance->ReloadScripts();
  return 0;
}

void ReloadScriptsKey(void* /*userData*/) {
  if (gInstance) gInstance->ReloadScripts();
}

}  // namespace

// A function-local static is built on the first call, so makers can be registered during static
// initialisation whatever the order of the source files.
HOMSysOpt::DefaultMakers& HOMSysOpt::Defaults() {
  static DefaultMakers makers;
  return makers;
}

HOMSysOpt::HOMSysOpt() { gInstance = this; }

// The test matters when a second object was made meanwhile: destroying the older one must not
// clear the pointer to the newer.
HOMSysOpt::~HOMSysOpt() {
  if (gInstance == this) gInstance = nullptr;
}

HOMSysOpt* HOMSysOpt::Instance() { return gInstance; }

// Options count from 1, so option 1 lives in byte 0. A number outside 1 to kOptionCount reads as
// off, and SetOption ignores it.
bool HOMSysOpt::GetOption(int32_t option) const {
  return option >= 1 && option <= kOptionCount && optionBytes_[static_cast<size_t>(option - 1)] != 0;
}

void HOMSysOpt::SetOption(int32_t option, bool on) {
  if (option >= 1 && option <= kOptionCount) optionBytes_[static_cast<size_t>(option - 1)] = on ? 1 : 0;
}

// ------------------------------------------------------------------ stages

void HOMSysOpt::Init() {
  // Recorded before the work, so anything called from a stage already sees that stage as current.
  stage_ = kInitialised;
  util::SetUpHeap();
  RegisterOptionalSystems();
  HOMProgressHooks::Get().EnsureCheckpointManager();
  if (UseScriptCache()) script::StateCache::Instance().Enable();
}

// Each group of saved-state kinds is registered only when its query says the game uses it, so the
// answers must be settled before Init runs.
void HOMSysOpt::RegisterOptionalSystems() {
  HOMRoomHooks& hooks = HOMRoomHooks::Get();
  if (UseColorDropSave()) hooks.RegisterSaveKind("colordrop");
  if (UseHOSave()) {
    for (const char* kind :
         {"ho_normal", "ho_extgroups", "ho_pair", "ho_multipair", "ho_reverse", "ho_reverse_uiset", "ho_tabbed"})
      hooks.RegisterSaveKind(kind);
    // Needs both UseHOSave() and this option. It sits between the two lists, so the kinds reach
    // the registry in a fixed order.
    if (GetOption(kOptionSlaveHOSave)) hooks.RegisterSaveKind("ho_slave");
    for (const char* kind : {"ho_subset", "ho_sequence", "ho_inv"}) hooks.RegisterSaveKind(kind);
  }
  if (UseTimerSave()) hooks.RegisterSaveKind("timer");
  if (UseTraceLineSave()) hooks.RegisterSaveKind("traceline");
  if (UseSequencerSave())
    for (const char* kind : {"musicnotes", "password", "itemstates"}) hooks.RegisterSaveKind(kind);
  if (UseLinksSave()) hooks.RegisterSaveKind("untangle");
  if (UseSwapSave())
    for (const char* kind : {"pictureswap", "partswap"}) hooks.RegisterSaveKind(kind);
}

void HOMSysOpt::PostInit() {
  stage_ = kPostInitialised;
  // Lets the application trigger PreShutdown itself. Without an application no callback is added,
  // and Shutdown makes up for it.
  if (GameApp* app = GameApp::Instance()) app->AddShutdownCallback(&HOMSysOpt::PreShutdownCallback, true);
  HOMAudioHooks::Get().LoadSoundMap("infos/soundmap.lua");
  HOMInteractionManager& cursors = HOMInteractionManager::Instance();
  cursors.RegisterStandardCursors();
  WindowCursorManager::SetUseSystemCursorQuery(&StoreAsksForSystemCursor);
  // The query installed above answers later questions; the present state has to be applied once by
  // hand, inverted, because a system cursor means no custom one. The standard cursors are
  // registered before this so that the forced update can find them.
  WindowCursor::Instance().SetCustomEnabled(!StoreAsksForSystemCursor());
  cursors.Update(true);
  SetTouchActive(IsTouchUI() && HOMFrameworkUIHooks::Get().TouchScrollingOn());
  HOMProgressHooks::Get().InitCheckpointManager();
}

void HOMSysOpt::RegisterContent() {
  stage_ = kContentRegistered;
  // The design data is read while the loading screen still shows (each table
  // advancing it) and checked at once, before anything of the content asks
  // for a record: a designer finds every bad row in the log of the start.
  HOMDataHooks::Get().LoadDesignTables();
  // The built-in kinds: sound events, tutorial conditions and events,
  // minigame overlay animations, animated-sprite and eye behaviours, and the
  // drag-session registry.
  HOMAudioHooks::Get().RegisterSoundEvents();
  HOMProgressHooks::Get().RegisterTutorialKinds();
  HOMMinigameHooks::Get().RegisterOverlayAnimations();
  HOMFxHooks::Get().RegisterBehaviours();
  HOMMinigameHooks::Get().PrepareDragSessions();
  HOMAudioHooks::Get().PrecacheDeferredSounds();
  // The key binding needs AllowsDevReload() alone, while the menu entry also needs ShowsDevMenu().
  if (AllowsDevReload()) {
    if (ShowsDevMenu())
      dd::DebugMenu::Instance().AddEntry("Reload scripts", "System", kReloadScriptsOrder, false, &ReloadScriptsEntry);
    AutoReload::Instance().AddBinding(static_cast<uint32_t>(GetReloadScriptsKey()), &ReloadScriptsKey, nullptr);
  }
  // True marks the first load; ReloadActionScripts passes false. This comes after the design
  // tables and the built-in kinds are in place.
  LoadActionScripts(true);
  if (PreloadRoomLinks()) {
    HOMRoomHooks::Get().PreloadRoomLinks();
    vfs::BackgroundLoader& loader = vfs::BackgroundLoader::Instance();
    // The loader may already be running, so it is started only when idle. PreShutdown stops it.
    if (!loader.IsStarted()) loader.Start();
  }
  SetCutsceneViewDefaults();
  // Without cursor effect records no manager is made, and a maker that answers null installs
  // nothing.
  if (HOMDataHooks::Get().CursorFXRecordCount() > 0)
    if (HOMCursorFXManager* fx = NewCursorFXManager()) HOMFxHooks::Get().InstallCursorFX(fx);
  // Set last, so code testing the flag does not find the UI ready while tables, kinds and scripts
  // are still being loaded.
  ui::UIManager::Instance().uiReady = true;
}

void HOMSysOpt::PreShutdownCallback() {
  if (gInstance) gInstance->PreShutdown();
}

// Stops background loading ahead of the cache releases in Shutdown. The IsStarted test lets this
// run again without a second stop.
void HOMSysOpt::PreShutdown() {
  stage_ = kPreShutdown;
  vfs::BackgroundLoader& loader = vfs::BackgroundLoader::Instance();
  if (loader.IsStarted()) loader.Stop();
}

void HOMSysOpt::Shutdown() {
  // If the application's callback has run, stage_ is already kPreShutdown and the step is skipped;
  // coming straight from kContentRegistered, it runs now. The comparison relies on the stage
  // constants rising in the order of the stages.
  if (stage_ < kPreShutdown) PreShutdown();
  stage_ = kShutdown;
  cutscene::VFXEntryCache::Instance().Flush();
  background::BGSceneCache::Instance().ReleaseAll();
  HOMProgressHooks::Get().ReleaseChapterState();
  HOMAudioHooks::Get().ReleaseAudioSounds();
  HOMFxHooks::Get().ReleaseEffects();
  HOMMinigameHooks::Get().ReleaseDragSessions();
}

// Covers cached script states, effect entries and softbodies. Action scripts are not touched; they
// have their own reload below.
void HOMSysOpt::ReloadScripts() {
  script::StateCache::Instance().Clear(false);
  cutscene::VFXEntryCache::Instance().FlagForReload();
  vfx::SFXSoftbodyCache::Clear();
}

void HOMSysOpt::ReloadActionScripts() {
  LOG(MSG_COMMENT) << "Reloading action scripts...";
  LoadActionScripts(false);
}

std::vector<std::string> HOMSysOpt::ListActionScripts() {
  // The file system reads names in lower case, without regard to the case
  // on disk or in an archive.
  std::vector<std::string> found;
  // Names are gathered from two sources, the data file index and a folder scan, which can report
  // the same script. The loop below merges them.
  util::GetDataFiles().FindFiles(found, "actions", "txt");
  util::FileList list;
  list.Scan("actions/*");
  for (int32_t i = 0; i < list.GetCount(); ++i)
    if (!list.IsFolder(i) && util::EqualsNoCase(util::GetExtensionLower(list.GetPath(i)), "txt"))
      found.push_back(list.GetPath(i));
  std::vector<std::string> files;
  for (const std::string& name : found) {
    // Lower case and forward slashes give each script one spelling: "Actions\Door.TXT" and
    // "actions/door.txt" both become "actions/door.txt", and the second is dropped. Without this a
    // script could be loaded twice.
    std::string lower = util::ToLower(name);
    std::replace(lower.begin(), lower.end(), '\\', '/');
    // A linear search instead of sorting keeps the order of discovery, which is also the load
    // order.
    if (std::find(files.begin(), files.end(), lower) == files.end()) files.push_back(std::move(lower));
  }
  return files;
}

void HOMSysOpt::LoadActionScripts(bool first) {
  const std::vector<std::string> files = ListActionScripts();
  HOMActionHooks& hooks = HOMActionHooks::Get();
  // Earlier scripts are dropped before any file is read, so a reload replaces them. This happens
  // even when the list is empty.
  hooks.ResetActionScripts();
  int32_t loaded = 0;
  // A script that fails is left out of the count and the rest still load, so 11 good files out of
  // 12 log as "11/12".
  for (const std::string& file : files)
    if (hooks.LoadActionScript(file, first)) ++loaded;
  LOG(MSG_COMMENT) << "Loaded " << loaded << "/" << files.size() << " scripts with " << hooks.ActionScriptErrorCount()
                   << " errors";
}

void HOMSysOpt::SetCutsceneViewDefaults() { cutscene::VFXEntryCache::Instance().SetIdleLimits(300.0f, 600.0f); }

// --------------------------------------------------------------- factories

HOMRoom* HOMSysOpt::NewRoom() { return Defaults().room ? Defaults().room() : nullptr; }

// The makers in this section share one rule: an unfilled table entry gives null, so callers must
// test the result as RegisterContent does.
HOMMinigameHolder* HOMSysOpt::NewMinigameHolder(HOMRoom* parentRoom) {
  return Defaults().minigameHolder ? Defaults().minigameHolder(parentRoom) : nullptr;
}

HOMAudio* HOMSysOpt::NewAudio(const std::string& name) { return Defaults().audio ? Defaults().audio(name) : nullptr; }
HOMJournal* HOMSysOpt::NewJournal() { return Defaults().journal ? Defaults().journal() : nullptr; }
HOMJournalUI* HOMSysOpt::NewJournalUI() { return Defaults().journalUI ? Defaults().journalUI() : nullptr; }
HOMHelpUI* HOMSysOpt::NewHelpUI() { return Defaults().helpUI ? Defaults().helpUI() : nullptr; }
HOMGoalManager* HOMSysOpt::NewGoalManager() { return Defaults().goalManager ? Defaults().goalManager() : nullptr; }

InventorySlot* HOMSysOpt::NewInventorySlots(int32_t count) {
  return Defaults().inventorySlots ? Defaults().inventorySlots(count) : nullptr;
}

HOMInventory* HOMSysOpt::NewInventory() {
  return Defaults().inventory ? Defaults().inventory(InventoryOption()) : nullptr;
}

HOMDragItem* HOMSysOpt::NewDragItem() { return Defaults().dragItem ? Defaults().dragItem() : nullptr; }

HOMDialog* HOMSysOpt::NewDialog(HOMRoom* room, const std::string& name) {
  return Defaults().dialog ? Defaults().dialog(room, name) : nullptr;
}

HOMInteractionUI* HOMSysOpt::NewInteractionUI(HOMRoom* room) {
  return Defaults().interactionUI ? Defaults().interactionUI(room) : nullptr;
}

HOMTutorial* HOMSysOpt::NewTutorial(HOMGameState* state) {
  return Defaults().tutorial ? Defaults().tutorial(state) : nullptr;
}

HOMTutorialTrigger* HOMSysOpt::NewTutorialTrigger(HOMGameState* state) {
  return Defaults().tutorialTrigger ? Defaults().tutorialTrigger(state) : nullptr;
}

HOMTouchScroll* HOMSysOpt::NewTouchScroll() { return Defaults().touchScroll ? Defaults().touchScroll() : nullptr; }
HOMRoomTest* HOMSysOpt::NewRoomTest() { return Defaults().roomTest ? Defaults().roomTest() : nullptr; }

HOMCursorFXManager* HOMSysOpt::NewCursorFXManager() {
  return Defaults().cursorFXManager ? Defaults().cursorFXManager() : nullptr;
}

HOMAmbientSFX* HOMSysOpt::NewAmbientSFX() { return Defaults().ambientSFX ? Defaults().ambientSFX() : nullptr; }

HOMActiveHint* HOMSysOpt::NewActiveHint(HOMGameState* state) {
  return Defaults().activeHint ? Defaults().activeHint(state) : nullptr;
}

HOMRoomFrame* HOMSysOpt::NewRoomFrame(HOMRoom* room) {
  return Defaults().roomFrame ? Defaults().roomFrame(room) : nullptr;
}

// ---------------------------------------------------------- names and values

namespace {

// The flag is separate from the names because an empty name is a valid result and cannot show
// whether the constants were read.
struct DefaultCursors {
  bool read = false;
  std::array<std::string, 4> names;
};

DefaultCursors& DefaultCursorTable() {
  static DefaultCursors table;
  return table;
}

}  // namespace

// The result refers to shared static storage. ForgetDefaultItemCursors overwrites that storage, so
// a caller who keeps the name across such a call should copy it.
const std::string& HOMSysOpt::DefaultItemCursor(int32_t state) {
  static const std::string kNone;
  DefaultCursors& table = DefaultCursorTable();
  if (!table.read) {
    // Set before the lookups, so missing constants are not looked up again on each call.
    table.read = true;
    table.names[kCursorDropOk] = script::GetConstantString("ITEM_CURSOR_INV_OK", "");
    table.names[kCursorDropNo] = script::GetConstantString("ITEM_CURSOR_INV_NO", "");
    table.names[kCursorDragging] = script::GetConstantString("ITEM_CURSOR_INV_DRAG", "");
  }
  // A state outside 0 to 3 gets a static empty string, so the returned reference stays valid.
  return state >= 0 && state < 4 ? table.names[static_cast<size_t>(state)] : kNone;
}

// Puts back an unread table; the next lookup reads the constants again, which is needed for
// changed script values to show.
void HOMSysOpt::ForgetDefaultItemCursors() { DefaultCursorTable() = DefaultCursors(); }

// The record's own cursor for the state wins; a null record or an empty name falls back to the
// default. Returned by value, so it survives ForgetDefaultItemCursors.
std::string HOMSysOpt::GetItemCursorName(const ItemInfo* record, int32_t state) {
  const std::string& fallback = DefaultItemCursor(state);
  if (record) {
    std::string own = HOMDataHooks::Get().ItemRecordCursor(record, state);
    if (!own.empty()) return own;
  }
  return fallback;
}

std::string HOMSysOpt::FormatIndexedName(const std::string& base, int32_t a, int32_t b) {
  return FrameworkIndexedName(base, a, b);
}

// A negative number leaves its part out. Base "room" with 7 and 12 gives "room007_012", with -1
// and 12 "room_012", and with two negatives "room". Three digits are a minimum, so 1234 is written
// whole.
std::string HOMSysOpt::FrameworkIndexedName(std::string_view base, int32_t a, int32_t b) {
  std::string name(base);
  char text[32];
  if (a >= 0) {
    std::snprintf(text, sizeof(text), "%.3i", a);
    name += text;
  }
  if (b >= 0) {
    std::snprintf(text, sizeof(text), "_%.3i", b);
    name += text;
  }
  return name;
}

std::string HOMSysOpt::FormatQuantity(int32_t count, int32_t maximum, bool withMaximum) {
  // Both numbers are held within 0 to 99, which bounds the text width: 120 of 150 shows as
  // "99/99", and -3 shows as "0".
  const auto clamp = [](int32_t v) { return v < 0 ? 0 : (v > 99 ? 99 : v); };
  char text[16];
  if (withMaximum) std::snprintf(text, sizeof(text), "%i/%i", clamp(count), clamp(maximum));
  else std::snprintf(text, sizeof(text), "%i", clamp(count));
  return text;
}

// The caller may pass null for a name it does not want.
bool HOMSysOpt::GetRotateIcons(HOMItem* /*item*/, std::string* off, std::string* over, std::string* click) {
  if (off) *off = "icon_rotate_off";
  if (over) *over = "icon_rotate_over";
  if (click) *click = "icon_rotate_click";
  return true;
}

void HOMSysOpt::ShowMinigameInstruction(HOMMinigameBase* minigame, bool starting) {
  if (!minigame) return;
  HOMRoom* room = nullptr;
  std::string text;
  // The hook fills in both room and text. A room is required even when it answers true, since the
  // display belongs to the room.
  if (!HOMMinigameHooks::Get().MinigameInstruction(minigame, room, text) || !room) return;
  // The starting text does not ask to replace a hint already showing, while a later instruction
  // does. Each has its own duration.
  if (starting) HOMRoomHooks::Get().ShowRoomHintText(room, text, GetStartMessageTime(), false);
  else HOMRoomHooks::Get().ShowRoomHintText(room, text, GetMessageTime(), true);
}

namespace {

ui::UIWidget* Child(ui::UIWidget* panel, const std::string& name) { return panel->FindChild(name); }

std::string Numbered(const char* format, int32_t n) {
  char name[32];
  std::snprintf(name, sizeof(name), format, n);
  return name;
}

// Casting a null widget gives null, so a missing child and a child of the wrong kind both come out
// as null, and callers need no separate test.
template <class Kind>
ui::UIWidget* OfKind(ui::UIWidget* widget) {
  return dynamic_cast<Kind*>(widget) ? widget : nullptr;
}

}  // namespace

// A positive number names one list: 1 and 2 have their own name queries, and 4 means "ho_list4".
// Zero or a negative number searches the names in turn.
ui::UIWidget* HOMSysOpt::FindHOListWidget(ui::UIWidget* panel, int32_t which) {
  if (!panel) return nullptr;
  using List = ui::UIListWidget;
  if (which == 1) return OfKind<List>(Child(panel, GetHOListName()));
  if (which == 2) return OfKind<List>(Child(panel, GetHOList2Name()));
  if (which > 2) return OfKind<List>(Child(panel, Numbered("ho_list%i", which)));
  ui::UIWidget* found = Child(panel, GetHOListName());
  // The numbered names start at 2: "ho_list1" is never tried.
  for (int32_t i = 2; !found && i <= 9; ++i) found = Child(panel, Numbered("ho_list%i", i));
  // The kind is checked after the search, on the first child whose name matched.
  return OfKind<List>(found);
}

ui::UIWidget* HOMSysOpt::FindHOScrollListWidget(ui::UIWidget* panel, int32_t which) {
  if (!panel) return nullptr;
  using Scroll = ui::UIScrollList;
  if (which == 1) return OfKind<Scroll>(Child(panel, GetHOScrollListName()));
  if (which == 2) return OfKind<Scroll>(Child(panel, GetHOSpriteScrollListName()));
  // For any other number the kind is checked name by name, so a first match that is not a scroll
  // list still lets the sprite list be tried.
  if (ui::UIWidget* first = OfKind<Scroll>(Child(panel, GetHOScrollListName()))) return first;
  return OfKind<Scroll>(Child(panel, GetHOSpriteScrollListName()));
}

// Same numbering as the list lookup, but with no check of the kind: any widget with the right name
// will do.
ui::UIWidget* HOMSysOpt::FindHOLeaveWidget(ui::UIWidget* panel, int32_t which) {
  if (!panel) return nullptr;
  if (which == 1) return Child(panel, GetHOLeaveName());
  if (which == 2) return Child(panel, GetHOLeave2Name());
  if (which > 2) return Child(panel, Numbered("ho_leave%i", which));
  ui::UIWidget* found = Child(panel, GetHOLeaveName());
  for (int32_t i = 2; !found && i <= 9; ++i) found = Child(panel, Numbered("ho_leave%i", i));
  return found;
}

// Activity, hinting, sparkling and glowing are separate switches in the item hooks, so each is
// turned off in its own call.
void HOMSysOpt::HideItemByKeyword(HOMItem* item) {
  if (!item) return;
  HOMItemHooks& hooks = HOMItemHooks::Get();
  hooks.SetItemActive(item, false);
  hooks.EnableItemHinting(item, false);
  hooks.EnableItemSparkling(item, false);
  hooks.EnableItemGlowing(item, false);
  hooks.SetItemGlowOff(item);
}

math::Vec4 HOMSysOpt::GetPieceTint(HOMItem* /*item*/, bool dimmed) {
  // Dimming halves the colour channels and leaves alpha at 1, so a dimmed piece gets darker, not
  // transparent.
  const float v = dimmed ? 0.5f : 1.0f;
  return math::Vec4(v, v, v, 1.0f);
}

// Kind 0 is always allowed, kinds 1 and 2 follow AllowsUseOnAny(), and any other kind is refused.
bool HOMSysOpt::CanUseItemOn(int32_t kind) {
  if (kind == 0) return true;
  if (kind == 1 || kind == 2) return AllowsUseOnAny();
  return false;
}

float HOMSysOpt::GetDifficultyFactor(int32_t difficulty) {
  switch (difficulty) {
    case 1: return 0.33f;
    case 2: return 0.25f;
    // Any difficulty other than 1 or 2, 0 and negatives included, gets the largest factor.
    default: return 0.5f;
  }
}

bool HOMSysOpt::AreCheatsAllowed() {
  GameApp* app = GameApp::Instance();
  return app && app->IsCheatMode();
}

bool HOMSysOpt::IsTouchActive() { return gTouchActive; }
void HOMSysOpt::SetTouchActive(bool on) { gTouchActive = on; }

bool HOMSysOpt::HasBonusContent() {
  GameApp* app = GameApp::Instance();
  return app && app->HasBonusContent();
}

// ------------------------------------------------------------ naming helpers

std::string HOMSysOpt::CountedIcon(std::string plain, int32_t count, bool askInventory, const ItemInfo* record) {
  // Zero keeps the plain name and a positive count is appended as given. A negative count means
  // "look it up": with "key" and three held the result is "key_3".
  if (count == 0) return plain;
  if (count < 0) {
    if (!askInventory) return plain;
    const int32_t held = HOMProgressHooks::Get().InventoryCount(record);
    if (held < 0) return plain;  // no inventory
    // An inventory holding none still gives "_1", so the looked-up suffix does not drop to "_0".
    count = held < 1 ? 1 : held;
  }
  return plain + "_" + std::to_string(count);
}

std::string HOMSysOpt::GetItemIconSmallCounted(const ItemInfo* record, int32_t count) {
  if (!record) return std::string();
  return CountedIcon(GetSmallIconName(HOMDataHooks::Get().ItemRecordName(record)), count, true, record);
}

std::string HOMSysOpt::GetItemIconSmall(const ItemInfo* record) {
  if (!record) return std::string();
  // The -1 makes CountedIcon take the count from the current inventory, so the icon follows what
  // the player holds now.
  if (HOMDataHooks::Get().ItemRecordStackable(record)) return GetItemIconSmallCounted(record, -1);
  return GetSmallIconName(HOMDataHooks::Get().ItemRecordName(record));
}

// UseCountedLargeIcons() governs just the inventory lookup here. A positive count is appended even
// when it answers false.
std::string HOMSysOpt::GetItemIconLargeCounted(const ItemInfo* record, int32_t count) {
  if (!record) return std::string();
  return CountedIcon(GetLargeIconName(HOMDataHooks::Get().ItemRecordName(record)), count, UseCountedLargeIcons(),
                     record);
}

std::string HOMSysOpt::GetItemIconLarge(const ItemInfo* record) {
  if (!record) return std::string();
  if (HOMDataHooks::Get().ItemRecordStackable(record) && UseCountedLargeIcons())
    return GetItemIconLargeCounted(record, -1);
  return GetLargeIconName(HOMDataHooks::Get().ItemRecordName(record));
}

std::string HOMSysOpt::GetItemIconSmallForItem(const HOMItem* item) {
  if (!item) return std::string();
  // An item with a record gets the record's icon, count included where it applies. Without one,
  // the item's own name is used and no count is added.
  if (const ItemInfo* record = HOMItemHooks::Get().ItemRecordOf(item)) return GetItemIconSmall(record);
  return GetSmallIconName(HOMItemHooks::Get().ItemName(item));
}

std::string HOMSysOpt::GetItemIconLargeForItem(const HOMItem* item) {
  if (!item) return std::string();
  if (const ItemInfo* record = HOMItemHooks::Get().ItemRecordOf(item)) return GetItemIconLarge(record);
  return GetLargeIconName(HOMItemHooks::Get().ItemName(item));
}

// The count goes to the naming function as it is; CountedIcon and its rules for zero and negative
// counts play no part here.
std::string HOMSysOpt::GetInventoryIconForRecord(const ItemInfo* record, int32_t count) {
  if (!record) return std::string();
  return GetInventoryIconName(HOMDataHooks::Get().ItemRecordName(record), count);
}

}  // namespace hom
