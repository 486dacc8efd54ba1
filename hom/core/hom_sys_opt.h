#pragma once
// The hidden-object framework's policy object: the one global object through
// which a game built on the framework supplies names, values, switches and
// replaceable objects, and which runs the framework's start-up and shut-down
// stages. Every framework subsystem asks it instead of hard-coding a widget
// name, an icon, a colour, a time, a key, a feature switch or the concrete
// class of a framework object. The game derives its own policy object,
// overrides the answers that differ and installs it at program start; the
// framework never makes one of its own.
//
// The virtual operations keep one order: the destructor, the stages, the
// factories, then names, values and switches, keys and developer switches,
// and the optional save systems last.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/vec.h"
#include "hom/core/hom_types.h"

namespace hom {

class HOMSysOpt {
 public:
  // The stage reached: 0 made, 1 initialised, 2 post-initialised, 3 content
  // registered, 4 pre-shut-down, 5 shut down.
  enum Stage : int32_t {
    kMade = 0,
    kInitialised = 1,
    kPostInitialised = 2,
    kContentRegistered = 3,
    kPreShutdown = 4,
    kShutdown = 5,
  };
  static constexpr int32_t kReloadScriptsOrder = 9995;

  // The option bytes framework code reads, numbered 1 to 14.
  enum Option : int32_t {
    kOptionHolderSkipsCurrentCheck = 1,
    kOptionSlaveHOSave = 2,
    kOptionItemKeepsSecondSwitch = 4,
    kOptionHOTestsRecordItems = 5,
    kOptionHONoActiveRoomItem = 6,
    kOptionTransitionHoldsInput = 7,
    kOptionItemKeywordSecondModes = 8,
    kOptionSparkleOnSwitch = 9,
    kOptionDragRotateNoPieceCheck = 10,
    kOptionGroupPairDisplay = 11,
    kOptionItemAnimSwitch = 12,
    kOptionHolderNoNextChain = 14,
  };
  static constexpr int32_t kOptionCount = 14;

  // Held-item cursor states.
  enum CursorState : int32_t {
    kCursorPlain = 0,
    kCursorDropOk = 1,
    kCursorDropNo = 2,
    kCursorDragging = 3,
  };

  // The objects the framework's factories make when the game does not
  // replace them: each subsystem that owns a replaceable class puts its
  // maker here at start-up. Until then the factory answers null, as the
  // framework does when memory runs out, and callers treat it as absent.
  struct DefaultMakers {
    HOMRoom* (*room)() = nullptr;
    HOMMinigameHolder* (*minigameHolder)(HOMRoom* parentRoom) = nullptr;
    HOMAudio* (*audio)(const std::string& name) = nullptr;
    HOMJournal* (*journal)() = nullptr;
    HOMJournalUI* (*journalUI)() = nullptr;
    HOMHelpUI* (*helpUI)() = nullptr;
    HOMGoalManager* (*goalManager)() = nullptr;
    InventorySlot* (*inventorySlots)(int32_t count) = nullptr;
    HOMInventory* (*inventory)(bool option) = nullptr;
    HOMDragItem* (*dragItem)() = nullptr;
    HOMDialog* (*dialog)(HOMRoom* room, const std::string& name) = nullptr;
    HOMInteractionUI* (*interactionUI)(HOMRoom* room) = nullptr;
    HOMTutorial* (*tutorial)(HOMGameState* state) = nullptr;
    HOMTutorialTrigger* (*tutorialTrigger)(HOMGameState* state) = nullptr;
    HOMTouchScroll* (*touchScroll)() = nullptr;
    HOMRoomTest* (*roomTest)() = nullptr;
    HOMCursorFXManager* (*cursorFXManager)() = nullptr;
    HOMAmbientSFX* (*ambientSFX)() = nullptr;
    HOMActiveHint* (*activeHint)(HOMGameState* state) = nullptr;
    HOMRoomFrame* (*roomFrame)(HOMRoom* room) = nullptr;
  };
  static DefaultMakers& Defaults();

  HOMSysOpt();

  // ---- life cycle

  virtual ~HOMSysOpt();
  HOMSysOpt(const HOMSysOpt&) = delete;
  HOMSysOpt& operator=(const HOMSysOpt&) = delete;

  // The policy object, or null before it is made and after it is gone.
  static HOMSysOpt* Instance();

  // The program entry, before the application exists: the optional save
  // systems, the checkpoint manager, the script state cache.
  virtual void Init();
  // The application's post-initialisation: the early shut-down callback,
  // the sound map, the standard cursors, the cursor choice, touch, the
  // checkpoint manager.
  virtual void PostInit();
  // When the game registers its states, before the first one is entered
  // (the built-in kinds, deferred sound precaching, the developer reload,
  // the action scripts, room links, cursor effects); the game's override
  // calls this one first.
  virtual void RegisterContent();
  // Stops the background loader thread.
  virtual void PreShutdown();
  // The program entry, after the application is gone; runs the pre-shut-down
  // first when it has not run, then releases the framework's pools.
  virtual void Shutdown();

  // ---- factories of replaceable objects (the caller owns what they make)

  virtual HOMRoom* NewRoom();
  // The holder of a minigame opened over the parent room.
  virtual HOMMinigameHolder* NewMinigameHolder(HOMRoom* parentRoom);
  // The framework's sound description, made from the sound map's path.
  virtual HOMAudio* NewAudio(const std::string& name);
  virtual HOMJournal* NewJournal();
  virtual HOMJournalUI* NewJournalUI();
  virtual HOMHelpUI* NewHelpUI();
  virtual HOMGoalManager* NewGoalManager();
  // An array of count slots, freed as an array.
  virtual InventorySlot* NewInventorySlots(int32_t count);
  virtual HOMInventory* NewInventory();
  virtual HOMDragItem* NewDragItem();
  virtual HOMDialog* NewDialog(HOMRoom* room, const std::string& name);
  virtual HOMInteractionUI* NewInteractionUI(HOMRoom* room);
  virtual HOMTutorial* NewTutorial(HOMGameState* state);
  virtual HOMTutorialTrigger* NewTutorialTrigger(HOMGameState* state);
  virtual HOMTouchScroll* NewTouchScroll();
  virtual HOMRoomTest* NewRoomTest();
  virtual HOMCursorFXManager* NewCursorFXManager();
  virtual HOMAmbientSFX* NewAmbientSFX();
  virtual HOMActiveHint* NewActiveHint(HOMGameState* state);
  virtual HOMRoomFrame* NewRoomFrame(HOMRoom* room);
  // Whether the audio plays its start music as soon as it starts.
  virtual bool StartMusicOnInit() { return true; }

  // ---- names, texts and formats

  // An optional object the play-video action hands its video to.
  virtual HOMVideoState* GetVideoActionHook() { return nullptr; }
  virtual std::string GetSmallIconName(const std::string& name) { return "icon_" + name + "_sm"; }
  virtual std::string GetLargeIconName(const std::string& name) { return "icon_" + name + "_lg"; }
  // The icon of an inventory slot; the count is not used here.
  virtual std::string GetInventoryIconName(const std::string& name, int32_t count) {
    (void)count;
    return GetSmallIconName(name);
  }
  // Packed ARGB.
  virtual uint32_t GetQuantityTextColor() { return 0xFFFFFF00u; }
  // True when the slot shows the text written to out.
  virtual bool GetCustomQuantityText(std::string& out, const ItemInfo* record) {
    (void)out;
    (void)record;
    return false;
  }
  // The record's own cursor for the state when it names one, else the
  // framework's default of the state.
  virtual std::string GetItemCursorName(const ItemInfo* record, int32_t state);
  // base; base_b; base a; base a_b (numbers as three digits).
  virtual std::string FormatIndexedName(const std::string& base, int32_t a, int32_t b);
  // The framework's own form of FormatIndexedName, for the places that name
  // pieces without a policy object.
  static std::string FrameworkIndexedName(std::string_view base, int32_t a, int32_t b);
  // Both numbers clamped to 0..99: "count/maximum" or "count".
  virtual std::string FormatQuantity(int32_t count, int32_t maximum, bool withMaximum);
  virtual std::string FormatQuantityOfMax(int32_t count, int32_t maximum) {
    return FormatQuantity(count, maximum, true);
  }
  virtual bool SlotShowsQuantityAlways() { return false; }
  // A slot's quantity text is hidden while it is empty (it keeps its place
  // otherwise).
  virtual bool HidesEmptyQuantity() { return false; }
  // The icon of a container in a slot, open or closed; the framework shows
  // the item's small icon either way.
  virtual std::string GetContainerIconName(const ItemInfo* record, bool open) {
    (void)open;
    return GetItemIconSmall(record);
  }
  // The interact picture of a container without an interactive record
  // (none in the framework).
  virtual std::string GetContainerInteractImage(const ItemInfo* record) {
    (void)record;
    return std::string();
  }
  // A container may go into another container.
  virtual bool AllowsContainersInContainers() { return false; }
  // A click on a usable inventory item is tested on the whole slot rather
  // than its interact widget.
  virtual bool InteractTestsWholeSlot() { return false; }
  virtual std::string GetDefaultSubgame() { return "main"; }
  virtual bool SwapUsesManipulator() { return false; }
  // The normal, hover and pressed pictures of a manipulator handle bound to
  // the target.
  virtual void GetManipulatorImages(HOMItem* target, std::string& normal, std::string& hover,
                                    std::string& pressed) {
    (void)target;
    normal = "icon_rotate_off";
    hover = "icon_rotate_over";
    pressed = "icon_rotate_click";
  }
  // Handles answer the first mouse button (else the second).
  virtual bool UsesFirstButton() { return true; }
  // Mask hotspots of one image share one loaded mask.
  virtual bool SharesHotspotMasks() { return false; }
  virtual bool SwapRotatesOnRelease() { return true; }
  // over and click are written only when given.
  virtual bool GetRotateIcons(HOMItem* item, std::string* off, std::string* over, std::string* click);
  virtual void ShowMinigameInstruction(HOMMinigameBase* minigame, bool starting);
  // The rule texts every minigame of the kind plays by, before the ones its
  // data names; none in the framework.
  virtual void AddDefaultMinigameRules(HOMMinigameBase* minigame, std::vector<std::string>& rules) {
    (void)minigame;
    (void)rules;
  }
  // Drag sessions pick the pressed item with the button held (the room's
  // held-pointer item) rather than by hover.
  virtual bool UsesMouseDragSessions() { return false; }
  virtual std::string GetInventoryLeftArrowName() { return "inv_left_arrow"; }
  virtual std::string GetInventoryRightArrowName() { return "inv_right_arrow"; }
  virtual std::string GetInventoryBackButtonName() { return "inv_back_btn"; }
  virtual std::string GetInventorySlotFormat() { return "inv_slot%i"; }
  virtual std::string GetInventorySlotQuantityFormat() { return "inv_slot%i_quantity"; }
  virtual std::string GetInventorySlotIconFormat() { return "inv_slot%i_icon"; }
  virtual std::string GetInventorySlotInteractFormat() { return "inv_slot%i_interact"; }
  virtual std::string GetInventorySlotFXFormat() { return "inv_slot%i_fx%i"; }
  virtual ui::UIWidget* FindHOListWidget(ui::UIWidget* panel, int32_t which);
  virtual std::string GetHOListName() { return "ho_list"; }
  virtual ui::UIWidget* FindHOScrollListWidget(ui::UIWidget* panel, int32_t which);
  virtual std::string GetHOScrollListName() { return "ho_scrolllist"; }
  virtual std::string GetHOSpriteScrollListName() { return "ho_sprite_scrolllist"; }
  virtual std::string GetHOTextName() { return "ho_text"; }
  virtual std::string GetHOSampleTextName() { return "ho_sample_text"; }
  virtual std::string GetHOSpriteSampleIconName() { return "ho_sprite_sample_icon"; }
  virtual ui::UIWidget* FindHOLeaveWidget(ui::UIWidget* panel, int32_t which);
  virtual std::string GetHOLeaveName() { return "ho_leave"; }
  virtual std::string GetHOList2Name() { return "ho_list2"; }
  virtual std::string GetHOLeave2Name() { return "ho_leave2"; }
  virtual std::string GetHintButtonName() { return "hintbtn"; }
  virtual std::string GetMinigameCloseName() { return "minigame_close"; }
  virtual std::string GetMinigameSkipName() { return "minigame_skip"; }
  virtual std::string GetMinigameResetName() { return "minigame_reset"; }
  virtual std::string GetMinigameProgressName() { return "minigame_progress"; }
  virtual std::string GetMinigameSubprogressName() { return "minigame_subprogress"; }
  virtual std::string GetMinigamePanelName() { return "panel_minigame"; }
  virtual std::string GetActiveAreaName() { return "active_area"; }
  // The plain minigame UI shows its panel when activated and hides it when
  // deactivated; it asks before closing or skipping a minigame.
  virtual bool ShowsMinigamePanel() { return false; }
  virtual bool ConfirmsMinigameClose() { return false; }
  virtual bool ConfirmsMinigameSkip() { return false; }
  // The hidden-object list UI: a text block rather than a list unless the
  // minigame asks for one; its text cut to the box; the list's first
  // column count kept while the list is set up, and given back on
  // deactivation; list items dragged by touch.
  virtual bool TextListByDefault() { return false; }
  virtual bool FitsItemTextToBox() { return false; }
  virtual bool KeepsFirstListIndex() { return false; }
  virtual bool TouchDragsListItems() { return false; }
  // The list's column count when the minigame names none (-1: the list's
  // own), the text list's separator and the effect over a found entry.
  virtual int32_t GetDefaultColumnCount() { return -1; }
  virtual std::string GetItemTextSeparator() { return ", "; }
  virtual std::string GetFoundUIFXName() { return std::string(); }

  // ---- colours, times and numbers

  virtual math::Vec4 GetHOListTextColor() { return math::Vec4(1.0f, 1.0f, 1.0f, 1.0f); }
  virtual math::Vec4 GetHOListFoundColor() { return math::Vec4(0.5f, 0.5f, 0.5f, 1.0f); }
  virtual math::Vec4 GetHOGroupColor() { return math::Vec4(0.75f, 0.75f, 0.0f, 1.0f); }
  // An item whose removal keyword is set: inactive, its three saved switches
  // off, its glow off.
  virtual void HideItemByKeyword(HOMItem* item);
  virtual math::Vec4 GetPieceTint(HOMItem* item, bool dimmed);
  virtual float GetMessageTime() { return 4.0f; }
  virtual float GetStartMessageTime() { return 1.0f; }
  virtual bool AllowsUseOnAny() { return false; }
  virtual bool CursorHoverOverride() { return false; }
  virtual bool CanUseItemOn(int32_t kind);
  virtual bool IsExtraHintCandidate(HOMItem* item) {
    (void)item;
    return false;
  }
  virtual bool IsExtraCombinationCandidate(HOMRoom* room) {
    (void)room;
    return false;
  }
  // Whether a hidden-object list's hints also find the doors to other
  // minigames from the rooms' graph, beside the slave-activator table's.
  virtual bool AutoDetectSlaveActivators() { return false; }
  virtual bool TransitionSpriteIgnoresItemImage() { return true; }
  virtual bool TransitionSpriteUsesCountedIcon() { return true; }
  virtual bool GoInventoryKeepsItem() { return false; }
  virtual bool GenericUIShowsPanel() { return false; }
  virtual bool LeaveButtonAltAction() { return false; }
  virtual int32_t GetItemCursorForKind3() { return 3; }
  virtual int32_t GetItemCursorForKind2() { return 2; }
  virtual int32_t GetItemCursorForKind1() { return 1; }
  virtual bool DropsHeldItemOnEmptyClick() { return true; }
  virtual float GetMinigameEndDelay() { return 2.0f; }
  // Minigame item animations apply swaps and image changes at once.
  virtual bool InstantItemAnimChanges() { return false; }
  virtual float GetSnapDistance() { return 10.0f; }
  virtual float GetDifficultyFactor(int32_t difficulty);
  virtual std::string GetHideItemAction() { return "HIDE_ITEM"; }
  virtual bool HasJournalGoalsTab() { return false; }
  virtual std::string GetTutorialText(const std::string& target) { return target; }
  virtual bool UseScriptCache() { return false; }
  virtual bool ItemFlagA() { return true; }
  virtual bool ItemFlagB() { return true; }
  virtual bool DialogOptionA() { return false; }
  virtual std::string GetDialogDefaultName() { return std::string(); }
  virtual bool DialogOptionB() { return true; }
  virtual bool MinigamesTrackPlayTime() { return false; }
  virtual bool ItemSpriteStripsExtension() { return true; }
  virtual bool ItemSpriteUsesCache() { return true; }
  virtual bool StreamItemSounds() { return true; }
  virtual bool ItemsHintable() { return true; }
  // A room item dragged with its state's "float" parameter is not drawn
  // while held (whatever carries it draws it instead).
  virtual bool HidesFloatingDraggedItems() { return false; }
  // The value of hint priority 1, 2 or 3 of an item record.
  virtual int32_t GetHintPriorityValue(int32_t priority) { return priority; }
  virtual bool ShowsHintOnDrop() { return true; }
  virtual bool IsTouchUI() { return false; }
  virtual void OnMinigameItemsBuilt(HOMMinigameBase* minigame, std::vector<HOMItem*>& items) {
    (void)minigame;
    (void)items;
  }
  virtual bool UseCountedLargeIcons() { return true; }
  virtual bool PlaysWinSound(HOMMinigameBase* minigame) {
    (void)minigame;
    return true;
  }
  // The cursor a minigame shows outside its area when its data names none.
  virtual std::string GetMinigameExitCursor() { return "down"; }
  // A completed minigame asked for again opens nothing, rather than the
  // first minigame down its NextGame chain that is not completed.
  virtual bool StopsAtCompletedMinigames() { return false; }
  // Every open minigame checks whether it finished, not only the top one.
  virtual bool FinishesEveryOpenMinigame() { return false; }
  virtual bool DragTopmostDefault() { return false; }
  virtual bool UIButtonAltAction() { return false; }
  virtual bool TrackMinigamesInApp() { return false; }
  virtual int32_t GetRenderTargetBits() { return 32; }
  virtual bool ItemSoundFlag() { return false; }
  virtual bool ChapterRoomsFromData() { return false; }
  virtual std::string GetUnlockedSuffix() { return "_unlocked"; }
  virtual bool UseBlur() { return true; }
  // The room's blur effect blurs at full strength (target alpha 1) whatever
  // its preset.
  virtual bool UsesFullBlur() { return false; }
  // Hint sparks are emitted for half of each frame's time step.
  virtual bool HalvesHintSparkStep() { return false; }
  // Blurred overlay backgrounds over one another: each fades in from
  // nothing to full strength while the one below keeps drawing until the
  // new one has settled (off: the lower one gives way at once and the new
  // one starts at its strength).
  virtual bool StackBlurs() { return true; }
  virtual bool PreloadRoomLinks() { return false; }
  virtual bool UsesTutorialTrigger() { return false; }
  virtual std::string GetMinigameUIDefault() { return std::string(); }
  // Whether the popup registered under that name may close with Escape
  // (the engine popup's own rule must allow it too).
  virtual bool PopupClosesOnEscape(const std::string& name) {
    (void)name;
    return false;
  }
  virtual bool PopupShowsClose(HOMUIPopup* popup) {
    (void)popup;
    return false;
  }
  virtual bool InventoryOption() { return false; }
  virtual bool InventoryAcceptsAll() { return false; }
  virtual bool JigsawEnableResetDefault() { return false; }
  virtual bool SwapEnableResetDefault() { return false; }
  virtual bool UsesCheckpointHints() { return false; }
  virtual bool TestsCheckpointHints() { return false; }
  virtual bool CheckpointHintCountsAsHint() { return false; }
  virtual bool RewardPopupUsesOnImages() { return true; }
  virtual std::string GetGoInventoryTransition() { return "go_inv"; }
  virtual bool InventoryDropsOnSlot() { return false; }
  virtual bool ShowsItemTooltip() { return true; }
  virtual bool SlotShowsItem() { return false; }
  virtual bool GuideStartsAtChapter() { return true; }
  virtual bool UseHotspotAlphaMasks() { return false; }
  virtual bool InteractionUIOption() { return false; }
  virtual bool ClickDropsHeldItem() { return false; }
  // The in-game state's click lets the room have it even while checkpoint
  // events wait (no: it waits for them); the hidden-object strip's entry
  // taken over by another item keeps the new item in view (no: only added
  // items do); a hidden-object list shows and counts group members in the
  // close-up whose slave list plays it (no: in its own room alone). The
  // framework answers no to each.
  virtual bool SkipsCheckpointOnClick() { return false; }
  virtual bool InventoryUsesSecondAdd() { return false; }
  virtual bool UsesListOwnerRoom() { return false; }
  virtual std::string GetFoundItemTransition() { return "found_item"; }
  virtual std::string GetFoundUIFXDefault() { return std::string(); }
  virtual std::string GetFoundGlowName() { return "colorize_y"; }
  virtual int32_t GetHOListColumns() { return -1; }
  virtual bool HOListTracksFirstColumn() { return false; }
  virtual bool UseListDefault() { return false; }
  virtual bool HOListShowsNumbers() { return false; }
  virtual std::string GetHOTextSeparator() { return ", "; }
  virtual bool HintSlaveHODefault() { return false; }
  virtual bool HintCombinationsDefault() { return HintSlaveHODefault(); }
  // Whether a list's slave hints also look one step through the rooms'
  // graph for activators the table does not name.
  virtual bool CrawlSlaveHints() { return HintSlaveHODefault(); }
  // Whether the list dims its objects while a close-up with a slave list is
  // open over it.
  virtual bool DimsSlaveEntries() { return false; }
  // List entries that cannot be found now: red 0.75, green 0.75, blue 0,
  // alpha 1, packed ARGB.
  virtual uint32_t GetUnavailableColour() { return 0xFFBFBF00u; }
  // The glow of the developer's reveal of a list's objects.
  virtual std::string GetRevealGlowName() { return "colorize_y"; }
  // Whether a found object interrupts the room's touch scrolling.
  virtual bool UsesTouchScroll() { return false; }
  virtual bool HOGroupsColoured() { return false; }

  // ---- keys (Windows virtual-key codes) and developer switches

  virtual int32_t GetLayoutEditorKey() { return 0x70; }    // F1
  virtual int32_t GetMinigameEditorKey() { return 0x70; }  // F1
  virtual int32_t GetForceWinKey() { return 0x20; }        // space
  virtual int32_t GetDebugDrawKey() { return 0x44; }       // D
  // ctrl comes back true when Ctrl must be held.
  virtual int32_t GetDebugMenuKey(bool& ctrl) {
    ctrl = true;
    return 0x44;
  }
  // The modifiers must match exactly.
  virtual int32_t GetCheatFlagKey(bool& ctrl, bool& shift, bool& alt) {
    ctrl = true;
    shift = true;
    alt = false;
    return 0x43;  // C
  }
  virtual bool IsEditingAllowed() { return AreCheatsAllowed(); }
  // The application's developer mode; false without an application.
  virtual bool AreCheatsAllowed();
  virtual bool ShowsDevMenu() { return false; }
  virtual bool UsesCheatHotkeys() { return AreCheatsAllowed(); }
  virtual bool AllowsDevReload() { return true; }
  // The developer reload: unused cached Lua states are dropped, the
  // cutscene-effect pools reload, the soft-body cache starts again.
  virtual void ReloadScripts();
  virtual int32_t GetReloadScriptsKey() { return 0x52; }  // R
  virtual int32_t GetLiveActionLimit() { return 500; }
  virtual void ReloadActionScripts();
  // The "actions/*.txt" files of the mounted archives and the loose ones,
  // each name once, lower-cased.
  static std::vector<std::string> ListActionScripts();
  // Whether the bonus-content archive is mounted (the application's answer).
  virtual bool HasBonusContent();
  virtual math::Vec4 GetHighlightColor() { return math::Vec4(1.0f, 1.0f, 0.0f, 1.0f); }
  virtual bool WidenHitTolerance() { return false; }
  virtual float GetHitTolerance() { return 20.0f; }
  // How near, in pixels, a placed object's picture must come to its place.
  virtual float GetIconTolerance() { return 10.0f; }
  // Seconds a hint text stays up.
  virtual float GetHintTextDuration() { return 4.0f; }
  // The share of the wrong pieces a collection hint takes away, by the
  // record store's hint level.
  virtual float GetHintFraction(int32_t level) { return level == 1 ? 0.33f : level == 2 ? 0.25f : 0.5f; }
  virtual bool HeldItemHitTestFlag() { return false; }
  virtual bool IsTouchInput() { return false; }
  virtual bool UseLargeTouchAreas() { return false; }
  // Rooms: entering a room of another sub-game switches the profile's
  // sub-game; rooms queue their neighbours' images; a room's load checks
  // its layer names; items follow up to eleven pointers.
  virtual bool SwitchesSubgameOnEnter() { return false; }
  virtual bool PrecachesRooms() { return false; }
  virtual bool ChecksRoomData() { return false; }
  virtual bool UsesMultiTouch() { return false; }
  // Touch pointers hover only while down.
  virtual bool UsesTouchHover() { return false; }
  // While an item is held, hovering shows the combination tooltip.
  virtual bool ShowsHeldItemHover() { return false; }
  // An inventory item picked up on the cursor shows its Tooltip.
  virtual bool ShowsTooltipOnPickUp() { return false; }
  // Picking an inventory item up plays its own pick-up sound (event 1).
  virtual bool UsesInventoryPickUpSound() { return false; }

  // ---- stage reset and the optional save systems

  virtual void ResetStage() { stage_ = kInitialised; }
  // The saved-state kinds of optional minigame families, each family behind
  // its switch, into the minigame save registry.
  virtual void RegisterOptionalSystems();
  virtual bool UseColorDropSave() { return true; }
  virtual bool UseHOSave() { return true; }
  virtual bool UseTimerSave() { return true; }
  virtual bool UseTraceLineSave() { return true; }
  virtual bool UseSequencerSave() { return true; }
  virtual bool UseLinksSave() { return true; }
  virtual bool UseSwapSave() { return false; }
  virtual void SetCutsceneViewDefaults();
  // Every "actions/*.txt" into the action-script registry, freshly reset.
  virtual void LoadActionScripts(bool first);

  // ---- naming helpers built on the answers above

  // count 0: the small icon; above 0: with "_count"; below 0: with the
  // number the current inventory holds (at least 1), plain without one.
  std::string GetItemIconSmallCounted(const ItemInfo* record, int32_t count);
  std::string GetItemIconSmall(const ItemInfo* record);
  // As the small form; a negative count asks the inventory only while
  // counted large icons are used.
  std::string GetItemIconLargeCounted(const ItemInfo* record, int32_t count);
  std::string GetItemIconLarge(const ItemInfo* record);
  std::string GetItemIconSmallForItem(const HOMItem* item);
  std::string GetItemIconLargeForItem(const HOMItem* item);
  std::string GetInventoryIconForRecord(const ItemInfo* record, int32_t count);

  // ---- item switches the game sets (off in the framework)

  // Items without a record start active.
  bool DatalessItemsActive = false;
  // Sprite items show the sprite-set entry named as their image file, when
  // there is one; with the second switch only a localised entry.
  bool PreferSpriteSetEntries = false;
  bool PreferLocalizedSpriteEntriesOnly = false;

  // ---- state

  int32_t GetStage() const { return stage_; }
  // The process-wide touch-active flag (post-initialisation sets it).
  static bool IsTouchActive();
  static void SetTouchActive(bool on);
  // Option bytes 1 to 14; others read false and are not stored.
  bool GetOption(int32_t option) const;
  void SetOption(int32_t option, bool on);

  // The framework's held-item cursor of a state, read once from the script
  // constants; state 0 and states outside 0..3 have none.
  static const std::string& DefaultItemCursor(int32_t state);
  // Forgets the cursors read, so the next call reads the constants again (a
  // test's own constants).
  static void ForgetDefaultItemCursors();

  // With it on, a group-pair game's instruction names its reward on the
  // last group rather than with no group left.
  bool rewardInstruction = false;

 private:
  static void PreShutdownCallback();
  std::string CountedIcon(std::string plain, int32_t count, bool askInventory, const ItemInfo* record);

  std::array<uint8_t, kOptionCount> optionBytes_{};
  int32_t stage_ = kMade;
};

}  // namespace hom
