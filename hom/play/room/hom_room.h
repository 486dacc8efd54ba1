#pragma once
// hom::HOMRoom: one scene of the game, a painted picture made of layers,
// each layer an item, plus everything that runs in the scene while the
// player is in it (actions, scripts, room effects, the frame around the
// view, hover and hint state). The framework never makes a room itself: the
// room cache asks the policy object for one, so that the game supplies its
// own subclass, and room objects are reused through many Load/Unload cycles.
//
// A room is a scrolled view (math::Scrolling) over its scene. Its items live
// in a scene item list, sorted so that higher layers lie further back; the
// list is locked while it ticks and draws, and items added meanwhile join at
// the end of the pass.

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/counter.h"
#include "core/scripthelper.h"
#include "core/scrolling.h"
#include "core/vec.h"
#include "hom/audio/hom_sound_owners.h"
#include "hom/core/hom_types.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/room/hom_room_layer_cache.h"
#include "hom/play/room/hom_usability_watcher.h"
#include "puzzle/scene_item_list.h"

namespace background {
class BGScene;
}

namespace hom {

struct RoomInfo;
class HOMItemEffect;
struct ItemListInfo;
struct CombinationInfo;
struct InteractiveItemEntry;
class HOMAction;
class HOMRoomFX;
struct RoomScene;
class HOMRoomPuzzleAdapter;
class HOMLayout;
class HOMActionScriptObj;
class HOMAnimSyncSet;
struct ActionScriptSaveInfo;

// A layout's file: "layouts/" before a name without a folder (a "/" after
// its first character), ".lua" after one without an extension.
std::string LayoutPath(const std::string& name);
// "_explicit" for an explicit hint (the flag 1), else nothing: hint displays
// look their text keys up with it.
std::string HintSuffix(int32_t explicitFlag);


// A shape that clips a room to less than its rectangle: whether a point
// lies in it, and the rectangle around it.
class HOMClipShape {
 public:
  virtual ~HOMClipShape() = default;
  virtual bool Contains(const math::Vec2& point) const = 0;
  virtual void GetBounds(math::Vec2& min, math::Vec2& max) const = 0;
};

class HOMRoom : public math::Scrolling, public HOMSoundRoom {
 public:
  static constexpr int32_t kPointers = 11;
  using ItemList = SceneItemList<HOMItem>;

  // An action list waiting for the next active frame.
  struct DelayedAction {
    std::string actions;
    std::string item;
    bool keepDeferred = false;
  };

  HOMRoom();
  ~HOMRoom() override;
  HOMRoom(const HOMRoom&) = delete;
  HOMRoom& operator=(const HOMRoom&) = delete;

  // ---- math::Scrolling, answered from the room's record
  bool IsScrollEnabled() const override;
  bool CanScroll() const override { return true; }
  bool IsEdgeScrollEnabled() const override;
  bool UseAspectMouse() const override { return true; }
  float GetEdgeSize() const override;
  float GetEdgeSpeed() const override;
  void GetScrollBounds(math::Vec2& min, math::Vec2& max) override;
  void OnScrollEnd() override {}

  // ---- life cycle
  // Releases all that Load built; the record and the name stay.
  virtual void Unload();
  // The room leaves focus.
  virtual void Deactivate();
  virtual bool Load(const std::string& name);
  virtual bool CanLoad() { return true; }
  // Whether the room table knows the room and its scene script can be read
  // (the language's folder first for a localised room), without loading
  // anything else; a failure is logged by the script reader.
  static bool IsSceneReadable(const std::string& name);
  // Back to the data state: removed items come back, items reset.
  virtual void ResetRoom();
  virtual void ResetItemPositions();
  virtual void SetDirty(bool applyNow);
  virtual void Activate();
  virtual void Suspend();
  // A room stacked above went away.
  virtual void OnFocusRegained(HOMRoom* roomThatWentAway);
  virtual void OnRoomLoadedAbove(HOMRoom* room) { (void)room; }
  virtual void RefreshLocalizedLayers();

  // ---- frame
  virtual void Tick(float dt);
  virtual void Render(const math::Vec2& offset, float scale);
  // Dragged items on top, the editing label.
  virtual void RenderOverlay(const math::Vec2& offset, float scale);
  virtual void RenderRoomDebug(const math::Vec2& offset, float scale);
  virtual std::string GetFrameName();
  virtual bool CreateRoomFrame(const std::string& frameName);
  virtual void GetViewBounds(math::Vec2& min, math::Vec2& max) {
    min = viewMin_;
    max = viewMax_;
  }
  // The shape the room is clipped to, or null: a room's data gives none,
  // so only a room kind of its own answers one.
  virtual const HOMClipShape* GetClipShape() const { return nullptr; }

  // ---- hooks and keys
  virtual void OnSubgameChanged() {}
  // The room's items whose usability changed this frame (the watcher's
  // records); rooms of the framework and the game show nothing.
  virtual void OnItemHook(const std::vector<ItemUsabilityWatcher::ITEM_WATCH*>& changed) { (void)changed; }
  // Removes the items of an item list from the room.
  virtual void ApplyItemList(const std::string& listName);
  virtual bool IsInItemList(const std::string& itemName);
  virtual std::string CombineFailedKey() { return "DEFAULT_COMBINE_FAILED"; }
  virtual std::string NeedSetKey() { return "NEED_COMPLETE_SET"; }
  virtual std::string ContinueKey() { return "CLICK_TO_CONTINUE"; }
  virtual std::string CombineKey() { return "COMBINE_ITEM_MSG"; }
  // The room's one-line message: a text key (or text) for that many
  // seconds; an empty text clears it. The number is the room's own (-1 by
  // default, 9999 when clearing). Nothing shows in the framework's room.
  virtual void ShowMessage(const std::string& key, float seconds, int32_t number) {
    (void)key;
    (void)seconds;
    (void)number;
  }
  virtual void DumpDebug();
  virtual void DumpItems(const math::Vec2& point);
  virtual bool ShouldPrecache();
  virtual void GetPrecacheList(std::vector<std::string>& out);
  // The load actions and what is restored with them; the base only asks
  // for precaching.
  virtual void RunLoadActions();
  virtual void OnSceneParsed(script::LuaState* state) { (void)state; }
  virtual bool IsInteractive() { return true; }

  // ---- actions
  // Deferred: the list waits for the next active tick; else it runs now:
  // expanded through the macros (for the named item when it is in the draw
  // list, else for the room), made by the action factory, each action with
  // a target queued on it and the others started or kept running here.
  void RunActions(const std::string& actions, const std::string& itemName, bool deferred, bool keepDeferred = false);
  // Flags every running action of that name done.
  void StopActions(const std::string& name);
  // Completes the running actions that allow it, newest first; true when
  // all did.
  bool FinishAllActions();
  // The delayed lists as the profile keeps them ("a@b{door}"), less the
  // OnEnter list.
  void SaveDelayedActions();
  void LoadDelayedActions();
  // An action of the room's list that still waits for its delay as the room
  // is left joins the delayed actions (saved with them, run when the room is
  // entered again); false when it cannot be kept that way (no record store,
  // no room record, a row the inline form cannot hold).
  bool KeepWaitingAction(const HOMAction* action);
  // Blocking only false: a running action is not persistent; true: a
  // running action blocks.
  bool IsBusy(bool blockingOnly) const;
  bool HasRunningWork(bool nonPersistentOnly) const;
  // The engine popup "image_popup" (with an image) or "basic_popup" with its
  // Title, Body and Image widgets filled.
  virtual void ShowPopup(const std::string& title, const std::string& body, const std::string& image);
  // The room the player asked to go to (GO_ROOM); the in-game state takes
  // the request over on its next tick. The source says who asked, for the
  // log when that room cannot be entered.
  void SetRequestedRoom(const std::string& name, const std::string& source = std::string()) {
    requestedRoom_ = name;
    requestSource_ = source;
  }
  const std::string& GetRequestedRoom() const { return requestedRoom_; }
  const std::string& GetRequestSource() const { return requestSource_; }
  void ClearRequestedRoom() {
    requestedRoom_.clear();
    requestSource_.clear();
  }
  const std::vector<HOMAction*>& GetRunningActions() const { return actions_; }
  // ---- action scripts (hom_room_scripts.cpp)
  // Starts the call ("name[args]") for the room and the item; the running
  // object, or null when it did not start or has already finished.
  HOMActionScriptObj* StartActionScript(const std::string& call, HOMItem* item, bool isVolatile = false);
  // Kept unless it has already finished (then it goes at once).
  void AddActionScript(HOMActionScriptObj* script);
  // One record for every running function that is not finished, not a
  // branch of another and not volatile.
  void SaveActionScripts(std::vector<ActionScriptSaveInfo>& out) const;
  const std::vector<HOMActionScriptObj*>& GetActionScripts() const { return scripts_; }
  // Item queries of actions and minigames; each answers the count and
  // appends to the list when one is given.
  int32_t CollectItemsByMetaData(const std::string& metaData, std::vector<HOMItem*>* out, bool visibleOnly,
                                 int32_t matchMode, bool hiddenItems);
  int32_t PickRandomItems(const std::string& metaData, std::vector<HOMItem*>& out, int32_t count,
                          bool visibleOnly, int32_t matchMode);
  int32_t CollectInventoryItems(const std::string& name, std::vector<HOMItem*>* out, bool visibleOnly);
  int32_t CollectItemsByType(const std::string& typeName, std::vector<HOMItem*>* out, bool visibleOnly);
  int32_t CollectItemsByInfo(const ItemInfo* info, std::vector<HOMItem*>* out, bool visibleOnly);

  // ---- input: hover, clicks, the held item (hom_room_input.cpp). button 0
  // is the primary button; any other makes an alternate click. Points are
  // screen fractions, as the pointer reports them.
  virtual void OnMouseDown(int32_t button, const math::Vec2& point);
  virtual void OnMouseUp(int32_t button, const math::Vec2& point);
  virtual void OnMouseUpIndexed(int32_t pointer, int32_t button, const math::Vec2& point);
  virtual void OnMouseUpFromUI(int32_t button, const math::Vec2& point);
  // The developer's keys, only while the policy allows editing: Page Up or
  // "." picks the next editable background and Page Down or "," the one
  // before while none is being edited; any other key goes to the picked
  // background. True when the key was used.
  virtual bool OnKeyDown(int32_t key);
  // A key held down: only an open background editor takes it.
  virtual bool OnKeyRepeat(int32_t key);
  // The picked editable background (the index taken modulo their number),
  // null when the room has none.
  background::BGScene* GetSelectedBackground() const;
  int32_t GetSelectedBackgroundIndex() const { return selectedBackground_; }
  virtual void ClickPrimary(const math::Vec2& point, bool alternate);
  virtual void Click(int32_t pointer, const math::Vec2& point, bool alternate);
  virtual void ClickInventory(const math::Vec2& point, bool alternate);
  // True when handled.
  virtual bool OpenContainer(const InteractiveItemEntry* record, const ItemInfo* held, bool flag);
  // True when a combination happened (or, with test, would).
  virtual bool UseHeldItemOn(HOMItem* item, const ItemInfo* held, bool test);
  virtual bool CanCombine(HOMItem* item, const std::string& otherName);
  virtual void DropRoomItem(HOMItem* item);
  virtual void ShowItemTooltip(const ItemInfo* info, HOMItem* item);
  virtual void ShowCombineTooltip(const ItemInfo* held, const ItemInfo* target);
  virtual void ShowFoundText(const std::string& name);
  // Starts the item's found transition; false when none starts.
  virtual bool PickUpItem(HOMItem* item, const std::string& spec);
  // A journal entry an action added (its ItemID, Var3 and item): a game's
  // room flies the entry's picture to the journal. The base has no journal
  // flight.
  virtual void StartJournalTransition(const std::string& itemName, const std::string& text, HOMItem* item) {
    (void)itemName;
    (void)text;
    (void)item;
  }
  void StartJournalTransitionFwd(const std::string& itemName, const std::string& text, HOMItem* item) {
    StartJournalTransition(itemName, text, item);
  }
  // A message whose text is final (not a key).
  virtual void ShowMessageCopy(const std::string& text, float seconds, int32_t number) {
    ShowMessage(text, seconds, number);
  }
  // Asked before a use-on combination is applied, and before its failure
  // is reported.
  virtual bool AllowCombination(HOMItem* item, const CombinationInfo* combination) {
    (void)item;
    (void)combination;
    return true;
  }
  virtual bool AllowCombinationFailure(HOMItem* item, const CombinationInfo* combination) {
    (void)item;
    (void)combination;
    return true;
  }
  // A found-item transition carrying the item (or record) to the inventory,
  // flag items of it (at least one); false when none can start.
  virtual bool StartItemTransition(const std::string& spec, const ItemInfo* info, HOMItem* item, int32_t flag);
  // Plays the named effect over the item through an effect item that
  // follows it and watches it (hom_room_effects.cpp): layerOffset layers in
  // front of it, second (when given) handed to the effect as its owner.
  // The effect item, or null when no such effect can be made.
  virtual HOMItem* CreateItemEffect(const std::string& name, HOMItem* item, HOMItem* second, int32_t layerOffset);
  // An effect item at a rectangle of the room that neither saves nor
  // restores its state, watching the target when one is given; null (and
  // nothing added) when the effect cannot be made.
  HOMItemEffect* SpawnItemEffect(const std::string& name, const math::Vec2& position, const math::Vec2& size,
                                 int32_t layer, HOMItem* target);
  // Ends an effect item: at once, or letting its effect fade; either way it
  // stops watching.
  void StopItemEffect(HOMItemEffect* item, bool now);
  // Ends at once every effect item of that effect name playing over the
  // item (an item that stops sparkling loses its sparkle).
  void RemoveItemEffects(const std::string& name, const HOMItem* item);
  // Hover for every pointer, with cursors and tooltips (the tick's hover
  // step).
  void TickHover();
  // The topmost item the point hits, or null.
  HOMItem* HitTestItems(const math::Vec2& point);

  // ---- hints (hom_room_hints.cpp)
  // What a combination hint points at: the first item, with the second one
  // or the held (or inventory) record, and two points (a place, or a corner
  // and an extent); inventory: use the inventory item on the first item.
  struct HintRecord {
    HOMItem* first = nullptr;
    HOMItem* second = nullptr;
    const ItemInfo* held = nullptr;
    math::Vec2 pointA{0.0f, 0.0f};
    math::Vec2 pointB{0.0f, 0.0f};
    bool inventory = false;
  };
  // The text key of a hint: ActiveHint while a hint request runs, else the
  // keyword, default and room variants of the hint table; the key itself
  // without a record.
  virtual std::string GetHintText(const std::string& key);
  // The hint's text as a message; explicit 1 looks the key up with
  // "_explicit" after it.
  virtual void ShowHintText(const std::string& key, float seconds, int32_t number, int32_t explicitFlag);
  // The same beside an item the hint is about (one the player carries); the
  // framework's room has no place beside items and shows it as above.
  virtual void ShowHintText(const std::string& key, const ItemInfo* beside, float seconds, int32_t number,
                            int32_t explicitFlag) {
    (void)beside;
    ShowHintText(key, seconds, number, explicitFlag);
  }
  virtual void ShowHintTextFwd(const std::string& key, float seconds, int32_t number, int32_t explicitFlag) {
    ShowHintText(key, seconds, number, explicitFlag);
  }
  virtual bool IsHintBlocked() { return false; }
  // Points at one item: the checkpoints' items first, else the best hint
  // priority, never the last hinted one while another competes; true when
  // an item was hinted.
  virtual bool FindHint(int32_t kind);
  virtual bool HintRandomCombination(int32_t kind, HintRecord* out);
  // With out the record is only copied there.
  virtual void ApplyHint(const HintRecord& record, HintRecord* out);
  virtual bool CollectCombinationHints(std::vector<HintRecord>& out, bool hintableOnly);
  // The combinations of the held record or the room item that apply now:
  // with room items, with inventory items, into the item's correct volume.
  virtual bool FindCombination(const ItemInfo* held, HOMItem* item, std::vector<HintRecord>* out);
  virtual bool FindCombinationForHeld(const ItemInfo* held, std::vector<HintRecord>* out) {
    return FindCombination(held, nullptr, out);
  }
  virtual bool FindCombinationForItem(HOMItem* item, std::vector<HintRecord>* out) {
    return FindCombination(nullptr, item, out);
  }
  // The hint on one item: its hint sound, its hint actions and its HintFX.
  virtual void HintItem(HOMItem* item, int32_t flag);
  virtual void HintItems(const std::vector<HOMItem*>& items);
  // A drag hint between two points; the game's room draws it.
  virtual void HintAt(const math::Vec2& pointA, const math::Vec2& pointB, int32_t flag) {
    (void)pointA;
    (void)pointB;
    (void)flag;
  }
  virtual void HintItemAt(HOMItem* item, const math::Vec2& pointA, const math::Vec2& pointB);
  // Hints at several places that are one hint: they show, and go, together.
  virtual void HintAtPlaces(const std::vector<std::pair<math::Vec2, math::Vec2>>& places) {
    for (const auto& [pointA, pointB] : places) HintAt(pointA, pointB, 0);
  }
  virtual void HintCombination(HOMItem* first, HOMItem* second);
  virtual void HintItemsFwd(const std::vector<HOMItem*>& items) { HintItems(items); }
  virtual void HintItemFwd(HOMItem* item) { HintItem(item, 0); }
  virtual void SparkleRandomItem();
  virtual bool IsSparkleTarget(HOMItem* item);
  virtual bool CanHintItem(HOMItem* item) {
    (void)item;
    return true;
  }
  virtual void SparkleItem(HOMItem* item);
  void HintSingleItem(HOMItem* item);
  // The room's items that the checkpoints available now name for hints.
  virtual void CollectCheckpointHintItems(std::vector<HOMItem*>& out);

  // ---- plain operations
  HOMItem* GetHoveredItem() const;
  HOMItem* GetHoveredItemAt(int32_t pointer) const;
  HOMItem* GetTouchItem(int32_t pointer) const;
  bool IsHovered(const HOMItem* item) const;
  void ClearHover();
  bool IsDragging() const;
  void SetLinkedRoom(HOMRoom* below);
  HOMRoom* GetLinkedRoomBelow() const { return linkedBelow_; }
  HOMRoom* GetLinkedRoomAbove() const { return linkedAbove_; }
  void ApplyKeywords();
  void UpdateItems();
  void SetRoomTagKeywords(bool on);
  HOMItem* FindItem(const std::string& name, bool searchLinked = false, const HOMRoom* asking = nullptr) const;
  bool IsRoomTag(const std::string& name) const;
  void StartEnvironment(bool restart);
  void StopEnvironment();
  // The room's ambient: its saved override, else its AmbientSet, else its
  // Ambient; restart switches the loop playing over to the room's.
  void StartAmbient(bool withItemLoops, bool restart);
  void StopAmbient(bool allLoops);
  void SetAmbientOverride(const std::string& name);
  HOMAmbientSFX* GetAmbient() const { return ambient_; }
  // The item joins the room's animation sync group of that name; nothing
  // for a null item, an empty name or an item of another room.
  void AddSyncItem(HOMItem* item, const std::string& groupName);
  // Null until the first item joins a group.
  HOMAnimSyncSet* GetSyncSet() const { return syncSet_; }
  void SetEnvironmentOverride(const std::string& name);
  int32_t GetWaypointValue(int32_t key, int32_t defaultValue) const;
  void SetWaypointValue(int32_t key, int32_t value);
  void SortItemsByLayer(bool now);
  // Draws the visible items of the list in the two passes of render-to-cache
  // mode: alpha front to back, then colour back to front.
  void RenderItemsToCache(ItemList& list, const math::Vec2& offset, float scale);
  bool IsDebugDrawOn(uint32_t mask) const;
  // The scroll bounds widened by the frame's, clamped to 0..1.
  void GetVisibleArea(math::Vec2& min, math::Vec2& max) const;
  bool LoadLayout(const std::string& name);
  // The room's layout, null when its record names none or it did not load.
  HOMLayout* GetLayout() const { return layout_; }
  void ComputeBounds();
  // Starts a room effect (newest last); the room owns it from here on.
  void AddRoomEffect(HOMRoomFX* effect);
  // A room effect from its text, "kind" or "kind[param]", started
  // and kept; null (with a log line) when the kind is not known or the
  // effect was over as it started.
  HOMRoomFX* StartRoomFX(const std::string& spec);
  // The newest running room effect of that kind (not one that is ending),
  // or null.
  HOMRoomFX* FindRoomFX(const std::string& name) const;
  // The newest running room effect of that kind (any kind when empty) that
  // runs the object (any when null), or null.
  HOMRoomFX* FindRoomFX(const std::string& name, const void* object) const;
  // Every running effect whose kind, or kind with its parameters, is the name: asked to
  // finish in its own way (graceful), else flagged finished; the next tick
  // removes it.
  void StopRoomFX(const std::string& name, bool graceful);
  // The running effects that run the object, likewise.
  void StopRoomFXOf(const void* object, bool graceful);
  // The background scenes the room's items show; the items add theirs when
  // they load it and take it out before they give it back.
  void AddBackgroundScene(background::BGScene* scene);
  void RemoveBackgroundScene(background::BGScene* scene);
  const std::vector<background::BGScene*>& GetBackgroundScenes() const { return backgroundScenes_; }
  // Keyword notification of the framework record store.
  static void OnKeywordsChanged(void* owner, const char* keyword, int32_t value);

  // ---- HOMSoundRoom
  const std::string& GetName() const override { return name_; }
  const RoomInfo* GetRoomInfo() const override { return roomInfo_; }
  int GetSoundItemCount() const override { return static_cast<int>(items_.Size()); }
  const HOMSoundItem* GetSoundItem(int index) const override {
    return index >= 0 ? items_.At(static_cast<size_t>(index)) : nullptr;
  }

  // ---- state
  ItemList& GetItems() { return items_; }
  ItemList& GetRemovedItems() { return removed_; }
  const std::string& GetSceneFolder() const { return sceneFolder_; }
  int32_t GetWidth() const { return width_; }
  int32_t GetHeight() const { return height_; }
  float GetAspect() const { return aspect_; }
  math::Vec2 GetLastDrawOffset() const { return lastDrawOffset_; }
  float GetLastDrawScale() const { return lastDrawScale_; }
  HOMRoomFrame* GetFrame() const { return frame_; }
  const std::vector<HOMRoomFX*>& GetRoomEffects() const { return effects_; }
  const std::vector<DelayedAction>& GetDelayedActions() const { return delayed_; }
  bool IsLoading() const { return loading_; }
  bool IsTicked() const { return ticked_; }
  // Whether this frame may draw the room: false while its state's scene is
  // hidden whole (a minigame over all of it), when what the room draws into
  // its own pictures ahead of the frame (a lens's view, a water's picture
  // of what lies behind it) would never show.
  bool IsInSight() const;
  void SetTicked(bool on) { ticked_ = on; }
  bool IsChanged() const { return changed_; }
  void SetChanged() { changed_ = true; }
  bool IsSilent() const { return silent_; }
  void SetSilent(bool silent, bool silentHover) {
    silent_ = silent;
    silentHover_ = silentHover;
  }
  bool IsUnmanaged() const { return unmanaged_; }
  void SetUnmanaged(bool on) { unmanaged_ = on; }
  bool PassesInput() const { return passesInput_; }
  void SetPassesInput(bool on) { passesInput_ = on; }
  bool IsDeactivated() const { return deactivated_; }
  bool AreKeywordsDirty() const { return keywordsDirty_; }
  bool AreItemStatesDirty() const { return itemStatesDirty_; }
  void MarkItemStatesDirty() { itemStatesDirty_ = true; }
  bool IsGoalsPending() const { return goalsPending_; }
  bool IsSortPending() const { return sortPending_; }
  bool IsPrecachePending() const { return precachePending_; }
  // Hands the precache list to the loader again on the next active tick:
  // a closed minigame gave back room that the list's other rooms can use.
  void RequestPrecache() { precachePending_ = ShouldPrecache(); }
  // An effect paused the room on its last tick.
  bool IsPausedByEffect() const { return pausedByEffect_; }
  bool IsRenderToCache() const { return renderToCache_; }
  // Set while a lens renders the room into its picture: that drawing is
  // not the room's view.
  bool IsLensCapture() const { return lensCapture_; }
  // Given the capture's size in pixels, a picture layer that lies wholly
  // outside it is not drawn into it.
  void SetLensCapture(bool on, int32_t width = 0, int32_t height = 0) {
    lensCapture_ = on;
    lensWidth_ = on ? width : 0;
    lensHeight_ = on ? height : 0;
  }
  void SetRenderToCache(bool on) { renderToCache_ = on; }
  // Draws the room, as in render-to-cache mode, into a picture held pixel
  // for pixel with the screen at its origin (a transition's page of the
  // room): where the pictures of its still layers still show what the
  // screen last showed, over a ground they cover opaquely, the page is laid
  // from them instead of drawing every layer twice. True when the page
  // was laid that way, opaque over every pixel.
  bool RenderScreenPage(const math::Vec2& offset, float scale);
  // The still layers kept as pictures between changes (see
  // HOMRoomLayerCache); switched for every room at once.
  static void SetLayerCaching(bool on) { HOMRoomLayerCache::SetEnabled(on); }
  const HOMRoomLayerCache& GetLayerCache() const { return layerCache_; }
  // Screen pixels something opaque hides in the room's next drawing, and
  // the largest the room's own last drawing covered opaquely (once).
  void CoverNextFrame(int32_t x0, int32_t y0, int32_t x1, int32_t y1) { layerCache_.CoverNextFrame(x0, y0, x1, y1); }
  bool TakeOpaqueArea(int32_t& x0, int32_t& y0, int32_t& x1, int32_t& y1) {
    return layerCache_.TakeOpaqueArea(x0, y0, x1, y1);
  }
  bool AreAssetsManaged() const { return assetsManaged_; }
  void GetScrollBoundsConst(math::Vec2& min, math::Vec2& max) const {
    min = scrollMin_;
    max = scrollMax_;
  }
  HOMItem* GetDebugItem() const { return debugItem_; }
  void SetHoveredItem(int32_t pointer, HOMItem* item);
  void SetTouchItem(int32_t pointer, HOMItem* item);
  std::map<std::string, std::string>& GetHintMemory() { return hintMemory_; }
  bool IsIdleSparkle() const { return idleSparkle_; }
  void SetIdleSparkle(bool on) { idleSparkle_ = on; }
  const math::Counter& GetIdleCounter() const { return idleCounter_; }
  float GetMessageTime() const { return messageTime_; }
  // Whether the room draws its floating dragged items although the policy
  // hides them.
  bool ShowsFloatingDraggedItems() const { return showsFloatingDragged_; }
  void SetShowsFloatingDraggedItems(bool on) { showsFloatingDragged_ = on; }

 protected:
  // Makes the items of the scene's layers (Load's item step).
  void CreateSceneItems(RoomScene& scene);
  void DeleteFrame();
  // Drops the layout and the items it placed.
  void DeleteLayout();
  void DeleteEffects();
  void DeleteActions();
  // The room's frame of its running actions (the tick's action step).
  void TickActions(float dt);
  // Newest first; the finished ones go.
  void TickActionScripts(float dt);
  // Every running function stops and goes.
  void DeleteActionScripts();

  ItemList items_;
  HOMLayout* layout_ = nullptr;
  std::string name_;
  std::string sceneFolder_;
  const RoomInfo* roomInfo_ = nullptr;
  HOMRoomFrame* frame_ = nullptr;
  HOMRoom* linkedBelow_ = nullptr;
  HOMRoom* linkedAbove_ = nullptr;
  std::array<HOMItem*, kPointers> hovered_{};
  std::array<HOMItem*, kPointers> touched_{};
  const ItemListInfo* itemListInfo_ = nullptr;
  int32_t selectedBackground_ = 0;
  ItemList removed_;
  bool keywordsDirty_ = false;
  bool assetsManaged_ = true;
  bool sortPending_ = false;
  std::array<bool, kPointers> dragging_{};
  bool silent_ = false;
  bool silentHover_ = false;
  bool unmanaged_ = false;
  bool passesInput_ = false;
  std::map<std::string, std::string> hintMemory_;
  HOMAmbientSFX* ambient_ = nullptr;
  HOMAnimSyncSet* syncSet_ = nullptr;
  bool ambientStopped_ = false;
  float messageTime_ = 4.0f;
  bool showsFloatingDragged_ = false;
  std::vector<DelayedAction> delayed_;
  std::vector<HOMAction*> actions_;
  std::vector<HOMActionScriptObj*> scripts_;
  std::string requestedRoom_;
  std::string requestSource_;
  std::vector<HOMRoomFX*> effects_;
  std::vector<background::BGScene*> backgroundScenes_;
  int32_t width_ = 0;
  int32_t height_ = 0;
  float inverseWidth_ = 0.0f;
  float inverseHeight_ = 0.0f;
  float aspect_ = 1.0f;
  math::Vec2 scrollMin_{0.0f, 0.0f};
  math::Vec2 scrollMax_{1.0f, 1.0f};
  math::Vec2 viewMin_{0.0f, 0.0f};
  math::Vec2 viewMax_{1.0f, 1.0f};
  math::Counter idleCounter_{15.0f, 15.0f};
  bool idleSparkle_ = false;
  std::vector<std::pair<int32_t, int32_t>> waypointTable_;
  HOMItem* debugItem_ = nullptr;
  bool loading_ = false;
  bool renderToCache_ = false;
  bool screenPage_ = false;
  bool pageLaid_ = false;  // the last screen page came from the layer cache
  bool lensCapture_ = false;
  int32_t lensWidth_ = 0, lensHeight_ = 0;
  HOMRoomLayerCache layerCache_;
  bool ticked_ = false;
  math::Vec2 lastDrawOffset_{0.0f, 0.0f};
  float lastDrawScale_ = 1.0f;
  bool applyingKeywords_ = false;
  bool updatingItems_ = false;
  bool itemStatesDirty_ = false;
  bool overlayDrawing_ = false;
  bool goalsPending_ = false;
  bool deactivated_ = false;
  bool changed_ = false;
  bool precachePending_ = false;
  bool pausedByEffect_ = false;
};

}  // namespace hom
