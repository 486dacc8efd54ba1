// The active hint: a way of one step when the player stands in the
// destination, a new way when the player leaves the planned one, no hint
// from a close-up that is off the way though its room is on it, and a hint
// that is done without pointing when every target is hidden.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/log_capture.h"
#include "data_fixture.h"
#include "hom/core/hom_sys_opt.h"
#include "hom/data/item_data.h"
#include "hom/play/hom_state_services.h"
#include "hom/play/room/hom_room_crawler.h"
#include "hom/progress/hom_active_hint.h"
#include "room_fixture.h"

namespace active_hint_test {

using room_test::Journal;

// A room that writes down what it hints.
class HintRoom : public room_test::TestRoom {
 public:
  // The line goes into the shared journal, where the tests read it back with Lines("hint"), so a
  // hint shows as "hint vase".
  void HintItem(hom::HOMItem* item, int32_t) override { Journal().push_back("hint " + item->Name); }
};

// A hint whose ways run through the links file rather than a crawl.
class LinkedHint : public hom::HOMActiveHint {
 public:
  using HOMActiveHint::HOMActiveHint;

 protected:
  // The links come from the file that SetUp writes, so a hint can plan only after SetUp has run. A
  // failed load is recorded as a test failure, but the graph is still returned.
  hom::HOMRoomCrawler* MakeGraph() override {
    auto* graph = new hom::HOMRoomCrawler;
    EXPECT_TRUE(graph->LoadLinks("precache/links.lua"));
    return graph;
  }
};

// The player is in whatever room a test assigns here; the game state passed in is ignored, which
// is why Hint can pass a null one.
class FakeStates : public hom::HOMStateServices {
 public:
  hom::HOMRoom* room = nullptr;
  hom::HOMRoom* CurrentRoomOf(HOMGameState*) override { return room; }
};

class ActiveHintTest : public room_test::RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    // The defaults are shared by the whole process, so the old maker is kept here and put back in
    // TearDown.
    previousMaker_ = hom::HOMSysOpt::Defaults().room;
    hom::HOMSysOpt::Defaults().room = []() -> hom::HOMRoom* { return new HintRoom; };
    hom::HOMStateServices::Install(&states_);
    Rooms(
        "{ Name = 'a', File = 'rooms/a.lua' }, { Name = 'b', File = 'rooms/b.lua' },"
        " { Name = 'c', File = 'rooms/c.lua' }, { Name = 'z', File = 'rooms/z.lua' },"
        " { Name = 'cx', File = 'rooms/cx.lua' }");
    for (const char* room : {"a", "b", "c", "z", "cx"}) Write(std::string("rooms/") + room + ".lua", "Layers = {}");
    Write("infos/items.lua",
          "Items = { { Name = 'to_b' }, { Name = 'to_c' }, { Name = 'z_to_c' }, { Name = 'vase' },"
          " { Name = 'clock' } }");
    // The links are one-way: a to b to c, z to c, and c back to a. The close-up cx has no link at
    // all, so no planned way can contain it.
    Write("precache/links.lua",
          "RoomLinks = { DefaultSubgame = true,"
          " { Name = 'a', Exits = { { Name = 'b', FromItem = 'to_b' } } },"
          " { Name = 'b', Exits = { { Name = 'c', FromItem = 'to_c' } } },"
          " { Name = 'z', Exits = { { Name = 'c', FromItem = 'z_to_c' } } },"
          " { Name = 'c', Exits = { { Name = 'a' } } } }");
  }
  void TearDown() override {
    hom::HOMRoomCache& cache = hom::HOMRoomCache::Instance();
    // A room is released until the cache no longer holds it, so the count of earlier acquisitions
    // doesn't matter and nothing is left for the next test.
    for (hom::HOMRoom* room : rooms_)
      while (cache.Contains(room)) cache.ReleaseRoom(room);
    hom::HOMStateServices::Uninstall(&states_);
    hom::HOMSysOpt::Defaults().room = previousMaker_;
    RoomTest::TearDown();
  }
  // The room enters the cache on top; with the vase and the clock shown or
  // hidden.
  hom::HOMRoom* Enter(const char* name, bool vaseShown = true) {
    hom::HOMRoom* room = hom::HOMRoomCache::Instance().AcquireRoom(nullptr, false);
    EXPECT_TRUE(room->Load(name)) << name;
    for (const char* name : {"vase", "clock"}) {
      room_test::TestItem* item = AddItem(*room, name, 1);
      item->Info = hom::ItemData::Instance()->Find(name);
      // Only the vase can be shown. The clock stays hidden in every room, whatever the caller
      // passes.
      item->SetVisible(name[0] == 'v' && vaseShown);
    }
    rooms_.push_back(room);
    return room;
  }
  std::unique_ptr<hom::HOMActiveHint> Hint() { return std::make_unique<LinkedHint>(nullptr); }
  static std::string Path(const hom::HOMActiveHint& hint) {
    std::string out;
    // Names are joined by single blanks, so a way of three steps reads "a b c" and an empty way
    // gives an empty string.
    for (const auto& step : hint.GetPath()) out += (out.empty() ? "" : " ") + step.first->name;
    return out;
  }

  data_test::Policy policy_;
  FakeStates states_;
  std::vector<hom::HOMRoom*> rooms_;
  hom::HOMRoom* (*previousMaker_)() = nullptr;
};

TEST_F(ActiveHintTest, StartingInTheDestinationGivesAOneStepWayAndTheFirstTimedTickHints) {
  states_.room = Enter("c");
  auto hint = Hint();
  ASSERT_TRUE(hint->Start("c", "vase, clock"));
  EXPECT_EQ(Path(*hint), "c");
  hint->Tick(0.0f);
  EXPECT_TRUE(Lines("hint").empty()) << "no time passed";
  hint->Tick(0.1f);
  EXPECT_EQ(Lines("hint"), (std::vector<std::string>{"hint vase"})) << "the hidden clock is no candidate";
  EXPECT_TRUE(hint->IsDone());
}

TEST_F(ActiveHintTest, LeavingThePlannedWayPlansAgainFromWhereThePlayerIs) {
  states_.room = Enter("a");
  auto hint = Hint();
  ASSERT_TRUE(hint->Start("c", "vase"));
  EXPECT_EQ(Path(*hint), "a b c");
  hint->Tick(0.1f);
  EXPECT_EQ(hint->GetStep(), 0);
  EXPECT_TRUE(hint->IsOnPath());
  // Room z is not on "a b c", so the next tick has to plan again.
  states_.room = Enter("z");
  hint->Tick(0.1f);
  EXPECT_EQ(Path(*hint), "z c") << "a new way from the room off the old one";
  hint->Tick(0.1f);
  EXPECT_EQ(hint->GetStep(), 0);
  EXPECT_FALSE(hint->IsDone());
  // Room c is the second step of the new way and its destination, so the vase is pointed at here
  // and not in z.
  states_.room = Enter("c");
  hint->Tick(0.1f);
  EXPECT_EQ(Lines("hint"), (std::vector<std::string>{"hint vase"}));
}

TEST_F(ActiveHintTest, ACloseUpOffTheWayCountsItsRoomsStepButGivesNoHint) {
  hom::HOMRoom* c = Enter("c");
  states_.room = c;
  auto hint = Hint();
  ASSERT_TRUE(hint->Start("c", "vase"));
  // Entering puts cx on top of the cache while the player's room stays c. The step is therefore
  // counted from c, while IsOnPath answers for the close-up.
  Enter("cx");
  hint->Tick(0.1f);
  EXPECT_EQ(hint->GetStep(), 0) << "the room under the close-up";
  EXPECT_FALSE(hint->IsOnPath());
  EXPECT_TRUE(Lines("hint").empty());
  EXPECT_FALSE(hint->IsDone());
}

TEST_F(ActiveHintTest, EveryTargetHiddenEndsTheHintWithoutPointingAndUnknownNamesAreLogged) {
  testing_util::LogCapture log;
  states_.room = Enter("c", false);
  auto hint = Hint();
  // The semicolon separates targets as the comma does. An unknown target is logged but does not
  // make Start fail, whereas an unknown destination, as below, does.
  ASSERT_TRUE(hint->Start("c", "vase; ghost"));
  EXPECT_TRUE(log.Contains("Item data does not exist: ghost"));
  hint->Tick(0.1f);
  EXPECT_TRUE(hint->IsDone());
  EXPECT_TRUE(Lines("hint").empty());
  EXPECT_FALSE(Hint()->Start("attic", "vase"));
  EXPECT_TRUE(log.Contains("Room data does not exist: attic"));
}

}  // namespace active_hint_test
