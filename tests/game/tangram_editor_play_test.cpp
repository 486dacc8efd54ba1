// The tangram's editors in the running game, as a developer with a cheat
// profile and "DeveloperEditing" uses them on the window seat: the editor
// key opens the piece editor over the ship as its file lays it out, two
// lattice cells below the hull picked by clicks (the second with Ctrl)
// become a new piece, E opens the grid editor, whose period key turns the
// square's seed under the pointer, and E again brings the piece editor back
// with the figure made anew.

#include <cmath>
#include <string>

#include "game/played_minigame.h"
#include "game/app/pz2_sys_opt.h"
#include "hom/minigame/tangram/hom_minigame_tanagram.h"
#include "hom/minigame/tangram/hom_tanagram_grid.h"
#include "hom/minigame/tangram/hom_tanagram_layout.h"
#include "hom/tools/hom_tangram_editor.h"
#include "hom/tools/hom_tangram_grid_editor.h"
#include "res/game_rms.h"

namespace tangram_editor_play {

class TangramEditorPlay : public played_game::PlayedMinigame {
 protected:
  static hom::TNG_ELEMENT* CellAt(hom::HOMMinigameTangram* game, const math::Vec2& at) {
    for (hom::TNG_ELEMENT* cell : game->grid->cells)
      if (std::fabs(cell->pos.x - at.x) < 0.002f && std::fabs(cell->pos.y - at.y) < 0.002f) return cell;
    return nullptr;
  }
};

TEST_F(TangramEditorPlay, PickedCellsBecomeAPieceAndTheGridEditorTurnsASeed) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(PlayAsDeveloper());
    if (Room()->GetName() != "hall") {
      const std::string door = Room()->GetName() == "garden" ? "garden_door" : "exit_to_hall";
      ASSERT_NO_FATAL_FAILURE(Through(door.c_str(), "hall"));
    }
    UntilRoomTakesInput();
    Frames(30);
    hom::HOMItem* seat = Room()->FindItem("hall_window_seat");
    ASSERT_NE(seat, nullptr);
    ClickItem(seat);
    Frames(20);
    auto* game = UntilOpen<hom::HOMMinigameTangram>("seat_tangram", "ship_laid");
    ASSERT_NE(game, nullptr) << Log();
    ASSERT_EQ(game->pieces.size(), 5u);

    Key(SDLK_F1, SDL_SCANCODE_F1);
    auto* pieces = dynamic_cast<hom::TngEditor*>(game->editor);
    ASSERT_NE(pieces, nullptr) << "the editor key opens the piece editor\n" << Log();
    EXPECT_FALSE(pieces->IsCloseRequested()) << "the key that opened it does not close it";
    ASSERT_EQ(game->pieces.size(), 5u);
    ASSERT_NE(game->layoutSet, nullptr);
    EXPECT_EQ(game->layoutSet->elements.size(), 9u) << "the ship as its file lays it out";
    ASSERT_GE(game->grid->cells.size(), 20u) << "the square's lattice\n" << Log();
    Frames(10);
    Keep("tangram_editor_open");

    // Two cells below the hull's middle: a click, then Ctrl and a click.
    const math::Vec2 left{0.476574f, 0.697916f};
    const math::Vec2 right{0.523426f, 0.697916f};
    hom::TNG_ELEMENT* a = CellAt(game, left);
    hom::TNG_ELEMENT* b = CellAt(game, right);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    Click(left, {.after = 3}, SDL_BUTTON_LEFT, KMOD_NONE);
    Frames(5);
    EXPECT_TRUE(a->selected) << "a click picks the cell\n" << Log();
    Click(right, {.after = 3}, SDL_BUTTON_LEFT, KMOD_LCTRL);
    Frames(5);
    EXPECT_TRUE(a->selected) << "Ctrl keeps the first";
    EXPECT_TRUE(b->selected);
    Key(SDLK_1, SDL_SCANCODE_1);
    ASSERT_EQ(game->pieces.size(), 6u) << "1 makes a piece of the picked cells";
    EXPECT_EQ(game->pieces.back()->elements.size(), 2u);
    EXPECT_EQ(game->editorSelection, game->pieces.back());
    EXPECT_EQ(game->layoutSet->elements.size(), 11u);
    EXPECT_FALSE(a->selected) << "the pick is let go";
    Frames(10);
    Keep("tangram_editor_piece");

    // E: the grid editor; the period key turns the seed under the pointer.
    Key(SDLK_e, SDL_SCANCODE_E);
    auto* grid = dynamic_cast<hom::TngGridEditor*>(pieces->GetPlugin());
    ASSERT_NE(grid, nullptr) << "E opens the grid editor";
    ASSERT_FALSE(game->grid->elements.empty());
    hom::TNG_GRID_ELEMENT* seed = game->grid->elements[0];
    EXPECT_EQ(seed->rotation, 0);
    MoveTo(seed->pos.x, seed->pos.y);
    Frames(5);
    ASSERT_NE(grid->GetHovered(), nullptr) << "the seed's handle under the pointer";
    Key(SDLK_PERIOD, SDL_SCANCODE_PERIOD);
    EXPECT_EQ(seed->rotation, 1) << "the period key turns the seed a step";
    Frames(5);
    Keep("tangram_grid_editor_turned");
    Key(SDLK_e, SDL_SCANCODE_E);
    Frames(3);
    EXPECT_EQ(pieces->GetPlugin(), nullptr) << "E again ends the grid editor";
    EXPECT_FALSE(pieces->IsGridEdited());
    ASSERT_NE(game->layoutSet, nullptr) << "the figure is made again";
    EXPECT_EQ(game->grid->cells.size() > 0, true);

    // The editor key closes the editor, and the minigame with it.
    Key(SDLK_F1, SDL_SCANCODE_F1);
    for (int i = 0; i < 600 && Live<hom::HOMMinigameTangram>("seat_tangram"); ++i) Frame();
    EXPECT_EQ(Live<hom::HOMMinigameTangram>("seat_tangram"), nullptr) << "an edited board is not played on";
  });
}

}  // namespace tangram_editor_play
