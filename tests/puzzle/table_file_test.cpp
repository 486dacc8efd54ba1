// The table-top board's file: the "TableTop" table with its header, layers
// and decorations and the transient decals' tables beside it, each chosen
// by its part bit; the round trip that must give the same text again; and
// files that do not run, which leave the board as it was.

#include <gtest/gtest.h>

#include "common/log_capture.h"
#include "table_fixture.h"

namespace {

using table_test::ReadFile;
using table_test::TestTable;
using table_test::TestTile;
using table_test::WriteFile;
using tabletop::TableBase;

// Loads and saves Lua board files through the fixture's test board, then checks the layers, tiles
// and decorations that result, or the text written. One sample board, written to board.lua before
// each test, mixes good entries with some that are dropped or completed with defaults, so the same
// counts keep returning: three layers, three tiles in the first of them, three decorations and 12
// columns. A script that fails to run must leave the board untouched, while one that runs replaces
// the parts asked for, even when it holds nothing usable.
constexpr const char* kBoard = R"(
  TableTop = {
    Width = 12, Height = 8, Background = "felt.png",
    Layers = {
      { LayerID = 0, Tiles = {
          { X = 0, Y = 0, Name = "card", Value = 7 },
          { X = 4, Y = 2, Name = "card", Value = 12 },
          { X = 1, Y = 1, Name = "card", Value = 99 },
          { X = 20, Y = 0, Name = "card", Value = 98 },
          { X = 8, Y = 0, Name = "nothing", Value = 97 },
          { X = 8, Y = 4 },
      } },
      { Tiles = { { X = 2, Y = 1, Name = "card", Value = 3 } } },
      "not a layer",
      { LayerID = 5 },
    },
    Decos = {
      { Pos = { 0.25, 0.5 }, Image = "felt.png", Layer = 7, Rotation = 1 },
      { Image = "left.png" },
      { Pos = { 0.1, 0.1 }, Image = "bottom.png", Layer = 2 },
    },
  }
  Transient = { { Image = "felt.png", Pos = { 0.5, 0.5 }, Dir = { 0.1, 0 }, Layer = 3 } }
  Transient_Background = { Image = "face.png" }
)";

class TableFileTest : public table_test::TableTest {
 protected:
  // The pictures named in the board file come from the base set-up, which also opens the renderer,
  // so a test can load only after both.
  void SetUp() override {
    TableTest::SetUp();
    WriteFile("board.lua", kBoard);
  }
};

TEST_F(TableFileTest, ReadingBuildsLayersTilesAndDecorations) {
  board_.transients = std::make_unique<backdrop::TransientSet>();
  ASSERT_TRUE(board_.Load("board.lua"));
  EXPECT_EQ(board_.columns, 12);
  EXPECT_EQ(board_.rows, 8);
  EXPECT_EQ(board_.backgroundImage, "felt.png");
  EXPECT_TRUE(board_.background.HasImage());
  ASSERT_EQ(board_.GetLayerCount(), 3) << "an entry that is no table makes no layer";
  tabletop::TableLayer* first = board_.GetLayer(0);
  // Six entries give three tiles. Value 99 at (1, 1) overlaps the card at (0, 0), which covers two
  // steps each way; value 98 at column 20 lies beyond the 12 columns; and CreateTile returns null
  // for "nothing".
  EXPECT_EQ(first->CountTiles(), 3) << "a tile whose spot is taken or outside the grid is dropped";
  EXPECT_EQ(first->GetTile(4, 2)->value, 12);
  EXPECT_EQ(first->GetTile(8, 4)->name, "") << "a tile without a name is made with an empty one";
  // Only the cards 99 and 98 were built and then refused; "nothing" never became an object, so
  // there was none to delete.
  EXPECT_EQ(TestTile::deleted, 2);
  EXPECT_EQ(board_.GetLayer(1)->index, 1) << "LayerID defaults to the entry's position";
  // GetLayer goes by place in the list, while index holds the LayerID. The string entry made no
  // layer, so the fourth entry of the file stands at place 2 with index 5.
  EXPECT_EQ(board_.GetLayer(2)->index, 5);
  EXPECT_EQ(board_.GetLayer(1)->GetTile(2, 1)->value, 3);
  const auto& decos = board_.GetDecos();
  // The decorations come in layer order and not in file order: 2, then the entry without a Layer,
  // which gets 5, then 7.
  ASSERT_EQ(decos.size(), 3u);
  EXPECT_EQ(decos[0]->layer, 2);
  EXPECT_EQ(decos[1]->layer, 5);
  EXPECT_EQ(decos[1]->imageName, "left.png");
  table_test::ExpectVec(decos[1]->position, 0.0f, 0.0f);
  EXPECT_EQ(decos[2]->rotation, 1);
  EXPECT_EQ(decos[2]->sprite.orientation, 1u);
  ASSERT_EQ(board_.transients->GetDecals().size(), 1u);
  EXPECT_EQ(board_.transients->GetDecals()[0]->layer, 3);
  EXPECT_TRUE(board_.transients->background.HasImage());
  // Loading again replaces everything, the decals too.
  ASSERT_TRUE(board_.Load("board.lua"));
  // Had the second load added to the first, these counts would have doubled.
  EXPECT_EQ(board_.GetLayerCount(), 3);
  EXPECT_EQ(board_.GetDecos().size(), 3u);
  EXPECT_EQ(board_.transients->GetDecals().size(), 1u);
}

TEST_F(TableFileTest, WritingAndReadingBackGivesTheSameText) {
  board_.transients = std::make_unique<backdrop::TransientSet>();
  ASSERT_TRUE(board_.Load("board.lua"));
  // This is the card with value 7, one of the three tiles in the layer, so two are left after the
  // round trip.
  board_.GetLayer(0)->GetTile(0, 0)->saved = false;
  ASSERT_TRUE(board_.Save("saved.lua"));
  const std::string saved = ReadFile("saved.lua");
  TestTable again;
  again.transients = std::make_unique<backdrop::TransientSet>();
  ASSERT_TRUE(again.Load("saved.lua"));
  ASSERT_TRUE(again.Save("saved2.lua"));
  // The first save is the reference and not kBoard, because loading has already dropped entries
  // that kBoard still contains.
  EXPECT_EQ(ReadFile("saved2.lua"), saved);
  EXPECT_EQ(again.GetLayer(0)->CountTiles(), 2) << "an unsaved tile is not written";
  EXPECT_EQ(again.GetLayer(2)->index, 5);
  EXPECT_NE(saved.find("Transient ="), std::string::npos);
  EXPECT_NE(saved.find("Transient_Background"), std::string::npos);
  // "Transient" also begins "Transient_Background", and find gives the first match, so the board's
  // table has to come before both.
  EXPECT_LT(saved.find("TableTop"), saved.find("Transient"));
  EXPECT_NE(saved.find("Pos = { 0.250000, 0.500000 }"), std::string::npos);
  // Row by row within a layer: (8, 4) after (4, 2).
  EXPECT_LT(saved.find("Value = 12"), saved.find("Value = 0"));
  again.Clear();
}

TEST_F(TableFileTest, ThePartBitsChooseWhatIsReadAndWritten) {
  struct Case {
    uint32_t parts;
    int32_t columns, layers;
    size_t decos;
  };
  // Every case loads into a new board, so a part left out shows its default: 10 columns, no
  // layers, no decorations. The 12 columns of the file arrive only with the header bit.
  const Case cases[] = {
      {TableBase::kPartHeader, 12, 0, 0},
      {TableBase::kPartLayers, 10, 3, 0},
      {TableBase::kPartDecos, 10, 0, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.parts);
    TestTable board;
    ASSERT_TRUE(board.LoadFile("board.lua", c.parts));
    EXPECT_EQ(board.columns, c.columns);
    EXPECT_EQ(board.GetLayerCount(), c.layers);
    EXPECT_EQ(board.GetDecos().size(), c.decos);
    board.Clear();
  }
  // A file without decorations clears the board's when it asks for them,
  // and a board without any writes no "Decos".
  ASSERT_TRUE(board_.Load("board.lua"));
  WriteFile("bare.lua", "TableTop = { Layers = { { Tiles = { { X = 1, Y = 1, Name = 'card', Value = 1 } } } } }");
  // The three layers from board.lua give way to the single one in this file; they are not merged.
  ASSERT_TRUE(board_.LoadFile("bare.lua", TableBase::kPartDecos | TableBase::kPartLayers));
  EXPECT_TRUE(board_.GetDecos().empty());
  EXPECT_EQ(board_.GetLayerCount(), 1);
  EXPECT_EQ(board_.columns, 12) << "the header was not asked for";
  ASSERT_TRUE(board_.Save("bare_saved.lua"));
  EXPECT_EQ(ReadFile("bare_saved.lua").find("Decos"), std::string::npos);
  // The board still has a layer at this point, so its absence from the text is due to the part
  // bits and not to an empty board.
  ASSERT_TRUE(board_.SaveFile("header.lua", TableBase::kPartHeader));
  const std::string header = ReadFile("header.lua");
  EXPECT_NE(header.find("Width = 12"), std::string::npos);
  EXPECT_EQ(header.find("Layers"), std::string::npos);
  // The folder does not exist, and Save reports that by returning false.
  EXPECT_FALSE(board_.Save("no_such_folder/board.lua"));
}

TEST_F(TableFileTest, AFileThatDoesNotRunLeavesTheBoardAsItWas) {
  ASSERT_TRUE(board_.Load("board.lua"));
  // The first text fails to parse; the other two parse and fail only while running. The board may
  // therefore not be changed until the script has run to its end.
  const char* broken[] = {
      "TableTop = { Layers = {",                         // cut short
      "while true do end",                                // past the instruction budget
      "TableTop = { Width = math.floor(3.5) }",           // no standard libraries
  };
  for (const char* text : broken) {
    SCOPED_TRACE(text);
    // A new capture for each script, so the message has to come from this load and not from an
    // earlier one.
    testing_util::LogCapture log;
    WriteFile("broken.lua", text);
    EXPECT_FALSE(board_.Load("broken.lua"));
    EXPECT_TRUE(log.Contains("Unable to load board from broken.lua!", MSG_BADDATA));
    // The same board goes through all three failures, so harm done by an earlier script would show
    // up here too.
    EXPECT_EQ(board_.GetLayerCount(), 3);
    EXPECT_EQ(board_.GetLayer(0)->CountTiles(), 3);
    EXPECT_EQ(board_.GetDecos().size(), 3u);
    EXPECT_EQ(board_.columns, 12);
  }
  EXPECT_FALSE(board_.Load("missing.lua"));
  EXPECT_EQ(board_.GetLayerCount(), 3);
  // Tables that are not tables are passed over; the board is cleared as asked.
  WriteFile("odd.lua", "TableTop = { Layers = 3, Decos = 'x', Width = 'wide' }");
  // True means that the script ran, not that it held a usable board. 'wide' is no number, so the
  // columns fall back to the default of 10 instead of keeping the 12 loaded before.
  EXPECT_TRUE(board_.Load("odd.lua"));
  EXPECT_EQ(board_.GetLayerCount(), 0);
  EXPECT_TRUE(board_.GetDecos().empty());
  EXPECT_EQ(board_.columns, 10);
  WriteFile("none.lua", "TableTop = 5");
  EXPECT_TRUE(board_.Load("none.lua"));
  // A grid larger than any table is cut down, logged.
  testing_util::LogCapture log;
  WriteFile("huge.lua", "TableTop = { Width = 100000000, Height = -4 }");
  EXPECT_TRUE(board_.Load("huge.lua"));
  // Each size is limited on its own: the width comes down to kMaxGridSteps and the height of -4
  // goes up to 0, while the log shows both numbers as the file gave them.
  EXPECT_EQ(board_.columns, TableBase::kMaxGridSteps);
  EXPECT_EQ(board_.rows, 0);
  EXPECT_TRUE(log.Contains("TableTop: a grid of 100000000 x -4 steps", MSG_BADDATA));
}

}  // namespace
