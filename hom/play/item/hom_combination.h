#pragma once
// Bringing two items together: an inventory item held on the cursor used on
// a room item, a room item dropped on another, two inventory items. The
// pair is looked up in the combination table, its prerequisite checked, and
// the combination applied (sound, events, result, effect, journal entry,
// used-up items, actions, the held item kept or let go) or its failure
// reported (sound, events, message, wrong-use actions, the held item sent
// back). With the test bit the same routine only answers whether the pair
// would combine, for cursors, hints and highlights.

#include <cstdint>
#include <string>

#include "hom/core/hom_types.h"

namespace hom {

struct CombinationInfo;

enum CombineFlags : uint32_t {
  kCombineQuiet = 1,      // no report unless the pair is a designed wrong pair
  kCombineNoMessage = 2,  // no failure message
  kCombineTest = 4,       // answer only
  kCombineAnyEntry = 8,   // with kCombineTest: any table entry counts
};

struct CombineRequest {
  HOMRoom* room = nullptr;
  HOMItem* itemA = nullptr;
  HOMItem* itemB = nullptr;
  const ItemInfo* infoA = nullptr;
  const ItemInfo* infoB = nullptr;
  uint32_t flags = 0;
  const CombinationInfo* combination = nullptr;
  bool usedA = false;
  bool usedB = false;
  // The held item was kept on the cursor by the used-up rule or by
  // KeepResultOnCursor.
  bool keepHeld = false;
};

bool TryUseItemOn(const ItemInfo* held, HOMItem* item, HOMRoom* room, uint32_t flags);
bool TryCombineItems(HOMItem* itemA, HOMItem* itemB, HOMRoom* room, uint32_t flags);
bool TryCombineInventoryItems(const ItemInfo* infoA, const ItemInfo* infoB, HOMRoom* room, uint32_t flags);
bool CombineItems(CombineRequest& request);
void ConsumeCombinationSide(CombineRequest& request, const std::string& side, bool forceDelete);

// What the item's state machine says about combinations and clicks; an item
// without one combines and takes pick-ups.
bool ItemStateDisablesCombination(const HOMItem* item);
bool ItemStateIsPassive(const HOMItem* item);

}  // namespace hom
