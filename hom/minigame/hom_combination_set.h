#pragma once
// hom::HOMCombinationSet: the dials of a combination lock that a combination
// minigame drives, each a num::Combination read from the Lua file its data
// names, found by the name of the switch item that turns it. The rows of
// display items that show the digits entered so far are not built yet:
// BuildDisplays and UpdateDisplays do nothing.

#include <cstdint>
#include <string>

#include "core/combination.h"
#include "hom/core/hom_types.h"

namespace hom {

class HOMCombinationSet {
 public:
  explicit HOMCombinationSet(HOMRoom* owner) : room(owner) {}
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
  void BuildDisplays() {}
  void UpdateDisplays() {}

  HOMRoom* room;
  num::CombinationSet combinations;
};

}  // namespace hom
