// Runs the localisation writer as a program and reads what it wrote back
// through the game's own text table.

#include <gtest/gtest.h>

#include <filesystem>

#include "common/data_root.h"
#include "core/strman.h"
#include "tools/run_tool.h"

namespace {

using testing_util::DataRoot;
using testing_util::TempDir;
using testing_util::ToolResult;

// Writes Lua sources into a temporary folder, runs the tool on them through RunLocwriter, and
// loads the resulting file with lang::StrMan to compare texts. Refused input is judged by exit
// code, message and the absence of an output file. Cases that load a table use DataRoot, since
// StrMan is given a path relative to the data folder while the tool gets the full one.
ToolResult RunLocwriter(const TempDir& dir, std::vector<std::string> args) {
  return testing_util::RunTool(PZ_LOCWRITER_TOOL, dir, std::move(args));
}

TEST(LocwriterTool, WritesATableTheGameReads) {
  DataRoot root;
  // The raw string hands the backslashes to Lua, which reads them as decimal byte values: \195\188
  // is the UTF-8 form of U+00FC, and the four bytes of IDS_EMOJI are U+1F600.
  const std::string source = root.Write("src/german.lua", R"(-- sample texts
Strings = {
  IDS_QUOTE = "Er sagte \"nein\"",
  IDS_LINES = "erste Zeile\nzweite Zeile",
  IDS_UMLAUT = "Gr\195\188\195\159e",
  IDS_EMOJI = "\240\159\152\128",
  ["IDS_WITH BLANK"] = "Hallo, %PARAM%!",
}
)");
  // Writing any file here creates the folder, which the tool doesn't do itself: an output path in
  // a missing folder ends with "cannot open".
  root.Write("localization/keep.txt", "");
  ToolResult r = RunLocwriter(root.Dir(), {source, root / "localization/german.bin"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.err, "");

  lang::StrMan table;
  ASSERT_TRUE(table.Load("localization/german.bin"));
  EXPECT_EQ(table.Count(), 5);
  EXPECT_EQ(table.GetText("IDS_QUOTE"), u"Er sagte \"nein\"");
  EXPECT_EQ(table.GetText("IDS_LINES"), u"erste Zeile\nzweite Zeile");
  // The key is asked for in lower case on purpose: lookup ignores case.
  EXPECT_EQ(table.GetText("ids_umlaut"), u"Gr\u00FC\u00DFe");
  EXPECT_EQ(table.GetText("IDS_EMOJI"), u"\U0001F600");
  EXPECT_EQ(table.GetText("IDS_WITH BLANK"), u"Hallo, %PARAM%!");
}

TEST(LocwriterTool, TheSampleGamesEnglishSource) {
  DataRoot root;
  root.Write("localization/keep.txt", "");
  ToolResult r = RunLocwriter(root.Dir(), {PZ_SOURCE_DATA "/localization_src/english.lua",
                                           root / "localization/english.bin"});
  ASSERT_EQ(r.code, 0) << r.err;
  lang::StrMan table;
  ASSERT_TRUE(table.Load("localization/english.bin"));
  EXPECT_EQ(table.GetText("IDS_YES"), u"Yes");
  // Checked for being present, not for its wording, so the title can be changed without touching
  // this test.
  EXPECT_FALSE(table.GetText("IDS_GAME_TITLE").empty());
}

TEST(LocwriterTool, RefusesBadSourcesWithAMessage) {
  TempDir dir;
  const struct {
    const char* name;
    std::string text;
    const char* message;
  } cases[] = {
      {"number.lua", "Strings = { IDS_A = 5 }", "must be a string"},
      {"empty.lua", "Strings = { IDS_A = '' }", "is empty"},
      {"long.lua", "Strings = { IDS_A = '" + std::string(4096, 'x') + "' }", "too long"},
      {"notable.lua", "Texts = { IDS_A = 'a' }", "no table \"Strings\""},
      {"broken.lua", "Strings = { IDS_A = 'unclosed }", "broken.lua"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string source = dir.Write(c.name, c.text);
    const std::string out = dir / (std::string(c.name) + ".bin");
    ToolResult r = RunLocwriter(dir, {source, out});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("locwriter: "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    // A refused source must not leave an output file behind, not even a partial one.
    EXPECT_FALSE(std::filesystem::exists(out));
  }

  ToolResult missing = RunLocwriter(dir, {dir / "none.lua", dir / "none.bin"});
  EXPECT_EQ(missing.code, 1);
  EXPECT_NE(missing.err.find("cannot read"), std::string::npos) << missing.err;

  const std::string good = dir.Write("good.lua", "Strings = { IDS_A = 'a' }");
  ToolResult noFolder = RunLocwriter(dir, {good, dir / "no/such/folder/x.bin"});
  EXPECT_EQ(noFolder.code, 1);
  EXPECT_NE(noFolder.err.find("cannot open"), std::string::npos) << noFolder.err;

  EXPECT_EQ(RunLocwriter(dir, {}).code, 2);
  EXPECT_EQ(RunLocwriter(dir, {good}).code, 2);
  ToolResult help = RunLocwriter(dir, {"--help"});
  EXPECT_EQ(help.code, 0);
  EXPECT_NE(help.out.find("usage: locwriter"), std::string::npos);
}

TEST(LocwriterTool, CaseTwinsAreWarnedAboutAndTheFirstStays) {
  DataRoot root;
  // Lua sees two distinct keys and promises no order when a table is traversed, so the result is
  // repeatable only because the keys are sorted. As lookup ignores case, one entry has to go.
  const std::string source = root.Write("twins.lua", "Strings = { IDS_OK = 'first', ids_ok = 'second' }");
  root.Write("localization/keep.txt", "");
  ToolResult r = RunLocwriter(root.Dir(), {source, root / "localization/twins.bin"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.err.find("warning"), std::string::npos) << r.err;
  lang::StrMan table;
  ASSERT_TRUE(table.Load("localization/twins.bin"));
  EXPECT_EQ(table.Count(), 1);
  // Sorted by bytes, the upper-case key is written first.
  EXPECT_EQ(table.GetText("ids_ok"), u"first");
}

}  // namespace
