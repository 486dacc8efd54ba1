/*
 * Runs small pieces of Lua and checks what the script layer makes of them: typed field readers,
 * state creation, file loading, state holders, record tables and named constants. Tests that need
 * files write them under a DataRoot and load them by relative path; tests of messages search a
 * LogCapture. OwnedState closes its state at the end of the scope, so values are read from it
 * before then. The precompiled switch and the loading callback outlive a test, so small guard
 * objects put them back or clear them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/data_root.h"
#include "common/log_capture.h"
#include "core/script_constants.h"
#include "core/scripthelper.h"
#include "core/service_hooks.h"
#include "core/state_data.h"
#include "core/state_holder.h"

namespace {

using script::LuaObject;
using script::LuaState;
using testing_util::DataRoot;
using testing_util::LogCapture;

// Makes unique_ptr hand the state to CloseLuaState instead of calling delete on it. unique_ptr
// skips the call when it holds null.
struct StateCloser {
  void operator()(LuaState* state) const { script::CloseLuaState(state); }
};
using OwnedState = std::unique_ptr<LuaState, StateCloser>;

// Runs the text in a new state and passes that state to the caller, so the globals the text set
// can be read afterwards. The checks are EXPECT because ASSERT cannot be used in a function that
// returns a value; after a script error the test is marked as failed but goes on with whatever the
// state holds.
OwnedState RunText(const std::string& text, bool libraries = false) {
  OwnedState state(script::CreateLuaState(libraries));
  EXPECT_TRUE(state);
  EXPECT_TRUE(script::RunScriptBuffer(text, "fixture", state.get()));
  return state;
}

// Restores the precompiled-script switch a test changes.
struct PrecompiledGuard {
  // Read when the guard is created, so the guard has to exist before the test's first
  // SetPrecompiledScripts call. Created later, it would restore the changed value.
  bool saved = script::GetPrecompiledScripts();
  ~PrecompiledGuard() { script::SetPrecompiledScripts(saved); }
};

// ------------------------------------------------------------ readers

constexpr const char* kReaderFixture = R"(
t = {
  i29 = 2.9, in29 = -2.9, s5 = "5", n5 = 5, half = 0.5, two = 2, minus1 = -1, zero = 0,
  strue = "true", yes = true, no = false, text = "hello",
  v2 = {0.5, 0.25}, v3 = {0.5, 0.25, 0}, v2n = {1, 2, n = 3}, v2s = {"a", 7},
  v4 = {1, "a", 3, 4}, v4ok = {1, 2, 3, 4}, v4short = {1, 2, 3}, sub = {}
}
num = 7
)";

// Every default differs from what a fitting value would give, so a returned default can be told
// from a converted number. Ints are cut toward zero (2.9 gives 2, -2.9 gives -2), and text is not
// converted: "5" gives the default -7.
TEST(ScriptReaders, IntFloatStringBool) {
  OwnedState state = RunText(kReaderFixture);
  const LuaObject t = script::GetGlobal(state.get(), "t");
  struct IntCase {
    const char* key;
    int32_t expected;  // with default -7
  };
  for (const IntCase& c : std::vector<IntCase>{
           {"i29", 2}, {"in29", -2}, {"n5", 5}, {"s5", -7}, {"yes", -7}, {"sub", -7}, {"missing", -7}}) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(script::ReadInt(t, c.key, -7), c.expected);
    // The key is passed once as a C string and once as std::string, and both calls have to agree.
    EXPECT_EQ(script::ReadInt(t, std::string(c.key), -7), c.expected);
  }

  // Unsigned: truncated, a negative number as its 32-bit pattern, a number
  // no 32 bits hold gives the default.
  OwnedState wide = RunText("u = { max = 4294967295, over = 4294967296, low = -2147483649, big = 2147483648.7 }");
  // These numbers sit around the 32-bit limits. 2147483648.7 is above the int32 range yet reads as
  // 2147483648, while 4294967296 and -2147483649 lie one step outside what 32 bits can hold and
  // give the default.
  const LuaObject u = script::GetGlobal(wide.get(), "u");
  struct UIntCase {
    // The cases draw on two tables from two states, so each names its own table. Both states stay
    // open until the test ends.
    const LuaObject* table;
    const char* key;
    uint32_t expected;  // with default 7
  };
  for (const UIntCase& c : std::vector<UIntCase>{{&t, "i29", 2u},
                                                 {&t, "in29", 4294967294u},
                                                 {&t, "minus1", 4294967295u},
                                                 {&t, "s5", 7u},
                                                 {&t, "missing", 7u},
                                                 {&u, "max", 4294967295u},
                                                 {&u, "big", 2147483648u},
                                                 {&u, "over", 7u},
                                                 {&u, "low", 7u}}) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(script::ReadUInt(*c.table, c.key, 7u), c.expected);
  }

  struct BoolCase {
    const char* key;
    int expected;  // -1: the default comes back
  };
  // A number counts as true when its whole part is not zero: 0.5 reads as false, 2 and -1 as true.
  // The text "true" and a table are no booleans and give the default.
  for (const BoolCase& c : std::vector<BoolCase>{{"half", 0},
                                                 {"two", 1},
                                                 {"minus1", 1},
                                                 {"zero", 0},
                                                 {"yes", 1},
                                                 {"no", 0},
                                                 {"strue", -1},
                                                 {"sub", -1},
                                                 {"missing", -1}}) {
    SCOPED_TRACE(c.key);
    // One default alone would prove little: with true, the field "strue" would give true whether
    // it was converted or refused. With both tried, a refused field has to follow the default each
    // time.
    for (bool dflt : {false, true}) {
      EXPECT_EQ(script::ReadBool(t, c.key, dflt), c.expected < 0 ? dflt : c.expected == 1);
    }
  }

  EXPECT_FLOAT_EQ(script::ReadFloat(t, "i29", 1.f), 2.9f);
  EXPECT_FLOAT_EQ(script::ReadFloat(t, "s5", 1.5f), 1.5f);
  EXPECT_EQ(script::ReadString(t, "text", "d"), "hello");
  EXPECT_EQ(script::ReadString(t, "s5", "d"), "5");
  EXPECT_EQ(script::ReadString(t, "n5", "d"), "d");  // a number is not converted
  EXPECT_EQ(script::ReadString(t, "missing", std::string("dflt")), "dflt");
}

// A watch hears of every field present with a type its reader cannot take,
// with the value as it is; an absent field or one of a fitting type is not
// heard of.
TEST(ScriptReaders, AWatchHearsMistypedFieldsWithTheirValues) {
  struct Heard : script::FieldTypeWatch {
    std::vector<std::string> lines;
    void OnMistypedField(std::string_view key, std::string_view wanted, const LuaObject& value,
                         std::string_view defaultText) override {
      // The key and texts arrive as views, which promise nothing once the call returns, so they
      // are copied into one line of key, value, wanted type and default.
      lines.push_back(std::string(key) + " " + script::ValueText(value) + ", not " + std::string(wanted) + "; " +
                      std::string(defaultText));
    }
  };
  OwnedState state = RunText(kReaderFixture);
  const LuaObject t = script::GetGlobal(state.get(), "t");
  // The watch is not passed to any reader. Constructing it is enough for the reads below to reach
  // it, so it has to exist before the first of them.
  Heard heard;
  EXPECT_EQ(script::ReadInt(t, "s5", 3), 3);
  EXPECT_EQ(script::ReadUInt(t, "yes", 4u), 4u);
  EXPECT_TRUE(script::ReadBool(t, "strue", true));
  EXPECT_FLOAT_EQ(script::ReadFloat(t, "sub", 1.5f), 1.5f);
  EXPECT_EQ(script::ReadString(t, "n5", "d"), "d");
  // Fitting and absent fields.
  EXPECT_EQ(script::ReadInt(t, "n5", 3), 5);
  EXPECT_TRUE(script::ReadBool(t, "two", false));
  EXPECT_EQ(script::ReadString(t, "text", "d"), "hello");
  EXPECT_EQ(script::ReadString(t, "missing", "d"), "d");
  // Comparing the whole list also checks the order and that the four fitting or absent reads added
  // nothing. Int, unsigned and float readers all report the wanted type as "a number".
  EXPECT_EQ(heard.lines, (std::vector<std::string>{
                             "s5 a string ('5'), not a number; 3",
                             "yes a boolean (true), not a number; 4",
                             "strue a string ('true'), not a boolean; true",
                             "sub a table, not a number; 1.5",
                             "n5 a number (5), not a string; 'd'",
                         }));
}

// The entry count decides first: a table with more or fewer entries than the vector has components
// is refused as a whole, so v3 gives all of d2. With the right count each component falls back on
// its own: {"a", 7} with default (9, 8) gives (9, 7).
TEST(ScriptReaders, VectorsCountEntriesOverEveryKey) {
  OwnedState state = RunText(kReaderFixture);
  const LuaObject t = script::GetGlobal(state.get(), "t");
  const math::Vec2 d2(9, 8);
  EXPECT_EQ(script::ReadVec2(t, "v2", d2), math::Vec2(0.5f, 0.25f));
  EXPECT_EQ(script::ReadVec2(t, "v3", d2), d2);
  EXPECT_EQ(script::ReadVec2(t, "v2n", d2), d2);  // {1, 2, n = 3} has three entries
  EXPECT_EQ(script::ReadVec2(t, "v2s", d2), math::Vec2(9, 7));
  EXPECT_EQ(script::ReadVec2(t, "n5", d2), d2);
  EXPECT_EQ(script::ReadVec2(t, "missing", d2), d2);

  const math::Vec4 d4(9, 8, 7, 6);
  // Four entries pass the count, and only the text in second place takes its default: {1, "a", 3,
  // 4} over (9, 8, 7, 6) gives (1, 8, 3, 4).
  EXPECT_EQ(script::ReadVec4(t, "v4", d4), math::Vec4(1, 8, 3, 4));
  EXPECT_EQ(script::ReadVec4(t, "v4ok", d4), math::Vec4(1, 2, 3, 4));
  EXPECT_EQ(script::ReadVec4(t, "v4short", d4), d4);
  EXPECT_EQ(script::ReadVec4(t, "v2", d4), d4);
}

TEST(ScriptReaders, NonTableHandlesGiveDefaults) {
  OwnedState state = RunText(kReaderFixture);
  // Four handles that are no table: a number, a global that was never set, an object made without
  // a state, and a lookup in a null state. Each reader has to give its default for all of them.
  const LuaObject handles[] = {script::GetGlobal(state.get(), "num"), script::GetGlobal(state.get(), "nothing"),
                               LuaObject(), script::GetGlobal(nullptr, "t")};
  for (const LuaObject& h : handles) {
    EXPECT_EQ(script::ReadInt(h, "n5", 3), 3);
    EXPECT_EQ(script::ReadBool(h, "yes", false), false);
    EXPECT_FLOAT_EQ(script::ReadFloat(h, "i29", 0.5f), 0.5f);
    EXPECT_EQ(script::ReadString(h, "text", "d"), "d");
    EXPECT_EQ(script::ReadVec2(h, "v2", math::Vec2(1, 1)), math::Vec2(1, 1));
    EXPECT_EQ(script::ReadVec4(h, "v4ok", math::Vec4()), math::Vec4());
    EXPECT_TRUE(script::GetField(h, "text").IsEmpty());
  }
  // The table name is looked up among the globals first and the field after that, so an unknown
  // table and a null state both end in the default.
  EXPECT_FLOAT_EQ(script::ReadNestedFloat(state.get(), "t", "half", 3.f), 0.5f);
  EXPECT_FLOAT_EQ(script::ReadNestedFloat(state.get(), "nothing", "half", 3.f), 3.f);
  EXPECT_FLOAT_EQ(script::ReadNestedFloat(nullptr, "t", "half", 3.f), 3.f);
  // Conversions of the value itself.
  const LuaObject t = script::GetGlobal(state.get(), "t");
  EXPECT_EQ(script::LuaObjectToInt(t["i29"], 0), 2);
  EXPECT_EQ(script::LuaObjectToString(t["n5"], "x"), "x");
  EXPECT_EQ(script::LuaObjectToVec2(t["v2"], math::Vec2()), math::Vec2(0.5f, 0.25f));
}

// ------------------------------------------------------------ states and globals

TEST(ScriptStates, DataStatesHaveNoStandardLibraries) {
  // The expression is true as soon as a single one of the libraries exists, so one false rules out
  // all five.
  OwnedState data = RunText("has = (string ~= nil) or (io ~= nil) or (os ~= nil) or (debug ~= nil) or (package ~= nil)");
  EXPECT_TRUE(script::GetGlobal(data.get(), "has").IsBoolean());
  // The fallback is the failing value, so a result of the wrong type could not pass as false. The
  // console check below uses false for the same reason.
  EXPECT_FALSE(script::GetGlobal(data.get(), "has").ToBoolean(true));
  for (const char* name : {"LOG", "_ALERT", "print", "dofile"})
    EXPECT_TRUE(script::GetGlobal(data.get(), name).IsFunction()) << name;

  OwnedState console = RunText("has = (string ~= nil) and (io ~= nil) and (os ~= nil)", true);
  EXPECT_TRUE(script::GetGlobal(console.get(), "has").ToBoolean(false));
}

// Five calls leave three lines. print skips nil and joins the rest without separators, giving
// "a1b"; print() and print(nil) have nothing to write and add no line. LOG drops the boolean and
// the table and keeps 1.5.
TEST(ScriptStates, PrintJoinsStringsAndNumbersIntoOneScriptLine) {
  LogCapture log;
  // Lines held back before the capture began come out with the next line.
  LOG(MSG_COMMENT) << "capture";
  // Drops that line and whatever came out with it, so that only the script's own lines are
  // counted.
  log.Clear();
  OwnedState state = RunText(R"(print("a", 1, nil, "b") print() print(nil) LOG(1.5, true, {}) _ALERT("x"))");
  std::vector<std::string> lines;
  for (const auto& l : log.Lines())
    if (l.level == MSG_SCRIPT) lines.push_back(l.text);
  // ASSERT rather than EXPECT, because the checks below index the vector and would read past its
  // end if a line were absent.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_NE(lines[0].find("a1b"), std::string::npos);
  EXPECT_NE(lines[1].find("1.5"), std::string::npos);
  EXPECT_EQ(lines[1].find("true"), std::string::npos);
  EXPECT_NE(lines[2].find("x"), std::string::npos);
}

TEST(ScriptStates, DofileRunsInTheCallingState) {
  DataRoot root;
  root.Write("lib.lua", "fromLib = 42 return 7");
  // depth is raised before the file calls itself, so it counts the levels that were started even
  // though none of them finishes normally.
  root.Write("self.lua", "depth = (depth or 0) + 1 dofile('self.lua')");
  LogCapture log;
  OwnedState state = RunText("r = dofile('lib.lua') dofile() dofile(5) dofile('missing.lua') dofile('self.lua') after = 1");
  EXPECT_EQ(script::ReadInt(state->GetGlobals(), "fromLib", 0), 42);
  EXPECT_TRUE(script::GetGlobal(state.get(), "r").IsNil());  // results are not passed back
  // The two come from dofile() and dofile(5), which give no file name. The absent file has its own
  // message, checked next.
  EXPECT_EQ(log.Count("Unable to load file!"), 2u);
  EXPECT_TRUE(log.Contains("Unable to load script file missing.lua", MSG_SCRIPT));
  // Endless self-inclusion ends in an interpreter error, not a crash.
  EXPECT_GT(script::ReadInt(state->GetGlobals(), "depth", 0), 10);
  EXPECT_EQ(script::ReadInt(state->GetGlobals(), "after", 0), 1);
}

// ------------------------------------------------------------ files

TEST(ScriptFiles, LoadOutcomesAreLogged) {
  // All loads share one state, so what a failed file leaves behind stays visible. A file that
  // cannot be opened is logged as "Unable to load", while a syntax error and an error raised
  // during the run are both logged as "Unable to parse".
  DataRoot root;
  root.Write("good.lua", "x = 1");
  root.Write("broken.lua", "before = 1 error('boom') after = 1");
  root.Write("syntax.lua", "x = = 1");
  OwnedState state(script::CreateLuaState(false));
  LogCapture log;

  EXPECT_FALSE(script::LoadScriptFile(state.get(), ""));
  EXPECT_TRUE(log.Contains("Failed to load script file . Program may become unstable.", MSG_ERROR));

  EXPECT_FALSE(script::LoadScriptFile(state.get(), "none.lua"));
  EXPECT_TRUE(log.Contains("Unable to load script file none.lua", MSG_SCRIPT));

  EXPECT_TRUE(script::LoadScriptFile(state.get(), "good.lua"));
  EXPECT_TRUE(log.Contains("LUA Script loaded from good.lua", MSG_INIT));

  EXPECT_FALSE(script::LoadScriptFile(state.get(), "broken.lua"));
  EXPECT_TRUE(log.Contains("Unable to parse script file broken.lua", MSG_SCRIPT));
  EXPECT_EQ(script::ReadInt(state->GetGlobals(), "before", 0), 1);  // what ran before the error stays
  EXPECT_TRUE(script::GetGlobal(state.get(), "after").IsNil());

  EXPECT_FALSE(script::LoadScriptFile(state.get(), "syntax.lua"));
  EXPECT_TRUE(log.Contains("Unable to parse script file syntax.lua", MSG_SCRIPT));
  // Successful and failed loads alike leave the Lua stack as they found it. An error message left
  // there by each failure would pile up in a state that lives long.
  EXPECT_EQ(state->GetStackTop(), 0);
}

// A precompiled chunk of the text, made with the console state's string.dump.
std::string Compile(const std::string& text) {
  OwnedState console(script::CreateLuaState(true));
  // The text goes in as a global instead of being pasted into the Lua line, so quotes and line
  // breaks in it need no escaping.
  console->GetGlobals().SetString("src", text);
  EXPECT_TRUE(console->DoString("bytes = string.dump(loadstring(src))", "compile"));
  return script::GetGlobal(console.get(), "bytes").ToString();
}

// The source and binary versions set different globals, src and bin, which shows which of them
// ran. With the switch on, "a.lua" runs a.luac, and "only.lua" falls back to its source because no
// .luac lies beside it. Binary content is refused under a .lua name, and a .luac named directly is
// refused while the switch is off.
TEST(ScriptFiles, PrecompiledPreference) {
  DataRoot root;
  PrecompiledGuard guard;
  root.Write("a.lua", "src = 1");
  root.Write("a.luac", Compile("bin = 1"));
  root.Write("damaged.lua", "src = 1");
  root.Write("damaged.luac", "\x1bLua\x51garbage");
  root.Write("only.lua", "src = 1");
  root.Write("binsrc.lua", Compile("bin = 1"));

  struct Case {
    const char* file;
    bool precompiled;
    bool ok;
    const char* defined;  // the global the run defined, or null
  };
  const Case cases[] = {
      {"a.lua", false, true, "src"},       {"a.lua", true, true, "bin"},
      {"damaged.lua", true, false, nullptr},  // the source is not tried
      {"only.lua", true, true, "src"},
      // Binary only where chosen as ".luac" game data.
      {"binsrc.lua", true, false, nullptr},   {"a.luac", false, false, nullptr},
      {"a.luac", true, true, "bin"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + (c.precompiled ? " precompiled" : " source"));
    script::SetPrecompiledScripts(c.precompiled);
    // A new state for each case, so a global set by an earlier case cannot count for a later one.
    OwnedState state(script::CreateLuaState(false));
    EXPECT_EQ(script::LoadScriptFile(state.get(), c.file), c.ok);
    // Both globals are checked in every case. Where defined is null neither may exist, so a
    // refused file must not have run at all.
    EXPECT_EQ(script::GetGlobal(state.get(), "src").IsNumber(), c.defined && std::string(c.defined) == "src");
    EXPECT_EQ(script::GetGlobal(state.get(), "bin").IsNumber(), c.defined && std::string(c.defined) == "bin");
  }

  // A buffer from a save file never runs as a precompiled chunk.
  script::SetPrecompiledScripts(true);
  // The switch is on at this point, so the refusal cannot come from it being off.
  OwnedState state(script::CreateLuaState(false));
  EXPECT_FALSE(script::RunScriptBuffer(Compile("bin = 1"), "save block", state.get()));
}

// ------------------------------------------------------------ state holders

TEST(StateHolder, LoadReadAndClose) {
  DataRoot root;
  root.Write("config.ini", "Config = { SaveFile = 'quick', EnableBaby = 1, Width = 2.9 }");
  root.Write("second.lua", "Other = { a = 1 }");
  LogCapture log;
  script::StateHolder holder;
  // Before any load there is no state to search: GetObject gives an empty object and logs a
  // warning, and the typed readers give their defaults.
  EXPECT_TRUE(holder.GetObject("Config").IsEmpty());
  EXPECT_TRUE(log.Contains("Unable to find Object Config : Invalid script file", MSG_WARNING));
  EXPECT_EQ(holder.ReadString("Config", "SaveFile", "dflt"), "dflt");

  ASSERT_TRUE(holder.LoadScript("config.ini"));
  EXPECT_EQ(holder.ReadString("Config", "SaveFile", "dflt"), "quick");
  EXPECT_EQ(holder.ReadInt("Config", "Width"), 2);
  EXPECT_EQ(holder.ReadInt("Config", "Nothing"), 0);
  EXPECT_TRUE(holder.ReadBool("Config", "EnableBaby", false));
  EXPECT_TRUE(holder.ReadBool("Missing", "EnableBaby", true));

  // A second load leaves handles of the first state usable.
  const LuaObject config = holder.GetObject("Config");
  ASSERT_TRUE(holder.LoadScript("second.lua"));
  EXPECT_EQ(script::ReadString(config, "SaveFile", ""), "quick");
  // The holder searches only its newest state. The result is nil and not empty as before the first
  // load, because a state exists now and merely lacks this global.
  EXPECT_TRUE(holder.GetObject("Config").IsNil());

  // Counted while both of the holder's states are open, so the failed load below has to bring the
  // number back to exactly this.
  const int live = script::GetLiveStateCount();
  EXPECT_FALSE(holder.LoadScript("missing.lua"));
  EXPECT_EQ(script::GetLiveStateCount(), live);  // the new state is closed, the earlier ones kept
  EXPECT_TRUE(log.Contains("Unable to load Script from missing.lua!", MSG_ERROR));
  EXPECT_FALSE(holder.HasState());
  EXPECT_EQ(script::ReadString(config, "SaveFile", ""), "quick");
  // Closes both states kept from the earlier loads, which is why the count falls by 2. Handles
  // into them turn empty, so config can still be asked but no longer finds anything.
  holder.CloseState();
  EXPECT_TRUE(config.IsEmpty());
  EXPECT_EQ(script::GetLiveStateCount(), live - 2);
}

// ReadEntry fills this as an aggregate, so the member order matters: name first, then value.
struct Info {
  std::string name;
  int value = 0;
};

// A minimal record table: the base walks the Lua table and calls ReadEntry, which turns one entry
// into one named record.
class TestTable : public script::StateDataAbstract<Info> {
 public:
  void ReadEntry(const LuaObject& entry) override {
    const std::string name = script::ReadString(entry, "Name", "");
    // Skips {Value = 3}. An entry that is no table would end here too, since ReadString gives its
    // default for such a handle.
    if (name.empty()) return;
    // The record is allocated here and not deleted in this class; from this call on it belongs to
    // the base.
    AddRecord(name, new Info{name, script::ReadInt(entry, "Value", 0)});
  }
};

// Registers itself as the loading callback and counts the calls. The hook keeps the object's
// address, so it must not be copied or moved while registered, and the destructor clears callback
// and flag so that no later load calls a dead object.
struct PumpCounter {
  int calls = 0;
  static void Count(void* self) { ++static_cast<PumpCounter*>(self)->calls; }
  PumpCounter() {
    hooks::SetLoadingCallback(&Count, this);
    hooks::SetLoadingPump(true);
  }
  ~PumpCounter() {
    hooks::SetLoadingCallback(nullptr, nullptr);
    hooks::SetLoadingPump(false);
  }
};

TEST(StateData, LoadsTableEntriesAndPumps) {
  DataRoot root;
  root.Write("infos/a.lua", R"(T = { {Name = "a", Value = 1}, 5, {Name = "b"}, "x", {Value = 3},
                                     extra = {Name = "c"}, {Name = "A", Value = 9} }
                               NotTable = 4)");
  root.Write("infos/more.lua", R"(T = { {Name = "a", Value = 2}, {Name = "d"} })");
  root.Write("infos/same.lua", R"(T = { {Name = "a"} })");
  PumpCounter pump;
  LogCapture log;
  TestTable table;

  EXPECT_TRUE(table.LoadFile("infos/a.lua", "T", true));
  EXPECT_EQ(pump.calls, 1);
  // Only a and b count: 5, "x" and the nameless entry give no record, "A" is a duplicate because
  // names ignore case, and c sits under the key extra instead of in the list.
  EXPECT_EQ(table.Count(), 2);
  ASSERT_TRUE(table.Find("A"));
  EXPECT_EQ(table.Find("a")->value, 1);  // the duplicate name is reported, the first stays
  EXPECT_TRUE(log.Contains("Duplicate named set entry: A", MSG_BADDATA));
  EXPECT_FALSE(table.Find("c"));

  // With false as the last argument the existing records stay. Only d is new, which makes three,
  // and a keeps the value 1 instead of taking 2.
  EXPECT_TRUE(table.LoadFile("infos/more.lua", "T", false));
  EXPECT_EQ(table.Count(), 3);
  EXPECT_EQ(table.Find("a")->value, 1);
  EXPECT_FALSE(table.LoadFile("infos/same.lua", "T", false));  // nothing new

  pump.calls = 0;
  EXPECT_FALSE(table.LoadFile("infos/a.lua", "NotTable", true));
  EXPECT_FALSE(table.LoadFile("infos/a.lua", "Missing", true));
  // A file that loads but lacks a usable table does not pump, whereas the absent file below does.
  EXPECT_EQ(pump.calls, 0);
  EXPECT_FALSE(table.LoadFile("infos/none.lua", "T", true));
  EXPECT_EQ(pump.calls, 1);
  // The loads with true dropped the three earlier records, although none of them brought in a new
  // one.
  EXPECT_EQ(table.Count(), 0);
}

TEST(StateData, TablesRegisterWhileTheyLive) {
  // Other holders may already be registered, so the counts are compared with this one. New holders
  // join at the end of the list and leave it when destroyed.
  const size_t before = script::StateHolder::GetAll().size();
  {
    TestTable a;
    TestTable b;
    EXPECT_EQ(script::StateHolder::GetAll().size(), before + 2);
    EXPECT_EQ(script::StateHolder::GetAll().back(), &b);
  }
  EXPECT_EQ(script::StateHolder::GetAll().size(), before);
}

TEST(StateData, PumpNeedsTheFlagAndACallback) {
  PumpCounter pump;
  script::PumpLoadingScreen();
  EXPECT_EQ(pump.calls, 1);
  hooks::SetLoadingPump(false);
  script::PumpLoadingScreen();
  EXPECT_EQ(pump.calls, 1);
  // The flag goes back on so that the absent callback is the only thing holding back the last
  // call.
  hooks::SetLoadingPump(true);
  hooks::SetLoadingCallback(nullptr, nullptr);
  script::PumpLoadingScreen();
  EXPECT_EQ(pump.calls, 1);
}

// ------------------------------------------------------------ constants

TEST(ScriptConstants, EntriesDefaultsAndFirstNameWins) {
  DataRoot root;
  root.Write("infos/constants.lua", R"(Constants = {
    { Name = "FADE_EFFECT_DURATION", Data = 0.75 },
    { Name = "ONLY_NAME" },
    { Name = "ZERO", Data = 0 },
    { Name = "EMPTY_TEXT", ValueStr = "" },
    { Name = "ITEM_CURSOR_INV_OK", ValueStr = "cursor_ok" },
    { Name = "item_cursor_inv_ok", ValueStr = "second" },
    { ValueStr = "no name" },
    7,
    { Name = "NIL_FIELDS", ValueStr = nil, Data = nil },
  })");
  script::ScriptConstants constants;
  constants.Load();
  // The four are FADE_EFFECT_DURATION, ZERO, EMPTY_TEXT and ITEM_CURSOR_INV_OK. Entries with
  // neither Data nor ValueStr are dropped, as are the nameless one, the plain 7 and the second
  // spelling of the cursor name.
  EXPECT_EQ(constants.Count(), 4);
  EXPECT_FLOAT_EQ(constants.GetFloat("fade_effect_duration", 1.f), 0.75f);
  // The entry exists but has no text, so the result is empty and not the default; the default is
  // for unknown names. In the same way a stored 0 is a value of its own.
  EXPECT_EQ(constants.GetString("FADE_EFFECT_DURATION", "d"), "");
  EXPECT_FLOAT_EQ(constants.GetFloat("ONLY_NAME", 5.f), 5.f);
  EXPECT_FLOAT_EQ(constants.GetFloat("ZERO", 5.f), 0.f);
  EXPECT_EQ(constants.GetString("ZERO", "d"), "");
  EXPECT_EQ(constants.GetString("EMPTY_TEXT", "d"), "");
  EXPECT_EQ(constants.GetString("ITEM_CURSOR_INV_OK", "d"), "cursor_ok");
  EXPECT_EQ(constants.GetString("missing", "d"), "d");
}

TEST(ScriptConstants, SharedLookupsAndTheResultBuffer) {
  DataRoot root;
  root.Write("infos/constants.lua",
             "Constants = { { Name = 'DIALOG_TEXT_TIME', Data = 2.5 }, { Name = 'LONG', ValueStr = '" +
                 std::string(1500, 'x') + "' } }");
  script::ScriptConstants::Instance().Load();
  EXPECT_FLOAT_EQ(script::GetConstantFloat("DIALOG_TEXT_TIME", 0.f), 2.5f);
  EXPECT_FLOAT_EQ(script::GetConstantFloat("NONE", 4.f), 4.f);
  // The 1500 characters come back cut to 1023, which is what a buffer of 1024 holds with its
  // closing zero.
  EXPECT_EQ(std::string(script::GetConstantString("LONG", "")), std::string(1023, 'x'));
  EXPECT_STREQ(script::GetConstantString("NONE", "fallback"), "fallback");

  // A missing file leaves an empty table.
  DataRoot empty;
  LogCapture log;
  script::ScriptConstants::Instance().Load();
  EXPECT_TRUE(log.Contains("Unable to load Script from infos/constants.lua!", MSG_ERROR));
  // Loading again replaces the old contents even when the file is absent: the earlier 2.5 is gone
  // and the default comes back.
  EXPECT_FLOAT_EQ(script::GetConstantFloat("DIALOG_TEXT_TIME", 9.f), 9.f);
}

}  // namespace
