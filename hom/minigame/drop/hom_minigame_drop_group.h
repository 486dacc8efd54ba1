#pragma once
// hom::HOMMinigameColorDropperGroup: the colour-drop puzzle whose targets
// belong to named groups. Each group lists colours, each with how many of
// the group's targets must show it; a group is complete when every listed
// colour is shown by exactly its number of the group's targets, and while
// playing a target of a group counts as right exactly when its group is
// complete.
//
// The groups come from the minigame's CustomData ("shelf[red:2,blue:1]+
// box[green:3]"); each target names its group in its item-list parameter
// "GroupID". The counts are kept up to date on every drop, reset, scramble
// and restored state; correct and wrong are signalled for whole groups
// (options "GlobalRefresh" and "RefreshGroupOnly"), the item animation
// hears when a group's completeness changes, hints move a group towards
// completion, and a debug overlay shows the group under the pointer.
// A target without a group follows the plain colour-drop rule.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/named_set.h"
#include "hom/minigame/drop/hom_minigame_drop.h"
#include "hom/minigame/hom_minigame_item.h"

namespace hom {

class HOMMinigameColorDropperGroup : public HOMMinigameColorDropper {
 public:
  // One colour of a group's list.
  struct DROP_GROUPCOLOR {
    // Compared without regard to case.
    std::string colour;
    // The group's targets showing the colour at the last re-tally.
    int32_t count = 0;
    // How many of them must show it; always above 0.
    int32_t required = 0;
  };
  // One group, filed under its identifier in the set of groups.
  struct DROP_GROUPSET {
    std::string id;
    // The colour list as the design record writes it.
    std::string colourList;
    // The result of the group's last test.
    uint8_t complete = 0;
    // In the design record's order; never empty in the set.
    std::vector<DROP_GROUPCOLOR> colours;
  };

  explicit HOMMinigameColorDropperGroup(HOMRoom* owner) : HOMMinigameColorDropper(owner) {}
  static HOMMinigameBase* Create(HOMRoom* room) { return new HOMMinigameColorDropperGroup(room); }

  void ReadOptions() override;
  void SetupItems() override;
  bool LoadState(const MinigameInfo* record) override;
  bool Matches(const DROP_ITEMSET& set, const std::string& property) override;
  void CheckDrop(DROP_ITEMSET& target, const std::string& property) override;
  void SignalCorrect(HOMItem* item, bool sound) override;
  void OnItemWrong(HOMItem* item) override;
  void Reset(bool flag) override;
  void Scramble() override;
  int32_t GiveHint(int32_t kind) override { return GiveHint(kind, nullptr); }
  // With a request, the target the hint chose is handed back in it (the
  // caller's to keep) and nothing is shown; without, a source is hinted
  // onto the target. 2 when a hint was given.
  int32_t GiveHint(int32_t kind, std::unique_ptr<HOMGameItem>* request);
  int32_t GiveHintTarget(int32_t kind, std::unique_ptr<HOMGameItem>* target) override {
    return GiveHint(kind, target);
  }
  void RenderAnimOverlay(const math::Vec2& origin, float value) override;

  void ParseGroups();
  void RecountGroups();
  // Null without an item-list entry, without a "GroupID" or when no group
  // has that name.
  DROP_GROUPSET* GetGroupOf(const DROP_ITEMSET* set) const;
  bool IsGroupedItem(HOMItem* item);
  // Signals every grouped item and tells the item animation every group's
  // state; false when only the groups were told (RefreshGroupOnly).
  bool RefreshGroups(HOMItem* item, bool flag);
  int32_t CollectGroupEntries(std::vector<DROP_ITEMSET*>& list, const DROP_GROUPSET* group) const;
  static bool IsPropertyComplete(const DROP_GROUPSET* group, const std::string& name);

  // False without a group; else whether every colour's count equals its
  // required count (true for a group without colours), stopping at the
  // first that differs.
  static bool IsGroupComplete(const DROP_GROUPSET* group);
  // Walk callbacks of the set of groups. Resetting sets every count to 0
  // and leaves the flag; marking stores the test in the flag and counts a
  // complete group on the minigame handed as the walk's value.
  static void ResetGroupCounts(DROP_GROUPSET* group, void* user);
  static bool MarkGroupComplete(DROP_GROUPSET* group, void* minigame);

  // Owning, keyed by identifier ignoring case, no null values.
  num::NamedSet<DROP_GROUPSET*> groups{true, true, false};
  int32_t completeGroups = 0;
  bool refreshAll = false;
  bool refreshGroupOnly = false;
  // While set the plain comparison judges: the base's reset and scramble.
  bool recounting = false;

 private:
  // The "GroupID" of each item-list entry, read once.
  mutable std::unordered_map<const ItemListEntry*, std::string> groupIds;
};

}  // namespace hom
