#pragma once
// The effects of one hint request, kept together: the room opens a group
// before a hint starts its effects (a glow on the item, sparkles on an
// inventory slot, a mark on a point) and closes it after, and every effect
// item initialised while a group is open joins it. The first effect of a
// new hint ends every effect of the hints before it, and when one effect of
// a group goes (destroyed, or removed from its room) the rest of its group
// ends with it. Effects made outside any group are left alone. One tracker
// for the process, listening to the item registry from its first use.

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace hom {
class HOMItem;
}

namespace pz2 {

class PZ2HintEffectTracker {
 public:
  static PZ2HintEffectTracker& Instance();

  // Groups nest: the id changes only when the outermost one closes.
  void BeginGroup() { ++depth_; }
  void EndGroup();
  // Forgets every group and effect (the effects are not touched).
  void Reset();

  int32_t GetGroup() const { return group_; }
  int32_t GetDepth() const { return depth_; }
  const std::vector<std::pair<hom::HOMItem*, int32_t>>& GetTracked() const { return tracked_; }

  // The item registry's events.
  void OnItemInitialised(hom::HOMItem* item);
  void OnItemGone(hom::HOMItem* item);

 private:
  PZ2HintEffectTracker();
  // Ends the effect and drops the pair at index i.
  void EndAt(size_t i);
  void Subscribe(bool on);
  static void OnShutdown();

  std::vector<std::pair<hom::HOMItem*, int32_t>> tracked_;
  int32_t group_ = 0;
  int32_t depth_ = 0;
};

// Opens a group for its lifetime.
class PZ2HintGroup {
 public:
  PZ2HintGroup() { PZ2HintEffectTracker::Instance().BeginGroup(); }
  ~PZ2HintGroup() { PZ2HintEffectTracker::Instance().EndGroup(); }
  PZ2HintGroup(const PZ2HintGroup&) = delete;
  PZ2HintGroup& operator=(const PZ2HintGroup&) = delete;
};

}  // namespace pz2
