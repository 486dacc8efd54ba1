// The game's match-path board and its kind "pz_matchpath" on small well
// files, with seeded draws: well-file blocks of kind "normal" becoming
// path blocks of a drawn colour, every playable cell spawning (an emptied
// cell refills in place), path indices from the path search, one record
// per round ("P_001", "P_002"; a missing one logged by CustomData), hints,
// and neither a countdown to done nor the no-paths prompt while the tile
// editor is open.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "common/log_capture.h"
#include "core/random.h"
#include "core/screen_metrics.h"
#include "app/input_mouse.h"
#include "game/app/pz2_data.h"
#include "game/wells/pz2_matchpath_well.h"
#include "hom/minigame/well/hom_well_tile_editor.h"
#include "gameflow/ui_popup_manager.h"
#include "hom/minigame/hom_minigame_holder.h"
#include "hom/minigame/minigame_base_fixture.h"
#include "hom/play/hom_state_services.h"
#include "ui/fonts/font_manager.h"

namespace {

using pz2::PZ2MatchPathBlock;
using pz2::PZ2MatchPathWell;
using pz2::PZ2MinigameMatchPath;
using testing_util::LogCapture;

// Tiles: one character per cell, row by row: "." no cell, digits the level.
std::string WellFile(const std::vector<std::string>& rows, const std::string& blocks = "") {
  // The position in the strings gives the coordinates: the row index is y and the character index
  // is x, so "0.0" as row 1 writes cells (0,1) and (2,1) with ID 0 and leaves (1,1) out
  // altogether. The blocks text goes in verbatim, so it must already be Lua table entries.
  std::string s = "Blocks = {" + blocks + "}\nTiles = {\n";
  for (size_t y = 0; y < rows.size(); ++y)
    for (size_t x = 0; x < rows[y].size(); ++x)
      if (rows[y][x] != '.')
        s += "{ x = " + std::to_string(x) + ", y = " + std::to_string(y) + ", ID = " + rows[y][x] + " },\n";
  return s + "}\n";
}

class MatchPathTest : public minigame_base_test::MinigameTest {
 protected:
  // Both random generators get a fixed seed, so the dealt colours repeat from run to run. The kind
  // has to be added to the factory here because Make creates the game by that name.
  void SetUp() override {
    MinigameTest::SetUp();
    util::ScreenMetrics::Instance().Reset();
    num::CRandom::Seed(7);
    num::Random::Global().Seed(7);
    pz2::RegisterWellBlocks();
    hom::HOMMinigameFactory::Instance().Add("pz_matchpath", &PZ2MinigameMatchPath::Create, true);
    // CustomData plus the round number picks a record: "pebbles" has one for each of two rounds,
    // "lonely" for round 1 alone. Records that weight red alone make the dealt colour predictable.
    Write("infos/match3.lua", R"(Match3 = {
      { Name = "pebbles_001", Well = "well/p.lua", BlockSizeX = 200, BlockSizeY = 150, Background = "well/back1",
        red = 1, blue = 1, green = 1 },
      { Name = "pebbles_002", Well = "well/q.lua", BlockSizeX = 200, BlockSizeY = 150, Background = "well/back2",
        red = 1 },
      { Name = "lonely_001", Well = "well/p.lua", BlockSizeX = 200, BlockSizeY = 150, red = 1 },
    })");
    // Fifteen cells: four rows of four less the hole at (0,2). Three tiles of level 1 lie in the
    // top row and the other cells are playable at level 0.
    Write("well/p.lua", WellFile({"1110", "0000", ".000", "0000"}));
    Write("well/q_2.lua", WellFile({"11", "00"}));
  }
  // The game goes first, while the record table and the room it was created with still exist; the
  // base fixture is taken down last.
  void TearDown() override {
    game.reset();
    hom::DestroyTable<PZ2Match3Data>();
    MinigameTest::TearDown();
  }
  // The row text is pasted into the minigame's record, so it must be valid Lua fields. The fixture
  // owns the result, and a second call destroys the game returned by the first, after the new one
  // has been created. Without a holder the tests get the record of round 1.
  PZ2MinigameMatchPath* Make(const std::string& row, hom::HOMMinigameHolder* holder = nullptr) {
    Minigames("{ Name = 'm', Type = 'pz_matchpath', Rounds = 2, " + row + " }");
    game.reset(static_cast<PZ2MinigameMatchPath*>(
        hom::HOMMinigameFactory::Instance().Create("pz_matchpath", Record("m"), &room, holder)));
    return game.get();
  }
  static int BlockCount(PZ2MatchPathWell& b) {
    std::vector<well::BaseBlock*> all;
    b.CollectAllBlocks(all);
    return static_cast<int>(all.size());
  }
  std::unique_ptr<PZ2MinigameMatchPath> game;
};

TEST_F(MatchPathTest, NormalBlocksOfTheWellFileBecomePathBlocksOfADrawnColour) {
  // The file asks for blue blocks of kind "Normal"; the record deals red only.
  Write("well/p.lua", WellFile({"000", "000"}, R"(
    { Type = "Normal", Color = "blue", x = 0, y = 0 }, { Type = "normal", Color = "blue", x = 1, y = 0 },)"));
  PZ2MinigameMatchPath* m = Make("CustomData = 'lonely'");
  PZ2MatchPathWell* board = m->GetBoard();
  ASSERT_NE(board, nullptr);
  ASSERT_NE(board->info, nullptr);
  // Both spellings, "Normal" and "normal", must end up as path blocks. Red proves that the colour
  // comes from the record's weights, since the file says blue.
  for (int32_t c = 0; c < 2; ++c) {
    auto* block = dynamic_cast<PZ2MatchPathBlock*>(board->GetBlock(c, 0));
    ASSERT_NE(block, nullptr) << c;
    EXPECT_EQ(block->colour, well::kColorRed) << c;
    EXPECT_FALSE(block->CanFall());
  }
  // Two blocks come from the file and four spawn in the cells it left without one: 2 x 3 = 6.
  EXPECT_EQ(BlockCount(*board), 6);
}

TEST_F(MatchPathTest, EveryPlayableCellSpawnsAndAnEmptiedOneRefillsInPlace) {
  PZ2MinigameMatchPath* m = Make("CustomData = 'pebbles'");
  PZ2MatchPathWell* board = m->GetBoard();
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(board->columns, 5) << "200 px cells on 800";
  for (int32_t r = 0; r < 4; ++r)
    for (int32_t c = 0; c < 4; ++c) {
      // Row 2 of the well file is ".000", so (0,2) is the one cell of this 4 x 4 area that must
      // neither spawn nor hold a block.
      const bool playable = !(c == 0 && r == 2);
      EXPECT_EQ(board->IsSpawnCell(c, r), playable) << c << "," << r;
      EXPECT_EQ(board->GetBlock(c, r) != nullptr, playable) << c << "," << r;
    }
  // With five columns the last index is 4, so this asks about a column outside the grid and must
  // get false.
  EXPECT_FALSE(board->IsSpawnCell(5, 0)) << "a cell the file does not lay";
  EXPECT_EQ(BlockCount(*board), 15);
  // A block in the middle goes: its own cell, not the top row, fills again.
  well::BaseBlock* gone = board->GetBlock(2, 2);
  board->RemoveBlock(gone, true);
  EXPECT_EQ(board->GetBlock(2, 2), nullptr);
  board->Refill();
  // Ticks up to two seconds of game time but stops once the cell is filled, so the test depends on
  // the refill happening and not on its exact duration.
  for (int i = 0; i < 200 && !board->GetBlock(2, 2); ++i) board->Tick(0.01f);
  EXPECT_NE(board->GetBlock(2, 2), nullptr);
  // Back at 15, so the refill replaced the one removed block and added no others.
  EXPECT_EQ(BlockCount(*board), 15);
}

TEST_F(MatchPathTest, ThePathSearchNumbersTheBlocksOfEachPath) {
  PZ2MinigameMatchPath* m = Make("CustomData = 'pebbles'");
  PZ2MatchPathWell* board = m->GetBoard();
  ASSERT_NE(board, nullptr);
  // Every block its own colour but a bent red path of three and a blue
  // diagonal of three.
  int32_t colour = 4;
  // Fifteen blocks get colours 4 to 18, row by row, so no two match and every path found later
  // comes from the cells recoloured below. The null test skips the hole at (0,2).
  for (int32_t r = 0; r < 4; ++r)
    for (int32_t c = 0; c < 4; ++c)
      if (well::BaseBlock* b = board->GetBlock(c, r)) b->SetColor(colour++);
  for (auto [c, r] : {std::pair{0, 0}, std::pair{1, 0}, std::pair{1, 1}}) board->GetBlock(c, r)->SetColor(well::kColorRed);
  // These three cells touch only at their corners, (3,0) to (2,1) to (3,2), so finding this path
  // shows that diagonal neighbours count.
  for (auto [c, r] : {std::pair{3, 0}, std::pair{2, 1}, std::pair{3, 2}}) board->GetBlock(c, r)->SetColor(well::kColorBlue);
  std::vector<std::unique_ptr<hom::MATCH_PATH>> paths;
  ASSERT_EQ(board->FindPaths(paths), 2);
  // A block's index is the place of its path in the returned list, so the blocks of paths[0] carry
  // 0 and those of paths[1] carry 1. A block on no path carries -1.
  for (size_t i = 0; i < paths.size(); ++i)
    for (well::BaseBlock* b : paths[i]->blocks)
      EXPECT_EQ(dynamic_cast<PZ2MatchPathBlock*>(b)->pathIndex, static_cast<int32_t>(i));
  EXPECT_EQ(dynamic_cast<PZ2MatchPathBlock*>(board->GetBlock(0, 3))->pathIndex, -1);
  EXPECT_EQ(m->GiveHint(0), 2);
  // Nothing left to draw: no hint, and no index left over.
  board->GetBlock(1, 1)->SetColor(30 - 1);
  // 29 and 28 lie outside the 4 to 18 handed out above. Taking (1,1) away leaves two red blocks,
  // and taking (2,1) away leaves (3,0) and (3,2), which do not touch, so neither colour still has
  // a path of three.
  board->GetBlock(2, 1)->SetColor(30 - 2);
  paths.clear();
  EXPECT_EQ(board->FindPaths(paths), 0);
  // This block had an index from the first search, so a search must also reset blocks that have
  // dropped out of a path.
  EXPECT_EQ(dynamic_cast<PZ2MatchPathBlock*>(board->GetBlock(0, 0))->pathIndex, -1);
  EXPECT_EQ(m->GiveHint(0), 0);
}

// The in-game state's item debug view, as the test sets it.
class MatchPathDebugView : public hom::HOMStateServices {
 public:
  // The view serves as the installed service for exactly as long as the object lives, so a local
  // in a test is withdrawn at the end of that test.
  MatchPathDebugView() { Install(this); }
  ~MatchPathDebugView() override { Uninstall(this); }
  bool IsItemDebugOn(HOMGameState*) override { return on; }
  bool on = false;
};

TEST_F(MatchPathTest, WithItemDebuggingEveryBlockShowsItsPathIndexOverTheBoard) {
  PZ2MinigameMatchPath* m = Make("CustomData = 'pebbles'");
  PZ2MatchPathWell* board = m->GetBoard();
  ASSERT_NE(board, nullptr);
  int32_t colour = 4;
  for (int32_t r = 0; r < 4; ++r)
    for (int32_t c = 0; c < 4; ++c)
      if (well::BaseBlock* b = board->GetBlock(c, r)) b->SetColor(colour++);
  for (auto [c, r] : {std::pair{0, 0}, std::pair{1, 0}, std::pair{1, 1}}) board->GetBlock(c, r)->SetColor(well::kColorRed);
  std::vector<std::unique_ptr<hom::MATCH_PATH>> paths;
  // The search has to run before the overlay is drawn, because it sets the indices that the
  // overlay prints.
  ASSERT_EQ(board->FindPaths(paths), 1);
  MatchPathDebugView debug;
  FontManager& fonts = FontManager::Instance();
  // Finds a block's text by position, within 1e-5 on both axes, since the debug texts carry no
  // link to their block. It answers "none" when no text lies there, which cannot be mistaken for
  // the index "-1".
  const auto shownAt = [&](well::BaseBlock* block) {
    const math::Vec2 at = block->GetPixelPos();
    std::string found = "none";
    for (const auto& text : fonts.GetDebugTexts())
      if (std::fabs(text.position.x - at.x) < 1e-5f && std::fabs(text.position.y - at.y) < 1e-5f) found = text.text;
    return found;
  };
  fonts.ClearDebugTexts();
  board->RenderOverlay();
  EXPECT_TRUE(fonts.GetDebugTexts().empty()) << "item debugging off";
  debug.on = true;
  board->RenderOverlay();
  // One text for each of the 15 blocks, those on no path included. The count holds because the
  // list was cleared beforehand and the first overlay call added nothing.
  EXPECT_EQ(fonts.GetDebugTexts().size(), static_cast<size_t>(BlockCount(*board)));
  EXPECT_EQ(shownAt(board->GetBlock(0, 0)), "0");
  EXPECT_EQ(shownAt(board->GetBlock(1, 1)), "0");
  EXPECT_EQ(shownAt(board->GetBlock(3, 3)), "-1");
  fonts.ClearDebugTexts();
}

TEST_F(MatchPathTest, EachRoundLoadsItsOwnRecordAndAMissingOneIsLoggedByCustomData) {
  hom::HOMMinigameHolder holder(&room);
  PZ2MinigameMatchPath* m = Make("CustomData = 'pebbles'", &holder);
  ASSERT_NE(m->GetBoard(), nullptr);
  EXPECT_EQ(m->RecordName(), "pebbles_001");
  ASSERT_NE(m->GetBoard()->info, nullptr);
  EXPECT_EQ(m->GetBoard()->info->name, "pebbles_001");
  EXPECT_EQ(m->GetBackgroundName(), "well/back1");
  // Setting the round on the holder is followed by Restart, after which the game reports the
  // second record. The board is fetched anew from the game each time instead of being kept from
  // before the restart.
  holder.SetRound(2);
  m->Restart();
  EXPECT_EQ(m->RecordName(), "pebbles_002");
  ASSERT_NE(m->GetBoard()->info, nullptr);
  EXPECT_EQ(m->GetBoard()->info->name, "pebbles_002");
  EXPECT_EQ(m->GetBackgroundName(), "well/back2");
  EXPECT_EQ(BlockCount(*m->GetBoard()), 4) << "round 2's own well file";
  EXPECT_FALSE(m->GetBoard()->complete);

  struct Case {
    const char* row;
    const char* line;
  } cases[] = {{"CustomData = 'lonely'", "Cannot load customdata lonely! Misprint?"},
               {"CustomData = ''", "pz2_matchpath requires non-empty CustomData!"}};
  for (const Case& c : cases) {
    // The capture starts before Make because the message is logged while the game is being
    // created.
    LogCapture log;
    PZ2MinigameMatchPath* n = Make(c.row, &holder);
    ASSERT_NE(n, nullptr);
    EXPECT_TRUE(log.Contains(c.line, MSG_BADDATA)) << c.row;
    EXPECT_FALSE(log.Contains("lonely_002")) << c.row;
    // A failed record still leaves a board, one without info, and a hint on it answers 0.
    ASSERT_NE(n->GetBoard(), nullptr);
    EXPECT_EQ(n->GetBoard()->info, nullptr);
    EXPECT_EQ(n->GiveHint(0), 0);
  }
}

TEST_F(MatchPathTest, WhileEditingTheBoardNeitherCountsDownNorPrompts) {
  Write("well/p.lua", WellFile({"100", "000"}));
  PZ2MinigameMatchPath* m = Make("CustomData = 'pebbles'");
  PZ2MatchPathWell* board = m->GetBoard();
  ASSERT_NE(board, nullptr);
  // A board with a tile left and without a path of three.
  int32_t colour = 4;
  for (int32_t r = 0; r < 2; ++r)
    for (int32_t c = 0; c < 3; ++c) board->GetBlock(c, r)->SetColor(colour++);
  board->OpenEditor("tiles");
  ASSERT_TRUE(board->IsEdited());
  // Two seconds of ticks, far longer than the three ticks that bring the prompt and the half
  // second that completes a board further down, so the flags stay false because of the editor and
  // not for want of time.
  for (int i = 0; i < 200; ++i) board->Tick(0.01f);
  EXPECT_FALSE(board->complete);
  EXPECT_FALSE(board->noMoves);
  EXPECT_FALSE(board->promptShown);
  board->OpenEditor("");
  ASSERT_FALSE(board->IsEdited());
  // The counter runs on, giving colours 10 to 15, so the board again has no path when editing
  // ends.
  for (int32_t r = 0; r < 2; ++r)
    for (int32_t c = 0; c < 3; ++c) board->GetBlock(c, r)->SetColor(colour++);
  for (int i = 0; i < 3; ++i) board->Tick(0.01f);
  EXPECT_TRUE(board->noMoves);
  EXPECT_TRUE(board->promptShown) << "the no-paths prompt once editing ends";
  // Once the last tile goes, a quiet board is done half a second later.
  board->OnNoMovesConfirmed();
  // The one tile goes from level 1 to 0, leaving none. Painting all blocks red then gives the
  // board paths again, so a lack of moves does not disturb the wait for completion.
  board->LowerTile(*board->GetCell(0, 0));
  for (int32_t r = 0; r < 2; ++r)
    for (int32_t c = 0; c < 3; ++c) board->GetBlock(c, r)->SetColor(well::kColorRed);
  // The two loops bracket the half second: 45 ticks make 0.45 s, still too early, and ten more
  // make 0.55 s.
  for (int i = 0; i < 45; ++i) board->Tick(0.01f);
  EXPECT_FALSE(board->complete);
  for (int i = 0; i < 10; ++i) board->Tick(0.01f);
  EXPECT_TRUE(board->complete);
}

TEST_F(MatchPathTest, APathHeldAfterTheLastTileKeepsTheBoardFromBeingDone) {
  Write("well/p.lua", WellFile({"100", "000"}));
  PZ2MinigameMatchPath* m = Make("CustomData = 'pebbles'");
  PZ2MatchPathWell* board = m->GetBoard();
  ASSERT_NE(board, nullptr);
  // A remaining time below zero ends the slide, so only the held path can keep the board from
  // being done.
  board->slideTimer.remaining = -1.0f;
  board->LowerTile(*board->GetCell(0, 0));
  for (int32_t r = 0; r < 2; ++r)
    for (int32_t c = 0; c < 3; ++c) board->GetBlock(c, r)->SetColor(well::kColorRed);
  // The player presses on a block and holds the button for a second,
  // the path of one block not let go.
  input::Mouse& mouse = input::Mouse::Instance();
  mouse.ResetState();
  // The pixel position is the block's corner; half a cell more puts the pointer in its middle. The
  // mouse is a shared instance, which is why its state is reset before use.
  mouse.OnMove(board->GetBlock(1, 1)->GetPixelPos() + board->cellSize * 0.5f);
  mouse.OnButtonDown(0);
  for (int i = 0; i < 100; ++i) board->Tick(0.01f);
  EXPECT_EQ(board->currentPath.Size(), 1u);
  EXPECT_FALSE(board->complete) << "a board is not quiet while a path is held";
  EXPECT_FALSE(board->IsSliding());
  // Let go: too short to clear, and half a second later the board is done.
  mouse.ResetState();
  // One tick lets the board notice the released button and drop the path; the half second of quiet
  // counts from about here.
  board->Tick(0.01f);
  EXPECT_EQ(board->currentPath.Size(), 0u);
  for (int i = 0; i < 45; ++i) board->Tick(0.01f);
  EXPECT_FALSE(board->complete);
  EXPECT_TRUE(m->CanLeave(false));
  for (int i = 0; i < 10; ++i) board->Tick(0.01f);
  EXPECT_TRUE(board->complete);
  // Sliding out to its win, the board is not left by a click beside it.
  EXPECT_TRUE(board->IsSliding());
  EXPECT_FALSE(m->CanLeave(false));
}

TEST_F(MatchPathTest, TheTileEditorOnAPathBoardRaisesAndLowersItsTiles) {
  Write("well/p.lua", WellFile({"100", "0.0"}));
  PZ2MinigameMatchPath* m = Make("CustomData = 'pebbles'");
  PZ2MatchPathWell* board = m->GetBoard();
  ASSERT_NE(board, nullptr);
  hom::HOMWellEditablePart part(board);
  part.SetEditing(true);
  ASSERT_NE(dynamic_cast<hom::HOMMatchPathEditor*>(part.editor), nullptr);
  EXPECT_NE(dynamic_cast<hom::HOMMatchPathTileBrush*>(part.editor->brush), nullptr);
  EXPECT_TRUE(board->IsEdited());
  std::vector<well::BaseBlock*> blocks;
  board->CollectAllBlocks(blocks);
  EXPECT_TRUE(blocks.empty());
  // The middle of the hole in the second row. The cell object exists there with type -1, which
  // marks a cell that is not part of the board.
  const math::Vec2 at = board->CellToPixel(1, 1) + board->cellSize * 0.5f;
  ASSERT_EQ(board->GetCell(1, 1)->type, -1);
  // A press and release of the left button raises the cell one step, from -1 to 0, which makes it
  // playable without a tile. The right button takes it back to -1.
  part.editor->OnMouseDown(well::WellEditor::kLeftButton, at);
  part.editor->OnMouseUp(well::WellEditor::kLeftButton, at);
  EXPECT_EQ(board->GetCell(1, 1)->type, 0);
  part.editor->OnMouseDown(well::WellEditor::kRightButton, at);
  part.editor->OnMouseUp(well::WellEditor::kRightButton, at);
  EXPECT_EQ(board->GetCell(1, 1)->type, -1);
  part.SetEditing(false);
  EXPECT_FALSE(board->IsEdited());
}

}  // namespace
