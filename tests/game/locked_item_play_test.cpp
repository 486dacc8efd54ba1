// A minigame built around an inventory item takes it onto the cursor and
// keeps it there: in a copy of the sample whose hall window asks for the
// key, the player picks the key up off the hall's floor, opens the window,
// and finds the key on the cursor; a click on its inventory slot does not
// put it back while the window is open, a click outside still leaves the
// window, and once it is closed the key goes back to its slot and can be
// taken and put back as any item.

#include <SDL2/SDL.h>

#include <string>

#include "game/played_minigame.h"
#include "hom/data/item_data.h"
#include "hom/minigame/drop/hom_minigame_drop.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/room/hom_room.h"
#include "hom/progress/hom_drag_item.h"

namespace {

class LockedItemPlay : public played_game::PlayedMinigame {
 protected:
  static const hom::ItemInfo* Held() { return hom::HOMDragItem::Instance()->GetHeld(); }
  static bool HoldsKey() { return Held() && Held()->name == "key"; }
  // A click on the key's inventory slot, and time for the slot to answer.
  void ClickSlot() {
    ASSERT_NO_FATAL_FAILURE(ClickWidget(HudWidget("inv_slot1")));
    Frames(20);
  }
};

TEST_F(LockedItemPlay, TheKeyStaysOnTheCursorWhileTheWindowIsOpenAndGoesBackAfter) {
  UseSampleCopy();
  const std::string row = "Name = \"hall_window_glass\",\n    Type = \"colordrop\",";
  ASSERT_NO_FATAL_FAILURE(EditSample("infos/minigames.lua", row, row + "\n    LockMouseItem = \"key\","));
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(WalkInto("hall"));
    hom::HOMItem* key = Room()->FindItem("key");
    ASSERT_NE(key, nullptr);
    const math::Vec2 atKey = key->GetCenter(true);
    ASSERT_NO_FATAL_FAILURE(Click(atKey.x, atKey.y));
    for (int i = 0; i < 240 && Arriving("key"); ++i) Frame();
    ASSERT_FALSE(Arriving("key"));
    ASSERT_EQ(Held(), nullptr);

    hom::HOMItem* glass = Room()->FindItem("hall_window_glass");
    ASSERT_NE(glass, nullptr);
    ASSERT_NO_FATAL_FAILURE(ClickItem(glass));
    auto* window = UntilOpen<hom::HOMMinigameColorDropper>("hall_window_glass", "window_mended");
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(HoldsKey()) << "the window takes the key onto the cursor";
    EXPECT_TRUE(hom::HOMDragItem::Instance()->locked);

    // Put back into its slot, twice: it stays.
    for (int attempt = 0; attempt < 2; ++attempt) {
      ASSERT_NO_FATAL_FAILURE(ClickSlot());
      EXPECT_TRUE(HoldsKey()) << "click " << attempt + 1 << " on the slot";
    }
    // The window plays on with the key held: a pot and a pane.
    hom::HOMRoom* panes = window->GetRoom();
    ASSERT_NO_FATAL_FAILURE(ClickItem(panes->FindItem("pot_red")));
    ASSERT_NO_FATAL_FAILURE(ClickItem(panes->FindItem("pane1_red")));
    EXPECT_TRUE(window->FindSet(panes->FindItem("pane1_red"))->isCorrect);
    EXPECT_TRUE(HoldsKey());

    // A click outside leaves, the key with it back into its slot.
    Click(0.03f, 0.05f);
    for (int i = 0; i < 600 && Shown(); ++i) Frame();
    ASSERT_EQ(Shown(), nullptr) << "the window can be left with the key locked on the cursor";
    for (int i = 0; i < 120 && Held(); ++i) Frame();
    EXPECT_EQ(Held(), nullptr) << "the key went back as the window closed";
    EXPECT_FALSE(hom::HOMDragItem::Instance()->locked);

    // Now it is any item: taken from its slot and put back.
    ASSERT_NO_FATAL_FAILURE(ClickSlot());
    ASSERT_TRUE(HoldsKey()) << "taken from the slot";
    EXPECT_FALSE(hom::HOMDragItem::Instance()->locked);
    ASSERT_NO_FATAL_FAILURE(ClickSlot());
    for (int i = 0; i < 120 && Held(); ++i) Frame();
    EXPECT_EQ(Held(), nullptr) << "put back into its slot";
  });
}

}  // namespace
