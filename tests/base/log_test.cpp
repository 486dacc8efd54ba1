/*
 * Drives the log from BeginLine through the streamed pieces to EndLine and checks what arrives at
 * its sinks: file, hooks and listeners. Most tests use a fixture that owns a log of its own and a
 * listener recording each piece, with holding switched off so that lines flow without an open
 * file. Tests about the file open it in a temporary folder, log, usually close it, and compare the
 * text read back. Close also drops listeners and the lock, so the order of calls matters in the
 * tests that go on logging afterwards.
 */
#include "base/log.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>

#include <string>
#include <thread>
#include <vector>

#include "base/file_io.h"
#include "common/log_capture.h"
#include "common/temp_dir.h"

namespace {

// One entry per piece delivered, not per line: a line that overflows the buffer leaves two or more
// entries.
struct Captured {
  std::vector<std::pair<uint32_t, std::string>> lines;
};

// The context is the Captured given to AddListener, so it must outlive the registration. The text
// is copied into a string during the call.
void Capture(uint32_t level, const char* text, void* context) {
  static_cast<Captured*>(context)->lines.emplace_back(level, text);
}

// A global, because a hook receives no context pointer. SetUp empties it so that one test's lines
// don't leak into the next.
std::vector<std::string> hookLines;
void Hook(const char* text) { hookLines.emplace_back(text); }

// Each test gets a log of its own with every level sent to the file only.
class LogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Listeners need no bit of their own: they hear lines whose mask names only the file.
    for (int level = 0; level < 8; ++level) log.SetLevelOutputs(level, util::Log::kToFile);
    log.AddListener(Capture, &captured);
    // Without a file the log would hold lines back; most tests watch the sinks directly.
    log.SetHoldUntilOpen(false);
    hookLines.clear();
  }

  // The fixed source place makes the decorated prefix predictable: "src/thing.cpp(42)> ".
  void Line(uint32_t level, const char* text) {
    log.BeginLine(level, "src/thing.cpp", 42);
    log << text;
    log.EndLine();
  }

  // Closes before reading, so the text holds the lines kept back until Open, the banner and
  // whatever Close adds.
  std::string OpenAndRead(const std::string& name) {
    const std::string path = dir / name;
    log.Open(path, false);
    log.Close();
    return testing_util::TempDir::Read(path);
  }

  // Members are destroyed in reverse order, so the log goes before the folder that holds its
  // files.
  testing_util::TempDir dir;
  util::Log log;
  Captured captured;
};

TEST_F(LogTest, DecoratedLineFormatPerLevel) {
  struct Case {
    uint32_t level;
    const char* expected;
  } cases[] = {
      {MSG_BADDATA, "src/thing.cpp(42)> hello  [MSG_BADDATA]\n"},
      {MSG_FATAL, "src/thing.cpp(42)> hello  [MSG_FATAL]\n"},
      {MSG_ERROR, "src/thing.cpp(42)> hello  [MSG_ERROR]\n"},
      {MSG_WARNING, "src/thing.cpp(42)> hello  [MSG_WARNING]\n"},
      {MSG_INIT, "src/thing.cpp(42)> hello  [MSG_INIT]\n"},
      {MSG_LOAD, "src/thing.cpp(42)> hello  [MSG_LOAD]\n"},
      {MSG_COMMENT, "src/thing.cpp(42)> hello  [MSG_COMMENT]\n"},
      // Script output never carries the source prefix.
      {MSG_SCRIPT, "hello  [MSG_SCRIPT]\n"},
  };
  for (const Case& c : cases) {
    captured.lines.clear();
    Line(c.level, "hello");
    ASSERT_EQ(captured.lines.size(), 1u);
    EXPECT_EQ(captured.lines[0].second, c.expected);
    EXPECT_EQ(captured.lines[0].first, c.level);
  }
  // EndLine resets the level, so no line counts as open between two statements.
  EXPECT_EQ(log.GetCurrentLevel(), util::Log::kNoLine);
}

// A level without a tag of its own still ends its line with one.
TEST_F(LogTest, LevelOutsideTheTableGetsTheUnknownTag) {
  // The levels run from 0 to 7, so 8 is the first one outside. SetUp doesn't touch it either, and
  // it still reaches the listener.
  Line(8, "odd");
  ASSERT_EQ(captured.lines.size(), 1u);
  EXPECT_EQ(captured.lines[0].second, "src/thing.cpp(42)> odd  [MSG_UNKNOWN]\n");
}

TEST(LogDefaults, EveryLevelGoesToFileAndDebuggerFatalAndBadDataToTheirHooks) {
  util::Log fresh;
  for (int level = 0; level < 8; ++level) {
    uint32_t expected = util::Log::kToFile | util::Log::kToDebugger;
    // The two special masks share 0x0a and differ in one bit each: 0x2a adds 0x20 and 0x4a adds
    // 0x40.
    if (level == MSG_FATAL) expected = 0x2a;
    if (level == MSG_BADDATA) expected = 0x4a;
    EXPECT_EQ(fresh.GetLevelOutputs(level), expected) << level;
  }
  EXPECT_TRUE(fresh.GetDecorate());
  EXPECT_FALSE(fresh.GetTimestamps());
  EXPECT_FALSE(fresh.GetSuppressHooks());
  EXPECT_FALSE(fresh.IsOpen());
  EXPECT_FALSE(fresh.IsThreadSafe());
  EXPECT_EQ(fresh.GetCurrentLevel(), util::Log::kNoLine);
}

TEST_F(LogTest, UndecoratedLineEndsWithBlankNewline) {
  log.SetDecorate(false);
  Line(MSG_ERROR, "plain");
  ASSERT_EQ(captured.lines.size(), 1u);
  EXPECT_EQ(captured.lines[0].second, "plain \n");
}

TEST_F(LogTest, NumbersAreFormattedLikePrintf) {
  log.SetDecorate(false);
  log.BeginLine(MSG_COMMENT, "f", 1);
  // A double gets six decimals, as with %f. The unsigned value lies above the int32_t limit of
  // 2147483647 and would print as -294967296 if it were treated as signed.
  log << "i=" << int32_t(-7) << " d=" << 1.5 << " u=" << uint32_t(4000000000u) << " c=" << 'x';
  log.EndLine();
  EXPECT_EQ(captured.lines.at(0).second, "i=-7 d=1.500000 u=4000000000 c=x \n");
}

TEST_F(LogTest, TimestampPrefixesLineWithTwoBlanks) {
  log.SetTimestamps(true);
  Line(MSG_ERROR, "t");
  const std::string& line = captured.lines.at(0).second;
  // Guards the substr calls below, which throw when they start past the end.
  ASSERT_GT(line.size(), 26u);
  // The date and time fill positions 0 to 23. GetTimestamp returns 25 characters, already ending
  // in one blank, and the line adds the second, so the source prefix starts at 26.
  EXPECT_EQ(line.substr(24, 2), "  ");
  EXPECT_EQ(line.substr(26, 14), "src/thing.cpp(");
  EXPECT_EQ(util::Log::GetTimestamp().size(), 25u);
}

// A piece has to fit together with its ending zero: 1023 + 1 = 1024. A longer one is dropped whole
// rather than cut, and the line is still ended, which leaves just the blank and the newline.
TEST_F(LogTest, PieceOf1023FitsAnd1024IsDropped) {
  log.SetDecorate(false);
  const std::string fits(1023, 'a');
  const std::string tooLong(1024, 'b');
  log.BeginLine(MSG_ERROR, "f", 1);
  log << tooLong;
  log.EndLine();
  ASSERT_EQ(captured.lines.size(), 1u);
  EXPECT_EQ(captured.lines[0].second, " \n");

  captured.lines.clear();
  log.BeginLine(MSG_ERROR, "f", 1);
  log << fits;
  log.EndLine();
  // The piece fills the buffer, so the tag arrives as a second piece of the same line.
  ASSERT_EQ(captured.lines.size(), 2u);
  EXPECT_EQ(captured.lines[0].second, fits);
  EXPECT_EQ(captured.lines[1].second, " \n");
}

// Five pieces of 400 make 2000 characters, more than the buffer holds, so the line is passed on in
// parts. The expected text has no newline inside, so a part that ended the line early would make
// the search fail.
TEST_F(LogTest, LongLineReachesFileInPiecesOnOneLine) {
  const std::string path = dir / "long.log";
  log.Open(path, false);
  log.SetDecorate(false);
  log.BeginLine(MSG_ERROR, "f", 1);
  for (int i = 0; i < 5; ++i) log << std::string(400, char('a' + i));
  log.EndLine();
  log.Close();
  const std::string text = testing_util::TempDir::Read(path);
  std::string expected;
  for (int i = 0; i < 5; ++i) expected += std::string(400, char('a' + i));
  EXPECT_NE(text.find(expected + " \n"), std::string::npos);
}

TEST_F(LogTest, LinesBeforeOpenComeFirstThenBanner) {
  // SetUp switched holding off; without it these two lines would not wait for the file.
  log.SetHoldUntilOpen(true);
  Line(MSG_ERROR, "early one");
  Line(MSG_WARNING, "early two");
  EXPECT_EQ(log.GetPendingCount(), 2u);
  const std::string text = OpenAndRead("pending.log");
  const size_t one = text.find("early one");
  const size_t two = text.find("early two");
  const size_t banner = text.find("SESSION STARTING");
  // These checks must come before the comparisons: npos is the largest size_t, so a missing text
  // on the right-hand side would pass EXPECT_LT.
  ASSERT_NE(one, std::string::npos);
  ASSERT_NE(two, std::string::npos);
  ASSERT_NE(banner, std::string::npos);
  EXPECT_LT(one, two);
  EXPECT_LT(two, banner);
  EXPECT_NE(text.find(" Date : "), std::string::npos);
  EXPECT_EQ(log.GetPendingCount(), 0u);
}

// The header tells when the session started, so a log read later says
// when it ran; the build's date and time follow under their own labels.
TEST_F(LogTest, HeaderGivesTheStartsDateAndTimeAndTheBuildsLabelled) {
  // Builds the header text for a given second. %e pads a one-digit day with a blank.
  const auto stamp = [](std::time_t t) {
    std::tm local{};
    localtime_r(&t, &local);
    char text[64];
    std::strftime(text, sizeof text, " Date : %b %e %Y, Time : %H:%M:%S", &local);
    return std::string(text);
  };
  const std::time_t before = std::time(nullptr);
  const std::string text = OpenAndRead("header.log");
  const std::time_t after = std::time(nullptr);
  bool found = false;
  // The clock may tick while the log opens, so each second from before to after is accepted.
  for (std::time_t t = before; t <= after && !found; ++t) found = text.find(stamp(t)) != std::string::npos;
  EXPECT_TRUE(found) << text;
  const size_t build = text.find(" Build date : ");
  ASSERT_NE(build, std::string::npos) << text;
  // Searches from the build date onwards, which also checks the order of the two labels.
  EXPECT_NE(text.find(", Build time : ", build), std::string::npos) << text;
}

TEST_F(LogTest, BannerTagLandsOnTheFollowingLine) {
  const std::string text = OpenAndRead("banner.log");
  // The banner's text already ends in a newline, so the tag added by EndLine falls on a line of
  // its own.
  EXPECT_NE(text.find("-------------------------\n  [MSG_INIT]\n"), std::string::npos);
}

TEST_F(LogTest, SecondOpenWarnsAndKeepsFirstFile) {
  const std::string first = dir / "first.log";
  log.Open(first, false);
  log.Open(dir / "second.log", false);
  log.Close();
  // The warning goes through the log itself and so lands in the file that is already open. The
  // second path is never created.
  EXPECT_NE(testing_util::TempDir::Read(first).find("Log already open.. why are you trying to open again?  [MSG_WARNING]"),
            std::string::npos);
  EXPECT_FALSE(util::FileExists(dir / "second.log"));
}

TEST_F(LogTest, SilencedLevelWritesNowhere) {
  log.SetLevelOutputs(MSG_COMMENT, 0x01);
  log.SetHook(1, Hook);
  const std::string path = dir / "silent.log";
  log.Open(path, false);
  Line(MSG_COMMENT, "quiet");
  // Shows that the file does receive lines, so the missing "quiet" is due to its mask.
  Line(MSG_ERROR, "loud");
  log.Close();
  const std::string text = testing_util::TempDir::Read(path);
  EXPECT_EQ(text.find("quiet"), std::string::npos);
  EXPECT_NE(text.find("loud"), std::string::npos);
  EXPECT_TRUE(hookLines.empty());
}

TEST_F(LogTest, MasksChooseHooks) {
  log.SetHook(1, Hook);
  // The mask replaces the earlier one, so errors go to the hook and no longer to the file.
  log.SetLevelOutputs(MSG_ERROR, util::Log::kToHook1);
  Line(MSG_ERROR, "to hook");
  Line(MSG_WARNING, "not to hook");
  ASSERT_EQ(hookLines.size(), 1u);
  EXPECT_NE(hookLines[0].find("to hook"), std::string::npos);
  // Out-of-range levels and masks are ignored.
  log.SetLevelOutputs(8, util::Log::kToHook1);
  // A mask out of range is refused as a whole: the level keeps the kToFile set in SetUp.
  log.SetLevelOutputs(MSG_WARNING, 256);
  EXPECT_EQ(log.GetLevelOutputs(MSG_WARNING), util::Log::kToFile);
}

TEST_F(LogTest, SuppressHooksSilencesHooksAndListenersOnly) {
  log.SetHook(1, Hook);
  log.SetLevelOutputs(MSG_ERROR, util::Log::kToFile | util::Log::kToHook1);
  const std::string path = dir / "suppress.log";
  log.Open(path, false);
  // Opening logs a banner that the listener may have heard; the check below must see only the
  // suppressed line.
  captured.lines.clear();
  log.SetSuppressHooks(true);
  Line(MSG_ERROR, "hidden from hooks");
  log.SetSuppressHooks(false);
  log.Close();
  EXPECT_TRUE(hookLines.empty());
  EXPECT_TRUE(captured.lines.empty());
  EXPECT_NE(testing_util::TempDir::Read(path).find("hidden from hooks"), std::string::npos);
}

// Listeners are told apart by function alone. Adding Capture again swaps its context from captured
// to other, and removing it needs no context.
TEST_F(LogTest, SameListenerTwiceKeepsOneWithSecondContext) {
  Captured other;
  log.AddListener(Capture, &other);
  Line(MSG_ERROR, "x");
  EXPECT_TRUE(captured.lines.empty());
  EXPECT_EQ(other.lines.size(), 1u);
  // Also needed because other is a local, while the log lives on until the fixture is destroyed; a
  // later line would write through a dead pointer.
  log.RemoveListener(Capture);
  Line(MSG_ERROR, "y");
  EXPECT_EQ(other.lines.size(), 1u);
}

TEST_F(LogTest, UnopenableFileStillFeedsOtherSinks) {
  log.SetHook(1, Hook);
  log.SetLevelOutputs(MSG_ERROR, util::Log::kToFile | util::Log::kToHook1);
  // The folder doesn't exist, so the open fails, and the line must still reach the hook exactly
  // once.
  log.Open(dir / "no/such/folder/x.log", false);
  Line(MSG_ERROR, "still heard");
  EXPECT_EQ(hookLines.size(), 1u);
  log.Close();
}

// The room test tool's round trip: close, write elsewhere, reopen appending.
// Close drops the listeners and the lock; lines logged while closed wait for
// the reopened file.
TEST_F(LogTest, CloseHoldsLaterLinesForAReopenThatAppends) {
  const std::string path = dir / "session.log";
  log.SetHoldUntilOpen(true);
  log.SetThreadSafe(true);
  log.Open(path, false);
  Line(MSG_ERROR, "first session");
  log.Close();
  EXPECT_FALSE(log.IsThreadSafe());
  // Emptied so that the check below can only be failed by a line logged after Close.
  captured.lines.clear();

  Line(MSG_ERROR, "while closed");
  // Holding is still on after Close, so the line waits for the next Open as it does before the
  // first one.
  EXPECT_EQ(log.GetPendingCount(), 1u);
  EXPECT_TRUE(captured.lines.empty());  // the listener left with Close

  // Passing true appends, which keeps the first session's text in front.
  log.Open(path, true);
  log.Close();
  const std::string text = testing_util::TempDir::Read(path);
  const size_t first = text.find("first session");
  const size_t closed = text.find("while closed");
  // Starts one character past the first banner, so it finds the second. The held line has to stand
  // before it, just as early lines stand before the first banner.
  const size_t second = text.find("SESSION STARTING", text.find("SESSION STARTING") + 1);
  ASSERT_NE(first, std::string::npos);
  ASSERT_NE(closed, std::string::npos);
  ASSERT_NE(second, std::string::npos);
  EXPECT_LT(first, closed);
  EXPECT_LT(closed, second);
}

TEST_F(LogTest, DatedCopyOnClose) {
  const std::string path = dir / "game.log";
  log.SetKeepDatedCopy(true);
  log.Open(path, false);
  Line(MSG_ERROR, "kept twice");
  log.Close();
  std::vector<std::string> copies;
  for (const auto& e : std::filesystem::directory_iterator(dir.Path()))
    if (e.path().filename() != "game.log") copies.push_back(e.path().filename().string());
  ASSERT_EQ(copies.size(), 1u);
  // "game (Wed Dec 16 06-28-17 2026 ).log": the time's trailing blank stays.
  const std::string& copy = copies[0];
  // Searching backwards from position 0 can match only there, which makes this a starts-with test.
  EXPECT_EQ(copy.rfind("game (", 0), 0u) << copy;
  EXPECT_EQ(copy.substr(copy.size() - 6), " ).log") << copy;
  // The time's colons are replaced in the file name: 06:28:17 becomes 06-28-17.
  EXPECT_EQ(copy.find(':'), std::string::npos) << copy;
  // Equal contents mean that nothing is added to the log after the copy is taken.
  EXPECT_EQ(testing_util::TempDir::Read(dir / copy), testing_util::TempDir::Read(path));
}

// Each line reaches the operating system as it is written: a run killed
// without warning keeps every line logged before.
TEST_F(LogTest, EachLineReachesTheSystemWhenItIsWritten) {
  const std::string path = dir / "live.log";
  log.Open(path, false);
  Line(MSG_ERROR, "written before any close");
  // Read through a second descriptor while the log still holds the file.
  const std::string text = testing_util::TempDir::Read(path);
  EXPECT_NE(text.find("SESSION STARTING"), std::string::npos) << text;
  EXPECT_NE(text.find("written before any close  [MSG_ERROR]\n"), std::string::npos) << text;
  log.Close();
}

// Several threads write lines piece by piece and yield between the pieces,
// so that without the lock their pieces interleave within a few lines.
TEST_F(LogTest, ThreadSafeLinesStayWhole) {
  // The lock has to last from BeginLine to EndLine; taken for each piece alone, it would let
  // another thread in at a yield. It must cover the sinks too, since the listener from SetUp
  // appends to a plain vector.
  log.SetThreadSafe(true);
  log.SetDecorate(false);
  const std::string path = dir / "threads.log";
  log.Open(path, false);
  constexpr int kThreads = 4;
  constexpr int kLines = 500;
  auto work = [this](char c) {
    for (int i = 0; i < kLines; ++i) {
      log.BeginLine(MSG_ERROR, "f", 1);
      for (int piece = 0; piece < 4; ++piece) {
        log << std::string(5, c);
        std::this_thread::yield();
      }
      log.EndLine();
    }
  };
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) threads.emplace_back(work, static_cast<char>('a' + t));
  for (std::thread& t : threads) t.join();
  log.Close();
  // Every line after the banner is one thread's 20 characters and the end.
  const std::string text = testing_util::TempDir::Read(path);
  size_t at = text.find("Build time : ");
  ASSERT_NE(at, std::string::npos);
  // The build time stands on the banner's last line, so counting starts after that line's newline.
  at = text.find('\n', at) + 1;
  int counts[kThreads] = {};
  while (at < text.size()) {
    const size_t end = text.find('\n', at);
    ASSERT_NE(end, std::string::npos);
    const std::string line = text.substr(at, end - at);
    // Four pieces of 5 characters and the blank before the newline make 21.
    ASSERT_EQ(line.size(), 21u) << "a line mixed with another: " << line;
    const char c = line[0];
    // Must hold before the letter is used as an index into counts.
    ASSERT_TRUE(c >= 'a' && c < 'a' + kThreads) << line;
    EXPECT_EQ(line, std::string(20, c) + " ");
    ++counts[c - 'a'];
    at = end + 1;
  }
  // Whole lines alone would not show a lost one, so each thread's 500 are counted as well.
  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(counts[t], kLines) << static_cast<char>('a' + t);
}

// Uses the process-wide log, so the capture has to exist before the statement runs. The line is
// finished when the statement ends, without an explicit EndLine.
TEST(LogMacro, StatementWritesOneLineThroughTheProcessLog) {
  testing_util::LogCapture capture;
  LOG(MSG_ERROR) << "macro " << 3;
  ASSERT_EQ(capture.Lines().size(), 1u);
  // Only the file name and the opening bracket are matched, because the folder in front depends on
  // the build and the line number changes with edits.
  EXPECT_NE(capture.Lines()[0].text.find("log_test.cpp("), std::string::npos);
  EXPECT_NE(capture.Lines()[0].text.find(")> macro 3  [MSG_ERROR]\n"), std::string::npos);
}

}  // namespace
