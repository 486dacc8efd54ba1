// The game's grid base and its fill grid on a room of test items and a
// fake clock: cell coordinates on both sides of the origin, a doubled cell,
// the lookup's rectangle, the neighbours, the no-moves popup once and only
// at rest, each round's layout path; the slide's timed fills and arrows,
// first clicks that do nothing, a hint and a solve during a slide, a stuck
// board reset by its popup, the last round's cells kept, the layout file
// written and read back with a quoted name, and the bad layouts.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "common/log_capture.h"
#include "game/minigames/pz2_minigame_fillgrid.h"
#include "game/minigames/pz2_minigame_kinds.h"
#include "hom/core/hom_interaction_manager.h"
#include "hom/minigame/hom_minigame_holder.h"
#include "hom/minigame/hom_minigame_item.h"
#include "hom/minigame/minigame_base_fixture.h"
#include "hom/play/item/hom_item.h"

namespace {

using testing_util::LogCapture;
using Fill = PZ2MinigameFillGrid;
using FillCell = PZ2MinigameFillGrid::FILL_CELL;

// Stands in for measuring a real sprite. Every name gives a 0.1 square except the empty one and
// "missing", which fail, and "flat", which loads with no height. Cell positions in the tests
// follow from this size.
bool TenthSquare(const std::string& name, math::Vec2& size) {
  if (name.empty() || name == "missing") return false;
  size = name == "flat" ? math::Vec2(0.1f, 0.0f) : math::Vec2(0.1f, 0.1f);
  return true;
}

// What the last popup was asked to show, with its callback and the value to hand back, so that a
// test can answer it. The count tells a repeated popup from a single one.
struct Shown {
  std::string title, text;
  std::u16string button;
  void* value = nullptr;
  void (*closed)(gameflow::UIPopup*, void*) = nullptr;
  int count = 0;
};
// A function's static, because the replacement shower captures nothing and can reach only what is
// shared.
Shown& LastShown() {
  static Shown shown;
  return shown;
}

// An item animation that says when the end hides a cell.
class HidingAnim : public minigame_base_test::TestAnim {
 public:
  using TestAnim::TestAnim;
  // Puts a line starting with "finish" and the item's name in the journal, by which a test counts
  // the cells that were sent away at the end.
  bool FinishItem(hom::HOMItem* item, int32_t state, void*) override {
    minigame_base_test::Journal().push_back("finish " + item->Name + " " + std::to_string(state));
    return true;
  }
  static hom::HOMMinigameItemAnim* Create(hom::HOMMinigameBase* minigame) { return new HidingAnim(minigame); }
};

// A test writes a layout with Layout, builds the game with Make and drives it by Click and Tick on
// a made-up clock. The sprite sizer, the popup shower and the named animation are shared by the
// whole process, so SetUp replaces them and TearDown puts them back.
class FillGridTest : public minigame_base_test::MinigameTest {
 protected:
  void SetUp() override {
    MinigameTest::SetUp();
    // The interaction manager is one shared object, so a lock left by an earlier test would still
    // hold here.
    HOMInteractionManager::Instance().ResetLocks();
    pz2::RegisterMinigameKinds();
    hom::HOMMinigameItemAnim::Factory().Set("hiding_anim", &HidingAnim::Create);
    sizer_ = PZ2MinigameGrid::SpriteSize();
    PZ2MinigameGrid::SpriteSize() = &TenthSquare;
    shower_ = PZ2MinigameGrid::ShowMessage();
    PZ2MinigameGrid::ShowMessage() = [](const std::string& title, const std::string& text,
                                        const std::u16string& button, void* value,
                                        void (*closed)(gameflow::UIPopup*, void*)) {
      // The right side is built in full before the assignment, so the new count is the old one
      // plus one.
      LastShown() = Shown{title, text, button, value, closed, LastShown().count + 1};
    };
    LastShown() = Shown();
  }
  void TearDown() override {
    hom::HOMMinigameItemAnim::Factory().Set("hiding_anim", nullptr);
    PZ2MinigameGrid::SpriteSize() = sizer_;
    PZ2MinigameGrid::ShowMessage() = shower_;
    MinigameTest::TearDown();
  }
  // The layout "layouts/m_1.lua" at (0.1, 0.1), its cells given, and the
  // fill grid "m" over it.
  void Layout(const std::string& cells, const std::string& parameters = "ChangeDelay[0.2]",
              const std::string& extra = "", const std::string& record = "") {
    // With the offset at 0.1, no spacing and 0.1 square sprites, cell (c, r) begins at 0.1 + 0.1c,
    // 0.1 + 0.1r; cell (1, 0) covers x from 0.2 to 0.3. The extra fields need their own trailing
    // comma.
    Write("layouts/m_1.lua",
          "FillgridInfo = { OrigSprite = 'g_free', FillSprite = 'g_fill', BlockSprite = 'g_block', "
          "ArrowSprite = 'g_arrow', Offset = { 0.1, 0.1 }, Spacing = { 0, 0 }, " +
              extra + " Items = { " + cells + " } }");
    // CustomData 'm' and the first round together name layouts/m_1.lua. Unlike the layout's extra
    // fields, the record's text must start with a comma.
    Minigames("{ Name = 'm', Type = 'pz_fillgrid', CustomData = 'm', Parameters = '" + parameters + "'" + record +
              " }");
  }
  // Every place of a columns x rows block as a cell of the state, but the
  // places listed as "column,row=state" ("-": no cell).
  static std::string Cells(int32_t columns, int32_t rows, const std::string& state,
                           const std::vector<std::pair<std::string, std::string>>& other = {}) {
    // Cells are written row by row, so without gaps cell (c, r) has the index r * columns + c in
    // the game's list. Tests that index the list rely on this order.
    std::string text;
    for (int32_t r = 0; r < rows; ++r)
      for (int32_t c = 0; c < columns; ++c) {
        const std::string at = std::to_string(c) + "," + std::to_string(r);
        std::string s = state;
        // The loop runs on after a match, so the last entry for a place wins.
        for (const auto& [place, value] : other)
          if (place == at) s = value;
        if (s == "-") continue;
        // The comma at the end lets a test append further rows of its own to the text.
        text += "{ State = '" + s + "', X = " + std::to_string(c) + ", Y = " + std::to_string(r) + ", Layer = 3 },";
      }
    return text;
  }
  // Without a holder the game reads the layout of round 1. Layout or Minigames must have run
  // before, since the record is looked up here.
  std::unique_ptr<Fill> Make(hom::HOMMinigameHolder* holder = nullptr) {
    hom::HOMMinigameBase* made = hom::HOMMinigameFactory::Instance().Create("pz_fillgrid", Record("m"), &room, holder);
    return std::unique_ptr<Fill>(dynamic_cast<Fill*>(made));
  }
  // The item may be null, which one test uses to see the game's answer to a click on nothing.
  static int32_t Click(hom::HOMMinigameBase& game, hom::HOMItem* item) {
    hom::HOMGameItem wrapper(nullptr, item);
    return game.OnItemClick(&wrapper);
  }
  // The grid hands out its base cell type. The cells of a fill grid are FILL_CELLs, so the plain
  // cast holds, and a null for an empty place stays null.
  static FillCell* At(Fill& game, int32_t column, int32_t row) {
    return static_cast<FillCell*>(game.CellAt(column, row));
  }
  // The states of a row's cells as digits, "." where there is none.
  static std::string Row(Fill& game, int32_t row, int32_t columns) {
    // As the strings below use them, 2 and 3 are the down and right arrows, 4 is free, 5 filled
    // and 6 a block. "53444" is thus a filled cell, a right arrow and three free cells.
    std::string states;
    for (int32_t c = 0; c < columns; ++c) {
      FillCell* cell = At(game, c, row);
      states += cell ? static_cast<char>('0' + cell->state) : '.';
    }
    return states;
  }
  static std::string Read(const std::string& path) {
    // Read as binary, so that comparing two saved files compares their exact bytes, line ends
    // included.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  PZ2MinigameGrid::SpriteSizer sizer_ = nullptr;
  PZ2MinigameGrid::MessageShower shower_ = nullptr;
};

// ================================================================= grid

TEST_F(FillGridTest, PointsMapToCellsRoundedDownOnBothSidesOfTheOrigin) {
  // No record or layout is needed: the mapping uses just the origin, the cell size and the
  // spacing, which are set by hand.
  Fill game(&room);
  game.origin = {0.5f, 0.5f};
  // Sizes a float holds exactly: pitch 0.125 x 0.0625.
  game.cellSize = {0.0625f, 0.03125f};
  game.spacing = {0.0625f, 0.03125f};
  // Left of the origin, rounding down and cutting off differ: -0.0625 / 0.125 is -0.5, which must
  // give column -1 and not 0. On the right, 0.0625 lies in the gap behind cell 0 and still belongs
  // to it, and 0.3 / 0.125 = 2.4 gives 2.
  struct Case {
    float dx, dy;
    int32_t column, row;
  } cases[] = {{-0.125f, -0.0625f, -1, -1},  {-0.0625f, -0.03125f, -1, -1}, {-0.126f, -0.063f, -2, -2},
               {-0.1875f, -0.09375f, -2, -2}, {0.0f, 0.0f, 0, 0},           {0.0625f, 0.03125f, 0, 0},
               {0.125f, 0.0625f, 1, 1},       {0.3f, 0.15f, 2, 2},          {0.1f, -0.001f, 0, -1}};
  for (const Case& c : cases) {
    // Starting from 99 shows up a result that was never written.
    int32_t column = 99;
    int32_t row = 99;
    game.PosToCell({0.5f + c.dx, 0.5f + c.dy}, column, row);
    EXPECT_EQ(column, c.column) << c.dx;
    EXPECT_EQ(row, c.row) << c.dy;
  }
  // The way back: 0.5 - 1 * 0.125 = 0.375 and 0.5 + 2 * 0.0625 = 0.625.
  const math::Vec2 at = game.CellToPos(-1, 2);
  EXPECT_NEAR(at.x, 0.375f, 1e-6f);
  EXPECT_NEAR(at.y, 0.625f, 1e-6f);
  // Cell size and spacing add up to the pitch that points are divided by, so a pitch of zero needs
  // its own answer.
  game.cellSize = {0.0f, 0.0f};
  game.spacing = {0.0f, 0.0f};
  int32_t column = 99;
  int32_t row = 99;
  game.PosToCell({0.9f, 0.9f}, column, row);
  EXPECT_EQ(column, 0) << "a grid without a pitch has no cell past 0";
  EXPECT_EQ(row, 0);
}

TEST_F(FillGridTest, ADoubledCellKeepsTheFirstAndTheLookupFindsNothingOutsideItsRectangle) {
  // Six cells fill the 3 x 2 block, so the block state appended here is row 7 and repeats the
  // place of the second cell.
  Layout(Cells(3, 2, "free") + "{ State = 'block', X = 1, Y = 0 },");
  auto game = Make();
  ASSERT_NE(game, nullptr);
  {
    // The layout's own second row on a place is refused, with the file,
    // the row and both fields, and makes no cell.
    LogCapture log;
    ASSERT_TRUE(game->Load("layouts/m_1.lua"));
    EXPECT_TRUE(log.Contains("layouts/m_1.lua: row 7 of Items: X = 1, Y = 0 is the place of an earlier row",
                             MSG_BADDATA));
    ASSERT_EQ(game->cells.size(), 6u);
  }
  // A cell made there all the same (as a stray call could).
  ASSERT_NE(game->CreateCell(1, 0, 0, Fill::kBlock), nullptr);
  ASSERT_EQ(game->cells.size(), 7u);
  // Index 1 is cell (1, 0), as the cells are listed row by row; the stray one is at index 6.
  FillCell* first = static_cast<FillCell*>(game->cells[1]);
  EXPECT_EQ(game->CellAt(1, 0), first) << "the list search keeps the first";
  LogCapture log;
  // A tick of no length builds the lookup without moving the clock. Until then CellAt searches the
  // list.
  game->Tick(0.0f);
  ASSERT_TRUE(game->lookupBuilt);
  EXPECT_TRUE(log.Contains("--- PROGRAMMER ASSERT!!! ---"));
  EXPECT_EQ(game->CellAt(1, 0), first) << "the lookup keeps the first";
  EXPECT_EQ(first->state, Fill::kFree);
  EXPECT_EQ(game->width, 3);
  EXPECT_EQ(game->height, 2);
  // A cell moved off the rectangle is found only by the list search.
  game->cells[5]->column = 7;
  // The lookup still describes the 3 x 2 rectangle built before the move, so column 7 must be
  // turned away by the bounds and not read past its end.
  EXPECT_EQ(game->CellAt(7, 1), nullptr);
  EXPECT_EQ(game->CellAt(-1, 0), nullptr);
  game->lookupBuilt = false;
  EXPECT_EQ(game->CellAt(7, 1), game->cells[5]);
}

// Coordinates near the ends of an int32 once made the lookup's span
// overflow, and its refusal came back every tick without a word.
TEST_F(FillGridTest, CellsFarOutAreLeftOutByFieldAndASpreadTooWideIsLoggedOnce) {
  // Five rows, of which two survive: the origin and X = -10000, which lies exactly on the bound.
  // The others are one past it or at the very ends of an int32.
  Layout("{ State = 'free', X = 0, Y = 0 }, { State = 'free', X = 2147483647, Y = 0 }, "
         "{ State = 'free', X = 0, Y = -2147483648 }, { State = 'free', X = 10001, Y = 0 }, "
         "{ State = 'free', X = -10000, Y = 0 }");
  auto game = Make();
  ASSERT_NE(game, nullptr);
  LogCapture log;
  ASSERT_TRUE(game->Load("layouts/m_1.lua"));
  for (const char* line : {"layouts/m_1.lua: cell 2 has X = 2147483647, beyond 10000 cells from the origin; "
                           "it is left out",
                           "layouts/m_1.lua: cell 3 has Y = -2147483648, beyond 10000 cells from the origin; "
                           "it is left out",
                           "layouts/m_1.lua: cell 4 has X = 10001, beyond 10000 cells from the origin; "
                           "it is left out"})
    EXPECT_TRUE(log.Contains(line)) << line;
  ASSERT_EQ(game->cells.size(), 2u) << "the cell at the bound itself is kept";
  game->Tick(0.0f);
  ASSERT_TRUE(game->lookupBuilt);
  // Columns -10000 to 0, both ends counted.
  EXPECT_EQ(game->width, 10001);
  EXPECT_EQ(game->CellAt(-10000, 0), game->cells[1]);
  // Cells the editor put as far apart as a point's cell can lie.
  game->cells[0]->column = 2000000000;
  game->cells[1]->column = -2000000000;
  game->lookupBuilt = false;
  LogCapture wide;
  // The lookup is never built, so each tick meets the same spread again; the message must still
  // come a single time.
  for (int i = 0; i < 3; ++i) game->Tick(0.1f);
  int spread = 0;
  for (const auto& line : wide.Lines())
    if (line.text.find("cells spread over 4000000001 x 1 places") != std::string::npos) ++spread;
  EXPECT_EQ(spread, 1) << "once, not every tick";
  EXPECT_FALSE(game->lookupBuilt);
  // Giving up the lookup must not lose cells: the slower list search goes on answering.
  EXPECT_EQ(game->CellAt(2000000000, 0), game->cells[0]) << "found by the list search";
  EXPECT_EQ(game->CellAt(0, 0), nullptr);
}

// A layout that gives its size keeps every cell inside it: a row left of,
// above or past the declared grid is named and makes no cell. Without a
// size the same rows grow the board (the test above keeps X = -10000).
TEST_F(FillGridTest, ALayoutOfDeclaredSizeRefusesEachRowOutsideItByField) {
  // The 2 x 2 block supplies rows 1 to 4, so the row under test is row 5 in each message. Both
  // sides of each axis are tried, with -1 and 2 just outside the allowed 0 and 1.
  const struct {
    const char* row;
    const char* line;
  } cases[] = {
      {"{ State = 'free', X = 1, Y = -5 }", "layouts/m_1.lua: row 5 of Items: Y = -5 lies outside the 2 x 2 grid"},
      {"{ State = 'free', X = -1, Y = 0 }", "layouts/m_1.lua: row 5 of Items: X = -1 lies outside the 2 x 2 grid"},
      {"{ State = 'free', X = 2, Y = 1 }", "layouts/m_1.lua: row 5 of Items: X = 2 lies outside the 2 x 2 grid"},
      {"{ State = 'free', X = 0, Y = 2 }", "layouts/m_1.lua: row 5 of Items: Y = 2 lies outside the 2 x 2 grid"},
  };
  for (const auto& c : cases) {
    for (const bool sized : {true, false}) {
      Layout(Cells(2, 2, "free") + c.row, "ChangeDelay[0.2]", sized ? "Width = 2, Height = 2," : "");
      auto game = Make();
      ASSERT_NE(game, nullptr);
      LogCapture log;
      ASSERT_TRUE(game->Load("layouts/m_1.lua"));
      // The same row is refused with a size and accepted without one, so the message and the cell
      // count must change together: four cells or five.
      EXPECT_EQ(log.Contains(c.line, MSG_BADDATA), sized) << c.row << (sized ? " sized" : " unsized");
      EXPECT_EQ(game->cells.size(), sized ? 4u : 5u) << c.row << (sized ? " sized" : " unsized");
      for (const auto* cell : game->cells) {
        if (!sized) continue;
        EXPECT_TRUE(cell->column >= 0 && cell->column < 2 && cell->row >= 0 && cell->row < 2) << c.row;
      }
    }
  }
}

TEST_F(FillGridTest, NeighboursAreUpLeftDownRightAndAnyOtherDirectionIsTheCellItself) {
  Layout(Cells(3, 3, "free"));
  auto game = Make();
  ASSERT_TRUE(game->Load("layouts/m_1.lua"));
  game->Tick(0.0f);
  // Seen from the middle cell (1, 1): 0 is up, 1 left, 2 down and 3 right. 4 and -1 are no
  // direction and give the middle cell back.
  const struct {
    int32_t direction, column, row;
  } cases[] = {{0, 1, 0}, {1, 0, 1}, {2, 1, 2}, {3, 2, 1}, {4, 1, 1}, {-1, 1, 1}};
  for (const auto& c : cases)
    EXPECT_EQ(game->Neighbour(1, 1, c.direction), game->CellAt(c.column, c.row)) << c.direction;
  EXPECT_EQ(game->Neighbour(0, 0, 0), nullptr) << "off the grid";
}

TEST_F(FillGridTest, EachRoundLoadsItsOwnLayoutFile) {
  {
    Minigames("{ Name = 'm', Type = 'pz_fillgrid', CustomData = 'paving', Rounds = 2 }");
    hom::HOMMinigameHolder holder(&room);
    // SetRound counts from 1, as the file name does. The path is asked for again after the round
    // changes below, so it must not be remembered from the first call.
    holder.SetRound(2);
    auto game = Make(&holder);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->GetLevelPath(), "layouts/paving_2.lua");
    holder.SetRound(1);
    EXPECT_EQ(game->GetLevelPath(), "layouts/paving_1.lua");
  }
  // The game above holds its record: it must go before the table is read anew.
  Minigames("{ Name = 'm', Type = 'pz_fillgrid' }");
  auto bare = Make();
  // Without CustomData the name before the underscore is empty, and without a holder the round is
  // 1.
  EXPECT_EQ(bare->GetLevelPath(), "layouts/_1.lua");
  LogCapture log;
  bare->Start();
  EXPECT_TRUE(log.Contains("No CustomData for m"));
  EXPECT_TRUE(bare->cells.empty());
  // With no cells at all, "none left to fill" would be true at once, so the empty grid needs its
  // own refusal.
  EXPECT_FALSE(bare->CheckFinished());
  EXPECT_FALSE(bare->over) << "an empty grid is never won";
  EXPECT_TRUE(bare->HasEditor()) << "the fill grid has its editor";
  EXPECT_TRUE(bare->IsResetEnabled());
}

TEST_F(FillGridTest, TheNoMovesPopupOpensOnceAndOnlyAtRest) {
  Layout(Cells(2, 1, "free"), "ChangeDelay[0.2]", "", ", ItemAnim = 'test_anim'");
  auto game = Make();
  game->Start();
  // The flag is shared by the test animations, so it has to be set back before the test ends.
  minigame_base_test::TestAnim::busy = true;
  // Raised by hand: the popup's timing can be tested without playing the board into a dead end.
  game->noMoves = true;
  game->Tick(0.1f);
  game->Tick(0.1f);
  EXPECT_EQ(LastShown().count, 0) << "not while busy";
  // The flag must survive the wait, or the popup would be lost and not merely late.
  EXPECT_TRUE(game->noMoves);
  minigame_base_test::TestAnim::busy = false;
  // The grid's own rest is counted at the end of a tick: the popup may wait
  // for the next one.
  game->Tick(0.1f);
  game->Tick(0.1f);
  ASSERT_EQ(LastShown().count, 1);
  EXPECT_EQ(LastShown().title, "fillgrid_no_moves_header");
  EXPECT_EQ(LastShown().text, "fillgrid_no_moves_txt");
  EXPECT_EQ(LastShown().button, u"OK_TXT");
  // Opening the popup uses up the flag, so further ticks at rest add nothing.
  game->Tick(0.1f);
  game->Tick(0.1f);
  EXPECT_EQ(LastShown().count, 1) << "once per setting of the flag";
}

// ============================================================ fill grid

TEST_F(FillGridTest, ASlideFillsFourCellsAtZeroPointTwoFourAndSixAndItsArrowsShowAtEight) {
  Layout(Cells(5, 2, "free"));
  auto game = Make();
  game->Start();
  ASSERT_EQ(game->cells.size(), 10u);
  // The first click chooses the starting cell. Of its neighbours, right and down are on the grid
  // and free, so these two become arrows.
  EXPECT_EQ(Click(*game, At(*game, 0, 0)->item), 1);
  EXPECT_EQ(Row(*game, 0, 5), "53444") << "the first cell filled, the right arrow at once";
  EXPECT_EQ(Row(*game, 1, 5), "24444");
  hom::HOMItem* right = game->arrows[Fill::kRight].item;
  ASSERT_NE(right, nullptr);
  EXPECT_TRUE(right->IsVisible());
  // Cell (1, 0) covers 0.2 to 0.3 and its middle is 0.25. The arrow is an item of its own laid
  // over the cell, so its centre is compared and not its corner.
  EXPECT_NEAR(right->Position.x + right->Size.x * 0.5f, 0.25f, 0.002f) << "centred on its cell";
  EXPECT_NEAR(right->Rotation, 270.0f, 0.01f);
  // The clicked arrow's cell fills at once and the down arrow's cell turns from 2 back to 4. The
  // other three cells of the row follow by the clock.
  EXPECT_EQ(Click(*game, right), 1);
  EXPECT_FALSE(right->IsVisible());
  EXPECT_FALSE(game->arrows[Fill::kDown].item->IsVisible()) << "the other arrows went free";
  EXPECT_EQ(Row(*game, 0, 5), "55444");
  EXPECT_EQ(Row(*game, 1, 5), "44444");
  // With a delay of 0.2 the remaining cells fill at 0.2, 0.4 and 0.6, and the new arrows appear
  // one delay later, at 0.8. Each moment is sampled 0.01 before and after, which leaves room for
  // rounding in the summed steps.
  const struct {
    float at;
    const char* top;
    const char* bottom;
  } samples[] = {{0.19f, "55444", "44444"}, {0.21f, "55544", "44444"}, {0.39f, "55544", "44444"},
                 {0.41f, "55554", "44444"}, {0.59f, "55554", "44444"}, {0.61f, "55555", "44444"},
                 {0.79f, "55555", "44444"}, {0.81f, "55555", "44442"}};
  float now = 0.0f;
  for (const auto& s : samples) {
    // Tick takes the time passed since the last call, so the samples are turned into differences.
    game->Tick(s.at - now);
    now = s.at;
    EXPECT_EQ(Row(*game, 0, 5), s.top) << s.at;
    EXPECT_EQ(Row(*game, 1, 5), s.bottom) << s.at;
  }
  // The slide ended at the right edge, where just the cell below is open: the 2 in "44442".
  EXPECT_EQ(game->head, At(*game, 4, 0));
  EXPECT_TRUE(game->arrows[Fill::kDown].item->IsVisible());
  // Rest is settled at the end of a tick, so one more of no length is given before asking whether
  // the game is busy.
  game->Tick(0.0f);
  EXPECT_FALSE(game->IsBusy());
  EXPECT_EQ(LastShown().count, 0) << "a move is left";
}

TEST_F(FillGridTest, AFirstClickOnABlockOrAFilledCellDoesNothing) {
  Layout(Cells(3, 1, "free", {{"0,0", "block"}, {"1,0", "fill"}}));
  auto game = Make();
  game->Start();
  // The click counts as taken (1) even though it starts nothing; a click without an item gives 0.
  EXPECT_EQ(Click(*game, At(*game, 0, 0)->item), 1);
  EXPECT_EQ(Click(*game, At(*game, 1, 0)->item), 1);
  EXPECT_EQ(game->head, nullptr);
  EXPECT_EQ(Row(*game, 0, 3), "654");
  EXPECT_EQ(Click(*game, At(*game, 2, 0)->item), 1);
  EXPECT_EQ(game->head, At(*game, 2, 0));
  EXPECT_EQ(Click(*game, nullptr), 0);
}

TEST_F(FillGridTest, AHintDuringASlideFillsEveryCellOnceTheGridIsAtRest) {
  Layout(Cells(4, 2, "free"));
  auto game = Make();
  game->Start();
  Click(*game, At(*game, 0, 0)->item);
  Click(*game, game->arrows[Fill::kRight].item);
  // 0.05 is short of the first 0.2 delay, so the slide is still under way when the hint comes.
  game->Tick(0.05f);
  ASSERT_TRUE(game->IsBusy());
  // The hint is accepted but kept back: filling the board in mid-slide would interfere with the
  // cells still waiting their turn.
  EXPECT_EQ(game->GiveHint(0), 2);
  EXPECT_TRUE(game->fillAllPending);
  EXPECT_EQ(Row(*game, 1, 4), "4444") << "nothing yet";
  // At most one second of game time, while this slide needs 0.6.
  for (int i = 0; i < 10 && game->IsBusy(); ++i) game->Tick(0.1f);
  // The held hint is carried out by a tick at rest, so one more is given in case the loop ended
  // just as the game became idle.
  game->Tick(0.0f);
  EXPECT_FALSE(game->fillAllPending);
  EXPECT_EQ(Row(*game, 0, 4), "5555");
  EXPECT_EQ(Row(*game, 1, 4), "5555");
  EXPECT_TRUE(game->AllDone());
}

// A layout's hint grid only plays itself, once even when its file asks it
// to loop (or the grid would stay busy for good), and a hint while it
// plays is refused.
TEST_F(FillGridTest, AHintGridPlaysOnceLaysNothingAndRefusesAHintWhileItPlays) {
  // The effect lasts 0.5 seconds by the steps below: 0.125 is a quarter, 0.375 three quarters, and
  // 0.625 lies past the end. Its file asks for looping, which the game must override.
  Write("effects/hint.lua",
        "SFXGridData = { Looping = 1 }\nSFXGrid = { { Delay = 0, Progress = 0.5, Lines = { { From = { 0.1, 0.1 }, "
        "To = { 0.5, 0.1 } } } } }\n");
  Layout(Cells(4, 1, "free"), "ChangeDelay[0.2]", "HintPartGrid = 'effects/hint.lua',");
  auto game = Make();
  game->Start();
  ASSERT_NE(game->hintEffect, nullptr);
  EXPECT_FALSE(game->IsBusy()) << "still until a hint asks for it";
  // With a hint effect loaded, 2 means that the effect was started; 0 further down means that the
  // hint was refused.
  EXPECT_EQ(game->GiveHint(0), 2);
  EXPECT_EQ(Row(*game, 0, 4), "4444") << "the hint lays nothing";
  game->Tick(0.125f);
  EXPECT_TRUE(game->IsBusy());
  EXPECT_EQ(game->GiveHint(0), 0) << "a quarter of the way";
  game->Tick(0.25f);
  EXPECT_EQ(game->GiveHint(0), 0) << "three quarters of the way";
  game->Tick(0.25f);
  EXPECT_FALSE(game->IsBusy()) << "played once, though its file loops";
  EXPECT_EQ(game->GiveHint(0), 2) << "a later hint plays it again";
  EXPECT_EQ(Row(*game, 0, 4), "4444");
}

TEST_F(FillGridTest, ASolveDuringASlideIsCarriedOutAtTheFirstIdleTick) {
  // Three rounds with the first one current show whether a solve stops at the next round or goes
  // through to the last.
  Layout(Cells(4, 2, "free"), "ChangeDelay[0.2]", "", ", Rounds = 3");
  hom::HOMMinigameHolder holder(&room);
  holder.SetRound(1);
  auto game = Make(&holder);
  game->Start();
  Click(*game, At(*game, 0, 0)->item);
  Click(*game, game->arrows[Fill::kRight].item);
  game->Tick(0.05f);
  game->Solve();
  EXPECT_TRUE(game->solvePending);
  // A forced win now would end the game with the solve still to be carried out.
  EXPECT_FALSE(game->CanForceWin()) << "no forced win while the solve waits";
  EXPECT_EQ(Row(*game, 1, 4), "4444");
  for (int i = 0; i < 10 && game->solvePending; ++i) game->Tick(0.1f);
  EXPECT_FALSE(game->solvePending);
  EXPECT_EQ(Row(*game, 1, 4), "5555");
  // roundIndex counts from 0, so 2 is the third and last round.
  EXPECT_EQ(holder.roundIndex + 1, 3) << "on to the last round";
}

TEST_F(FillGridTest, AStuckBoardRaisesThePopupWhoseAnswerStartsItOver) {
  // The block cuts the row in two: from the left end just one more cell can be filled, and the
  // free cell on the right stays out of reach.
  Layout(Cells(4, 1, "free", {{"2,0", "block"}}));
  auto game = Make();
  game->Start();
  Click(*game, At(*game, 0, 0)->item);
  Click(*game, game->arrows[Fill::kRight].item);
  EXPECT_EQ(Row(*game, 0, 4), "5564");
  // This tick notices that no move is left, and the popup opens on the next, which is why two
  // ticks of no length are given.
  game->Tick(0.0f);
  EXPECT_TRUE(game->noMoves);
  EXPECT_EQ(LastShown().count, 0);
  game->Tick(0.0f);
  ASSERT_EQ(LastShown().count, 1);
  game->Tick(0.1f);
  EXPECT_EQ(LastShown().count, 1);
  // Being stuck is neither a win nor an end; the game waits for the popup's answer.
  EXPECT_FALSE(game->CheckFinished());
  EXPECT_FALSE(game->over);
  ASSERT_NE(LastShown().closed, nullptr);
  // Answers as the popup would, handing back the value it was given. The laid cells go free, the
  // block stays and the head is forgotten, so the next click is a first click again.
  LastShown().closed(nullptr, LastShown().value);
  EXPECT_EQ(Row(*game, 0, 4), "4464") << "started over";
  EXPECT_EQ(game->head, nullptr);
  EXPECT_EQ(Click(*game, At(*game, 3, 0)->item), 1) << "a new first click";
  EXPECT_EQ(game->head, At(*game, 3, 0));
  // The recorded value now outlives its game, so the callback has to find out that the minigame is
  // gone before it touches it.
  game.reset();
  LastShown().closed(nullptr, LastShown().value);  // answered after the minigame went: harmless
}

TEST_F(FillGridTest, TheLastRoundWithNoLastRoundAnimKeepsItsCells) {
  for (const char* option : {"NoLastRoundAnim[1]", "NoLastRoundAnim[0]"}) {
    // One round alone is also the last. The animation used here reports that its end hides a cell,
    // so each cell sent away leaves a line to count.
    Layout(Cells(2, 1, "free"), option, "", ", ItemAnim = 'hiding_anim'");
    auto game = Make();
    game->Start();
    Click(*game, At(*game, 0, 0)->item);
    Click(*game, game->arrows[Fill::kRight].item);
    game->Tick(0.0f);
    // Empties the journal, so that lines from the start and the moves are not counted with those
    // of the ending.
    minigame_base_test::Take();
    // The win shows in the over flag; the return value is false here as well.
    EXPECT_FALSE(game->CheckFinished());
    EXPECT_TRUE(game->over) << option;
    int finished = 0;
    // Searching back from position 0 can match just at the start of the line, so this is a test
    // for a prefix.
    for (const std::string& line : minigame_base_test::Take()) finished += line.rfind("finish m_item", 0) == 0;
    // With the option on, both cells stay and no line appears; with it off, each of the two cells
    // leaves one.
    EXPECT_EQ(finished, std::string(option) == "NoLastRoundAnim[1]" ? 0 : 2) << option;
  }
}

TEST_F(FillGridTest, TheLayoutComesBackFromItsFileWithAQuotedSpriteName) {
  Write("effects/hint.lua",
        "SFXGridData = { Looping = 1 }\nSFXGrid = { { Delay = 0, Progress = 0.5, Lines = { { From = { 0.1, 0.1 }, "
        "To = { 0.5, 0.1 } } } } }\n");
  // A block and a gap make sure that states and missing places survive the round trip, not just a
  // plain rectangle.
  Layout(Cells(3, 2, "free", {{"1,1", "block"}, {"2,1", "-"}}), "ChangeDelay[0.2]",
         "HintPartGrid = 'effects/hint.lua',");
  auto game = Make();
  ASSERT_TRUE(game->Load("layouts/m_1.lua"));
  ASSERT_NE(game->hintEffect, nullptr);
  // Quotes and a line break would end a Lua string early if written as they are. The names are
  // changed after loading, so it is the writer that has to escape them.
  game->sprites[1] = "slab \"wet\" fill";
  game->arrowSprite = "arrow\nnext";
  // Save takes the full path under the test's root, while Load takes the name relative to it.
  ASSERT_TRUE(game->Save(root_ / "layouts/m_2.lua"));
  const std::string first = Read(root_ / "layouts/m_2.lua");
  EXPECT_NE(first.find("HintPartGrid"), std::string::npos);
  auto again = Make();
  ASSERT_TRUE(again->Load("layouts/m_2.lua"));
  EXPECT_EQ(again->sprites[0], "g_free");
  EXPECT_EQ(again->sprites[1], "slab \"wet\" fill");
  EXPECT_EQ(again->sprites[2], "g_block");
  EXPECT_EQ(again->arrowSprite, "arrow\nnext");
  EXPECT_EQ(again->hintPartGrid, "effects/hint.lua");
  EXPECT_NEAR(again->origin.x, 0.1f, 1e-5f);
  ASSERT_EQ(again->cells.size(), 5u);
  // The block keeps its state and its layer, and the gap at (2, 1) does not come back as a cell.
  EXPECT_EQ(static_cast<FillCell*>(again->CellAt(1, 1))->state, Fill::kBlock);
  EXPECT_EQ(again->CellAt(1, 1)->item->Layer, 3);
  EXPECT_EQ(again->CellAt(2, 1), nullptr);
  ASSERT_TRUE(again->Save(root_ / "layouts/m_3.lua"));
  // Saving what was loaded must give the same bytes again, which also catches a change in fields
  // not checked one by one above.
  EXPECT_EQ(Read(root_ / "layouts/m_3.lua"), first);

  // Without a hint name the field is left out.
  again->hintPartGrid.clear();
  ASSERT_TRUE(again->Save(root_ / "layouts/m_4.lua"));
  EXPECT_EQ(Read(root_ / "layouts/m_4.lua").find("HintPartGrid"), std::string::npos);
}

TEST_F(FillGridTest, AnUnknownStateIsLoggedAndReadAsFreeAndAnArrowShowsTheFreeSprite) {
  Layout("{ State = 'bogus', X = 0, Y = 0 }, { State = 'LEFT', X = 1, Y = 0 }, { X = 2 }, "
         "{ State = 'Fill', X = 3, Y = 0 }");
  auto game = Make();
  LogCapture log;
  ASSERT_TRUE(game->Load("layouts/m_1.lua"));
  EXPECT_TRUE(log.Contains("layouts/m_1.lua: cell 1 has the unknown State \"bogus\"; it is read as free"));
  ASSERT_EQ(game->cells.size(), 4u);
  EXPECT_EQ(static_cast<FillCell*>(game->cells[0])->state, Fill::kFree);
  EXPECT_EQ(game->cells[0]->item->Image, "g_free");
  EXPECT_EQ(static_cast<FillCell*>(game->cells[1])->state, Fill::kLeft);
  // The state is an arrow, but the cell's picture stays the free one, since arrows are drawn by
  // items of their own.
  EXPECT_EQ(game->cells[1]->item->Image, "g_free");
  EXPECT_EQ(static_cast<FillCell*>(game->cells[2])->state, Fill::kFree) << "no name: unknown, read as free";
  EXPECT_EQ(game->cells[2]->row, 1) << "Y defaults to 1";
  EXPECT_EQ(static_cast<FillCell*>(game->cells[3])->state, Fill::kFill) << "names without case";
  EXPECT_EQ(game->cells[3]->item->Image, "g_fill");
}

TEST_F(FillGridTest, BadLayoutsAreLoggedWithTheirNamesAndLeaveNoCells) {
  struct Case {
    const char* what;
    const char* file;
    const char* line;
  } cases[] = {
      {"no file", nullptr, "\t Error loading fillgrid data layouts/m_1.lua"},
      {"a library call", "io.write('x')\nFillgridInfo = { OrigSprite = 'g_free', Items = { { X = 0, Y = 0 } } }",
       "\t Error loading fillgrid data layouts/m_1.lua"},
      {"a file that never ends", "while true do end",
       "\t Error loading fillgrid data layouts/m_1.lua"},
      {"no free sprite", "FillgridInfo = { OrigSprite = 'missing', Items = { { X = 0, Y = 0 } } }",
       "Cannot load sprite missing"},
      {"a flat free sprite", "FillgridInfo = { OrigSprite = 'flat', Items = { { X = 0, Y = 0 } } }",
       "Invalid sprite flat"},
      {"a hint grid that does not load",
       "FillgridInfo = { OrigSprite = 'g_free', HintPartGrid = 'effects/none.lua', Items = { { X = 0, Y = 0 } } }",
       "Cannot load hint partgrid effects/none.lua"},
  };
  for (const Case& c : cases) {
    // Clears the file of the case before, so that no layout is read by mistake.
    std::remove((root_ / "layouts/m_1.lua").c_str());
    if (c.file) Write("layouts/m_1.lua", c.file);
    Minigames("{ Name = 'm', Type = 'pz_fillgrid', CustomData = 'm' }");
    auto game = Make();
    LogCapture log;
    game->Start();
    EXPECT_TRUE(log.Contains(c.line)) << c.what;
    // A bad hint grid costs just the hint: the layout's one cell is still made. The other cases
    // leave nothing.
    const bool hintOnly = std::string(c.what).find("hint") != std::string::npos;
    EXPECT_EQ(game->cells.size(), hintOnly ? 1u : 0u) << c.what;
    EXPECT_EQ(game->hintEffect, nullptr) << c.what;
    // The name is dropped along with the effect, so a later save would not write it out again.
    EXPECT_TRUE(game->hintPartGrid.empty()) << c.what;
    // A tick on the failed board must not count it as won.
    game->Tick(0.1f);
    EXPECT_FALSE(game->over) << c.what;
  }
}

// A layout holds at most 4096 cells: one more is cut off with its line,
// exactly as many are all made without one.
TEST_F(FillGridTest, ALayoutOfMoreCellsThanTheBoundIsCutAtTheBoundWithItsLine) {
  // 64 x 64 is exactly 4096, the bound itself; the block added at (0, 64) makes 4097.
  const std::string full = Cells(64, 64, "free");
  for (const bool over : {false, true}) {
    SCOPED_TRACE(over ? "4097 cells" : "4096 cells");
    Layout(full + (over ? "{ State = 'block', X = 0, Y = 64, Layer = 3 }," : ""));
    auto game = Make();
    ASSERT_NE(game, nullptr);
    LogCapture log;
    game->Start();
    EXPECT_EQ(game->cells.size(), 4096u);
    EXPECT_NE(At(*game, 63, 63), nullptr) << "the last cell within the bound is made";
    EXPECT_EQ(At(*game, 0, 64), nullptr) << "the one past it is not";
    EXPECT_EQ(log.Contains("layouts/m_1.lua: 4097 cells; only the first 4096 are made", MSG_BADDATA), over);
    EXPECT_EQ(log.Count("cells; only the first"), over ? 1u : 0u);
    game->Stop();
  }
}

TEST_F(FillGridTest, TheEditorsOperationsToggleAddRemoveAndReplaceCells) {
  Layout(Cells(2, 1, "free", {{"1,0", "block"}}));
  auto game = Make();
  ASSERT_TRUE(game->Load("layouts/m_1.lua"));
  // Cell (0, 0) covers 0.1 to 0.2, so 0.15 is its middle. A free cell becomes a block, and the
  // block at 0.25 becomes free.
  EXPECT_TRUE(game->CycleCellAt({0.15f, 0.15f}));
  EXPECT_EQ(At(*game, 0, 0)->state, Fill::kBlock);
  EXPECT_EQ(At(*game, 0, 0)->item->Image, "g_block");
  EXPECT_TRUE(game->CycleCellAt({0.25f, 0.15f}));
  EXPECT_EQ(At(*game, 1, 0)->state, Fill::kFree);
  EXPECT_FALSE(game->CycleCellAt({0.45f, 0.15f})) << "no cell there";
  EXPECT_FALSE(game->AddCellAt({0.15f, 0.15f}));
  // (0.05 - 0.1) / 0.1 is -0.5 and rounds down to -1: the editor may grow the grid past its
  // origin.
  EXPECT_TRUE(game->AddCellAt({0.05f, 0.15f})) << "left of the origin";
  EXPECT_EQ(game->cells.back()->column, -1);
  EXPECT_EQ(game->cells.back()->item->Name, "m_item");
  EXPECT_FALSE(game->cells.back()->item->SavesState);
  // Taken before the removal, because the cell is gone from the list afterwards. Its item is
  // marked as deleted and can still be read here.
  hom::HOMItem* gone = game->cells.back()->item;
  EXPECT_TRUE(game->RemoveCellAt({0.05f, 0.15f}));
  EXPECT_TRUE(gone->Deleted);
  EXPECT_FALSE(game->RemoveCellAt({0.05f, 0.15f}));
  // The 2 is added to the cell's layer and does not replace it: 3 + 2 = 5.
  EXPECT_TRUE(game->ChangeCellLayer({0.15f, 0.15f}, 2));
  EXPECT_EQ(At(*game, 0, 0)->item->Layer, 5);
  // Existing cells move with the grid: column 1 now starts at 0.3 + 0.1 = 0.4.
  game->SetGridOffset({0.3f, 0.3f});
  EXPECT_NEAR(At(*game, 1, 0)->item->Position.x, 0.4f, 1e-5f);
  // A negative spacing is raised to 0.
  game->SetGridSpacing({-0.1f, 0.05f});
  EXPECT_EQ(game->GetGridSpacing().x, 0.0f);
  EXPECT_FALSE(game->SetStateImage(4, "g_other"));
  // Picture 2 belongs to the blocks, and cell (0, 0) has been one since it was toggled, so its
  // item changes at once. Index 4 is no state picture, and a sprite that cannot be measured is
  // refused too.
  EXPECT_TRUE(game->SetStateImage(2, "g_stone"));
  EXPECT_EQ(At(*game, 0, 0)->item->Image, "g_stone");
  EXPECT_FALSE(game->SetStateImage(0, "missing"));
}

}  // namespace
