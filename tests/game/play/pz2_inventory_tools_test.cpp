// The game inventory's tool slots: the last slots of the bar, named by
// their widgets' tag, take the items whose record has the property "tool"
// in place of their placeholders ("empty1", "empty2"); a placeholder entry
// in the inventory is taken away instead; without tool slots a tool is an
// ordinary item; a tool already held takes its slot when the bar is bound.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/play/pz2_inventory.h"
#include "hom/progress/hom_inventory.h"
#include "hom/room_fixture.h"
#include "ui/ui_widget.h"

namespace {

constexpr const char* kItems = R"(Items = {
  { Name = "apple", IsInventory = true },
  { Name = "empty1", IsInventory = true },
  { Name = "trowel", IsInventory = true, Properties = "tool[1]" },
  { Name = "magnifier", IsInventory = true, Properties = "tool[1]" },
})";

// Four slots, the last `tools` of them tool slots.
std::unique_ptr<ui::UIWidget> MakePanel(int tools) {
  auto panel = std::make_unique<ui::UIWidget>("panel");
  for (int i = 1; i <= 4; ++i) {
    const std::string name = "inv_slot" + std::to_string(i);
    auto* slot = new ui::UIWidget(name);
    panel->AddChild(slot);
    slot->SetAbsPos({0.1f * static_cast<float>(i), 0.9f});
    slot->SetSize({0.08f, 0.08f});
    if (i > 4 - tools) slot->SetTags("ToolSlot[empty" + std::to_string(i - (4 - tools)) + "]");
    auto* icon = new ui::UIWidget(name + "_icon");
    slot->AddChild(icon);
  }
  return panel;
}

class InventoryTools : public room_test::RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    hom::HOMInventory::ForgetSlotCount();
    Write("infos/items.lua", kItems);
  }
  void TearDown() override {
    inventory_.reset();
    hom::HOMInventory::ForgetSlotCount();
    RoomTest::TearDown();
  }
  // What each slot shows ("-" none) and each slot's fixed name.
  std::vector<std::string> Row() const {
    std::vector<std::string> out;
    for (int32_t i = 0; i < inventory_->GetSlotCount(); ++i) {
      const hom::InventorySlot* slot = inventory_->GetSlot(i);
      out.push_back((slot->entry ? slot->entry->GetName() : std::string("-")) + "/" + slot->reservedName);
    }
    return out;
  }
  std::unique_ptr<pz2::PZ2Inventory> inventory_ = std::make_unique<pz2::PZ2Inventory>(false);
};

TEST_F(InventoryTools, ToolsTakeThePlaceholdersOfTheLastSlotsInTheirOrder) {
  auto panel = MakePanel(2);
  inventory_->Init(panel.get(), 0);
  ASSERT_EQ(inventory_->GetToolSlotCount(), 2);
  EXPECT_EQ(Row(), (std::vector<std::string>{"-/", "-/", "-/empty1", "-/empty2"}));
  ASSERT_TRUE(inventory_->AddItem("magnifier", true, 1));
  ASSERT_TRUE(inventory_->AddItem("apple", true, 1));
  ASSERT_TRUE(inventory_->AddItem("trowel", true, 1));
  EXPECT_EQ(Row(), (std::vector<std::string>{"apple/", "-/", "magnifier/magnifier", "trowel/trowel"}));
  EXPECT_TRUE(inventory_->FindEntry("trowel")->isStatic);
}

TEST_F(InventoryTools, APlaceholderEntryIsTakenAwayAndTheSlotKeepsItsName) {
  auto panel = MakePanel(2);
  inventory_->Init(panel.get(), 0);
  ASSERT_TRUE(inventory_->AddItem("empty1", true, 1));
  ASSERT_NE(inventory_->FindEntry("empty1"), nullptr);
  ASSERT_TRUE(inventory_->AddItem("trowel", true, 1));
  EXPECT_EQ(inventory_->FindEntry("empty1"), nullptr) << "the placeholder entry went";
  EXPECT_EQ(Row(), (std::vector<std::string>{"trowel/", "-/", "-/empty1", "-/empty2"}))
      << "and the walk stopped there";
}

TEST_F(InventoryTools, WithoutToolSlotsAToolIsAnOrdinaryItem) {
  auto panel = MakePanel(0);
  inventory_->Init(panel.get(), 0);
  EXPECT_EQ(inventory_->GetToolSlotCount(), 0);
  ASSERT_TRUE(inventory_->AddItem("trowel", true, 1));
  EXPECT_EQ(Row(), (std::vector<std::string>{"trowel/", "-/", "-/", "-/"}));
  EXPECT_FALSE(inventory_->FindEntry("trowel")->isStatic);
}

TEST_F(InventoryTools, AToolHeldBeforeTheBarIsBoundTakesTheFirstToolSlot) {
  ASSERT_TRUE(inventory_->AddItem("apple", true, 1));
  ASSERT_TRUE(inventory_->AddItem("trowel", true, 1));
  auto panel = MakePanel(2);
  inventory_->Init(panel.get(), 0);
  EXPECT_EQ(Row(), (std::vector<std::string>{"apple/", "-/", "trowel/trowel", "-/empty2"}));
  inventory_->Relayout(false, true);
  EXPECT_EQ(Row(), (std::vector<std::string>{"apple/", "-/", "trowel/trowel", "-/empty2"})) << "laid out again";
}

}  // namespace
