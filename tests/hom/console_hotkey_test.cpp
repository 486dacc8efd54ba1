// The framework's console commands and the developer hotkey registry: which
// lines are taken, the cheat gating, the argument forms of ":item" and
// ":music", and which hotkey record a key press runs.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "anim/biped_instance.h"
#include "app/console.h"
#include "common/log_capture.h"
#include "common/quiet_log_file.h"
#include "hom/core/hom_sys_opt.h"
#include "hom/play/action/hom_action.h"
#include "hom/play/action/hom_action_factory.h"
#include "hom/state/hom_cheat_hotkey.h"
#include "hom/state/hom_console.h"

namespace {

// Cheats start out forbidden, so a test that expects a gated command to run has to set the flag
// first. The tests do not hand this object to the console; its answer reaches the console through
// the HOMSysOpt base.
class CheatPolicy : public hom::HOMSysOpt {
 public:
  bool AreCheatsAllowed() override { return cheats; }
  bool cheats = false;
};

// A console that writes down what its commands did instead of doing it.
class TestConsole : public hom::HOMConsole {
 public:
  // The base constructor has already registered both names, so these calls overwrite existing
  // entries. Each entry keeps this object's address as its user pointer, so the console must stay
  // where it was built.
  TestConsole() {
    // "room" and "sound" are replaced by recorders with the same gating.
    Register("room", &Record, this, true);
    Register("sound", &Record, this, true);
  }
  // Static because a command is a plain callback plus a user pointer; the cast restores the object
  // that the constructor passed in.
  static void Record(const std::string& argument, void* user) {
    static_cast<TestConsole*>(user)->ran.push_back(argument);
  }
  // Reports success without giving anything; a call with "coin" and 3 is written down as "coin
  // x3".
  bool GiveItem(const std::string& name, int32_t count) override {
    ran.push_back(name + " x" + std::to_string(count));
    return true;
  }
  // Filled in the order the commands ran. A command run without an argument still adds an entry,
  // which tells it apart from one that was held back.
  std::vector<std::string> ran;
};

class ConsoleTest : public ::testing::Test {
 protected:
  CheatPolicy policy_;
  TestConsole console_;
};

// Uses an untouched HOMConsole, because TestConsole registers two of the names again. The count is
// asserted first, so the loop does not ask for entries that are not there.
TEST_F(ConsoleTest, TheFifteenCommandsInOrderAndOnlyDebugAndNotifyRunWithoutCheats) {
  hom::HOMConsole plain;
  const std::vector<std::string> names = {"action", "game",     "room",   "item",  "story",
                                          "video",  "stream",   "dialog", "chapter", "debug",
                                          "tutorial", "notify", "logic",  "music", "sound"};
  ASSERT_EQ(plain.GetCommandCount(), 15);
  for (int32_t i = 0; i < 15; ++i) {
    EXPECT_EQ(plain.GetCommandNameAt(i), names[static_cast<size_t>(i)]);
    const bool open = names[static_cast<size_t>(i)] == "debug" || names[static_cast<size_t>(i)] == "notify";
    EXPECT_EQ(plain.FindCommand(names[static_cast<size_t>(i)])->needsCheats, !open) << names[static_cast<size_t>(i)];
  }
}

// The result of HandleLine says whether the line was recognised as a command. The final list also
// proves that none of the refused lines reached a recorder.
TEST_F(ConsoleTest, LinesAreTakenByNameWithoutCaseAndOnlyWithTheColon) {
  policy_.cheats = true;
  EXPECT_TRUE(console_.HandleLine(":ROOM hall"));
  EXPECT_TRUE(console_.HandleLine(":room study"));
  EXPECT_TRUE(console_.HandleLine(":room"));  // an empty argument is the command's to ignore
  EXPECT_FALSE(console_.HandleLine("room hall"));
  EXPECT_FALSE(console_.HandleLine(":"));
  EXPECT_FALSE(console_.HandleLine(": hall"));
  EXPECT_FALSE(console_.HandleLine(":teleport hall"));
  EXPECT_FALSE(console_.HandleLine(""));
  EXPECT_EQ(console_.ran, (std::vector<std::string>{"hall", "study", ""}));
}

TEST_F(ConsoleTest, WithoutCheatsACheatLineIsTakenAndDoesNothingWhileDebugStillWorks) {
  // Both switches are statics shared with other tests. Each debug command flips its switch, so the
  // second pair of commands below puts back the values saved here.
  const bool bones = bones::BipedInstance::debugBones;
  const bool trace = hom::HOMActionRegistry::trace;
  EXPECT_TRUE(console_.HandleLine(":room hall"));
  EXPECT_TRUE(console_.ran.empty());
  EXPECT_TRUE(console_.HandleLine(":debug BIPED"));
  EXPECT_NE(bones::BipedInstance::debugBones, bones);
  EXPECT_TRUE(console_.HandleLine(":debug actions"));
  EXPECT_NE(hom::HOMActionRegistry::trace, trace);
  console_.HandleLine(":debug biped");
  console_.HandleLine(":debug action");
  EXPECT_EQ(bones::BipedInstance::debugBones, bones);
  EXPECT_EQ(hom::HOMActionRegistry::trace, trace);
  testing_util::LogCapture log;
  // An unknown parameter does not make the line refused: it still counts as taken, and the
  // complaint goes to the log.
  EXPECT_TRUE(console_.HandleLine(":debug lasers"));
  EXPECT_TRUE(log.Contains("Unrecognized debug console command parameter 'lasers'"));
  EXPECT_TRUE(console_.HandleLine(":notify maybe"));
  EXPECT_TRUE(log.Contains("Unrecognized notify console command parameter 'maybe', expected 'on' or 'off'"));
}

// The game's log leaves comments out unless it is verbose; the action trace
// that the console's "debug action" turns on reaches it all the same, and
// stops when it is turned off again, while other comments stay out.
TEST_F(ConsoleTest, TheActionTraceReachesAQuietLog) {
  const bool trace = hom::HOMActionRegistry::trace;
  // The command toggles, so the trace has to start off for the first ":debug action" to turn it
  // on. The earlier value is put back after the log is read.
  hom::HOMActionRegistry::trace = false;
  // ASSERT macros return only from the lambda, so the callers wrap it in ASSERT_NO_FATAL_FAILURE
  // to stop the test as well. The created action belongs to the caller, which deletes it.
  const auto startOne = [] {
    std::vector<hom::HOMAction*> made;
    hom::HOMActionFactory::Instance().CreateActions(made, "CLEAR_TOOLTIP", nullptr, nullptr);
    ASSERT_EQ(made.size(), 1u);
    made[0]->Start();
    delete made[0];
  };
  std::string text;
  {
    testing_util::QuietLogFile file;
    ASSERT_TRUE(console_.HandleLine(":debug action"));
    ASSERT_TRUE(hom::HOMActionRegistry::trace);
    ASSERT_NO_FATAL_FAILURE(startOne());
    LOG(MSG_COMMENT) << "other chatter";
    ASSERT_TRUE(console_.HandleLine(":debug action"));
    ASSERT_FALSE(hom::HOMActionRegistry::trace);
    // The same action runs once with the trace on and once with it off, so a count of one for each
    // trace line below shows that the second run left nothing.
    ASSERT_NO_FATAL_FAILURE(startOne());
    // Copied out while the quiet log file still exists, since the file object ends with this
    // block.
    text = file.Text();
  }
  hom::HOMActionRegistry::trace = trace;
  // Counts occurrences and resumes one character after each hit, so overlapping matches count too:
  // "aa" is found twice in "aaa".
  const auto count = [&](const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(count(" *** ACTION: CLEAR_TOOLTIP [INIT]"), 1u) << text;
  EXPECT_EQ(count("   * Action: CLEAR_TOOLTIP (CLEAR_TOOLTIP) [STARTED]"), 1u);
  EXPECT_EQ(count("   * Action: CLEAR_TOOLTIP (CLEAR_TOOLTIP) [STOPPED]"), 1u);
  EXPECT_EQ(count("other chatter"), 0u) << "other comments stay out of a quiet log";
}

// Init connects this console to the engine's one and Shutdown disconnects it, so "click" is
// recorded and "chime" is not. Cheats are on because the "sound" recorder is gated.
TEST_F(ConsoleTest, TheEngineConsoleHandsColonLinesToTheInstalledHandler) {
  policy_.cheats = true;
  console_.Init();
  console::Console::Instance().Execute(":sound click");
  console_.Shutdown();
  console::Console::Instance().Execute(":sound chime");
  EXPECT_EQ(console_.ran, (std::vector<std::string>{"click"}));
}

TEST(ConsoleArguments, ItemCountsAndMusicStings) {
  const struct {
    const char* argument;
    const char* name;
    int32_t count;
  } items[] = {{"coin", "coin", 1}, {"coin[3]", "coin", 3}, {"coin[0]", "coin", 1}, {"coin[-2]", "coin", 1},
               {"coin[x]", "coin", 1}};
  for (const auto& c : items) {
    std::string name;
    // Starts at 0, which no row expects, so a split that left the count unset would fail.
    int32_t count = 0;
    hom::HOMConsole::SplitItemArgument(c.argument, name, count);
    EXPECT_EQ(name, c.name) << c.argument;
    EXPECT_EQ(count, c.count) << c.argument;
  }
  const struct {
    const char* argument;
    const char* music;
    const char* sting;
  } music[] = {{"theme,intro", "theme", "intro"}, {"a,", "a,", ""}, {"theme", "theme", ""},
               {"ab,", "ab,", ""}, {"x,y,z", "x", "y"}};
  for (const auto& c : music) {
    std::string track;
    std::string sting;
    hom::HOMConsole::SplitMusicArgument(c.argument, track, sting);
    EXPECT_EQ(track, c.music) << c.argument;
    EXPECT_EQ(sting, c.sting) << c.argument;
  }
}

// Fire is a plain function with no fixture to write to, so its record is a static that outlives a
// test and must be cleared at the start of one.
std::vector<std::string>& Fired() {
  static std::vector<std::string> fired;
  return fired;
}
// Joins the registered text and value, so user "any" with value 1 is recorded as "any1".
void Fire(void* user, intptr_t value) {
  Fired().push_back(std::string(static_cast<const char*>(user)) + std::to_string(value));
}

TEST(CheatHotkey, MatchingNeedsTheSameModifiersAndTheStateOrNone) {
  Fired().clear();
  hom::HOMCheatHotkey keys;
  static const char kAny[] = "any";
  static const char kGame[] = "game";
  static const char kSecond[] = "second";
  // The first two flags are Ctrl and Shift. This record is tied to no state, so it fires below in
  // both "menu" and "game".
  keys.Register('K', &Fire, true, false, false, "", const_cast<char*>(kAny), 1);
  keys.Register('P', &Fire, true, false, false, "Game", const_cast<char*>(kGame), 2);
  // The same key, modifiers and state again: replaces, not appends.
  keys.Register('P', &Fire, true, false, false, "game", const_cast<char*>(kSecond), 3);
  // "Game" and "game" count as one state, so the second P record took the place of the first. That
  // is why the later press yields "second3" and not "game2".
  EXPECT_EQ(keys.GetRecords().size(), 2u);
  EXPECT_TRUE(keys.Dispatch('K', true, false, false, "menu"));
  EXPECT_TRUE(keys.Dispatch('K', true, false, false, "game"));
  EXPECT_FALSE(keys.Dispatch('K', true, true, false, "game"));   // Shift held too
  EXPECT_FALSE(keys.Dispatch('K', false, false, false, "game"));  // no Ctrl
  EXPECT_FALSE(keys.Dispatch('P', true, false, false, "menu"));
  EXPECT_TRUE(keys.Dispatch('P', true, false, false, "GAME"));
  EXPECT_EQ(Fired(), (std::vector<std::string>{"any1", "any1", "second3"}));
  // Removal ignores the case of the state as well, and leaves the K record in place.
  keys.Unregister('P', true, false, false, "GAME");
  EXPECT_FALSE(keys.Dispatch('P', true, false, false, "game"));
  EXPECT_EQ(keys.GetRecords().size(), 1u);
}

}  // namespace
