/*
 * Builds keyword blocks byte by byte, loads them into Keywords and compares the values, the
 * failure reasons and the bytes saved again. The fixture's store puts itself in as the process's
 * one store, and Keywords follows that store for the current profile and for the choice between
 * chunked and flat form. Tests of the flat form therefore stay outside the fixture and bring their
 * own store, or none at all.
 */
#include "res/keywords.h"

#include <gtest/gtest.h>

#include <string>

#include "common/log_capture.h"
#include "common/temp_dir.h"
#include "res/chunk.h"
#include "res/game_rms_test_util.h"

using testing_util::LogCapture;
using testing_util::Bytes;
using testing_util::TempDir;
using testing_util::TestStore;
using testing_util::U32;

namespace {

// Lays out one keyword as it stands in a block: the name padded with zeros to 250 bytes, a
// four-byte value and, if flags is not negative, one flag byte. That makes 254 bytes in the
// version 0 form and 255 in version 1. The name must not exceed 250 characters, since the padding
// length is an unsigned subtraction.
std::string Entry(const std::string& name, int32_t value, int flags = -1) {
  std::string e = name + std::string(250 - name.size(), '\0') + U32(static_cast<uint32_t>(value));
  if (flags >= 0) e += static_cast<char>(flags);
  return e;
}

// Keywords inside a loaded store with one profile selected, in the chunked
// form unless asked otherwise.
struct KeywordsTest : ::testing::Test {
  // Members are built in the order they are declared: the folder must exist before the store takes
  // its path, and the store before kw refers into it. Destruction runs the other way.
  TempDir dir;
  TestStore store{dir.Path()};
  Keywords& kw = store.keywords;

  KeywordsTest() {
    // Adding a profile also selects it, so a test starts with "two", index 1, as the current
    // profile.
    store.Load();
    store.AddProfile("one", "", "");
    store.AddProfile("two", "", "");
  }

  bool LoadBytes(const std::string& bytes) {
    vfs::FileBuffer buffer;
    buffer.AssignCopy(bytes.data(), static_cast<uint32_t>(bytes.size()));
    return kw.Load(buffer);
  }
};

TEST_F(KeywordsTest, ExpressionsAndLevels) {
  EXPECT_TRUE(kw.IsSet("!absent", true, true));
  EXPECT_FALSE(kw.IsSet("absent", true, true));
  EXPECT_FALSE(kw.IsSet("", true, true));
  // The second argument picks the local set, and the last one adds to the old value instead of
  // replacing it. The counter is 2 here and 2 + 1 = 3 after the next call, so Test against 3 fails
  // first and then passes.
  kw.SetValue("lock", false, 2, false);
  EXPECT_FALSE(kw.Test("lock", 3, false, true));
  kw.SetValue("lock", false, 1, true);
  EXPECT_TRUE(kw.Test("lock", 3, false, true));
  EXPECT_FALSE(kw.Test("!lock", 3, false, true));
  // The exclamation mark turns the comparison round: 3 does not reach 4, so the negated test
  // holds.
  EXPECT_TRUE(kw.Test("!lock", 4, false, true));
  EXPECT_FALSE(kw.Test("", 0, true, true));
  // The local counter is asked first, then the global one.
  kw.SetValue("lock", true, 9, false);
  EXPECT_EQ(kw.GetValue("lock", true, true), 9);
  EXPECT_EQ(kw.GetValue("LOCK", false, true), 3) << "names ignore case";
  kw.Remove("lock", true, false);
  EXPECT_EQ(kw.GetValue("lock", true, true), 3);
}

TEST_F(KeywordsTest, NoNegativeClampsAtZero) {
  kw.SetValue("c", false, 2, false);
  // 2 - 5 gives -3 in a plain set. The same sum stops at 0 when Keywords is constructed with true.
  EXPECT_EQ(kw.SetValue("c", false, -5, true), -3);
  Keywords clamped(true);
  clamped.SetValue("c", false, 2, false);
  EXPECT_EQ(clamped.SetValue("c", false, -5, true), 0);
}

TEST_F(KeywordsTest, LocalSetFollowsTheCurrentProfile) {
  store.SelectProfile(0);
  kw.SetValue("a", true, 1, false);
  store.SelectProfile(1);
  EXPECT_EQ(kw.GetValue("a", true, false), 0);
  EXPECT_EQ(kw.LocalCount(), 0);
  // The index goes straight into the header because SelectProfile ignores one that has no profile.
  store.GetHeader().currentProfile = 9;  // no current profile: local work is ignored
  EXPECT_EQ(kw.SetValue("b", true, 1, false), 0);
  EXPECT_EQ(kw.LocalAt(0), nullptr);
  store.SelectProfile(0);
  // Exactly one entry shows that "b" was not put into this slot while no profile was current.
  ASSERT_EQ(kw.LocalCount(), 1);
  EXPECT_EQ(kw.LocalAt(0)->name, "a");
}

TEST_F(KeywordsTest, PartialClearKeepsFlaggedKeywords) {
  kw.SetValue("keep", false, 1, false);
  kw.SetValue("drop", false, 1, false);
  // Find returns the stored entry itself, so setting the flag here changes what Clear sees. Only a
  // full clear, with true, removes a flagged keyword.
  kw.Global().Find("keep")->flags = Keywords::kFlagKeep;
  Keywords::Clear(kw.Global(), false);
  EXPECT_EQ(kw.GetValue("keep", false, true), 1);
  EXPECT_EQ(kw.GetValue("drop", false, true), 0);
  Keywords::Clear(kw.Global(), true);
  EXPECT_EQ(kw.Global().Count(), 0);
}

TEST_F(KeywordsTest, RemoveSlotMovesLaterSlotsDown) {
  // Slot s holds the value s, so a value tells where its set came from. After slot 2 goes, slots 0
  // and 1 still read 0 and 1, slots 2 to 5 read 3 to 6, and slot 6 is empty.
  for (int s = 0; s < 7; ++s) kw.LocalSlot(s).Insert("k", new Keywords::KEYWORD_DATA{"k", s, 0});
  kw.RemoveSlot(2);
  for (int s = 0; s < 6; ++s) EXPECT_EQ(kw.LocalSlot(s).Find("k")->value, s < 2 ? s : s + 1) << s;
  EXPECT_EQ(kw.LocalSlot(6).Count(), 0);
  kw.RemoveSlot(7);  // ignored
}

// A version 0 entry has no flag byte. Saving writes version 1, the low byte of the first number,
// and gives the entry a flag byte of 0, so the block grows from 266 to 267 bytes.
TEST_F(KeywordsTest, VersionZeroBlockLoadsAndIsSavedAsVersionOne) {
  // The store read no file in the flat form, so the block holds no slots.
  ASSERT_TRUE(LoadBytes(U32(0x6B776400) + U32(1) + Entry("gate", 4) + U32(0x075DB389)));
  EXPECT_EQ(kw.GetValue("gate", false, true), 4);
  util::MemoryFile out;
  out.Open();
  ASSERT_TRUE(kw.Save(out));
  EXPECT_EQ(Bytes(out), U32(0x6B776401) + U32(1) + Entry("gate", 4, 0) + U32(0x075DB389));
}

// Names are compared without case, so "X" repeats "x". The repeat is dropped and the block as a
// whole still loads.
TEST_F(KeywordsTest, FirstOfTwoEqualNamesWins) {
  ASSERT_TRUE(LoadBytes(U32(0x6B776401) + U32(2) + Entry("x", 1, 0) + Entry("X", 2, 0) + U32(0x075DB389)));
  EXPECT_EQ(kw.GetValue("x", false, true), 1);
}

TEST_F(KeywordsTest, DamagedBlocksFailWithTheirReason) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* reason;
  };
  // The low byte of the first number is the version and the bytes above it mark the block, so 02
  // at the end is an unknown version while 65 before it is no keyword block. In "entry cut short"
  // the count of 2 needs 510 bytes and only 355 follow; such a count is refused as a whole, with
  // its own reason.
  const Case cases[] = {
      {"wrong end code", U32(0x6B776401) + U32(0) + U32(0x075DB388), "wrong end code"},
      {"no end code", U32(0x6B776401) + U32(1) + Entry("x", 1, 0), "end code missing"},
      {"version 2", U32(0x6B776402) + U32(0) + U32(0x075DB389), "unknown version"},
      {"wrong tag", U32(0x6B776501) + U32(0) + U32(0x075DB389), "not a keyword block"},
      {"no count", U32(0x6B776401) + "ab", "count missing"},
      {"entry cut short", U32(0x6B776401) + U32(2) + Entry("x", 1, 0) + Entry("y", 1, 0).substr(0, 100),
       "count larger than the block"},
      {"absurd count", U32(0x6B776401) + U32(0xFFFFFFFF) + Entry("x", 1, 0) + U32(0x075DB389),
       "count larger than the block"},
      {"too short", "kw", "block too short"},
  };
  // One Keywords object takes the cases in turn, so a reason left over from the case before would
  // show up as a mismatch.
  for (const Case& c : cases) {
    EXPECT_FALSE(LoadBytes(c.bytes)) << c.name;
    EXPECT_STREQ(kw.GetLoadError(), c.reason) << c.name;
  }
  ASSERT_TRUE(LoadBytes(U32(0x6B776401) + U32(0) + U32(0x075DB389)));
  EXPECT_STREQ(kw.GetLoadError(), "") << "a good block clears the reason";
}

// Without a store the block is read in the flat form, with the local sets.
TEST(KeywordsForms, AFlatBlockWithoutItsSevenLocalSetsFails) {
  // A store left over from another test could switch the block to the chunked form, which has no
  // local sets to count.
  ASSERT_EQ(GameRMS::Instance(), nullptr);
  Keywords flat(false);
  vfs::FileBuffer buffer;
  // An empty global set, then a set count of 6 where the flat form requires 7, then the right end
  // code, so nothing but the set count is at fault.
  const std::string bytes = U32(0x6B776401) + U32(0) + U32(6) + U32(0x075DB389);
  buffer.AssignCopy(bytes.data(), static_cast<uint32_t>(bytes.size()));
  EXPECT_FALSE(flat.Load(buffer));
  EXPECT_STREQ(flat.GetLoadError(), "not seven local sets");
}

TEST_F(KeywordsTest, NameWithoutTerminatorIsReadWithinItsField) {
  // The name fills its field with no zero at the end. A read that ran on to the next zero would
  // take the first byte of the value, 5, into the name.
  const std::string full(250, 'n');
  ASSERT_TRUE(LoadBytes(U32(0x6B776401) + U32(1) + full + U32(5) + '\0' + U32(0x075DB389)));
  ASSERT_EQ(kw.Global().Count(), 1);
  EXPECT_EQ(kw.Global().GetAt(0)->name, full);
}

TEST(KeywordsForms, FlatFormCarriesEveryLocalSetAndChunkedFormOnlyTheGlobalOne) {
  TempDir dir;
  TestStore flat(dir.Path(), false);
  flat.Load();
  flat.AddProfile("p", "", "");
  flat.keywords.SetValue("g", false, 1, false);
  flat.keywords.SetValue("l", true, 2, false);
  util::MemoryFile out;
  out.Open();
  ASSERT_TRUE(flat.keywords.Save(out));
  // Block mark, count, one global entry, the number of local sets, slot 0 with its count and one
  // entry, six empty slots of one count each, and the end code: 554 bytes.
  EXPECT_EQ(out.GetSize(), 4 + 4 + 255 + 4 + (4 + 255) + 6 * 4 + 4u);
  util::MemoryFile local;
  local.Open();
  ASSERT_TRUE(flat.keywords.SaveLocal(local, 0));
  EXPECT_EQ(local.GetSize(), 0u) << "the flat form has no local blocks";

  // The form is looked up when saving, so the same keywords now come out as two blocks of 267
  // bytes, one global and one for the profile. The file local can be used again because the first
  // SaveLocal left it empty.
  flat.SetChunked(true);
  util::MemoryFile chunked;
  chunked.Open();
  ASSERT_TRUE(flat.keywords.Save(chunked));
  EXPECT_EQ(chunked.GetSize(), 4 + 4 + 255 + 4u);
  ASSERT_TRUE(flat.keywords.SaveLocal(local, 0));
  EXPECT_EQ(local.GetSize(), 4 + 4 + 255 + 4u);
}

TEST_F(KeywordsTest, DumpListsKeywordsSortedWithoutRegardToCase) {
  kw.SetValue("beta", false, 2, false);
  kw.SetValue("Alpha", false, 1, false);
  kw.SetValue("mine", true, 5, false);
  LogCapture log;
  kw.Dump();
  // The heading lines are filled with spaces to the 75 columns of the rules: 24 characters and 51
  // spaces at the start, 22 and 53 at the end.
  const std::vector<std::string> expected = {
      std::string(75, '='),
      "= START LOGGING KEYWORDS" + std::string(75 - 24, ' '),
      std::string(75, '-'),
      " ",
      "GLOBAL KEYWORDS:",
      "   -> Alpha   :: 1",
      "   -> beta   :: 2",
      " ",
      "LOCAL KEYWORDS:",
      "   -> mine   :: 5",
      " ",
      std::string(75, '-'),
      "= END LOGGING KEYWORDS" + std::string(75 - 22, ' '),
      std::string(75, '='),
  };
  // Lines held back before the capture began come first.
  const auto& lines = log.Lines();
  // Must stop the test if it fails: the subtraction below is unsigned and would wrap with fewer
  // lines than expected.
  ASSERT_GE(lines.size(), expected.size());
  const size_t first = lines.size() - expected.size();
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(lines[first + i].level, static_cast<uint32_t>(MSG_COMMENT));
    EXPECT_NE(lines[first + i].text.find(expected[i]), std::string::npos) << i << ": " << lines[first + i].text;
  }
}

}  // namespace
