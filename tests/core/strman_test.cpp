/*
 * Exercises string tables from Lua source through encoded bytes to lookup and placeholder filling.
 * The table tests write encoded entries under a DataRoot, load them into a StrMan and compare
 * texts, counts, logged errors and the glyph buffer request. StrManTest has a table of its own,
 * while LocalizeTest must fill and empty the shared instance that the lang::Localize functions
 * read. The source tests hold the reader to the loader's limit of 4095 UTF-16 units for a text.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "common/data_root.h"
#include "common/log_capture.h"
#include "core/service_hooks.h"
#include "core/strman.h"
#include "core/strman_writer.h"

namespace {

using lang::StringTableEntry;
using lang::StrMan;
using testing_util::DataRoot;
using testing_util::LogCapture;

// Lowest byte first, as the table format stores its magic and lengths: 50 becomes 32 00 00 00 in
// hex.
std::string U32(uint32_t v) {
  std::string s;
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  return s;
}

// The encoder lets over-long, empty, NUL-holding and duplicate entries through, and the parser
// cases below depend on that to feed the loader tables it must cut, skip or stop at.
std::string Table(const std::vector<StringTableEntry>& entries) { return lang::EncodeStringTable(entries); }

// The hook passes a count and no context, so the request lands in a file-level variable, which
// keeps the last one.
uint32_t g_reserved = 0;
void RecordReserve(uint32_t n) { g_reserved = n; }

// The table filled from one file, through the hooks the font layer would set.
struct StrManTest : ::testing::Test {
  StrManTest() {
    hooks::SetGlyphBufferReserve(&RecordReserve);
    g_reserved = 0;
  }
  ~StrManTest() override { hooks::SetGlyphBufferReserve(nullptr); }
  DataRoot root;
  StrMan table;
};

TEST(StringTableFormat, GoldenBytes) {
  const std::string bytes = Table({{u"K", u"Hi"}});
  // The length is given because a plain C string would end at the first NUL. Lengths in the format
  // count UTF-16 units, not bytes: "Hi" is stored with length 2 but takes four bytes.
  const std::string expected("\x62\x63\x6F\x6C"
                             "\x01\x00\x00\x00" "K\x00"
                             "\x02\x00\x00\x00" "H\x00i\x00",
                             4 + 4 + 2 + 4 + 4);
  EXPECT_EQ(bytes, expected);
}

TEST_F(StrManTest, ParserOnGoodAndDamagedFiles) {
  const std::string magic = U32(StrMan::kMagic);
  const std::string good = Table({{u"IDS_YES", u"Yes"}, {u"IDS_NO", u"No"}});
  const std::u16string longKey(4095, u'k');
  struct Case {
    const char* name;
    std::string bytes;
    // False in the cases where the four magic bytes are incomplete or wrong. Damage behind them
    // still gives true and keeps the entries read before it.
    bool result;
    // A file may end right behind a key length without an error, as the lone 9 shows. Two stray
    // bytes, a bare magic, or a key or text that is cut or over 4095 units is an error.
    bool readError;              // "Error in reading Loc file!"
    std::vector<std::string> keys;  // present afterwards
    // Longest text length plus one: "Yes" gives 3 + 1 = 4. A length counts before its text is read
    // or stored, so a cut text declaring 50 units gives 51, and "no key" gives 6 + 1 = 7 although
    // its entry is dropped. A length over the limit doesn't count, which leaves 2 for the
    // 4096-unit text.
    uint32_t reserved;           // glyph buffer request (0: none)
  };
  // The case with duplicates has to stay last: the check after the loop reads the table it leaves
  // behind, where the first of the two texts won.
  const Case cases[] = {
      {"good", good, true, false, {"IDS_YES", "IDS_NO"}, 4},
      {"magic only", magic, true, true, {}, 0},
      {"short", "bco", false, false, {}, 0},
      {"wrong magic", U32(0x6C6F6363) + good.substr(4), false, false, {}, 0},
      {"last key length alone", good + U32(9), true, false, {"IDS_YES", "IDS_NO"}, 4},
      {"stray bytes", good + "ab", true, true, {"IDS_YES", "IDS_NO"}, 4},
      {"key cut short", good + U32(5) + std::string(6, 'a'), true, true, {"IDS_YES", "IDS_NO"}, 4},
      {"text length cut", good + U32(1) + std::string("A\0", 2) + "xy", true, true, {"IDS_YES", "IDS_NO"}, 4},
      {"text cut short", good + U32(1) + std::string("A\0", 2) + U32(50) + "xy", true, true, {"IDS_YES", "IDS_NO"},
       51},
      {"key of 4095 units", Table({{longKey, u"t"}}), true, false, {std::string(4095, 'k')}, 2},
      {"key of 4096 units", Table({{u"A", u"a"}, {longKey + u"k", u"t"}}), true, true, {"A"}, 2},
      {"text of 4096 units", Table({{u"A", u"a"}, {u"B", std::u16string(4096, u'b')}}), true, true, {"A"}, 2},
      {"huge key length", good + U32(0xFFFFFFFF) + "abcd", true, true, {"IDS_YES", "IDS_NO"}, 4},
      {"empty text skipped, counted", Table({{u"A", u"a"}, {u"E", std::u16string()}, {u"", u"no key"}}), true, false,
       {"A"}, 7},
      {"NUL cuts key and text", Table({{std::u16string(u"AB\0C", 4), std::u16string(u"x\0yz", 4)}}), true, false,
       {"AB"}, 5},
      {"NUL-only text skipped", Table({{u"N", std::u16string(u"\0z", 2)}}), true, false, {}, 3},
      {"case duplicates", Table({{u"Key", u"first"}, {u"KEY", u"second"}}), true, false, {"kEy"}, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    root.Write("localization/t.bin", c.bytes);
    // The cases share one table and one recorded request, so both start afresh each time.
    table.Clear();
    g_reserved = 0;
    LogCapture log;
    LOG(MSG_COMMENT) << "case " << c.name;  // lines held back before the capture come out here
    log.Clear();
    EXPECT_EQ(table.LoadTable("localization/t.bin"), c.result);
    EXPECT_EQ(log.Contains("Error in reading Loc file!", MSG_ERROR), c.readError);
    EXPECT_EQ(log.Contains("Unable to load Language file localization/t.bin!", MSG_ERROR), !c.result);
    EXPECT_EQ(table.Count(), static_cast<int>(c.keys.size()));
    for (const std::string& key : c.keys) EXPECT_TRUE(table.HasText(key)) << key;
    EXPECT_EQ(g_reserved, c.reserved);
  }
  EXPECT_EQ(table.GetText("KEY"), u"first");
  table.Clear();
  root.Write("localization/t.bin", Table({{std::u16string(u"AB\0C", 4), std::u16string(u"x\0yz", 4)}}));
  table.LoadTable("localization/t.bin");
  EXPECT_EQ(table.GetText("AB"), u"x");
}

TEST_F(StrManTest, MissingKeysAndWideKeys) {
  root.Write("localization/english.bin", Table({{u"IDS_YES", u"Yes"}, {u"\u00c9T\u00c9", u"summer"}}));
  ASSERT_TRUE(table.Load("localization/english.bin"));
  EXPECT_EQ(table.GetText("ids_yes"), u"Yes");
  EXPECT_EQ(table.GetText(u"IDS_YES"), u"Yes");
  EXPECT_EQ(table.GetText(u"\u00c9T\u00c9"), u"summer");
  EXPECT_EQ(table.GetText("MISSING", u"dflt"), u"dflt");
  EXPECT_EQ(table.GetText("", u"dflt"), u"dflt");
  // A default-made view has a null data pointer and has to count as an empty key.
  EXPECT_EQ(table.GetText(std::u16string_view(), u"dflt"), u"dflt");
}

TEST_F(StrManTest, LoadOnlyChangesOnANewFile) {
  root.Write("localization/english.bin", Table({{u"A", u"one"}}));
  root.Write("localization/german.bin", Table({{u"B", u"zwei"}}));
  ASSERT_TRUE(table.Load("localization/english.bin"));
  // Changes the file behind the table's back, so the text found afterwards tells whether a call
  // really read it again.
  root.Write("localization/english.bin", Table({{u"A", u"changed"}}));
  EXPECT_TRUE(table.Load("LOCALIZATION/English.bin"));  // the current file: nothing happens
  EXPECT_EQ(table.GetText("A"), u"one");
  EXPECT_TRUE(table.Load("localization/english.bin", true));  // forced
  EXPECT_EQ(table.GetText("A"), u"changed");
  // Keeps A beside the new B. english.bin is no longer the current file after this, so the plain
  // load below takes effect and replaces both entries.
  EXPECT_TRUE(table.Load("localization/german.bin", false, true));  // merged
  EXPECT_EQ(table.Count(), 2);
  EXPECT_TRUE(table.Load("localization/english.bin"));
  EXPECT_EQ(table.Count(), 1);

  LogCapture log;
  // A failed load isn't rolled back: the old entries are gone and the path that failed is recorded
  // as current.
  EXPECT_FALSE(table.Load("localization/french.bin"));
  EXPECT_TRUE(log.Contains("Unable to load Language file localization/french.bin!", MSG_ERROR));
  EXPECT_EQ(table.Count(), 0);
  EXPECT_EQ(table.GetCurrentFile(), "localization/french.bin");
}

TEST_F(StrManTest, OverlayAddsKeysWithoutReplacing) {
  root.Write("localization/english.bin", Table({{u"A", u"game"}}));
  root.Write("moregames_loc/english.bin", Table({{u"A", u"overlay"}, {u"LINKS", u"More games"}}));
  ASSERT_TRUE(table.Load("localization/english.bin"));
  EXPECT_FALSE(table.HasText("LINKS"));
  // With a file already loaded, this reads the overlay at once, from the file in that folder with
  // the same name as the current one.
  table.SetOverlayFolder("moregames_loc/");
  EXPECT_EQ(table.GetText("LINKS"), u"More games");
  EXPECT_EQ(table.GetText("A"), u"game");

  root.Write("localization/german.bin", Table({{u"A", u"Spiel"}}));
  root.Write("moregames_loc/german.bin", Table({{u"LINKS", u"Mehr Spiele"}}));
  // The folder stays set across loads, so the new language brings in its own overlay.
  ASSERT_TRUE(table.Load("localization/german.bin"));
  EXPECT_EQ(table.GetText("LINKS"), u"Mehr Spiele");

  table.Unload();
  EXPECT_EQ(table.Count(), 0);
  EXPECT_TRUE(table.GetOverlayFolder().empty());
  EXPECT_TRUE(table.GetCurrentFile().empty());
}

// The placeholder operations read the one process-wide table.
struct LocalizeTest : ::testing::Test {
  LocalizeTest() {
    root.Write("localization/test.bin", Table({
                                            {u"IDS_YES", u"Yes"},
                                            {u"IDS_APPLE", u"apple"},
                                            {u"ONE", u"Take %PARAM%."},
                                            {u"TWO", u"%PARAM% and %PARAM%"},
                                            {u"NUM", u"%PARAM2% before %PARAM1%"},
                                            {u"NOFIRST", u"only %PARAM2%"},
                                        }));
    // The shared table outlives each test, and Load ignores a path that is already current.
    // Without unloading first, this test's file might not be read.
    StrMan::Instance().Unload();
    StrMan::Instance().Load("localization/test.bin");
  }
  ~LocalizeTest() override { StrMan::Instance().Unload(); }
  DataRoot root;
};

TEST_F(LocalizeTest, PlainLookups) {
  EXPECT_EQ(lang::Localize("IDS_YES"), u"Yes");
  // A missing key comes back as its own text. The second argument is another key to try; if that
  // is missing too, the first key is returned. An empty key gives empty text without trying it.
  EXPECT_EQ(lang::Localize("MISSING"), u"MISSING");
  EXPECT_EQ(lang::Localize("MISSING", "IDS_YES"), u"Yes");
  EXPECT_EQ(lang::Localize("MISSING", "ALSO_MISSING"), u"MISSING");
  EXPECT_EQ(lang::Localize("", "IDS_YES"), u"");
  EXPECT_EQ(lang::LocalizeUtf8("IDS_YES", "fb"), "Yes");
  // Unlike in Localize, a fallback that isn't in the table is itself returned here, not the first
  // key.
  EXPECT_EQ(lang::LocalizeUtf8("MISSING", "fb"), "fb");
  EXPECT_EQ(lang::LocalizeUtf8("MISSING"), "MISSING");
  EXPECT_EQ(lang::LocalizeUtf8(""), "");
}

TEST_F(LocalizeTest, Placeholders) {
  struct Case {
    const char* name;
    std::u16string got;
    std::u16string expected;
  };
  // LocalizeParam inserts its text unchanged, even into a missing key's own text. LocalizeParams
  // looks up each parameter and fills from the left: IDS_APPLE becomes "apple", while "pear" is no
  // key and stays. The numbered form goes by position, so the second parameter reaches %PARAM2%
  // even when %PARAM1% is absent. Both list forms leave a missing key untouched and stop at an
  // empty parameter, so nothing behind it is used.
  const Case cases[] = {
      {"param as it stands", lang::LocalizeParam("ONE", "IDS_APPLE"), u"Take IDS_APPLE."},
      {"param into a missing key", lang::LocalizeParam("GIVE %PARAM%", "x"), u"GIVE x"},
      {"param without placeholder", lang::LocalizeParam("IDS_YES", "x"), u"Yes"},
      {"params on a missing key", lang::LocalizeParams("GIVE %PARAM%", {"x"}), u"GIVE %PARAM%"},
      {"params localised", lang::LocalizeParams("ONE", {"IDS_APPLE", "IDS_YES"}), u"Take apple."},
      {"params in order", lang::LocalizeParams("TWO", {"IDS_APPLE", "pear"}), u"apple and pear"},
      {"params run out", lang::LocalizeParams("TWO", {"pear"}), u"pear and %PARAM%"},
      {"empty param stops", lang::LocalizeParams("TWO", {"", "pear"}), u"%PARAM% and %PARAM%"},
      {"numbered order", lang::LocalizeNumberedParams("NUM", {"IDS_APPLE", "pear"}), u"pear before apple"},
      {"numbered, first absent", lang::LocalizeNumberedParams("NOFIRST", {"a", "b"}), u"only b"},
      {"numbered, empty stops", lang::LocalizeNumberedParams("NUM", {"", "b"}), u"%PARAM2% before %PARAM1%"},
      {"numbered on a missing key", lang::LocalizeNumberedParams("MISSING %PARAM1%", {"a"}), u"MISSING %PARAM1%"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << c.name;
}

TEST(StringTableSource, ReadsSortsAndChecks) {
  std::vector<StringTableEntry> entries;
  std::vector<std::string> warnings;
  std::string error;
  ASSERT_TRUE(lang::ReadStringTableSource(
      "Strings = { IDS_NO = 'No', IDS_YES = 'Yes', ids_yes = 'yes', ['WITH BLANK'] = 'caf\xc3\xa9' }", "english.lua",
      entries, error, &warnings))
      << error;
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[0].key, u"IDS_NO");
  EXPECT_EQ(entries[1].key, u"IDS_YES");
  // Sorting goes by character code, capitals before small letters: W (0x57) comes ahead of i
  // (0x69), which leaves ids_yes for last place.
  EXPECT_EQ(entries[2].key, u"WITH BLANK");
  EXPECT_EQ(entries[2].text, u"caf\u00e9");
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("ids_yes"), std::string::npos);

  // These are refused outright, where keys differing by case just draw a warning. The loader skips
  // empty texts, so one let through here would end as a missing key.
  const char* bad[] = {
      "Strings = { A = 1 }",       "Strings = { [1] = 'x' }", "Strings = { A = '' }", "Other = {}",
      "Strings = { A = 'unclosed }",
  };
  for (const char* source : bad) {
    error.clear();
    EXPECT_FALSE(lang::ReadStringTableSource(source, "bad.lua", entries, error)) << source;
    EXPECT_FALSE(error.empty()) << source;
  }
  const std::string tooLong = "Strings = { A = '" + std::string(4096, 'x') + "' }";
  EXPECT_FALSE(lang::ReadStringTableSource(tooLong, "long.lua", entries, error));
  const std::string longest = "Strings = { A = '" + std::string(4095, 'x') + "' }";
  EXPECT_TRUE(lang::ReadStringTableSource(longest, "long.lua", entries, error));
}

// A source saved in another encoding would otherwise reach the players as
// replacement characters, or cut short, with the tool reporting success.
TEST(StringTableSource, RefusesTextThatIsNotUtf8) {
  std::vector<StringTableEntry> entries;
  std::string error;
  // In the last source the text is also too long by the time the bad byte comes; the encoding
  // still has to be the error reported.
  const std::string bad[] = {
      "Strings = { A = 'caf\xe9' }",                              // Latin-1
      "Strings = { ['caf\xe9'] = 'x' }",                          // in a key
      "Strings = { A = '\xc3' }",                                // cut sequence
      "Strings = { A = '\xed\xa0\x80' }",                        // encoded surrogate
      "Strings = { A = '\xc0\xaf' }",                             // overlong
      "Strings = { A = '" + std::string(4095, 'x') + "\x80' }",  // stray byte past the limit
  };
  for (const std::string& source : bad) {
    error.clear();
    EXPECT_FALSE(lang::ReadStringTableSource(source, "bad.lua", entries, error)) << source.substr(0, 40);
    EXPECT_NE(error.find("UTF-8"), std::string::npos) << error;
  }
  // Four-byte characters count two units each.
  std::string pairs = "Strings = { A = '";
  // 2047 characters of two units make 4094, and the x brings them to the limit of 4095. A 2048th
  // pair instead of the x makes 4096 and is refused.
  for (int i = 0; i < 2047; ++i) pairs += "\xf0\x9f\x98\x80";
  ASSERT_TRUE(lang::ReadStringTableSource(pairs + "x' }", "pairs.lua", entries, error)) << error;
  EXPECT_EQ(entries[0].text.size(), 4095u);
  EXPECT_FALSE(lang::ReadStringTableSource(pairs + "\xf0\x9f\x98\x80' }", "pairs.lua", entries, error));
}

TEST_F(StrManTest, WrittenTableReadsBack) {
  std::vector<StringTableEntry> entries;
  std::string error;
  ASSERT_TRUE(lang::ReadStringTableSource("Strings = { IDS_LOADING = 'Loading...', IDS_YES = 'Yes' }", "src",
                                          entries, error));
  root.Write("localization/readme.txt", "");  // makes the folder
  ASSERT_TRUE(lang::WriteStringTableFile(entries, root / "localization/english.bin", error)) << error;
  ASSERT_TRUE(table.Load("localization/english.bin"));
  EXPECT_EQ(table.GetText("IDS_LOADING"), u"Loading...");
  EXPECT_EQ(table.Count(), 2);
}

}  // namespace
