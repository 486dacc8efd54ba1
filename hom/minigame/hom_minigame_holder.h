#pragma once
// hom::HOMMinigameHolder: the runner of one open minigame. It opens a
// minigame by its data name above the room the player was in (the parent
// room), finds or loads the room the minigame plays in and its special
// items (trigger, exit, reset, status and the per-round items), makes the
// kind through the minigame factory and its UI through the UI factory, and
// runs it: activation, ticks, input, hints, rounds, the end with its rewards
// and the chain to the next minigame. Every holder lives inside one minigame
// overlay, which forwards the popup manager's calls to it; the policy object
// makes it, so a game may supply its own.
//
// Opening, set-up, switching data and closing live in
// hom_minigame_holder.cpp; activation, ticks, input and hints in
// hom_minigame_holder_run.cpp; the end, its rewards and the next game in
// hom_minigame_holder_end.cpp.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/input_keyboard.h"
#include "core/param_set.h"
#include "core/vec.h"
#include "hom/core/hom_types.h"

namespace hom {

struct MinigameInfo;
class HOMMinigameUIBase;

class HOMMinigameHolder {
 public:
  // A reset item of the minigame room with the parameters of its entry.
  struct ResetRecord {
    HOMItem* item = nullptr;
    num::ParamSet params;
  };
  // A background item shown in one round (counted from 0).
  struct RoundRecord {
    HOMItem* item = nullptr;
    int32_t round = 0;
  };
  // The answers of Hint, as the popup manager reads them from the top
  // overlay down.
  enum HintAnswer : int32_t {
    kHintNotHere = 0,    // the next overlay or the room may give the hint
    kHintCounted = 1,    // a hint went out and counts
    kHintUncounted = 2,  // a checkpoint hint went out that does not count
    kHintHandled = 3,    // handled, no hint shown
  };
  // The item-click answer of a click the click-intercept hook claimed.
  static constexpr int32_t kClickIntercepted = 3;
  // The room message the parent room shows for a completed minigame, and
  // the one that clears the minigame room's tooltip, last this long.
  static constexpr float kMessageSeconds = 4.0f;

  // Watches the room cache (the parent room may go) and the item registry
  // (special items may go).
  explicit HOMMinigameHolder(HOMRoom* parent);
  // Unwatches both, lets the temporary keywords of the last minigame
  // expire, then closes.
  virtual ~HOMMinigameHolder();
  HOMMinigameHolder(const HOMMinigameHolder&) = delete;
  HOMMinigameHolder& operator=(const HOMMinigameHolder&) = delete;

  // ---- the virtual operations, in their order
  // Deletes the minigame, its UI and the reset records and lets go of the
  // minigame room.
  virtual void Close();
  // False when the name is unknown, its minigame is open already, it was
  // completed and its chain of next games yields nothing, its room does not
  // load or its kind cannot be made.
  virtual bool OpenMinigame(const std::string& name);
  // Switches an open holder to other data: the same name closes and opens
  // again; another keeps the room when it names the same one.
  virtual bool ChangeData(const std::string& name, bool activate);
  virtual void Activate();
  virtual void Deactivate();
  virtual void Tick(float dt);
  // renderRoom: the minigame room is drawn too; flag: the overlay's
  // animation is capturing the overlay's content.
  virtual void Render(const math::Vec2& offset, float scale, bool renderRoom, bool flag);
  virtual void RenderRoom(const math::Vec2& offset, float scale);
  // The input operations answer true when the input was consumed.
  virtual bool OnKey(const input::KeyState& key);
  virtual bool OnClick(const math::Vec2& position, bool secondary);
  virtual bool OnAltClick(int32_t pointer, const math::Vec2& position, bool secondary);
  virtual bool OnUIClick(const math::Vec2& position, bool secondary);
  virtual bool OnHover(int32_t pointer, const math::Vec2& position);
  virtual bool TryHint(int32_t pointer);
  // A HintAnswer.
  virtual int32_t Hint(int32_t pointer);
  virtual bool RoomHint();
  // The trigger, exit and reset items take clicks (active) or not.
  virtual void SetSpecialItemsVisible(bool active);
  // "name" or "name[open, close]": the next minigame opens in a new overlay
  // over the parent room.
  virtual void OpenNext(const std::string& text);
  // A forced end skips along the next-game chain to the target ("end": the
  // whole chain), completing every minigame on the way.
  virtual void MultiSkip(const std::string& next, const std::string& target);
  // finished: ended by its completion keyword; info: the record whose end
  // actions and next game are used (null: this holder's).
  virtual void End(bool finished, const MinigameInfo* info);
  virtual bool HandleClick(int32_t pointer, const math::Vec2& position, bool secondary, bool fromPointer);
  virtual HOMRoom* LoadRoom(const MinigameInfo* info);
  virtual HOMItem* FindTriggerItem(const MinigameInfo* info);
  virtual HOMItem* FindExitItem(const MinigameInfo* info);
  virtual void SetupResetItems(const MinigameInfo* info);
  virtual HOMMinigameBase* CreateMinigame(const MinigameInfo* info, HOMRoom* inRoom);
  virtual HOMMinigameUIBase* CreateUI(const MinigameInfo* info, HOMMinigameBase* forMinigame);

  // ---- animations, rounds and special items
  // The open animation that replaces the data's start animation when not
  // empty, and the close animation likewise.
  void SetOpenAnim(const std::string& name) { openAnim = name; }
  void SetCloseAnim(const std::string& name) { closeAnim = name; }
  std::string GetOpenAnim() const;
  std::string GetCloseAnim() const;
  // The minigame that opens after this one ends, in place of the data's
  // "NextGame" (START_MINIGAME's second variable); empty: the data's.
  void SetNextGame(const std::string& text) { nextGameOverride = text; }
  std::string GetNextGame(const MinigameInfo* info) const;
  // The room item a minigame opened from inside this one was started for
  // (START_MINIGAME's third variable).
  void SetSourceItem(const std::string& name) { sourceItem = name; }
  const std::string& GetSourceItem() const { return sourceItem; }
  // For kinds that keep their own rounds: the round counted from 1.
  void SetRound(int32_t round) { roundIndex = round - 1; }
  bool IsLastRound();
  bool IsResetItem(const HOMItem* item) const { return FindResetRecord(item) != nullptr; }
  ResetRecord* FindResetRecord(const HOMItem* item) const;
  // now: the status item shows the picture its parameters name for the
  // minigame's status ("win", "stuck", "wrong", else "default", else its
  // start picture); otherwise it is only flagged for the next tick.
  void UpdateStatusItem(bool now);
  // The round's background items show and the other rounds' hide: at once
  // (instant) or through their "show_item" and "hide_item" actions. The
  // number of round records.
  int32_t ShowRoundItems(int32_t round, bool instant);
  void SetupStatusItem();
  void SetupRoundItems();

  // ---- hints and end actions
  // Runs the list on the minigame room; 3 for a passive hint, else 1 and
  // the hint counts.
  int32_t RunHintAction(const std::string& actions);
  // The list runs on the parent room; a leading "@" defers it there.
  void RunParentAction(const std::string& actions);
  // The completion keywords, the rewards (into the inventory, or shown one
  // by one), the win, skip and complete actions and "minigame_end".
  void RunEndActions(const MinigameInfo* info, bool rewardsToInventory);
  // A row of the minigame transition table from one holder's minigame to
  // the other's sets both holders' animations ("none" for an empty one)
  // and may close the first; false when there is none.
  static bool ApplyTransition(HOMMinigameHolder* from, HOMMinigameHolder* to);

  HOMMinigameBase* GetMinigame() const { return minigame; }
  HOMRoom* GetRoom() const { return room; }
  HOMRoom* GetParentRoom() const { return parentRoom; }
  const MinigameInfo* GetData() const { return data; }
  HOMMinigameUIBase* GetUI() const { return ui; }
  bool IsActive() const { return active; }
  bool IsCloseRequested() const { return closeRequested; }

  HOMRoom* parentRoom;
  HOMRoom* room = nullptr;
  const MinigameInfo* data = nullptr;
  const MinigameInfo* previousData = nullptr;
  HOMMinigameBase* minigame = nullptr;
  HOMMinigameUIBase* ui = nullptr;
  HOMMinigameOverlay* overlay = nullptr;
  HOMItem* triggerItem = nullptr;
  HOMItem* exitItem = nullptr;
  HOMItem* statusItem = nullptr;
  std::string exitCursor;
  std::string forceCursor;
  int32_t roundIndex = 0;
  bool active = false;
  bool closeRequested = false;
  bool developerOpen = false;
  bool triggerClicked = false;
  std::vector<std::unique_ptr<ResetRecord>> resetItems;
  num::ParamSet statusParams;
  bool endHandled = false;
  std::vector<std::unique_ptr<RoundRecord>> roundItems;
  std::string pendingStartActions;
  std::string openAnim;
  std::string closeAnim;
  bool statusRefreshPending = false;
  std::string nextGameOverride;
  std::string sourceItem;

 protected:
  // True when the input is to be consumed without effect: the UI is busy,
  // there is no room or minigame, the room runs blocking work or the
  // minigame's editor is open.
  bool InputBlocked();
  // The minigame data's record of the name, or null.
  static const MinigameInfo* FindData(const std::string& name);
  // "name[parameters]" without its brackets.
  static std::string NameOf(const std::string& text);
  // The record store reports the keyword list as set (false for an empty
  // list or without a store).
  static bool IsCompleted(const std::string& keywords);
  // ClickInside's answer for a click consumed before the room could have it.
  static constexpr int32_t kClickConsumed = -1000;

 private:
  static void OnRoomReleased(HOMRoom* released, void* owner, intptr_t value);
  static void OnItemDestroyed(HOMItem* item, void* owner, intptr_t value);
  void WatchRoomCache();
  // The completion check of OpenMinigame: the record to open, or null
  // when the minigame is completed and its chain yields nothing.
  const MinigameInfo* ResolveCompleted(const MinigameInfo* info);
  // The ladder of a click inside the minigame's area, from the hit test on
  // (HandleClick's middle); the item-click answer.
  int32_t ClickInside(int32_t pointer, const math::Vec2& position, bool secondary, bool fromPointer);
  // The exit cursor or the click-through outside the area, the force
  // cursor inside it.
  void UpdateCursor(bool clickThrough);
};

}  // namespace hom
