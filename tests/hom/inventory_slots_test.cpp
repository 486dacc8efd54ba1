// The inventory's row of slots: reserved slots for static entries, the free
// slots scrolled with the arrows, the open container shown first with the
// back button, what one slot shows (counts, sets, containers, the held
// unit) and the slot count a panel gives.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "hom/core/hom_sys_opt.h"
#include "hom/data/item_data.h"
#include "hom/progress/hom_drag_item.h"
#include "hom/progress/hom_inventory.h"
#include "room_fixture.h"
#include "ui/ui_widget.h"

namespace inventory_slots_test {

constexpr const char* kItems = R"(Items = {
  { Name = "lamp", IsInventory = true },
  { Name = "n1", IsInventory = true }, { Name = "n2", IsInventory = true }, { Name = "n3", IsInventory = true },
  { Name = "n4", IsInventory = true }, { Name = "n5", IsInventory = true }, { Name = "n6", IsInventory = true },
  { Name = "n7", IsInventory = true }, { Name = "n8", IsInventory = true }, { Name = "n9", IsInventory = true },
  { Name = "coin", IsInventory = true, IsMultiItem = true, MaxQuantity = 9 },
  { Name = "bead", IsInventory = true, MaxQuantity = 3 },
  { Name = "box", IsInventory = true, ContainerSize = 2 },
})";

// The game's kind of policy: the first slot is kept for the lamp.
class Policy : public hom::HOMSysOpt {
 public:
  std::string reserved;
  hom::InventorySlot* NewInventorySlots(int32_t count) override {
    auto* slots = new hom::InventorySlot[static_cast<size_t>(count)];
    if (count > 0) slots[0].reservedName = reserved;
    return slots;
  }
  std::string GetItemCursorName(const hom::ItemInfo* record, int32_t state) override {
    return record->name + (state == kCursorDropOk ? " ok" : state == kCursorDropNo ? " no" : " ?");
  }
};

// A panel with n slots in a row along the bottom (each with its icon,
// quantity text and interact widget), the two arrows and the back button.
std::unique_ptr<ui::UIWidget> MakePanel(int n) {
  auto panel = std::make_unique<ui::UIWidget>("panel");
  for (int i = 1; i <= n; ++i) {
    const std::string name = "inv_slot" + std::to_string(i);
    const math::Vec2 at(0.1f * static_cast<float>(i), 0.9f);
    auto* slot = new ui::UIWidget(name);
    panel->AddChild(slot);
    slot->SetAbsPos(at);
    slot->SetSize({0.08f, 0.08f});
    for (const char* part : {"_icon", "_quantity", "_interact"}) {
      auto* child = new ui::UIWidget(name + part);
      slot->AddChild(child);
      child->SetAbsPos(at);
      child->SetSize({0.08f, 0.08f});
    }
  }
  for (const char* name : {"inv_left_arrow", "inv_right_arrow", "inv_back_btn"})
    panel->AddChild(new ui::UIWidget(name));
  return panel;
}

class SlotsTest : public room_test::RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    // Each case counts its own panel's slots.
    hom::HOMInventory::ForgetSlotCount();
    Write("infos/items.lua", kItems);
  }
  void TearDown() override {
    inventory_.reset();
    hom::HOMInventory::ForgetSlotCount();
    hom::HOMDragItem::Destroy();
    RoomTest::TearDown();
  }
  hom::HOMInventory& Inventory() { return *inventory_; }
  ui::UIWidget* Widget(const char* name) { return panel_->FindChild(name); }
  bool Shown(const char* name) { return Widget(name)->IsVisible(); }
  // The item each slot shows, "-" for none.
  std::vector<std::string> Row() {
    std::vector<std::string> out;
    for (int32_t i = 0; i < Inventory().GetSlotCount(); ++i) {
      const hom::InventoryEntry* e = Inventory().GetSlot(i)->entry;
      out.push_back(e && hom::InventorySlot::ShownCount(e) > 0 ? e->GetName() : "-");
    }
    return out;
  }
  std::string Text(const char* name) { return Widget(name)->GetText(); }

  Policy policy_;
  std::unique_ptr<ui::UIWidget> panel_ = MakePanel(6);
  std::unique_ptr<hom::HOMInventory> inventory_ = std::make_unique<hom::HOMInventory>(false, nullptr);
};

TEST_F(SlotsTest, SixSlotsOneReservedAndNineEntriesScrollFromZeroToFour) {
  policy_.reserved = "lamp";
  Inventory().Init(panel_.get(), 0);
  ASSERT_EQ(Inventory().GetSlotCount(), 6);
  EXPECT_FALSE(Shown("inv_left_arrow"));
  EXPECT_FALSE(Shown("inv_right_arrow"));
  EXPECT_FALSE(Shown("inv_back_btn"));
  ASSERT_TRUE(Inventory().AddItem("lamp", true, 1));
  EXPECT_TRUE(Inventory().FindEntry("lamp")->isStatic) << "the reserved slot's item";
  for (int i = 1; i <= 9; ++i) ASSERT_TRUE(Inventory().AddItem("n" + std::to_string(i), true, 1));
  // Each add shows its item: the ninth is in the last free slot.
  EXPECT_EQ(Inventory().GetScrollOffset(), 4);
  EXPECT_EQ(Row(), (std::vector<std::string>{"lamp", "n5", "n6", "n7", "n8", "n9"}));
  EXPECT_TRUE(Shown("inv_left_arrow"));
  EXPECT_FALSE(Shown("inv_right_arrow")) << "nothing more to the right at 4";
  Inventory().ScrollRight();
  EXPECT_EQ(Inventory().GetScrollOffset(), 4);
  for (int offset = 3; offset >= 0; --offset) {
    Inventory().ScrollLeft();
    EXPECT_EQ(Inventory().GetScrollOffset(), offset);
    EXPECT_TRUE(Shown("inv_right_arrow"));
  }
  EXPECT_FALSE(Shown("inv_left_arrow")) << "nothing more to the left at 0";
  EXPECT_EQ(Row(), (std::vector<std::string>{"lamp", "n1", "n2", "n3", "n4", "n5"}));
  Inventory().ScrollLeft();
  EXPECT_EQ(Inventory().GetScrollOffset(), 0);

  // The arrow's click scrolls (while nothing is held or flying).
  ASSERT_TRUE(Widget("inv_right_arrow")->FireEvent(ui::UIWidget::kEventLmbRelease));
  EXPECT_EQ(Inventory().GetScrollOffset(), 1);

  // An entry revealed lands in view: the first free slot when it lies left
  // of the window.
  Inventory().ScrollRight();
  Inventory().ScrollRight();
  Inventory().RevealItem("n1");
  EXPECT_EQ(Inventory().GetScrollOffset(), 0);
  Inventory().RevealItem("n8");
  EXPECT_EQ(Inventory().GetScrollOffset(), 3) << "n8 in the last free slot";

  // Fewer entries: the window never stands past the last of them.
  for (const char* name : {"n1", "n2", "n3"}) Inventory().UseItem(name, false, false);
  Inventory().Tick(0.0f);
  EXPECT_EQ(Inventory().GetScrollOffset(), 1);
  EXPECT_EQ(Row(), (std::vector<std::string>{"lamp", "n5", "n6", "n7", "n8", "n9"}));
  EXPECT_FALSE(Shown("inv_right_arrow"));
}

TEST_F(SlotsTest, WhatASlotShowsCountsSetsContainersAndTheHeldUnit) {
  Inventory().Init(panel_.get(), 0);
  ASSERT_TRUE(Inventory().AddItem("coin", true, 3));
  ASSERT_TRUE(Inventory().AddItem("bead", true, 1));
  ASSERT_TRUE(Inventory().AddItem("box", true, 1));
  ASSERT_TRUE(Inventory().AddItem("lamp", true, 1));
  EXPECT_EQ(Text("inv_slot1_quantity"), "3") << "a stack: its count";
  EXPECT_EQ(Text("inv_slot2_quantity"), "1/3") << "a set: found of all";
  EXPECT_EQ(Text("inv_slot3_quantity"), "0/2") << "a container: filled of its room";
  EXPECT_EQ(Widget("inv_slot3_quantity")->GetTextBlock().colour, 0xFFFFFF00u);
  EXPECT_EQ(Text("inv_slot4_quantity"), "") << "a single item: no number";
  EXPECT_EQ(Widget("inv_slot1")->GetCursorName(), "coin ok");
  EXPECT_EQ(Widget("inv_slot2")->GetCursorName(), "bead no") << "an incomplete set cannot be used";
  EXPECT_EQ(Widget("inv_slot3")->GetCursorName(), "box ok");
  EXPECT_EQ(Widget("inv_slot5")->GetCursorName(), "") << "an empty slot";

  // A held stack of 3 shows 2; a held single item leaves its slot empty.
  Inventory().SetHeld(Inventory().FindEntry("coin")->item, true);
  EXPECT_EQ(Text("inv_slot1_quantity"), "2");
  EXPECT_FALSE(Inventory().GetSlot(0)->ContainsPoint({0.14f, 0.94f}, true)) << "a held entry is not taken again";
  EXPECT_EQ(Inventory().GetItemAt({0.14f, 0.94f}), nullptr);
  Inventory().SetHeld(Inventory().FindEntry("lamp")->item, true);
  EXPECT_EQ(hom::InventorySlot::ShownCount(Inventory().GetSlot(3)->entry), 0);
  EXPECT_EQ(Widget("inv_slot4")->GetCursorName(), "");
  EXPECT_EQ(Inventory().GetItemAt({0.24f, 0.94f}), Inventory().FindEntry("bead"));
}

TEST_F(SlotsTest, AnOpenContainerShowsFirstWithItsContentsAndTheBackButton) {
  Inventory().Init(panel_.get(), 0);
  for (const char* name : {"n1", "box", "n2", "n3"}) ASSERT_TRUE(Inventory().AddItem(name, true, 1));
  hom::InventoryEntry* box = Inventory().FindEntry("box");
  // As the room does: the item dropped in, its slot laid out again.
  ASSERT_TRUE(Inventory().MoveNamedToContainer("n3", box, true));
  Inventory().ShowItem("n3");
  Inventory().Tick(0.0f);
  EXPECT_EQ(Row(), (std::vector<std::string>{"n1", "box", "n2", "-", "-", "-"})) << "what it holds is hidden";
  EXPECT_EQ(Text("inv_slot2_quantity"), "1/2");
  ASSERT_EQ(Inventory().OpenContainer(box, true), 1);
  EXPECT_EQ(Row(), (std::vector<std::string>{"box", "n3", "-", "-", "-", "-"}));
  EXPECT_TRUE(Shown("inv_back_btn"));
  // Revealing an item elsewhere closes the container.
  Inventory().RevealItem("n2");
  EXPECT_EQ(Inventory().GetOpenContainer(), nullptr);
  EXPECT_FALSE(Shown("inv_back_btn"));
  // And one inside it opens it again; the back button closes it.
  Inventory().RevealItem("n3");
  EXPECT_EQ(Inventory().GetOpenContainer(), box);
  ASSERT_TRUE(Widget("inv_back_btn")->FireEvent(ui::UIWidget::kEventLmbRelease));
  EXPECT_EQ(Inventory().GetOpenContainer(), nullptr);
  EXPECT_EQ(Row(), (std::vector<std::string>{"n1", "box", "n2", "-", "-", "-"}));
}

TEST_F(SlotsTest, TheFirstPanelsSlotCountStaysUnlessACountIsGiven) {
  Inventory().Init(panel_.get(), 0);
  EXPECT_EQ(Inventory().GetSlotCount(), 6);
  std::unique_ptr<ui::UIWidget> small = MakePanel(4);
  Inventory().Init(small.get(), 0);
  EXPECT_EQ(Inventory().GetSlotCount(), 6) << "the count of the first panel";
  EXPECT_EQ(Inventory().GetSlot(5)->slot, nullptr) << "a slot the panel does not have";
  Inventory().Init(small.get(), 4);
  EXPECT_EQ(Inventory().GetSlotCount(), 4);
  // A second inventory bound to the same panel takes it over: the first lets
  // go of its slots.
  hom::HOMInventory other(false, nullptr);
  other.Init(small.get(), 4);
  EXPECT_EQ(Inventory().GetSlotCount(), 0);
  EXPECT_TRUE(Inventory().IsAnimating()) << "without slots nothing may scroll";
  testing_util::LogCapture log;
  EXPECT_EQ(Inventory().CountSlotWidgets(nullptr), 0);
  EXPECT_TRUE(log.Contains("--- PROGRAMMER ASSERT!!! ---", MSG_FATAL));
}

}  // namespace inventory_slots_test
