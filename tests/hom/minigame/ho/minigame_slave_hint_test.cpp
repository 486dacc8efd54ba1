// The hidden-object hint targets: the hint records and their calls, and the
// slave activators, which point a hint at the door to a sub-scene while a
// wanted item lies behind it. The list minigame is a test double over a real
// room and real design tables.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/log_capture.h"
#include "common/temp_dir.h"
#include "hom/data_fixture.h"
#include "hom/data/item_data.h"
#include "hom/data/minigame_data.h"
#include "hom/data/prerequisite_data.h"
#include "hom/minigame/ho/hom_ho_hint_info.h"
#include "hom/room_fixture.h"

namespace slave_hint_test {

// Stands in for the list that asks for hints: a test sets what it wants and what its interface
// refuses, and the finder sees nothing else of the list's contents.
class FakeList : public hom::HOMMinigameHO {
 public:
  FakeList() : HOMMinigameHO(nullptr) {}
  bool CheckFinished() override { return false; }
  void UpdateUI() override {}
  void Solve() override {}
  // Its record of the minigames table as it is now.
  void SetName(const std::string& record) {
    // The record is looked up by name again on each call, so this has to be repeated after the
    // minigames table is reloaded.
    name = record;
    info = hom::MinigameData::Instance()->Find(name);
  }
  // Compares names only. Both flags are ignored and the group output is never written, and the
  // item must not be null because its name is read.
  bool IsRecordListed(const hom::ItemInfo* item, bool, bool, const hom::ItemGroupInfo**) override {
    for (const std::string& w : wanted)
      if (w == item->name) return true;
    return false;
  }
  // Until a test sets a refused name, every named item is accepted.
  bool UIHasEntry(const std::string& item) override { return item != refused; }
  std::string name = "desk_ho";
  std::vector<std::string> wanted = {"coin"};
  std::string refused;
};

class SlaveHintTest : public room_test::RoomTest {
 protected:
  // Each table is written before its Load, and the room is loaded after the tables are in place.
  // The list gets its room pointer last, once the room has loaded.
  void SetUp() override {
    RoomTest::SetUp();
    Rooms("{ Name = 'desk', File = 'rooms/desk.lua' }, { Name = 'drawer', File = 'rooms/drawer.lua' }");
    Write("rooms/desk.lua",
          "Layers = { { Name = 'drawer_door[test]', X = 0, Y = 0, Width = 10, Height = 10 },"
          " { Name = 'box_lid[test]', X = 0, Y = 0, Width = 10, Height = 10 } }");
    Write("rooms/drawer.lua",
          "Layers = { { Name = 'coin[test]', X = 0, Y = 0, Width = 10, Height = 10 },"
          " { Name = 'ring[test]', X = 0, Y = 0, Width = 10, Height = 10 } }");
    Write("infos/items.lua",
          "Items = { { Name = 'coin', IsVisible = true }, { Name = 'ring', IsVisible = false },"
          " { Name = 'drawer_door', IsVisible = true, IsActive = true },"
          " { Name = 'box_lid', IsVisible = true, IsActive = true } }");
    Minigames("");
    Write("infos/slave_activators.lua",
          "SlaveActivators = {"
          " { Name = 'desk_ho', Item = 'drawer_door', Minigame = 'drawer_ho', HintID = 'HINT_DRAWER' },"
          " { Name = 'desk_ho', Item = 'box_lid', Minigame = 'box_ho', HintID = 'HINT_BOX', IgnoreItems = true },"
          " { Name = '', Item = 'x', Minigame = 'y' } }");
    hom::ItemData::Instance()->Load();
    hom::HOSlaveActivatorData::Instance().Load();
    ASSERT_TRUE(room.Load("desk"));
    list.room = &room;
  }
  // The extra text lands inside the drawer_ho row, so it must start with a comma, as in ",
  // Parameters = 'FindHidden'". The two slaves name their keyword in differently spelled fields,
  // and the tests expect either to end its slave's hints.
  void Minigames(const std::string& drawerExtra) {
    Write("infos/minigames.lua",
          "Minigames = { { Name = 'desk_ho', Type = 'ho_normal', Room = 'desk' },"
          " { Name = 'drawer_ho', Type = 'ho_normal', Room = 'drawer', CompletionKeyword = 'drawer_done'" +
              drawerExtra + " },"
          " { Name = 'box_ho', Type = 'ho_normal', Room = 'drawer', CompletedKeyword = 'box_done' } }");
    hom::MinigameData::Instance()->Load();
    // Gives the list its record from the table just loaded in place of the one it held before.
    list.SetName(list.name);
  }
  // Turns each hint into "item:id" in the order collected, so one comparison checks content, order
  // and count. The collector's own answer goes into the collected field, which therefore speaks of
  // the latest call only.
  std::vector<std::string> Hints(bool autoDetect = false) {
    std::vector<hom::HOSlaveHint> out;
    collected = hom::HOSlaveActivatorData::Instance().CollectSlaveHints(&list, out, autoDetect);
    std::vector<std::string> ids;
    for (const hom::HOSlaveHint& hint : out) ids.push_back(hint.item->Name + ":" + hint.hintId);
    return ids;
  }

  // The order of these fields matters: the store is built from the folder's path, and the list
  // points at the room, so it is declared after it and destroyed before it.
  testing_util::TempDir folder;
  data_test::KeywordStore store{folder.Path()};
  room_test::TestRoom room;
  FakeList list;
  bool collected = false;
};

TEST_F(SlaveHintTest, ActivatorsPointAtSlavesThatStillHoldAWantedItem) {
  EXPECT_EQ(Hints(), (std::vector<std::string>{"drawer_door:HINT_DRAWER", "box_lid:HINT_BOX"}));
  EXPECT_TRUE(collected);
  // The box holds nothing wanted, but counts while it is not completed.
  list.wanted = {"ring"};
  // The ring does lie in the drawer's room, but its item row makes it invisible, so the drawer
  // slave has nothing to offer.
  EXPECT_EQ(Hints(), std::vector<std::string>{"box_lid:HINT_BOX"});
  store.Set("box_done");
  EXPECT_EQ(Hints(), std::vector<std::string>{});
  // True with no hints means that the list has activators, even though none of them has anything
  // to point at.
  EXPECT_TRUE(collected);
}

TEST_F(SlaveHintTest, ACompletedSlaveAndAnUnreachableActivatorGiveNoHint) {
  store.Set("drawer_done, box_done");
  EXPECT_EQ(Hints(), std::vector<std::string>{});
  // The [0] takes both keywords back. Were the slaves still completed, the empty result below
  // would say nothing about the activators.
  store.Set("drawer_done[0], box_done[0]");
  // One activator is made invisible and the other inactive, so the empty result shows that either
  // state alone rules an item out.
  room.FindItem("drawer_door")->Visible = false;
  room.FindItem("box_lid")->Active = false;
  EXPECT_EQ(Hints(), std::vector<std::string>{});
  EXPECT_TRUE(collected);
}

TEST_F(SlaveHintTest, HiddenItemsCountOnlyWhereTheSlaveFindsHidden) {
  list.wanted = {"ring"};
  // The two calls differ only in the last argument: with true the slave's own options decide
  // whether the hidden ring counts, with false it counts anyway.
  EXPECT_FALSE(hom::HOItemFinder::HasFindableItem("drawer_ho", &list, false, true));
  EXPECT_TRUE(hom::HOItemFinder::HasFindableItem("drawer_ho", &list, false, false));
  // The finder is given the slave by name, so the reloaded record with its new option takes effect
  // without rebuilding anything else.
  Minigames(", Parameters = 'FindHidden'");
  EXPECT_TRUE(hom::HOItemFinder::HasFindableItem("drawer_ho", &list, false, true));
  // The list's interface refusing the item leaves nothing to find.
  list.refused = "ring";
  EXPECT_FALSE(hom::HOItemFinder::HasFindableItem("drawer_ho", &list, false, true));
  testing_util::LogCapture log;
  EXPECT_FALSE(hom::HOItemFinder::HasFindableItem("attic_ho", &list, true, true));
  EXPECT_TRUE(log.Contains("attic_ho: minigame does not exist!!"));
}

TEST_F(SlaveHintTest, AListWithoutActivatorsAnswersFalse) {
  // box_ho appears in the activator table only as a target, never as the list a row belongs to, so
  // no row applies to it.
  list.SetName("box_ho");
  EXPECT_EQ(Hints(), std::vector<std::string>{});
  EXPECT_FALSE(collected);
  // This list never gets a room, so even with detection switched on there is nothing to crawl and
  // the answer is false.
  FakeList roomless;
  std::vector<hom::HOSlaveHint> out;
  EXPECT_FALSE(hom::HOSlaveActivatorData::Instance().CollectSlaveHints(&roomless, out, true));
}

// With automatic detection the list's room is crawled one step: the drawer
// door, whose use starts the drawer's scene, opens the minigames that play in
// the drawer's room, without a row of the table. It is hinted once while
// one of them still holds something wanted; the box lid leads nowhere.
TEST_F(SlaveHintTest, AutomaticDetectionFindsTheDoorsOfTheRoomsLinksToOtherMinigames) {
  Write("infos/items.lua",
        "Items = { { Name = 'coin', IsVisible = true }, { Name = 'ring', IsVisible = false },"
        " { Name = 'drawer_door', IsVisible = true, IsActive = true, OnUse = 'START_MINIGAME[drawer_ho]' },"
        " { Name = 'box_lid', IsVisible = true, IsActive = true } }");
  // The only row belongs to another list, which leaves desk_ho with no activators of its own, and
  // any hint below must come from detection.
  Write("infos/slave_activators.lua", "SlaveActivators = { { Name = 'other_ho', Item = 'x', Minigame = 'y' } }");
  hom::ItemData::Instance()->Load();
  hom::HOSlaveActivatorData::Instance().Load();
  EXPECT_EQ(Hints(false), std::vector<std::string>{});
  EXPECT_FALSE(collected) << "without detection the list has no activators";
  // A detected door has no table row to take a hint id from, so nothing follows the colon.
  EXPECT_EQ(Hints(true), std::vector<std::string>{"drawer_door:"});
  EXPECT_TRUE(collected);
  store.Set("drawer_done");
  // box_ho is still open and the wanted coin is visible in its room, so the same door stays worth
  // a hint until box_done is set too.
  EXPECT_EQ(Hints(true), std::vector<std::string>{"drawer_door:"}) << "the box's scene plays there too";
  store.Set("box_done");
  EXPECT_EQ(Hints(true), std::vector<std::string>{});
  EXPECT_TRUE(collected) << "the door is still an activator";

  // An item the table names keeps the table's row.
  store.Set("drawer_done[0], box_done[0]");
  Write("infos/slave_activators.lua",
        "SlaveActivators = { { Name = 'desk_ho', Item = 'drawer_door', Minigame = 'drawer_ho', HintID = 'HINT_DRAWER' "
        "} }");
  hom::HOSlaveActivatorData::Instance().Load();
  // Detection would find this door as well, but it is listed once, with the row's id and not the
  // empty one.
  EXPECT_EQ(Hints(true), std::vector<std::string>{"drawer_door:HINT_DRAWER"});
}

TEST_F(SlaveHintTest, HintRecordsCallTheirKindsOperationWithTheirPayload) {
  // Static, so that the lambdas below can reach it without a capture; it is cleared first because
  // its contents would outlive one run of the test.
  static std::vector<std::string> calls;
  calls.clear();
  hom::HOSlaveHint hint{room.FindItem("drawer_door"), "HINT_DRAWER"};
  hom::HOHintInfoSlave slave(
      hint, &list, [](hom::HOMMinigameHO* m, const hom::HOSlaveHint& h, std::unique_ptr<hom::HOMGameItem>* o) {
        calls.push_back(m->GetName() + " " + h.hintId + (o ? " query" : ""));
      });
  // Only the first item is filled in and the second is left unset, which is what the callback
  // reports as "alone".
  hom::HOMRoom::HintRecord record;
  record.first = room.FindItem("drawer_door");
  hom::HOHintInfoCombi combi(
      record, &list, [](hom::HOMMinigameHO*, const hom::HOMRoom::HintRecord& r, std::unique_ptr<hom::HOMGameItem>*) {
        calls.push_back(r.first->Name + (r.second ? "+" : " alone"));
      });
  hom::HOHintInfoSingle single(room.FindItem("drawer_door"), &list, nullptr);
  EXPECT_EQ(slave.kind, hom::HOHintInfo::kSlave);
  EXPECT_EQ(combi.kind, hom::HOHintInfo::kCombi);
  EXPECT_EQ(single.priority, 0);
  std::unique_ptr<hom::HOMGameItem> out;
  // A non-null output pointer reaches the callback and adds " query" to the recorded text.
  slave.Execute(&out);
  combi.Execute(nullptr);
  single.Execute(nullptr);  // no callback: nothing
  EXPECT_EQ(calls, (std::vector<std::string>{"desk_ho HINT_DRAWER query", "drawer_door alone"}));
}

}  // namespace slave_hint_test
