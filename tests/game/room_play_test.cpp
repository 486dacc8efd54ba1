// The rooms as a player meets them: Play on the main menu enters the game
// screen, which loads the design tables' first room, the hall, and draws it
// through the real OpenGL path.

#include <chrono>
#include <cmath>
#include <thread>

#include "game/played_game.h"
#include "game/play/pz2_room.h"
#include "hom/core/hom_game_rms.h"
#include "game/states/pz2_game_state.h"
#include "gfx/theora_stream.h"
#include "hom/audio/hom_audio_manager.h"
#include "hom/data/sound_data.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/item/hom_item_glow.h"
#include "hom/play/item/hom_item_state.h"
#include "hom/play/item/hom_item_stream.h"
#include "hom/play/room/hom_ambient_sfx.h"
#include "hom/play/room/hom_room.h"
#include "hom/play/room/hom_room_cache.h"
#include "platform/video/clip.h"

namespace {

using played_game::PlayedGame;

const std::filesystem::path kRoomGoldenFolder = std::filesystem::path(PZ_TEST_SOURCE) / "game/golden";

class RoomPlay : public PlayedGame {};

TEST_F(RoomPlay, PlayOnTheMainMenuEntersTheHallAndDrawsIt) {
  draws_ = true;
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(Start(1366, 768));
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    HOMGameState* state = HOMGameState::Current();
    ASSERT_NE(state, nullptr);
    hom::HOMRoom* hall = state->GetRoom();
    ASSERT_NE(hall, nullptr);
    EXPECT_EQ(hall->GetName(), "hall");
    // The scene's 88 layers, the first visit's greeting and the sparkle of
    // the greeting's hint on the lantern.
    EXPECT_EQ(hall->GetItems().Size(), 90u);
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
    for (int i = 0; i < 1800 && played_game::IsPlayingScene(hall); ++i) Frame();
    EXPECT_TRUE(hall->IsTicked());
    // The candle on the bookshelf plays a clip; it is held at a known time.
    auto* candle = dynamic_cast<hom::HOMItemStream*>(hall->FindItem("candle_light"));
    ASSERT_NE(candle, nullptr);
    // What changes with the frames it takes to hold the clip is left out:
    // the greeting's sparkle on the lantern ends, and the feather that
    // glints now and then is found.
    if (auto* game = dynamic_cast<pz2::PZ2Room*>(hall)) game->StopHintEffect(game->FindItem("lantern"), true);
    HOMGameRMS::Instance()->SetKeywordList("feather_hall_found", false, hall, true);
    ASSERT_NO_FATAL_FAILURE(HoldClipAt(candle, 0.5f));
    Frames(3);
    const gfx_test::Picture screen = Shot();
    ASSERT_EQ(screen.size(), static_cast<size_t>(width_) * height_);
    // The pointer rests in the top-left corner, left out of the picture.
    const auto left = static_cast<uint32_t>(0.05f * static_cast<float>(width_));
    const auto width = static_cast<uint32_t>(width_) - left;
    EXPECT_TRUE(gfx_test::CropMatchesGolden(screen, static_cast<uint32_t>(width_), left, 0, width,
                                            static_cast<uint32_t>(height_), kRoomGoldenFolder / "hall.png", 16, 60));
  });
}

TEST_F(RoomPlay, TheHallTicksItsClockWithStepsOnEnteringAndItsDoorGlowsWhenHighlighted) {
  draws_ = true;
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(Start(1366, 768));
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    hom::HOMRoom* hall = HOMGameState::Current()->GetRoom();
    ASSERT_NE(hall, nullptr);
    // Entering started the hall's ambience: the wall clock's loop and three
    // footsteps 0.4 s apart.
    hom::HOMAmbientSFX* ambient = hall->GetAmbient();
    ASSERT_NE(ambient, nullptr);
    ASSERT_NE(ambient->row, nullptr);
    EXPECT_EQ(ambient->row->name, "hall_indoor");
    EXPECT_TRUE(hom::HOMAudioManager::Instance().IsAmbientLoop("clock_tick", false));
    MoveTo(0.02f, 0.02f);
    Frames(75);
    EXPECT_EQ(ambient->footstepsPlayed, 3);
    EXPECT_FALSE(ambient->eligible.empty()) << "the clock's chime waits its turn";

    // The door stands shut in its first state; forced to glow, its
    // highlight comes up in a quarter of a second.
    hom::HOMItem* door = hall->FindItem("study_door");
    ASSERT_NE(door, nullptr);
    ASSERT_NE(door->State, nullptr);
    EXPECT_EQ(door->State->GetStateName(), "door_closed");
    for (int i = 0; i < 1800 && played_game::IsPlayingScene(hall); ++i) Frame();
    door->SetGlow(true, false, true, "");
    Frames(30);
    ASSERT_NE(door->CurrentGlow, nullptr);
    EXPECT_EQ(door->CurrentGlow->name, "highlight");
    auto* glow = dynamic_cast<hom::HOMItemHighlight*>(door->CurrentGlow);
    ASSERT_NE(glow, nullptr);
    EXPECT_FLOAT_EQ(glow->intensity, 1.0f) << "fully highlighted";
    const gfx_test::Picture screen = Shot();
    ASSERT_EQ(screen.size(), static_cast<size_t>(width_) * height_);
    // The door's rectangle, 574, 174 to 796, 520 of the scene.
    const auto x = [&](float px) { return static_cast<uint32_t>(px / 1366.0f * static_cast<float>(width_)); };
    const auto y = [&](float py) { return static_cast<uint32_t>(py / 768.0f * static_cast<float>(height_)); };
    EXPECT_TRUE(gfx_test::CropMatchesGolden(screen, static_cast<uint32_t>(width_), x(574), y(174),
                                            x(796) - x(574), y(520) - y(174), kRoomGoldenFolder / "hall_door_glow.png",
                                            16, 60));
  });
}

}  // namespace
