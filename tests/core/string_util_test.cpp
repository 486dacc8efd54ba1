/*
 * Runs tables of inputs and expected results through the text helpers: UTF-8 and UTF-16
 * conversion, trimming, case folding, tokenizing, number formatting and reading, and path
 * splitting. Several helpers cap their result at 4095 bytes or units, which is why some inputs are
 * 5000 characters long. The style for negative numbers is process-wide, so the test that changes
 * it must set it back for the others.
 */
#include "core/string_util.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "core/path_util.h"
#include "core/string_format.h"
#include "core/utf.h"

namespace {

using Strings = std::vector<std::string>;

// Writes each UTF-16 unit as four hex digits, so that a mismatch stays readable even for lone
// surrogates. U+1F600 becomes "D83D DE00 ".
std::string Hex(std::u16string_view s) {
  std::string out;
  for (char16_t c : s) out += util::FormatString("%04X ", static_cast<unsigned>(c));
  return out;
}

// ---------------------------------------------------------------- encoding

struct WideCase {
  std::string utf8;
  std::u16string utf16;
};

TEST(Utf, ToWideDecodesValidAndReplacesIllFormedInput) {
  // One U+FFFD replaces the longest start of a sequence that could still have become valid. E2 82
  // is such a start and gives one, while C0 can begin nothing, so C0 AF gives two. Literals such
  // as "\xE2\x82" "A" are split because a hex escape would otherwise swallow the A as a further
  // digit.
  const WideCase cases[] = {
      {"", u""},
      {"abc", u"abc"},
      {"\xC3\xA9t\xC3\xA9", u"\u00E9t\u00E9"},
      {"\xE2\x82\xAC", u"\u20AC"},
      {"\xF0\x9F\x98\x80", u"\U0001F600"},
      {"\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
      {std::string("a\0b", 3), u"a"},                           // ends at the first NUL
      {"\xFF", u"\uFFFD"},                                      // never a lead byte
      {"a\x80z", u"a\uFFFDz"},                                  // stray continuation byte
      {"\xE2\x82", u"\uFFFD"},                                  // truncated at the end: one U+FFFD
      {"\xE2\x82" "A", u"\uFFFDA"},                             // truncated, next character kept
      {"\xF0\x9F\x98", u"\uFFFD"},                              // truncated four-byte form
      {"\xC0\xAF", u"\uFFFD\uFFFD"},                            // overlong two-byte form
      {"\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},                  // overlong three-byte form
      {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},                  // encoded surrogate
      {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},        // above U+10FFFF
      {"\xF5\x80", u"\uFFFD\uFFFD"},
      {"\xC3" "\xC3\xA9", u"\uFFFD\u00E9"},                     // a lead byte cut short by the next lead
  };
  for (const WideCase& c : cases) {
    EXPECT_EQ(Hex(util::ToWide(c.utf8)), Hex(c.utf16)) << "input bytes: " << c.utf8.size();
  }
}

TEST(Utf, ToUtf8EncodesValidAndReplacesLoneSurrogates) {
  const WideCase cases[] = {
      {"", u""},
      {"abc", u"abc"},
      {"\xC3\xA9", u"\u00E9"},
      {"\xE2\x82\xAC", u"\u20AC"},
      {"\xF0\x9F\x98\x80", u"\U0001F600"},
      {"a", std::u16string(u"a\0b", 3)},
      {"a\xEF\xBF\xBD", u"a\xD800"},                      // high surrogate at the end
      {"\xEF\xBF\xBD" "b", u"\xDC00" u"b"},               // low surrogate alone
      {"\xEF\xBF\xBD" "A", u"\xD800" u"A"},               // high surrogate followed by no low one
      {"\xEF\xBF\xBD\xEF\xBF\xBD", u"\xDC00\xD800"},      // a pair in the wrong order
  };
  for (const WideCase& c : cases) EXPECT_EQ(util::ToUtf8(c.utf16), c.utf8) << Hex(c.utf16);
}

TEST(Utf, RoundTripKeepsText) {
  // Mixes sequences of one, two, three and four bytes, and stays well below the caps tested next.
  const std::string text = "Caf\xC3\xA9 \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x98\x80 \xD0\x9F!";
  EXPECT_EQ(util::ToUtf8(util::ToWide(text)), text);
}

TEST(Utf, ConversionsKeepTheirCaps) {
  // A long wide input is cut to 4086 units first.
  EXPECT_EQ(util::ToUtf8(std::u16string(5000, u'a')), std::string(4086, 'a'));
  // 4096 units are kept whole but only 4095 bytes fit.
  EXPECT_EQ(util::ToUtf8(std::u16string(4096, u'a')), std::string(4095, 'a'));
  // The exact fit. Because only inputs above 4096 units are cut to 4086, 5000 units give a shorter
  // result than 4095 do.
  EXPECT_EQ(util::ToUtf8(std::u16string(4095, u'a')), std::string(4095, 'a'));
  EXPECT_EQ(util::ToWide(std::string(5000, 'a')), std::u16string(4095, u'a'));

  // A character that does not fit is left out whole: no half pair, no cut sequence.
  const std::u16string wide = util::ToWide(std::string(4094, 'a') + "\xF0\x9F\x98\x80");
  // The emoji needs two units and 4094 + 2 exceeds the cap of 4095, so the result stops at 4094.
  EXPECT_EQ(wide, std::u16string(4094, u'a'));
  // 3000 accents need 6000 bytes. The 4095 available hold 2047 whole two-byte characters, which is
  // 4094 bytes, and the last byte stays unused.
  std::u16string accents(3000, u'\u00E9');
  const std::string narrow = util::ToUtf8(accents);
  EXPECT_EQ(narrow.size(), 4094u);
  EXPECT_EQ(util::ToWide(narrow), std::u16string(2047, u'\u00E9'));
}

// ---------------------------------------------------------------- trimming and case

TEST(StringUtil, TrimsBlanksAndTabsOnly) {
  // A newline does not count as a blank, so "\na\n" comes back unchanged from all three functions.
  struct Case {
    std::string in, left, right, both;
  } cases[] = {
      {"", "", "", ""},
      {" \t ", "", "", ""},
      {"  a b\t", "a b\t", "  a b", "a b"},
      {"\na\n", "\na\n", "\na\n", "\na\n"},
      {"x", "x", "x", "x"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(util::TrimLeft(c.in), c.left) << c.in;
    EXPECT_EQ(util::TrimRight(c.in), c.right) << c.in;
    EXPECT_EQ(util::Trim(c.in), c.both) << c.in;
  }
}

TEST(StringUtil, ToLowerChangesAsciiLettersOnlyAndKeepsItsCap) {
  // C3 89 is an accented capital in UTF-8; its bytes pass through untouched.
  EXPECT_EQ(util::ToLower("Hello WORLD_9 \xC3\x89"), "hello world_9 \xC3\x89");
  EXPECT_EQ(util::ToLower(std::string(5000, 'A')), std::string(4095, 'a'));
}

TEST(StringUtil, EqualsNoCaseFoldsAsciiLettersOnlyAndWholeLengths) {
  EXPECT_TRUE(util::EqualsNoCase("Brass_Key[2]", "bRASS_kEY[2]"));
  EXPECT_TRUE(util::EqualsNoCase("", ""));
  EXPECT_FALSE(util::EqualsNoCase("key", "keys"));
  EXPECT_FALSE(util::EqualsNoCase("\xC3\x89", "\xC3\xA9")) << "no letter beyond ASCII is folded";
  EXPECT_TRUE(util::EqualsNoCase(std::string(5000, 'A'), std::string(5000, 'a'))) << "no length cap";
  // @ (0x40) and ` (0x60) differ by 0x20, just as A and a do, so folding that bit without a check
  // for letters would make them equal.
  EXPECT_FALSE(util::EqualsNoCase("@", "`")) << "the neighbours of the letters stay apart";
}

// Unlike EqualsNoCase, this folds accented Latin and Cyrillic letters too. The sign gives the
// order: apple sorts before Banana, and abc after its own prefix AB.
TEST(StringUtil, CompareNoCaseW) {
  EXPECT_EQ(util::CompareNoCaseW(u"Hello", u"hELLO"), 0);
  EXPECT_EQ(util::CompareNoCaseW(u"\u00C9COLE", u"\u00E9cole"), 0);
  EXPECT_EQ(util::CompareNoCaseW(u"\u041F\u0420\u0418", u"\u043F\u0440\u0438"), 0);
  EXPECT_EQ(util::CompareNoCaseW(u"\u0152uvre", u"\u0153UVRE"), 0);
  EXPECT_EQ(util::CompareNoCaseW(u"\u0141\u00F3d\u017A", u"\u0142\u00D3D\u0179"), 0);
  EXPECT_EQ(util::CompareNoCaseW(u"", u""), 0);
  EXPECT_LT(util::CompareNoCaseW(u"apple", u"Banana"), 0);
  EXPECT_GT(util::CompareNoCaseW(u"abc", u"AB"), 0);
  // U+00D7 and U+00F7 lie 0x20 apart, the same distance as the accented letters around them, so
  // they need an exception.
  EXPECT_NE(util::CompareNoCaseW(u"\u00D7", u"\u00F7"), 0);  // the signs are not a case pair
}

// ---------------------------------------------------------------- tokenizer

struct TokenCase {
  // quotes lists pairs of an opening and a closing character, so "''[]" means apostrophes and
  // square brackets.
  std::string text, delimiters, quotes;
  bool keepEmpty;
  Strings tokens;
};

TEST(StringUtil, TokenizeWithSplitsOutsideQuotesAndBrackets) {
  // Delimiters split only outside the listed pairs, and nested brackets are counted: in
  // x[1[2,3],4],y only the last comma splits. With keepEmpty a leading delimiter yields an empty
  // token, but a trailing one does not.
  const TokenCase cases[] = {
      {"a, b,,c,", ",", "", false, {"a", "b", "c"}},
      {"a, b,,c,", ",", "", true, {"a", "b", "", "c"}},  // no final empty token
      {",a", ",", "", true, {"", "a"}},
      {",a", ",", "", false, {"a"}},
      {"", ",", "", true, {}},
      {"a|b;c,d", ",;|", "", false, {"a", "b", "c", "d"}},
      {"a b", ",", "", false, {"a b"}},
      {"x[1,2],y", ",", "[]", false, {"x[1,2]", "y"}},
      {"x[1[2,3],4],y", ",", "[]", false, {"x[1[2,3],4]", "y"}},
      {"'a,b',c", ",", "''", false, {"'a,b'", "c"}},
      {"'a,b,c", ",", "''", false, {"'a,b,c"}},  // an unclosed quote takes the rest
      {"x[1,2,y", ",", "[]", false, {"x[1,2,y"}},
      {"size[(1,2)]:b|c", ",:|", "''[]()", false, {"size[(1,2)]", "b", "c"}},
      {"name['a,b'],n[a,b]", ",:|", "''[]()", false, {"name['a,b']", "n[a,b]"}},
      {"f{a,b},g(c,d)", ",", "[]{}()", false, {"f{a,b}", "g(c,d)"}},
      {"x[1,2],y", ",", "[]x", false, {"x[1,2]", "y"}},  // the odd last character is ignored
      {"x[1,2],y", ",", "", false, {"x[1", "2]", "y"}},
  };
  for (const TokenCase& c : cases) {
    util::TokenizeSpec spec;
    spec.text = c.text;
    spec.delimiters = c.delimiters;
    spec.quotePairs = c.quotes;
    spec.trim = true;
    spec.keepEmpty = c.keepEmpty;
    // The old content must be gone afterwards, so the list is replaced rather than extended.
    Strings out = {"stale"};
    util::TokenizeWith(out, spec);
    EXPECT_EQ(out, c.tokens) << c.text << " / " << c.quotes;
  }
}

TEST(StringUtil, TokenizeWithoutTrimKeepsBlanks) {
  Strings out;
  util::Tokenize(out, " a , b\t", ",", false);
  EXPECT_EQ(out, (Strings{" a ", " b\t"}));
}

TEST(StringUtil, TokenizeHandsTokensToTheCallback) {
  struct Seen {
    Strings tokens;
  } seen;
  // Captures nothing; its state arrives through the user pointer given to Tokenize.
  const auto callback = [](const std::string& token, Strings& out, void* user) {
    static_cast<Seen*>(user)->tokens.push_back(token);
    out.push_back("#" + token);  // the callback decides what the list gets
  };
  Strings out;
  util::Tokenize(out, "a,,b", ",", true, {}, callback, &seen);
  // The empty token between the two commas is dropped before the callback would see it.
  EXPECT_EQ(seen.tokens, (Strings{"a", "b"}));
  EXPECT_EQ(out, (Strings{"#a", "#b"}));
}

TEST(StringUtil, SplitBracket) {
  // The whole text stays the name when nothing precedes the bracket or no closing one follows it,
  // as in [x] and a]b[. Text after the closing bracket is dropped, so n[v]tail gives n and v.
  struct Case {
    std::string text, name, inner;
  } cases[] = {
      {"Sound[click]", "Sound", "click"},
      {"[x]", "[x]", ""},
      {"name[a[b]]", "name", "a[b]"},
      {"name", "name", ""},
      {"n[v]tail", "n", "v"},
      {"n[", "n[", ""},
      {"a]b[", "a]b[", ""},
      {"n[]", "n", ""},
      {"a [ b ] ", "a ", " b "},  // nothing is trimmed
  };
  for (const Case& c : cases) {
    // Preset so that a row expecting an empty text fails if an output is left unwritten.
    std::string name = "old", inner = "old";
    util::SplitBracket(c.text, name, inner, '[', ']');
    EXPECT_EQ(name, c.name) << c.text;
    EXPECT_EQ(inner, c.inner) << c.text;
  }
  // The output may be the input.
  std::string name = "key[value]", inner;
  // The input is also the first output, so inner must not be read from name after name has been
  // shortened to key.
  util::SplitBracket(name, name, inner, '[', ']');
  EXPECT_EQ(name, "key");
  EXPECT_EQ(inner, "value");
}

TEST(StringUtil, ParseRanges) {
  using R = util::Range;
  // Reversed bounds are swapped, so 8-6 gives 6 to 8. Blanks separate as well, so "1 - 3" is three
  // items and the lone minus reads as 0. Items with a second dash or a missing upper bound are
  // skipped, and too large numbers are clamped.
  struct Case {
    std::string text;
    std::vector<R> ranges;
  } cases[] = {
      {"1-3,5;8-6", {{1, 3}, {5, 5}, {6, 8}}},
      {"-2", {{-2, -2}}},
      {"1 - 3", {{1, 1}, {0, 0}, {3, 3}}},
      {"1-2-3,4", {{4, 4}}},
      {"4-,7", {{7, 7}}},
      {"", {}},
      {"a|2/10-12", {{0, 0}, {2, 2}, {10, 12}}},
      {"99999999999", {{INT_MAX, INT_MAX}}},
  };
  for (const Case& c : cases) {
    std::vector<R> out = {{9, 9}};
    util::ParseRanges(out, c.text);
    EXPECT_EQ(out, c.ranges) << c.text;
  }
}

// ---------------------------------------------------------------- numbers and times

TEST(StringFormat, FormatNumberGroupsDigits) {
  // The sign must not count as a digit when grouping, or -100000 would gain a comma right after
  // the minus. INT64_MIN has no positive counterpart in 64 bits, so it cannot simply be negated
  // first.
  struct Case {
    int64_t value;
    std::string text;
  } cases[] = {
      {0, "0"},
      {999, "999"},
      {1000, "1,000"},
      {1234567, "1,234,567"},
      {-1234, "-1,234"},
      {-999, "-999"},
      {-100000, "-100,000"},
      {1234567890123LL, "1,234,567,890,123"},
      {INT64_MIN, "-9,223,372,036,854,775,808"},
  };
  for (const Case& c : cases) EXPECT_EQ(util::FormatNumber(c.value), c.text);
  EXPECT_EQ(util::FormatNumber(INT32_MIN), "-2,147,483,648");
  EXPECT_EQ(util::FormatNumber(int32_t{2147483647}), "2,147,483,647");
}

TEST(StringFormat, NegativeNumberStyles) {
  util::SetNegativeNumberStyle(util::kNegativeTrailingMinus);
  EXPECT_EQ(util::FormatNumber(-1234), "1,234-");
  util::SetNegativeNumberStyle(util::kNegativeParentheses);
  EXPECT_EQ(util::FormatNumber(-1234), "(1,234)");
  EXPECT_EQ(util::FormatNumber(1234), "1,234");
  // Back to the leading minus, which the other number tests expect.
  util::SetNegativeNumberStyle(util::kNegativeLeadingMinus);
  EXPECT_EQ(util::FormatNumber(-1234), "-1,234");
}

// The second argument turns on the grouping by thousands; without it the digits are plain.
TEST(StringFormat, IntToString) {
  EXPECT_EQ(util::IntToString(1234567), "1234567");
  EXPECT_EQ(util::IntToString(-1234567, true), "-1,234,567");
  EXPECT_EQ(util::IntToString(0, true), "0");
}

TEST(StringFormat, ClockFormats) {
  // Fractions are cut, not rounded, and minutes below ten are padded with a blank: 75.9 gives "
  // 1:15".
  EXPECT_EQ(util::FormatClock(75.9f), " 1:15");
  EXPECT_EQ(util::FormatClock(65.0f), " 1:05");
  EXPECT_EQ(util::FormatClock(9.99f), " 0:09");
  EXPECT_EQ(util::FormatClock(600.0f), "10:00");
  EXPECT_EQ(util::FormatClock(6000.0f), "100:00");
  // Converting 1e20 straight to int would be undefined, so the value is held at the int range
  // first and both calls give the same text.
  EXPECT_EQ(util::FormatClock(1e20f), util::FormatClock(2147483647.0f));  // no overflow
  // The whole-second forms do not pad their first field. Below, 3725 is 1 * 3600 + 2 * 60 + 5,
  // hence 1:02:05.
  EXPECT_EQ(util::FormatMinSec(600), "10:00");
  EXPECT_EQ(util::FormatMinSec(65), "1:05");
  EXPECT_EQ(util::FormatHourMinSec(3725), "1:02:05");
  EXPECT_EQ(util::FormatHourMinSec(59), "0:00:59");
}

TEST(StringFormat, FormatStringCapsItsResult) {
  EXPECT_EQ(util::FormatString("%s=%d", "n", 5), "n=5");
  EXPECT_EQ(util::FormatString("%s", std::string(5000, 'x').c_str()), std::string(4095, 'x'));
}

TEST(StringUtil, IsNumber) {
  // A loose test of characters, not of a parsable value: "1.2.3" and a lone "-" pass, while "1e5"
  // and "+1" do not. Commas are accepted only on request and not in first place.
  struct Case {
    std::string text;
    bool trim, comma, number;
  } cases[] = {
      {"-1.5", false, false, true},
      {"1.2.3", false, false, true},
      {"-", false, false, true},
      {"1-2", false, false, false},
      {"", false, false, false},
      {"1,000", false, true, true},
      {",5", false, true, false},
      {"1,000", false, false, false},
      {" 12 ", false, false, false},
      {" 12 ", true, false, true},
      {"   ", true, false, false},
      {"1e5", false, false, false},
      {"+1", false, false, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(util::IsNumber(c.text, c.trim, c.comma), c.number) << "'" << c.text << "'";
}

TEST(StringUtil, StringReadings) {
  // The fallback applies to an empty text only. "abc" is not empty and reads as 0, and " 42x"
  // reads up to the first character that does not fit.
  EXPECT_EQ(util::StringToInt("", 7), 7);
  EXPECT_EQ(util::StringToInt(" 42x", 7), 42);
  EXPECT_EQ(util::StringToInt("-5", 7), -5);
  EXPECT_EQ(util::StringToInt("abc", 7), 0);
  // Values outside the int range are clamped to its nearest end instead of wrapping.
  EXPECT_EQ(util::StringToInt("99999999999"), INT_MAX);
  EXPECT_EQ(util::StringToInt("-99999999999"), INT_MIN);
  EXPECT_FLOAT_EQ(util::StringToFloat("", 1.5f), 1.5f);
  EXPECT_FLOAT_EQ(util::StringToFloat("2.5"), 2.5f);
  EXPECT_FLOAT_EQ(util::StringToFloat(".5"), 0.5f);
  EXPECT_FLOAT_EQ(util::StringToFloat("5."), 5.0f);
  EXPECT_FLOAT_EQ(util::StringToFloat("1e2"), 100.0f);
  EXPECT_FLOAT_EQ(util::StringToFloat(" -3.25abc"), -3.25f);
  // As with integers, unreadable text gives 0 and not the fallback 9.
  EXPECT_FLOAT_EQ(util::StringToFloat("x", 9.0f), 0.0f);
  EXPECT_FLOAT_EQ(util::StringToFloat("0x10"), 16.0f);
  EXPECT_TRUE(std::isinf(util::ReadDouble("1e999")));
}

// ---------------------------------------------------------------- other text tools

TEST(StringUtil, ReplaceAll) {
  // The search goes left to right and resumes after the inserted text, so "aaa" with aa to b gives
  // "ba". An empty search text changes nothing.
  struct Case {
    std::string text, from, to, result;
  } cases[] = {
      {"go $room/$room", "$room", "hall", "go hall/hall"},
      {"aXa", "a", "aa", "aaXaa"},  // a replacement holding from does not loop
      {"aaa", "aa", "b", "ba"},
      {"abc", "", "x", "abc"},
      {"abc", "b", "", "ac"},
  };
  // Copied by value, because ReplaceAll edits its first argument in place.
  for (Case c : cases) {
    util::ReplaceAll(c.text, c.from, c.to);
    EXPECT_EQ(c.text, c.result);
  }
}

TEST(StringUtil, IsTerminated) {
  char full[4] = {'a', 'b', 'c', 'd'};
  EXPECT_FALSE(util::IsTerminated(full, sizeof full, false));
  EXPECT_EQ(full[0], 'a');
  // With true as the last argument, an unterminated buffer is emptied by a NUL in its first byte;
  // the result is still false.
  EXPECT_FALSE(util::IsTerminated(full, sizeof full, true));
  EXPECT_EQ(full[0], '\0');
  char ended[4] = {'a', '\0', 'c', 'd'};
  EXPECT_TRUE(util::IsTerminated(ended, sizeof ended, true));
  EXPECT_EQ(ended[0], 'a');
  EXPECT_FALSE(util::IsTerminated(ended, 0, true));  // no bytes, nothing written
}

// ---------------------------------------------------------------- paths

TEST(PathUtil, MakePath) {
  // The folder is added only if the name has no slash, and the extension only if it has none yet.
  // A missing slash or dot is supplied in between, and an empty name gives an empty path.
  struct Case {
    std::string name, folder, extension, path;
  } cases[] = {
      {"intro", "ui/", "ui", "ui/intro.ui"},
      {"intro", "ui", ".ui", "ui/intro.ui"},
      {"a/b", "ui/", "ui", "a/b.ui"},
      {"intro.png", "ui/", "ui", "ui/intro.png"},
      {"", "ui/", "ui", ""},
      {"intro", "", "ui", "intro.ui"},
      {"intro", "ui/", "", "ui/intro"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(util::MakePath(c.name, c.folder, c.extension), c.path) << c.name << " " << c.folder;
}

TEST(PathUtil, PathParts) {
  // Extensions are cut to three letters, so jpeg gives jpe. A dot in a folder name does not count:
  // save/.local/pz2 has no extension. A path without a separator has the directory "./", while
  // /x.ogg has an empty one.
  struct Case {
    std::string path, ext, stripped, title, dir, file, lastDir;
  } cases[] = {
      {"Gfx/Rooms/Hall.PNG", "png", "gfx/rooms/hall", "Hall", "Gfx/Rooms", "Hall.PNG", "Rooms/Hall.PNG"},
      {"a\\b\\c.jpeg", "jpe", "a\\b\\c", "c", "a\\b", "c.jpeg", "b/c.jpeg"},
      {"README", "", "", "README", "./", "README", "README"},
      {"save/.local/pz2", "", "", "pz2", "save/.local", "pz2", ".local/pz2"},
      {"/x.ogg", "ogg", "/x", "x", "", "x.ogg", "/x.ogg"},
      {"dir/", "", "", "", "dir", "", "dir/"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(util::GetExtensionLower(c.path), c.ext) << c.path;
    // Gives an empty text when there is no extension, unlike StripExtension, which is why the next
    // check has two cases.
    EXPECT_EQ(util::StripExtensionLower(c.path), c.stripped) << c.path;
    // The case-keeping form differs only in case, and keeps a name without extension whole.
    EXPECT_EQ(util::ToLower(util::StripExtension(c.path)), c.stripped.empty() ? util::ToLower(c.path) : c.stripped)
        << c.path;
    EXPECT_EQ(util::GetFileTitle(c.path), c.title) << c.path;
    EXPECT_EQ(util::GetDirectory(c.path), c.dir) << c.path;
    EXPECT_EQ(util::GetFileName(c.path), c.file) << c.path;
    // Backslashes come out as slashes here, so a\b\c.jpeg gives b/c.jpeg, although GetDirectory
    // keeps them.
    EXPECT_EQ(util::GetLastDirAndFileName(c.path), c.lastDir) << c.path;
  }
}

}  // namespace
