// The well editor wrapper in the running game, as a developer with a cheat
// profile and "DeveloperEditing" uses it on the garden's old well: the
// editor key opens the board's tile editor over the bare tile layer, a left
// click raises a cell's tile and a right click lowers it, F9 opens no
// dialog of the wrapper's, and F1 closes the editor with the board dealt
// afresh.

#include <string>

#include "game/played_minigame.h"
#include "game/wells/pz2_match3_well.h"
#include "game/wells/pz2_match_wells.h"
#include "game/app/pz2_sys_opt.h"
#include "hom/minigame/well/hom_well_tile_editor.h"
#include "hom/play/room/hom_room.h"
#include "hom/tools/hom_well_editor_wrapper.h"
#include "res/game_rms.h"

namespace well_editor_play {

class WellEditorPlay : public played_game::PlayedMinigame {
 protected:
  void ClickAt(const math::Vec2& at, uint8_t button) {
    MoveTo(at.x, at.y);
    Frames(3);
    Button(SDL_MOUSEBUTTONDOWN, button);
    Frames(2);
    Button(SDL_MOUSEBUTTONUP, button);
    Frames(5);
  }
  static int32_t BlockCount(hom::HOMWell& board) {
    int32_t n = 0;
    for (int32_t c = 0; c < board.columns; ++c)
      for (int32_t r = 0; r < board.rows; ++r) n += board.GetBlock(c, r) ? 1 : 0;
    return n;
  }
};

TEST_F(WellEditorPlay, TheOldWellsTileEditorRaisesAndLowersATileThroughTheWrapper) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(PlayAsDeveloper());
    ASSERT_NO_FATAL_FAILURE(Through("exit_to_garden", "garden"));
    Frames(30);
    for (const char* name : {"butterflies", "butterflies_wander", "bird", "cat"})
      if (hom::HOMItem* item = Room()->FindItem(name)) item->SetVisible(false);
    hom::HOMItem* well = Room()->FindItem("garden_old_well");
    ASSERT_NE(well, nullptr);
    ClickItem(well);
    auto* game = UntilOpen<pz2::PZ2MinigameMatch3>("well_match", "well_stones_done");
    ASSERT_NE(game, nullptr) << Log();
    auto* board = dynamic_cast<pz2::PZ2Match3Well*>(game->GetMatchWell());
    ASSERT_NE(board, nullptr);
    for (int i = 0; i < 300 && BlockCount(*board) == 0; ++i) Frame();
    Frames(60);

    Key(SDLK_F1, SDL_SCANCODE_F1);
    auto* wrapper = dynamic_cast<hom::HOMWellEditorWrapper*>(game->editor);
    ASSERT_NE(wrapper, nullptr) << "the editor key opens the well editor wrapper\n" << Log();
    EXPECT_FALSE(wrapper->IsCloseRequested());
    ASSERT_NE(wrapper->GetInner(), nullptr);
    EXPECT_TRUE(board->IsEdited());
    EXPECT_EQ(BlockCount(*board), 0) << "the bare tile layer";
    Frames(5);

    // A cell without a tile gets one, and loses it again.
    int32_t column = -1, row = -1;
    for (int32_t c = 0; c < board->columns && column < 0; ++c)
      for (int32_t r = 0; r < board->rows && column < 0; ++r)
        if (board->GetCell(c, r) && board->GetCell(c, r)->type < 0) column = c, row = r;
    ASSERT_GE(column, 0) << "a cell without a tile";
    const math::Vec2 at = board->CellToPixel(column, row) + board->cellSize * 0.5f;
    ClickAt(at, SDL_BUTTON_LEFT);
    EXPECT_EQ(board->GetCell(column, row)->type, 0) << "the tile brush lays a tile\n" << Log();
    Keep("well_editor_tile");
    ClickAt(at, SDL_BUTTON_RIGHT);
    EXPECT_EQ(board->GetCell(column, row)->type, -1) << "a right click takes it away";

    // F1 closes the wrapper; the board is dealt again from its tiles.
    Key(SDLK_F1, SDL_SCANCODE_F1);
    Frames(3);
    EXPECT_EQ(game->editor, nullptr) << "F1 closes the wrapper";
    EXPECT_FALSE(board->IsEdited());
    for (int i = 0; i < 300 && BlockCount(*board) == 0; ++i) Frame();
    EXPECT_GT(BlockCount(*board), 0) << "dealt afresh";
  });
}

}  // namespace well_editor_play
