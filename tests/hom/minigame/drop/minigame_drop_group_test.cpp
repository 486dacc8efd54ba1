// The colour-group tallies: a group's test, clearing its counts, and
// marking it while the complete groups are counted, walked over the set of
// groups as the re-tally walks it.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "hom/minigame/drop/hom_minigame_drop_group.h"

namespace {

using Group = hom::HOMMinigameColorDropperGroup;
using GroupSet = Group::DROP_GROUPSET;
using Colour = Group::DROP_GROUPCOLOR;

// A group of colour records given as (count, required) pairs.
GroupSet* MakeGroup(const std::string& id, const std::vector<std::pair<int32_t, int32_t>>& counts,
                    uint8_t complete = 0) {
  auto* group = new GroupSet();
  group->id = id;
  group->colourList = id + " colours";
  group->complete = complete;
  int32_t n = 0;
  for (const auto& [count, required] : counts)
    group->colours.push_back(Colour{"colour" + std::to_string(n++), count, required});
  return group;
}

TEST(ColourGroupTallies, TheTestMarkingAndResetFollowTheCounts) {
  struct Case {
    const char* what;
    std::vector<std::pair<int32_t, int32_t>> counts;
    uint8_t flagBefore;
    bool complete;
  } cases[] = {
      {"every count equal", {{2, 2}, {1, 1}}, 0, true},
      {"one count above", {{3, 2}, {1, 1}}, 0, false},
      {"one count below", {{2, 2}, {0, 1}}, 0, false},
      {"no colour records", {}, 0, true},
      {"the first record differs, the rest match", {{0, 1}, {1, 1}, {2, 2}}, 0, false},
      {"a complete group no longer so: marking clears its flag", {{1, 2}}, 1, false},
      {"a flag set before stays set by a complete group", {{1, 1}}, 1, true},
  };
  for (const Case& c : cases) {
    Group minigame(nullptr);
    GroupSet* group = MakeGroup("g", c.counts, c.flagBefore);
    ASSERT_TRUE(minigame.groups.Insert(group->id, group));
    EXPECT_EQ(Group::IsGroupComplete(group), c.complete) << c.what;

    minigame.groups.ForEach(&Group::MarkGroupComplete, &minigame);
    EXPECT_EQ(group->complete, c.complete ? 1 : 0) << c.what;
    EXPECT_EQ(minigame.completeGroups, c.complete ? 1 : 0) << c.what;

    // Marking again without clearing the count counts the group twice.
    minigame.groups.ForEach(&Group::MarkGroupComplete, &minigame);
    EXPECT_EQ(minigame.completeGroups, c.complete ? 2 : 0) << c.what;

    // Clearing the counts leaves the flag, the names and the required counts.
    minigame.groups.ForEach(&Group::ResetGroupCounts, nullptr);
    for (size_t i = 0; i < group->colours.size(); ++i) {
      EXPECT_EQ(group->colours[i].count, 0) << c.what;
      EXPECT_EQ(group->colours[i].required, c.counts[i].second) << c.what;
      EXPECT_EQ(group->colours[i].colour, "colour" + std::to_string(i)) << c.what;
    }
    EXPECT_EQ(group->complete, c.complete ? 1 : 0) << c.what;
    EXPECT_EQ(group->colourList, "g colours") << c.what;
  }
}

TEST(ColourGroupTallies, NoGroupIsNotCompleteAndAnEmptySetCountsNothing) {
  EXPECT_FALSE(Group::IsGroupComplete(nullptr));
  Group minigame(nullptr);
  minigame.groups.ForEach(&Group::ResetGroupCounts, nullptr);
  minigame.groups.ForEach(&Group::MarkGroupComplete, &minigame);
  EXPECT_EQ(minigame.completeGroups, 0);
}

// Several groups: the count of complete groups is the number of flags set,
// whatever the order of the walk.
TEST(ColourGroupTallies, TheCountOfCompleteGroupsIsTheNumberOfFlagsSet) {
  Group minigame(nullptr);
  minigame.groups.Insert("a", MakeGroup("a", {{2, 2}}));
  minigame.groups.Insert("b", MakeGroup("b", {{1, 2}}, 1));
  minigame.groups.Insert("c", MakeGroup("c", {{1, 1}, {3, 3}}));
  minigame.completeGroups = 0;
  minigame.groups.ForEach(&Group::MarkGroupComplete, &minigame);
  int32_t flags = 0;
  for (GroupSet* group : minigame.groups) flags += group->complete;
  EXPECT_EQ(flags, 2);
  EXPECT_EQ(minigame.completeGroups, 2);
  EXPECT_EQ(minigame.groups.Find("B")->complete, 0) << "found ignoring case, flag cleared";
}

}  // namespace
