// The rooms as a player meets them: Play on the main menu enters the game
// screen, which loads the design tables' first room, the hall, and draws it
// through the real OpenGL path.

#include "game/played_game.h"
#include "game/pz2_game_state.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/room/hom_room.h"
#include "hom/play/room/hom_room_cache.h"

namespace {

using played_game::PlayedGame;

const std::filesystem::path kRoomGoldenFolder = std::filesystem::path(PZ_TEST_SOURCE) / "game/golden";

class RoomPlay : public PlayedGame {};

TEST_F(RoomPlay, PlayOnTheMainMenuEntersTheHallAndDrawsIt) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(Start(1366, 768));
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    HOMGameState* state = HOMGameState::Current();
    ASSERT_NE(state, nullptr);
    hom::HOMRoom* hall = state->GetRoom();
    ASSERT_NE(hall, nullptr);
    EXPECT_EQ(hall->GetName(), "hall");
    EXPECT_EQ(hall->GetItems().Size(), 61u);
    EXPECT_EQ(hom::HOMRoomCache::Instance().GetTopRoom(nullptr), hall);
    EXPECT_NE(hall->FindItem("study_door"), nullptr);
    EXPECT_NE(hall->FindItem("lantern"), nullptr);
    ui::UIWidget* showcase = ui::UIManager::Instance().FindPanel("Showcase");
    EXPECT_TRUE(showcase == nullptr || !showcase->IsVisible()) << "the room is not covered by the menu's showcase";
    // The hall, clear of the pointer, against its golden picture: the door, the lamp, the table
    // and the rug in their places.
    MoveTo(0.02f, 0.02f);
    Frames(10);
    // The flames the hall lights on entering are up.
    hom::HOMItem* flame = hall->FindItem("flame_04");
    ASSERT_NE(flame, nullptr);
    for (int i = 0; i < 400 && !flame->ActionQueue.empty(); ++i) Frame();
    // And the greeting cutscene of the first visit has played.
    for (int i = 0; i < 1800 && !hall->GetRoomEffects().empty(); ++i) Frame();
    EXPECT_TRUE(hall->IsTicked());
    const gfx_test::Picture screen = Shot();
    ASSERT_EQ(screen.size(), static_cast<size_t>(width_) * height_);
    // The pointer rests in the top-left corner, left out of the picture.
    const auto left = static_cast<uint32_t>(0.05f * static_cast<float>(width_));
    const auto width = static_cast<uint32_t>(width_) - left;
    EXPECT_TRUE(gfx_test::CropMatchesGolden(screen, static_cast<uint32_t>(width_), left, 0, width,
                                            static_cast<uint32_t>(height_), kRoomGoldenFolder / "hall.png", 16, 60));
  });
}

}  // namespace
