// Action scripts: reading script files (every error the reader reports, the
// line rules, chains, duplicates, substitution), running functions frame by
// frame in a room, and saving and resuming them with the room.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/hash.h"
#include "common/log_capture.h"
#include "common/temp_dir.h"
#include "data_fixture.h"
#include "hom/play/action/hom_action.h"
#include "hom/play/action/hom_action_answers.h"
#include "hom/play/action/hom_action_factory.h"
#include "hom/play/room/hom_room_calls.h"
#include "hom/play/room/hom_room_save_data.h"
#include "hom/play/script/hom_action_script.h"
#include "res/archive_fixture.h"
#include "res/data_files_vfs.h"
#include "res/vfs.h"
#include "room_fixture.h"

namespace action_script_test {

namespace {

using room_test::Journal;
using room_test::RoomTest;
using room_test::TestItem;
using room_test::TestRoom;

using hom::ActionScriptFuncSet;
using hom::ActionScriptSaveRecord;
using hom::ActionScriptStatement;
using hom::HOMActionScript;
using hom::HOMActionScriptObj;
using testing_util::LogCapture;

// Writes down "note <Var1>" and the item it ran on.
class Note : public hom::HOMAction {
 public:
  using hom::HOMAction::HOMAction;
  // Sets done in the same call, so a script line that runs this action does not hold up the lines
  // after it. The " on <item>" part is written only when the action was given an item, which is
  // how the tests tell a function with a target from one without.
  void Run() override {
    Journal().push_back("note " + Var1() + (item ? " on " + item->Name : ""));
    done = true;
  }
};

// Has the shape of the creator function that SetUp registers under "NOTE"; the order item, row,
// room has to match what the factory passes.
hom::HOMAction* MakeNote(hom::HOMItem* t, hom::ActionInfo* r, hom::HOMRoom* m) { return new Note(t, r, m); }

// A room with a name, so that its saved state has a record.
class NamedRoom : public TestRoom {
 public:
  // Sets the name directly, without loading room data. "$room" is replaced by this name, and the
  // room's saved functions are looked up under it.
  explicit NamedRoom(const std::string& name) { name_ = name; }
};

// Only the MSG_BADDATA lines, in the order they were logged. Tests compare its size to prove that
// a complaint was made once, or not at all, where a plain Contains would miss a repeat.
std::vector<std::string> BadData(const LogCapture& log) {
  std::vector<std::string> out;
  for (const LogCapture::Line& line : log.Lines())
    if (line.level == MSG_BADDATA) out.push_back(line.text);
  return out;
}

// HOMActionScript is one registry shared by the whole process: functions, error count and running
// scripts outlive a room, so every test starts and ends with it reset. A test loads its functions
// with Load, starts them in a room and steps them with Frame.
class ActionScriptTest : public RoomTest {
 protected:
  // NOTE is registered after the base set-up and before a test loads or starts a script, since the
  // script lines in these tests are nearly all NOTE lines.
  void SetUp() override {
    RoomTest::SetUp();
    hom::HOMActionFactory::Instance().Register("NOTE", &MakeNote, true);
    HOMActionScript::Instance().Reset(true);
    hom::HOMActionRegistry::trace = false;
  }
  // The registry is emptied before the base class takes down what the rooms and actions rest on.
  void TearDown() override {
    HOMActionScript::Instance().Reset(true);
    RoomTest::TearDown();
  }
  // Answers what LoadFile answers, which is not whether the file was free of errors: a file with
  // twelve errors still gives true, while a missing one or one with only comments gives false. The
  // registry is not reset here, so functions and errors add up over several calls in one test.
  bool Load(const std::string& name, const std::string& text) {
    Write(name, text);
    return HOMActionScript::Instance().LoadFile(name, false);
  }
  // Ticks the room once and answers the journal lines the frame wrote.
  std::vector<std::string> Frame(hom::HOMRoom& room, float dt = 0.1f) {
    // Clearing first keeps the answer to this frame's notes; anything written before the tick, for
    // example while a script was being started, is lost.
    Journal().clear();
    room.Tick(dt);
    return Lines("note");
  }
  // Answers a reference, so a name that is not found marks the test as failed and yields a static
  // empty set, which outlives the call. The test then goes on to its own checks instead of
  // following a null pointer.
  static const ActionScriptFuncSet& Function(const std::string& name) {
    const ActionScriptFuncSet* f = HOMActionScript::Instance().FindFunction(name);
    EXPECT_NE(f, nullptr) << name;
    static const ActionScriptFuncSet none;
    return f ? *f : none;
  }

  // Has to be declared before store_: members are built in the order of declaration, and store_ is
  // given this folder's path.
  testing_util::TempDir dir_;
  data_test::KeywordStore store_{dir_.Path()};
};

using Notes = std::vector<std::string>;

// ---------------------------------------------------------------- reading

TEST_F(ActionScriptTest, EveryErrorOfOneFileIsReportedOnceInOrderAndCounted) {
  // Longer than the reader accepts for one line. The line is reported and dropped but still takes
  // up index 5, so the numbers after it do not shift.
  const std::string longLine(1100, 'x');
  // The number beside each piece is the index the reader puts in its messages. It starts at 0 and
  // counts comment lines but not empty ones, so the header after the two empty lines is 11 and not
  // 13.
  const std::string text =
      "-- every error the reader reports\n"   // 0
      "stray action\n"                        // 1
      ":bogus(mod) some text\n"               // 2
      ":\n"                                   // 3
      "::if x\n"                              // 4
      + longLine + "\n"                       // 5
      ":function\n"                           // 6
      ":end\n"                                // 7
      ":function ok($a)\n"                    // 8
      "NOTE[$a]\n"                            // 9
      ":end\n"                                // 10
      "\n\n"                                  // not counted
      ":function OK\n"                        // 11
      ":end\n"                                // 12
      ":function badparam($a, b)\n"           // 13
      ":end\n"                                // 14
      ":function elifs\n"                     // 15
      ":elif keyword[x]\n"                    // 16
      ":end\n"                                // 17
      ":function elses\n"                     // 18
      ":if keyword[x]\n"                      // 19
      "A\n"                                   // 20
      ":end\n"                                // 21
      ":else\n"                               // 22
      ":end\n"                                // 23
      ":function outer\n"                     // 24
      ":function inner\n"                     // 25
      "B\n"                                   // 26
      ":end\n"                                // 27
      ":function open\n"                      // 28
      ":if keyword[x]\n"                      // 29
      "C\n";                                  // 30
  LogCapture log;
  EXPECT_TRUE(Load("actions/errors.txt", text));
  const Notes expected = {
      "Invalid expression tag bogus: some text (2)",
      "Invalid expression tag :  (3)",
      "Invalid expression tag :if: x (4)",
      "actions/errors.txt (5 ): Line too long!!",
      "First expression must be a function: stray action (1)",
      "Empty function header:  (6)",
      "Function already exists: OK (11)",
      "Invalid function parameter found in function: badparam($a, b) (13)",
      "ELIF out of nowhere: keyword[x] (16)",
      "ELSE out of nowhere:  (22)",
      "Functionception: inner (25)",
      "End of file prematurely while parsing line: keyword[x] (29)",
  };
  const Notes lines = BadData(log);
  // Stops the test on a differing count, because the loop below indexes lines by the positions of
  // expected.
  ASSERT_EQ(lines.size(), expected.size());
  // Looks for each text inside the logged line, since the reader puts more around it, such as the
  // file's name and the line's number there.
  for (size_t i = 0; i < expected.size(); ++i)
    EXPECT_NE(lines[i].find(expected[i]), std::string::npos) << lines[i] << " / " << expected[i];
  EXPECT_EQ(HOMActionScript::Instance().GetErrorCount(), 12);
  EXPECT_TRUE(log.Contains("Finished loading file: actions/errors.txt, 12 errors.", MSG_COMMENT));
  EXPECT_TRUE(log.Contains("Reading function: elifs", MSG_COMMENT));
  EXPECT_TRUE(log.Contains("Loaded function successfully: ok", MSG_COMMENT));
  // The header inside a function starts one of its own.
  EXPECT_EQ(HOMActionScript::Instance().GetFunctionCount(), 2);
  EXPECT_EQ(Function("inner").statements.size(), 1u);
  EXPECT_EQ(Function("ok").params, (Notes{"$a"}));

  // An unclosed function is the other error a file's end can make.
  log.Clear();
  // True again, although the file's only function is lost. The closing message counts this file's
  // errors alone (1), while GetErrorCount goes on from the file before: 12 + 1 = 13.
  EXPECT_TRUE(Load("actions/tail.txt", ":function tail\nA\n"));
  EXPECT_TRUE(log.Contains("End of file prematurely while parsing function: tail", MSG_BADDATA));
  EXPECT_TRUE(log.Contains("Finished loading file: actions/tail.txt, 1 errors.", MSG_COMMENT));
  EXPECT_EQ(HOMActionScript::Instance().GetErrorCount(), 13) << "counted over the files of one load";
  EXPECT_EQ(HOMActionScript::Instance().FindFunction("tail"), nullptr);

  log.Clear();
  // A file that cannot be read is told by the false answer only: the closing message is still
  // written, with 0 errors.
  EXPECT_FALSE(HOMActionScript::Instance().LoadFile("actions/missing.txt", false));
  EXPECT_TRUE(log.Contains("Finished loading file: actions/missing.txt, 0 errors.", MSG_COMMENT));
  // Clears the functions as well as the count, so the next load starts from nothing.
  HOMActionScript::Instance().Reset(false);
  EXPECT_EQ(HOMActionScript::Instance().GetErrorCount(), 0);
  EXPECT_EQ(HOMActionScript::Instance().GetFunctionCount(), 0);
}

// A designer finds each error in the file: its line names the file and the
// line's number there (counted from 1, whatever the empty lines and line
// ends before it), after the index the old messages counted.
TEST_F(ActionScriptTest, EveryErrorNamesItsFileAndItsLineThere) {
  LogCapture log;
  EXPECT_TRUE(Load("actions/hall.txt",
                   "-- the hall's functions\r\n"  // 1
                   "\r\n"                         // 2
                   ":function door_hint\r\n"      // 3
                   "\n"                           // 4
                   ":if keyword[door_open]\r\n"   // 5
                   "SHOW_HINT[$door]\r\n"));      // 6
  EXPECT_TRUE(
      log.Contains("End of file prematurely while parsing line: keyword[door_open] (2) in actions/hall.txt, "
                   "line 5",
                   MSG_BADDATA))
      << ::testing::PrintToString(BadData(log));
  log.Clear();
  EXPECT_TRUE(Load("actions/tail.txt", "\n\n:function tail\nA\n"));
  EXPECT_TRUE(
      log.Contains("End of file prematurely while parsing function: tail in actions/tail.txt, line 3", MSG_BADDATA));
  log.Clear();
  // The empty line separates the two numbers again: the bad tag is the second counted line, index
  // 1, and the third line of the file.
  EXPECT_TRUE(Load("actions/tags.txt", ":function f\n\n:bogus x\n:end\n"));
  EXPECT_TRUE(log.Contains("Invalid expression tag bogus: x (1) in actions/tags.txt, line 3", MSG_BADDATA));
}

// The branches of a chain become neighbours in one statement list, each with its own lines as
// children, and a single end closes them all. Whatever walks the list therefore has to skip the
// elif and else that follow a branch already taken.
TEST_F(ActionScriptTest, AnIfChainStandsSideBySideUnderOneEnd) {
  // Also covers the small rules of a line: a tag may be in capitals, a word in parentheses after
  // it is its modifier, blanks in front are dropped, and ":action" in front of an action is the
  // same as leaving it out.
  ASSERT_TRUE(Load("actions/chain.txt",
                   ":function chain($x)\n"
                   ":hint NOTE[$x]\n"
                   ":IF(fast) keyword[a]\n"
                   "  NOTE[a1] -- comment\n"
                   "  :if keyword[b]\n"
                   "    NOTE[b1]\n"
                   "  :end\n"
                   ":elif keyword[c]\n"
                   "  :hint ignored inside a block\n"
                   "  NOTE[c1]\n"
                   ":else\n"
                   "  NOTE[d1--d2]\n"
                   "  :action NOTE[d2]\n"
                   ":end\n"
                   "NOTE[e]\n"
                   ":end\n"));
  const ActionScriptFuncSet& f = Function("chain");
  // The four are the if, the elif, the else and NOTE[e]. The hint at the top is not among them,
  // because it goes to the function's hints.
  ASSERT_EQ(f.statements.size(), 4u);
  const ActionScriptStatement& ifs = f.statements[0];
  EXPECT_EQ(ifs.kind, hom::kScriptIf);
  EXPECT_EQ(ifs.modifier, "fast");
  EXPECT_EQ(ifs.text, "keyword[a]");
  ASSERT_EQ(ifs.children.size(), 2u);
  EXPECT_EQ(ifs.children[0].text, "NOTE[a1]") << "the comment and the blanks before it go";
  EXPECT_EQ(ifs.children[1].kind, hom::kScriptIf);
  EXPECT_EQ(ifs.children[1].children.size(), 1u) << "a nested chain has its own end";
  EXPECT_EQ(f.statements[1].kind, hom::kScriptElif);
  // One child and not two: a hint inside a block is neither a statement nor added to the
  // function's hints, which the check of f.hints below confirms.
  EXPECT_EQ(f.statements[1].children.size(), 1u);
  EXPECT_EQ(f.statements[2].kind, hom::kScriptElse);
  ASSERT_EQ(f.statements[2].children.size(), 2u);
  EXPECT_EQ(f.statements[2].children[0].text, "NOTE[d1") << "\"--\" starts a comment even inside text";
  EXPECT_EQ(f.statements[2].children[1].kind, hom::kScriptAction);
  EXPECT_EQ(f.statements[3].text, "NOTE[e]");
  // Every line of the text counts, the hints and the ends too: the header is 0, the if 2, the elif
  // 7, the else 10, the end of the chain 13, and so this line is 14.
  EXPECT_EQ(f.statements[3].line, 14);
  EXPECT_EQ(f.statements[3].headerLine, 0);
  EXPECT_EQ(f.hints, (Notes{"NOTE[$x]"}));
  std::vector<std::string> hints;
  // The call's value takes the parameter's place first, giving NOTE[$me]; then $me is resolved,
  // and with no item at hand it becomes unknown_item. The answer is the number of hints, which is
  // 0 for a function that does not exist.
  EXPECT_EQ(HOMActionScript::Instance().GetFunctionHints("chain[$me]", "", hints, nullptr, nullptr), 1);
  EXPECT_EQ(hints, (Notes{"NOTE[unknown_item]"}));
  EXPECT_EQ(HOMActionScript::Instance().GetFunctionHints("nothing", "", hints, nullptr, nullptr), 0);
}

TEST_F(ActionScriptTest, AByteAboveTildeSplitsALineAndCommentOnlyFilesYieldNothing) {
  // The letter is two bytes in UTF-8, both above the tilde, and each ends a line like a line
  // break. The empty piece between them is not counted, so one line of the file becomes two, with
  // the indices 2 and 3.
  ASSERT_TRUE(Load("actions/utf.txt",
                   "-- counted, no record\n"
                   ":function utf\n"
                   "NOTE[caf\xC3\xA9 au lait]\n"
                   "NOTE[x]\n"
                   ":end\n"));
  const ActionScriptFuncSet& f = Function("utf");
  ASSERT_EQ(f.statements.size(), 3u);
  EXPECT_EQ(f.statements[0].text, "NOTE[caf");
  EXPECT_EQ(f.statements[1].text, "au lait]");
  EXPECT_EQ(f.statements[1].line, 3);
  EXPECT_EQ(f.statements[2].line, 4) << "the lines after the letter count one more";
  EXPECT_EQ(f.statements[2].headerLine, 1);
  // The distance from the header, 4 - 1 = 3. Saved positions use this number, so what stands above
  // a function in its file does not change them.
  EXPECT_EQ(f.statements[2].RelativeLine(), 3);

  LogCapture log;
  // The file is found and has no error, yet the load answers false because no record came out of
  // it.
  EXPECT_FALSE(Load("actions/comments.txt", "-- one\n   -- two\r\n\r\n\t\n"));
  EXPECT_TRUE(log.Contains("Finished loading file: actions/comments.txt, 0 errors.", MSG_COMMENT));
}

TEST_F(ActionScriptTest, TheFirstFileOfAFunctionNameWins) {
  ASSERT_TRUE(Load("actions/a.txt", ":function same\nNOTE[a]\n:end\n"));
  LogCapture log;
  // Only the repeated function is refused; the reader goes on and keeps other from the same file.
  // The index in the message is 0 because each file is counted from its own start.
  ASSERT_TRUE(Load("actions/b.txt", ":function SAME\nNOTE[b]\n:end\n:function other()\nNOTE[o]\n:end\n"));
  EXPECT_TRUE(log.Contains("Function already exists: SAME (0)", MSG_BADDATA));
  EXPECT_EQ(Function("same").statements[0].text, "NOTE[a]");
  EXPECT_TRUE(Function("other").params.empty()) << "empty parentheses declare no parameter";
}

TEST_F(ActionScriptTest, SubstitutionIsPlainTextInDeclarationOrder) {
  NamedRoom room("Hall");
  TestItem* lamp = AddItem(room, "lamp", 1);
  // Each row traces one rule. In the first, $a is replaced before $ab, so "$ab" has already become
  // "Xb" when its turn comes. In the second, a value holding its own parameter is not replaced
  // again. In the third, $a gives "$b!", and the later $b is then found inside it, giving "2!".
  // Parameter names depend on case, $me and $room do not, and a parameter without a value stays as
  // it is.
  struct Case {
    const char* text;
    Notes params;
    Notes values;
    // False passes null for both room and item, which turns $me and $room into the unknown_ names
    // instead of leaving them in the text.
    bool withRoomAndItem;
    const char* result;
  } cases[] = {
      {"$ab and $a", {"$a", "$ab"}, {"X", "Y"}, true, "Xb and X"},
      {"$a-$a", {"$a"}, {"[$a]"}, true, "[$a]-[$a]"},
      {"$a", {"$a", "$b"}, {"$b!", "2"}, true, "2!"},
      {"$who in $where", {"$who", "$where"}, {"$me", "$ROOM"}, true, "lamp in Hall"},
      {"$who in $where", {"$who", "$where"}, {"$me", "$room"}, false, "unknown_item in unknown_room"},
      {"$A", {"$a"}, {"x"}, true, "$A"},
      {"$a $b", {"$a", "$b"}, {"1"}, true, "1 $b"},
  };
  // Substitute changes the string in place, so every row works on its own copy of the text.
  for (const Case& c : cases) {
    std::string text = c.text;
    HOMActionScript::Substitute(text, c.params, c.values, c.withRoomAndItem ? &room : nullptr,
                                c.withRoomAndItem ? lamp : nullptr);
    EXPECT_EQ(text, c.result) << c.text;
  }
}

TEST_F(ActionScriptTest, ThePolicyReadsArchivedAndLooseScriptsEachOnceWithoutRegardToCase) {
  // The files cover the choices of the policy: an extension in capitals, a path that exists both
  // loose and in the archive, and a file in the right folder with the wrong extension. The two
  // copies of packed.txt declare differently named functions, so the registry shows which copy was
  // read.
  testing_util::InTempFolder folder;
  folder.Dir().Write("actions/Loose.TXT", ":function loose\nNOTE[l]\n:end\n");
  folder.Dir().Write("actions/packed.txt", ":function packed_loose\nNOTE[p]\n:end\n");
  folder.Dir().Write("actions/readme.md", ":function not_a_script\nNOTE[r]\n:end\n");
  ASSERT_TRUE(testing_util::WriteArchive("data.arc", {{"actions/packed.txt", ":function packed\nNOTE[p]\n:end\n"},
                                                      {"actions/Other.Txt", ":function other\nNOTE[o]\n:end\n"}}));
  // This is the last check that can end the test early. It stands before the data files and the
  // answers are installed, so a failure here leaves neither of them in place for the next test.
  ASSERT_TRUE(vfs::FileSystem::Instance().MountArchive("data.arc"));
  vfs::InstallDataFiles();
  hom::HOMActionAnswers answers;
  hom::HOMActionHooks::Install(&answers);
  LogCapture log;
  data_test::Policy policy;
  policy.ReloadActionScripts();
  // Both are taken out again right after the reload; the checks below need only the log and the
  // registry.
  hom::HOMActionHooks::Uninstall(&answers);
  vfs::UninstallDataFiles();
  // The three are Loose.TXT, Other.Txt and one packed.txt: the path found twice counts once, and
  // readme.md is not counted at all.
  EXPECT_TRUE(log.Contains("Loaded 3/3 scripts with 0 errors", MSG_COMMENT));
  EXPECT_NE(HOMActionScript::Instance().FindFunction("loose"), nullptr) << "a loose file";
  EXPECT_NE(HOMActionScript::Instance().FindFunction("other"), nullptr) << "an archived file";
  EXPECT_NE(HOMActionScript::Instance().FindFunction("packed"), nullptr) << "the archive's copy comes first";
  EXPECT_EQ(HOMActionScript::Instance().FindFunction("packed_loose"), nullptr) << "and the name is read once";
  EXPECT_EQ(HOMActionScript::Instance().FindFunction("not_a_script"), nullptr);
}

// ---------------------------------------------------------------- running

TEST_F(ActionScriptTest, ActionLinesShareAFrameAndAWaitEndsInTheNext) {
  ASSERT_TRUE(Load("actions/run.txt", ":function three\nNOTE[1]\nNOTE[2]\nNOTE[3]\n:wait\nNOTE[4]\n:end\n"));
  TestRoom room;
  // Starting runs no line yet: Frame clears the journal before it ticks, and the first three notes
  // still show up in the first frame.
  ASSERT_NE(room.StartActionScript("three", nullptr), nullptr);
  EXPECT_EQ(Frame(room), (Notes{"note 1", "note 2", "note 3"}));
  EXPECT_EQ(Frame(room), Notes{}) << "the wait ends";
  EXPECT_EQ(Frame(room), (Notes{"note 4"}));
  EXPECT_TRUE(room.GetActionScripts().empty()) << "finished at the end of frame 3 and deleted";
  // The registry keeps its own list of running scripts beside the room's, and a finished one has
  // to leave both.
  EXPECT_TRUE(HOMActionScript::Instance().GetRunning().empty());
}

TEST_F(ActionScriptTest, CallsThatCannotStartSayWhy) {
  ASSERT_TRUE(Load("actions/calls.txt", ":function one($a)\nNOTE[$a]\n:end\n:function empty\n:end\n"));
  NamedRoom room("Hall");
  LogCapture log;
  // A wrong number of values gives two lines, first the reason and then the statement that failed.
  // The answer is null and nothing is added to the room, which the check of its list further down
  // confirms.
  EXPECT_EQ(room.StartActionScript("one[a, b]", nullptr), nullptr);
  EXPECT_TRUE(log.Contains("Function 'one' expects 1 parameters!!", MSG_BADDATA));
  EXPECT_TRUE(log.Contains("Failed to execute statement: one[a, b]", MSG_BADDATA));
  EXPECT_EQ(room.StartActionScript("nothing", nullptr), nullptr);
  EXPECT_TRUE(log.Contains("Function not found: nothing", MSG_BADDATA));
  // A function without statements can be loaded but not started.
  EXPECT_EQ(room.StartActionScript("empty", nullptr), nullptr);
  EXPECT_TRUE(log.Contains("Failed to execute statement: empty", MSG_BADDATA));
  // Goes to the registry directly, without a room. This is logged as an error and not as bad data,
  // since the caller is at fault and not the script file.
  EXPECT_EQ(HOMActionScript::Instance().Execute("one[x]", nullptr, nullptr), nullptr);
  EXPECT_TRUE(log.Contains("No valid room for executing function: one", MSG_ERROR));
  EXPECT_TRUE(room.GetActionScripts().empty());
  // The action's own road: START_FUNCTION reaches the room.
  hom::HOMRoomCalls::Get().StartScriptFunction(&room, "one[$room]", nullptr, false);
  EXPECT_EQ(Frame(room), (Notes{"note Hall"}));
}

// A run of a function may start one fresh copy of it: a function that goes
// on that way runs once a frame, while one that starts itself twice in a run
// would double its copies every frame. Its further starts are refused, and
// the line that says so names the file and the function, once.
TEST_F(ActionScriptTest, AFunctionStartsItselfAtMostOnceAFrame) {
  // runaway asks for two copies of itself in each run and gets one; again asks for one and is not
  // refused. Without the limit runaway would double each frame and reach 2^30 copies by frame 30.
  ASSERT_TRUE(Load("actions/loops.txt",
                   ":function runaway\nNOTE[ran]\nSTART_FUNCTION[runaway]\nSTART_FUNCTION[runaway]\n:end\n"
                   ":function again\nNOTE[again]\nSTART_FUNCTION[again]\n:end\n"));
  NamedRoom room("Hall");
  LogCapture log;
  ASSERT_NE(room.StartActionScript("runaway", nullptr), nullptr);
  ASSERT_NE(room.StartActionScript("again", nullptr), nullptr);
  for (int frame = 1; frame <= 30; ++frame) {
    Notes notes = Frame(room);
    // Sorted because only the set of notes matters here, not which of the two functions ran first
    // in the frame.
    std::sort(notes.begin(), notes.end());
    ASSERT_EQ(notes, (Notes{"note again", "note ran"})) << frame;
    // The copies that ran are gone by the end of the frame and their successors wait for the next
    // one, so the count stays at one for each function.
    ASSERT_EQ(room.GetActionScripts().size(), 2u) << frame;
  }
  // Thirty refusals, one line: the complaint is not repeated for every frame.
  ASSERT_EQ(BadData(log).size(), 1u);
  EXPECT_TRUE(
      log.Contains("actions/loops.txt: function 'runaway' starts itself more than once in one frame; the "
                   "further starts are refused",
                   MSG_BADDATA));
}

// However functions start one another, a room runs a bounded number of them
// (all of which its saved state can keep); a start beyond is refused with a
// line naming the file and the function.
TEST_F(ActionScriptTest, ARoomRunsABoundedNumberOfFunctions) {
  // The keyword is not set anywhere, so each started function stays in the room and keeps its
  // place in the count.
  ASSERT_TRUE(Load("actions/many.txt", ":function patient\n:wait keyword[never]\n:end\n"));
  NamedRoom room("Hall");
  const size_t limit = HOMActionScript::kMaxRunningInRoom;
  // Every start up to the limit itself has to succeed; the first refusal is the one after it.
  for (size_t i = 0; i < limit; ++i) ASSERT_NE(room.StartActionScript("patient", nullptr), nullptr) << i;
  LogCapture log;
  // Refused twice on purpose, so that the count of log lines below can show that the second
  // refusal is silent.
  EXPECT_EQ(room.StartActionScript("patient", nullptr), nullptr);
  EXPECT_EQ(room.StartActionScript("patient", nullptr), nullptr);
  EXPECT_EQ(room.GetActionScripts().size(), limit);
  ASSERT_EQ(BadData(log).size(), 1u) << "said once";
  EXPECT_TRUE(log.Contains("actions/many.txt: function 'patient' is not started: room 'Hall' already runs " +
                               std::to_string(limit) + " functions",
                           MSG_BADDATA));
  std::vector<ActionScriptSaveRecord> saved;
  room.SaveActionScripts(saved);
  EXPECT_EQ(saved.size(), limit);
  // A record too long to keep does not come back, and says so.
  NamedRoom study("Study");
  ASSERT_TRUE(Load("actions/long.txt", ":function keep($a)\n:wait keyword[never]\n:end\n"));
  // The value is part of the saved record, so 2000 characters of it make the record too long. Only
  // that one is left out; the function started after it is saved as usual.
  ASSERT_NE(study.StartActionScript("keep[" + std::string(2000, 'x') + "]", nullptr), nullptr);
  ASSERT_NE(study.StartActionScript("keep[short]", nullptr), nullptr);
  saved.clear();
  study.SaveActionScripts(saved);
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved[0].Params, "short");
  EXPECT_TRUE(
      log.Contains("Function 'keep' of room 'Study' is too long a record to keep; it does not come back", MSG_BADDATA));
}

TEST_F(ActionScriptTest, AnAbortInsideAnIfEndsOnlyItsBranch) {
  store_.Set("go");
  // ab takes its branch and skip does not, so the two show side by side what a chain costs: the
  // frame that tests it runs no line, whichever way the test goes.
  ASSERT_TRUE(Load("actions/abort.txt",
                   ":function ab\n:if keyword[go]\nNOTE[in]\n:abort\nNOTE[never]\n:end\nNOTE[after]\n:end\n"
                   ":function skip\n:if keyword[nope]\nNOTE[no]\n:end\nNOTE[next]\n:end\n"));
  TestRoom room;
  room.StartActionScript("ab", nullptr);
  room.StartActionScript("skip", nullptr);
  // Frame by frame: 1 tests both chains, 2 runs the branch of ab and the line after the chain of
  // skip, 3 meets the abort, and 4 goes on after the chain. NOTE[never] does not run, although the
  // function itself carries on.
  EXPECT_EQ(Frame(room), Notes{}) << "the chains are tested";
  EXPECT_EQ(Frame(room), (Notes{"note next", "note in"})) << "newest first";
  EXPECT_EQ(Frame(room), Notes{}) << "the abort ends the branch and its slave goes";
  EXPECT_EQ(Frame(room), (Notes{"note after"}));
  EXPECT_TRUE(room.GetActionScripts().empty());
}

TEST_F(ActionScriptTest, ATerminateWhileASlaveRunsEndsBothInThatFrame) {
  store_.Set("go");
  // The terminate condition is not a line that is passed once: it keeps being tested while the
  // function is busy further down, here while its branch waits for a keyword that does not come.
  ASSERT_TRUE(Load("actions/term.txt",
                   ":function term\n:terminate keyword[stop]\n:if keyword[go]\n:wait keyword[never]\n:end\n"
                   "NOTE[after]\n:end\n"));
  TestRoom room;
  HOMActionScriptObj* script = room.StartActionScript("term", nullptr);
  ASSERT_NE(script, nullptr);
  Frame(room);
  Frame(room);
  ASSERT_NE(script->GetSlave(), nullptr);
  // Master and slave count separately here, while the room's own list holds only the master; the
  // slave is reached through GetSlave.
  EXPECT_EQ(HOMActionScript::Instance().GetRunning().size(), 2u);
  store_.Set("stop");
  // The master does not go on to NOTE[after]: both scripts are gone by the end of the frame in
  // which the keyword is seen.
  EXPECT_EQ(Frame(room), Notes{});
  EXPECT_TRUE(room.GetActionScripts().empty());
  EXPECT_TRUE(HOMActionScript::Instance().GetRunning().empty());
}

TEST_F(ActionScriptTest, WithATimeStepOfZeroNoWaitEndsButLinesAndBranchesRun) {
  store_.Set("go");
  // With no time passing, frame 1 runs the first line, frame 2 tests the if and frame 3 runs its
  // branch. After that the function stands at the wait, however many such frames follow.
  ASSERT_TRUE(Load("actions/zero.txt",
                   ":function zero\nNOTE[a]\n:if keyword[go]\nNOTE[b]\n:end\n:wait\nNOTE[c]\n:end\n"));
  TestRoom room;
  room.StartActionScript("zero", nullptr);
  EXPECT_EQ(Frame(room, 0.0f), (Notes{"note a"}));
  EXPECT_EQ(Frame(room, 0.0f), Notes{});
  EXPECT_EQ(Frame(room, 0.0f), (Notes{"note b"}));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Frame(room, 0.0f), Notes{});
  EXPECT_EQ(room.GetActionScripts().size(), 1u) << "still waiting";
  // The first frame with time in it ends the wait, and the line after it runs one frame later, as
  // with any other wait.
  EXPECT_EQ(Frame(room), Notes{});
  EXPECT_EQ(Frame(room), (Notes{"note c"}));
}

TEST_F(ActionScriptTest, AfterItsTargetGoesTheFunctionRunsOnTheRoom) {
  // The wait holds the function between the failed target and NOTE[y], which leaves the test time
  // to take the lamp out of the room before the last line runs.
  ASSERT_TRUE(Load("actions/target.txt",
                   ":function tgt\n:target lamp\nNOTE[x]\n:target nothing\n:wait keyword[next]\nNOTE[y]\n:end\n"));
  TestRoom room;
  TestItem* lamp = AddItem(room, "lamp", 1);
  room.StartActionScript("tgt", nullptr);
  Frame(room);
  EXPECT_EQ(Frame(room), (Notes{"note x on lamp"}));
  LogCapture log;
  Frame(room);
  EXPECT_TRUE(log.Contains("Failed to set target: nothing", MSG_BADDATA));
  // The lamp leaves while the function is still running. The last note has to come without " on
  // lamp", so the action was given no item at all.
  room.GetItems().Remove(lamp, true);
  store_.Set("next");
  Frame(room);
  EXPECT_EQ(Frame(room), (Notes{"note y"}));
}

// ---------------------------------------------------------------- saving

constexpr const char* kSaver =
    ":function saver($who)\n"   // 0
    ":target $who\n"            // 1
    ":if keyword[go]\n"         // 2
    "NOTE[in]\n"                // 3
    ":wait keyword[done]\n"     // 4
    "NOTE[last]\n"              // 5
    ":end\n"                    // 6
    "NOTE[after]\n"             // 7
    ":end\n";

// Builds one saved position: the line counted from the function's header, then a hash of the
// statement's text in brackets. The hash ignores case and is printed as a signed number, so it may
// have a minus. On resuming, the line says where to look and the hash whether the statement there
// is still the same.
std::string Entry(int line, const std::string& text) {
  return std::to_string(line) + "[" + std::to_string(static_cast<int32_t>(util::HashNoCase(text))) + "]";
}

// A test takes one record with RunToTheWait, may change the script file with Reload, and plays the
// record to its end with ResumeAndFinish. The notes that come back show which lines ran after the
// resume.
class ActionScriptSaveTest : public ActionScriptTest {
 protected:
  // The saver started on the lamp and run to its wait inside the if.
  ActionScriptSaveRecord RunToTheWait(hom::HOMRoom& room) {
    // Makes the branch be taken. "done" is left unset, so the slave stops at its wait, and frames
    // beyond those needed to get there change nothing.
    store_.Set("go");
    EXPECT_TRUE(Load("actions/saver.txt", kSaver));
    HOMActionScriptObj* script = room.StartActionScript("saver[$me]", room.FindItem("lamp"));
    EXPECT_NE(script, nullptr);
    for (int i = 0; i < 4; ++i) Frame(room);
    std::vector<ActionScriptSaveRecord> saved;
    room.SaveActionScripts(saved);
    EXPECT_EQ(saved.size(), 1u);
    // An empty record if nothing was saved, so a failure is reported by the checks and not by
    // reading past the end of the vector.
    return saved.empty() ? ActionScriptSaveRecord{} : saved[0];
  }
  // The registry read again from a new text of the file.
  void Reload(const std::string& text) {
    // Without the reset the functions loaded earlier would stay, and the new text would be refused
    // as a second function of the same name.
    HOMActionScript::Instance().Reset(true);
    ASSERT_TRUE(Load("actions/saver.txt", text));
  }
  // Resumes the record in a fresh room and lets it finish.
  Notes ResumeAndFinish(const ActionScriptSaveRecord& record) {
    // Nothing is shared with the room that was saved but the names: the record's target has to be
    // found again as this room's own lamp.
    TestRoom again;
    AddItem(again, "lamp", 1);
    HOMActionScriptObj* script = HOMActionScript::Instance().Resume(record, &again);
    // Tells a refused resume apart from a function that came back and wrote no note, which would
    // give an empty list.
    if (!script) return {"none"};
    // Resume only builds the script; it does not run until the room has taken it.
    again.AddActionScript(script);
    // Set only now, so the script first has to stand at its restored wait; the wait then ends and
    // the rest plays out within the four frames.
    store_.Set("done");
    Notes all;
    for (int i = 0; i < 4; ++i)
      for (const std::string& line : Frame(again)) all.push_back(line);
    EXPECT_TRUE(again.GetActionScripts().empty());
    return all;
  }
};

TEST_F(ActionScriptSaveTest, AMasterWaitingInABranchSavesBothPositions) {
  TestRoom room;
  AddItem(room, "lamp", 1);
  const ActionScriptSaveRecord record = RunToTheWait(room);
  EXPECT_EQ(record.Name, "saver");
  EXPECT_EQ(record.Target, "lamp");
  EXPECT_EQ(record.Params, "$me") << "the values as the call gave them";
  // The master's position comes first, then the slave's. The master already stands on the line
  // after the chain (7), while the slave is at the wait inside the branch (4).
  EXPECT_EQ(record.PosData, Entry(7, "NOTE[after]") + "," + Entry(4, "keyword[done]"));
  // NOTE[in] is missing because it ran before the save, and nothing before the saved positions is
  // run again.
  EXPECT_EQ(ResumeAndFinish(record), (Notes{"note last on lamp", "note after on lamp"}))
      << "the branch's condition is not tested again";
}

TEST_F(ActionScriptSaveTest, EditedScriptsResumeWhileTheSavedLineCanBeFound) {
  TestRoom room;
  AddItem(room, "lamp", 1);
  const ActionScriptSaveRecord record = RunToTheWait(room);
  const std::string text = kSaver;

  // A comment above the function: lines count from the header.
  Reload("-- a new comment\n\n-- and another\n" + text);
  EXPECT_EQ(ResumeAndFinish(record), (Notes{"note last on lamp", "note after on lamp"}));

  // A statement inserted above the saved one is found one place away (and
  // is taken as run).
  std::string inserted = text;
  inserted.replace(inserted.find("NOTE[after]\n"), 12, "NOTE[new]\nNOTE[after]\n");
  Reload(inserted);
  EXPECT_EQ(ResumeAndFinish(record), (Notes{"note last on lamp", "note after on lamp"}));

  // The saved line itself edited: the function does not come back.
  std::string edited = text;
  edited.replace(edited.find(":wait keyword[done]"), 19, ":wait keyword[finished]");
  Reload(edited);
  LogCapture log;
  EXPECT_EQ(ResumeAndFinish(record), (Notes{"none"}));
  EXPECT_TRUE(log.Contains("Line may have changed since last session, aborting resume", MSG_WARNING));

  log.Clear();
  // Reset without a load leaves no function at all, which is reported as bad data and not with the
  // warning for a changed line.
  HOMActionScript::Instance().Reset(true);
  EXPECT_EQ(ResumeAndFinish(record), (Notes{"none"}));
  EXPECT_TRUE(log.Contains("Unable to resume function, does not exist: saver", MSG_BADDATA));
}

TEST_F(ActionScriptSaveTest, EndsVolatileFunctionsAndMissingTargets) {
  // Two ways to be volatile: passing says so in its own text, while quick becomes so through the
  // last argument of one start. The same function started without that argument is saved, so the
  // mark belongs to the running script.
  ASSERT_TRUE(Load("actions/misc.txt",
                   ":function quick\nNOTE[q]\n:wait keyword[never]\n:end\n"
                   ":function passing\n:volatile\n:wait keyword[never]\n:end\n"));
  TestRoom room;
  AddItem(room, "lamp", 1);
  room.StartActionScript("passing", nullptr);
  room.StartActionScript("quick", nullptr, true);
  HOMActionScriptObj* kept = room.StartActionScript("quick", room.FindItem("lamp"));
  Frame(room);
  std::vector<ActionScriptSaveRecord> saved;
  room.SaveActionScripts(saved);
  ASSERT_EQ(saved.size(), 1u) << "volatile functions are never saved";
  EXPECT_EQ(saved[0].PosData, Entry(2, "keyword[never]"));

  // At its end a master saves "eol" and comes back finished.
  kept->StopAll();
  ActionScriptSaveRecord end;
  ASSERT_TRUE(kept->WriteSaveRecord(end));
  EXPECT_EQ(end.PosData, "eol");
  HOMActionScriptObj* back = HOMActionScript::Instance().Resume(end, &room);
  ASSERT_NE(back, nullptr);
  EXPECT_TRUE(back->IsFinished());
  // Taken here because the room still holds the functions started above; the list is not empty,
  // only unchanged by the finished script.
  const size_t before = room.GetActionScripts().size();
  // The script belongs to the room from this call on, and a finished one is let go at once, so
  // back is not used afterwards.
  room.AddActionScript(back);
  EXPECT_EQ(room.GetActionScripts().size(), before) << "dropped at once";

  // A target that is gone: the function runs on without one.
  LogCapture log;
  // A copy of a good record with only the target changed, so the position still fits and the
  // missing item is the one thing to go wrong.
  ActionScriptSaveRecord ghost = saved[0];
  ghost.Target = "ghost";
  HOMActionScriptObj* resumed = HOMActionScript::Instance().Resume(ghost, &room);
  ASSERT_NE(resumed, nullptr);
  EXPECT_EQ(resumed->GetTarget(), nullptr);
  EXPECT_EQ(resumed->GetIndex(), 1);
  EXPECT_TRUE(log.Contains("Failed to restore target 'ghost' for function: quick", MSG_BADDATA));
  // This script was not handed to a room, so the test has to delete it.
  delete resumed;
}

// A saved value is text: one with a colon ("a:b", "lever[0:90]") resumes,
// as does one that looks like a place outside the game's data, and each is
// put into the function's lines as it was saved. Where an action makes a
// file name of a value, the file system refuses such a place.
TEST_F(ActionScriptSaveTest, SavedValuesAreTextAndOnlyTheirFilesAreChecked) {
  // The wait comes before the line that uses the value, so the resumed function stands still and
  // its text can be read without running it.
  ASSERT_TRUE(Load("actions/play.txt", ":function play($clip)\n:wait keyword[never]\nNOTE[$clip]\n:end\n"));
  TestRoom room;
  AddItem(room, "lamp", 1);
  const std::string position = Entry(1, "keyword[never]");
  for (const char* value : {"a:b", "lever[0:90]", "f[a:b]", "c:\\windows", "../../etc/passwd", "/etc/passwd"}) {
    SCOPED_TRACE(value);
    LogCapture log;
    // The fields are given in the order name, target, values, positions. Every value here has to
    // come back as one piece: a colon or brackets inside it must not be taken for a separator.
    HOMActionScriptObj* back = HOMActionScript::Instance().Resume({"play", "lamp", value, position}, &room);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetTarget(), room.FindItem("lamp"));
    EXPECT_EQ(back->GetIndex(), 0) << "at its wait";
    // The script works on its own copy of the function with the values already put in, so the
    // registry's version keeps $clip for the next start.
    EXPECT_EQ(back->GetFunction().statements[1].text, "NOTE[" + std::string(value) + "]");
    EXPECT_TRUE(BadData(log).empty());
    delete back;
  }
  // The same kinds of place as in the values above: a path that climbs out, an absolute one and
  // one with a drive. Here they are used as file names, and the refusal comes from the file system
  // and not from the script code.
  for (const char* place : {"../../etc/passwd", "/etc/passwd", "c:\\windows"}) {
    SCOPED_TRACE(place);
    LogCapture log;
    vfs::FileBuffer file;
    EXPECT_FALSE(vfs::FileSystem::Instance().LoadFile(place, file));
    EXPECT_TRUE(log.Contains("Refusing to read a file outside the game folder", MSG_ERROR));
  }
}

TEST_F(ActionScriptSaveTest, TheRoomSavesItsFunctionsWhenLeftAndResumesThemOnEntry) {
  NamedRoom room("Hall");
  AddItem(room, "lamp", 1);
  hom::HOMRoomSaveData& save = *hom::HOMRoomSaveData::Instance();
  // The save data is shared by the whole process, so it is cleared before and after; otherwise
  // records of "Hall" could pass from one test to another.
  save.ClearAll();
  save.OnRoomEntered("Hall");
  // Taking the record does not stop the script. It goes on waiting in the room, and leaving the
  // room has to save the same positions.
  const ActionScriptSaveRecord record = RunToTheWait(room);
  room.Deactivate();
  EXPECT_TRUE(room.GetActionScripts().empty());
  EXPECT_TRUE(HOMActionScript::Instance().GetRunning().empty());
  const hom::HOMRoomSaveData::RoomSaveInfo* info = save.GetRoomInfo("Hall", false);
  ASSERT_NE(info, nullptr);
  ASSERT_EQ(info->actionScripts.size(), 1u);
  EXPECT_EQ(info->actionScripts[0].PosData, record.PosData);

  // Called directly instead of entering the room again, which keeps the test to the step that
  // turns records back into scripts.
  save.ResumeActionScripts(&room);
  EXPECT_TRUE(info->actionScripts.empty()) << "the records go once resumed";
  ASSERT_EQ(room.GetActionScripts().size(), 1u);
  const HOMActionScriptObj* back = room.GetActionScripts()[0];
  ASSERT_NE(back->Current(), nullptr);
  // The master shows the line it will go on with, and the slave the wait it is held at: the two
  // positions of the record, each back in its own script.
  EXPECT_EQ(back->Current()->text, "NOTE[after]");
  ASSERT_NE(back->GetSlave(), nullptr);
  EXPECT_EQ(back->GetSlave()->Current()->text, "keyword[done]");
  EXPECT_EQ(back->GetTarget(), room.FindItem("lamp"));
  save.ClearAll();
}

}  // namespace

}  // namespace action_script_test
