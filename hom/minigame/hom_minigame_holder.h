#pragma once
// hom::HOMMinigameHolder: the runner of one open minigame. It opens a
// minigame by its data name above the room the player was in (the parent
// room), finds or loads the room the minigame plays in and its special
// items (trigger, exit, reset, status and the per-round items), makes the
// kind through the minigame factory and its UI through the UI factory, and
// runs it: activation, ticks, input, hints, rounds, the end with its rewards
// and the chain to the next minigame. Every holder lives inside one minigame
// overlay; the policy object makes it, so a game may supply its own.
//
// So far it holds what a minigame reads of it (the round, whether it is
// active, the status and round items it keeps up to date); opening, running
// and ending join it with the overlay.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/param_set.h"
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

  explicit HOMMinigameHolder(HOMRoom* parent);
  // Deletes the minigame, then its UI.
  virtual ~HOMMinigameHolder();
  HOMMinigameHolder(const HOMMinigameHolder&) = delete;
  HOMMinigameHolder& operator=(const HOMMinigameHolder&) = delete;

  // The open animation that replaces the data's start animation when not
  // empty, and the close animation likewise.
  void SetOpenAnim(const std::string& name) { openAnim = name; }
  void SetCloseAnim(const std::string& name) { closeAnim = name; }
  std::string GetOpenAnim() const;
  std::string GetCloseAnim() const;
  // For kinds that keep their own rounds: the round counted from 1.
  void SetRound(int32_t round) { roundIndex = round - 1; }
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

  HOMMinigameBase* GetMinigame() const { return minigame; }
  HOMRoom* GetRoom() const { return room; }
  const MinigameInfo* GetData() const { return data; }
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
};

}  // namespace hom
