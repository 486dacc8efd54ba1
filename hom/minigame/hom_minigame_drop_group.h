#pragma once
// hom::HOMMinigameColorDropperGroup: the colour-drop puzzle whose targets
// belong to named groups. Each group lists colours, each with how many of
// the group's targets must show it; a group is complete when every listed
// colour is shown by exactly its number of the group's targets, and while
// playing a target of a group counts as right exactly when its group is
// complete.
//
// Here are the group records and the three small operations the re-tally
// runs over the set of groups: clearing a group's counts, testing a group,
// and marking a group with its test while the complete groups are counted.

#include <cstdint>
#include <string>
#include <vector>

#include "core/named_set.h"
#include "hom/minigame/hom_minigame_drop.h"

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
};

}  // namespace hom
