// The trowel's slot in the garden, played: it takes the first free slot
// of the bar, and after fifteen quiet seconds the
// slot of the item the garden wants shakes for a second within a quarter
// of a hundredth of the screen, then rests where it was; the hint may name
// it there; once the flower bed is dug it no longer shakes. The current
// checkpoint's hint may name an item for the hint button anywhere; while
// the bar is slid away nothing shakes and the quiet time starts again.

#include <cmath>
#include <string>
#include <vector>

#include "game/played_room.h"
#include "game/ui/pz2_game_ui.h"
#include "game/play/pz2_inventory.h"
#include "game/play/pz2_room.h"
#include "hom/play/item/hom_item_effect.h"
#include "dialog/checkpoint.h"
#include "hom/core/hom_game_rms.h"
#include "hom/progress/hom_checkpoint_manager.h"
#include "hom/progress/hom_inventory.h"
#include "ui/ui_widget.h"

namespace {

using played_game::PlayedRoom;

class InventoryShakePlay : public PlayedRoom {};

TEST_F(InventoryShakePlay, TheTrowelsSlotShakesInTheGardenAfterItsQuietTimeUntilTheBedIsDug) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(Start(683, 384));
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    for (int i = 0; i < 1800 && played_game::IsPlayingScene(Room()); ++i) Frame();
    ASSERT_NO_FATAL_FAILURE(Through("exit_to_garden", "garden"));
    auto* inventory = dynamic_cast<pz2::PZ2Inventory*>(hom::HOMInventory::Instance());
    ASSERT_NE(inventory, nullptr) << "the game's inventory";
    ASSERT_TRUE(inventory->AddItem("trowel", true, 1));
    int frames = 0;
    for (; frames < 30; ++frames) Frame();
    // The bar keeps no slot for the tools: the trowel took the first free
    // slot, and every slot after it is free for whatever comes next.
    const int32_t n = inventory->GetSlotCount();
    EXPECT_EQ(inventory->GetToolSlotCount(), 0);
    ASSERT_GE(n, 3);
    int32_t first = -1;
    for (int32_t i = 0; i < n && first < 0; ++i)
      if (inventory->GetSlot(i)->entry == inventory->FindEntry("trowel")) first = i;
    ASSERT_GE(first, 0) << "the trowel has a slot";
    for (int32_t i = 0; i < first; ++i) EXPECT_NE(inventory->GetSlot(i)->entry, nullptr) << "no free slot before it: " << i;
    for (int32_t i = first + 1; i < n; ++i) EXPECT_EQ(inventory->GetSlot(i)->entry, nullptr) << i;
    EXPECT_EQ(inventory->GetScrollOffset(), 0) << "a free slot left, the row does not scroll";
    std::vector<hom::InventoryEntry*> hinted;
    inventory->CollectHintEntries("garden", hinted);
    ASSERT_EQ(hinted.size(), 1u);
    EXPECT_EQ(hinted[0], inventory->FindEntry("trowel"));
    hinted.clear();
    inventory->CollectHintEntries("hall", hinted);
    EXPECT_TRUE(hinted.empty());
    // The HUD's hint, before the global ones, shows the garden the trowel.
    EXPECT_TRUE(pz2::PZ2GameUI::Instance().HintUsableItem());

    // Quiet for a while: the shake comes, once the delay is over.
    for (; frames < 60 * 20 && inventory->GetShakeSlot() < 0; ++frames) Frame();
    ASSERT_GE(inventory->GetShakeSlot(), 0) << "the trowel's slot shakes";
    EXPECT_GE(frames, 60 * 14) << "not before its fifteen seconds";
    const int32_t slot = inventory->GetShakeSlot();
    ui::UIWidget* widget = inventory->GetSlot(slot)->slot;
    ASSERT_NE(widget, nullptr);
    const math::Vec2 rest = inventory->GetRestPosition(slot);
    int shaking = 0;
    for (; shaking < 120 && inventory->GetShakeSlot() >= 0; ++shaking) {
      const math::Vec2 at = widget->GetRelativePos();
      EXPECT_LE(std::fabs(at.x - rest.x), 0.0025f + 1e-5f);
      EXPECT_LE(std::fabs(at.y - rest.y), 0.0025f + 1e-5f);
      Frame();
    }
    EXPECT_NEAR(shaking, 60, 6) << "it shakes for a second";
    EXPECT_FLOAT_EQ(widget->GetRelativePos().x, rest.x) << "and rests where it was";
    EXPECT_FLOAT_EQ(widget->GetRelativePos().y, rest.y);

    // Dug: the garden no longer wants it.
    HOMGameRMS::Instance()->SetKeywordList("flower_bed_dug", false, Room(), true);
    for (frames = 0; frames < 60 * 17 && inventory->GetShakeSlot() < 0; ++frames) Frame();
    EXPECT_LT(inventory->GetShakeSlot(), 0);
  });
}

TEST_F(InventoryShakePlay, TheCheckpointsHintNamesItsItemAnywhereAndAHiddenBarNeverShakes) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(Start(683, 384));
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    for (int i = 0; i < 1800 && played_game::IsPlayingScene(Room()); ++i) Frame();
    auto* inventory = dynamic_cast<pz2::PZ2Inventory*>(hom::HOMInventory::Instance());
    ASSERT_NE(inventory, nullptr);
    ASSERT_TRUE(inventory->AddItem("trowel", true, 1));
    Frames(30);

    // In the hall the trowel's own rows name only the garden; the
    // checkpoint's hint text may name it all the same.
    checkpoint::CheckpointInfo* current = hom::HOMCheckpointManager::Instance().GetCurrentCheckpoint();
    ASSERT_NE(current, nullptr) << "the story has a checkpoint";
    const std::string kept = current->HintData;
    struct Case {
      const char* hint;
      bool trowel;
    };
    const std::vector<Case> cases = {
        {"HINT_INV_ITEM[trowel]", true},
        {"HINT_INV_ITEM[]", false},
        {"HINT_INV_ITEM[magnifier]", false},
        {"HINT_ROOM[trowel]", false},
        {"", false},
    };
    for (const Case& c : cases) {
      current->HintData = c.hint;
      std::vector<hom::InventoryEntry*> hinted;
      inventory->CollectHintEntries("hall", hinted);
      EXPECT_EQ(hinted, c.trowel ? std::vector<hom::InventoryEntry*>{inventory->FindEntry("trowel")}
                                 : std::vector<hom::InventoryEntry*>{})
          << c.hint;
    }
    current->HintData = kept;

    // In the garden, with the bar slid away: the quiet time stays full and
    // nothing moves; back, it runs down again.
    ASSERT_NO_FATAL_FAILURE(Through("exit_to_garden", "garden"));
    pz2::PZ2GameUI& hud = pz2::PZ2GameUI::Instance();
    hud.HidePanel(pz2::PZ2Inventory::kInventoryPanel);
    for (int i = 0; i < 120 && hud.GetPanel(pz2::PZ2Inventory::kInventoryPanel).state != pz2::PZ2GameUI::kHidden; ++i)
      Frame();
    ASSERT_EQ(hud.GetPanel(pz2::PZ2Inventory::kInventoryPanel).state, pz2::PZ2GameUI::kHidden);
    for (int i = 0; i < 120; ++i) {
      Frame();
      EXPECT_LT(inventory->GetShakeSlot(), 0);
      EXPECT_FLOAT_EQ(inventory->GetShakeDelay().remaining, inventory->GetShakeDelay().start) << "frame " << i;
      if (HasFailure()) break;
    }
    hud.ShowPanel(pz2::PZ2Inventory::kInventoryPanel);
    Frames(120);
    EXPECT_LT(inventory->GetShakeDelay().remaining, inventory->GetShakeDelay().start - 1.0f) << "counting again";

    // The hint never points under the bar: no object the player can click
    // lies under the inventory's row, and the sparks on the note, whose
    // lower edge reaches under it, stay on the part in view.
    auto* garden = dynamic_cast<pz2::PZ2Room*>(Room());
    ASSERT_NE(garden, nullptr);
    math::Vec2 row, rowSize;
    ASSERT_TRUE(pz2::PZ2Room::InventoryRowRect(row, rowSize));
    for (hom::HOMItem* item : garden->GetItems().items) {
      if (!item || !item->Info || item->Name.empty() || item->Name[0] == '#' || !item->Active) continue;
      math::Vec2 at, size;
      item->GetPosition(&at, &size);
      if (size.x >= 0.7f) continue;
      const bool across = at.x < row.x + rowSize.x && at.x + size.x > row.x;
      EXPECT_FALSE(across && at.y + size.y * 0.5f > row.y) << item->Name << " lies under the inventory's row";
    }
    hom::HOMItem* note = garden->FindItem("garden_note");
    ASSERT_NE(note, nullptr);
    math::Vec2 at, size;
    note->GetPosition(&at, &size);
    ASSERT_GT(at.y + size.y, row.y) << "the note reaches under the row";
    garden->HintItem(note, 0);
    auto* sparks = dynamic_cast<hom::HOMItemEffect*>(garden->GetHintEffect());
    ASSERT_NE(sparks, nullptr);
    for (int frame = 0; frame < 2; ++frame) {
      SCOPED_TRACE(frame == 0 ? "as it starts" : "a second on");
      EXPECT_LE(sparks->Position.y + sparks->Size.y, row.y + 1e-4f) << "the sparks end above the row";
      EXPECT_NEAR(sparks->Position.y, at.y, 1e-4f) << "from the note's top";
      Frames(60);
    }
  });
}

}  // namespace
