/*
 * Checks a credits screen that reads its lines from a Lua script and scrolls them up through a
 * fixed set of row widgets. The fixture writes the panel, and each test writes its own script
 * unless a missing script is the point. LoadCredits alone is enough to look at the parsed lines.
 * Enter also fills the rows, and Tick moves them and hands a row its next line once its travel is
 * over.
 */
#include "gameflow/credit_state.h"

#include <gtest/gtest.h>

#include <string>

#include "front_end_fixture.h"
#include "ui/ui_widget.h"
#include "ui/version_replacer.h"

namespace front_end_test {
namespace {

class CreditStateTest : public FrontEndTest {
 protected:
  void SetUp() override {
    FrontEndTest::SetUp();
    // Four numbered rows, so the tests expect four. Credits1 is taller than the rest (0.08 against
    // 0.05), which lets a test tell that the travel distance comes from the tallest row.
    WriteFile("ui/credits.ui", R"(
Panel = { Name = "Credits", Size = { 1, 1 }, Children = {
  { Name = "Credits0", Pos = { 0.1, 0.0 }, Size = { 0.8, 0.05 }, Font = "SmallFont" },
  { Name = "Credits1", Pos = { 0.1, 0.1 }, Size = { 0.8, 0.08 }, Font = "SmallFont" },
  { Name = "Credits2", Pos = { 0.1, 0.2 }, Size = { 0.8, 0.05 }, Font = "SmallFont" },
  { Name = "Credits3", Pos = { 0.1, 0.3 }, Size = { 0.8, 0.05 }, Font = "SmallFont" },
  { Name = "TimePlayed", Pos = { 0.1, 0.9 }, Size = { 0.2, 0.05 }, Font = "SmallFont", Text = "x" },
} }
)");
    // Makes a "[demo]" condition hold and "[!demo]" fail. The replacer is a shared instance, so
    // TearDown sets the version again.
    UIVersionReplacer::Instance().AddVersion("demo", true);
  }
  void TearDown() override {
    UIVersionReplacer::Instance().AddVersion("", true);
    FrontEndTest::TearDown();
  }
  void WriteCredits(const std::string& text) { WriteFile("scripts/credits.lua", text); }
  std::string RowText(int i) { return state->GetRows()[static_cast<size_t>(i)].widget->GetText(); }

  // Destroyed with the fixture object, after TearDown has run, so a test that calls Enter also
  // calls Exit itself.
  std::unique_ptr<gameflow::CreditState> state;
};

TEST_F(CreditStateTest, LinesStylesConditionsAndEmptyEntries) {
  WriteCredits(R"(
CREDITS = { "#Game", "*Code", "Anna", "Demo only[demo]", "Full only[!demo]", 7, "#", {} }
AUDIO = { Music = "credits_theme" }
)");
  state = std::make_unique<gameflow::CreditState>(nullptr);
  state->LoadCredits();
  const auto& lines = state->GetLines();
  ASSERT_EQ(lines.size(), 7u) << "the line whose condition fails is dropped, not shown empty";
  EXPECT_EQ(lines[0].text, "Game");
  EXPECT_EQ(lines[0].style, 2);
  EXPECT_EQ(lines[1].text, "Code");
  EXPECT_EQ(lines[1].style, 1);
  EXPECT_EQ(lines[2].style, 0);
  EXPECT_EQ(lines[3].text, "Demo only");
  // The dropped entry moves the rest down by one: the number 7 has index 5 in the script and index
  // 4 here.
  EXPECT_EQ(lines[4].text, "") << "a number gives an empty line";
  EXPECT_EQ(lines[5].text, "");
  EXPECT_EQ(lines[5].style, 2) << "only a '#'";
  EXPECT_EQ(lines[6].text, "") << "a table gives an empty line";
  EXPECT_EQ(state->GetCreditsMusic(), "credits_theme");
  EXPECT_EQ(state->GetSting(), "");
}

TEST_F(CreditStateTest, RowsSpreadOverOneTravelAndWrapThroughTheLines) {
  WriteCredits(R"(CREDITS = { "one", "two", "three", "four", "five", "six" })");
  state = std::make_unique<gameflow::CreditState>(nullptr);
  state->Enter();
  const auto& rows = state->GetRows();
  ASSERT_EQ(rows.size(), 4u);
  // One travel takes 7 s and is shared by 4 rows, so they start 7 / 4 = 1.75 s apart.
  const float expected[] = {0.0f, 1.75f, 3.5f, 5.25f};
  for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(rows[i].counter.remaining, expected[i]) << i;
  EXPECT_FLOAT_EQ(state->GetTravelEnd(), -0.08f) << "the tallest row";
  EXPECT_EQ(RowText(0), "one");
  EXPECT_EQ(RowText(3), "four");
  EXPECT_EQ(state->GetRows()[0].widget->GetTextBlock().colour, 0xFFFFFFFFu);

  state->Tick(0.01f);
  // Row 0 finished its travel at once and takes the fifth line at the bottom,
  // so the first line is never seen on the first pass.
  EXPECT_EQ(RowText(0), "five");
  EXPECT_FLOAT_EQ(rows[0].widget->GetPosition().y, 1.0f) << "restarts at the bottom edge";
  // Row 2 had 3.5 of 7 s left. The way from 1.0 to -0.08 is 1.08 long, so y is 1 - 0.50143 * 1.08,
  // about 0.4585.
  EXPECT_NEAR(rows[2].widget->GetPosition().y, 1.0f - (0.5f + 0.01f / 7.0f) * 1.08f, 1e-4f) << "half way up";
  // 1.76 s have now passed, just over row 1's 1.75 s, so it takes the sixth and last line.
  state->Tick(1.75f);
  EXPECT_EQ(RowText(1), "six");
  EXPECT_EQ(state->GetNextLine(), 0) << "after the last line the credits start over";
  state->Tick(1.75f);
  EXPECT_EQ(RowText(2), "one");
  // The panel's own text was "x", so this shows that the state wrote the time.
  EXPECT_EQ(state->FindWidget("TimePlayed")->GetText(), "00:00");
  state->Exit();
}

TEST_F(CreditStateTest, StylesFromTheFileOrTintedHeaders) {
  WriteCredits(R"(
CREDITS = { "#Big", "*Small", "plain" }
FONTS = { BigHeader = { Font = "SmallFont", Scale = 1.5, Color = { 1, 0, 0, 1 } } }
)");
  state = std::make_unique<gameflow::CreditState>(nullptr);
  state->Enter();
  EXPECT_FLOAT_EQ(state->GetStyle(2).scale, 1.5f);
  EXPECT_EQ(state->GetRows()[0].widget->GetTextBlock().colour, 0xFFFF0000u);
  EXPECT_EQ(state->GetRows()[1].widget->GetTextBlock().colour, 0xFFFFFF7Fu) << "a header without a font is tinted";
  EXPECT_EQ(state->GetRows()[2].widget->GetTextBlock().colour, 0xFFFFFFFFu);
  state->Exit();
}

TEST_F(CreditStateTest, MissingFileKeepsRowsAndLogs) {
  testing_util::LogCapture log;
  state = std::make_unique<gameflow::CreditState>(nullptr);
  state->Enter();
  EXPECT_TRUE(log.Contains("Unable to load Credits !", MSG_ERROR));
  EXPECT_TRUE(state->GetLines().empty());
  EXPECT_EQ(state->GetRows().size(), 4u);
  // Longer than the 7 s travel, so every row comes to its end with no line to take.
  state->Tick(8.0f);
  state->Exit();
}

}  // namespace
}  // namespace front_end_test
