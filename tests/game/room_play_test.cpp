// The rooms as a player meets them: Play on the main menu enters the game
// screen, which loads the design tables' first room, the hall, and draws it
// through the real OpenGL path.

#include "game/played_game.h"
#include "game/pz2_game_state.h"
#include "hom/play/room/hom_room.h"
#include "hom/play/room/hom_room_cache.h"

namespace {

using played_game::PlayedGame;

const std::filesystem::path kRoomGoldenFolder = std::filesystem::path(PZ_TEST_SOURCE) / "game/golden";

class RoomPlay : public PlayedGame {
 protected:
  void ClickPlay() {
    for (int i = 0; i < 600 && !Settled("MainMenu"); ++i) Frame();
    ui::UIWidget* menu = ui::UIManager::Instance().FindPanel("main_menu");
    ui::UIWidget* play = menu ? menu->FindChild("PLAY_GAME") : nullptr;
    ASSERT_NE(play, nullptr);
    Click(play->GetPosition().x + play->GetSize().x * 0.5f, play->GetPosition().y + play->GetSize().y * 0.5f);
    for (int i = 0; i < 1200 && !Settled(pz2::PZ2GameState::kName); ++i) Frame();
    ASSERT_TRUE(InState(pz2::PZ2GameState::kName)) << Log();
  }
};

TEST_F(RoomPlay, PlayOnTheMainMenuEntersTheHallAndDrawsIt) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(Start(1366, 768));
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    HOMGameState* state = HOMGameState::Current();
    ASSERT_NE(state, nullptr);
    hom::HOMRoom* hall = state->GetRoom();
    ASSERT_NE(hall, nullptr);
    EXPECT_EQ(hall->GetName(), "hall");
    EXPECT_EQ(hall->GetItems().Size(), 60u);
    EXPECT_EQ(hom::HOMRoomCache::Instance().GetTopRoom(nullptr), hall);
    EXPECT_NE(hall->FindItem("study_door"), nullptr);
    EXPECT_NE(hall->FindItem("lantern"), nullptr);
    ui::UIWidget* showcase = ui::UIManager::Instance().FindPanel("Showcase");
    EXPECT_TRUE(showcase == nullptr || !showcase->IsVisible()) << "the room is not covered by the menu's showcase";
    // The hall, clear of the pointer, against its golden picture: the door, the lamp, the table
    // and the rug in their places.
    MoveTo(0.02f, 0.02f);
    Frames(10);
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
