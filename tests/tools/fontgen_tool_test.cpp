// The bitmap font generator: what it writes from the system's DejaVu face
// is the committed title font (its glyph records line by line), and its
// bad arguments end with a failure.

#include <gtest/gtest.h>

#include <string>

#include "common/temp_dir.h"
#include "run_tool.h"

namespace {

using testing_util::TempDir;

TEST(FontgenTool, MakesTheCommittedTitleFont) {
  TempDir dir;
  const testing_util::ToolResult r = testing_util::RunTool(
      PZ_FONTGEN_TOOL, dir, {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", "28", dir.Path(), "title"});
  ASSERT_EQ(r.code, 0) << r.err;
  const std::string made = TempDir::Read(dir / "fonts/title.lua");
  const std::string committed = TempDir::Read(std::string(PZ_SOURCE_DATA) + "/fonts/title.lua");
  ASSERT_FALSE(committed.empty());
  EXPECT_EQ(made, committed) << "run tools/fontgen again and commit data/fonts/ after a deliberate change";
  EXPECT_FALSE(TempDir::Read(dir / "fonts/title.png").empty());
  EXPECT_FALSE(TempDir::Read(dir / "fonts/title_alt.png").empty());
}

TEST(FontgenTool, BadArgumentsFail) {
  TempDir dir;
  EXPECT_EQ(testing_util::RunTool(PZ_FONTGEN_TOOL, dir, {}).code, 2);
  EXPECT_EQ(testing_util::RunTool(PZ_FONTGEN_TOOL, dir, {"/none.ttf", "28", dir.Path(), "x"}).code, 1);
  EXPECT_EQ(
      testing_util::RunTool(PZ_FONTGEN_TOOL, dir, {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "0", dir.Path(), "x"})
          .code,
      2);
}

}  // namespace
