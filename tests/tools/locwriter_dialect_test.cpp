// The localisation writer run as a program on a source written in the
// engine's Lua dialect.

#include <gtest/gtest.h>

#include "common/data_root.h"
#include "core/strman.h"
#include "tools/run_tool.h"

namespace {

// Feeds the tool a source that uses "continue" and the "<<" operator, then loads the written table
// with StrMan to see which strings the loop produced.
TEST(LocwriterTool, ReadsTheLuaDialect) {
  testing_util::DataRoot root;
  const std::string source = root.Write("src/dialect.lua", R"(Strings = {}
local names = { "IDS_ONE", "IDS_TWO", "IDS_THREE" }
local i = 0
while i < #names do
  i = i + 1
  if i == 2 then continue end
  Strings[names[i]] = "Flag " .. (1 << i)
end
)");
  root.Write("localization/keep.txt", "");
  testing_util::ToolResult r =
      testing_util::RunTool(PZ_LOCWRITER_TOOL, root.Dir(), {source, root / "localization/dialect.bin"});
  ASSERT_EQ(r.code, 0) << r.err;
  lang::StrMan table;
  ASSERT_TRUE(table.Load("localization/dialect.bin"));
  EXPECT_EQ(table.Count(), 2);
  // The shift uses the loop index: 1 << 1 is 2 and 1 << 3 is 8. Index 2 is skipped by "continue",
  // so IDS_TWO has no text.
  EXPECT_EQ(table.GetText("IDS_ONE"), u"Flag 2");
  EXPECT_EQ(table.GetText("IDS_THREE"), u"Flag 8");
  EXPECT_TRUE(table.GetText("IDS_TWO").empty());
}

}  // namespace
