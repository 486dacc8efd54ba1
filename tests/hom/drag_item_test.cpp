// The item held on the cursor: its large icon by the item's IconType, the
// flight back into its slot, the lock a minigame puts on it, and the room
// item it finds under the pointer (the connected items, the area vote of a
// dragged item, the wider touch retry).

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/input_mouse.h"
#include "common/data_root.h"
#include "common/temp_dir.h"
#include "core/screen_metrics.h"
#include "data_fixture.h"
#include "gfx/gfx_fixture.h"
#include "hom/core/hom_sys_opt.h"
#include "hom/data/design_table.h"
#include "hom/data/item_data.h"
#include "hom/progress/hom_drag_item.h"
#include "hom/progress/hom_inventory.h"
#include "hom/progress/hom_progress_answers.h"
#include "room_fixture.h"
#include "tools/png_file.h"
#include "ui/ui_hit_size.h"
#include "ui/ui_widget.h"

namespace drag_item_test {

using room_test::TestItem;
using room_test::TestRoom;

// SetUp writes this Lua text as infos/items.lua. Gem and ring give no IconType and show as plain
// pictures, while puppet and film name other kinds. Door alone lists connections, and the order
// "left, right" decides a tie between the two.
constexpr const char* kItems = R"(Items = {
  { Name = "gem", IsInventory = true },
  { Name = "ring", IsInventory = true },
  { Name = "puppet", IsInventory = true, IconType = "biped" },
  { Name = "film", IsInventory = true, IconType = "video" },
  { Name = "door", IsVisible = true, IsActive = true, Connections = "left, right" },
  { Name = "left", IsVisible = true, IsActive = true },
  { Name = "right", IsVisible = true, IsActive = true },
  { Name = "far", IsVisible = true, IsActive = true },
  { Name = "bead", IsVisible = true, IsActive = true },
  { Name = "a", IsVisible = true, IsActive = true },
  { Name = "b", IsVisible = true, IsActive = true },
  { Name = "c", IsVisible = true, IsActive = true },
  { Name = "wand", IsVisible = true, IsActive = true },
})";

// Icons are picture files (the renderer reads them from the working
// folder, a fresh one for each test); touch is a switch.
class Policy : public hom::HOMSysOpt {
 public:
  // Read afresh on every IsTouchInput call, so a test can flip it between cases of one loop.
  bool touch = false;
  // The name must match the pictures SetUp writes: "gem" gives drag_test_gem_lg.png. Only gem and
  // ring get such a file.
  std::string GetLargeIconName(const std::string& name) override { return "drag_test_" + name + "_lg.png"; }
  bool IsTouchInput() override { return touch; }
};

class DragTest : public gfx_test::RendererTest {
 protected:
  void SetUp() override {
    RendererTest::SetUp();
    // The tests turn pixels into screen fractions with this size: 128 / 1280 and 64 / 640 are both
    // 0.1. Another size here would break the expected icon sizes and flight positions.
    Open(1280, 640);
    util::ScreenMetrics::Instance().Update(1280, 640);
    // Drops tables an earlier test may have loaded, so the lookups of this test work from the two
    // files written next.
    hom::DestroyDesignTables();
    data_.Write("infos/items.lua", kItems);
    data_.Write("infos/combinations.lua", R"(Combinations = { { ItemA = "wand", ItemB = "a" } })");
    // The gem's icon is 128 x 64 pixels: a tenth of the screen both ways.
    ASSERT_TRUE(tools::WritePng("drag_test_gem_lg.png", std::vector<uint32_t>(128 * 64, 0xFF30C060u), 128, 64));
    ASSERT_TRUE(tools::WritePng("drag_test_ring_lg.png", std::vector<uint32_t>(128 * 64, 0xFFC0C030u), 128, 64));
    input::Mouse::Instance().ResetState();
    hom::HOMInventory::ForgetSlotCount();
    // Two slots along the bottom.
    for (int i = 1; i <= 2; ++i) {
      // The names count from 1, while GetSlot counts from 0. Slot 1 covers 0.2 to 0.3 across and
      // 0.8 to 0.9 down, so its centre is (0.25, 0.85); slot 2 starts at 0.4 across.
      const std::string name = "inv_slot" + std::to_string(i);
      auto* slot = new ui::UIWidget(name);
      panel_.AddChild(slot);
      slot->SetAbsPos({0.2f * static_cast<float>(i), 0.8f});
      slot->SetSize({0.1f, 0.1f});
      auto* icon = new ui::UIWidget(name + "_icon");
      slot->AddChild(icon);
      icon->SetAbsPos({0.2f * static_cast<float>(i), 0.8f});
      icon->SetSize({0.1f, 0.1f});
    }
  }
  // The cursor item, inventory, mouse, tables, metrics and smallest hit size are shared by the
  // whole process, so what a test leaves in them would otherwise reach the next one.
  void TearDown() override {
    hom::HOMDragItem::Destroy();
    hom::HOMInventory::ResetDefault();
    hom::HOMInventory::ForgetSlotCount();
    ui::minHitSize = 0;
    input::Mouse::Instance().ResetState();
    hom::DestroyDesignTables();
    util::ScreenMetrics::Instance().Reset();
  }
  hom::HOMInventory& Inventory() { return *hom::HOMInventory::Instance(); }
  hom::HOMDragItem& Drag() { return *hom::HOMDragItem::Instance(); }
  // The item must have been added to the inventory first, because the entry found is used without
  // a null check. That is why the tests guard AddItem with ASSERT_TRUE.
  const hom::ItemInfo* Info(const char* name) { return Inventory().FindEntry(name)->item; }
  static void PointAt(float x, float y) { input::Mouse::Instance().OnMove({x, y}); }
  // Puts an item at rest in the room: home and current placement are equal, as are base and
  // current layer. The position is the top left corner. The pointer returned lets a test change
  // the item's flags or record afterwards.
  TestItem* Add(TestRoom& room, const char* name, math::Vec2 pos, math::Vec2 size, int32_t layer = 10) {
    auto* item = new TestItem(&room);
    item->Name = name;
    item->Info = hom::ItemData::Instance()->Find(name);
    item->Position = item->HomePosition = pos;
    item->Size = item->HomeSize = size;
    item->Layer = item->BaseLayer = layer;
    room.GetItems().Add(item);
    return item;
  }

  // The icons are written here and go with it, also after a failed test.
  gfx_test::WorkingFolder folder_;
  // Members are destroyed in reverse order, so the working folder above outlives the data root,
  // the policy and the panel.
  testing_util::DataRoot data_;
  Policy policy_;
  ui::UIWidget panel_{"panel"};
};

TEST_F(DragTest, TheHeldItemShowsItsIconByItsIconTypeAndLeavesItsSlot) {
  Inventory().Init(&panel_, 0);
  for (const char* name : {"gem", "puppet", "film"}) ASSERT_TRUE(Inventory().AddItem(name, true, 1));
  Drag().PickUp(Info("gem"));
  EXPECT_EQ(Drag().GetHeld(), Info("gem"));
  EXPECT_EQ(Drag().GetVisualKind(), 1) << "an image";
  EXPECT_NEAR(Drag().GetVisualSize().x, 0.1f, 1e-5f);
  EXPECT_NEAR(Drag().GetVisualSize().y, 0.1f, 1e-5f);
  EXPECT_TRUE(Inventory().FindEntry("gem")->held);
  // One gem owned less the one held leaves 0.
  EXPECT_EQ(hom::InventorySlot::ShownCount(Inventory().FindEntry("gem")), 0) << "its slot shows one less";
  Drag().PickUp(Info("gem"));
  EXPECT_TRUE(Drag().GetReturns().empty()) << "the item already held: nothing happens";

  // Picking up the puppet sends the gem flying. That flight is cleared below, so the later count
  // covers the puppet alone.
  Drag().PickUp(Info("puppet"));
  EXPECT_EQ(Drag().GetVisualKind(), 2) << "a bone animation";
  Drag().ClearReturns();
  // A video icon that is not there: nothing to fly back, the item shows in
  // its slot at once.
  Drag().PickUp(Info("film"));
  EXPECT_EQ(Drag().GetVisualKind(), 0);
  const size_t flying = Drag().GetReturns().size();  // the puppet's
  // With no visual there is no flight to wait for, so the held flag clears within the release
  // itself; for a flying item it stays set until landing.
  Drag().Release(true, false);
  EXPECT_EQ(Drag().GetReturns().size(), flying);
  EXPECT_FALSE(Inventory().FindEntry("film")->held);
  EXPECT_EQ(Drag().GetHeld(), nullptr);
}

TEST_F(DragTest, ASecondPickUpSendsTheFirstBackToItsSlotInHalfASecond) {
  Inventory().Init(&panel_, 0);
  ASSERT_TRUE(Inventory().AddItem("gem", true, 1));
  ASSERT_TRUE(Inventory().AddItem("ring", true, 1));
  PointAt(0.7f, 0.3f);
  Drag().PickUp(Info("gem"));
  Drag().PickUp(Info("ring"));
  EXPECT_EQ(Drag().GetHeld(), Info("ring"));
  ASSERT_EQ(Drag().GetReturns().size(), 1u);
  // This plain pointer is good only while the flight is in the list. The last Tick removes the
  // entry, so nothing may read it after that.
  const hom::HOMDragItem::RETURN_ITEM* flying = Drag().GetReturns().front().get();
  EXPECT_EQ(flying->item, Info("gem"));
  // From the pointer to the gem's slot centre (0.25, 0.85), each less half
  // the icon's size.
  const math::Vec2 start(0.65f, 0.25f), end(0.2f, 0.8f);
  EXPECT_NEAR(flying->start.x, start.x, 1e-5f);
  EXPECT_NEAR(flying->start.y, start.y, 1e-5f);
  EXPECT_NEAR(flying->end.x, end.x, 1e-5f);
  EXPECT_NEAR(flying->end.y, end.y, 1e-5f);
  EXPECT_FLOAT_EQ(flying->counter.start, 0.5f);
  EXPECT_TRUE(Inventory().FindEntry("gem")->held) << "not in its slot while it flies";

  // 0.125 of 0.5 seconds is a quarter, which puts the icon at (0.5375, 0.3875).
  Drag().Tick(0.125f);
  math::Vec2 at = Drag().GetReturnPosition(flying);
  EXPECT_NEAR(at.x, start.x + (end.x - start.x) * 0.25f, 1e-4f) << "a quarter of the way";
  EXPECT_NEAR(at.y, start.y + (end.y - start.y) * 0.25f, 1e-4f);
  // Ticks add up: 0.375 of 0.5 seconds is three quarters, at (0.3125, 0.6625).
  Drag().Tick(0.25f);
  at = Drag().GetReturnPosition(flying);
  EXPECT_NEAR(at.x, start.x + (end.x - start.x) * 0.75f, 1e-4f) << "three quarters";
  EXPECT_NEAR(at.y, start.y + (end.y - start.y) * 0.75f, 1e-4f);
  Drag().Render({0.0f, 0.0f}, 1.0f);
  EXPECT_TRUE(Drag().IsBusy());
  // The total becomes 0.501 seconds, just past the end, so the landing does not hang on float
  // rounding at exactly 0.5.
  Drag().Tick(0.126f);
  EXPECT_TRUE(Drag().GetReturns().empty()) << "landed after half a second";
  EXPECT_FALSE(Inventory().FindEntry("gem")->held) << "and shown in its slot";
}

TEST_F(DragTest, AReturnToASlotNotShownOrRightOverItEndsAtTheNextTick) {
  Inventory().Init(&panel_, 1);
  ASSERT_TRUE(Inventory().AddItem("gem", true, 1));
  ASSERT_TRUE(Inventory().AddItem("ring", true, 1));
  // The second argument of Init is the first entry shown. Starting at 1 puts the ring in slot 0
  // and leaves the gem without a slot to fly to.
  ASSERT_EQ(Inventory().GetSlot(0)->entry, Inventory().FindEntry("ring")) << "the gem is scrolled away";
  PointAt(0.5f, 0.3f);
  Drag().PickUp(Info("gem"));
  Drag().Release(true, true);
  ASSERT_EQ(Drag().GetReturns().size(), 1u);
  // The release still lists a return, but with its time already below zero. The next Tick, however
  // short, ends it and clears the held flag.
  EXPECT_LT(Drag().GetReturns().front()->counter.remaining, 0.0f);
  Drag().Tick(0.001f);
  EXPECT_TRUE(Drag().GetReturns().empty());
  EXPECT_FALSE(Inventory().FindEntry("gem")->held);

  // Over its own slot the icon has no way to fly.
  PointAt(0.25f, 0.85f);
  // The ring sits in slot 0, whose centre is the pointer's position, so the flight would start and
  // end at (0.2, 0.8).
  Drag().PickUp(Info("ring"));
  Drag().Release(true, true);
  ASSERT_EQ(Drag().GetReturns().size(), 1u);
  EXPECT_LT(Drag().GetReturns().front()->counter.remaining, 0.0f);
}

TEST_F(DragTest, ALockedItemStaysOnTheCursorWhileTheInventoryHoldsIt) {
  Inventory().Init(&panel_, 0);
  ASSERT_TRUE(Inventory().AddItem("gem", true, 1));
  Drag().PickUp(Info("gem"));
  Drag().locked = true;
  Drag().Release(true, true);
  EXPECT_EQ(Drag().GetHeld(), Info("gem")) << "locked: the release is refused";
  EXPECT_TRUE(Drag().GetReturns().empty());
  // The lock lasts only while the inventory has the item. Using up the single gem lets the next
  // release through, and that release also resets the flag.
  EXPECT_TRUE(Inventory().UseItem("gem", false, false));
  Drag().Release(false, false);
  EXPECT_EQ(Drag().GetHeld(), nullptr) << "used up, the lock ends";
  EXPECT_FALSE(Drag().locked);
}

TEST_F(DragTest, ConnectedItemsTakeTheClickTheNearestFirstAndTiesKeepTheFirstListed) {
  TestRoom room;
  // The door covers 0.4 to 0.6 both ways. The left panel ends at 0.25 and the right one starts at
  // 0.75, so the points below lie on the door and on neither panel. These edges are exact in
  // binary, which makes the tie at 0.5 a true one.
  TestItem* door = Add(room, "door", {0.4f, 0.4f}, {0.2f, 0.2f}, 20);
  TestItem* left = Add(room, "left", {0.125f, 0.45f}, {0.125f, 0.1f});
  TestItem* right = Add(room, "right", {0.75f, 0.45f}, {0.125f, 0.1f});
  struct Case {
    math::Vec2 point;
    const char* found;
  } cases[] = {
      {{0.45f, 0.5f}, "left"},   // 0.2 from the left panel's edge, 0.3 from the right's
      {{0.58f, 0.5f}, "right"},  // 0.33 and 0.17
      {{0.5f, 0.5f}, "left"},    // 0.25 both ways: the first listed
  };
  for (const Case& c : cases) {
    hom::HOMItem* hit = Drag().HitTest(c.point, &room, true, false);
    EXPECT_EQ(hit ? hit->Name : std::string("none"), c.found) << c.point.x;
  }
  EXPECT_EQ(Drag().HitTest({0.45f, 0.5f}, &room, false, false), door) << "a hover finds the door itself";
  // Asked directly, since the point lies outside the door and a hit test there would not start
  // from it.
  EXPECT_EQ(Drag().ResolveLinkedHit({0.8f, 0.5f}, door), right) << "a connected item under the point at once";
  // One panel is made inactive and the other invisible: either flag alone rules a connected item
  // out, and the click then falls back to the door.
  right->Active = false;
  left->Visible = false;
  EXPECT_EQ(Drag().HitTest({0.45f, 0.5f}, &room, true, false), door) << "no connected item counts";
  // Only active items with a record are found.
  Add(room, "far", {0.0f, 0.0f}, {0.1f, 0.1f})->Info = nullptr;
  EXPECT_EQ(Drag().HitTest({0.05f, 0.05f}, &room, true, false), nullptr);
  door->Active = false;
  EXPECT_EQ(Drag().HitTest({0.45f, 0.5f}, &room, true, false), nullptr) << "nor an inactive one";
}

TEST_F(DragTest, ATouchThatMissesTriesAgainAtThreeTimesTheSmallestHitSize) {
  TestRoom room;
  // 10 x 10 pixels about the middle; the tap 12 pixels right of it.
  Add(room, "bead", {0.49609375f, 0.4921875f}, {0.0078125f, 0.015625f});
  // The tap is at pixel 652 and the bead ends at 645. From the bead's middle the first try at size
  // 10 reaches 5 pixels and the retry at 30 reaches 15, enough for the 12 needed; size 6 gives 18,
  // which reaches only 9.
  const math::Vec2 tap(0.509375f, 0.5f);
  struct Case {
    bool touch;
    int32_t hitSize;
    bool forClick;
    bool found;
  } cases[] = {
      {false, 10, true, false},  // no touch
      {true, 0, true, false},    // no smallest size
      {true, 10, true, true},    // 30 pixels reach it
      {true, 6, true, false},    // 18 do not
      {true, 10, false, false},  // a hover does not retry
  };
  for (const Case& c : cases) {
    policy_.touch = c.touch;
    ui::minHitSize = c.hitSize;
    EXPECT_EQ(Drag().HitTest(tap, &room, c.forClick, false) != nullptr, c.found)
        << "touch " << c.touch << " size " << c.hitSize << " click " << c.forClick;
    // The size is a global that other hit tests read too, so it must come back unchanged whether
    // or not the retry found something.
    EXPECT_EQ(ui::minHitSize, c.hitSize) << "the size is put back";
  }
}

TEST_F(DragTest, TheAreaVoteFavoursTheLowestDrawnItemTwiceAndAPartnerOneAndAHalfTimes) {
  // The combination test asks the record store and the inventory.
  testing_util::TempDir folder;
  // Declared before the progress object, so it is destroyed after it.
  data_test::KeywordStore store(folder.Path());
  hom::HOMProgressAnswers progress;
  hom::HOMProgressServices::Install(&progress);
  // Its destructor takes the services out before the progress object dies, also when the test
  // returns early.
  struct Uninstall {
    hom::HOMProgressAnswers& progress;
    ~Uninstall() { hom::HOMProgressServices::Uninstall(&progress); }
  } uninstall{progress};
  TestRoom room;
  TestItem* a = Add(room, "a", {0.0f, 0.0f}, {0.1f, 0.1f}, 20);
  // The lowest layer number of the three candidates, so this is the item whose votes can double.
  TestItem* b = Add(room, "b", {0.2f, 0.0f}, {0.1f, 0.1f}, 5);
  TestItem* c = Add(room, "c", {0.4f, 0.0f}, {0.1f, 0.1f}, 20);
  // The combinations file pairs the wand with "a". The "far" item below has no pairing, so
  // dragging it leaves only votes and layers to decide.
  TestItem* wand = Add(room, "wand", {0.8f, 0.8f}, {0.1f, 0.1f});
  TestItem* stick = Add(room, "far", {0.8f, 0.6f}, {0.1f, 0.1f});
  const math::Vec2 onA(0.05f, 0.05f), onB(0.25f, 0.05f), onC(0.45f, 0.05f);
  struct Case {
    const char* what;
    // Each point is one vote for the item under it. With three on a and two on b, b doubles to 4
    // and beats 3; dragging the wand lifts a to 3 x 1.5 = 4.5, which beats 4.
    std::vector<math::Vec2> points;
    hom::HOMItem* dragged;
    hom::HOMItem* picked;
  } cases[] = {
      {"three votes against two doubled", {onA, onA, onA, onB, onB}, stick, b},
      {"the partner's 1.5 outweighs them", {onA, onA, onA, onB, onB}, wand, a},
      {"one vote for the lowest is not doubled", {onA, onA, onB}, stick, a},
      {"a tie keeps the first", {onC, onA}, stick, c},
      {"one candidate", {onC}, wand, c},
      {"none", {{0.95f, 0.05f}}, wand, nullptr},
  };
  // In the tie, c wins because its point comes first in the list, although a was added to the room
  // earlier. A point over no item casts no vote, so the last case gives null.
  for (const Case& k : cases) EXPECT_EQ(Drag().HitTestArea(k.points, &room, k.dragged, false), k.picked) << k.what;
}

}  // namespace drag_item_test
