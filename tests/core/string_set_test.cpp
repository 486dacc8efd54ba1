/*
 * Checks a parser for comma-separated texts, where an entry such as over[down] belongs to the type
 * in brackets and an entry without brackets is the default. Get returns the text of the type, else
 * the default if the caller allows it, else an empty text. The placeholder %BASE% inside a typed
 * text stands for the default.
 */
#include "core/string_set.h"

#include <gtest/gtest.h>

#include "common/log_capture.h"

namespace {

TEST(StringSetTest, TextsByType) {
  struct Case {
    const char* set;
    const char* type;
    bool useDefault;
    const char* text;
  };
  // In the first rows "over" gives base_over by substitution. "up" has no entry, so it gives base
  // when the default is allowed and an empty text when it is not.
  const Case cases[] = {
      {"base, %BASE%_over[over], pressed[down]", "over", false, "base_over"},
      {"base, %BASE%_over[over], pressed[down]", "down", true, "pressed"},
      {"base, %BASE%_over[over], pressed[down]", "up", true, "base"},
      {"base, %BASE%_over[over], pressed[down]", "up", false, ""},
      {"base, %BASE%_over[over], pressed[down]", "", true, "base"},
      {"base, %BASE%_over[over], pressed[down]", "", false, ""},
      {"base, %BASE%_over[over], pressed[down]", "OVER", false, "base_over"},  // types ignore case
      {"pre_%BASE%_post[x], b", "x", false, "pre_b_post"},  // the default may come later
      {"%BASE%[same], base", "same", false, "base"},        // the bare placeholder is the default
      {"%BASE%_x[x]", "x", true, "_x"},                     // no default: the empty text
      {"a%BASE%b%BASE%[x], z", "x", false, "azb%BASE%"},    // only the first placeholder
      {"plain[]", "", true, "plain"},                       // empty brackets: no type
      {"  spaced  ,  inner[t]  ", "t", true, "inner"},
      {"  spaced  ,  inner[t]  ", "none", true, "spaced"},
  };
  for (const Case& c : cases) {
    const num::StringSet set(c.set);
    EXPECT_EQ(set.Get(c.type, c.useDefault), c.text) << c.set << " / " << c.type;
  }
}

TEST(StringSetTest, FirstTypeAndFirstDefaultWin) {
  testing_util::LogCapture log;
  // Types ignore case, so T repeats t. The first entry of each kind is kept: a over b, x over y.
  num::StringSet set("a, x[t], b, y[T]");
  EXPECT_EQ(set.GetDefault(), "a");
  EXPECT_EQ(set.Get("t", false), "x");
  // Only typed entries are counted; the default is not.
  EXPECT_EQ(set.GetCount(), 1);
  EXPECT_TRUE(log.Contains("Warning!! String set already has default 'a', ignoring new default 'b' !!",
                           MSG_WARNING));
  EXPECT_TRUE(log.Contains("Warning!! String set already has type for 'y[T]', ignoring!!", MSG_WARNING));
}

TEST(StringSetTest, ParseAddsOrStartsAfresh) {
  num::StringSet set;
  EXPECT_TRUE(set.IsEmpty());
  set.Parse("base, on[on]", false);
  EXPECT_FALSE(set.IsEmpty());

  // Adding keeps the earlier entries, and the placeholder takes the default from the previous
  // call: %BASE%2 becomes base2.
  set.Parse("%BASE%2[off]", false);
  EXPECT_EQ(set.Get("on", true), "on");
  EXPECT_EQ(set.Get("off", true), "base2");

  // Passing true drops the old entries, so "on" can now only fall back to the new default.
  set.Parse("other", true);
  EXPECT_EQ(set.Get("on", false), "");
  EXPECT_EQ(set.Get("on", true), "other");
  EXPECT_EQ(set.GetCount(), 0);

  set.Parse("", true);
  EXPECT_TRUE(set.IsEmpty());
  EXPECT_EQ(set.GetDefault(), "");
}

TEST(StringSetTest, CopiesAreWholeAndIndependent) {
  num::StringSet original("base, %BASE%_over[over], pressed[down]");
  num::StringSet copy(original);
  // Filled beforehand, so the assignment has to discard old entries as well as copy new ones.
  num::StringSet assigned("junk, j[j]");
  assigned = original;
  // Changed after copying: if entries were shared, the copies would return c for "over".
  original.Parse("changed, c[over]", true);

  for (const num::StringSet* set : {&copy, &assigned}) {
    EXPECT_EQ(set->Get("over", false), "base_over");
    EXPECT_EQ(set->Get("down", false), "pressed");
    EXPECT_EQ(set->Get("j", false), "");
    EXPECT_EQ(set->GetCount(), 2);
    // Nodes follow the order of the text, so index 1 is pressed[down]. Index 2 is past the end and
    // gives null.
    ASSERT_NE(set->GetNode(1), nullptr);
    EXPECT_EQ(set->GetNode(1)->type, "down");
    EXPECT_EQ(set->GetNode(2), nullptr);
  }
  EXPECT_EQ(original.Get("over", false), "c");
}

}  // namespace
