// The boards whose goal a player must read off the screen, as they open:
// the study's puzzle box (each piece's place marked with what goes there:
// the north mark over the needle, the bolt's keep, the lens's ring and the
// outlines of the two tiles), the sea chart's symbols (the tiles printed on
// the chart pinned and set apart from the loose ones), the chart's ships
// (their berths in the harbour framed in the colours of their hulls) and the
// pond's stepping stones (each stone with its order number). Each is
// compared with a golden picture.

#include <cstdint>
#include <string>

#include "core/random.h"
#include "game/play/pz2_room.h"
#include "game/played_minigame.h"
#include "hom/core/hom_game_rms.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/minigame/links/hom_minigame_nodepath.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/item/hom_item_puzzle.h"
#include "hom/play/item/hom_item_state.h"
#include "hom/play/room/hom_room.h"

namespace {

class GoalBoardsPlay : public played_game::PlayedMinigame {
 protected:
  static void SetKeyword(const char* name) { HOMGameRMS::Instance()->SetKeywordList(name, false, Room(), true); }
  // The scrambles of the chart's tiles and ships the same on every run.
  static void Seed(uint32_t seed) {
    num::CRandom::Seed(seed);
    num::Random::Global().Seed(seed);
  }
  // A part of the next frame, in pixels of the 683 x 384 window, against
  // its golden picture.
  void ExpectLike(const char* golden, uint32_t left, uint32_t top, uint32_t width, uint32_t height) {
    const gfx_test::Picture shot = Shot();
    Keep(golden, shot);
    EXPECT_TRUE(gfx_test::CropMatchesGolden(shot, static_cast<uint32_t>(width_), left, top, width, height,
                                            played_game::kGoldenFolder / (std::string(golden) + ".png"), 16, 60))
        << golden;
  }
  hom::HOMMinigameBase* UntilLive(const char* name) {
    hom::HOMMinigameBase* game = nullptr;
    EXPECT_TRUE(RunUntil(
        [&] {
          hom::HOMMinigameOverlay* overlay = Shown();
          return (game = Live<hom::HOMMinigameBase>(name)) != nullptr && overlay && overlay->opened &&
                 !overlay->IsAnimating() && !game->IsBusy();
        },
        1800))
        << name << "\n"
        << Log();
    return game;
  }
};

TEST_F(GoalBoardsPlay, ThePuzzleBoxTheChartsTilesAndShipsAndThePondsStonesShowTheirGoals) {
  draws_ = true;
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(WalkInto("study"));
    auto* study = dynamic_cast<pz2::PZ2Room*>(Room());
    ASSERT_NE(study, nullptr);

    // The puzzle box: its board over the room, every piece at its start.
    auto* board = dynamic_cast<hom::HOMItemPuzzle*>(study->FindItem("study_puzzle"));
    ASSERT_TRUE(board && board->GetBoard());
    ASSERT_NO_FATAL_FAILURE(ClickItem(study->FindItem("study_puzzle_box")));
    ASSERT_TRUE(RunUntil([&] { return board->IsVisible(); }, 240));
    MoveTo(0.5f, 0.03f);
    Frames(10);
    // The board above the inventory row and right of the interface's
    // buttons.
    ASSERT_NO_FATAL_FAILURE(ExpectLike("study_box_board", 40, 0, 643, 330));
    ASSERT_NO_FATAL_FAILURE(ClickItem(study->FindItem("study_puzzle_plate")));
    ASSERT_TRUE(RunUntil([&] { return !board->IsVisible(); }, 240));

    // The wall compartment's close-up over the study.
    SetKeyword("study_lever_turned");
    hom::HOMItem* compartment = study->FindItem("study_compartment");
    ASSERT_NE(compartment, nullptr);
    ASSERT_TRUE(RunUntil(
        [&] { return compartment->State && compartment->State->GetStateName() == "study_compartment_open"; }, 240));
    ASSERT_NO_FATAL_FAILURE(ClickItem(compartment));
    ASSERT_NE(UntilLive("study_compartment_cu"), nullptr);
    MoveTo(0.02f, 0.03f);
    Frames(10);
    // The niche, 640 x 400 design pixels from (363, 184), in its one frame
    // of the wall's wood; the fire beside it flickers.
    ASSERT_NO_FATAL_FAILURE(ExpectLike("closeup_one_frame", 182, 92, 318, 198));
    // A click beside the close-up leaves it.
    Click(0.03f, 0.05f);
    ASSERT_TRUE(RunUntil([&] { return Shown() == nullptr; }, 600));

    // The chart's symbols, scrambled the same way each run.
    Seed(7);
    ASSERT_NO_FATAL_FAILURE(ClickItem(study->FindItem("study_chart")));
    hom::HOMMinigameBase* symbols = UntilLive("chart_symbols");
    ASSERT_NE(symbols, nullptr);
    MoveTo(0.02f, 0.03f);
    Frames(10);
    // The sheet of 4 x 4 tiles, 600 x 600 design pixels from (383, 84).
    ASSERT_NO_FATAL_FAILURE(ExpectLike("chart_symbols_fixed", 191, 42, 300, 300));

    // The ships, the chart's last puzzle: their berths stand empty at the
    // start, as no ship starts at home.
    symbols->Win();
    for (const char* next : {"chart_compass", "chart_rose"}) {
      hom::HOMMinigameBase* game = UntilLive(next);
      ASSERT_NE(game, nullptr);
      game->Win();
    }
    ASSERT_NE(UntilLive("chart_ships"), nullptr);
    MoveTo(0.02f, 0.03f);
    Frames(10);
    // The west shore and the berths, from the sea's left edge (233, 84).
    ASSERT_NO_FATAL_FAILURE(ExpectLike("chart_ships_berths", 116, 42, 100, 300));
  });
}

// The pond's stones, a game of the garden's own start.
TEST_F(GoalBoardsPlay, ThePondsStonesBearTheirNumbers) {
  draws_ = true;
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(WalkInto("garden"));
    ASSERT_NO_FATAL_FAILURE(ClickItem(Room()->FindItem("pond_stones")));
    auto* stones = UntilOpen<hom::HOMMinigameNodePath>("pond_stones", "stones_crossed");
    ASSERT_NE(stones, nullptr);
    MoveTo(0.02f, 0.03f);
    Frames(10);
    // The lower two rows of the three by three stones round (0.5, 0.5),
    // numbered 2, 1, 1 and 3, 2, 2: the first stone above them glows as the
    // path's start.
    ASSERT_NO_FATAL_FAILURE(ExpectLike("pond_stones_numbered", 230, 170, 224, 120));
  });
}

}  // namespace
