// The click road as a player walks it in the hall: the door lights up under
// the pointer; the key on the rug is picked up into the inventory's first
// slot, picked from the slot onto the cursor and used on the study door,
// which it unlocks and is used up by, and the door swings open.

#include "game/played_game.h"
#include "game/played_room.h"
#include "game/states/pz2_game_state.h"
#include "game/play/pz2_room.h"
#include "hom/core/hom_game_rms.h"
#include "hom/core/hom_interaction_manager.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/item/hom_item_glow.h"
#include "hom/play/item/hom_item_state.h"
#include "hom/play/room/hom_room.h"
#include "hom/progress/hom_drag_item.h"
#include "hom/progress/hom_inventory.h"

namespace {

using played_game::PlayedGame;

using played_game::kGoldenFolder;

class RoomInputPlay : public PlayedGame {
 protected:
  // The centre of an item's rectangle (screen fractions; the hall does not
  // scroll).
  static math::Vec2 CentreOf(hom::HOMItem* item) { return item->Position + item->Size * 0.5f; }
};

TEST_F(RoomInputPlay, TheKeyGoesFromTheRugIntoItsSlotOntoTheCursorAndIntoTheDoor) {
  draws_ = true;
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(Start(1366, 768));
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    HOMGameState* state = HOMGameState::Current();
    ASSERT_NE(state, nullptr);
    hom::HOMRoom* hall = state->GetRoom();
    ASSERT_NE(hall, nullptr);
    // The greeting cutscene of the first visit plays out first.
    for (int i = 0; i < 1800 && played_game::IsPlayingScene(hall); ++i) Frame();
    hom::HOMItem* key = hall->FindItem("key");
    hom::HOMItem* door = hall->FindItem("study_door");
    ASSERT_NE(key, nullptr);
    ASSERT_NE(door, nullptr);
    hom::HOMInventory& inventory = *hom::HOMInventory::Instance();
    ASSERT_NE(door->State, nullptr);
    EXPECT_EQ(door->State->GetStateName(), "door_closed");

    // Under the pointer the door is fully highlighted in a quarter second:
    // the same picture as the highlight switched on directly.
    // The pointer rests in the door's lower right corner, so the cursor
    // drawn below and right of it stays out of the compared picture.
    MoveTo(793.0f / 1366.0f, 517.0f / 768.0f);
    Frames(30);
    EXPECT_EQ(hall->GetHoveredItemAt(0), door);
    auto* glow = dynamic_cast<hom::HOMItemHighlight*>(door->CurrentGlow);
    ASSERT_NE(glow, nullptr);
    EXPECT_FLOAT_EQ(glow->intensity, 1.0f);
    const gfx_test::Picture screen = Shot();
    const auto x = [&](float px) { return static_cast<uint32_t>(px / 1366.0f * static_cast<float>(width_)); };
    const auto y = [&](float py) { return static_cast<uint32_t>(py / 768.0f * static_cast<float>(height_)); };
    EXPECT_TRUE(gfx_test::CropMatchesGolden(screen, static_cast<uint32_t>(width_), x(574), y(174), x(796) - x(574),
                                            y(520) - y(174), kGoldenFolder / "hall_door_glow.png", 16, 60));

    const math::Vec2 keyAt = CentreOf(key);
    Click(keyAt.x, keyAt.y);
    ASSERT_NE(inventory.FindEntry("key"), nullptr) << "the key's flight adds it at once";
    // Its picture pops and flies into the slot, which shows it on arrival.
    for (int i = 0; i < 240 && Arriving("key"); ++i) Frame();
    EXPECT_FALSE(key->IsVisible()) << "and hides it in the room";
    ui::UIWidget* slot = ui::UIManager::Instance().FindPanel("game_screen");
    slot = slot ? slot->FindChild("inv_slot1") : nullptr;
    ASSERT_NE(slot, nullptr);
    ui::UIWidget* icon = slot->FindChild("inv_slot1_icon");
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(icon->GetSprite(0).HasImage()) << "its picture is in the first slot";
    EXPECT_EQ(icon->GetSprite(0).name, "icon_key_sm");

    Click(slot->GetPosition().x + slot->GetSize().x * 0.5f, slot->GetPosition().y + slot->GetSize().y * 0.5f);
    ASSERT_EQ(hom::HOMDragItem::Instance()->GetHeld(), inventory.FindEntry("key")->item) << "held on the cursor";
    EXPECT_FALSE(icon->GetSprite(0).HasImage()) << "its slot is empty meanwhile";

    const math::Vec2 doorAt = CentreOf(door);
    Click(doorAt.x, doorAt.y);
    EXPECT_EQ(hom::HOMDragItem::Instance()->GetHeld(), nullptr);
    EXPECT_FALSE(inventory.HasItem("key", true, false)) << "the key is used up on the door";
    HOMGameRMS* store = HOMGameRMS::Instance();
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->TestKeywords("door_unlocked", false, nullptr));
    for (int i = 0; i < 120 && door->State->GetStateName() != "door_open"; ++i) Frame();
    EXPECT_EQ(door->State->GetStateName(), "door_open");
  });
}

// With the key at hand, the pointer resting on the study door shows the
// cursor of the key's combination with the door, and the door's own cursor
// before.
TEST_F(RoomInputPlay, WithTheKeyAtHandTheStudyDoorShowsTheCombinationsCursor) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(Start(1366, 768));
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    hom::HOMRoom* hall = HOMGameState::Current()->GetRoom();
    ASSERT_NE(hall, nullptr);
    for (int i = 0; i < 1800 && played_game::IsPlayingScene(hall); ++i) Frame();
    hom::HOMItem* door = hall->FindItem("study_door");
    hom::HOMItem* key = hall->FindItem("key");
    ASSERT_NE(door, nullptr);
    ASSERT_NE(key, nullptr);
    HOMInteractionManager& cursors = HOMInteractionManager::Instance();
    const auto shown = [&] { return cursors.GetCurrent() ? cursors.GetCurrent()->name : std::string("(none)"); };

    const math::Vec2 onDoor = CentreOf(door);
    MoveTo(onDoor.x, onDoor.y);
    Frames(10);
    ASSERT_EQ(hall->GetHoveredItemAt(0), door);
    EXPECT_NE(shown(), "cursor_use") << "nothing at hand works on the door";

    const math::Vec2 onKey = CentreOf(key);
    Click(onKey.x, onKey.y);
    hom::HOMInventory& inventory = *hom::HOMInventory::Instance();
    for (int i = 0; i < 120 && !inventory.FindEntry("key"); ++i) Frame();
    ASSERT_NE(inventory.FindEntry("key"), nullptr) << "the key is taken";
    // A tutorial's box or message may ask first; the door takes the pointer.
    MoveTo(onDoor.x, onDoor.y);
    Frames(10);
    ASSERT_EQ(hall->GetHoveredItemAt(0), door);
    EXPECT_EQ(shown(), "cursor_use") << "the key's combination with the door names its cursor";
    ASSERT_NE(cursors.GetCurrent(), nullptr);
    EXPECT_EQ(cursors.GetCurrent()->cursorName, "cursor_04") << "the sample's cursor table gives its picture";
  });
}

class NoteInTheGardenPlay : public played_game::PlayedRoom {};

// The keeper's note in the garden is an inventory item with a state
// machine: caught under a pebble, a click frees it (its state's OnLeftClick
// says so, its LeftClick state follows) and leaves it lying; the next click
// takes it into the inventory.
TEST_F(NoteInTheGardenPlay, AClickFreesTheNoteAndTheNextTakesIt) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(Start(1366, 768));
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    for (int i = 0; i < 1800 && played_game::IsPlayingScene(Room()); ++i) Frame();
    ASSERT_NO_FATAL_FAILURE(Through("exit_to_garden", "garden"));
    for (int i = 0; i < 1800 && played_game::IsPlayingScene(Room()); ++i) Frame();
    auto* garden = dynamic_cast<pz2::PZ2Room*>(Room());
    ASSERT_NE(garden, nullptr);
    hom::HOMItem* note = garden->FindItem("garden_note");
    ASSERT_NE(note, nullptr);
    ASSERT_NE(note->State, nullptr);
    EXPECT_EQ(note->State->GetStateName(), "garden_note_pinned");
    ASSERT_TRUE(note->IsVisible());
    hom::HOMInventory& inventory = *hom::HOMInventory::Instance();

    const math::Vec2 at = note->Position + note->Size * 0.5f;
    Click(at.x, at.y);
    for (int i = 0; i < 60 && note->State->GetStateName() != "garden_note_loose"; ++i) Frame();
    EXPECT_EQ(note->State->GetStateName(), "garden_note_loose") << "the click reached the note's state";
    EXPECT_TRUE(HOMGameRMS::Instance()->TestKeywords("garden_note_freed", false, nullptr)) << "its OnLeftClick ran";
    EXPECT_EQ(inventory.FindEntry("garden_note"), nullptr) << "pinned, the note stays in the garden";
    EXPECT_TRUE(note->IsVisible());

    Frames(10);
    Click(at.x, at.y);
    bool taken = false;
    for (int i = 0; i < 300 && !taken; ++i) {
      Frame();
      taken = inventory.FindEntry("garden_note") != nullptr;
    }
    EXPECT_TRUE(taken) << "loose, the note is taken\n" << Log();
    bool gone = false;
    for (int i = 0; i < 120 && !gone; ++i) {
      Frame();
      hom::HOMItem* left = garden->FindItem("garden_note");
      gone = !left || left->Deleted || !left->IsVisible();
    }
    EXPECT_TRUE(gone) << "and leaves the garden";
  });
}

}  // namespace
