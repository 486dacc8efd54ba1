/*
 * Checks the console: a Lua state with its own script, a list of output lines and a prompt with
 * history. A line given to Execute is first compared with the close command, then offered to the
 * command handlers in order, and is echoed and run in Lua if none of them consumes it. Keys and
 * characters edit the prompt, and Return passes its text to Execute. Prompt and drawing need the
 * console open and unlocked, whereas Execute works closed or locked too. The fixture loads a small
 * script for each test; the output and background tests use other consoles.
 */
#include "app/console.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "common/data_root.h"
#include "common/fake_fonts.h"
#include "common/log_capture.h"
#include "core/scripthelper.h"
#include "gfx/gfx_fixture.h"

namespace {

using console::Console;
using testing_util::DataRoot;
using testing_util::FakeFontService;
using testing_util::LogCapture;

// These are Windows virtual-key numbers, which is what the console compares; SDL's own keycodes
// for the arrows and F11 are different.
constexpr uint32_t kF11 = 122;
constexpr uint32_t kBackspace = 8;
constexpr uint32_t kReturn = 13;
constexpr uint32_t kUp = 38;
constexpr uint32_t kDown = 40;
constexpr uint32_t kInsert = 45;

input::KeyState Key(uint32_t code) {
  input::KeyState k;
  k.code = code;
  k.down = true;
  return k;
}

void Type(Console& c, const std::string& text) {
  for (char ch : text) c.OnChar(static_cast<unsigned char>(ch));
}

// The console's script: full libraries are checked from inside it.
constexpr const char* kScript = R"(
Console = { TextHeight = 0.25, BackgroundHeight = 0.5 }
libs = (os ~= nil and io ~= nil and string ~= nil and table ~= nil and math ~= nil
        and debug ~= nil and package ~= nil)
function ReloadGame() reloaded = (reloaded or 0) + 1 end
)";

class ConsoleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_.Write("scripts/console.lua", kScript);
    console_.Load("scripts/console.lua", "verdana");
  }

  // Gives -1 for a global that is missing or no number, which the tests below use to show that a
  // line never reached Lua.
  double Global(const char* name) { return script::GetGlobal(console_.GetLuaState(), name).ToNumber(-1.0); }
  std::string GlobalText(const char* name) { return script::GetGlobal(console_.GetLuaState(), name).ToText(); }

  DataRoot root_;
  Console console_;
};

TEST_F(ConsoleTest, LoadRunsTheScriptWithEveryStandardLibraryAndReadsItsHeights) {
  ASSERT_NE(console_.GetLuaState(), nullptr);
  EXPECT_TRUE(script::GetGlobal(console_.GetLuaState(), "libs").ToBoolean());
  EXPECT_FLOAT_EQ(console_.GetTextHeight(), 0.25f);
  EXPECT_FLOAT_EQ(console_.GetBackgroundHeight(), 0.5f);
  EXPECT_EQ(console_.GetFontName(), "verdana");

  // Lines reach the same state, libraries and all.
  console_.Execute("ReloadGame()");
  // One chunk with three statements: x becomes 3, while y and z need the string and os libraries
  // to be there when lines run, not just when the script loads.
  console_.Execute("x = 1 + 2; y = string.rep('a', 3); z = type(os.time)");
  EXPECT_EQ(Global("reloaded"), 1.0);
  EXPECT_EQ(Global("x"), 3.0);
  EXPECT_EQ(GlobalText("y"), "aaa");
  EXPECT_EQ(GlobalText("z"), "function");
}

TEST_F(ConsoleTest, AMissingScriptIsLoggedAndLeavesAStateThatStillRunsLines) {
  Console other;
  LogCapture log;
  // No script means no Console table, so the heights keep the values the console starts with, 0.35
  // and 0.45. The state is created all the same.
  other.Load("scripts/missing.lua", "verdana");
  EXPECT_TRUE(log.Contains("Unable to open Console file scripts/missing.lua", MSG_WARNING));
  ASSERT_NE(other.GetLuaState(), nullptr);
  EXPECT_FLOAT_EQ(other.GetTextHeight(), 0.35f);
  EXPECT_FLOAT_EQ(other.GetBackgroundHeight(), 0.45f);
  other.Execute("w = 7");
  EXPECT_EQ(script::GetGlobal(other.GetLuaState(), "w").ToNumber(), 7.0);
  other.Unload();
  EXPECT_EQ(other.GetLuaState(), nullptr);
  other.Execute("w = 8");  // no state: nothing to run, nothing breaks
}

TEST_F(ConsoleTest, BrokenLinesAreSwallowedWithoutTraceAndLeaveTheStackAsItWas) {
  const int top = console_.GetLuaState()->GetStackTop();
  LogCapture log;
  // Covers runtime errors, syntax errors and a line that begins like a compiled Lua chunk. The
  // line returning 1, 2, 3 is valid, but its results must not stay on the stack; the loop is valid
  // too and ends at once.
  for (const char* line : {"error('boom')", "this is not lua", "x = nil + 1", "return 1, 2, 3", "\x1bLua binary",
                           "while true do break end", "local t = {} t[nil] = 1"}) {
    console_.Execute(line);
  }
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_EQ(console_.GetLuaState()->GetStackTop(), top);
  console_.Execute("after = 1");
  EXPECT_EQ(Global("after"), 1.0);
}

TEST_F(ConsoleTest, EchoAddsEachExecutedLineUnlessSwitchedOff) {
  console_.Execute("a = 1");
  console_.Execute("not lua at all");
  console_.SetEcho(false);
  console_.Execute("b = 2");
  EXPECT_EQ(console_.GetOutput(), (std::vector<std::string>{"a = 1", "not lua at all"}));
  EXPECT_EQ(Global("b"), 2.0);
}

TEST_F(ConsoleTest, TheCloseCommandClosesWithoutRunningAndTheEmptyLineDoesNothing) {
  int calls = 0;
  // The comma expression counts the call and then returns false, so the handler would let a line
  // pass; the count of 0 therefore shows that neither line was offered to it.
  console_.AddCommandHandler(this, [](const std::string&, void* n) { return ++*static_cast<int*>(n), false; }, &calls);
  console_.SetOpen(true);
  console_.Execute("/Q");
  EXPECT_FALSE(console_.IsOpen());
  console_.Execute("");
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(console_.GetOutput().empty());
}

// Records the lines a handler saw; consumes those starting with its prefix.
struct Recorder {
  std::string prefix;
  std::vector<std::string> seen;
  static bool Handle(const std::string& line, void* self) {
    auto* r = static_cast<Recorder*>(self);
    r->seen.push_back(line);
    // Starting the backward search at 0 allows a match at the start alone, so this is a prefix
    // test. An empty prefix would consume every line.
    return line.rfind(r->prefix, 0) == 0;
  }
};

TEST_F(ConsoleTest, HandlersSeeLinesInOrderAndTheFirstThatConsumesKeepsThemFromLuaAndEcho) {
  Recorder first{"cmd_a", {}};
  Recorder second{"v =", {}};
  console_.AddCommandHandler(&first, &Recorder::Handle, &first);
  console_.AddCommandHandler(&second, &Recorder::Handle, &second);
  console_.AddCommandHandler(&console_, nullptr, nullptr);  // a record without callback is passed over

  console_.Execute("cmd_a = 5");  // consumed by the first
  console_.Execute("v = 6");      // consumed by the second
  console_.Execute("u = 7");      // reaches Lua
  // The first handler sees all three lines. The second misses "cmd_a = 5", because the search for
  // a taker ends with the first that answers true.
  EXPECT_EQ(first.seen, (std::vector<std::string>{"cmd_a = 5", "v = 6", "u = 7"}));
  EXPECT_EQ(second.seen, (std::vector<std::string>{"v = 6", "u = 7"}));
  EXPECT_EQ(Global("cmd_a"), -1.0);
  EXPECT_EQ(Global("v"), -1.0);
  EXPECT_EQ(Global("u"), 7.0);
  EXPECT_EQ(console_.GetOutput(), std::vector<std::string>{"u = 7"});

  // A second registration of an owner replaces its callback in place.
  Recorder replacement{"u", {}};
  console_.AddCommandHandler(&first, &Recorder::Handle, &replacement);
  ASSERT_EQ(console_.GetCommandHandlers().size(), 3u);
  EXPECT_EQ(console_.GetCommandHandlers()[0].userData, &replacement);
  // The replacement has the prefix u and stands in the first place, so it consumes this line and u
  // keeps the 7 from before.
  console_.Execute("u = 8");
  EXPECT_EQ(Global("u"), 7.0);

  console_.RemoveCommandHandler(&first);
  console_.RemoveCommandHandler(&first);  // nothing left to remove
  ASSERT_EQ(console_.GetCommandHandlers().size(), 2u);
  EXPECT_EQ(console_.GetCommandHandlers()[0].owner, &second);
  console_.Execute("u = 9");
  EXPECT_EQ(Global("u"), 9.0);
}

TEST(ConsoleOutput, KeepsTheNewest50LinesAndDropsTooLongOnes) {
  Console c;
  for (int i = 0; i < 60; ++i) c.AddLine("line " + std::to_string(i));
  std::vector<std::string> out = c.GetOutput();
  ASSERT_EQ(out.size(), 50u);
  EXPECT_EQ(out.front(), "line 10");
  EXPECT_EQ(out.back(), "line 59");

  Console d;
  // The limit is 1023 characters, counted without one trailing line feed. So 1023 plus a feed is
  // kept, and 1024 is dropped whole rather than cut. An empty line is not stored.
  d.AddLine("");
  d.AddLine("ends in a feed\n");
  d.AddLine(std::string(1023, 'a'));
  d.AddLine(std::string(1023, 'b') + "\n");
  d.AddLine(std::string(1024, 'c'));
  d.AddLine(std::string(1024, 'd') + "\n");
  out = d.GetOutput();
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[0], "ends in a feed");
  EXPECT_EQ(out[1], std::string(1023, 'a'));
  EXPECT_EQ(out[2], std::string(1023, 'b'));
}

TEST(ConsoleOutput, TheProcessConsoleTakesLogLinesThroughHookOne) {
  Console& c = Console::Instance();
  LogCapture capture;  // the log holds lines back until its file opens; not while capturing
  util::Log& log = util::Log::Instance();
  const uint32_t saved = log.GetLevelOutputs(MSG_SCRIPT);
  log.SetLevelOutputs(MSG_SCRIPT, saved | util::Log::kToHook1);
  // The process console may hold lines from earlier tests; sixty new ones push them all out. The
  // checks search within the line, so text the log adds around the message doesn't matter.
  for (int i = 0; i < 60; ++i) LOG(MSG_SCRIPT) << "hooked " << i;
  log.SetLevelOutputs(MSG_SCRIPT, saved);
  const std::vector<std::string> out = c.GetOutput();
  ASSERT_EQ(out.size(), 50u);
  EXPECT_NE(out.front().find("hooked 10"), std::string::npos);
  EXPECT_NE(out.back().find("hooked 59"), std::string::npos);
  EXPECT_TRUE(Console::OnLogLine("direct"));
  EXPECT_EQ(c.GetOutput().back(), "direct");
}

TEST_F(ConsoleTest, ThePromptEditsRunsAndRemembersLines) {
  // Closed: nothing but the toggle key is handled.
  Type(console_, "q = 1");
  console_.OnKeyDown(Key(kReturn));
  EXPECT_TRUE(console_.GetInput().empty());
  EXPECT_TRUE(console_.GetHistory().empty());

  console_.OnKeyDown(Key(kF11));
  ASSERT_TRUE(console_.IsOpen());
  Type(console_, "q = 12");
  console_.OnKeyDown(Key(kBackspace));
  EXPECT_EQ(console_.GetInput(), "q = 1");
  console_.OnKeyDown(Key(kReturn));
  EXPECT_EQ(Global("q"), 1.0);
  EXPECT_TRUE(console_.GetInput().empty());
  // Once from Return, once from the echo.
  EXPECT_EQ(console_.GetOutput(), (std::vector<std::string>{"q = 1", "q = 1"}));

  Type(console_, "r = 2");
  console_.OnKeyDown(Key(kReturn));
  ASSERT_EQ(console_.GetHistory(), (std::vector<std::string>{"q = 1", "r = 2"}));
  // After Return the index stands one past the last line, so the first Up goes from 2 to 1 and
  // shows the newest line.
  EXPECT_EQ(console_.GetHistoryIndex(), 2);

  console_.OnKeyDown(Key(kUp));
  EXPECT_EQ(console_.GetInput(), "r = 2");
  console_.OnKeyDown(Key(kUp));
  EXPECT_EQ(console_.GetInput(), "q = 1");
  console_.OnKeyDown(Key(kUp));  // at index 0: unchanged
  EXPECT_EQ(console_.GetInput(), "q = 1");
  EXPECT_EQ(console_.GetHistoryIndex(), 0);
  console_.OnKeyDown(Key(kDown));
  EXPECT_EQ(console_.GetInput(), "r = 2");
  // Down stops at index 1, the last of the two lines, and does not lead back to an empty prompt.
  console_.OnKeyDown(Key(kDown));  // at the last line: no step past it
  EXPECT_EQ(console_.GetInput(), "r = 2");
  EXPECT_EQ(console_.GetHistoryIndex(), 1);

  console_.OnKeyDown(Key(kBackspace));
  console_.OnKeyDown(Key(kBackspace));
  console_.OnKeyDown(Key(kBackspace));
  console_.OnKeyDown(Key(kBackspace));
  console_.OnKeyDown(Key(kBackspace));
  console_.OnKeyDown(Key(kBackspace));  // empty: nothing to remove
  EXPECT_TRUE(console_.GetInput().empty());

  console_.OnKeyDown(Key(kF11));
  EXPECT_FALSE(console_.IsOpen());
}

TEST_F(ConsoleTest, OnlyPrintableAsciiIsTyped) {
  // The console must be open, since a closed one ignores characters. Of each code the low byte
  // alone counts: 0x120 becomes the space 0x20, while 0x180 becomes 0x80 and is refused.
  console_.SetOpen(true);
  for (uint32_t code : {0x41u, 0x1Fu, 0x80u, 0xE9u, 0x7Fu, 0x120u, 0x180u, 0x20u, 0x1FFu, 0x7Au})
    console_.OnChar(code);
  // 0x7F and 0x120 (low byte 0x20) pass; every low byte of 0x80 or more and
  // every control character does not.
  EXPECT_EQ(console_.GetInput(), std::string("A\x7F  z"));
}

TEST_F(ConsoleTest, ARemappedToggleKeyOpensIt) {
  console_.SetToggleKey(192);
  console_.OnKeyDown(Key(kF11));
  EXPECT_FALSE(console_.IsOpen());
  console_.OnKeyDown(Key(192));
  EXPECT_TRUE(console_.IsOpen());
}

TEST_F(ConsoleTest, LockedItNeitherOpensNorEditsNorDrawsButStillExecutes) {
  FakeFontService fonts;
  // A usable font is present, so an empty drawn list shows the lock at work and not a missing
  // font.
  fonts.defaultFont = fonts.Add("Default");
  console_.SetLocked(true);
  console_.SetEcho(false);
  console_.OnKeyDown(Key(kF11));
  EXPECT_FALSE(console_.IsOpen());

  // Locked while open: typing and drawing stop too.
  console_.SetOpen(true);
  Type(console_, "abc");
  console_.OnKeyDown(Key(kReturn));
  console_.Render();
  EXPECT_TRUE(console_.GetInput().empty());
  EXPECT_TRUE(console_.GetHistory().empty());
  EXPECT_TRUE(fonts.drawn.empty());

  console_.Execute("locked_run = 1");
  EXPECT_EQ(Global("locked_run"), 1.0);
  EXPECT_TRUE(console_.GetOutput().empty());
}

TEST_F(ConsoleTest, ShiftInsertPastesTheClipboard) {
  // The last argument 0 leaves a driver already chosen in the environment alone. SDL2's clipboard
  // functions need the video subsystem, hence the start here and the matching quit at the end.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_FAIL() << "no video subsystem: " << SDL_GetError();
  ASSERT_EQ(SDL_SetClipboardText("pasted()"), 0);
  console_.SetOpen(true);
  Type(console_, "x = ");
  console_.OnKeyDown(Key(kInsert));  // without Shift: nothing
  EXPECT_EQ(console_.GetInput(), "x = ");
  // Shift is read from SDL's modifier state, which outlives the test and is therefore reset right
  // after the key.
  SDL_SetModState(KMOD_LSHIFT);
  console_.OnKeyDown(Key(kInsert));
  SDL_SetModState(KMOD_NONE);
  EXPECT_EQ(console_.GetInput(), "x = pasted()");
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST_F(ConsoleTest, RenderDrawsTheNewestLinesUpwardsAndThePrompt) {
  FakeFontService fonts;
  console_.SetOpen(true);
  console_.Render();  // no font at all: nothing
  EXPECT_TRUE(fonts.drawn.empty());

  // "verdana" is not there: the default font is used.
  testing_util::FakeFont* font = fonts.Add("Default");
  fonts.defaultFont = font;
  font->lineHeight = 0.1f;
  for (const char* line : {"one", "two", "three", "four"}) console_.AddLine(line);
  Type(console_, "typed");
  console_.Render();

  // Text height 0.25, lines 0.1 high less one pixel (1/600): three fit.
  const float step = 0.1f - 1.0f / 600.0f;
  // With a step of about 0.0983 the lines start at 0.1517, 0.0533 and -0.045. A fourth would start
  // at -0.1433 and end above the screen, so the oldest line is left out; the prompt makes the
  // fourth entry.
  ASSERT_EQ(fonts.drawn.size(), 4u);
  EXPECT_EQ(fonts.drawn[0].text, "four");
  EXPECT_EQ(fonts.drawn[1].text, "three");
  EXPECT_EQ(fonts.drawn[2].text, "two");
  for (int i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(fonts.drawn[static_cast<size_t>(i)].position.x, 0.02f);
    EXPECT_NEAR(fonts.drawn[static_cast<size_t>(i)].position.y, 0.25f - step * static_cast<float>(i + 1), 1e-6);
    EXPECT_EQ(fonts.drawn[static_cast<size_t>(i)].colour, 0xFFFFFFFFu);
  }
  EXPECT_EQ(fonts.drawn[3].text, "typed");
  EXPECT_FLOAT_EQ(fonts.drawn[3].position.x, 0.01f);
  EXPECT_FLOAT_EQ(fonts.drawn[3].position.y, 0.5f - 0.1f);

  // The named font wins once it exists.
  fonts.drawn.clear();
  // Render looks the font up again, and Verdana answers to the loaded name verdana in spite of the
  // capital.
  fonts.Add("Verdana");
  console_.Render();
  ASSERT_FALSE(fonts.drawn.empty());
  EXPECT_EQ(fonts.drawn[0].font, "Verdana");
}

class ConsoleRenderTest : public gfx_test::RendererTest {};

TEST_F(ConsoleRenderTest, TheBackgroundIsOneUntexturedTranslucentQuad) {
  Open(800, 600);
  FakeFontService fonts;
  fonts.defaultFont = fonts.Add("Default");
  // No script is loaded, so the background height is the initial 0.45. Without lines or typed text
  // the quad is the one thing to draw.
  Console c;
  c.SetOpen(true);
  Device().ClearRecord();
  c.Render();
  ASSERT_EQ(Device().Draws().size(), 1u);
  const platform::gfx::RecordedDraw& draw = Device().Draws()[0];
  EXPECT_EQ(draw.type, platform::gfx::PrimitiveType::kTriangleList);
  EXPECT_EQ(draw.primitiveCount, 2u);
  EXPECT_EQ(draw.state.texture[0], 0u);
  EXPECT_NE(draw.state.alphaBlend, 0u);
  float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
  for (uint32_t i = 0; i < draw.vertexCount; ++i) {
    const platform::gfx::RecordedVertex v = draw.Vertex(i);
    EXPECT_EQ(v.color, 0x32000096u) << "a faint blue";
    minX = std::min(minX, v.x);
    minY = std::min(minY, v.y);
    maxX = std::max(maxX, v.x);
    maxY = std::max(maxY, v.y);
  }
  // Half-pixel placement: edges half a pixel before their pixel positions.
  EXPECT_NEAR(minX, -0.5f, 1e-3);
  EXPECT_NEAR(minY, -0.5f, 1e-3);
  EXPECT_NEAR(maxX, 799.5f, 1e-3);
  EXPECT_NEAR(maxY, 0.45f * 600.0f - 0.5f, 1e-3);
}

}  // namespace
