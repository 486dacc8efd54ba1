/*
 * Pins down the text formats that num::ParamSet and the util list parsers accept, by feeding in
 * literal strings and comparing what comes back. The parameter tests fill a set from text or
 * through its setters, then read it through typed getters whose default argument doubles as the
 * sign of a missing or wrongly typed entry. The list tests hand a local container to a parse
 * function and check its entries, their order and their hashes. Each set and container is local to
 * its test, so the tests can run in any order.
 */
#include "core/param_set.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/hash.h"
#include "core/list_parse.h"

namespace {

using num::ParamSet;

struct Vec {
  float x, y;
};

// ---------------------------------------------------------------- parameter sets

struct NumberCase {
  std::string text;
  int32_t rounding;
  // The rounding rule must not touch this reading: 2.5 stays 2.5 under all three rules, and only
  // intValue differs.
  float value;
  int32_t intValue;
};

// Half up means towards positive infinity, so -2.5 reads as -2 while -2.6 reads as -3. An integer
// reading too large for 32 bits stops at INT32_MAX instead of wrapping, as 1e10 shows.
TEST(ParamSet, NumbersFollowTheDotRuleAndTheRounding) {
  const NumberCase cases[] = {
      {"speed[2.5]", ParamSet::kTruncate, 2.5f, 2},
      {"speed[2.5]", ParamSet::kRoundHalfUp, 2.5f, 3},
      {"speed[2.5]", ParamSet::kRoundUp, 2.5f, 3},
      {"speed[2.2]", ParamSet::kRoundHalfUp, 2.2f, 2},
      {"speed[2.2]", ParamSet::kRoundUp, 2.2f, 3},
      {"speed[2.9]", 7, 2.9f, 2},  // any other rule truncates
      {"speed[-2.5]", ParamSet::kTruncate, -2.5f, -2},
      {"speed[-2.5]", ParamSet::kRoundHalfUp, -2.5f, -2},
      {"speed[-2.6]", ParamSet::kRoundHalfUp, -2.6f, -3},
      {"speed[-2.5]", ParamSet::kRoundUp, -2.5f, -2},
      {"speed[.5]", ParamSet::kRoundHalfUp, 0.0f, 0},  // a leading "." only: the integer reading
      {"speed[5.]", ParamSet::kTruncate, 5.0f, 5},
      {"speed[7]", ParamSet::kRoundUp, 7.0f, 7},
      {"speed[-7]", ParamSet::kTruncate, -7.0f, -7},
      {"speed[ 1.25 ]", ParamSet::kTruncate, 1.25f, 1},
      {"speed[a,b]", ParamSet::kTruncate, 0.0f, 0},   // brackets protect the comma; no number
      {"speed[x'y]", ParamSet::kTruncate, 0.0f, 0},   // one quote is no text
      {"speed[1e10.]", ParamSet::kTruncate, 1e10f, INT32_MAX},
  };
  for (const NumberCase& c : cases) {
    const ParamSet set(c.text, c.rounding);
    // Find's result is dereferenced on the next line, so a set without its entry has to end the
    // test here.
    ASSERT_EQ(set.Count(), 1) << c.text;
    EXPECT_EQ(set.Find("speed")->type, ParamSet::kNumber) << c.text;
    // No case expects -99, so a lookup that fell back to the default can't pass for the 0 that
    // "a,b" and "x'y" give.
    EXPECT_FLOAT_EQ(set.GetFloat("speed", -99.0f), c.value) << c.text;
    EXPECT_EQ(set.GetInt("speed", -99), c.intValue) << c.text << " rounding " << c.rounding;
  }
}

TEST(ParamSet, TextPairsAndFlags) {
  const ParamSet set("name['a,b'], quoted[x'y z'w], pos[(1, 2)]: semi[(1;2.5)] | bad[(1,2,3)], none[()],"
                     " loop, empty[], also[]");
  EXPECT_EQ(set.GetString("name", "-"), "a,b");
  // What stands between the two quotes is kept; the x before them and the w after them are
  // dropped.
  EXPECT_EQ(set.GetString("quoted", "-"), "y z");
  const Vec pos = set.GetVec2("pos", Vec{-1, -1});
  EXPECT_FLOAT_EQ(pos.x, 1.0f);
  EXPECT_FLOAT_EQ(pos.y, 2.0f);
  // Inside a pair ";" works like ",", and the name is found although the text spells it in lower
  // case.
  const Vec semi = set.GetVec2("SEMI", Vec{-1, -1});
  EXPECT_FLOAT_EQ(semi.y, 2.5f);
  // A bracket pair with another number of parts stores nothing.
  EXPECT_FALSE(set.Has("bad"));
  EXPECT_FALSE(set.Has("none"));
  EXPECT_TRUE(set.HasFlag("loop", false));
  // The entry exists but is a flag, so the number getter still answers its default.
  EXPECT_EQ(set.GetInt("loop", 7), 7);
  EXPECT_TRUE(set.HasFlag("empty", false));
  EXPECT_TRUE(set.HasFlag("also", false));
  // The seven are name, quoted, pos, semi, loop, empty and also. Empty square brackets make a
  // flag, while empty round ones inside them leave no entry at all.
  EXPECT_EQ(set.Count(), 7);
}

// Getters don't convert between types: t holds the text 1.5, yet GetFloat answers 9.
TEST(ParamSet, ReadsAnswerTheDefaultForAbsentNamesAndOtherTypes) {
  const ParamSet set("t['1.5'], n[3], p[(1,2)], f");
  EXPECT_EQ(set.GetString("n", "def"), "def");
  EXPECT_EQ(set.GetString("missing", "def"), "def");
  EXPECT_FLOAT_EQ(set.GetFloat("t", 9.0f), 9.0f);
  EXPECT_EQ(set.GetInt("p", 9), 9);
  const Vec v = set.GetVec2("n", Vec{4, 5});
  EXPECT_FLOAT_EQ(v.x, 4.0f);
  EXPECT_FALSE(set.HasFlag("n", false));
  EXPECT_TRUE(set.HasFlag("missing", true));
  EXPECT_EQ(set.GetInt("N", 0), 3);  // names ignore case
}

// The first entry wins whatever the type of the later ones, so neither A[2] nor a['x'] replaces
// a[1].
TEST(ParamSet, FirstOccurrenceWinsAndEmptyNamesAreSkipped) {
  ParamSet set("a[1], A[2], a['x'], ,, b");
  EXPECT_EQ(set.GetInt("a", 0), 1);
  EXPECT_EQ(set.Count(), 2);

  set.Parse("b[5], c[6]");  // without clearing: b stays a flag
  EXPECT_TRUE(set.HasFlag("b", false));
  EXPECT_EQ(set.GetInt("c", 0), 6);
  // Passing true empties the set first, which lets b return as a number and removes c.
  set.Parse("b[5]", true);
  EXPECT_EQ(set.GetInt("b", 0), 5);
  EXPECT_EQ(set.Count(), 1);
}

TEST(ParamSet, ParseAsStringsKeepsTextAndRestoresTheSwitch) {
  ParamSet set;
  set.ParseAsStrings("a[1.5], b[(1,2)], c, d['q']");
  EXPECT_EQ(set.GetString("a"), "1.5");
  // In this mode a bracket pair isn't taken apart; its parentheses stay in the text. Quotes are
  // still stripped, as d shows.
  EXPECT_EQ(set.GetString("b"), "(1,2)");
  EXPECT_TRUE(set.HasFlag("c"));
  EXPECT_EQ(set.GetString("d"), "q");
  // Were the strings mode still on, e would be stored as text and GetInt would answer 0.
  set.Parse("e[2]");
  EXPECT_EQ(set.GetInt("e", 0), 2);
}

TEST(ParamSet, WritesKeepTheFirstValueUnlessOverwriting) {
  ParamSet set({}, ParamSet::kRoundHalfUp);
  set.SetFloat("f", 1.5f);
  EXPECT_EQ(set.GetInt("f", 0), 2);
  set.SetFloat("f", 3.5f);
  EXPECT_FLOAT_EQ(set.GetFloat("f", 0), 1.5f);
  set.SetFloat("f", 3.4f, true);
  EXPECT_FLOAT_EQ(set.GetFloat("f", 0), 3.4f);
  // The integer reading follows the overwrite: 3.4 rounds half up to 3, where the 1.5 before it
  // gave 2.
  EXPECT_EQ(set.GetInt("f", 0), 3);

  set.SetString("s", "one");
  set.SetFloat("s", 2.0f, true);  // only a number entry is overwritten
  EXPECT_EQ(set.GetString("s"), "one");
  // None of these four writes asks to overwrite, so the first text survives a second text as well
  // as other types.
  set.SetString("s", "two");
  set.SetInt("s", 4);
  set.SetVec2("s", 1, 2);
  set.SetFlag("s");
  EXPECT_EQ(set.GetString("s"), "one");

  set.SetInt("i", -3);
  EXPECT_FLOAT_EQ(set.GetFloat("i", 0), -3.0f);
  EXPECT_EQ(set.Find("i")->name, "i");
}

TEST(ParamSet, CopyFromReplacesEverythingButTheStringsSwitch) {
  ParamSet source("a[1.5], b['t'], c", ParamSet::kRoundUp);
  ParamSet target("old[1]");
  target.CopyFrom(source);
  EXPECT_FALSE(target.Has("old"));
  EXPECT_EQ(target.Count(), 3);
  // The rounding rule travels with the entries, which is why 1.5 reads as 2 below.
  EXPECT_EQ(target.GetRounding(), ParamSet::kRoundUp);
  EXPECT_EQ(target.GetInt("a", 0), 2);
  EXPECT_EQ(target.GetString("b"), "t");
  // Lookup ignores case, but the entry keeps the spelling it was parsed with.
  EXPECT_EQ(target.Find("B")->name, "b");

  // The copy is deep: the source may go away.
  ParamSet* temporary = new ParamSet("x[(3,4)]");
  // Reading the copy after the delete would touch freed memory if the two sets shared their
  // entries.
  const ParamSet copy(*temporary);
  delete temporary;
  EXPECT_FLOAT_EQ(copy.GetVec2("x", Vec{0, 0}).y, 4.0f);
  target = copy;
  EXPECT_EQ(target.Count(), 1);
}

// ---------------------------------------------------------------- list parsers

TEST(ListParse, StringAndKeyLists) {
  // The old element proves that the parser replaces the contents instead of appending.
  std::vector<std::string> strings = {"stale"};
  util::ParseStringList(strings, " a, b|,c [1] ");
  EXPECT_EQ(strings, (std::vector<std::string>{"a", "b", "c [1]"}));

  util::KeyList keys;
  util::ParseKeyList(keys, "zz");
  util::ParseKeyList(keys, "Apple, pear||Plum");
  ASSERT_EQ(keys.keys.size(), 3u);
  // This hash covers the whole raw text, separators included, and not the entries cut from it.
  EXPECT_EQ(keys.textHash, util::HashNoCase("Apple, pear||Plum"));
  EXPECT_TRUE(util::KeyListContains(keys, static_cast<int32_t>(util::HashNoCase("APPLE"))));
  EXPECT_TRUE(util::KeyListContainsName(keys, "plum"));
  EXPECT_FALSE(util::KeyListContainsName(keys, "zz"));
  EXPECT_FALSE(util::KeyListContainsName(keys, ""));
  // The list is rebuilt with ", " between the names, so the empty item and the bars of the source
  // text don't come back.
  EXPECT_EQ(util::KeyListToString(keys), "Apple, pear, Plum");

  util::ParseKeyList(keys, "");
  EXPECT_TRUE(keys.keys.empty());
  EXPECT_EQ(keys.textHash, 17u);
}

TEST(ListParse, KeyCountsAndPairs) {
  std::vector<util::KeyCount> counts;
  // A missing count and one that isn't a number both read as 0, so the two can't be told apart
  // afterwards.
  util::ParseKeyCountList(counts, "a[2], b, c[x]|d[-4]");
  ASSERT_EQ(counts.size(), 4u);
  EXPECT_EQ(counts[0].count, 2);
  EXPECT_EQ(counts[1].count, 0);
  EXPECT_EQ(counts[2].count, 0);
  EXPECT_EQ(counts[3].count, -4);
  EXPECT_EQ(counts[1].hash, static_cast<int32_t>(util::HashNoCase("b")));
  EXPECT_EQ(util::FormatKeyCount(counts[0]), "a[2]");
  ASSERT_NE(util::FindKeyCount(counts, "C"), nullptr);
  EXPECT_EQ(util::FindKeyCount(counts, "C")->name, "c");
  EXPECT_EQ(util::FindKeyCount(counts, "e"), nullptr);

  // Both entries are kept, and the later one answers the lookup, the reverse of ParamSet's rule.
  util::ParseKeyCountList(counts, "a[1], a[5]");
  EXPECT_EQ(util::FindKeyCount(counts, "a")->count, 5);  // last entry first

  std::vector<util::KeyPair> pairs;
  util::ParseKeyPairList(pairs, "door[Open], lamp[], [x]");
  ASSERT_EQ(pairs.size(), 3u);
  EXPECT_EQ(pairs[0].value, "Open");
  EXPECT_EQ(pairs[0].valueHash, static_cast<int32_t>(util::HashNoCase("open")));
  EXPECT_EQ(pairs[1].valueHash, -1);  // an empty value hashes to -1
  EXPECT_EQ(pairs[2].name, "[x]");    // a bracket first in the text is no value
  ASSERT_NE(util::FindKeyPair(pairs, "LAMP"), nullptr);
  EXPECT_EQ(util::FindKeyPair(pairs, "lamp")->name, "lamp");
}

// Empty items count here, unlike in ParseStringList: "a,,b|" gives four entries, two of them
// nameless. Spaces around an item go, but one between name and bracket stays, so " a [1] " yields
// the name "a ".
TEST(ListParse, KeyValueListSplitsAtBarsOnlyOutsideBrackets) {
  struct Case {
    std::string text;
    std::vector<std::pair<std::string, std::string>> entries;
  } cases[] = {
      {"a[x|y]|b", {{"a", "x|y"}, {"b", ""}}},
      {" a [1] , b[2|3] ", {{"a ", "1"}, {"b", "2|3"}}},
      {"c[1,2]", {{"c[1", ""}, {"2]", ""}}},  // "," always ends an item
      {"a,,b|", {{"a", ""}, {"", ""}, {"b", ""}, {"", ""}}},
      {"", {}},
  };
  for (const Case& c : cases) {
    std::vector<util::KeyValue> out;
    util::ParseKeyValueList(out, c.text);
    // The loop indexes the expected entries by the parsed count, so the sizes must agree first.
    ASSERT_EQ(out.size(), c.entries.size()) << c.text;
    for (size_t i = 0; i < out.size(); ++i) {
      EXPECT_EQ(out[i].name, c.entries[i].first) << c.text;
      EXPECT_EQ(out[i].value, c.entries[i].second) << c.text;
      EXPECT_EQ(out[i].hash, out[i].name.empty() ? -1 : static_cast<int32_t>(util::HashNoCase(out[i].name)));
    }
    EXPECT_EQ(util::SplitNameList(c.text).size(), out.size()) << c.text;
  }
}

TEST(ListParse, NameValues) {
  util::NameValue nv = util::ParseNameValue("  Hello = 23.2 \t");
  EXPECT_EQ(nv.name, "Hello");
  EXPECT_EQ(nv.value, "23.2");
  EXPECT_FLOAT_EQ(nv.AsFloat(), 23.2f);
  EXPECT_EQ(nv.AsInt(), 23);
  EXPECT_EQ(nv.hash, static_cast<int32_t>(util::HashNoCase("hello")));

  // A bare name counts as switched on with the value 1, whereas "x = " below has an empty value
  // and reads as 0.
  nv = util::ParseNameValue("Hello");
  EXPECT_EQ(nv.value, "1");
  EXPECT_EQ(nv.AsInt(), 1);

  nv = util::ParseNameValue("x = ");
  EXPECT_EQ(nv.value, "");
  EXPECT_EQ(nv.AsInt(), 0);
  EXPECT_FLOAT_EQ(nv.AsFloat(), 0.0f);

  // The first "=" splits the text; later ones belong to the value.
  nv = util::ParseNameValue("a=b=c");
  EXPECT_EQ(nv.name, "a");
  EXPECT_EQ(nv.value, "b=c");

  nv = util::ParseNameValue(" = 5");
  EXPECT_EQ(nv.name, "");
  EXPECT_EQ(nv.hash, -1);
}

TEST(ListParse, KeyGroups) {
  util::KeyGroup g = util::ParseKeyGroup("A[x=1, y = 2|z, =3, ]");
  EXPECT_EQ(g.name, "A");
  ASSERT_EQ(g.values.size(), 3u);  // the part without a name is dropped
  EXPECT_EQ(g.values[0].name, "x");
  EXPECT_EQ(g.values[1].AsInt(), 2);
  EXPECT_EQ(g.values[2].name, "z");
  EXPECT_EQ(g.values[2].value, "1");

  g = util::ParseKeyGroup("plain");
  EXPECT_EQ(g.name, "plain");
  EXPECT_TRUE(g.values.empty());

  std::vector<util::KeyGroup> groups;
  // The comma inside A's brackets separates values and doesn't end the group.
  util::ParseKeyGroupList(groups, "A[x=1, y=2], B[z=3]");
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups[0].name, "A");
  EXPECT_EQ(groups[0].values.size(), 2u);
  EXPECT_EQ(groups[1].name, "B");
  ASSERT_EQ(groups[1].values.size(), 1u);
  EXPECT_EQ(groups[1].values[0].name, "z");

  // Surplus closing brackets and separators between groups are skipped, and a tail whose bracket
  // never closes adds no group.
  util::ParseKeyGroupList(groups, "A[x=1]]] ,|B[z=3] tail[");
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups[1].name, "B");

  // A list needs a closing bracket to yield a group, although ParseKeyGroup alone accepts "plain"
  // as a name.
  util::ParseKeyGroupList(groups, "no close");
  EXPECT_TRUE(groups.empty());
}

// Positions count from 1 and the first match wins, so 5 is found at 2 and not at 4; -1 means
// absent.
TEST(ListParse, FindOneBasedIndex) {
  const std::vector<int> list = {3, 5, 7, 5};
  EXPECT_EQ(FindOneBasedIndex(3, list), 1);
  EXPECT_EQ(FindOneBasedIndex(5, list), 2);
  EXPECT_EQ(FindOneBasedIndex(4, list), -1);
  EXPECT_EQ(FindOneBasedIndex(4, {}), -1);
}

}  // namespace
