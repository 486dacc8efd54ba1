#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/data_root.h"
#include "common/log_capture.h"
#include "core/lang_manager.h"
#include "core/line_rules.h"
#include "core/service_hooks.h"

namespace {

using lang::LangManager;
using testing_util::DataRoot;

struct LanguagesTest : ::testing::Test {
  LanguagesTest() {
    for (const char* name : {"english", "english_uk", "Japanese", "korean", "klingon", "chinese"})
      root.Write(std::string("localization/") + name + ".bin", "bcol");
  }
  ~LanguagesTest() override { LangManager::SetCurrentLanguage(""); }
  std::string Pattern() const { return root / "localization/*.bin"; }
  testing_util::LogCapture log;  // keeps the loaders' lines from being held back for later tests
  DataRoot root;
};

TEST_F(LanguagesTest, FontSettingsInheritanceAndEastAsianDefaults) {
  root.Write("fonts/fonts.lua", R"(FONTS = {
    english = { BaseLanguage = "english", CharSet = 0, LineSpace = 3, MapTo = "latin" },
    japanese = { MapTo = "EastAsia_Gothic" },
    korean = { MapTo = "eastasia", CharSet = 0, LineSpace = 5 },
    chinese = { MapTo = "Latin", BaseLanguage = "Chinese_Simplified" },
  })");
  LangManager languages(Pattern());
  ASSERT_EQ(languages.GetCount(), 6);

  struct Expect {
    const char* name;
    const char* base;
    int32_t charSet;
    int32_t lineSpace;
    bool eastAsian;
  };
  const Expect expected[] = {
      {"english", "english", 0, 3, false},
      {"english_uk", "english", 0, 3, false},  // inherited from english
      {"japanese", "japanese", 128, 2, true},
      {"korean", "korean", 0, 5, true},
      {"klingon", "klingon", 1, 0, false},  // no entry and no donor
      {"chinese", "Chinese_Simplified", 1, 0, false},
  };
  for (const Expect& e : expected) {
    SCOPED_TRACE(e.name);
    const LangManager::LangInfo* info = languages.Find(e.name);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->name, e.name);
    EXPECT_EQ(info->baseLanguage, e.base);
    EXPECT_EQ(info->charSet, e.charSet);
    EXPECT_EQ(info->lineSpace, e.lineSpace);
    EXPECT_EQ(info->eastAsian, e.eastAsian);
    EXPECT_EQ(languages.IsEastAsian(e.name), e.eastAsian);
  }
  EXPECT_TRUE(languages.Find("JAPANESE"));
  EXPECT_EQ(languages.GetBaseLanguage("english_uk"), "english");
  EXPECT_EQ(languages.GetBaseLanguage("unknown"), "unknown");
  EXPECT_FALSE(languages.IsEastAsian("unknown"));

  EXPECT_EQ(languages.GetCharSet(), 1);  // no current language
  EXPECT_EQ(languages.GetLineSpace(), 0);
  LangManager::SetCurrentLanguage("japanese");
  EXPECT_EQ(languages.GetCharSet(), 128);
  EXPECT_EQ(languages.GetLineSpace(), 2);
}

TEST_F(LanguagesTest, FontsFileOfTheApplicationAndMissingFiles) {
  root.Write("fonts/other.lua", "FONTS = { english = { CharSet = 238 } }");
  struct OtherFonts : hooks::Application {
    std::string FontsFile() override { return "fonts/other.lua"; }
  } app;
  hooks::SetApplication(&app);
  LangManager named(Pattern());
  hooks::SetApplication(nullptr);
  EXPECT_EQ(named.Find("english")->charSet, 238);
  EXPECT_EQ(named.Find("english_uk")->charSet, 238);

  // Without a fonts file every language keeps the defaults; none inherits.
  LangManager bare(Pattern());
  for (const LangManager::LangInfo* info : bare.GetList()) {
    EXPECT_EQ(info->charSet, 1) << info->name;
    EXPECT_EQ(info->lineSpace, 0);
    EXPECT_FALSE(info->eastAsian);
    EXPECT_EQ(info->baseLanguage, info->name);
  }

  LangManager none(root / "nowhere/*.bin");
  EXPECT_EQ(none.GetCount(), 0);
}

// ------------------------------------------------------------ line breaking

// Every position p in (0, size] before which the rule lets a line break.
std::vector<int> Breaks(const lang::RuleData& rule, std::u16string_view text) {
  std::vector<int> out;
  for (int p = 1; p <= static_cast<int>(text.size()); ++p)
    if (rule.CanBreakBefore(text, p)) out.push_back(p);
  return out;
}

TEST(LineBreaking, LatinKeepsWordsNumbersAndHyphenatedPartsTogether) {
  lang::Rule_GenericLatin latin;
  struct Case {
    std::u16string text;
    std::vector<int> breaks;
  };
  const Case cases[] = {
      {u"well-known", {5, 10}},       // after the hyphen and at the end
      {u"12 34", {2, 3, 5}},          // before and after the blank, not inside the numbers
      {u"a\u2013b", {2, 3}},          // the en dash like a hyphen
      {u"caf\u00e9 au", {4, 5, 7}},  // accented letters are letters
      {u"x, y", {1, 2, 3, 4}},     // punctuation binds to nothing here
  };
  for (const Case& c : cases) EXPECT_EQ(Breaks(latin, c.text), c.breaks) << std::string(c.text.begin(), c.text.end());
  EXPECT_TRUE(latin.CanBreakBefore(u"abc", 0));
}

TEST(LineBreaking, KinsokuRules) {
  lang::Rule_KinsokuShori kinsoku;
  // Full stop U+3002 never starts a line; opening corner bracket U+300C never ends one.
  const std::u16string text = u"\u3042\u3002\u300c\u30ab\u30ca\u300d\u6f22\u5b57\u304b\u306a12\u6f22\u306d\u308b";
  //                             0 hira  1 stop  2 open  3 kata  4 kata  5 close 6 kanji 7 kanji 8 hira 9 hira 10 1 11 2 12 kanji 13 ne 14 ru
  const std::vector<int> breaks = Breaks(kinsoku, text);
  const std::vector<int> expected = {2, 6, 8, 15};
  EXPECT_EQ(breaks, expected);
  EXPECT_FALSE(kinsoku.CanBreakBefore(u"\u3002", 0));  // table A even at the start
  EXPECT_TRUE(kinsoku.CanBreakBefore(u"\u3042", 0));
  EXPECT_FALSE(kinsoku.CanBreakBefore(u"\u2026\u2026", 1));  // inseparable pair
}

TEST(LineBreaking, FindBreakAndLanguages) {
  lang::Rules rules;
  const std::u16string text = u"one two three";
  EXPECT_EQ(rules.FindBreak(text, 0, 9), 9);  // no language yet: the candidate itself
  rules.SetLanguage("english");
  EXPECT_EQ(rules.FindBreak(text, 0, 9), 8);   // before "three"
  EXPECT_EQ(rules.FindBreak(text, 0, 13), 13);  // the end of the text
  EXPECT_EQ(rules.FindBreak(text, 0, 6), 4);
  EXPECT_EQ(rules.FindBreak(text, 5, 6), 6);  // end = start + 1: end, allowed or not
  EXPECT_EQ(rules.FindBreak(text, 4, 6), 6);  // nothing allowed after start: end
  rules.SetLanguage("JAPANESE");
  EXPECT_EQ(rules.GetLanguage(), "JAPANESE");
  EXPECT_EQ(rules.FindBreak(u"\u30ab\u3042\u3044\u3046", 0, 3), 1);  // where the script changes
}

TEST(LineBreaking, LetterTest) {
  for (char16_t c : {u'a', u'Z', char16_t(0xE9), char16_t(0x3B1), char16_t(0x416), char16_t(0x4E00),
                     char16_t(0x30AB), char16_t(0xAC00)})
    EXPECT_TRUE(lang::IsLetter(c)) << int(c);
  for (char16_t c : {u'1', u' ', u'-', u'.', char16_t(0xD7), char16_t(0x3002), char16_t(0)})
    EXPECT_FALSE(lang::IsLetter(c)) << int(c);
}

}  // namespace
