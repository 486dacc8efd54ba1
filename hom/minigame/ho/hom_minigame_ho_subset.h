#pragma once
// hom::HOMMinigameHOSubset: a hidden-object list of which only some entries
// are in play at a time. The list is drawn up as usual, then every entry
// waits in a pool and a number of them become active; only active entries
// are shown, clickable and counted, and a found entry makes room for the
// next. How many are active and whether finds refill is the subclasses'
// choice. HOMMinigameHOSequence ("ho_sequence") keeps exactly one entry
// active, so the objects are asked for one after the other; with
// OrderedSet in the order of the item list, else at random.
//
// Saved state: the list and, per pool and active entry, its name, whether
// it is a group and whether it is active (HOSubsetSaveTarget).

#include <cstdint>
#include <string>
#include <vector>

#include "hom/minigame/ho/hom_minigame_ho.h"

namespace hom {

class HOMMinigameHOSubset : public HOMMinigameHO, public HOSubsetSaveTarget {
 public:
  // One entry of the pool or the active set: its single or group entry,
  // and in value the position of its row in the item list (-1 for none).
  using SubsetRecord = HOSaveTarget::SubsetRef;

  using HOMMinigameHO::HOMMinigameHO;

  // ---- the base's and the list's operations
  void ReadOptions() override;
  void DrawUpList() override;
  void Start() override;
  void Stop() override;
  void Solve() override;
  void OnItemFound(HOMItem* item, HO_GROUP* group) override;
  bool IsItemFree(HOMItem* item) override;
  bool ShowsEntry(HO_ITEM* entry, HO_GROUP* group) override;
  bool IsItemListed(HOMItem* item, bool unfoundOnly) override;
  bool FindItemGroup(HOMItem* item, bool incompleteOnly, const ItemGroupInfo** group) override;
  bool IsRecordListed(const ItemInfo* record, bool unfoundOnly, bool withGroups, const ItemGroupInfo** group) override;
  float GetProgress(int32_t* done, int32_t* total) override;
  // Over the active entries: the members found of the groups against what
  // they all need.
  bool GetSubProgress(const std::string& name, float& fraction, int32_t* done, int32_t* total) override;

  // ---- the kind's own operations
  // Fills the pool from the list and activates the first entries.
  virtual void StartSubsets();
  virtual void SortPool(bool fetchOrders);
  // Moves entries from the pool to the active set, at most most of them
  // (-1: as many as ActiveLimit allows).
  virtual void ActivateMore(int32_t most);
  virtual void AddActive(const SubsetRecord& record) { active.push_back(record); }
  virtual int32_t ActiveLimit() = 0;
  virtual bool RefillOnFound() = 0;
  // Whether the object's find completed its entry.
  virtual bool IsEntryCompleted(HOMItem* item, HO_GROUP* group);
  // Takes a completed entry out of the active set.
  virtual bool RetireFound(HOMItem* item) = 0;

  // ---- HOSubsetSaveTarget: 0 the pool, 1 the active set
  std::vector<SubsetRecord>& References(int list) override { return list == 1 ? active : pool; }

  std::vector<SubsetRecord> pool;
  std::vector<SubsetRecord> active;
  bool orderedSet = false;

 protected:
  // The first active record holding the object: its single entry, a group
  // entry with it among the members, or a group it belongs to.
  SubsetRecord* FindActive(HOMItem* item);
  // The first active record for the item record.
  SubsetRecord* FindActiveByRecord(const ItemInfo* record);
};

class HOMMinigameHOSequence : public HOMMinigameHOSubset {
 public:
  using HOMMinigameHOSubset::HOMMinigameHOSubset;
  static HOMMinigameBase* Create(HOMRoom* room);

  void Solve() override;
  int32_t ActiveLimit() override { return 1; }
  bool RefillOnFound() override { return true; }
  bool ForcesEndEffect() override { return true; }
  bool ReportsWrongItem() override { return true; }
  bool RetireFound(HOMItem* item) override;
};

}  // namespace hom
