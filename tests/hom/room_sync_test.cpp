// The room's animation sync groups: the 1/30 s tolerance, the first visible
// animated member as the reference (handed over while it is hidden), a
// paused frame, members deleted or added twice, the joins the room refuses,
// the join through the item record's Properties, and the groups' end with
// the room's deactivation and unload.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "hom/play/item/hom_item_registry.h"
#include "hom/play/room/hom_anim_sync_set.h"
#include "hom/play/room/hom_room_item_calls.h"
#include "room_fixture.h"

namespace room_test {

namespace {

// A test item whose animation time a test sets; it counts the times the
// group set it.
class ClockItem : public TestItem {
 public:
  using TestItem::TestItem;
  // A false leaves both outputs as they were and makes the group pass over the item. Either
  // pointer may be null.
  bool GetAnimTime(float* outLength, float* outTime) override {
    if (!animated) return false;
    if (outLength) *outLength = 2.0f;
    if (outTime) *outTime = time;
    return true;
  }
  void SetAnimTime(float t) override {
    // The limit of 2.0 is the length GetAnimTime reports. Tests write time directly, so sets
    // counts only what the group did.
    time = std::clamp(t, 0.0f, 2.0f);
    ++sets;
  }
  float time = 0.0f;
  bool animated = true;
  int sets = 0;
};

class RoomSyncTest : public RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    room_ = std::make_unique<TestRoom>();
  }
  // The room and its items go while the design tables still stand.
  void TearDown() override {
    room_.reset();
    RoomTest::TearDown();
  }
  ClockItem* Clock(const std::string& name, float time) {
    auto* item = new ClockItem(room_.get());
    item->Name = name;
    item->time = time;
    // The room's list owns the item from here on, so tests do not delete it.
    room_->GetItems().Add(item);
    return item;
  }
  hom::HOMAnimSyncSet::SyncGroup* Group(const std::string& name) {
    // Null both when the room has no set yet and when the set has no such group.
    return room_->GetSyncSet() ? room_->GetSyncSet()->FindGroup(name) : nullptr;
  }

  std::unique_ptr<TestRoom> room_;
};

TEST_F(RoomSyncTest, DriftWithinAThirtiethOfASecondIsLeftAlone) {
  // The times are 0.02 s apart, under the 1/30 s (about 0.033) that is let pass. The 0.55 set
  // further down makes it 0.05 s, which is over.
  ClockItem* a = Clock("a", 0.50f);
  ClockItem* b = Clock("b", 0.52f);
  EXPECT_EQ(room_->GetSyncSet(), nullptr) << "made with the first join";
  room_->AddSyncItem(a, "clocks");
  room_->AddSyncItem(b, "Clocks");
  ASSERT_NE(room_->GetSyncSet(), nullptr);
  EXPECT_EQ(room_->GetSyncSet()->GroupCount(), 1) << "group names ignore case";
  room_->Tick(0.016f);
  EXPECT_FLOAT_EQ(b->time, 0.52f);
  EXPECT_EQ(b->sets, 0);
  b->time = 0.55f;
  room_->Tick(0.016f);
  EXPECT_FLOAT_EQ(b->time, 0.50f) << "0.05 s apart: set to the reference";
  EXPECT_EQ(a->sets, 0) << "the reference is never set";
  EXPECT_FLOAT_EQ(Group("clocks")->lastReference, 0.50f);
  EXPECT_LT(Group("clocks")->pendingReference, 0.0f);
}

TEST_F(RoomSyncTest, AHiddenReferenceHandsOverAndTakesBackOnShowing) {
  ClockItem* still = Clock("still", 0.0f);
  still->animated = false;
  ClockItem* a = Clock("a", 0.20f);
  ClockItem* b = Clock("b", 1.00f);
  ClockItem* c = Clock("c", 1.50f);
  // The order of joining decides who leads: still is passed over as it has no animation, a is
  // hidden, so b leads at 1.00 and c moves from 1.50 to it.
  for (ClockItem* item : {still, a, b, c}) room_->AddSyncItem(item, "clocks");
  a->Visible = false;
  room_->Tick(0.016f);
  EXPECT_FLOAT_EQ(c->time, 1.00f) << "the second member is the reference meanwhile";
  EXPECT_FLOAT_EQ(a->time, 0.20f) << "the hidden one keeps its own time";
  EXPECT_EQ(still->sets, 0) << "a member without animation is neither reference nor changed";
  a->Visible = true;
  room_->Tick(0.016f);
  EXPECT_FLOAT_EQ(b->time, 0.20f) << "shown again, the first member leads in the same frame";
  EXPECT_FLOAT_EQ(c->time, 0.20f);
  EXPECT_EQ(a->sets, 0);
  EXPECT_EQ(still->sets, 0);
}

TEST_F(RoomSyncTest, APausedFrameChangesNothing) {
  ClockItem* a = Clock("a", 0.5f);
  ClockItem* b = Clock("b", 0.9f);
  room_->AddSyncItem(a, "clocks");
  room_->AddSyncItem(b, "clocks");
  // The gap of 0.4 s is far over the tolerance, so only the zero time step can be what holds the
  // group back.
  room_->Tick(0.0f);
  EXPECT_FLOAT_EQ(b->time, 0.9f);
  EXPECT_EQ(b->sets, 0);
  room_->Tick(0.016f);
  EXPECT_FLOAT_EQ(b->time, 0.5f);
}

TEST_F(RoomSyncTest, MembersAreKeptOnceAndForgottenWhenDeletedOrDestroyed) {
  ClockItem* a = Clock("a", 0.1f);
  ClockItem* b = Clock("b", 0.3f);
  room_->AddSyncItem(a, "clocks");
  room_->AddSyncItem(a, "clocks");
  room_->AddSyncItem(b, "clocks");
  hom::HOMAnimSyncSet::SyncGroup* group = Group("clocks");
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->items.size(), 2u) << "the same item twice is a member once";

  // Deleted at run time: the room moves it out and the group forgets it
  // before its update.
  a->SetDeleted(true);
  room_->Tick(0.016f);
  EXPECT_EQ(group->items, (std::vector<hom::HOMItem*>{b}));
  // The two were 0.2 s apart, so b would have been set to 0.1 had a still led the group in this
  // tick.
  EXPECT_EQ(b->sets, 0) << "the deleted item led nothing";

  // Made for this room but not added to its items, so the test has to delete it. The group holds
  // plain pointers, and one left behind would dangle.
  auto* loose = new ClockItem(room_.get());
  room_->AddSyncItem(loose, "clocks");
  EXPECT_EQ(group->items.size(), 2u);
  delete loose;
  EXPECT_EQ(group->items, (std::vector<hom::HOMItem*>{b})) << "a destroyed item leaves its group";
}

TEST_F(RoomSyncTest, TheRoomRefusesJoinsItCannotKeep) {
  TestRoom other;
  ClockItem* stranger = new ClockItem(&other);
  other.GetItems().Add(stranger);
  ClockItem* a = Clock("a", 0.1f);
  // No item, no group name, an item of another room: none of these joins may even create the set.
  room_->AddSyncItem(nullptr, "clocks");
  room_->AddSyncItem(a, "");
  room_->AddSyncItem(stranger, "clocks");
  EXPECT_EQ(room_->GetSyncSet(), nullptr);
}

TEST_F(RoomSyncTest, TheRecordsSyncPropertyJoinsAndTheRoomsEndClearsTheGroups) {
  Write("infos/items.lua", R"(Items = {
    { Name = "clock_a", IsVisible = true, IsActive = true, Properties = "sync['wall']" },
    { Name = "clock_b", IsVisible = true, IsActive = true, Properties = "sync['wall']" },
    { Name = "plain", IsVisible = true, IsActive = true },
  })");
  hom::RoomItemCalls calls;
  // Init finds the item's record and joins the group while these calls are installed. They are
  // taken out before calls goes out of scope, since the installed pointer leads to it.
  hom::HOMItemRoomCalls::Install(&calls);
  for (const char* name : {"clock_a", "clock_b", "plain"}) {
    auto* item = new ClockItem(room_.get());
    room_->GetItems().Add(item);
    item->Init(name, "", 0, 0, 10, 10, 0, "");
    EXPECT_NE(item->Info, nullptr) << name;
  }
  hom::HOMItemRoomCalls::Uninstall(&calls);
  ASSERT_NE(Group("wall"), nullptr);
  // The plain record has no Properties, so the third item joins nothing.
  EXPECT_EQ(Group("wall")->items.size(), 2u);
  EXPECT_EQ(room_->GetSyncSet()->GroupCount(), 1);

  room_->Deactivate();
  ASSERT_NE(room_->GetSyncSet(), nullptr);
  EXPECT_EQ(room_->GetSyncSet()->GroupCount(), 0) << "a deactivated room keeps no groups";
  // Deactivating empties the set but keeps the object. A new join gives Unload a group to clear,
  // and Unload takes the set itself away.
  room_->AddSyncItem(room_->GetItems().items[0], "wall");
  room_->Unload();
  EXPECT_EQ(room_->GetSyncSet(), nullptr);
}

}  // namespace

}  // namespace room_test
