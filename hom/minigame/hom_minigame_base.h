#pragma once
// hom::HOMMinigameBase: a minigame played above a room. What its parts that
// exist so far need of it: its name, its record of the minigames table, its
// room and its family code. The families answer the save records through
// the small interfaces below, one per family, which their minigame classes
// implement beside this base.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/notify_event.h"
#include "core/vec.h"
#include "hom/core/hom_types.h"

namespace hom {

struct MinigameInfo;
struct ItemInfo;
struct ItemGroupInfo;

class HOMMinigameBase {
 public:
  // The family codes the save records check.
  static constexpr int32_t kFamilyLinks = 14;
  static constexpr int32_t kFamilySequencer = 18;

  virtual ~HOMMinigameBase() = default;
  virtual const std::string& GetName() const = 0;
  // Its record of the minigames table, or null.
  virtual const MinigameInfo* GetRecord() const = 0;
  virtual HOMRoom* GetRoom() const = 0;
  virtual int32_t GetFamilyCode() const { return 0; }
};

// A hidden-object list minigame, as its hint targets see it.
class HOMMinigameHO : public HOMMinigameBase {
 public:
  // The user interface's item test: true unless the interface kind
  // restricts it (and true without an interface).
  virtual bool InterfaceAccepts(const std::string& name) {
    (void)name;
    return true;
  }
  // The list still wants the item: found entries skipped, groups considered.
  virtual bool WantsItem(const ItemInfo* item) = 0;
};

// The registry of open minigames: so far its events, each with the
// minigame: one became active in its room, one ended (won or skipped), one
// was closed, and its end effects started and finished.
class MinigameRegistry {
 public:
  static MinigameRegistry& Instance();
  num::NotifyEvent<HOMMinigameBase> activated;
  num::NotifyEvent<HOMMinigameBase> ended;
  num::NotifyEvent<HOMMinigameBase> closed;
  num::NotifyEvent<HOMMinigameBase> endEffectStarted;
  num::NotifyEvent<HOMMinigameBase> endEffectFinished;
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
