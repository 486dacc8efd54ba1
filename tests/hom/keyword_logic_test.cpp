// The keyword layer of the framework's record store: set and test forms,
// lists, level expressions, script-logic routing, keyword levels,
// temporary, owner-bound and expiring keywords, commits and the order in
// which changes are announced.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/data_root.h"
#include "common/log_capture.h"
#include "hom/core/hom_keyword_data.h"
#include "hom/core/hom_save_level.h"
#include "hom_fakes.h"

using hom_testing::AsRoom;
using hom_testing::Called;
using hom_testing::Calls;
using hom_testing::FrameworkFixture;
using hom_testing::TestStore;
using testing_util::LogCapture;

namespace {

// Five keywords survive from these seven rows: the entry without a Name is dropped and the second
// "k2" is ignored, though its Level 7 still counts towards the table's highest level. The expected
// numbers of the level, reading and profile tests below are derived from these rows, so a changed
// row changes them too.
constexpr const char* kKeywordTable = R"(
Keywords = {
  { Name = "k1", Level = 1 },
  { Name = "k2", Level = 2 },
  { Name = "k3", Level = 3, Global = true },
  { Name = "world", Global = false },
  { Name = "mine", Global = true },
  { Level = 9 },
  { Name = "k2", Level = 7 },
}
)";

// Each test starts with Ann (index 0, selected) and Bob (index 1), the table above loaded and an
// empty call log. The order of the members matters: the store is built from the directory's path,
// so the directory must be declared before it, and it is then destroyed after it.
class KeywordTest : public ::testing::Test {
 protected:
  void SetUp() override {
    data.Write("infos/keywords.lua", kKeywordTable);
    // The table is one instance shared by the whole process. Loading it here undoes what an
    // earlier test may have read into it.
    HOMKeywordData::Instance().Load();
    store.Load();
    ASSERT_TRUE(store.AddProfile("Ann", "english", ""));
    ASSERT_TRUE(store.AddProfile("Bob", "english", ""));
    store.SelectProfile(0);
    // Cleared last, because several tests compare the whole call log and must not see entries
    // recorded while the profiles were set up.
    Calls().clear();
  }
  // The save level is global, and one test moves it as far as 5 and 0. Without this reset, later
  // tests would run at whatever level it left behind.
  void TearDown() override { hom::SetSaveLevel(1); }

  FrameworkFixture framework;
  testing_util::DataRoot data;
  testing_util::TempDir dir;
  TestStore store{dir.Path()};
};

// One step of a keyword scenario: an operation on the store and, for the
// questions, the answer expected.
struct Step {
  // One of the words RunSteps compares against; another word fails the test.
  const char* op;
  const char* text;
  // Operations such as "set" leave this at 0 and it is not read. For "test" and "any" a nonzero
  // value means true.
  int expected = 0;
};

// The steps run in order on one store, so each question sees what the earlier steps left. The
// checks are non-fatal: a wrong answer is reported with its operation and text, and the remaining
// steps still run.
void RunSteps(HOMGameRMS& store, const std::vector<Step>& steps) {
  for (const Step& s : steps) {
    const std::string op = s.op;
    const std::string where = op + " '" + s.text + "'";
    // "test" and "any" differ only in the flag given to TestKeywords, which asks for all entries
    // or for at least one. "sum" and "max" share GetKeywordLevels in the same way.
    if (op == "set") store.SetKeywordsWithFlags(s.text, 0, nullptr);
    else if (op == "temp") store.SetKeywordsWithFlags(s.text, HOMGameRMS::kKeywordTemporary, nullptr);
    else if (op == "recompute") store.RecomputeKeywordLevel();
    else if (op == "value") EXPECT_EQ(store.GetKeywordLevel(s.text), s.expected) << where;
    else if (op == "test") EXPECT_EQ(store.TestKeywords(s.text, false, nullptr), s.expected != 0) << where;
    else if (op == "any") EXPECT_EQ(store.TestKeywords(s.text, true, nullptr), s.expected != 0) << where;
    else if (op == "sum") EXPECT_EQ(store.GetKeywordLevels(s.text, true), s.expected) << where;
    else if (op == "max") EXPECT_EQ(store.GetKeywordLevels(s.text, false), s.expected) << where;
    else if (op == "level") EXPECT_EQ(store.GetKeywordLevelValue(), s.expected) << where;
    else ADD_FAILURE() << "unknown step " << op;
  }
}

// A bracketed number sets the value, a signed one adds to it with a floor of 0: 3, then 3 + 2 = 5,
// then 5 - 9 gives 0. A bare name sets 1, and bracket text that is no number sets 0.
TEST_F(KeywordTest, SetForms) {
  // Brackets count only when a name stands before them and they are in order, so "[5]" and "a]b["
  // are names as they stand, set to 1. Text after the closing bracket is ignored, and a list
  // splits at comma, semicolon, slash and ampersand with the blanks trimmed.
  RunSteps(store, {
                 {"set", "a[3]"},          {"value", "a", 3},
                 {"set", "a[+2]"},         {"value", "a", 5},
                 {"set", "a[-9]"},         {"value", "a", 0},
                 {"set", "b"},             {"value", "b", 1},
                 {"set", "b[x]"},          {"value", "b", 0},
                 {"set", "c[7]"},          {"set", "c[]"},
                 {"value", "c", 0},        {"set", "[5]"},
                 {"value", "[5]", 1},      {"value", "5", 0},
                 {"set", "a]b["},          {"value", "a]b[", 1},
                 {"set", "d[+-4]"},        {"value", "d", 0},
                 {"set", "d[4]tail"},      {"value", "d", 4},
                 {"set", "e[2][3]"},       {"value", "e", 2},
                 {"set", " f , g ;h/i&j"}, {"test", "f,g,h,i,j", 1},
                 {"set", ",,,"},           {"value", "", 0},
             });
  // "e[2][3]" splits at the first "[" and the last "]": the value text
  // "2][3" reads as its leading number.
  EXPECT_EQ(store.GetKeywords().GetValue("e", true, true), 2);
}

// "a[n]" asks whether the keyword is set and has at least the value n. That is why "a[0]" fails
// before the set and passes after it, and "a[-4]" passes too.
TEST_F(KeywordTest, TestFormsAndLists) {
  // With no entries in ",,," the all-form holds and the any-form fails, while the empty text fails
  // both. "a/a[3]" fails because the value is 2 and the slash only separates entries, all of which
  // must hold.
  RunSteps(store, {
                 {"test", "a[0]", 0},    {"set", "a"},          {"test", "a[0]", 1},     {"test", "a[-4]", 1},
                 {"test", "a[2]", 0},    {"test", "!a[2]", 1},  {"set", "a[2]"},         {"test", "!a[2]", 0},
                 {"test", "a[2]", 1},    {"test", "!zz", 1},    {"test", "!", 1},        {"test", "", 0},
                 {"any", "", 0},         {"test", ",,,", 1},    {"any", ",,,", 0},       {"test", "a, zz", 0},
                 {"any", "a, zz", 1},    {"any", "zz;yy", 0},   {"test", "a & !zz", 1},  {"test", "a/a[3]", 0},
                 {"any", "zz,a[3],a", 1},
             });
}

// A leading "%" turns the text into an expression over keyword values, with comparisons, negation
// and parentheses. "%a>2" holds at 3 and fails at 2; "%a&!b" holds until "b" is set. Blanks inside
// are allowed, and a lone "%" is false.
TEST_F(KeywordTest, LevelExpressions) {
  LogCapture log;
  RunSteps(store, {
                 {"set", "a[3]"},      {"test", "%a>2", 1},  {"set", "a[2]"},       {"test", "%a>2", 0},
                 {"test", "%a>=2", 1}, {"test", "%a<2", 0},  {"test", "%a<=2", 1},  {"test", "%a=2", 1},
                 {"test", "%a!=2", 0}, {"set", "a[1]"},      {"test", "%a", 1},     {"test", "%b", 0},
                 {"test", "%a^b", 1},  {"test", "%b^a", 1},  {"test", "%a&!b", 1},  {"set", "b"},
                 {"test", "%a&!b", 0}, {"test", "%b&(a|zz)", 1}, {"test", "% a >= 1 ", 1}, {"test", "%", 0},
             });
  // Asked before the malformed text below is tested, since that one does log this message. It
  // shows that even the lone "%" is no syntax error.
  EXPECT_FALSE(log.Contains("Invalid logic syntax"));
  // A doubled "&" is refused: the answer is false, and the message quotes the expression without
  // its "%".
  EXPECT_FALSE(store.TestKeywords("%a&&b", false, nullptr));
  EXPECT_TRUE(log.Contains("Invalid logic syntax in a&&b", MSG_BADDATA));
  // "%c:" with nothing after it is the level expression "c:".
  EXPECT_FALSE(store.TestKeywords("%c:", false, nullptr));
  EXPECT_FALSE(Called("complex "));
  // rfind from position 0 can match only at the start, so this looks for entries that begin with
  // "complex", whatever follows.
  for (const std::string& c : Calls()) EXPECT_EQ(c.rfind("complex", 0), std::string::npos) << c;
}

// Text after "%c:" is handed on whole, parentheses included, and the hook's answer is the result.
// A null owner makes the top room the context, and a given owner takes its place.
TEST_F(KeywordTest, ScriptLogicGoesToTheComplexLogicForItsContext) {
  int room = 0, other = 0;
  framework.hooks.topRoom = AsRoom(room);
  framework.hooks.complexLogic["HasItem(key)"] = 1;
  EXPECT_TRUE(store.TestKeywords("%c:HasItem(key)", false, nullptr));
  EXPECT_FALSE(store.TestKeywords("%c:Visible(door)", true, AsRoom(other)));
  // Both questions must have reached the hook, in order and with their own context. The comparison
  // stands before the "%C:" question, so it says nothing about that one.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"complex HasItem(key) @top", "complex Visible(door) @other"}));
  EXPECT_FALSE(store.TestKeywords("%C:HasItem(key)", false, nullptr)) << "a capital C is a level expression";
}

// With a = 1 and b = 3 a negated entry subtracts in the sum: 1 - 3 = -2. The maximum of the same
// list is 1. An unset name adds 0, so "a;b;zz" gives 4.
TEST_F(KeywordTest, ReadingLevelsOfListsAndRefusedLogic) {
  LogCapture log;
  RunSteps(store, {
                 {"set", "a,b[3]"}, {"sum", "a,!b", -2}, {"max", "a,!b", 1}, {"max", "a,b", 3},
                 {"sum", "a;b;zz", 4}, {"max", "", 0}, {"sum", "!", 0},
             });
  // Both level readers refuse expressions: they return 0 and log a message naming the function
  // that was called.
  EXPECT_EQ(store.GetKeywordLevel("%a"), 0);
  EXPECT_EQ(store.GetKeywordLevels("%a,b", true), 0);
  EXPECT_TRUE(log.Contains("Cannot test logic '%a' using GetKeywordLevel", MSG_BADDATA));
  EXPECT_TRUE(log.Contains("Cannot test logic '%a,b' using GetKeywordLevels", MSG_BADDATA));
  EXPECT_EQ(store.GetKeywordLevel("a,b"), 0) << "a name is taken literally";
}

// The store keeps a current level, raised when a keyword with a table level is set. A table
// keyword at or below that level tests as set even though its own value is 0, as "k1" does after
// "k2" was set.
TEST_F(KeywordTest, KeywordLevelsOfTheTable) {
  // Setting "k2[0]" does not lower the level; only a recompute does, from 2 to 0. Setting a value
  // of 0 even raises it: with "k1" set, "k2[0]" gives 2 until the recompute returns it to 1. A
  // temporary "k3" counts in the recompute, so 3 stays.
  RunSteps(store, {
                 {"level", "", 0},   {"test", "k1", 0}, {"set", "k2"},       {"level", "", 2},  {"test", "k1", 1},
                 {"test", "!k1", 0}, {"test", "k2", 1}, {"value", "k1", 0},  {"set", "k2[0]"}, {"test", "k1", 1},
                 {"recompute", ""},  {"level", "", 0},  {"test", "k1", 0},   {"set", "k1"},     {"test", "k1", 1},
                 {"set", "k2[0]"},   {"level", "", 2},  {"recompute", ""},   {"level", "", 1},  {"temp", "k3"},
                 {"level", "", 3},   {"recompute", ""}, {"level", "", 3},    {"test", "k2", 1},
             });
}

TEST_F(KeywordTest, KeywordTableReadingRules) {
  LogCapture log;
  HOMKeywordData& table = HOMKeywordData::Instance();
  EXPECT_EQ(table.Keywords().Count(), 5) << "the nameless entry is dropped, the second k2 ignored";
  // Lookup ignores case, and the first "k2" keeps its Level 2 although the ignored row says 7.
  EXPECT_EQ(table.Find("K2")->Level, 2);
  EXPECT_EQ(table.GetMaxLevel(), 7) << "every named entry's level counts, an ignored one's too";
  // A row without a Global field reads as false.
  EXPECT_FALSE(table.Find("k1")->Global);
  // No row here has a level above 0, and the bare string is not an entry, so two keywords remain,
  // the highest level is 0 and the level message must be absent.
  data.Write("infos/keywords.lua", "Keywords = { { Name = 'x', Level = 0 }, { Name = 'y' }, 'junk' }\n");
  log.Clear();
  table.Load();
  EXPECT_EQ(table.Keywords().Count(), 2);
  EXPECT_EQ(table.GetMaxLevel(), 0);
  EXPECT_FALSE(log.Contains("Keyword level usage detected!!"));
  data.Write("infos/keywords.lua", kKeywordTable);
  table.Load();
  EXPECT_TRUE(log.Contains("Keyword level usage detected!!", MSG_COMMENT));
  EXPECT_FALSE(table.HasState()) << "the state is closed after reading";
}

// The table's flag works as the expectations show: "world" with Global = false is shared by the
// profiles, while "mine" with Global = true belongs to the profile that set it. A keyword the
// table does not name, such as "free", is the profile's as well.
TEST_F(KeywordTest, TheTablesGlobalFlagChoosesTheSetOfAPlainKeyword) {
  store.SetKeywordList("world,mine,free", false, nullptr, false);
  store.SelectProfile(1);
  EXPECT_EQ(store.GetKeywordLevel("world"), 1) << "shared by every profile";
  EXPECT_EQ(store.GetKeywordLevel("mine"), 0);
  EXPECT_EQ(store.GetKeywordLevel("free"), 0);
  // Going back to Ann shows that her keywords were kept during the switch and merely not read for
  // Bob.
  store.SelectProfile(0);
  EXPECT_EQ(store.GetKeywordLevel("mine"), 1);
  EXPECT_EQ(store.GetKeywordLevel("free"), 1);
}

// The higher index is deleted first, so index 0 still means Ann. With no profile left, "free" has
// nowhere to go and stays 0, while the shared "world" is still set.
TEST_F(KeywordTest, WithoutACurrentProfileProfileKeywordsAreRefused) {
  store.DeleteProfile(1);
  store.DeleteProfile(0);
  store.SetKeywordList("free,world", false, nullptr, false);
  EXPECT_EQ(store.GetKeywordLevel("free"), 0);
  EXPECT_EQ(store.GetKeywordLevel("world"), 1);
}

// Local ints serve as rooms, so that two distinct owners exist without real rooms. The test moves
// visibility from one to the other and watches the same keyword change its reading.
TEST_F(KeywordTest, TemporaryKeywordsBoundToAnOwnerCountWhileItIsVisible) {
  int roomA = 0, roomB = 0;
  framework.hooks.visibleOwners = {AsRoom(roomA)};
  // Giving an owner is enough to bind a temporary keyword; the owner-bound flag is not passed
  // here, yet the record below has it set.
  store.SetKeywordsWithFlags("door[2]", HOMGameRMS::kKeywordTemporary, AsRoom(roomA));
  store.SetKeywordsWithFlags("loose", HOMGameRMS::kKeywordTemporary, nullptr);
  store.SetKeywordsWithFlags("mark", HOMGameRMS::kKeywordOwnerBound, AsRoom(roomA));  // not temporary: plain
  store.SetKeywordList("door", false, nullptr, false);
  // The plain 1 and the temporary 2 add up to 3.
  EXPECT_EQ(store.GetKeywordLevel("door"), 3) << "the plain value plus the temporary level";
  EXPECT_TRUE(store.TestKeywords("door[2]", false, nullptr));
  EXPECT_TRUE(store.TestKeywords("loose", false, nullptr));
  EXPECT_EQ(store.GetKeywordLevel("mark"), 1);
  const auto* door = store.GetTemporaryKeywords().Find("door");
  ASSERT_NE(door, nullptr);
  EXPECT_TRUE(door->ownerBound);
  EXPECT_TRUE(door->temporary);
  EXPECT_FALSE(store.GetTemporaryKeywords().Find("loose")->ownerBound);

  // Another room of another game state on top: the bound keyword reads as
  // unset, and the plain value decides.
  framework.hooks.visibleOwners = {AsRoom(roomB)};
  // Only the plain 1 is left, so "door[2]" fails and its negation holds. The temporary record
  // itself is not removed by becoming invisible.
  EXPECT_EQ(store.GetKeywordLevel("door"), 1);
  EXPECT_FALSE(store.TestKeywords("door[2]", false, nullptr));
  EXPECT_TRUE(store.TestKeywords("!door[2]", false, nullptr));

  // Relative sets on a temporary keyword, floored at 0.
  store.SetKeywordsWithFlags("loose[+4]", HOMGameRMS::kKeywordTemporary, nullptr);
  // The set made 1, and adding 4 gives 5; the next step takes 9 away and stops at 0.
  EXPECT_EQ(store.GetKeywordLevel("loose"), 5);
  store.SetKeywordsWithFlags("loose[-9]", HOMGameRMS::kKeywordTemporary, nullptr);
  // A temporary keyword at 0 keeps its record, so Find still returns it.
  EXPECT_EQ(store.GetTemporaryKeywords().Find("loose")->level, 0);
  EXPECT_FALSE(store.TestKeywords("loose", false, nullptr)) << "a temporary keyword at 0 is not set";
}

TEST_F(KeywordTest, RoomTagsAreSingleOwnerBoundTemporaryKeywords) {
  int room = 0;
  framework.hooks.visibleOwners = {AsRoom(room)};
  // 15 has the bit of value 8 set among its four low bits. The comma is therefore part of the
  // name, and one record results instead of two.
  store.SetKeywordsWithFlags("dark, wet", 15, AsRoom(room));
  EXPECT_EQ(store.GetTemporaryKeywords().Count(), 1);
  EXPECT_NE(store.GetTemporaryKeywords().Find("dark, wet"), nullptr) << "flag 8 keeps the text whole";
  EXPECT_TRUE(Called("checkpoint keyword dark, wet"));
  store.ExpireTemporaryKeywords(AsRoom(room), false, true, true);
  EXPECT_TRUE(store.GetTemporaryKeywords().IsEmpty());
}

// Four temporary keywords: "a1" of roomA, "b1" and "k2" of roomB, and "free" without an owner. The
// counts follow from that: ending roomA's leaves 3, ending roomB's leaves 1, and the null owner
// takes the last.
TEST_F(KeywordTest, ExpiringTemporaryKeywords) {
  int roomA = 0, roomB = 0;
  framework.hooks.visibleOwners = {AsRoom(roomA), AsRoom(roomB)};
  store.SetKeywordsWithFlags("a1", HOMGameRMS::kKeywordTemporary, AsRoom(roomA));
  store.SetKeywordsWithFlags("b1", HOMGameRMS::kKeywordTemporary, AsRoom(roomB));
  store.SetKeywordsWithFlags("k2", HOMGameRMS::kKeywordTemporary, AsRoom(roomB));
  store.SetKeywordsWithFlags("free", HOMGameRMS::kKeywordTemporary, nullptr);
  EXPECT_EQ(store.GetKeywordLevelValue(), 2);

  // roomA's one keyword is bound to it: owner-bound only ends it.
  Calls().clear();
  store.ExpireTemporaryKeywords(AsRoom(roomA), false, true, true);
  EXPECT_EQ(store.GetTemporaryKeywords().Count(), 3);
  EXPECT_TRUE(Calls().empty()) << "no notification without notify";

  store.ExpireTemporaryKeywords(AsRoom(roomB), true, true, false);
  EXPECT_EQ(store.GetTemporaryKeywords().Count(), 1);
  EXPECT_EQ(store.GetKeywordLevelValue(), 0) << "recomputed once k2 ended";
  // Two keywords ended, but there is one trigger pass and one checkpoint event, with an empty
  // keyword name.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"trigger pass", "checkpoint keyword "}));

  Calls().clear();
  store.ExpireTemporaryKeywords(AsRoom(roomB), true, true, false);
  EXPECT_TRUE(Calls().empty()) << "nothing ended, nothing announced";

  store.ExpireTemporaryKeywords(nullptr, false, true, true);
  EXPECT_TRUE(store.GetTemporaryKeywords().IsEmpty()) << "a null owner ends every temporary keyword";
}

// A commit turns temporary keywords into plain ones and empties the temporary list, whether a
// keyword was taken over or dropped.
TEST_F(KeywordTest, CommittingTemporaryKeywords) {
  int room = 0, other = 0;
  store.SetKeywordsWithFlags("zero[0]", HOMGameRMS::kKeywordTemporary, nullptr);
  store.SetKeywordsWithFlags("three[3]", HOMGameRMS::kKeywordTemporary, nullptr);
  store.SetKeywordsWithFlags("bound", HOMGameRMS::kKeywordTemporary, AsRoom(room));
  // The owner-bound flag without an owner binds nothing, so this keyword is committed like an
  // ordinary one.
  store.SetKeywordsWithFlags("unbound", HOMGameRMS::kKeywordTemporary | HOMGameRMS::kKeywordOwnerBound, nullptr);
  // Setting "three" may have announced it already. Clearing here makes sure the event found below
  // comes from the commit.
  Calls().clear();
  store.CommitTemporaryKeywords(nullptr);
  EXPECT_TRUE(store.GetTemporaryKeywords().IsEmpty());
  EXPECT_EQ(store.GetKeywords().GetValue("zero", true, true), 1) << "a level of 0 commits as 1";
  EXPECT_EQ(store.GetKeywords().GetValue("three", true, true), 3);
  EXPECT_EQ(store.GetKeywords().GetValue("unbound", true, true), 1);
  EXPECT_EQ(store.GetKeywords().GetValue("bound", true, true), 0) << "owner-bound keywords are dropped";
  EXPECT_TRUE(Called("checkpoint keyword three")) << "committed with notify";

  store.SetKeywordsWithFlags("mine", HOMGameRMS::kKeywordTemporary, nullptr);
  store.SetKeywordsWithFlags("theirs", HOMGameRMS::kKeywordTemporary, nullptr);
  // Setting a keyword with an owner would also bind it, and bound ones are dropped. Writing the
  // owner into the record gives the case wanted here: an owner without the binding.
  const_cast<HOMGameRMS::TEMP_KEYWORD*>(store.GetTemporaryKeywords().Find("theirs"))->owner = AsRoom(other);
  const_cast<HOMGameRMS::TEMP_KEYWORD*>(store.GetTemporaryKeywords().Find("mine"))->owner = AsRoom(room);
  store.CommitTemporaryKeywords(AsRoom(room));
  EXPECT_EQ(store.GetKeywords().GetValue("mine", true, true), 1);
  EXPECT_EQ(store.GetKeywords().GetValue("theirs", true, true), 0) << "another owner's keyword is dropped";
  EXPECT_TRUE(store.GetTemporaryKeywords().IsEmpty());
}

// Selecting a profile drops the temporary keywords and derives the level from the new profile's
// own. The level goes 3, 0 for Bob, stays 0 for Ann after Bob sets "k3", and is 3 once Bob is
// back.
TEST_F(KeywordTest, ProfileChangesEndTemporaryKeywordsAndRecomputeTheLevel) {
  store.SetKeywordsWithFlags("k3", HOMGameRMS::kKeywordTemporary, nullptr);
  EXPECT_EQ(store.GetKeywordLevelValue(), 3);
  store.SelectProfile(1);
  EXPECT_TRUE(store.GetTemporaryKeywords().IsEmpty());
  EXPECT_EQ(store.GetKeywordLevelValue(), 0);
  store.SetKeywordList("k3", false, nullptr, false);
  store.SelectProfile(0);
  EXPECT_EQ(store.GetKeywordLevelValue(), 0) << "k3 is Bob's";
  store.SelectProfile(1);
  EXPECT_EQ(store.GetKeywordLevelValue(), 3);
}

// Watchers hear every change in the order of their owners' addresses; the
// trigger pass and the checkpoint event follow each keyword.
struct Watchers {
  // Writes into the same log as the framework's fakes, so that watchers, trigger pass and
  // checkpoint can be compared as one sequence. The number is the one given on subscribing and
  // tells the watchers apart.
  static void Heard(void* owner, const char* keyword, int32_t value) {
    Calls().push_back("watcher " + std::to_string(value) + " " + keyword +
                      (owner == nullptr ? " no owner" : ""));
  }
};

TEST_F(KeywordTest, NotificationOrder) {
  // Elements of one array have a defined address order, which two separate variables would not
  // have.
  char owners[2];
  // The higher address subscribes first, so an order by subscription would show as "watcher 2"
  // before "watcher 1".
  store.SubscribeKeywordNotify(&owners[1], &Watchers::Heard, 2, false);
  store.SubscribeKeywordNotify(&owners[0], &Watchers::Heard, 1, false);
  EXPECT_EQ(store.GetWatcherCount(), 2);
  store.SetKeywordList("a,b", false, nullptr, true);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"watcher 1 a", "watcher 2 a", "trigger pass", "checkpoint keyword a",
                                               "watcher 1 b", "watcher 2 b", "trigger pass", "checkpoint keyword b"}));
  Calls().clear();
  store.SetKeywordList("quiet", false, nullptr, false);
  EXPECT_TRUE(Calls().empty());

  // An existing watcher keeps its callback unless asked to replace it.
  HOMGameRMS::NOTIFY_KEYWORD* first = store.SubscribeKeywordNotify(&owners[0], nullptr, 5, false);
  // Neither the null callback nor the 5 was taken over, since replacing was not asked for.
  EXPECT_EQ(first->value, 1);
  // Replacing updates the existing record in place, so the pointer obtained before stays the right
  // one.
  EXPECT_EQ(store.SubscribeKeywordNotify(&owners[0], &Watchers::Heard, 5, true), first);
  EXPECT_EQ(first->value, 5);
  store.UnsubscribeKeywordNotify(&owners[1]);
  // Unsubscribing an owner that is already gone is allowed and leaves the other watcher alone.
  store.UnsubscribeKeywordNotify(&owners[1]);
  Calls().clear();
  store.NotifyKeywordChanged("c", 1);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"watcher 5 c", "trigger pass", "checkpoint keyword c"}));
  store.UnsubscribeKeywordNotify(&owners[0]);
}

TEST_F(KeywordTest, AtTheParanoidSaveLevelEveryChangeIsSaved) {
  const std::string path = dir / "pz2.rms";
  // The file's size stands as the sign of a save, so it is read anew on each call and the names
  // set below must make the file longer.
  const auto size = [&] { return testing_util::TempDir::Read(path).size(); };
  ASSERT_TRUE(store.Save());
  const size_t before = size();
  store.SetKeywordList("a", false, nullptr, false);
  EXPECT_EQ(size(), before) << "level 1 saves no keyword change";
  hom::SetSaveLevel(5);
  store.SetKeywordList("long_keyword_name", false, nullptr, false);
  EXPECT_GT(size(), before);
  const size_t afterSet = size();
  store.SetKeywordsWithFlags("t", HOMGameRMS::kKeywordTemporary, nullptr);
  store.ExpireTemporaryKeywords(nullptr, false, true, false);
  store.SetKeywordsWithFlags("t2", HOMGameRMS::kKeywordTemporary, nullptr);
  store.CommitTemporaryKeywords(nullptr);
  EXPECT_GT(size(), afterSet) << "the committed keyword was saved";
  // The level is limited to the range 0 to 5: 9 becomes 5 and -1 becomes 0.
  hom::SetSaveLevel(9);
  EXPECT_EQ(hom::GetSaveLevel(), 5);
  hom::SetSaveLevel(-1);
  EXPECT_EQ(hom::GetSaveLevel(), 0);
}

// When the store declines lists, the comma belongs to the name in setting, testing and level
// reading alike, and the any-form does not split it either.
TEST_F(KeywordTest, AStoreWithoutKeywordListsTakesEachTextWhole) {
  struct Whole : TestStore {
    using TestStore::TestStore;
    bool UsesKeywordLists() override { return false; }
  };
  // A directory of its own keeps this store's files apart from those of the fixture's store.
  testing_util::TempDir other;
  Whole whole(other.Path());
  whole.Load();
  ASSERT_TRUE(whole.AddProfile("Cy", "english", ""));
  whole.SetKeywordList("a,b", false, nullptr, false);
  EXPECT_EQ(whole.GetKeywordLevel("a,b"), 1);
  EXPECT_EQ(whole.GetKeywordLevel("a"), 0);
  EXPECT_TRUE(whole.TestKeywords("a,b", false, nullptr));
  EXPECT_FALSE(whole.TestKeywords("a", true, nullptr));
  EXPECT_EQ(whole.GetKeywordLevels("a,b", true), 1);
}

}  // namespace
