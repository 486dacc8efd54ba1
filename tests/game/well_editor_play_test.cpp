// The well editor wrapper in the running game, as a developer with a cheat
// profile and "DeveloperEditing" uses it on the garden's old well: the
// editor key opens the board's tile editor over the bare tile layer, a left
// click raises a cell's tile and a right click lowers it, F9 opens no
// dialog of the wrapper's, and F1 closes the editor with the board dealt
// afresh. On the hall rug's well, D takes the decoration brush for the
// image its own decorations show, a click places one, and Ctrl+F8 writes it
// into the well's file with the two the file had. Its blocks are the file's
// while the editor is open: L takes the block brush in the colours they
// have, a click puts a block of the brush's colour on a cell, a right click
// with it takes a block away, and Ctrl+F8 writes the blocks so changed.

#include <algorithm>
#include <string>
#include <vector>

#include "game/played_minigame.h"
#include "game/wells/pz2_match3_well.h"
#include "game/wells/pz2_match_wells.h"
#include "game/app/pz2_sys_opt.h"
#include "hom/minigame/well/hom_well_tile_editor.h"
#include "hom/play/room/hom_room.h"
#include "hom/tools/hom_well_editor_wrapper.h"
#include "core/scripthelper.h"
#include "puzzle/well_block.h"
#include "puzzle/well_editor.h"
#include "res/game_rms.h"

namespace well_editor_play {

// The fixture adds readers that load a well's file in a Lua state of their own, so a test compares
// what is on disk with what the board shows and doesn't take the board's word for a save.
class WellEditorPlay : public played_game::PlayedMinigame {
 protected:
  struct Decal {
    std::string image;
    int32_t x, y;
  };
  // Lists the file's "Decorations" in their order there. It returns an empty list when the state
  // or the script fails to load, so the size check in the calling test is what reports a broken
  // file. A missing X or Y reads as -1, which is no column or row of a board.
  static std::vector<Decal> Decals(const std::string& file) {
    std::vector<Decal> out;
    script::OwnedLuaState state(script::CreateLuaState(false));
    if (!state || !script::LoadScriptFile(state.get(), file)) return out;
    const script::LuaObject list = script::GetGlobal(state.get(), "Decorations");
    // Lua lists start at 1, so the last index is the count itself.
    for (int k = 1; k <= list.CountEntries(); ++k)
      out.push_back({script::ReadString(list[k], "Image", ""), script::ReadInt(list[k], "X", -1),
                     script::ReadInt(list[k], "Y", -1)});
    return out;
  }
  struct Stone {
    std::string colour;
    int32_t x, y;
    // Colour and place must both agree, so a block that kept its cell but changed its colour does
    // not count as the same entry when std::find looks for it.
    bool operator==(const Stone& o) const { return colour == o.colour && x == o.x && y == o.y; }
  };
  // Works as Decals does, for the "Blocks" list: an unreadable file gives an empty list, and
  // missing fields read as "" and -1.
  static std::vector<Stone> Stones(const std::string& file) {
    std::vector<Stone> out;
    script::OwnedLuaState state(script::CreateLuaState(false));
    if (!state || !script::LoadScriptFile(state.get(), file)) return out;
    const script::LuaObject list = script::GetGlobal(state.get(), "Blocks");
    for (int k = 1; k <= list.CountEntries(); ++k)
      out.push_back({script::ReadString(list[k], "Color", ""), script::ReadInt(list[k], "X", -1),
                     script::ReadInt(list[k], "Y", -1)});
    return out;
  }
  // Counts the cells that hold a block, so a block lying over two cells would count twice. The
  // tests also use it to tell when a deal has begun.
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
    // An item the room does not have is skipped, so a missing name here does not fail the test.
    for (const char* name : {"butterflies", "butterflies_wander", "bird", "cat"})
      if (hom::HOMItem* item = Room()->FindItem(name)) item->SetVisible(false);
    hom::HOMItem* well = Room()->FindItem("garden_old_well");
    ASSERT_NE(well, nullptr);
    ClickItem(well);
    auto* game = UntilOpen<pz2::PZ2MinigameMatch3>("well_match", "well_stones_done");
    ASSERT_NE(game, nullptr) << Log();
    auto* board = dynamic_cast<pz2::PZ2Match3Well*>(game->GetMatchWell());
    ASSERT_NE(board, nullptr);
    // The wait ends with the first block seen, or after 300 frames. The 60 frames that follow give
    // the rest of the deal time before the editor key is pressed.
    for (int i = 0; i < 300 && BlockCount(*board) == 0; ++i) Frame();
    Frames(60);

    Key(SDLK_F1, SDL_SCANCODE_F1);
    // The cast gives null both when no editor opened and when one of another class did, so the one
    // assertion covers the two cases.
    auto* wrapper = dynamic_cast<hom::HOMWellEditorWrapper*>(game->editor);
    ASSERT_NE(wrapper, nullptr) << "the editor key opens the well editor wrapper\n" << Log();
    EXPECT_FALSE(wrapper->IsCloseRequested());
    ASSERT_NE(wrapper->GetInner(), nullptr);
    EXPECT_TRUE(board->IsEdited());
    EXPECT_EQ(BlockCount(*board), 0) << "the bare tile layer";
    Frames(5);

    // A cell without a tile gets one, and loses it again.
    int32_t column = -1, row = -1;
    // Goes column by column and stops at the first cell whose type is below 0. Both loops test
    // column, so setting it ends them together, and row keeps the value that belongs to it.
    for (int32_t c = 0; c < board->columns && column < 0; ++c)
      for (int32_t r = 0; r < board->rows && column < 0; ++r)
        if (board->GetCell(c, r) && board->GetCell(c, r)->type < 0) column = c, row = r;
    ASSERT_GE(column, 0) << "a cell without a tile";
    // Half a cell is added to what CellToPixel gives, so that the click lands in the middle of the
    // cell and not on its border.
    const math::Vec2 at = board->CellToPixel(column, row) + board->cellSize * 0.5f;
    Click(at, {.after = 5}, SDL_BUTTON_LEFT);
    EXPECT_EQ(board->GetCell(column, row)->type, 0) << "the tile brush lays a tile\n" << Log();
    Keep("well_editor_tile");
    // Type -1 means no tile and 0 the lowest one, so the left click went from -1 to 0 and this one
    // goes back. The board is then dealt from the same tiles it had before the editor opened.
    Click(at, {.after = 5}, SDL_BUTTON_RIGHT);
    EXPECT_EQ(board->GetCell(column, row)->type, -1) << "a right click takes it away";

    // F1 closes the wrapper; the board is dealt again from its tiles.
    Key(SDLK_F1, SDL_SCANCODE_F1);
    Frames(3);
    EXPECT_EQ(game->editor, nullptr) << "F1 closes the wrapper";
    EXPECT_FALSE(board->IsEdited());
    // Closing leaves the board bare for a while, so the count is polled for up to 300 frames. If
    // nothing is dealt by then, the expectation below reports it.
    for (int i = 0; i < 300 && BlockCount(*board) == 0; ++i) Frame();
    EXPECT_GT(BlockCount(*board), 0) << "dealt afresh";
  });
}

TEST_F(WellEditorPlay, TheRugWellsDecorationBrushPlacesADecorationThatCtrlF8Saves) {
  // This test saves over the well's file, so the sample copy has to be in use before the file is
  // first read. The authored entries then come from the same file that the save rewrites.
  UseSampleCopy();
  const std::string file = "wells/rug_match.lua";
  const std::vector<Decal> authored = Decals(file);
  ASSERT_EQ(authored.size(), 2u) << "the sample rug has two decorations";
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(PlayAsDeveloper());
    ASSERT_EQ(Room()->GetName(), "hall");
    hom::HOMItem* rug = Room()->FindItem("hall_rug");
    ASSERT_NE(rug, nullptr);
    ClickItem(rug);
    auto* game = UntilOpen<pz2::PZ2MinigameMatch3>("rug_match", "rug_matched");
    ASSERT_NE(game, nullptr) << Log();
    auto* board = dynamic_cast<pz2::PZ2Match3Well*>(game->GetMatchWell());
    ASSERT_NE(board, nullptr);
    for (int i = 0; i < 300 && BlockCount(*board) == 0; ++i) Frame();
    Frames(30);
    ASSERT_EQ(board->GetDecorations().size(), 2u) << "the file's decorations are on the board";

    Key(SDLK_F1, SDL_SCANCODE_F1);
    auto* wrapper = dynamic_cast<hom::HOMWellEditorWrapper*>(game->editor);
    ASSERT_NE(wrapper, nullptr) << Log();
    auto* editor = dynamic_cast<hom::HOMWellTileEditor*>(wrapper->GetInner());
    ASSERT_NE(editor, nullptr);
    Frames(5);

    // The pointer is put on the cell before D is pressed, since the preview follows the pointer.
    // The cell is column 3, row 5, the same pair looked for in the saved file.
    const math::Vec2 at = board->CellToPixel(3, 5) + board->cellSize * 0.5f;
    MoveTo(at.x, at.y);
    Frames(3);
    Key(SDLK_d, SDL_SCANCODE_D);
    auto* brush = dynamic_cast<well::DecalBrush*>(editor->brush);
    ASSERT_NE(brush, nullptr) << "D takes the decoration brush";
    EXPECT_EQ(brush->name, "wells/spark.png") << "the image the rug's decorations show";
    // Two decorations from the file and one preview make 3. After the click the preview's place is
    // taken by a placed one and a new preview joins, which makes 4.
    EXPECT_EQ(board->GetDecorations().size(), 3u) << "its preview lies on the board";
    Click(at, {.after = 5}, SDL_BUTTON_LEFT);
    EXPECT_EQ(board->GetDecorations().size(), 4u) << "placed, and a new preview follows the pointer\n" << Log();

    // Ctrl goes down as an event of its own and is held for some frames before F8 and until after
    // it. F8 without it would be the other save command, which asks for a name.
    Push(SDL_KEYDOWN, SDLK_LCTRL, SDL_SCANCODE_LCTRL);
    Frames(3);
    Key(SDLK_F8, SDL_SCANCODE_F8);
    Push(SDL_KEYUP, SDLK_LCTRL, SDL_SCANCODE_LCTRL);
    Frames(3);
    EXPECT_EQ(board->GetDecorations().size(), 4u) << "the preview is back after the save";

    const std::vector<Decal> saved = Decals(file);
    ASSERT_EQ(saved.size(), 3u) << "the file's two and the placed one, not the preview\n" << Log();
    // Counted over the whole file: placed finds entries at (3, 5), kept finds entries at an
    // authored place. With three entries saved, 1 and 2 account for them all, so nothing was moved
    // or written twice.
    int32_t placed = 0, kept = 0;
    for (const Decal& d : saved) {
      EXPECT_EQ(d.image, "wells/spark.png");
      placed += d.x == 3 && d.y == 5 ? 1 : 0;
      for (const Decal& a : authored) kept += a.x == d.x && a.y == d.y ? 1 : 0;
    }
    EXPECT_EQ(placed, 1) << "the placed one is anchored at the cell it was drawn over";
    EXPECT_EQ(kept, 2) << "the authored ones stay where they were";
    // The board held 4 with the preview; 3 remain, the same number as in the file.
    Key(SDLK_F1, SDL_SCANCODE_F1);
    Frames(3);
    EXPECT_EQ(board->GetDecorations().size(), 3u) << "closing the editor takes the preview away";
  });
}

TEST_F(WellEditorPlay, TheRugWellsBlockBrushPutsAndTakesBlocksThatCtrlF8Saves) {
  UseSampleCopy();
  const std::string file = "wells/rug_match.lua";
  const std::vector<Stone> authored = Stones(file);
  ASSERT_EQ(authored.size(), 64u) << "the sample rug places a block on each of its cells";
  // A cell without an entry gives an empty string, which is how the check after the save
  // recognises the block that was taken away.
  auto colourAt = [](const std::vector<Stone>& stones, int32_t x, int32_t y) {
    for (const Stone& s : stones)
      if (s.x == x && s.y == y) return s.colour;
    return std::string();
  };
  ASSERT_EQ(colourAt(authored, 0, 0), "green") << "the brush's first colour is the top left block's";
  // The cell to be painted must not be green already, or the click with the green brush would
  // change nothing that the test could see.
  ASSERT_EQ(colourAt(authored, 3, 5), "red");
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(PlayAsDeveloper());
    hom::HOMItem* rug = Room()->FindItem("hall_rug");
    ASSERT_NE(rug, nullptr);
    ClickItem(rug);
    auto* game = UntilOpen<pz2::PZ2MinigameMatch3>("rug_match", "rug_matched");
    ASSERT_NE(game, nullptr) << Log();
    auto* board = dynamic_cast<pz2::PZ2Match3Well*>(game->GetMatchWell());
    ASSERT_NE(board, nullptr);
    for (int i = 0; i < 300 && BlockCount(*board) == 0; ++i) Frame();
    Frames(30);

    Key(SDLK_F1, SDL_SCANCODE_F1);
    auto* wrapper = dynamic_cast<hom::HOMWellEditorWrapper*>(game->editor);
    ASSERT_NE(wrapper, nullptr) << Log();
    auto* editor = dynamic_cast<hom::HOMWellTileEditor*>(wrapper->GetInner());
    ASSERT_NE(editor, nullptr);
    Frames(5);
    // Unlike the garden's well, whose editor opens on an empty board, this file places blocks of
    // its own, and they are what the editor shows.
    EXPECT_EQ(BlockCount(*board), 64) << "the file's blocks stay on the board while it is edited";

    const math::Vec2 at = board->CellToPixel(3, 5) + board->cellSize * 0.5f;
    MoveTo(at.x, at.y);
    Frames(3);
    Key(SDLK_l, SDL_SCANCODE_L);
    auto* brush = dynamic_cast<well::BlockBrush*>(editor->brush);
    ASSERT_NE(brush, nullptr) << "L takes the block brush\n" << Log();
    EXPECT_EQ(brush->name, "green");
    EXPECT_NE(brush->preview, nullptr) << "a block of the board's kind follows the pointer";
    // The cell is occupied, so the brush's block replaces the red one and the count stays at 64.
    // The right click further down then brings it to 63.
    Click(at, {.after = 5}, SDL_BUTTON_LEFT);
    ASSERT_NE(board->GetBlock(3, 5), nullptr);
    EXPECT_EQ(well::BlockColorName(board->GetBlock(3, 5)->colour), "green") << "the red block gave way\n" << Log();
    Keep("well_editor_block");

    // The top row: nothing above falls into the cell it leaves.
    const math::Vec2 top = board->CellToPixel(4, 0) + board->cellSize * 0.5f;
    // Without a block here beforehand, the null check after the click would pass although nothing
    // had been taken.
    ASSERT_NE(board->GetBlock(4, 0), nullptr);
    Click(top, {.after = 5}, SDL_BUTTON_RIGHT);
    EXPECT_EQ(board->GetBlock(4, 0), nullptr) << "a right click with the block brush takes the block away";
    EXPECT_EQ(BlockCount(*board), 63);

    Push(SDL_KEYDOWN, SDLK_LCTRL, SDL_SCANCODE_LCTRL);
    Frames(3);
    Key(SDLK_F8, SDL_SCANCODE_F8);
    Push(SDL_KEYUP, SDLK_LCTRL, SDL_SCANCODE_LCTRL);
    Frames(3);

    const std::vector<Stone> saved = Stones(file);
    // A preview written by mistake would bring the list back to 64 entries, so the exact size
    // matters.
    ASSERT_EQ(saved.size(), 63u) << "the file's blocks less the one taken, not the brush's\n" << Log();
    EXPECT_EQ(colourAt(saved, 3, 5), "green");
    EXPECT_EQ(colourAt(saved, 4, 0), "");
    int32_t kept = 0;
    // Skips the two cells the test edited, which leaves 64 - 2 = 62 blocks to be found again with
    // colour and place unchanged.
    for (const Stone& a : authored)
      if (!(a.x == 3 && a.y == 5) && !(a.x == 4 && a.y == 0))
        kept += std::find(saved.begin(), saved.end(), a) != saved.end() ? 1 : 0;
    EXPECT_EQ(kept, 62) << "every other block as the file had it";
    EXPECT_EQ(Decals(file).size(), 2u) << "the decorations stay";
    Key(SDLK_F1, SDL_SCANCODE_F1);
    Frames(3);
    EXPECT_EQ(game->editor, nullptr);
  });
}

}  // namespace well_editor_play
