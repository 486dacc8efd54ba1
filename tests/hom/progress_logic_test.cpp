// Complex logic over the record store's keywords, and the saved blocks of the
// action triggers and sequences with their refusals.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/file_io.h"
#include "common/log_capture.h"
#include "common/temp_dir.h"
#include "data_fixture.h"
#include "hom/data/action_data.h"
#include "hom/data/goal_data.h"
#include "hom/play/action/hom_action_answers.h"
#include "hom/play/action/hom_action_complexlogic.h"
#include "hom/play/action/hom_action_sequence.h"
#include "hom/play/action/hom_action_trigger.h"
#include "hom/play/action/hom_progress_calls.h"
#include "hom/play/hom_state_services.h"
#include "res/vfs.h"

namespace progress_logic_test {

using hom::HOMActionComplexLogic;

// Complex logic and the block readers are tested here without any room. The trigger and sequence
// managers outlive each test, so they are emptied before the base class takes its data tables
// down.
class ProgressLogic : public data_test::TableTest {
 protected:
  void TearDown() override {
    hom::ActionTriggerManager::Instance().Reset();
    hom::ActionSequenceManager::Instance().Reset();
    data_test::TableTest::TearDown();
  }
  testing_util::TempDir dir_;
};

TEST_F(ProgressLogic, ExpressionsReadLeftToRightWithCaretAsOrAndComparisons) {
  data_test::KeywordStore store(dir_.Path());
  // The number in brackets is the keyword's count, so c stands at 3.
  store.Set("a, c[3]");
  // A name on the right of a comparison stands for that keyword's value: c equals itself and is
  // above a. isequal and contains ignore case, and contains with an empty text is false. room[]
  // has no room to ask here and is false as well.
  struct Case {
    const char* expression;
    bool holds;
  } cases[] = {
      {"", false},
      {"keyword[a] | keyword[b] & keyword[c]", true},
      {"keyword[a] ^ keyword[b] & keyword[c]", true},
      {"keyword[b] | keyword[a] & keyword[zz]", false},  // (b | a) & zz
      {"keyword[c] >= 3", true},
      {"keyword[c] > 3", false},
      {"keyword[c] = c", true},
      {"keyword[c] > a", true},
      {"keyword[a] > c", false},
      {"!keyword[b] & (keyword[a] | keyword[b])", true},
      {"isequal[Hall:hall] & contains[Lantern:ANT]", true},
      {"contains[:x]", false},
      {"room[Hall]", false},
      {"checkpoint_status[nothing]", false},
  };
  for (const Case& c : cases) EXPECT_EQ(HOMActionComplexLogic::Evaluate(c.expression, nullptr), c.holds) << c.expression;
}

TEST_F(ProgressLogic, BadDataAndUnknownFunctionsAreLoggedAndFalse) {
  data_test::KeywordStore store(dir_.Path());
  testing_util::LogCapture log;
  // Two lines are logged, one for the cause and one that quotes the whole expression, so the
  // faulty row can be found in the data.
  EXPECT_FALSE(HOMActionComplexLogic::Evaluate("nosuch[x] | keyword[a]", nullptr));
  EXPECT_TRUE(log.Contains("Unknown logic type 'nosuch' !!", MSG_BADDATA));
  EXPECT_TRUE(log.Contains("Syntax error in expression: nosuch[x] | keyword[a]", MSG_BADDATA));
  // Clears the earlier lines, so the next check cannot be met by them.
  log.Clear();
  EXPECT_FALSE(HOMActionComplexLogic::Evaluate("rotation[lever]", nullptr));
  EXPECT_TRUE(log.Contains("Bad data from expression: rotation[lever]", MSG_BADDATA));
  // Pins the number of registered functions; adding or removing one has to be matched here.
  EXPECT_EQ(hom::HOMActionComplexLogicManager::Instance().Count(), 29);
}

TEST_F(ProgressLogic, TheKeywordConditionsReachComplexLogicThroughTheirPrefix) {
  data_test::KeywordStore store(dir_.Path());
  store.Set("door_open");
  hom::HOMActionAnswers answers;
  // The store reaches complex logic through these hooks, so they must be in place before the first
  // "%c:" condition. The answers object is local and is uninstalled at the end for that reason.
  hom::HOMActionHooks::Install(&answers);
  EXPECT_TRUE(store.TestKeywords("%c:keyword[door_open] & !keyword[gone]", false, nullptr));
  EXPECT_FALSE(store.TestKeywords("%c:keyword[gone]", false, nullptr));
  // A dangling operator is a term missing from the condition: a syntax
  // error with its line, never true.
  for (const char* condition : {"%c:isequal[a:a] &", "%c:isequal[a:a] |", "%c:(isequal[a:a] |)"}) {
    testing_util::LogCapture log;
    EXPECT_FALSE(store.TestKeywords(condition, false, nullptr)) << condition;
    // The log quotes the expression without its "%c:", so three characters are skipped for the
    // comparison.
    EXPECT_TRUE(log.Contains(std::string("Syntax error in expression: ") + (condition + 3), MSG_BADDATA)) << condition;
  }
  testing_util::LogCapture log;
  // A bare "%" leads to the store's own keyword logic, which words its complaint differently and
  // also leaves the prefix out.
  EXPECT_FALSE(store.TestKeywords("%door_open&", false, nullptr));
  EXPECT_TRUE(log.Contains("Invalid logic syntax in door_open&", MSG_BADDATA));
  hom::HOMActionHooks::Uninstall(&answers);
}

// The in-game state as complex logic asks it: the global hint it picks.
class PickingState : public hom::HOMStateServices {
 public:
  // The game state is ignored and the pointer handed back as it is; null means that no hint is
  // picked.
  const hom::GlobalHintInfo* PickGlobalHint(HOMGameState*) override { return picked; }
  const hom::GlobalHintInfo* picked = nullptr;
};

TEST_F(ProgressLogic, GlobalHintAnswersTheHintTheStatePicksByItsPlaceOrName) {
  data_test::KeywordStore store(dir_.Path());
  Write("infos/globalhints.lua", R"(GlobalHints = { { Hint = "HINT_DIG" }, { Hint = "HINT_UNLOCK" },
                                                  { Hint = "HINT_READ" } })");
  hom::GlobalHintData* table = hom::GlobalHintData::Instance();
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(table->GetHintCount(), 3);
  PickingState state;
  hom::HOMStateServices::Install(&state);
  // The function's value is the hint's place counted from 1, or 0 without a hint. With HINT_UNLOCK
  // picked it is 2, so it is below HINT_READ at 3. A name in brackets keeps that value only if it
  // is the picked hint, so the bracketed HINT_UNLOCK still equals 2 while HINT_DIG gives 0.
  struct Case {
    const char* expression;
    bool withHint;  // the state picks HINT_UNLOCK, else nothing
    bool holds;
  } cases[] = {
      {"globalhint", true, true},
      {"globalhint = 2", true, true},
      {"globalhint = hint_unlock", true, true},
      {"globalhint = HINT_READ", true, false},
      {"globalhint < HINT_READ", true, true},
      {"globalhint = HINT_GONE", true, false},  // a hint the table lacks is 0
      {"globalhint[HINT_UNLOCK]", true, true},
      {"globalhint[HINT_DIG]", true, false},
      {"globalhint[HINT_UNLOCK] = HINT_UNLOCK", true, true},
      {"globalhint", false, false},
      {"globalhint = 0", false, true},
  };
  for (const Case& c : cases) {
    // GetHintAt counts from 0, unlike the places in the expressions: index 1 is HINT_UNLOCK, whose
    // place is 2.
    state.picked = c.withHint ? table->GetHintAt(1) : nullptr;
    EXPECT_EQ(HOMActionComplexLogic::Evaluate(c.expression, nullptr), c.holds) << c.expression << " " << c.withHint;
  }
  hom::HOMStateServices::Uninstall(&state);
}

// The goal manager and the registry of open minigames are not part of the
// game yet: their tests answer 0 and say so once each.
TEST_F(ProgressLogic, TestsWithoutTheirSourceAnswerZeroAndSaySoOnce) {
  data_test::KeywordStore store(dir_.Path());
  testing_util::LogCapture log;
  const std::pair<const char*, const char*> tests[] = {{"goalstart", "goal manager"},
                                                       {"goaldone", "goal manager"},
                                                       {"goalsetstart", "goal manager"},
                                                       {"goalsetdone", "goal manager"},
                                                       {"minigame", "registry of open minigames"}};
  for (const auto& [name, source] : tests) {
    // Three rounds with two evaluations each ask the function six times, and the count below still
    // allows a single log line.
    for (int i = 0; i < 3; ++i) {
      EXPECT_FALSE(HOMActionComplexLogic::Evaluate(std::string(name) + "[x]", nullptr));
      // Proves that the answer is a real 0. A refused expression would be false here too.
      EXPECT_TRUE(HOMActionComplexLogic::Evaluate(std::string(name) + "[x] = 0", nullptr));
    }
    EXPECT_EQ(log.Count("Complex logic '" + std::string(name) + "' has no " + source + " to ask yet; it answers 0"), 1u)
        << name;
  }
}

// Builds a saved block with one trigger: eight bytes of head that end in the count, a length byte,
// the name with its closing zero, and four bytes of tail. The length is passed apart from the
// name, so that a test chooses it directly.
std::vector<uint8_t> TriggerBlock(const std::string& name, uint8_t length) {
  std::vector<uint8_t> bytes = {0x00, 0x54, 0x41, 0x48, 1, 0, 0, 0, length};
  bytes.insert(bytes.end(), name.begin(), name.end());
  bytes.push_back(0);
  for (uint8_t b : {0x47, 0x45, 0x41, 0x48}) bytes.push_back(b);
  return bytes;
}

TEST_F(ProgressLogic, TriggerNamesUpTo249BytesLoadAndALengthOf250FailsTheRead) {
  const std::string long249(249, 't');
  // Three rows are written and two are kept: the table draws the same line as the block reader,
  // 249 bytes accepted and 250 refused.
  Write("infos/action_triggers.lua", "ActionTriggers = {\n { Name = '" + long249 +
                                         "', Action = 'x' },\n { Name = '" + std::string(250, 'u') +
                                         "', Action = 'x' },\n { Name = 'short', Action = 'x' } }\n");
  data_test::KeywordStore store(dir_.Path());
  EXPECT_EQ(hom::ActionTriggerData::Instance()->Count(), 2) << "a name of 250 bytes is refused";
  hom::ActionTriggerManager& triggers = hom::ActionTriggerManager::Instance();
  for (const char* name : {"short", "short"}) triggers.Prime(name);
  EXPECT_EQ(triggers.GetList(0).size(), 1u);

  std::vector<uint8_t> good = TriggerBlock(long249, 249);
  vfs::FileBuffer buffer;
  buffer.SetBorrowed(good.data(), static_cast<uint32_t>(good.size()));
  ASSERT_TRUE(triggers.ReadProfile(buffer, 0));
  // One entry, and it is the long name: reading a profile replaces its list, so 'short' is gone.
  ASSERT_EQ(triggers.GetList(0).size(), 1u);
  EXPECT_EQ(triggers.GetList(0)[0]->name, long249);

  testing_util::LogCapture log;
  std::vector<uint8_t> bad = TriggerBlock(std::string(250, 'u'), 250);
  buffer.SetBorrowed(bad.data(), static_cast<uint32_t>(bad.size()));
  EXPECT_FALSE(triggers.ReadProfile(buffer, 0));
  EXPECT_TRUE(log.Contains("Error reading action trigger length 250, too long!!", MSG_FATAL));

  util::MemoryFile file;
  file.Open();
  triggers.Prime(long249);
  ASSERT_TRUE(triggers.WriteProfile(file, 0));
  // Writing that single trigger gives the same size as the block built by hand: 8 + 1 + 249 + 1 +
  // 4 = 263 bytes.
  EXPECT_EQ(file.GetSize(), good.size());
}

// A deleted profile's triggers go, and every later profile's move down one
// place with it, as the profiles themselves do.
TEST_F(ProgressLogic, DeletingAProfileMovesTheLaterProfilesTriggersDownByOne) {
  Write("infos/action_triggers.lua",
        "ActionTriggers = { { Name = 'ann', Action = 'x' }, { Name = 'bob', Action = 'x' },"
        " { Name = 'cat', Action = 'x' }, { Name = 'cow', Action = 'x' } }\n");
  data_test::KeywordStore store(dir_.Path());
  hom::ActionTriggerManager& triggers = hom::ActionTriggerManager::Instance();
  const auto names = [&](int profile) {
    std::string out;
    for (const hom::ActionTriggerInfo* t : triggers.GetList(profile)) out += (out.empty() ? "" : ",") + t->name;
    return out;
  };
  // Puts the same three lists back before each case. They are loaded as saved blocks because
  // ReadProfile takes a profile number, which Prime does not.
  const auto fill = [&] {
    triggers.ClearAll();
    const std::vector<std::vector<std::string>> lists = {{"ann"}, {"bob"}, {"cat", "cow"}};
    for (size_t p = 0; p < lists.size(); ++p) {
      std::vector<uint8_t> block = {0x00, 0x54, 0x41, 0x48, static_cast<uint8_t>(lists[p].size()), 0, 0, 0};
      for (const std::string& name : lists[p]) {
        block.push_back(static_cast<uint8_t>(name.size()));
        block.insert(block.end(), name.begin(), name.end());
        block.push_back(0);
      }
      for (uint8_t b : {0x47, 0x45, 0x41, 0x48}) block.push_back(b);
      vfs::FileBuffer buffer;
      buffer.SetBorrowed(block.data(), static_cast<uint32_t>(block.size()));
      ASSERT_TRUE(triggers.ReadProfile(buffer, static_cast<int>(p)));
    }
    ASSERT_EQ(names(2), "cat,cow");
  };
  struct Case {
    const char* what;
    int deleted;
    // Deleting profile 0 moves "bob" to 0 and "cat,cow" to 1. A number outside the valid range, on
    // either side, must leave the lists alone.
    std::vector<std::string> after;  // profiles 0 to 3
  };
  const Case cases[] = {
      {"the first", 0, {"bob", "cat,cow", "", ""}},
      {"the second", 1, {"ann", "cat,cow", "", ""}},
      {"the third", 2, {"ann", "bob", "", ""}},
      {"the last place", hom::ActionTriggerManager::kProfiles - 1, {"ann", "bob", "cat,cow", ""}},
      {"one past the last", hom::ActionTriggerManager::kProfiles, {"ann", "bob", "cat,cow", ""}},
      {"a negative one", -1, {"ann", "bob", "cat,cow", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // An ASSERT inside the lambda only leaves the lambda. This wrapper makes a failed fill end the
    // test too.
    ASSERT_NO_FATAL_FAILURE(fill());
    // Through the block the framework plugs into the profile store.
    hom::HOMTriggerBlock::Instance().RemoveSlot(c.deleted);
    for (int p = 0; p < 4; ++p) EXPECT_EQ(names(p), c.after[static_cast<size_t>(p)]) << "profile " << p;
    // Nothing lies behind the last profile to move into it, so after a deletion it has to be empty
    // and not a copy of its old content.
    EXPECT_EQ(names(hom::ActionTriggerManager::kProfiles - 1), "");
  }
}

TEST_F(ProgressLogic, TheSequenceBlockRefusesItsBadFormsAndDropsEntriesOutsideTheProfiles) {
  Write("infos/action_sequence.lua", "ActionSequence = { { Name = 'seq', Action = 'x' } }\n");
  Write("infos/room.lua", "Room = { { Name = 'hall', File = 'rooms/hall' } }\n");
  // Appends one saved sequence: both names with a two-byte length that includes the closing zero,
  // then profile, step 1 and the remaining delay as 12 more bytes.
  auto entry = [](std::vector<uint8_t>& b, const std::string& s, const std::string& r, uint32_t profile) {
    for (const std::string& name : {s, r}) {
      b.push_back(static_cast<uint8_t>(name.size() + 1));
      b.push_back(0);
      b.insert(b.end(), name.begin(), name.end());
      b.push_back(0);
    }
    const uint32_t words[] = {profile, 1};
    const float remaining = 1.5f;
    b.insert(b.end(), reinterpret_cast<const uint8_t*>(words), reinterpret_cast<const uint8_t*>(words) + 8);
    b.insert(b.end(), reinterpret_cast<const uint8_t*>(&remaining), reinterpret_cast<const uint8_t*>(&remaining) + 4);
  };
  std::vector<uint8_t> bytes = {'Q', 'E', 'S', 'A', 0, 0, 0, 0, 3, 0, 0, 0};
  // Three entries, matching the count in the head. Profile 6 is the last one accepted and 7 is
  // just past it; the third names a sequence the table does not have.
  entry(bytes, "seq", "hall", 6);
  entry(bytes, "seq", "hall", 7);
  entry(bytes, "gone", "hall", 0);
  hom::ActionSequenceManager& sequences = hom::ActionSequenceManager::Instance();
  testing_util::LogCapture log;
  vfs::FileBuffer buffer;
  buffer.SetBorrowed(bytes.data(), static_cast<uint32_t>(bytes.size()));
  // The read succeeds although two entries are dropped: a bad entry costs only itself, and each
  // kind is logged with its own severity.
  ASSERT_TRUE(sequences.Read(buffer));
  ASSERT_EQ(sequences.GetSaved().size(), 1u);
  EXPECT_EQ(sequences.GetSaved()[0].profile, 6);
  EXPECT_FLOAT_EQ(sequences.GetSaved()[0].remaining, 1.5f);
  EXPECT_TRUE(log.Contains("Failed to restore action sequence seq,hall !!", MSG_ERROR));
  EXPECT_TRUE(log.Contains("Failed to restore action sequence gone,hall due to data that may no longer exist!!",
                           MSG_WARNING));
  util::MemoryFile file;
  file.Open();
  ASSERT_TRUE(sequences.Write(file));
  // The one entry left takes 6 bytes for "seq" and 7 for "hall", each with length and zero, and 12
  // for the numbers; with the 12 bytes of head that makes 37.
  EXPECT_EQ(file.GetSize(), 12u + 6 + 7 + 12);

  bytes[4] = 1;  // version 1
  buffer.SetBorrowed(bytes.data(), static_cast<uint32_t>(bytes.size()));
  EXPECT_FALSE(sequences.Read(buffer));
  // The good entry was still saved before this read, so a refused block also clears what was
  // there.
  EXPECT_TRUE(sequences.GetSaved().empty());
  // Too short even for the head. The read fails and leaves the buffer at its end.
  const uint8_t shortBlock[] = {'Q', 'E'};
  buffer.SetBorrowed(shortBlock, 2);
  EXPECT_FALSE(sequences.Read(buffer));
  EXPECT_EQ(buffer.GetPosition(), 2u);
  // Nothing is saved at this point; deleting a profile has to cope with the empty list.
  sequences.OnProfileDeleted(2);
}

}  // namespace progress_logic_test
