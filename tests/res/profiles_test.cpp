/*
 * Checks how the store manages its seven profile slots: which names it takes, what adding,
 * selecting and deleting do to the current index, and how per-profile values, flags and text
 * fields keep to their bounds. Refusals show up as error codes that TestStore collects or as lines
 * in the captured log. AddProfile appends and selects in one step, so tests that need another
 * current profile select it afterwards.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/log_capture.h"
#include "common/temp_dir.h"
#include "res/game_rms.h"
#include "res/game_rms_test_util.h"

using testing_util::LogCapture;
using testing_util::TempDir;
using testing_util::TestStore;

namespace {

struct ProfilesTest : ::testing::Test {
  TempDir dir;
  TestStore store{dir.Path()};

  ProfilesTest() { store.Load(); }

  // An ASSERT in a helper leaves only the helper: if an add fails, the test is marked as failed
  // but its body still runs on.
  void Add(std::initializer_list<const char*> names) {
    for (const char* n : names) ASSERT_TRUE(store.AddProfile(n, "english", ""));
  }
};

TEST_F(ProfilesTest, NameChecks) {
  // Gives the duplicate checks below a name to collide with.
  Add({"anna"});
  struct Case {
    std::string name;
    bool valid;
    int error;
  };
  // The codes tell the reasons apart: 12 for an empty name, 13 for one that is too long, 14 for
  // one with nothing but blanks, and 15 for one already taken. Blanks at the ends and letter case
  // are disregarded before the comparison, so " Anna " collides with "anna". The longest valid
  // name has 248 bytes.
  const Case cases[] = {
      {"", false, 12},
      {"  ", false, 14},
      {"\t\r\n\v\f", false, 14},
      {"\xFF\xFF", false, 14},
      {" Anna ", false, 15},
      {"\tANNA", false, 15},
      {"Anna Lee", true, 0},
      {std::string(248, 'x'), true, 0},
      {std::string(249, 'x'), false, 13},
  };
  for (const Case& c : cases) {
    // Emptied for each case so that a refusal can be held to exactly one error.
    store.errors.clear();
    EXPECT_EQ(store.IsValidName(c.name), c.valid) << "[" << c.name << "]";
    if (!c.valid) {
      ASSERT_EQ(store.errors.size(), 1u) << c.name;
      EXPECT_EQ(store.errors[0], c.error) << c.name;
    }
  }
  EXPECT_TRUE(store.ProfileNameExists("ANNA"));
  // ProfileNameExists ignores case but does not trim; the trimming belongs to the validity check.
  EXPECT_FALSE(store.ProfileNameExists(" anna"));
  // Wide names are checked in their UTF-8 form: 83 two-byte letters are 166
  // bytes, 125 of them 250.
  EXPECT_TRUE(store.IsValidNameW(std::u16string(83, u'\u00e9')));
  store.errors.clear();
  // 125 letters would fit if letters were counted, but their 250 bytes exceed the limit of 248.
  EXPECT_FALSE(store.IsValidNameW(std::u16string(125, u'\u00e9')));
  EXPECT_EQ(store.errors, std::vector<int>{13});
  EXPECT_FALSE(store.IsValidNameW(u" anna "));
  EXPECT_TRUE(store.ProfileNameExistsW(u"Anna"));
}

TEST_F(ProfilesTest, AnEighthProfileIsRefusedAndChangesNothing) {
  Add({"p0", "p1", "p2", "p3", "p4", "p5", "p6"});
  // Index 2 is neither the first nor the last added, so a refused add that moved the selection
  // would be noticed.
  store.SelectProfile(2);
  LogCapture log;
  EXPECT_FALSE(store.AddProfile("p7", "english", ""));
  EXPECT_TRUE(log.Contains("Unable to add a profile.. delete one first!", MSG_WARNING));
  EXPECT_EQ(store.GetProfileCount(), 7);
  EXPECT_EQ(store.GetProfileName(), "p2");
}

// A name of 250 characters is refused, and so is a third argument of that length. Both must be
// checked before the count or the selection changes.
TEST_F(ProfilesTest, RefusedAddKeepsTheCurrentProfile) {
  Add({"first", "second"});
  store.SelectProfile(0);
  EXPECT_FALSE(store.AddProfile(std::string(250, 'n'), "english", ""));
  EXPECT_FALSE(store.AddProfile("ok", "english", std::string(250, 't')));
  EXPECT_EQ(store.GetProfileCount(), 2);
  EXPECT_EQ(store.GetProfileName(), "first");
}

TEST_F(ProfilesTest, AddingSelectsTheNewProfileAndLogsIt) {
  LogCapture log;
  ASSERT_TRUE(store.AddProfile("Zoe", "german", "LOC"));
  // The space after the bracket is part of the logged text.
  EXPECT_TRUE(log.Contains("Adding profile Zoe [ german] to index 0", MSG_COMMENT));
  EXPECT_EQ(store.GetProfileName(), "Zoe");
  EXPECT_EQ(std::string(store.GetCurrentProfile()->language), "german");
}

TEST_F(ProfilesTest, CheatProfileNameIsASettingMatchedAsAPrefixAndNeverLogged) {
  // A static setting: it applies to the whole process and holds until the next call, not just for
  // this store.
  GameRMS::SetCheatProfileName("letmein42x");
  LogCapture log;
  ASSERT_TRUE(store.AddProfile("LetMeIn42X the great", "english", ""));
  EXPECT_TRUE(store.IsCheatProfile());
  // Neither the setting's spelling nor the one typed as a name may reach the log; the line checked
  // next shows asterisks in their place.
  EXPECT_FALSE(log.Contains("letmein42x"));
  EXPECT_FALSE(log.Contains("LetMeIn42X"));
  EXPECT_TRUE(log.Contains("Adding profile ******** [ english] to index 0"));
  // The whole setting must stand at the start of the name, so a name shorter than the setting
  // cannot match.
  ASSERT_TRUE(store.AddProfile("letmein", "english", ""));
  EXPECT_FALSE(store.IsCheatProfile()) << "only the first part of the code";

  GameRMS::SetCheatProfileName("");
  ASSERT_TRUE(store.AddProfile("letmein42x", "english", ""));
  EXPECT_FALSE(store.IsCheatProfile()) << "an empty setting switches cheat profiles off";
  GameRMS::SetCheatProfileName("let_me_win_now");
  EXPECT_EQ(GameRMS::CheatProfileName(), "let_me_win_now");
}

TEST_F(ProfilesTest, CheatFlagNeedsPermissionAndAProfile) {
  struct Allowing : TestStore {
    using TestStore::TestStore;
    bool AllowCheatFlag() override { return true; }
  };
  EXPECT_FALSE(store.SetCheatFlag(true));
  TempDir other;
  Allowing allowing(other.Path());
  allowing.Load();
  EXPECT_FALSE(allowing.SetCheatFlag(true)) << "no current profile";
  ASSERT_TRUE(allowing.AddProfile("x", "", ""));
  EXPECT_TRUE(allowing.SetCheatFlag(true));
  EXPECT_TRUE(allowing.IsCheatProfile());
  // The result says whether the change was accepted, not what the flag now is, so clearing the
  // flag returns true as well.
  EXPECT_TRUE(allowing.SetCheatFlag(false));
  EXPECT_FALSE(allowing.IsCheatProfile());
}

TEST_F(ProfilesTest, DeletingProfiles) {
  struct Case {
    int current;
    int deleted;
    int expectCurrent;
    std::vector<std::string> left;
  };
  // With three profiles: deleting the current one moves the selection one down, which from 0 gives
  // -1, no current profile. Deleting a later one leaves the index alone. Deleting an earlier one
  // lowers it, so that "c" stays selected while it moves from 2 to 1.
  const Case cases[] = {
      {0, 0, -1, {"b", "c"}},
      {1, 2, 1, {"a", "b"}},
      {2, 1, 1, {"a", "c"}},
      {1, 1, 0, {"a", "c"}},
  };
  for (const Case& c : cases) {
    TempDir d;
    TestStore s(d.Path());
    s.Load();
    for (const char* n : {"a", "b", "c"}) ASSERT_TRUE(s.AddProfile(n, "", ""));
    // Each slot's keyword holds the slot's first index, which matches the letter of its profile:
    // "c" is 2. The check below turns the letter back into that number to show that names and
    // keywords moved together.
    for (int i = 0; i < 3; ++i) s.keywords.LocalSlot(i).Insert("mine", new Keywords::KEYWORD_DATA{"mine", i, 0});
    s.SelectProfile(c.current);
    LogCapture log;
    s.DeleteProfile(c.deleted);
    EXPECT_TRUE(log.Contains("Deleting profile " + std::to_string(c.deleted) + ", 2 profiles left", MSG_COMMENT));
    EXPECT_EQ(s.GetCurrentIndex(), c.expectCurrent);
    ASSERT_EQ(s.GetProfileCount(), 2);
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(s.GetProfileNameAt(i), c.left[i]);
      // The framework's hook moved the keywords along with the slots.
      EXPECT_EQ(s.keywords.LocalSlot(i).Find("mine")->value, c.left[i][0] - 'a');
    }
    // The slot that fell outside the profiles keeps nothing.
    const auto& last = s.GetSlot(2);
    // Looks at the slot as raw bytes, so leftovers in any field or in the padding would count, not
    // just a leftover name.
    const auto* bytes = reinterpret_cast<const unsigned char*>(&last);
    size_t nonZero = 0;
    for (size_t i = 0; i < sizeof(last); ++i) nonZero += bytes[i] != 0;
    EXPECT_EQ(nonZero, 0u);
  }
}

TEST_F(ProfilesTest, InvalidIndicesAreLoggedAndIgnored) {
  Add({"a"});
  LogCapture log;
  // With one profile, index 1 is the first invalid one.
  store.SelectProfile(1);
  store.DeleteProfile(-1);
  EXPECT_EQ(log.Count("Invalid profile ID "), 2u);
  EXPECT_EQ(store.GetProfileCount(), 1);
  EXPECT_EQ(store.GetProfileNameAt(1), "");
  EXPECT_EQ(store.GetProfileNameAt(-1), "");
}

TEST_F(ProfilesTest, ProfileValuesOutsideTheTableReadZeroAndAreIgnored) {
  EXPECT_EQ(store.GetProfileValue(0), 0) << "no profile";
  store.SetProfileValue(0, 5);
  Add({"a"});
  // The table has 3000 values, so 2999 is the last valid index; 3000 and -1 lie just outside it at
  // either end.
  store.SetProfileValue(2999, 8);
  store.SetProfileValue(3000, 9);
  store.SetProfileValue(-1, 9);
  EXPECT_EQ(store.GetProfileValue(2999), 8);
  EXPECT_EQ(store.GetProfileValue(3000), 0);
  EXPECT_EQ(store.GetProfileValue(-1), 0);
  EXPECT_EQ(store.GetCurrentProfile()->words[0], 0u) << "nothing written past the table";
}

TEST_F(ProfilesTest, LanguageIsCutTo249Characters) {
  struct Listener : GameRMS::Hooks {
    void LanguageChanged(const std::string& name) override { told = name; }
    std::string told;
  } hooks;
  std::string& told = hooks.told;
  GameRMS::SetHooks(&hooks);
  store.SetLanguage(std::string(300, 'l'));
  // The hooks object lives on this test's stack, so the static pointer to it must be cleared
  // before the test returns.
  GameRMS::SetHooks(nullptr);
  // The 250-byte field keeps 249 characters and a terminator, while the listener was told the full
  // name of 300.
  EXPECT_EQ(store.GetLanguage(), std::string(249, 'l'));
  EXPECT_EQ(told.size(), 300u);
}

TEST_F(ProfilesTest, FullScreenPerProfileWhenTheStoreAsks) {
  struct PerProfile : TestStore {
    using TestStore::TestStore;
    bool SettingsPerProfile() override { return true; }
  };
  TempDir d;
  PerProfile s(d.Path());
  s.Load();
  EXPECT_TRUE(s.IsFullscreen()) << "the header's flag without a profile";
  ASSERT_TRUE(s.AddProfile("a", "", ""));
  // A new profile starts with its flag clear, so merely adding one changes the answer from on to
  // off.
  EXPECT_FALSE(s.IsFullscreen()) << "the new profile's own flag";
  s.SetFullscreen(true);
  EXPECT_TRUE(s.IsFullscreen());
  EXPECT_EQ(s.GetCurrentProfile()->flags & GameRMS::kProfileFullscreen, GameRMS::kProfileFullscreen);
  s.SetFullscreen(false);
  // The header's flag was on at the start. It is off now, so it follows the setting even when the
  // answer is read from the profile.
  EXPECT_EQ(s.GetHeader().flags & GameRMS::kFlagFullscreen, 0u);
  store.SetFullscreen(false);
  EXPECT_FALSE(store.IsFullscreen());
}

TEST_F(ProfilesTest, NamesFromAFileWithoutTerminatorStayInTheirField) {
  Add({"a"});
  // Fills whole fields, 250 bytes with no zero, which the store's own setters do not produce.
  // Every reader must stop at the end of the field, so the strings come back with exactly 250
  // characters, and the name comparison is bounded as well.
  std::memset(store.GetSlot(0).name, 'q', GameRMS::kFieldSize);
  std::memset(store.GetSlot(0).language, 'r', GameRMS::kFieldSize);
  std::memset(store.GetHeader().language, 's', GameRMS::kFieldSize);
  EXPECT_EQ(store.GetProfileName(), std::string(250, 'q'));
  EXPECT_EQ(store.GetLanguage(), std::string(250, 's'));
  EXPECT_TRUE(store.ProfileNameExists(std::string(250, 'Q')));
}

}  // namespace
