// A room change in the main game as the player makes it: the hint device
// goes when the clock dragon has been taken while the device is not had,
// or once the map puzzle is won, and the room entered opens on the map as
// visited.

#include <string>

#include "game/played_game.h"
#include "game/app/pz2_profile.h"
#include "hom/core/hom_game_rms.h"
#include "hom/play/room/hom_room.h"
#include "hom/state/hom_game_state.h"

namespace {

using played_game::PlayedGame;

class RoomTransitionPlay : public PlayedGame {};

TEST_F(RoomTransitionPlay, TheHintDeviceGoesByTheKeywordsAndTheRoomEnteredOpensOnTheMap) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(Start(1366, 768));
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    HOMGameState* game = HOMGameState::Current();
    ASSERT_NE(game, nullptr);
    HOMGameRMS* store = HOMGameRMS::Instance();
    ASSERT_NE(store, nullptr);
    EXPECT_FALSE(PZ2IsMapAreaOpen("study")) << "the study is not open before the player went there";
    const struct {
      const char* keyword;  // set before the change, kept for the rows after
      int32_t before;
      int32_t after;
    } rows[] = {
        {nullptr, 2, 2},                    // neither keyword: the device stays
        {"rm003_clockdragon_taken", 3, 3},  // the dragon taken with the device had
        {nullptr, 2, 0},                    // the dragon taken without it
        {"rm003_map_won", 3, 0},            // the map won takes it either way
    };
    bool toStudy = true;
    for (const auto& row : rows) {
      if (row.keyword) store->SetKeyword(row.keyword, 0, nullptr);
      PZ2SetProfileValue(kValueHintDevice, row.before);
      const char* target = toStudy ? "study" : "hall";
      game->SetEntryRoom(target);
      for (int i = 0; i < 900 && (!game->GetRoom() || game->GetRoom()->GetName() != target || game->IsBusy()); ++i)
        ASSERT_TRUE(Frame());
      ASSERT_NE(game->GetRoom(), nullptr);
      ASSERT_EQ(game->GetRoom()->GetName(), target);
      EXPECT_EQ(PZ2GetProfileValue(kValueHintDevice), row.after) << target << " from " << row.before;
      EXPECT_TRUE(PZ2IsMapAreaOpen(target)) << target;
      EXPECT_FALSE(PZ2IsMapAreaNew(target)) << target << " is visited";
      toStudy = !toStudy;
    }
  });
}

}  // namespace
