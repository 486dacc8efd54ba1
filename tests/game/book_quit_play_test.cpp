// Closing the window while the study book's pull still has its keeper's
// memory waiting (the memory comes a few seconds after the glint): the game
// ends cleanly, the waiting memory starts nothing on the way out, and the
// game starts again from what the close saved.

#include "game/played_room.h"
#include "hom/fx/hom_video_overlay.h"
#include "hom/overlay/hom_popup_manager.h"
#include "hom/play/item/hom_item_video_switch.h"

namespace {

using played_game::PlayedRoom;

class BookQuitPlay : public PlayedRoom {
 protected:
  static hom::HOMVideoOverlay* Memory() {
    return dynamic_cast<hom::HOMVideoOverlay*>(
        HOMPopupManager::Instance().FindOverlay("video", hom::HOMOverlay::kTypeVideo));
  }
};

TEST_F(BookQuitPlay, ClosingTheWindowBeforeTheMemoryComesEndsCleanlyAndStartsAgain) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(Start(683, 384));
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    ASSERT_NO_FATAL_FAILURE(Through("exit_to_garden", "garden"));
    ASSERT_NO_FATAL_FAILURE(Through("exit_to_study", "study"));
    auto* book = dynamic_cast<hom::HOMItemVideoSwitch*>(Room()->FindItem("study_lever_book"));
    ASSERT_NE(book, nullptr) << Log();
    hom::HOMItem* glint = Room()->FindItem("study_glint");
    ASSERT_NE(glint, nullptr);
    Frames(30);

    Click(512.0f / 1366.0f, 216.0f / 768.0f, {.after = 0});
    int frames = 0;
    for (; frames < 600 && !glint->IsVisible(); ++frames) Frame();
    ASSERT_TRUE(glint->IsVisible()) << Log();
    // The memory waits its three seconds; a second of them has passed.
    Frames(60);
    ASSERT_EQ(Memory(), nullptr) << "the memory has not come yet";

    ASSERT_NO_FATAL_FAILURE(CloseWindow());
    EXPECT_EQ(Log().find("video overlay"), std::string::npos) << Log();

    // The game starts again from its save, which the close wrote before the
    // waiting memory was dropped.
    ASSERT_NO_FATAL_FAILURE(Start(683, 384));
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    for (frames = 0; frames < 600 && (!Room() || Room()->IsLoading()); ++frames) Frame();
    ASSERT_NE(Room(), nullptr) << Log();
    ASSERT_NO_FATAL_FAILURE(CloseWindow());
  });
}

}  // namespace
