// A drop minigame whose item list gives the player nothing to do is never
// won: in a copy of the sample whose hall window has no pots, a click on
// the window names the record and the list, opens nothing, runs none of
// its win actions (the mended window's keyword stays unset) and leaves the
// player in the hall. A pane whose row starts it in its own colour is
// named when the window opens, and the window plays on.

#include <SDL2/SDL.h>

#include <cstddef>
#include <string>

#include "game/played_minigame.h"
#include "hom/minigame/drop/hom_minigame_drop.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/room/hom_room.h"

namespace {

class UnplayableMinigamePlay : public played_game::PlayedMinigame {
 protected:
  static size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
  }
  void OpenHallWindow() {
    hom::HOMItem* glass = Room()->FindItem("hall_window_glass");
    ASSERT_NE(glass, nullptr);
    ASSERT_NO_FATAL_FAILURE(ClickItem(glass));
  }
};

TEST_F(UnplayableMinigamePlay, AWindowWithoutPotsStaysShutAndIsNotWon) {
  UseSampleCopy();
  for (const char* colour : {"red", "blue", "yellow"}) {
    const std::string pot = std::string("Item = \"pot_") + colour + "\", CustomData = \"";
    ASSERT_NO_FATAL_FAILURE(EditSample("infos/itemlist.lua", pot + "source[" + colour + "]\"", pot + colour + "\""));
  }
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(WalkInto("hall"));
    const std::string said =
        "ItemList 'hall_window_panes' gives no source the player can use; the minigame cannot be played and stays shut";
    EXPECT_EQ(Count(Log(), said), 0u) << "nothing is said before the window is tried";
    ASSERT_NO_FATAL_FAILURE(OpenHallWindow());
    // Frames enough for a minigame room to load on a worker and open.
    for (int i = 0; i < 600 && Count(Log(), said) == 0; ++i) Frame();
    Frames(120);
    EXPECT_EQ(Shown(), nullptr) << "nothing opens";
    EXPECT_EQ(Count(Log(), said), 1u) << Log();
    EXPECT_EQ(Count(Log(), "Minigame 'hall_window_glass' (infos/minigames.lua, row "), 1u) << "with its file and row";
    EXPECT_FALSE(Holds("window_mended")) << "not won";
    ASSERT_NE(Room(), nullptr);
    EXPECT_EQ(Room()->GetName(), "hall") << "the player stays where he was";
    // Tried again, it says so again and still opens nothing.
    ASSERT_NO_FATAL_FAILURE(OpenHallWindow());
    for (int i = 0; i < 600 && Count(Log(), said) < 2; ++i) Frame();
    Frames(60);
    EXPECT_EQ(Shown(), nullptr);
    EXPECT_FALSE(Holds("window_mended"));
  });
}

TEST_F(UnplayableMinigamePlay, APaneThatStartsInItsOwnColourIsNamed) {
  UseSampleCopy();
  ASSERT_NO_FATAL_FAILURE(EditSample("infos/itemlist.lua", "Item = \"pane1_red\", CustomData = \"red,blue\"",
                                     "Item = \"pane1_red\", CustomData = \"red,red\""));
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(WalkInto("hall"));
    ASSERT_NO_FATAL_FAILURE(OpenHallWindow());
    auto* window = UntilOpen<hom::HOMMinigameColorDropper>("hall_window_glass", "window_mended");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Count(Log(),
                    "ItemList 'hall_window_panes', entry 4 (pane1_red), CustomData 'red,red': its start gives "
                    "it the property red it asks for; it starts solved"),
              1u)
        << Log();
    hom::HOMRoom* panes = window->GetRoom();
    EXPECT_TRUE(window->FindSet(panes->FindItem("pane1_red"))->isCorrect);
    EXPECT_FALSE(window->won) << "the other panes are still to paint";
  });
}

}  // namespace
