#pragma once
// hom::HOMCombinationSet: the dials of a combination lock that a combination
// minigame drives, each a num::Combination read from the Lua file its data
// names, found by the name of the switch item that turns it; and, for each
// dial that "infos/combilockdisplay.lua" describes, a row of room items
// (BaseItem1, BaseItem2, ...) showing the digits entered so far. Positions
// already entered show their digits, the one being entered the live dial
// (with ShowCurrent) and the rest the empty image. A display item that is
// deleted or leaves its room is dropped from its row at once.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/combination.h"
#include "hom/core/hom_types.h"

namespace hom {

struct CombiLockDisplayInfo;

class HOMCombinationSet {
 public:
  // One dial's row of display items, position 0 first.
  struct CombiSetItems {
    const CombiLockDisplayInfo* info = nullptr;
    std::vector<HOMItem*> items;
  };

  explicit HOMCombinationSet(HOMRoom* owner);
  ~HOMCombinationSet();
  HOMCombinationSet(const HOMCombinationSet&) = delete;
  HOMCombinationSet& operator=(const HOMCombinationSet&) = delete;

  // Adds the dials of the file; false when it gave none.
  bool Load(const std::string& file) { return combinations.Load(file); }
  int32_t GetCount() const { return combinations.GetCount(); }
  num::Combination* GetAt(int32_t index) const { return combinations.GetAt(index); }
  // The dial of a switch item's name (ignoring case), null when none.
  num::Combination* Find(const std::string& itemName) const { return combinations.Find(itemName); }
  // Every dial's progress cleared; a dial with a sequence keeps a valid
  // position when keepStart is set and draws one otherwise, one without
  // goes to 0.
  void ResetAll(bool keepStart) { combinations.ResetAll(keepStart); }
  void SetAllSolved() { combinations.SetAllSolved(); }
  // The display rows afresh, one per loaded dial that has a display record.
  void BuildDisplays();
  // Every display item shows its position's image.
  void UpdateDisplays();
  // The row of the dial's name (ignoring case), null when it has none.
  const CombiSetItems* FindDisplay(const std::string& dialName) const;
  // The image text display position index of the dial shows.
  static std::string DisplayImage(const CombiLockDisplayInfo& info, const num::Combination& dial, int32_t index);

  HOMRoom* room;
  num::CombinationSet combinations;
  // In dial order.
  std::vector<std::unique_ptr<CombiSetItems>> displays;

 private:
  static void OnItemGone(HOMItem* item, void* owner, intptr_t value);
};

}  // namespace hom
