// The grid minigames on a room of test items: the level path of a round,
// cells added and made beyond the grid, the fill grid's slide (timed fills,
// where it stops), a hint while filling and the no-moves popup; the
// picross clues and a hidden cell clicked where it lies; a refused cell
// state; level files read as data; and both level files read and written
// back unchanged.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/input_mouse.h"
#include "common/log_capture.h"
#include "hom/core/hom_interaction_manager.h"
#include "hom/minigame/grid/hom_minigame_grid_kinds.h"
#include "hom/minigame/hom_minigame_holder.h"
#include "hom/minigame/hom_minigame_item.h"
#include "hom/minigame/minigame_base_fixture.h"

namespace {

using hom::HOMMinigameFillGrid;
using hom::HOMMinigamePicross;
using testing_util::LogCapture;
using FillCell = HOMMinigameFillGrid::FILL_CELL;
using PicrossCell = HOMMinigamePicross::PICROSS_CELL;

bool TenthSquare(const std::string& name, math::Vec2& size) {
  if (name.empty() || name == "missing") return false;
  size = name == "flat" ? math::Vec2(0.0f, 0.0f) : math::Vec2(0.1f, 0.1f);
  return true;
}

struct Shown {
  std::string title, text;
  std::u16string button;
  void* value = nullptr;
  void (*closed)(gameflow::UIPopup*, void*) = nullptr;
  int count = 0;
};
Shown& LastShown() {
  static Shown shown;
  return shown;
}

class GridTest : public minigame_base_test::MinigameTest {
 protected:
  void SetUp() override {
    MinigameTest::SetUp();
    HOMInteractionManager::Instance().ResetLocks();
    sizer_ = hom::HOMMinigameGrid::SpriteSize();
    hom::HOMMinigameGrid::SpriteSize() = &TenthSquare;
    shower_ = HOMMinigameFillGrid::ShowMessage();
    HOMMinigameFillGrid::ShowMessage() = [](const std::string& title, const std::string& text,
                                            const std::u16string& button, void* value,
                                            void (*closed)(gameflow::UIPopup*, void*)) {
      LastShown() = Shown{title, text, button, value, closed, LastShown().count + 1};
    };
    LastShown() = Shown();
  }
  void TearDown() override {
    hom::HOMMinigameGrid::SpriteSize() = sizer_;
    HOMMinigameFillGrid::ShowMessage() = shower_;
    MinigameTest::TearDown();
  }
  // The fill grid "m" over a 4 x 4 grid (or the size given) at (0.1, 0.1),
  // its cells given.
  void Fill(const std::string& cells, const std::string& parameters = "ChangeDelay[0.2]",
            const std::string& freeImage = "g_free", const std::string& size = "Width = 4, Height = 4") {
    Write("layouts/m_1.lua",
          "FillgridInfo = { " + size + ", Offset = { 0.1, 0.1 }, Spacing = { 0, 0 }, free = '" + freeImage +
              "', fill = 'g_fill', block = 'g_block', ArrowSprite = 'g_arrow', Items = { " + cells + " } }");
    Minigames("{ Name = 'm', Type = 'fillgrid', Parameters = '" + parameters + "' }");
  }
  // Every place of a columns x rows block as a cell of the state, but the
  // places listed as "column,row=state".
  static std::string Cells(int32_t columns, int32_t rows, const std::string& state,
                           const std::vector<std::pair<std::string, std::string>>& other = {},
                           const char* order = "fill") {
    std::string text;
    for (int32_t r = 0; r < rows; ++r)
      for (int32_t c = 0; c < columns; ++c) {
        const std::string at = std::to_string(c) + "," + std::to_string(r);
        std::string s = state;
        bool skip = false;
        for (const auto& [place, value] : other)
          if (place == at) {
            if (value == "-") skip = true;
            s = value;
          }
        if (skip) continue;
        if (std::string(order) == "fill")
          text += "{ State = '" + s + "', X = " + std::to_string(c) + ", Y = " + std::to_string(r) + ", Layer = 3 },";
        else
          text += "{ X = " + std::to_string(c) + ", Y = " + std::to_string(r) + ", Layer = 3, State = '" + s + "' },";
      }
    return text;
  }
  std::unique_ptr<HOMMinigameFillGrid> MakeFill() { return MakeKind<HOMMinigameFillGrid>("fillgrid"); }
  std::unique_ptr<HOMMinigamePicross> MakePicross() { return MakeKind<HOMMinigamePicross>("picross"); }
  template <class Kind>
  std::unique_ptr<Kind> MakeKind(const std::string& kind) {
    hom::HOMMinigameBase* made = hom::HOMMinigameFactory::Instance().Create(kind, Record("m"), &room, nullptr);
    return std::unique_ptr<Kind>(dynamic_cast<Kind*>(made));
  }
  static int32_t Click(hom::HOMMinigameBase& game, hom::HOMItem* item) {
    hom::HOMGameItem wrapper(nullptr, item);
    return game.OnItemClick(&wrapper);
  }
  static FillCell* At(HOMMinigameFillGrid& game, int32_t column, int32_t row) {
    return static_cast<FillCell*>(game.CellAt(column, row));
  }
  // The states of the cells of a row, "." where there is none.
  static std::string Row(HOMMinigameFillGrid& game, int32_t row) {
    std::string states;
    for (int32_t c = 0; c < game.gridset->width; ++c) {
      FillCell* cell = At(game, c, row);
      states += cell ? static_cast<char>('0' + cell->state) : '.';
    }
    return states;
  }
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  hom::HOMMinigameGrid::SpriteSizer sizer_ = nullptr;
  HOMMinigameFillGrid::MessageShower shower_ = nullptr;
};

// ================================================================= base

TEST_F(GridTest, TheLevelPathIsTheLayoutOrNameAndTheRoundCountedFromOne) {
  struct Case {
    const char* fields;
    int32_t round;
    const char* path;
  } cases[] = {{", Layout = 'bridge_alt'", 3, "layouts/bridge_alt_3.lua"},
               {"", 1, "layouts/bridge_1.lua"},
               {"", 12, "layouts/bridge_12.lua"}};
  for (const Case& c : cases) {
    Minigames(std::string("{ Name = 'bridge', Type = 'fillgrid'") + c.fields + " }");
    hom::HOMMinigameHolder holder(&room);
    holder.SetRound(c.round);
    hom::HOMMinigameBase* made =
        hom::HOMMinigameFactory::Instance().Create("fillgrid", Record("bridge"), &room, &holder);
    std::unique_ptr<HOMMinigameFillGrid> game(dynamic_cast<HOMMinigameFillGrid*>(made));
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->GetLevelPath(), c.path);
  }
  HOMMinigameFillGrid bare(&room);
  EXPECT_EQ(bare.GetLevelPath(), "") << "no record, no file";
}

TEST_F(GridTest, ACellIsAddedOnlyWhereThereIsNoneAndMakingOneBeyondTheGridGrowsIt) {
  Fill(Cells(2, 2, "free"));
  auto game = MakeFill();
  ASSERT_TRUE(game->Load("layouts/m_1.lua"));
  ASSERT_EQ(game->cells.size(), 4u);
  const size_t roomItems = room.GetItems().Size();
  EXPECT_FALSE(game->AddCellAt({0.15f, 0.15f})) << "cell 0,0 is taken";
  EXPECT_EQ(game->cells.size(), 4u);
  EXPECT_EQ(room.GetItems().Size(), roomItems) << "no item is made for it";
  EXPECT_TRUE(game->AddCellAt({0.35f, 0.15f})) << "place 2,0 of the 4 x 4 grid is empty";
  ASSERT_EQ(game->cells.size(), 5u);
  EXPECT_EQ(game->cells.back()->item->Name, "m_item");
  EXPECT_FALSE(game->cells.back()->item->SavesState);

  hom::HOMMinigameGrid::GRID_CELL* far = game->CreateCell(6, 5, 2, HOMMinigameFillGrid::kBlock);
  ASSERT_NE(far, nullptr);
  EXPECT_EQ(game->gridset->width, 7);
  EXPECT_EQ(game->gridset->height, 6);
  EXPECT_EQ(game->CellAt(6, 5), far);
  EXPECT_EQ(game->CellAt(0, 1), game->cells[2]) << "the old cells keep their places";
  EXPECT_NEAR(far->item->Position.x, 0.7f, 0.002f);
  EXPECT_NEAR(far->item->Position.y, 0.6f, 0.002f);
  EXPECT_EQ(far->item->Image, "g_block");
  EXPECT_EQ(far->item->Layer, 2);

  std::vector<hom::HOMItem*> items;
  for (auto* cell : game->cells) items.push_back(cell->item);
  game->Stop();
  EXPECT_TRUE(game->cells.empty());
  for (hom::HOMItem* item : items) EXPECT_TRUE(item->Deleted) << "the room lets the cells go with the minigame";
}

// ============================================================ fill grid

TEST_F(GridTest, ASlideFillsTheFirstCellAtOnceAndTheOthersOneChangeDelayApart) {
  // One row of five.
  Fill(Cells(5, 1, "free"), "ChangeDelay[0.2]", "g_free", "Width = 5, Height = 1");
  auto game = MakeFill();
  game->Start();
  ASSERT_EQ(game->cells.size(), 5u);
  EXPECT_EQ(Click(*game, At(*game, 0, 0)->item), 1);
  EXPECT_EQ(Row(*game, 0), "10000");
  EXPECT_EQ(Click(*game, At(*game, 2, 0)->item), 1) << "a free cell after the head is set does nothing";
  EXPECT_EQ(Row(*game, 0), "10000");
  game->Tick(0.0f);
  hom::HOMItem* right = game->arrows[1].item;
  ASSERT_NE(right, nullptr);
  EXPECT_TRUE(right->IsVisible());
  EXPECT_FALSE(game->arrows[0].item->IsVisible()) << "nothing above the row";
  EXPECT_FALSE(game->arrows[3].item->IsVisible()) << "nothing left of the head";
  EXPECT_NEAR(right->Position.x + right->Size.x * 0.5f, 0.25f, 0.002f) << "centred on the next cell";
  EXPECT_EQ(Click(*game, right), 1);
  EXPECT_FALSE(right->IsVisible()) << "the arrows hide while the cells fill";
  EXPECT_EQ(Row(*game, 0), "11000") << "the first of the four at once";
  const struct {
    float at;
    const char* row;
  } samples[] = {{0.19f, "11000"}, {0.21f, "11100"}, {0.39f, "11100"},
                 {0.41f, "11110"}, {0.59f, "11110"}, {0.61f, "11111"}};
  float now = 0.0f;
  for (const auto& s : samples) {
    game->Tick(s.at - now);
    now = s.at;
    EXPECT_EQ(Row(*game, 0), s.row) << s.at;
    EXPECT_TRUE(game->IsBusy()) << s.at;
  }
  game->Tick(0.0f);
  EXPECT_FALSE(game->IsBusy());
  EXPECT_EQ(game->head, At(*game, 4, 0));
  EXPECT_TRUE(game->CheckFinished() || game->over);
  EXPECT_TRUE(game->over);
}

TEST_F(GridTest, ASlideStopsBeforeABlockAFilledCellAMissingCellAndTheEdge) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> row;
    const char* after;
    int32_t headColumn;
  } cases[] = {{"the edge", {}, "1111", 3},
               {"a block", {{"2,0", "block"}}, "1120", 1},
               {"a filled cell", {{"3,0", "fill"}}, "1111", 2},
               {"a missing cell", {{"2,0", "-"}}, "11.0", 1}};
  for (const Case& c : cases) {
    Fill(Cells(4, 2, "free", c.row));
    auto game = MakeFill();
    game->Start();
    ASSERT_EQ(Click(*game, At(*game, 0, 0)->item), 1) << c.what;
    game->Tick(0.0f);
    ASSERT_NE(game->arrows[1].target, nullptr) << c.what;
    EXPECT_EQ(Click(*game, game->arrows[1].item), 1) << c.what;
    for (int i = 0; i < 10; ++i) game->Tick(0.1f);
    EXPECT_EQ(Row(*game, 0), c.after) << c.what;
    EXPECT_EQ(game->head, At(*game, c.headColumn, 0)) << c.what;
  }
}

TEST_F(GridTest, AHintAskedWhileFillingFillsEveryFreeCellOnceTheFillingIsDone) {
  Fill(Cells(4, 2, "free"));
  auto game = MakeFill();
  game->Start();
  Click(*game, At(*game, 0, 0)->item);
  game->Tick(0.0f);
  Click(*game, game->arrows[1].item);
  game->Tick(0.05f);
  ASSERT_TRUE(game->filling);
  EXPECT_EQ(game->GiveHint(0), 2);
  EXPECT_TRUE(game->hintPending);
  EXPECT_EQ(Row(*game, 1), "0000") << "nothing yet while filling";
  game->Tick(0.2f);
  EXPECT_EQ(Row(*game, 1), "0000");
  for (int i = 0; i < 6; ++i) game->Tick(0.1f);
  EXPECT_FALSE(game->hintPending);
  EXPECT_EQ(Row(*game, 0), "1111");
  EXPECT_EQ(Row(*game, 1), "1111");
  EXPECT_TRUE(game->Grid()->IsSolved());
}

// A hint with a particle grid only plays the grid, once even when its file
// asks it to loop, and keeps the paving busy while it plays.
TEST_F(GridTest, AHintParticleGridOnlyReplaysItselfAndAHintWhileItPlaysIsRefused) {
  Write("effects/paving_hint.lua",
        "SFXGridData = { Looping = 1 }\nSFXGrid = { { Delay = 0, Progress = 0.5, Lines = { { From = { 0.1, 0.1 }, "
        "To = { 0.5, 0.1 } } } } }\n");
  Fill(Cells(4, 1, "free"), "ChangeDelay[0.2], HintPartGrid[\\'effects/paving_hint.lua\\']");
  auto game = MakeFill();
  game->Start();
  ASSERT_NE(game->hintEffect, nullptr);
  EXPECT_FALSE(game->IsBusy()) << "the grid is still until a hint asks for it";
  EXPECT_EQ(game->GiveHint(0), 2);
  EXPECT_EQ(Row(*game, 0), "0000") << "the hint fills nothing";
  game->Tick(0.125f);
  EXPECT_TRUE(game->IsBusy());
  EXPECT_EQ(game->GiveHint(0), 0) << "a quarter of the way";
  game->Tick(0.25f);
  EXPECT_EQ(game->GiveHint(0), 0) << "three quarters of the way";
  game->Tick(0.25f);
  EXPECT_FALSE(game->IsBusy()) << "played once, though its file loops";
  EXPECT_EQ(game->GiveHint(0), 2) << "a later hint plays it again";
  EXPECT_TRUE(game->IsBusy());
  EXPECT_EQ(Row(*game, 0), "0000");
}

TEST_F(GridTest, AHintParticleGridThatDoesNotLoadIsForgottenAndTheHintFillsTheFreeCells) {
  Fill(Cells(4, 1, "free"), "HintPartGrid[\\'effects/no_such_grid.lua\\']");
  LogCapture log;
  auto game = MakeFill();
  EXPECT_TRUE(log.Contains("Cannot load hint partgrid effects/no_such_grid.lua"));
  EXPECT_EQ(game->hintEffect, nullptr);
  EXPECT_TRUE(game->hintPartGrid.empty());
  game->Start();
  EXPECT_EQ(game->GiveHint(0), 2);
  EXPECT_EQ(Row(*game, 0), "1111");
}

TEST_F(GridTest, NoMovesWithFreeCellsLeftShowsThePopupAndItsClosingStartsOver) {
  // A head at 1,0 walled in by blocks, 3,0 still free.
  Fill(Cells(4, 1, "free", {{"0,0", "block"}, {"2,0", "block"}}));
  auto game = MakeFill();
  game->Start();
  ASSERT_EQ(Click(*game, At(*game, 1, 0)->item), 1);
  game->Tick(0.0f);
  EXPECT_TRUE(game->noMoves || LastShown().count == 1);
  game->Tick(0.0f);
  ASSERT_EQ(LastShown().count, 1);
  EXPECT_EQ(LastShown().title, "fillgrid_no_moves_header");
  EXPECT_EQ(LastShown().text, "fillgrid_no_moves_txt");
  EXPECT_EQ(LastShown().button, u"OK_TXT");
  EXPECT_FALSE(game->noMoves);
  game->Tick(0.1f);
  EXPECT_EQ(LastShown().count, 1) << "one popup";
  EXPECT_FALSE(game->CheckFinished());
  EXPECT_FALSE(game->over);
  ASSERT_NE(LastShown().closed, nullptr);
  LastShown().closed(nullptr, LastShown().value);
  EXPECT_EQ(Row(*game, 0), "2020") << "started over";
  EXPECT_EQ(game->head, nullptr);
  game.reset();
  LastShown().closed(nullptr, LastShown().value);  // closing after the minigame went is harmless
}

// The slide that fills the last free cell leaves the head without a free
// neighbour: that is the win, with no dead-end popup to start it over.
TEST_F(GridTest, TheSlideThatFillsTheLastFreeCellWinsWithoutThePopup) {
  Fill(Cells(4, 1, "free"));
  auto game = MakeFill();
  game->Start();
  Click(*game, At(*game, 0, 0)->item);
  game->Tick(0.0f);
  Click(*game, game->arrows[1].item);
  for (int i = 0; i < 10; ++i) game->Tick(0.1f);
  EXPECT_EQ(Row(*game, 0), "1111");
  EXPECT_EQ(LastShown().count, 0) << "no popup over the finished paving";
  EXPECT_FALSE(game->noMoves);
  game->CheckFinished();
  EXPECT_TRUE(game->over);
}

// ============================================================== picross

TEST_F(GridTest, PicrossCluesCountRunsOfFilledAndBlockedCells) {
  // Row 0 of a 5 x 1 grid, in the solution and as played.
  struct Case {
    const char* what;
    const char* solution;  // per column: f fill, . free, b block, - no cell, o a placeholder cell
    std::vector<int32_t> runs;
  } cases[] = {{"an empty row", ".....", {}},
               {"two runs", "ff.f.", {2, 1}},
               {"a block joins two runs", "fbf..", {3}},
               {"a missing cell does not split a run", "f-f..", {2}},
               {"an itemless cell splits a run", "fof..", {1, 1}}};
  for (const Case& c : cases) {
    std::string cells;
    for (int32_t col = 0; col < 5; ++col) {
      const char k = c.solution[col];
      if (k == '-' || k == 'o') continue;
      const char* state = k == 'f' ? "fill" : k == 'b' ? "block" : "free";
      cells += "{ X = " + std::to_string(col) + ", Y = 0, Layer = 1, State = '" + state + "' },";
    }
    Write("layouts/m_1.lua",
          "Grid = { Width = 5, Height = 1, Offset = { 0.1, 0.1 }, Spacing = { 0, 0 }, fill = "
          "'p_fill', free = 'p_free', block = 'p_block', Items = { " +
              cells + " } }");
    Minigames("{ Name = 'm', Type = 'picross' }");
    auto game = MakePicross();
    ASSERT_TRUE(game->Load("layouts/m_1.lua")) << c.what;
    for (int32_t col = 0; col < 5; ++col) {
      if (c.solution[col] == 'o') {
        ASSERT_TRUE(game->gridset->PlaceItem(nullptr, col, 0, nullptr));
      }
    }
    game->PrepareForPlay();
    ASSERT_EQ(game->Grid()->rowClues.size(), 1u);
    EXPECT_EQ(game->Grid()->rowClues[0].runs, c.runs) << c.what;
    // Played back to the solution the row is met; an empty row's clue is
    // never asked for.
    game->Solve();
    EXPECT_TRUE(game->Grid()->IsSolved()) << c.what;
    EXPECT_TRUE(game->Grid()->rowClues[0].satisfied) << c.what;
  }
}

TEST_F(GridTest, PicrossIsWonByTogglingToTheClues) {
  // 2 x 2: the diagonal filled, a block in the other corner.
  Write("layouts/m_1.lua",
        "Grid = { Width = 2, Height = 2, Offset = { 0.1, 0.1 }, Spacing = { 0, 0 }, fill = 'p_fill', free = '', "
        "block = 'p_block', Items = { { X = 0, Y = 0, State = 'fill' }, { X = 1, Y = 0, State = 'block' },"
        "{ X = 0, Y = 1, State = 'free' }, { X = 1, Y = 1, State = 'fill' } } }");
  Minigames("{ Name = 'm', Type = 'picross' }");
  auto game = MakePicross();
  game->Start();
  ASSERT_EQ(game->cells.size(), 4u);
  auto* a = static_cast<PicrossCell*>(game->CellAt(0, 0));
  auto* block = static_cast<PicrossCell*>(game->CellAt(1, 0));
  auto* d = static_cast<PicrossCell*>(game->CellAt(1, 1));
  EXPECT_EQ(a->state, HOMMinigamePicross::kFree);
  EXPECT_FALSE(a->item->IsVisible()) << "the free image is empty";
  EXPECT_FALSE(game->CheckFinished());
  EXPECT_EQ(Click(*game, block->item), 0) << "a blocked cell takes no click";
  a->item->SetVisible(true);
  EXPECT_EQ(Click(*game, a->item), 1);
  EXPECT_EQ(a->state, HOMMinigamePicross::kFill);
  EXPECT_FALSE(game->CheckFinished());
  EXPECT_FALSE(game->over);
  EXPECT_EQ(game->GiveHint(0), 2) << "the last wrong cell";
  EXPECT_EQ(d->state, HOMMinigamePicross::kFill);
  EXPECT_EQ(game->GiveHint(0), 0);
  game->CheckFinished();
  EXPECT_TRUE(game->over);
}

// ====================================================== both level files

TEST_F(GridTest, AnUnknownStateIsRefusedWithTheFileAndTextAndMakesNoCell) {
  for (const char* kind : {"fillgrid", "picross"}) {
    const std::string cells =
        "{ State = 'free', X = 0, Y = 0 }, { State = 'Fill', X = 1, Y = 0 }, { State = 'fill', X = 2, Y = 0 }";
    if (std::string(kind) == "fillgrid") {
      Fill(cells);
    } else {
      Write("layouts/m_1.lua",
            "Grid = { Width = 4, Height = 1, fill = 'p_fill', free = 'p_free', block = 'p_block', "
            "Items = { " +
                cells + " } }");
      Minigames("{ Name = 'm', Type = 'picross' }");
    }
    LogCapture log;
    std::unique_ptr<hom::HOMMinigameGrid> game(dynamic_cast<hom::HOMMinigameGrid*>(
        hom::HOMMinigameFactory::Instance().Create(kind, Record("m"), &room, nullptr)));
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(game->Load("layouts/m_1.lua")) << kind;
    EXPECT_EQ(game->cells.size(), 2u) << kind;
    EXPECT_EQ(game->CellAt(1, 0), nullptr) << kind;
    EXPECT_TRUE(log.Contains("layouts/m_1.lua")) << kind;
    EXPECT_TRUE(log.Contains("\"Fill\"")) << kind;
    EXPECT_TRUE(game->HasEditor()) << "the grid kinds have their editors";
  }
}

// A designer's row placed off the board the file declares, or on a place an
// earlier row took, is refused with the file, the row and the field: the
// board keeps its declared size and one cell per place, where growing it
// would leave a cell no player can reach and the puzzle unwinnable.
TEST_F(GridTest, ARowOutsideTheDeclaredSizeOrOnATakenPlaceIsRefusedAndTheBoardKeepsItsSize) {
  struct Case {
    const char* row;
    const char* logged;
  } cases[] = {{"X = 9, Y = 1", "row 5 of Items: X = 9 lies outside the 2 x 2 grid"},
               {"X = 1, Y = 2", "row 5 of Items: Y = 2 lies outside the 2 x 2 grid"},
               {"X = -1, Y = 0", "row 5 of Items: X = -1 lies outside the 2 x 2 grid"},
               {"X = 0, Y = 1", "row 5 of Items: X = 0, Y = 1 is the place of an earlier row"}};
  for (const char* kind : {"fillgrid", "picross"}) {
    for (const Case& c : cases) {
      const std::string fill = std::string(kind) == "fillgrid" ? "free" : "fill";
      std::string cells;
      for (int32_t r = 0; r < 2; ++r)
        for (int32_t col = 0; col < 2; ++col)
          cells += "{ State = '" + fill + "', X = " + std::to_string(col) + ", Y = " + std::to_string(r) + " },";
      cells += std::string("{ State = 'block', ") + c.row + " },";
      if (std::string(kind) == "fillgrid")
        Write("layouts/m_1.lua", "FillgridInfo = { Width = 2, Height = 2, free = 'g_free', fill = 'g_fill', "
                                 "block = 'g_block', ArrowSprite = 'g_arrow', Items = { " + cells + " } }");
      else
        Write("layouts/m_1.lua", "Grid = { Width = 2, Height = 2, fill = 'p_fill', free = 'p_free', "
                                 "block = 'p_block', Items = { " + cells + " } }");
      Minigames(std::string("{ Name = 'm', Type = '") + kind + "' }");
      LogCapture log;
      std::unique_ptr<hom::HOMMinigameGrid> game(dynamic_cast<hom::HOMMinigameGrid*>(
          hom::HOMMinigameFactory::Instance().Create(kind, Record("m"), &room, nullptr)));
      ASSERT_NE(game, nullptr);
      ASSERT_TRUE(game->Load("layouts/m_1.lua")) << kind << " " << c.row;
      EXPECT_TRUE(log.Contains(std::string("layouts/m_1.lua: ") + c.logged, MSG_BADDATA))
          << kind << " " << c.row;
      EXPECT_EQ(game->gridset->width, 2) << kind << " " << c.row;
      EXPECT_EQ(game->gridset->height, 2) << kind << " " << c.row;
      ASSERT_EQ(game->cells.size(), 4u) << kind << " " << c.row;
      for (auto* cell : game->cells) {
        EXPECT_NE(cell->item->Image, std::string(kind) == "fillgrid" ? "g_block" : "p_block")
            << kind << " " << c.row << ": the refused row's block is nowhere";
      }
    }
  }
}

// A file that declares no size is told so, and its rows then grow the grid
// as the editors' do.
TEST_F(GridTest, ALevelWithoutItsSizeIsToldAndItsCellsGrowTheGrid) {
  Write("layouts/m_1.lua", "FillgridInfo = { free = 'g_free', fill = 'g_fill', block = 'g_block', "
                           "Items = { { State = 'free', X = 0, Y = 0 }, { State = 'free', X = 2, Y = 1 } } }");
  Minigames("{ Name = 'm', Type = 'fillgrid' }");
  LogCapture log;
  auto game = MakeFill();
  ASSERT_TRUE(game->Load("layouts/m_1.lua"));
  EXPECT_TRUE(log.Contains("layouts/m_1.lua: Width and Height declare no grid", MSG_BADDATA));
  EXPECT_EQ(game->cells.size(), 2u);
  EXPECT_EQ(game->gridset->width, 3);
  EXPECT_EQ(game->gridset->height, 2);
}

TEST_F(GridTest, BothLevelFilesComeBackByteForByte) {
  Fill(Cells(4, 4, "free", {{"1,1", "block"}, {"2,3", "fill"}, {"3,3", "-"}}));
  auto fill = MakeFill();
  ASSERT_TRUE(fill->Load("layouts/m_1.lua"));
  ASSERT_TRUE(fill->Save(root_ / "layouts/m_2.lua"));
  const std::string first = Read(root_ / "layouts/m_2.lua");
  EXPECT_NE(first.find("ArrowSprite"), std::string::npos);
  EXPECT_NE(first.find("block"), std::string::npos);
  auto again = MakeFill();
  ASSERT_TRUE(again->Load("layouts/m_2.lua"));
  ASSERT_TRUE(again->Save(root_ / "layouts/m_3.lua"));
  EXPECT_EQ(Read(root_ / "layouts/m_3.lua"), first);
  EXPECT_EQ(again->cells.size(), 15u);
  // The fill grids go before the minigame table is read anew.
  fill.reset();
  again.reset();

  Write("layouts/p_1.lua",
        "Grid = { Width = 3, Height = 2, Offset = { 0.2, 0.1 }, Spacing = { 0.01, 0 }, fill = "
        "'p_fill', free = 'p_free', block = 'p_block', Items = { " +
            Cells(3, 2, "free", {{"0,0", "fill"}, {"2,1", "block"}}, "picross") + " } }");
  Minigames("{ Name = 'm', Type = 'picross' }");
  auto picross = MakePicross();
  ASSERT_TRUE(picross->Load("layouts/p_1.lua"));
  ASSERT_TRUE(picross->Save(root_ / "layouts/p_2.lua"));
  const std::string written = Read(root_ / "layouts/p_2.lua");
  auto back = MakePicross();
  ASSERT_TRUE(back->Load("layouts/p_2.lua"));
  ASSERT_TRUE(back->Save(root_ / "layouts/p_3.lua"));
  EXPECT_EQ(Read(root_ / "layouts/p_3.lua"), written);
  EXPECT_LT(written.find("fill ="), written.find("free ="));
}

// A level file is data: the libraries a script would reach the machine
// with are not there, and one that runs for ever is stopped.
TEST_F(GridTest, ALevelFileIsReadWithoutTheLibrariesAndStoppedWhenItRunsOn) {
  struct Case {
    const char* kind;
    const char* table;
    const char* before;
  } cases[] = {{"fillgrid", "FillgridInfo", "io.write('x')\n"},
               {"picross", "Grid", "os.remove('layouts/m_1.lua')\n"},
               {"fillgrid", "FillgridInfo", "while true do end\n"}};
  for (const Case& c : cases) {
    Write("layouts/m_1.lua", std::string(c.before) + c.table +
                                 " = { Width = 2, Height = 1, Offset = { 0.1, 0.1 }, free = 'g_free', fill = 'g_fill', "
                                 "Items = { { State = 'free', X = 0, Y = 0 }, { State = 'free', X = 1, Y = 0 } } }");
    Minigames(std::string("{ Name = 'm', Type = '") + c.kind + "' }");
    LogCapture log;
    std::unique_ptr<hom::HOMMinigameGrid> game(dynamic_cast<hom::HOMMinigameGrid*>(
        hom::HOMMinigameFactory::Instance().Create(c.kind, Record("m"), &room, nullptr)));
    ASSERT_NE(game, nullptr);
    EXPECT_FALSE(game->Load("layouts/m_1.lua")) << c.before;
    EXPECT_TRUE(game->cells.empty()) << c.before;
    EXPECT_TRUE(log.Contains("\t Error loading fillgrid data layouts/m_1.lua")) << c.before;
  }
}

// A picross cell whose state has no image is hidden, so no item click
// reaches it: a click where it lies toggles it all the same.
TEST_F(GridTest, AHiddenPicrossCellIsToggledByAClickWhereItLies) {
  Write("layouts/m_1.lua",
        "Grid = { Width = 2, Height = 1, Offset = { 0.1, 0.1 }, Spacing = { 0, 0 }, fill = 'p_fill', free = '', "
        "block = 'p_block', Items = { { X = 0, Y = 0, State = 'fill' }, { X = 1, Y = 0, State = 'fill' } } }");
  Minigames("{ Name = 'm', Type = 'picross' }");
  auto game = MakePicross();
  game->Start();
  auto* first = static_cast<PicrossCell*>(game->CellAt(0, 0));
  auto* second = static_cast<PicrossCell*>(game->CellAt(1, 0));
  ASSERT_TRUE(first && second);
  ASSERT_FALSE(first->item->IsVisible());
  input::Mouse::Instance().OnMove({0.15f, 0.15f});
  game->OnEmptyClick();
  EXPECT_EQ(first->state, HOMMinigamePicross::kFill);
  EXPECT_TRUE(first->item->IsVisible()) << "filled, it shows";
  EXPECT_EQ(second->state, HOMMinigamePicross::kFree);
  input::Mouse::Instance().OnMove({0.6f, 0.6f});
  game->OnEmptyClick();
  EXPECT_EQ(first->state, HOMMinigamePicross::kFill) << "a click off the grid toggles nothing";
  input::Mouse::Instance().OnMove({0.25f, 0.15f});
  game->OnEmptyClick();
  game->CheckFinished();
  EXPECT_TRUE(game->over);
  input::Mouse::Instance().ResetState();
}

TEST_F(GridTest, ALevelWithoutItsSizingImageMakesNoCells) {
  struct Case {
    const char* free;
    const char* line;
  } cases[] = {{"missing", "Cannot load sprite missing"}, {"flat", "Invalid sprite flat"}};
  for (const Case& c : cases) {
    Fill(Cells(2, 2, "free"), "", c.free);
    LogCapture log;
    auto game = MakeFill();
    game->Start();
    EXPECT_TRUE(log.Contains(c.line)) << c.free;
    EXPECT_TRUE(game->cells.empty()) << c.free;
    EXPECT_FALSE(game->CheckFinished()) << c.free;
  }
  std::remove((root_ / "layouts/m_1.lua").c_str());
  LogCapture log;
  auto game = MakeFill();
  game->Start();
  EXPECT_TRUE(log.Contains("\t Error loading fillgrid data layouts/m_1.lua"));
}

}  // namespace
