// The click road as a player walks it in the hall: the key on the rug is
// picked up into the inventory's first slot, picked from the slot onto the
// cursor and used on the study door, which it unlocks and is used up by.

#include "game/played_game.h"
#include "game/pz2_game_state.h"
#include "hom/core/hom_game_rms.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/room/hom_room.h"
#include "hom/progress/hom_inventory.h"

namespace {

using played_game::PlayedGame;

class RoomInputPlay : public PlayedGame {
 protected:
  // The centre of an item's rectangle (screen fractions; the hall does not
  // scroll).
  static math::Vec2 CentreOf(hom::HOMItem* item) { return item->Position + item->Size * 0.5f; }
};

TEST_F(RoomInputPlay, TheKeyGoesFromTheRugIntoItsSlotOntoTheCursorAndIntoTheDoor) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(Start(1366, 768));
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    HOMGameState* state = HOMGameState::Current();
    ASSERT_NE(state, nullptr);
    hom::HOMRoom* hall = state->GetRoom();
    ASSERT_NE(hall, nullptr);
    // The greeting cutscene of the first visit plays out first.
    for (int i = 0; i < 1800 && !hall->GetRoomEffects().empty(); ++i) Frame();
    hom::HOMItem* key = hall->FindItem("key");
    hom::HOMItem* door = hall->FindItem("study_door");
    ASSERT_NE(key, nullptr);
    ASSERT_NE(door, nullptr);
    hom::HOMInventory& inventory = *hom::HOMInventory::Instance();

    const math::Vec2 keyAt = CentreOf(key);
    Click(keyAt.x, keyAt.y);
    ASSERT_NE(inventory.FindEntry("key"), nullptr) << "the key's OnPickup adds it at once";
    EXPECT_FALSE(key->IsVisible()) << "and hides it in the room";
    ui::UIWidget* slot = ui::UIManager::Instance().FindPanel("GameScreen");
    slot = slot ? slot->FindChild("inv_slot1") : nullptr;
    ASSERT_NE(slot, nullptr);
    ui::UIWidget* icon = slot->FindChild("inv_slot1_icon");
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(icon->IsVisible()) << "its picture is in the first slot";

    Click(slot->GetPosition().x + slot->GetSize().x * 0.5f, slot->GetPosition().y + slot->GetSize().y * 0.5f);
    ASSERT_EQ(hom::HOMDragItem::Instance().GetHeld(), inventory.FindEntry("key")->info) << "held on the cursor";
    EXPECT_FALSE(icon->IsVisible()) << "its slot is empty meanwhile";

    const math::Vec2 doorAt = CentreOf(door);
    Click(doorAt.x, doorAt.y);
    EXPECT_EQ(hom::HOMDragItem::Instance().GetHeld(), nullptr);
    EXPECT_EQ(inventory.FindEntry("key"), nullptr) << "the key is used up on the door";
    HOMGameRMS* store = HOMGameRMS::Instance();
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->TestKeywords("door_unlocked", false, nullptr));
  });
}

}  // namespace
