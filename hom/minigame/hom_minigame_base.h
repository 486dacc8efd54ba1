#pragma once
// hom::HOMMinigameBase: the base of every minigame kind. It holds what all
// kinds share: the room whose items the minigame plays with, its record of
// the minigames table, its UI, item animation, end and round effects,
// automators, status flags and play time. It reads the options of its
// record, does the per-frame work every kind does, keeps the rounds and the
// won and over state, restores and saves its state through the minigame
// save registry, and gives the kinds helpers over their item list and the
// room's items. It also routes clicks, reports correct, wrong and selected
// items, keeps items inside its area, plays a hint video, draws its three
// passes and adds its developer entries.
//
// A minigame is made by the minigame factory for a room and handed to its
// holder, which sets it up (SetInfo), starts it, ticks it every frame, polls
// CheckFinished to go to the next round or to end, and finally stops and
// deletes it. Every minigame is on the open-minigame registry's stack from
// its construction to its destruction.
//
// The virtual operations keep one order: the four of editor::GameBase, then
// the life cycle, the rounds and state, input, hints and effects, the
// queries, and the developer hooks. A minigame without rules has no rule
// list, and every question to its rules takes the neutral answer. The
// families answer the save records through the small interfaces
// at the end of this file, which their minigame classes implement beside
// this base.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "anim/game_base.h"
#include "core/vec.h"
#include "hom/audio/hom_sound_owners.h"
#include "hom/core/hom_types.h"
#include "hom/minigame/hom_minigame_registry.h"
#include "hom/minigame/hom_minigame_ui.h"

namespace input {
struct KeyState;
}

namespace hom {

struct MinigameInfo;
struct ItemInfo;
struct ItemGroupInfo;
struct ItemListInfo;
struct ItemListEntry;
struct InventoryEntry;
class HOMLayout;
class HOMGameItem;
class HOMItemRenderHelper;
class HOMMinigameItemAnim;
class HOMMinigameEndDelay;
class HOMMinigameAutomator;
class HOMMinigameRuleList;
class HOMMinigameEditorBase;
class HOMVideoOverlay;

class HOMMinigameBase : public editor::GameBase, public HOMSoundMinigame {
 public:
  // The family codes the family bases set.
  static constexpr int32_t kFamilyNone = 0;
  static constexpr int32_t kFamilyHO = 1;
  static constexpr int32_t kFamilyCloseUp = 2;
  static constexpr int32_t kFamilyCombi = 3;
  static constexpr int32_t kFamilyCollection = 4;
  static constexpr int32_t kFamilySwap = 5;
  static constexpr int32_t kFamilyJigsaw = 6;
  static constexpr int32_t kFamilyDrop = 7;
  static constexpr int32_t kFamilySelection = 8;
  static constexpr int32_t kFamilyTabletop = 9;
  static constexpr int32_t kFamilySlider = 10;
  static constexpr int32_t kFamilyLayer = 11;
  static constexpr int32_t kFamilyWell = 12;
  static constexpr int32_t kFamilyTangram = 13;
  static constexpr int32_t kFamilyLinks = 14;
  static constexpr int32_t kFamilyPuzzle = 15;
  static constexpr int32_t kFamilyDraw = 16;
  static constexpr int32_t kFamilySequencer = 18;
  static constexpr int32_t kFamilyNodePath = 20;

  // The status bits (GetStatusFlags, StatusName).
  enum StatusBit : int32_t {
    kStatusStart = 1,
    kStatusBusy = 2,
    kStatusOver = 4,
    kStatusWin = 8,
    kStatusWrong = 16,
    kStatusStuck = 32,
  };
  // The flags of a room item (GetItemState, CollectItems, GetProgress).
  enum ItemFlag : int32_t {
    kItemClickable = 1,
    kItemCorrect = 2,
    kItemExcluded = 4,
    kItemSelected = 8,
  };
  // ForEachListedItem's options.
  enum ListOption : int32_t {
    kListGroups = 1,
    kListExternal = 2,
    kListExpandGroups = 8,
    kListRoundOnly = 16,
    kListHiddenToo = 32,
  };
  // CollectItems' options.
  enum CollectOption : int32_t {
    kCollectVisible = 1,
    kCollectActive = 2,
    kCollectAllBits = 4,
    kCollectStateFlags = 8,
  };

  // What a hint video is played through. The overlays' video kind installs
  // it; until then a hint video cannot be set up.
  struct HintVideoPlayer {
    // An overlay playing the name's part, set up for the minigame's room,
    // telling the minigame when it ends (OnHintVideoFinished) and handed to
    // the popup manager; null when the video cannot play.
    HOMVideoOverlay* (*play)(HOMMinigameBase* minigame, const std::string& name, const std::string& part) = nullptr;
    // Has the overlay play the empty name, which stops it.
    void (*stop)(HOMVideoOverlay* video) = nullptr;
    // The name of the video the overlay plays.
    std::string (*name)(const HOMVideoOverlay* video) = nullptr;
  };
  static HintVideoPlayer& HintVideo();

  // On the registry's stack from here; a room without items leaves the
  // area zero and the minigame full screen.
  explicit HOMMinigameBase(HOMRoom* room);
  HOMMinigameBase(const HOMMinigameBase&) = delete;
  HOMMinigameBase& operator=(const HOMMinigameBase&) = delete;

  // ---- editor::GameBase
  bool Save(const std::string& path) override;
  bool Load(const std::string& path) override;
  bool Clear() override { return true; }
  std::string GetTypeName() const override { return "gamebase"; }

  // ---- the virtual operations
  ~HOMMinigameBase() override;
  virtual bool DefersClicksToRoom() { return false; }
  virtual bool IsFullScreen() { return fullScreen; }
  // False while an end or round effect runs.
  virtual bool IsInteractive();
  virtual bool CanForceWin();
  virtual bool AllowsLeave() { return true; }
  virtual bool LeaveWaitsForAllTransitions() { return true; }
  virtual bool CanReset();
  virtual bool IsResetEnabled() { return false; }
  // A UI kind the holder forces when not empty.
  virtual std::string GetForcedUIType() { return std::string(); }
  virtual bool HasStoredState();
  virtual int32_t GetIndex() { return -1; }
  virtual bool IsIrregularShape() { return false; }
  virtual bool IsClickThrough() { return false; }
  virtual void SetInfo(const MinigameInfo* record);
  // Kinds with an item list call this from SetInfo; a missing list is logged and left null.
  void LookUpItemList();
  virtual void ReadOptions() {}
  virtual void Start();
  virtual void Stop();
  virtual void Tick(float dt);
  virtual void TickPaused(float dt) { (void)dt; }
  virtual bool CheckFinished() = 0;
  virtual bool IsSolved() { return false; }
  virtual void UpdateUI() = 0;
  virtual void Solve() = 0;
  virtual void Skip();
  virtual void Reset(bool flag);
  virtual void RenderBack(const math::Vec2& origin, float value);
  virtual void RenderMain(const math::Vec2& origin, float value);
  virtual void RenderTop(const math::Vec2& origin, float value);
  virtual void RenderAnimOverlay(const math::Vec2& origin, float value);
  // The base restarts the minigame.
  virtual bool StartRound(int32_t round);
  virtual bool IsRoundInRange(int32_t min, int32_t max);
  virtual bool IsLastRound();
  // The holder's round counted from 1; 1 without a holder.
  virtual int32_t GetRound();
  virtual void Restart();
  virtual void Win();
  virtual void SetOver();
  virtual bool LoadState(const MinigameInfo* record);
  virtual bool SaveState(const MinigameInfo* record);
  virtual void RefreshItemAnims();
  virtual bool ItemAnimVisibleOnly() { return true; }
  virtual bool ClampItemToArea(HOMItem* item);
  virtual bool ClampToArea(const math::Vec2& position, const math::Vec2& size, math::Vec2& out);
  virtual bool AnimClampsToArea() { return false; }
  virtual void StartEndEffect(bool flag);
  // A won minigame's end once nothing moves: its end effect, and the
  // "click to continue" line when its record asks for one.
  void StartWonEnd();
  // A shown item's last animation as the minigame ends.
  void FinishItemAnim(HOMItem* item, int32_t state);
  virtual void OnRoundEffectDone() {}
  virtual bool HitTest(const math::Vec2& point);
  virtual bool IsItemWanted(HOMItem* item);
  virtual bool OwnsItem(HOMItem* item) {
    (void)item;
    return true;
  }
  // Hide the kind's pieces while something covers the minigame (the
  // holder brackets every click with them), and show them again.
  virtual void HideItems() {}
  virtual void ShowItems() {}
  // The item clicks answer 0 (not handled: the holder passes the click on
  // to the room) or 1 (handled).
  virtual int32_t OnItemClick(HOMGameItem* item) {
    (void)item;
    return 0;
  }
  virtual int32_t OnItemAltClick(int32_t pointer, HOMGameItem* item) {
    (void)pointer;
    (void)item;
    return 0;
  }
  virtual int32_t OnExternalEntry(const std::string& name, HOMItem* item) {
    (void)name;
    (void)item;
    return 0;
  }
  virtual int32_t OnInvalidClick(HOMItem* item, bool wrong);
  virtual int32_t OnItemDrop(HOMGameItem* item, const InventoryEntry* held) {
    (void)item;
    (void)held;
    return 0;
  }
  virtual int32_t OnItemHover(HOMGameItem* item, const InventoryEntry* held) {
    (void)item;
    (void)held;
    return 0;
  }
  virtual int32_t GiveHint(int32_t kind) {
    (void)kind;
    return 0;
  }
  // The hint as a query: a kind that can name what the hint is about hands
  // it back in target (the caller's to keep) and shows nothing; otherwise
  // it answers as GiveHint does, having shown its hint itself.
  virtual int32_t GiveHintTarget(int32_t kind, std::unique_ptr<HOMGameItem>* target) {
    (void)target;
    return GiveHint(kind);
  }
  virtual int32_t GetHintBacklog(int32_t kind) {
    (void)kind;
    return 0;
  }
  virtual void OnEmptyClick();
  // False when leaving is disabled or refused; on success the minigame is
  // closing.
  virtual bool RequestLeave();
  virtual int32_t OnItemRelease(HOMGameItem* item) {
    (void)item;
    return 0;
  }
  virtual void OnAutomatorDone() {}
  virtual void NotifyWon();
  virtual void OnEndEffectStarted() {}
  virtual void OnItemCorrect(HOMItem* item, int32_t animIndex, bool sound);
  virtual void SignalCorrect(HOMItem* item, bool sound);
  virtual void OnItemWrong(HOMItem* item);
  virtual void OnItemSelected(HOMItem* item);
  // Makes this minigame's UI current again (when it is not) and refreshes
  // it; the child is the minigame that left.
  virtual void ShowUIFor(HOMMinigameBase* child);
  virtual void OnPushed(HOMMinigameBase* minigame) { (void)minigame; }
  virtual void OnRoundWon(bool last, bool sound);
  virtual bool HandleNextGame(const std::string& name, const std::string& params) {
    (void)name;
    (void)params;
    return false;
  }
  virtual bool OnKey(const input::KeyState& key) {
    (void)key;
    return false;
  }
  virtual void OnTriggerFailed(HOMItem* item);
  virtual void ClampAllItems() {}
  virtual void ShowHintText();
  virtual void OnHintVideoDone(HOMVideoOverlay* video) { (void)video; }
  // commit: finishes a running end effect, forces the room's running
  // actions that allow it.
  virtual bool CanLeave(bool commit);
  virtual bool IsTutorialBlocking();
  virtual bool IsBusy();
  virtual bool IsItemBusy(HOMItem* item, int32_t option);
  virtual bool IsCloseUp() { return false; }
  virtual bool HintToParent() { return false; }
  virtual bool HintToParentFirst() { return HintToParent(); }
  virtual bool TracksPlayTime();
  virtual HOMMinigameUIBase* GetUI() { return ui; }
  // Kinds check their data for the data verifier.
  virtual void Validate() {}
  // A kind's own flags of an item; false leaves them to the base.
  virtual bool GetItemState(HOMItem* item, int32_t& flags) {
    (void)item;
    (void)flags;
    return false;
  }
  virtual float GetProgress(int32_t* done, int32_t* total);
  virtual bool GetSubProgress(const std::string& name, float& fraction, int32_t* done, int32_t* total) {
    (void)name;
    (void)fraction;
    (void)done;
    (void)total;
    return false;
  }
  // Adds the status bits; answers IsBusy.
  virtual bool GetStatusFlags(int32_t& bits);
  virtual void OpenEditor(bool flag) { (void)flag; }
  virtual bool HasEditor() { return false; }
  virtual bool IsEditing() { return editor != nullptr; }
  virtual void OnEditorClosed() {}
  virtual bool OnUIButton(const std::string& command, const std::string& parameter) {
    (void)command;
    (void)parameter;
    return false;
  }
  virtual void AddDebugMenu();
  virtual void RemoveDebugMenu();

  // ---- HOMSoundMinigame
  const MinigameInfo* GetMinigameInfo() const override { return info; }

  // ---- what the holder, the registry and the UIs read
  // The record's name, empty without one.
  const std::string& GetName() const;
  const MinigameInfo* GetRecord() const { return info; }
  HOMRoom* GetRoom() const { return room; }
  int32_t GetFamilyCode() const { return familyCode; }
  HOMMinigameHolder* GetHolder() const { return holder; }
  void SetHolder(HOMMinigameHolder* owner) { holder = owner; }
  // The holder hands the UI over (it keeps owning it).
  void SetUI(HOMMinigameUIBase* newUI) { ui = newUI; }
  HOMLayout* GetLayout() const { return layout; }
  HOMMinigameItemAnim* GetItemAnim() const { return itemAnim; }
  HOMMinigameEndDelay* GetEndEffect() const { return endEffect; }
  HOMMinigameEndDelay* GetRoundEffect() const { return roundEffect; }
  const std::vector<HOMMinigameAutomator*>& GetAutomators() const { return automators; }

  // ---- helpers for the kinds
  // No number a record gives its minigame means anything beyond this (as a
  // count, a size or a time), and a float beyond it need not convert to a
  // 32-bit integer.
  static constexpr float kParamLimit = 1000000.0f;
  // The most columns a record's "ColumnC" gives the item list: more would
  // leave each too narrow to show an entry.
  static constexpr float kMaxListColumns = 16.0f;
  // Without a record the default; a bare flag reads 1. A record's number
  // that is not finite keeps the default, one beyond kParamLimit either way
  // is held there; each once, in a line naming the record and the parameter.
  float GetParamFloat(const std::string& key, float defaultValue) const;
  // The record's number held within [low, high], the bound used named once;
  // the default is not bounded.
  float GetParamFloat(const std::string& key, float defaultValue, float low, float high) const;
  int32_t GetParamInt(const std::string& key, int32_t defaultValue, int32_t low, int32_t high) const;
  std::string GetParamString(const std::string& key, const std::string& defaultValue) const;
  void LoadLayout(const std::string& name);
  void SetItemAnim(const std::string& name);
  void CreateRules();
  void CreateEndEffect(bool flag);
  void StartRoundEffect();
  // Tells the running round effect, else the end effect, to finish; true
  // without either, else the effect's answer.
  bool FinishEndEffect(bool now);
  bool IsEndEffectRunning(bool ignoreRoundEffect) const;
  bool IsEndEffectDone() const;
  // The queue takes the automator; the first one starts at once.
  void AddAutomator(HOMMinigameAutomator* automator);
  void StopAutomators(bool stopEach);
  void ForceComplete();

  using ListCallback = void (*)(const std::string& itemName, const ItemListEntry* entry, void* user);
  void ForEachListedItem(const ItemListInfo* list, ListCallback callback, void* user, int32_t options);
  bool FindListEntry(const std::string& itemName, const ItemListEntry** entry, bool groupsAllowed) const;
  // The first piece whose first field is the item; out stays as it was
  // when there is none.
  template <class Piece>
  static bool FindPieceByItem(const std::vector<Piece>& pieces, const HOMItem* item, const Piece** out) {
    for (const Piece& piece : pieces)
      if (piece.item == item) {
        if (out) *out = &piece;
        return true;
      }
    return false;
  }
  using LabelFilter = bool (*)(HOMItem* item, void* user);
  using LabelCallback = void (*)(int32_t piece, HOListEntry& record, HOMMinigameBase* minigame);
  // The display records: made on the first call, one per piece then, and
  // kept, so a kind builds its pieces before its first UI update. Each
  // piece whose item has a record and passes the filter fills the next
  // record (the callback may add to it); count says how many were filled.
  void BuildItemLabels(const std::vector<HOMItem*>& pieces, int32_t& count, LabelFilter filter, void* filterUser,
                       LabelCallback callback);
  void CollectItems(std::vector<HOMItem*>& out, int32_t include, int32_t options, int32_t exclude);
  void CollectItems(std::vector<HOMItem*>& out, int32_t include, bool visibleOnly, int32_t exclude) {
    CollectItems(out, include, visibleOnly ? static_cast<int32_t>(kCollectVisible) : 0, exclude);
  }
  bool AreItemsCorrect(bool visibleOnly);

  // The stored area, that area cut to the window's view and the UI's
  // area, and the room's scroll bounds.
  void GetRawArea(math::Vec2& min, math::Vec2& max) const;
  void GetArea(math::Vec2& min, math::Vec2& max);
  void GetDisplayArea(math::Vec2& min, math::Vec2& max);
  void UpdateFullScreenFlag();

  // True at once while a hint video plays; false without "HintVideo" or
  // when it cannot be set up.
  bool PlayHintVideo();
  // The overlay that played the hint video ended.
  void OnHintVideoFinished(HOMVideoOverlay* video);
  // Starts the effect named by the minigame's name and the suffix over the
  // item as it would stand at target (it stays where it is), run and drawn
  // by the effect manager; no such effect is quietly none. Always 0.
  int32_t PlayItemEffect(const std::string& suffix, HOMItem* item, const math::Vec2& target);
  // A UI button's command: the kind first, then "close" and "reset".
  bool OnWidgetCommand(const std::string& command, const std::string& argument, HOMItem* item);
  // For the data verifier: every round needs an entry of the item list.
  void CheckRoundItemLists();
  // For the data verifier: the named minigame opened in a holder of its
  // own over the parent room, checked, activated and deactivated, and
  // closed again.
  static void ValidateAll(const std::string& name, HOMRoom* parent);
  static const char* StatusName(int32_t bit);

  // ---- the fields
  HOMRoom* room;
  HOMLayout* layout = nullptr;
  HOMMinigameUIBase* ui = nullptr;
  HOMMinigameHolder* holder = nullptr;
  HOMMinigameItemAnim* itemAnim = nullptr;
  HOMItemRenderHelper* animLayerItem = nullptr;
  HOMMinigameEndDelay* endEffect = nullptr;
  HOMMinigameEndDelay* roundEffect = nullptr;
  HOMMinigameEditorBase* editor = nullptr;
  HOMMinigameRuleList* rules = nullptr;
  HOMVideoOverlay* hintVideo = nullptr;
  const MinigameInfo* info = nullptr;
  const ItemListInfo* itemList = nullptr;
  std::unique_ptr<std::vector<HOListEntry>> displayRecords;
  int32_t familyCode = kFamilyNone;
  // The minigame's first mode value; at 1 the game plays it with its click
  // penalty rule.
  int32_t modeValue = 0;
  math::Vec2 renderOffset{0.0f, 0.0f};
  math::Vec2 areaMin{0.0f, 0.0f};
  math::Vec2 areaMax{0.0f, 0.0f};
  bool fresh = true;
  bool skipPending = false;
  bool editorPending = false;
  bool leaveDisabled = false;
  bool touchScrollRestore = false;
  std::vector<HOMMinigameAutomator*> automators;
  bool fullScreen = true;
  bool over = false;
  bool won = false;
  bool closing = false;
  bool setupFailed = false;
  bool forced = false;
  bool forcedByCheat = false;
  int32_t hintsUsed = 0;
  bool endEffectDrawMode = false;
  float playTime = 0.0f;
  // The tag in square brackets of the interaction that opened it; empty
  // for any other opening.
  std::string groupTag;
  int32_t statefulItemCount = -1;
  int32_t roomItemCountSeen = -1;

 private:
  void RemoveAnimLayerItem();
  void StopHintVideo();
  bool RulesAllowLeave() const;
  int32_t RoundCount() const;
};

// ---- what the save records need of the families

// The hidden-object list minigames.
class HOSaveTarget {
 public:
  struct PickedEntry {
    HOMItem* item = nullptr;
    const ItemInfo* record = nullptr;
    bool found = false;
  };
  struct GroupEntry {
    const ItemGroupInfo* group = nullptr;
    int32_t found = 0;
    int32_t required = 0;
    int32_t available = 0;
    std::vector<HOMItem*> items;
    std::vector<const ItemInfo*> foundRecords;
    std::vector<std::string> names;
  };
  // An entry of a subset kind's reference lists.
  struct SubsetRef {
    PickedEntry* picked = nullptr;
    GroupEntry* group = nullptr;
    int32_t value = -1;
  };

  virtual ~HOSaveTarget() = default;
  virtual std::vector<std::unique_ptr<PickedEntry>>& PickedItems() = 0;
  virtual std::vector<std::unique_ptr<GroupEntry>>& Groups() = 0;
  virtual int32_t* Counters() = 0;  // four
  virtual void ShowListItem(HOMItem* item) = 0;
  virtual void HideFoundItem(HOMItem* item) = 0;
  // The room items that belong to a group, by the minigame's visibility rule.
  virtual void CollectGroupItems(const ItemGroupInfo* group, std::vector<HOMItem*>& out) = 0;
};

// The subset kinds' two reference lists.
class HOSubsetSaveTarget {
 public:
  virtual ~HOSubsetSaveTarget() = default;
  virtual std::vector<HOSaveTarget::SubsetRef>& References(int list) = 0;  // 0 or 1
};

// The inventory kind's list of item records.
class HOInventorySaveTarget {
 public:
  virtual ~HOInventorySaveTarget() = default;
  virtual std::vector<const ItemInfo*>& InventoryItems() = 0;
};

// The swap puzzles.
class HOMSwapSaveTarget {
 public:
  struct Piece {
    HOMItem* item = nullptr;
    int32_t node = -1;      // index into the item-list nodes, -1 for none
    int32_t waypoint = -1;  // UID of the slot waypoint, -1 for none
    float angle = 0.0f;
    int32_t rotation = 0;
    int32_t home = 0;
  };
  virtual ~HOMSwapSaveTarget() = default;
  virtual int32_t NodeCount() const = 0;
  virtual std::vector<Piece>& Pieces() = 0;
  // Deletes every piece and empties the list.
  virtual void ClearPieces() = 0;
  virtual bool HasWaypoint(int32_t uid) const = 0;
  virtual void ApplyPieceVisual(Piece& piece) = 0;
};

// The one-integer families: untangle links, sequencers, trace line, timer.
class HOMRoundSaveTarget {
 public:
  virtual ~HOMRoundSaveTarget() = default;
  virtual int32_t GetRoundIndex() const = 0;
  virtual void SetRoundIndex(int32_t index) = 0;
  virtual int32_t GetRoundCount() const = 0;
  virtual void SetStartFresh(bool on) { (void)on; }
  // Links: loads the current round's layout and set-up.
  virtual void LoadRound() {}
  // Sequencers: sets the minigame up again.
  virtual void Reinitialise() {}
  // Trace line and timer: runs the current round's set-up again.
  virtual void SetupRound() {}
};

// The colour-drop puzzle.
class HOMDropSaveTarget {
 public:
  struct Piece {
    HOMItem* item = nullptr;
    bool source = false;
    std::string colour;
    bool correct = false;
  };
  virtual ~HOMDropSaveTarget() = default;
  virtual std::vector<Piece>& Pieces() = 0;
  virtual void RebuildPieces() = 0;
  virtual void ApplyColour(Piece& piece, const std::string& colour) = 0;
  virtual bool IsCorrectColour(const Piece& piece, const std::string& colour) = 0;
};

}  // namespace hom
