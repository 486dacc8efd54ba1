// Walking the cottage as a player does: from the hall through the garden to
// the study and back, each time by a link item whose action asks for the
// next room. The garden's clouds, cleared by the list the hall's first visit
// left for the garden, are still gone when the player comes back.

#include "game/played_room.h"
#include "game/states/pz2_game_state.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/item/hom_item_scroll.h"
#include "hom/play/room/hom_room.h"

namespace {

using played_game::PlayedRoom;

class RoomWalkPlay : public PlayedRoom {
 protected:
  // On entering the hall its first flame fades in from nothing to full.
  void FlamesComeUp() {
    hom::HOMItem* flame = Room()->FindItem("flame_01");
    ASSERT_NE(flame, nullptr);
    int frame = 0;
    while (frame < 120 && !(flame->Alpha < 0.5f)) ++frame, Frame();
    EXPECT_LT(flame->Alpha, 0.5f) << "the flame fades in";
    while (frame < 360 && flame->Alpha < 1.0f) ++frame, Frame();
    EXPECT_EQ(flame->Alpha, 1.0f) << "and ends alight";
    EXPECT_TRUE(flame->IsVisible());
  }
};

TEST_F(RoomWalkPlay, FromTheHallThroughTheGardenToTheStudyAndBack) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(Start(683, 384));
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    ASSERT_NE(Room(), nullptr);
    ASSERT_EQ(Room()->GetName(), "hall");

    ASSERT_NO_FATAL_FAILURE(Through("exit_to_garden", "garden"));
    hom::HOMItem* clouds = Room()->FindItem("garden_clouds");
    ASSERT_NE(clouds, nullptr);
    // The sky behind the mist is a scroll layer the garden's enter actions
    // start: its clouds drift to the right frame after frame.
    auto* sky = dynamic_cast<hom::HOMItemScroll*>(Room()->FindItem("garden_sky"));
    ASSERT_NE(sky, nullptr);
    ASSERT_NE(sky->layer, nullptr);
    EXPECT_TRUE(sky->layer->running);
    const float drift0 = sky->layer->scrollOffset.x;
    Frames(60);
    const float drift1 = sky->layer->scrollOffset.x;
    Frames(90);  // the list the hall left runs, and the clouds fade out in 2 s
    const float drift2 = sky->layer->scrollOffset.x;
    EXPECT_GT(drift1, drift0) << "the clouds drift";
    EXPECT_GT(drift2, drift1) << "and keep drifting";
    EXPECT_FALSE(clouds->IsVisible()) << "the list buffered for the garden ran there";

    ASSERT_NO_FATAL_FAILURE(Through("exit_to_study", "study"));
    ASSERT_NO_FATAL_FAILURE(Through("exit_to_hall", "hall"));
    ASSERT_NO_FATAL_FAILURE(FlamesComeUp());
    ASSERT_NO_FATAL_FAILURE(Through("exit_to_garden", "garden"));
    clouds = Room()->FindItem("garden_clouds");
    ASSERT_NE(clouds, nullptr);
    EXPECT_FALSE(clouds->IsVisible()) << "an item an action hid stays hidden";
    EXPECT_TRUE(Room()->GetDelayedActions().empty());
  });
}

}  // namespace
