#pragma once
// hom::HOMAnimSyncSet: the named groups of a room's animated items that must
// show the same moment of their animations (two clocks on one wall, a flame
// and its reflection). Every frame the first visible member with an
// animation is the reference, and every other visible member that has drifted
// from it by 1/30 s or more is set to its time; members already in step are
// never touched, so rounding never makes an animation jump.
//
// The room makes the set when its first item joins a group (the "sync" entry
// of the item record's Properties), empties it when it is deactivated and
// deletes it when it unloads. A group forgets an item that is destroyed or
// leaves its room.

#include <string>
#include <vector>

#include "core/named_set.h"
#include "hom/core/hom_types.h"

namespace hom {

class HOMAnimSyncSet {
 public:
  // Members differing by less than this keep their own time.
  static constexpr float kTolerance = 1.0f / 30.0f;

  class SyncGroup {
   public:
    SyncGroup();
    ~SyncGroup();
    SyncGroup(const SyncGroup&) = delete;
    SyncGroup& operator=(const SyncGroup&) = delete;

    void AddItem(HOMItem* item);
    void RemoveItem(HOMItem* item);
    void Update(float seconds);

    std::vector<HOMItem*> items;
    float lastReference = 0.0f;
    bool hasLastReference = false;
    float pendingReference = -1.0f;

   private:
    static void OnItemGone(HOMItem* item, void* owner, intptr_t value);
  };

  struct SyncGroupInfo {
    std::string name;
    SyncGroup* group = nullptr;
    ~SyncGroupInfo() { delete group; }
  };

  HOMAnimSyncSet() = default;
  ~HOMAnimSyncSet() { Clear(); }
  HOMAnimSyncSet(const HOMAnimSyncSet&) = delete;
  HOMAnimSyncSet& operator=(const HOMAnimSyncSet&) = delete;

  void Add(HOMItem* item, const std::string& groupName);
  void Update(float seconds);
  void Clear();

  SyncGroup* FindGroup(const std::string& groupName) const;
  int GroupCount() const { return static_cast<int>(order_.size()); }

 private:
  num::NamedSet<SyncGroupInfo*> groups_{true, true, false};
  std::vector<SyncGroupInfo*> order_;
};

}  // namespace hom
