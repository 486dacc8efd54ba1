#pragma once
// hom::HOMItemState: an item's state machine over the records of the
// item-state table. The item owns it and makes it on first use; until the
// state machine is built no item makes one, and the item answers clicks,
// hovers and hints without it.

namespace hom {

class HOMItemState {
 public:
  virtual ~HOMItemState() = default;
};

}  // namespace hom
