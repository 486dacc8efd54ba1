// The well file: what is read with its defaults and part bits, what is
// written (blocks always, decorations only when there are any, the info
// last, blocks without a picture left out), the round trip that must give
// the same text again, and files that do not run.

#include <gtest/gtest.h>

#include "base/log.h"
#include "common/log_capture.h"
#include "well_fixture.h"

namespace {

using well::BaseWell;
using well_test::ReadFile;
using well_test::TestBlock;
using well_test::TestWell;
using well_test::WriteFile;

// Each entry takes its own way through the reader: a capitalised colour, an unknown one, a kind
// without a picture, a kind that is not made, an entry with nearly every field left out, and one
// that is no table. The fractions 1.9 and -2.7 show truncation toward zero.
constexpr const char* kLevel = R"(
  Blocks = {
    { Type = "plain", Color = "Blue", X = 0, Y = 3 },
    { Type = "plain", Color = "mauve", X = 2, Y = 2, Width = 2, Height = 2 },
    { Type = "ghost", X = 4, Y = 3 },
    { Type = "nothing", X = 5, Y = 3 },
    { X = 5, Y = 0, Width = 1.9 },
    "not a block",
  }
  Decorations = {
    { Image = "block.png", X = 1, Y = 1, Width = 3, Height = 3, OffsetX = 0.25, OffsetY = -0.5, Layer = -2.7, Rotation = 1.9 },
    { Image = "", X = 2 },
    { Image = "block.png", Layer = 4 },
  }
  Info = { Background = "night" }
)";

class WellFileTest : public well_test::WellTest {
 protected:
  void SetUp() override {
    WellTest::SetUp();
    Shape(well_);
  }
  // Static, so that the extra wells made inside the tests get the same 6 x 4 board. The level
  // needs it that large: its blocks reach column 5 and row 3, the last of each.
  static void Shape(BaseWell& w) { w.SetGeometry(6, 4, {0.1f, 0.1f}, {0.6f, 0.4f}, {0.1f, 0.1f}); }
};

TEST_F(WellFileTest, ReadingGivesEveryFieldItsDefault) {
  WriteFile("level.lua", kLevel);
  testing_util::LogCapture log;
  ASSERT_TRUE(well_.LoadFile("level.lua", 1.5f, BaseWell::kPartAll));
  EXPECT_EQ(well_.filePath, "level.lua");
  // The four calls are for the blue block, the ghost, "nothing" and the entry without a Type. The
  // mauve entry is refused before CreateBlock is called, so it leaves no trace in this list.
  ASSERT_EQ(well_.made.size(), 4u) << "an entry that is no table is passed over, a colour no block has refused";
  EXPECT_EQ(well_.made[0].colour, "Blue");
  EXPECT_EQ(well_.made[0].columns, 0) << "a block without Width and Height passes 0 and 0";
  EXPECT_EQ(well_.made[0].rows, 0);
  // This is the entry with only X, Y and Width, which shows the defaults for kind and colour.
  EXPECT_EQ(well_.made[3].kind, "normal");
  EXPECT_EQ(well_.made[3].colour, "red");
  EXPECT_EQ(well_.made[3].columns, 1) << "truncated";
  EXPECT_EQ(well_.GetBlock(0, 3)->colour, well::kColorBlue);
  EXPECT_EQ(well_.GetBlock(2, 2), nullptr) << "an unknown colour is refused";
  EXPECT_TRUE(log.Contains("level.lua, Blocks row 2, Color: 'mauve' is no block colour; the block is dropped",
                           MSG_BADDATA));
  EXPECT_NE(well_.GetBlock(4, 3), nullptr);
  EXPECT_EQ(well_.GetBlock(5, 3), nullptr) << "a kind the factory does not make is skipped";
  const auto& decorations = well_.GetDecorations();
  ASSERT_EQ(decorations.size(), 2u) << "an empty image is skipped";
  const well::BaseDecoration* first = decorations[1];  // layer 0, drawn after layer 4
  EXPECT_EQ(first->layer, 0) << "-2.7 truncates to -2, then 0";
  EXPECT_EQ(first->rotation, 1);
  EXPECT_EQ(first->column, 1);
  well_test::ExpectVec(first->offset, 0.25f, -0.5f);
  EXPECT_EQ(decorations[0]->layer, 4);
  EXPECT_EQ(well_.background, "night");
  EXPECT_EQ(well_.effectName, "none");
}

TEST_F(WellFileTest, ThePartBitsChooseWhatIsRead) {
  WriteFile("level.lua", kLevel);
  struct Case {
    uint32_t parts;
    size_t blocks, decorations;
    const char* background;
  };
  // Three blocks and not four: "nothing" is asked for but CreateBlock returns null, so it never
  // reaches the board.
  const Case cases[] = {
      {BaseWell::kPartBlocks, 3, 0, ""},
      {BaseWell::kPartDecorations, 0, 2, ""},
      {BaseWell::kPartInfo, 0, 0, "night"},
      {BaseWell::kPartExtra, 0, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.parts);
    // A new well for each row, so that nothing read for an earlier part can be counted again.
    TestWell w;
    Shape(w);
    // True even for the extra part, for which the level holds nothing: the result tells that the
    // file ran, not that something was found.
    ASSERT_TRUE(w.LoadFile("level.lua", 0.0f, c.parts));
    std::vector<well::BaseBlock*> blocks;
    w.CollectAllBlocks(blocks);
    EXPECT_EQ(blocks.size(), c.blocks);
    EXPECT_EQ(w.GetDecorations().size(), c.decorations);
    EXPECT_EQ(w.background, c.background);
  }
  // A board that refuses the file reads nothing; one that skips the extra
  // parts reads its blocks alone.
  struct Refusing : TestWell {
    bool AcceptFile(script::LuaState*) override { return false; }
  } refusing;
  Shape(refusing);
  // Refusing the content is not a failed load, so the result is still true although no block was
  // asked for.
  EXPECT_TRUE(refusing.LoadFile("level.lua", 0.0f, BaseWell::kPartAll));
  EXPECT_TRUE(refusing.made.empty());
  struct BlocksOnly : TestWell {
    bool SkipsExtraParts() const override { return true; }
  } blocksOnly;
  Shape(blocksOnly);
  EXPECT_TRUE(blocksOnly.Load("level.lua", 0.0f));
  EXPECT_EQ(blocksOnly.made.size(), 4u);
  EXPECT_TRUE(blocksOnly.GetDecorations().empty());
  EXPECT_EQ(blocksOnly.background, "");
}

TEST_F(WellFileTest, WritingAndReadingBackGivesTheSameText) {
  WriteFile("level.lua", kLevel);
  ASSERT_TRUE(well_.Load("level.lua", 0.0f));
  ASSERT_TRUE(well_.Save("saved.lua"));
  const std::string saved = ReadFile("saved.lua");
  TestWell again;
  Shape(again);
  ASSERT_TRUE(again.Load("saved.lua", 0.0f));
  ASSERT_TRUE(again.Save("saved2.lua"));
  // The second text is compared with the first and not with kLevel, because the first load already
  // changes the level: it truncates numbers, fills in defaults and drops entries. From then on
  // nothing may change.
  EXPECT_EQ(ReadFile("saved2.lua"), saved);
  // Blocks column by column, top to bottom; the ghost (no picture) is not
  // written; "Info" comes last.
  const size_t blue = saved.find("\"blue\""), red = saved.find("\"red\"");
  EXPECT_NE(blue, std::string::npos);
  // The blue block stands in column 0 and the red one in column 5, so their order in the text
  // shows the walk over the columns.
  EXPECT_LT(blue, red);
  EXPECT_EQ(saved.find("ghost"), std::string::npos);
  EXPECT_NE(saved.find("OffsetX = 0.250000"), std::string::npos);
  // No block on the board is three wide, so this text could come only from the first decoration,
  // which was read with Width = 3.
  EXPECT_EQ(saved.find("Width = 3"), std::string::npos) << "decorations write no size";
  EXPECT_LT(saved.find("Decorations"), saved.find("Info"));
  EXPECT_LT(saved.find("Blocks"), saved.find("Decorations"));
  EXPECT_NE(saved.find("Effect = \"none\""), std::string::npos);
}

TEST_F(WellFileTest, AnEmptyBoardWritesBlocksAndInfoOnly) {
  ASSERT_TRUE(well_.SaveFile("empty.lua", BaseWell::kPartAll));
  const std::string text = ReadFile("empty.lua");
  EXPECT_NE(text.find("Blocks"), std::string::npos);
  EXPECT_EQ(text.find("Decorations"), std::string::npos);
  EXPECT_NE(text.find("Info"), std::string::npos);
  ASSERT_TRUE(well_.SaveFile("blocks.lua", BaseWell::kPartBlocks));
  // The part bits choose what is written just as they choose what is read.
  EXPECT_EQ(ReadFile("blocks.lua").find("Info"), std::string::npos);
  TestWell again;
  Shape(again);
  ASSERT_TRUE(again.Load("empty.lua", 0.0f));
  EXPECT_EQ(again.background, "");
  // The missing folder is not created; the save reports failure instead.
  EXPECT_FALSE(well_.Save("no_such_folder/level.lua"));
}

TEST_F(WellFileTest, AFileThatDoesNotRunLeavesTheBoardAsItWas) {
  WriteFile("level.lua", kLevel);
  ASSERT_TRUE(well_.Load("level.lua", 0.0f));
  // CreateBlock adds to this list on each call, so an unchanged count proves that a broken file
  // did not get as far as asking for a block.
  const size_t made = well_.made.size();
  const char* broken[] = {
      "Blocks = { { X = 1 ",                           // cut short
      "while true do end",                              // past the instruction budget
      "Blocks = { { Type = string.rep('a', 3) } }",     // no standard libraries
  };
  for (const char* text : broken) {
    SCOPED_TRACE(text);
    testing_util::LogCapture log;
    WriteFile("broken.lua", text);
    // The endless loop returns here only because the script's instructions are limited; without
    // that limit the test would hang.
    EXPECT_FALSE(well_.Load("broken.lua", 0.0f));
    EXPECT_TRUE(log.Contains("Unable to load well from file broken.lua!", MSG_BADDATA));
    EXPECT_EQ(well_.made.size(), made);
    EXPECT_EQ(well_.filePath, "broken.lua") << "only the path is kept";
  }
  EXPECT_FALSE(well_.Load("missing.lua", 0.0f));
  EXPECT_EQ(well_.GetDecorations().size(), 2u);
  // Globals that are not tables are passed over.
  WriteFile("odd.lua", "Blocks = 3 Decorations = 'x' Info = 7");
  // The script itself runs, so the load succeeds, and globals of the wrong type leave the blocks
  // and the background as they were.
  EXPECT_TRUE(well_.Load("odd.lua", 0.0f));
  EXPECT_EQ(well_.made.size(), made);
  EXPECT_EQ(well_.background, "night");
}

}  // namespace
