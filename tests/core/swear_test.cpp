/*
 * Checks how SwearFilter reads its rules from a Lua list and applies them to text. Each test
 * writes a script under a DataRoot, loads it and compares filtered strings. A rule's place in the
 * list decides how it is matched: the first takes whole words and its substrings, the second
 * matches anywhere, and later ones have no effect.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/data_root.h"
#include "common/log_capture.h"
#include "core/swear.h"

namespace {

using testing_util::DataRoot;
using util::SwearFilter;

// The output starts with old content, so a Filter that appended or returned early on empty text
// would show.
std::u16string Filtered(const SwearFilter& filter, std::u16string_view text, bool complete = true) {
  std::u16string out = u"stale";
  filter.Filter(text, out, complete);
  return out;
}

TEST(SwearFilter, WholeWordsAndTheSecondRule) {
  DataRoot root;
  root.Write("scripts/swear.lua", R"(Swear = {
    { FromSubstr = "never used" },
    { From = { "bad", "", 7, {}, "b?dd?" } },
    { From = "ugh", To = "*" },
    { From = "third" },
  })");
  SwearFilter filter;
  ASSERT_TRUE(filter.Load("scripts/swear.lua"));
  ASSERT_EQ(filter.GetRules().size(), 3u);  // the entry without words is dropped
  // The empty string, the number and the table in the list are skipped, which leaves "bad" and
  // "b?dd?".
  EXPECT_EQ(filter.GetRules()[0].words.size(), 2u);

  struct Case {
    std::u16string text;
    bool complete;
    std::u16string expected;
  };
  // The first rule has no To, so its words become "-". With complete false the last word is left
  // alone, but one already followed by a blank is replaced, hence "- bad".
  const Case cases[] = {
      {u"a bad day", true, u"a - day"},
      {u"a BADS day", true, u"a - day"},      // plural, any case
      {u"badly", true, u"badly"},             // length differs
      {u"so bad", false, u"so bad"},          // the last word may still be typed
      {u"so bad", true, u"so -"},
      {u"bad bad", false, u"- bad"},
      {u"BoDdY", true, u"-"},                 // "?" matches any character
      {u"sugh ugh", true, u"s* *"},           // the second rule anywhere
      {u"third", true, u"third"},             // rules past the second are unused
      {u"", true, u""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Filtered(filter, c.text, c.complete), c.expected)
        << std::string(c.text.begin(), c.text.end()) << (c.complete ? " complete" : " typing");
  }
}

TEST(SwearFilter, SubstringsOfTheFirstRule) {
  DataRoot root;
  // The From word is needed to keep the rule, since an entry without one is dropped.
  root.Write("scripts/swear.lua", R"(Swear = { { From = "zz", FromSubstr = { "ba?", 3 } } })");
  SwearFilter filter;
  ASSERT_TRUE(filter.Load("scripts/swear.lua"));
  EXPECT_EQ(Filtered(filter, u"rebate"), u"re-e");
  EXPECT_EQ(Filtered(filter, u"abab"), u"a-");
  // "BAb" is replaced and the search resumes at "aR", so the "baR" that overlaps the match isn't
  // found.
  EXPECT_EQ(Filtered(filter, u"BAbaR"), u"-aR");  // searching goes on behind the replacement
  EXPECT_EQ(Filtered(filter, u"ba"), u"ba");
}

TEST(SwearFilter, OneLetterWordsAndReplacementsHoldingAWord) {
  DataRoot root;
  root.Write("scripts/swear.lua", R"(Swear = { { From = { "x", "ab" }, To = "ab ab" } })");
  SwearFilter filter;
  ASSERT_TRUE(filter.Load("scripts/swear.lua"));
  // A one-letter word in the list is ignored.
  EXPECT_EQ(Filtered(filter, u"x y"), u"x y");
  // The replacement is not filtered again, so this ends.
  EXPECT_EQ(Filtered(filter, u"ab cd ab"), u"ab ab cd ab ab");
}

TEST(SwearFilter, MissingOrEmptyListsPassTextUnchanged) {
  DataRoot root;
  root.Write("scripts/empty.lua", "Swear = {}");
  root.Write("scripts/nottable.lua", "Swear = 5");
  root.Write("scripts/broken.lua", "Swear = {");
  for (const char* file : {"scripts/empty.lua", "scripts/nottable.lua", "scripts/broken.lua", "scripts/none.lua"}) {
    SCOPED_TRACE(file);
    testing_util::LogCapture log;
    SwearFilter filter;
    filter.Load(file);
    EXPECT_TRUE(filter.GetRules().empty());
    EXPECT_EQ(Filtered(filter, u"a bad day"), u"a bad day");
    // A script that can't be read or parsed is logged; an empty list or a Swear that isn't a table
    // gives no rules and no such message.
    const bool fails = std::string(file) == "scripts/broken.lua" || std::string(file) == "scripts/none.lua";
    EXPECT_EQ(log.Contains(std::string("Unable to load swear words ") + file + "!", MSG_ERROR), fails);
  }
}

}  // namespace
