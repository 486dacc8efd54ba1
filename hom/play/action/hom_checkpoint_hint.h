#pragma once
// hom::HOMCheckpointHint: the hint targets of the checkpoints, per room. A
// checkpoint's HintData names, per room, the items that move the player
// towards it ("cellar[key,rope];hall[lamp]"); the room's hint search asks
// for the items of the checkpoints that the current chapter needs next.

#include <cstdint>
#include <utility>
#include <vector>

#include "core/named_set.h"
#include "hom/core/hom_types.h"

namespace checkpoint {
struct CheckpointInfo;
}

namespace hom {

struct ItemInfo;
struct RoomInfo;

class HOMCheckpointHint {
 public:
  struct CheckpointHintSet {
    const RoomInfo* room = nullptr;
    std::vector<std::pair<const checkpoint::CheckpointInfo*, const ItemInfo*>> hints;
  };

  static HOMCheckpointHint& Instance();

  void AddCheckpoint(const checkpoint::CheckpointInfo* checkpoint);
  // The items of the room that belong to checkpoints available now in the
  // current chapter; filtered: only those a hint may point at.
  int32_t CollectHintItems(HOMRoom* room, std::vector<HOMItem*>& out, bool filtered);
  const CheckpointHintSet* FindSet(std::string_view roomName) const { return sets_.Find(roomName); }
  // Forgets every set (tests).
  void Clear() { sets_.DeleteAll(); }

 private:
  num::NamedSet<CheckpointHintSet*> sets_{true, true, false};
};

}  // namespace hom
