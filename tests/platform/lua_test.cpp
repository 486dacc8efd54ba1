/*
 * Exercises the Lua wrapper from the C++ side: a test creates a state, runs Lua text in it and
 * reads the globals back through object handles, or writes through handles and lets a script check
 * the outcome. Failures are expected as result values carrying a message, not as exceptions. Many
 * tests end by checking that the interpreter's stack is empty, since a handle or call that left a
 * value there would pile up over time. Some handles are declared outside the block that owns their
 * state, so that they outlive it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "common/temp_dir.h"
#include "platform/lua/state.h"
#include "platform/lua/table_iterator.h"

namespace lua = platform::lua;

namespace {

// Runs the text in a state created with the default arguments. The chunk name "fixture" is what a
// later runtime error in one of these functions reports. The checks are EXPECT, not ASSERT,
// because the ASSERT macros need a function returning void.
std::unique_ptr<lua::State> RunData(const std::string& text) {
  auto state = lua::State::Create();
  EXPECT_TRUE(state);
  lua::Result r = state->DoString(text, "fixture");
  EXPECT_TRUE(r) << r.Message();
  return state;
}

TEST(LuaObject, TypesAndConversions) {
  // The doubled backslash hands Lua the escape \0, so Lua itself builds the three-byte string and
  // the script text holds no zero byte.
  auto state = RunData(
      "pos = 2.9 neg = -2.9 int = 42 huge = 1e20 str = 'text' numstr = '5' empty = '' "
      "yes = true no = false tab = {} fn = function() end zero = 'a\\0b'");
  struct Case {
    const char* name;
    lua::Type type;
    // A row with -1 expects the fallback. The string '5' is such a row: ToNumber does not turn
    // numeric strings into numbers, although Lua arithmetic would.
    double number;     // ToNumber(-1)
    // Fractions are cut toward zero, so 2.9 gives 2 and -2.9 gives -2, not -3. A value beyond the
    // range, such as 1e20, stops at the largest int32_t.
    int32_t integer;   // ToInteger(-7)
    std::string text;  // ToString("dflt")
    int boolean;       // ToBoolean(fallback) for fallback false / true: -1 means follows the fallback
    // Strings and numbers have a text; for the other types it is empty, with no type name or
    // address in its place.
    std::string shown; // ToText()
  };
  const Case cases[] = {
      {"pos", lua::Type::Number, 2.9, 2, "dflt", -1, "2.9"},
      {"neg", lua::Type::Number, -2.9, -2, "dflt", -1, "-2.9"},
      {"int", lua::Type::Number, 42, 42, "dflt", -1, "42"},
      {"huge", lua::Type::Number, 1e20, std::numeric_limits<int32_t>::max(), "dflt", -1, "1e+20"},
      {"str", lua::Type::String, -1, -7, "text", -1, "text"},
      {"numstr", lua::Type::String, -1, -7, "5", -1, "5"},
      {"empty", lua::Type::String, -1, -7, "", -1, ""},
      {"yes", lua::Type::Boolean, -1, -7, "dflt", 1, ""},
      {"no", lua::Type::Boolean, -1, -7, "dflt", 0, ""},
      {"tab", lua::Type::Table, -1, -7, "dflt", -1, ""},
      {"fn", lua::Type::Function, -1, -7, "dflt", -1, ""},
      {"missing", lua::Type::Nil, -1, -7, "dflt", -1, ""},
      {"zero", lua::Type::String, -1, -7, std::string("a\0b", 3), -1, std::string("a\0b", 3)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    lua::Object o = state->GetGlobal(c.name);
    // This holds for "missing" too: an undefined global gives a handle that belongs to the state
    // and holds nil, which differs from a handle that holds nothing.
    EXPECT_FALSE(o.IsEmpty());
    EXPECT_EQ(o.GetType(), c.type);
    EXPECT_EQ(o.IsNil(), c.type == lua::Type::Nil);
    EXPECT_EQ(o.IsNumber(), c.type == lua::Type::Number);
    EXPECT_EQ(o.IsString(), c.type == lua::Type::String);
    EXPECT_EQ(o.IsBoolean(), c.type == lua::Type::Boolean);
    EXPECT_EQ(o.IsTable(), c.type == lua::Type::Table);
    EXPECT_EQ(o.IsFunction(), c.type == lua::Type::Function);
    EXPECT_DOUBLE_EQ(o.ToNumber(-1), c.number);
    EXPECT_EQ(o.ToInteger(-7), c.integer);
    EXPECT_EQ(o.ToString("dflt"), c.text);
    // Both fallbacks are tried because one alone could match by chance. Lua's own truth rule,
    // where a number or table counts as true, is not applied: "tab" gives back whichever fallback
    // it was handed.
    EXPECT_EQ(o.ToBoolean(false), c.boolean == -1 ? false : c.boolean == 1);
    EXPECT_EQ(o.ToBoolean(true), c.boolean == -1 ? true : c.boolean == 1);
    EXPECT_EQ(o.ToText(), c.shown);
  }
  // Converting a number to text leaves the value itself a number.
  EXPECT_TRUE(state->GetGlobal("pos").IsNumber());
  EXPECT_EQ(state->GetStackTop(), 0);
}

// A reader takes a scalar field in place, without a handle: what it sees
// matches what a handle to the field answers.
TEST(LuaObject, ScalarFieldsReadInPlace) {
  auto state = RunData("T = { n = 2.5, yes = true, no = false, s = 'a\\0b', sub = {}, fn = function() end } k = 3");
  const lua::Object t = state->GetGlobal("T");
  struct Case {
    const char* key;
    lua::Type type;
    // There is no fallback here as with ToNumber: a field that is not a number leaves 0, so the
    // type has to be read to tell it from a real 0.
    double number;
    bool boolean;
    std::string text;  // what a string gives; "-" is left alone
  };
  const Case cases[] = {
      {"n", lua::Type::Number, 2.5, false, "-"},         {"yes", lua::Type::Boolean, 0, true, "-"},
      {"no", lua::Type::Boolean, 0, false, "-"},         {"s", lua::Type::String, 0, false, std::string("a\0b", 3)},
      {"sub", lua::Type::Table, 0, false, "-"},          {"fn", lua::Type::Function, 0, false, "-"},
      {"missing", lua::Type::Nil, 0, false, "-"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // The mark shows whether the text was written at all; starting from an empty string, an
    // untouched text could not be told from an empty one.
    std::string text = "-";
    const lua::FieldScalar field = t.ReadScalar(c.key, &text);
    EXPECT_EQ(field.type, c.type);
    EXPECT_EQ(field.type, t.GetByName(c.key).GetType());
    EXPECT_DOUBLE_EQ(field.number, c.number);
    EXPECT_EQ(field.boolean, c.boolean);
    EXPECT_EQ(text, c.text);
    // Without a place for the text a string is still told by its type.
    EXPECT_EQ(t.ReadScalar(c.key, nullptr).type, c.type);
  }
  // Not a table, no handle at all: nil, the text untouched.
  for (const lua::Object& other : {state->GetGlobal("k"), state->GetGlobal("nothing"), lua::Object()}) {
    std::string text = "-";
    EXPECT_EQ(other.ReadScalar("n", &text).type, lua::Type::Nil);
    EXPECT_EQ(text, "-");
  }
  EXPECT_EQ(state->GetStackTop(), 0);
}

// A handle's type is known without asking the interpreter: it has to follow
// the handle through copies, moves, walks and its state's end.
TEST(LuaObject, HandlesKeepTheirValuesTypeThroughCopiesMovesAndWalks) {
  // Declared before the block so that it is still alive when the state inside is destroyed.
  lua::Object kept;
  {
    auto state = RunData("T = { 'x', 7, key = true, sub = {} } s = 'text'");
    lua::Object table = state->GetGlobal("T");
    lua::Object copy = table;
    EXPECT_TRUE(copy.IsTable());
    lua::Object moved = std::move(copy);
    EXPECT_TRUE(moved.IsTable());
    EXPECT_TRUE(copy.IsNil());  // NOLINT(bugprone-use-after-move): a moved-from handle is empty
    // The same handle goes from table to string to nil, so a type remembered from the earlier
    // value would show up here.
    moved = state->GetGlobal("s");
    EXPECT_TRUE(moved.IsString());
    moved = state->GetGlobal("nothing");
    EXPECT_TRUE(moved.IsNil());
    lua::Object nilCopy = moved;
    EXPECT_TRUE(nilCopy.IsNil());

    std::set<std::string> seen;
    for (lua::TableIterator it(table); it; it.Next()) {
      // The "#" keeps the number key 1 apart from a string key '1'. The key is turned into text
      // during the walk, which must leave the key itself a number: Lua's next looks the current
      // key up again to find its successor.
      const std::string key = it.GetKey().IsString() ? it.GetKey().ToString() : "#" + it.GetKey().ToText();
      EXPECT_TRUE(it.GetKey().IsString() || it.GetKey().IsNumber()) << key;
      seen.insert(key + ":" + lua::TypeName(it.GetValue().GetType()));
    }
    // Compared as a set because Lua promises no order for a walk over a table.
    EXPECT_EQ(seen, (std::set<std::string>{"#1:string", "#2:number", "key:boolean", "sub:table"}));
    kept = table.GetByName("sub");
    EXPECT_TRUE(kept.IsTable());
    EXPECT_EQ(state->GetStackTop(), 0);
  }
  // Its state gone, the handle is nil whatever it held.
  EXPECT_TRUE(kept.IsNil());
  EXPECT_FALSE(kept.IsTable());
}

TEST(LuaObject, EmptyHandleActsAsNil) {
  lua::Object empty;
  EXPECT_TRUE(empty.IsEmpty());
  EXPECT_TRUE(empty.IsNil());
  EXPECT_EQ(empty.GetState(), nullptr);
  EXPECT_EQ(empty.ToInteger(9), 9);
  EXPECT_EQ(empty.ToString("d"), "d");
  // A lookup on an empty handle gives another empty handle, which is what lets lookups be chained
  // without a check at each step.
  EXPECT_TRUE(empty.GetByName("x").IsEmpty());
  EXPECT_EQ(empty.GetLength(), 0);
  EXPECT_EQ(empty.CountEntries(), 0);
  EXPECT_FALSE(empty.SetNumber("x", 1));
  EXPECT_FALSE(lua::TableIterator(empty));

  // Field access on values that are not tables gives an empty handle too.
  auto state = RunData("n = 5 s = 'abc'");
  EXPECT_TRUE(state->GetGlobal("n").GetByName("x").IsEmpty());
  EXPECT_TRUE(state->GetGlobal("s").GetByIndex(1).IsEmpty());
  // The length of a string is its count of bytes, as with Lua's # operator, so a length above zero
  // does not prove that the value is a table.
  EXPECT_EQ(state->GetGlobal("s").GetLength(), 3);
}

TEST(LuaObject, NestedTablesAndIndexOrder) {
  auto state = RunData(
      "Items = {\n"
      "  { Name = 'a', Pos = { 0.5, 0.25 }, Tags = { 'x', 'y', 'z' } },\n"
      "  5,\n"
      "  { Name = 'b', Inner = { Deep = { Value = 7 } } },\n"
      "  n = 3,\n"
      "}\n");
  lua::Object items = state->GetGlobal("Items");
  ASSERT_TRUE(items.IsTable());
  // The length covers the elements 1 to 3; the named key n is not part of it, whatever its value.
  EXPECT_EQ(items.GetLength(), 3);
  EXPECT_EQ(items.CountEntries(), 4);  // every key counts, not only the array part

  std::vector<std::string> names;
  for (int i = 1; i <= items.GetLength(); ++i) {
    lua::Object e = items[i];
    // The second element is the number 5, so the type is checked before the name is read;
    // otherwise a third, empty name would be collected.
    if (e.IsTable()) names.push_back(e["Name"].ToString());
  }
  EXPECT_EQ(names, (std::vector<std::string>{"a", "b"}));
  EXPECT_DOUBLE_EQ(items[1]["Pos"][2].ToNumber(), 0.25);
  EXPECT_EQ(items[1]["Tags"][3].ToString(), "z");
  EXPECT_EQ(items[3]["Inner"]["Deep"]["Value"].ToInteger(), 7);
  EXPECT_TRUE(items[3]["Inner"]["Missing"].IsNil());
  // Missing is nil inside a real table, while Further is looked up on that nil. The chain ends in
  // an empty handle instead of Lua's "attempt to index" error.
  EXPECT_TRUE(items[3]["Inner"]["Missing"]["Further"].IsEmpty());
  EXPECT_EQ(items["n"].ToInteger(), 3);
  EXPECT_TRUE(items[4].IsNil());

  // Every pair comes once, whatever part of the table holds it.
  std::set<std::string> seen;
  // Counted beside the set because the set would hide a key that was visited twice.
  int count = 0;
  for (lua::TableIterator it(items); it; it.Next()) {
    seen.insert(it.GetKey().ToText());
    ++count;
  }
  EXPECT_EQ(count, 4);
  EXPECT_EQ(seen, (std::set<std::string>{"1", "2", "3", "n"}));
  EXPECT_EQ(state->GetStackTop(), 0);
}

TEST(LuaObject, IteratorSurvivesClearingAndStopsOnGrowth) {
  auto state = RunData("t = { a = 1, b = 2, c = 3, d = 4 }");
  lua::Object t = state->GetGlobal("t");
  int visited = 0;
  for (lua::TableIterator it(t); it; it.Next()) {
    // Lua allows existing fields to be set to nil during a walk; the cleared key still serves to
    // find the next one.
    t.SetNil(it.GetKey().ToString());  // clearing the current field is allowed
    ++visited;
  }
  EXPECT_EQ(visited, 4);
  EXPECT_EQ(t.CountEntries(), 0);

  // Adding keys during the visit rehashes the table and loses the current
  // key; the visit then ends and says so instead of raising an error.
  auto grow = RunData("g = { 1 }");
  lua::Object g = grow->GetGlobal("g");
  // Declared outside a loop so that its state can still be examined after the walk has broken off.
  lua::TableIterator it(g);
  ASSERT_TRUE(it);
  // Key 1 is cleared before the table grows, because a rehash carries over only keys that have a
  // value. Left in place, it would survive the growth and the walk could go on.
  g.SetNil(1);
  for (int i = 0; i < 200; ++i) g.SetNumber("k" + std::to_string(i), i);
  it.Next();
  EXPECT_FALSE(it);
  // The iterator turns false at a normal end as well; Failed() is what tells a lost walk from a
  // finished one.
  EXPECT_TRUE(it.Failed());
  EXPECT_TRUE(it.GetKey().IsNil());
  EXPECT_EQ(grow->GetStackTop(), 0);
}

TEST(LuaObject, HandlesKeepValuesThroughCollection) {
  // The name string_value is never set, so it is nil and the "or" picks 'held text'.
  auto state = RunData("Keep = { Name = 'kept', List = { 1, 2, 3 } } Text = string_value or 'held text'");
  lua::Object keep = state->GetGlobal("Keep");
  lua::Object list = keep["List"];
  lua::Object text = state->GetGlobal("Text");
  lua::Object copy = keep;  // a second reference to the same table
  // Takes away the script's own references and then makes 2000 short-lived tables. From here on,
  // the C++ handles alone keep the table and the text from being collected.
  ASSERT_TRUE(state->DoString("Keep = nil Text = nil for i = 1, 2000 do local g = { i, tostring } end", "churn"));
  state->CollectGarbage();
  EXPECT_TRUE(state->GetGlobal("Keep").IsNil());
  EXPECT_EQ(keep["Name"].ToString(), "kept");
  EXPECT_EQ(list.GetLength(), 3);
  EXPECT_EQ(text.ToString(), "held text");
  EXPECT_TRUE(copy.RawEquals(keep));

  // Releasing every handle lets the collector take the table.
  const size_t held = state->GetMemoryUse();
  // Makes the list big after the measurement, so that a leak cannot hide in the allowance: 5000
  // numbers of at least 8 bytes take 40000 bytes or more, far above 1024.
  for (int i = 1; i <= 5000; ++i) list.SetNumber(i, i);
  // All three handles have to go. Both keep and copy hold the outer table, which in turn refers to
  // the list, so any one of them left over would keep the 5000 numbers in memory.
  keep.Reset();
  copy.Reset();
  list.Reset();
  state->CollectGarbage();
  EXPECT_LT(state->GetMemoryUse(), held + 1024);
}

// Both handles here are destroyed after the state, so copying and releasing them must not reach
// into the closed interpreter.
TEST(LuaObject, HandlesOutlivingTheirStateActEmpty) {
  lua::Object table;
  {
    auto state = RunData("T = { 1 }");
    table = state->GetGlobal("T");
    EXPECT_EQ(table.GetState(), state.get());
  }
  EXPECT_TRUE(table.IsEmpty());
  EXPECT_TRUE(table.IsNil());
  EXPECT_EQ(table.GetLength(), 0);
  lua::Object copy = table;
  EXPECT_TRUE(copy.IsEmpty());
}

TEST(LuaObject, WritesFromCpp) {
  auto state = lua::State::Create();
  lua::Object t = state->NewTable();
  EXPECT_TRUE(t.SetNumber("number", 1.5));
  EXPECT_TRUE(t.SetString("text", "quote \" and \\"));
  EXPECT_TRUE(t.SetBoolean("flag", true));
  EXPECT_TRUE(t.SetString(1, "first"));
  EXPECT_TRUE(t.SetNumber(2, 2));
  lua::Object inner = t.CreateTable("inner");
  ASSERT_TRUE(inner.IsTable());
  EXPECT_TRUE(inner.SetNumber("deep", 9));
  // The key stays 3.5 and is not cut to 3, which the script confirms through Data[3.5].
  EXPECT_TRUE(t.SetObject(state->MakeNumber(3.5), state->MakeString("by number key")));
  // The global and t refer to one table, since Lua assigns tables by reference; the script below
  // therefore sees what was written through the handle.
  EXPECT_TRUE(state->SetGlobal("Data", t));

  // Keys that cannot index a table are refused, not raised.
  EXPECT_FALSE(t.SetObject(lua::Object(), state->MakeNumber(1)));
  // Lua raises an error when nil or NaN is used as a key for a write, so both have to be caught
  // before the interpreter sees them.
  EXPECT_FALSE(t.SetObject(state->MakeNumber(std::nan("")), state->MakeNumber(1)));
  // Values never cross into another state.
  auto other = lua::State::Create();
  EXPECT_FALSE(t.SetObject("foreign", other->MakeNumber(1)));
  EXPECT_FALSE(state->MakeNumber(1).SetNumber("x", 1));

  // The comparison is made inside Lua, so a mistake shared by the C++ writers and readers cannot
  // cancel itself out. Of the four backslashes Lua receives two, which stand for one in the
  // string.
  ASSERT_TRUE(state->DoString(
      "Check = Data.number == 1.5 and Data.text == 'quote \" and \\\\' and Data.flag == true "
      "and Data[1] == 'first' and Data[2] == 2 and Data.inner.deep == 9 and Data[3.5] == 'by number key'",
      "check"));
  EXPECT_TRUE(state->GetGlobal("Check").ToBoolean());
  EXPECT_TRUE(t.SetNil("number"));
  EXPECT_TRUE(t["number"].IsNil());
  // Only 1 and 2 count toward the length; the named keys and 3.5 do not.
  EXPECT_EQ(t.GetLength(), 2);
  EXPECT_EQ(state->GetStackTop(), 0);
}

// ------------------------------------------------------------ errors

TEST(LuaState, ErrorsComeBackWithChunkNameAndLine) {
  auto state = lua::State::Create();
  struct Case {
    const char* text;
    const char* chunk;
    const char* expected;  // part of the message
  };
  const Case cases[] = {
      {"x = = 1", "broken", "[string \"broken\"]:1:"},
      {"a = 1\nb = {\nc = 3", "@data/tables.lua", "data/tables.lua:3:"},
      {"local t = nil\nreturn t.field", "@infos/items.lua", "infos/items.lua:2: attempt to index"},
      {"\n\n\nundefined_function()", "=console", "console:4: attempt to call"},
      {"local s = 'a' .. {}", "concat", "[string \"concat\"]:1: attempt to concatenate"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    lua::Result r = state->DoString(c.text, c.chunk);
    EXPECT_FALSE(r);
    EXPECT_NE(r.Message().find(c.expected), std::string::npos) << r.Message();
    EXPECT_EQ(state->GetStackTop(), 0);
  }
  // What ran before the error stays in the state.
  EXPECT_FALSE(state->DoString("before = 1\nerror_here()\nafter = 1", "partial"));
  EXPECT_EQ(state->GetGlobal("before").ToInteger(), 1);
  EXPECT_TRUE(state->GetGlobal("after").IsNil());
  // And the state stays usable.
  EXPECT_TRUE(state->DoString("ok = 1", "again"));
}

TEST(LuaState, CallsWithArgumentsAndResults) {
  auto state = RunData("function add(a, b) return a + b, 'sum' end function fail(m) local x = nil; return x.y end");
  std::vector<lua::Object> results;
  lua::Result r = state->CallGlobal("add", {state->MakeNumber(2), state->MakeNumber(3)}, &results);
  ASSERT_TRUE(r) << r.Message();
  ASSERT_EQ(results.size(), 2u);
  EXPECT_EQ(results[0].ToInteger(), 5);
  EXPECT_EQ(results[1].ToString(), "sum");

  // The message names the chunk in which the function was defined, not the place of the call,
  // hence "fixture" from RunData.
  r = state->CallGlobal("fail", {state->MakeString("m")});
  EXPECT_FALSE(r);
  EXPECT_NE(r.Message().find("fixture\"]:1:"), std::string::npos) << r.Message();
  r = state->CallGlobal("absent");
  EXPECT_FALSE(r);
  EXPECT_NE(r.Message().find("absent"), std::string::npos);
  // A value that cannot be called gives a failed result, as any error inside a function does.
  r = state->Call(state->MakeNumber(1), {});
  EXPECT_FALSE(r);
  EXPECT_EQ(state->GetStackTop(), 0);
}

// ------------------------------------------------------------ C++ functions

struct Recorder {
  std::vector<std::string> lines;
};

// Joins the texts of its arguments, counted from 1, into one line. Values without a text add
// nothing, and a call with no text at all adds no line: LOG('a', 1, nil, 'b') records "a1b", while
// LOG() and LOG(nil) record nothing.
void Log(lua::Call& call) {
  std::string text;
  for (int i = 1; i <= call.ArgCount(); ++i) text += call.ArgText(i);
  if (!text.empty()) static_cast<Recorder*>(call.GetUserData())->lines.push_back(text);
}

// Each push becomes one result for the script, in order: pair(21, 'two') returns 42 and 'two', and
// pair(1) returns 2 and the fallback 'none'.
void Pair(lua::Call& call) {
  call.PushNumber(call.ArgNumber(1) * 2);
  call.PushString(call.ArgString(2, "none"));
}

// Pushes a result before raising, so the test shows that the error wins over a value that is
// already waiting to be returned.
void Refuse(lua::Call& call) {
  call.PushNumber(1);
  call.RaiseError("refused: " + call.ArgString(1));
}

// The exception has to be caught at the border and become a Lua error, because it must not unwind
// through the interpreter's own frames.
void Throw(lua::Call&) { throw std::runtime_error("boom"); }

TEST(LuaState, RegisteredFunctions) {
  auto state = lua::State::Create();
  Recorder recorder;
  state->Register("LOG", Log, &recorder);
  state->Register("pair", Pair);
  state->Register("refuse", Refuse);
  state->Register("throw", Throw);

  ASSERT_TRUE(state->DoString("LOG('a', 1, nil, 'b') LOG() LOG(nil) LOG(0.5, true, {}, 'x')", "log"));
  EXPECT_EQ(recorder.lines, (std::vector<std::string>{"a1b", "0.5x"}));

  ASSERT_TRUE(state->DoString("d, s = pair(21, 'two') e, t = pair(1)", "pair"));
  EXPECT_EQ(state->GetGlobal("d").ToInteger(), 42);
  EXPECT_EQ(state->GetGlobal("s").ToString(), "two");
  EXPECT_EQ(state->GetGlobal("t").ToString(), "none");

  lua::Result r = state->DoString("\nrefuse('this')", "caller");
  EXPECT_FALSE(r);
  EXPECT_NE(r.Message().find("[string \"caller\"]:2: refused: this"), std::string::npos) << r.Message();
  r = state->DoString("throw()", "cpp");
  EXPECT_FALSE(r);
  EXPECT_NE(r.Message().find("boom"), std::string::npos) << r.Message();
  EXPECT_EQ(state->GetStackTop(), 0);

  // A function value can be stored anywhere, not only as a global.
  lua::Object t = state->NewTable();
  t.SetObject("f", state->MakeFunction(Pair));
  state->SetGlobal("T", t);
  ASSERT_TRUE(state->DoString("v = T.f(4)", "member"));
  EXPECT_EQ(state->GetGlobal("v").ToInteger(), 8);
}

// ------------------------------------------------------------ libraries

TEST(LuaState, DataStatesOpenNoLibrary) {
  auto data = lua::State::Create();
  auto console = lua::State::Create(lua::kLibAll);
  // The names cover both library tables and functions of the base library. Checking them in the
  // full state as well proves that each one exists, so a misspelled name cannot pass as "not
  // opened".
  const char* const libraries[] = {"io", "os", "package", "debug", "string", "table", "math",
                                   "require", "loadstring", "setmetatable", "pairs", "print", "dofile"};
  for (const char* name : libraries) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(data->GetGlobal(name).IsNil());
    EXPECT_FALSE(console->GetGlobal(name).IsNil());
  }
  // A data file cannot reach the system even by trying.
  lua::Result r = data->DoString("os.execute('true')", "attempt");
  EXPECT_FALSE(r);

  auto partial = lua::State::Create(lua::kLibBase | lua::kLibString);
  EXPECT_TRUE(partial->GetGlobal("string").IsTable());
  EXPECT_TRUE(partial->GetGlobal("io").IsNil());
  EXPECT_TRUE(partial->GetGlobal("os").IsNil());
}

TEST(LuaState, PrecompiledChunksOnlyWhenAllowed) {
  auto console = lua::State::Create(lua::kLibBase | lua::kLibString);
  std::vector<lua::Object> dumped;
  lua::Object maker;
  const std::string makerText = "return string.dump(function() Answer = 42 return 7 end)";
  // Load compiles the text without running it and hands back the function; Call then runs it and
  // collects the dumped code. The base and string libraries are opened because string.dump is
  // needed.
  ASSERT_TRUE(console->Load(makerText.data(), makerText.size(), {"maker"}, &maker));
  ASSERT_TRUE(console->Call(maker, {}, &dumped));
  ASSERT_EQ(dumped.size(), 1u);
  const std::string binary = dumped[0].ToString();
  // Precompiled Lua code begins with the escape byte and "Lua". This makes sure that the refusals
  // below are tried on real binary code.
  ASSERT_EQ(binary.compare(0, 4, "\x1bLua"), 0);

  auto data = lua::State::Create();
  lua::LoadOptions options;
  options.chunkName = "@ui/panel.luac";
  lua::Result r = data->DoBuffer(binary.data(), binary.size(), options);
  EXPECT_FALSE(r);
  EXPECT_NE(r.Message().find("ui/panel.luac: precompiled chunk refused"), std::string::npos) << r.Message();
  // Answer would be 42 if any of the chunk had run before it was refused.
  EXPECT_TRUE(data->GetGlobal("Answer").IsNil());

  options.allowBinary = true;
  lua::Object chunk;
  ASSERT_TRUE(data->Load(binary.data(), binary.size(), options, &chunk));
  std::vector<lua::Object> results;
  ASSERT_TRUE(data->Call(chunk, {}, &results));
  EXPECT_EQ(results.at(0).ToInteger(), 7);
  EXPECT_EQ(data->GetGlobal("Answer").ToInteger(), 42);

  // A damaged precompiled chunk is an error, even where allowed.
  for (size_t cut : {size_t{5}, binary.size() / 2, binary.size() - 1}) {
    r = data->DoBuffer(binary.data(), cut, options);
    EXPECT_FALSE(r) << cut;
  }

  // The script-side loaders of a state with the base library take text only.
  console->SetGlobal("Binary", dumped[0]);
  ASSERT_TRUE(console->DoString("f, message = loadstring(Binary) g = loadstring('return 1')", "loaders"));
  EXPECT_TRUE(console->GetGlobal("f").IsNil());
  EXPECT_NE(console->GetGlobal("message").ToString().find("precompiled chunk refused"), std::string::npos);
  EXPECT_TRUE(console->GetGlobal("g").IsFunction());
  // Here load receives its text from a function that returns piece after piece until nil. The
  // binary check therefore has to work on the first piece, without the whole chunk in hand.
  ASSERT_TRUE(console->DoString(
      "local done = false "
      "h, hmessage = load(function() if done then return nil end done = true return Binary end) "
      "k = load(function() if done2 then return nil end done2 = true return 'return 2' end)",
      "load"));
  EXPECT_TRUE(console->GetGlobal("h").IsNil());
  EXPECT_TRUE(console->GetGlobal("k").IsFunction());
  EXPECT_EQ(console->GetStackTop(), 0);
  EXPECT_EQ(data->GetStackTop(), 0);
}

TEST(LuaState, BaseFileLoadersTakeSourceTextOnly) {
  testing_util::TempDir dir;
  // The file loaders skip a first line that starts with "#", as Lua does for scripts run from a
  // shell. Since dofile passes no arguments, a is nil and the file returns 42 and nil.
  const std::string script = dir.Write("script.lua", "#!/usr/bin/lua\nlocal a = ...\nreturn 40 + 2, a\n");
  const std::string broken = dir.Write("broken.lua", "x = 1\ny = = 2\n");
  auto console = lua::State::Create(lua::kLibBase | lua::kLibString);
  console->SetGlobal("Script", console->MakeString(script));
  console->SetGlobal("Broken", console->MakeString(broken));
  // select counts the trailing nil too, so n is 2, while v takes the first result alone. loadfile
  // answers a failure with nil and a message, which lets this script run to its end despite the
  // broken and missing files.
  ASSERT_TRUE(console->DoString("v = dofile(Script) n = select('#', dofile(Script)) f = loadfile(Script) b, bmessage = loadfile(Broken) "
                                "m, mmessage = loadfile(Script .. '.missing')",
                                "files"));
  EXPECT_EQ(console->GetGlobal("v").ToInteger(), 42);
  EXPECT_EQ(console->GetGlobal("n").ToInteger(), 2);
  EXPECT_TRUE(console->GetGlobal("f").IsFunction());
  EXPECT_TRUE(console->GetGlobal("b").IsNil());
  EXPECT_NE(console->GetGlobal("bmessage").ToString().find("broken.lua:2:"), std::string::npos);
  EXPECT_NE(console->GetGlobal("mmessage").ToString().find("cannot open"), std::string::npos);

  // A precompiled file is refused by loadfile and raised as an error by dofile.
  ASSERT_TRUE(console->DoString("Binary = string.dump(function() return 1 end)", "dump"));
  const std::string compiled = dir.Write("compiled.luac", console->GetGlobal("Binary").ToString());
  console->SetGlobal("Compiled", console->MakeString(compiled));
  ASSERT_TRUE(console->DoString("c, cmessage = loadfile(Compiled)", "luac"));
  EXPECT_TRUE(console->GetGlobal("c").IsNil());
  EXPECT_NE(console->GetGlobal("cmessage").ToString().find("precompiled chunk refused"), std::string::npos);
  lua::Result r = console->DoString("dofile(Compiled)", "dofile");
  EXPECT_FALSE(r);
  EXPECT_NE(r.Message().find("precompiled chunk refused"), std::string::npos) << r.Message();
  EXPECT_EQ(console->GetStackTop(), 0);
}

// ------------------------------------------------------------ budget

// Runs the text given as its argument in the same state: a run nested in
// the caller's.
void RunNested(lua::Call& call) {
  auto* state = static_cast<lua::State*>(call.GetUserData());
  lua::Result r = state->DoString(call.ArgString(1), "nested");
  if (!r) call.RaiseError(r.Message());
}

TEST(LuaState, DataRunsStopAtTheirInstructionBudget) {
  auto data = lua::State::Create();
  EXPECT_EQ(data->GetInstructionBudget(), lua::kDataInstructionBudget);
  EXPECT_EQ(lua::State::Create(lua::kLibAll)->GetInstructionBudget(), 0u) << "the console is not limited";

  lua::Result r = data->DoString("x = 1\nwhile true do x = x + 1 end", "endless");
  ASSERT_FALSE(r);
  EXPECT_NE(r.Message().find("[string \"endless\"]:2: script stopped: it ran past its budget of 100000000"),
            std::string::npos)
      << r.Message();
  EXPECT_EQ(data->GetStackTop(), 0);
  // The state stays usable, and each run has a budget of its own.
  ASSERT_TRUE(data->DoString("y = 2", "after"));
  EXPECT_EQ(data->GetGlobal("y").ToInteger(), 2);

  // A loop of 20000 steps takes some 40000 instructions.
  const std::string loop = "for i = 1, 20000 do n = i end";
  // Room for one loop of some 40000 instructions but not for two, which take some 80000. The
  // checks below use this to tell a fresh budget from a shared one.
  data->SetInstructionBudget(60'000);
  EXPECT_TRUE(data->DoString(loop, "one"));
  EXPECT_TRUE(data->DoString(loop, "again")) << "a new run starts with a full budget";
  lua::Object function;
  lua::LoadOptions options;
  options.chunkName = "called";
  ASSERT_TRUE(data->Load(loop.data(), loop.size(), options, &function));
  // The function is loaded once and called twice: each call from C++ counts as a run of its own,
  // just as each DoString does.
  EXPECT_TRUE(data->Call(function));
  EXPECT_TRUE(data->Call(function));
  EXPECT_FALSE(data->DoString(loop + " " + loop, "twice"));
  // Runs started from inside a run share its budget.
  data->Register("run", RunNested, data.get());
  EXPECT_TRUE(data->DoString("run('" + loop + "')", "nested once"));
  // Either nested run would fit by itself. The failure shows that the two add up in the budget of
  // the outer run.
  r = data->DoString("run('" + loop + "') run('" + loop + "')", "nested twice");
  EXPECT_FALSE(r);
  EXPECT_NE(r.Message().find("budget of 60000"), std::string::npos) << r.Message();
  // Lifted, the same runs go through.
  data->SetInstructionBudget(0);
  EXPECT_TRUE(data->DoString(loop + " " + loop + " " + loop, "lifted"));

  // A script that catches the error still stops.
  auto caught = lua::State::Create(lua::kLibBase);
  EXPECT_EQ(caught->GetInstructionBudget(), 0u);
  caught->SetInstructionBudget(50'000);
  // The outer loop starts the endless one anew whenever pcall returns. If pcall could swallow the
  // stop for good, this script would never end, so the stop has to hold beyond the first catch.
  r = caught->DoString("while true do pcall(function() while true do end end) end", "catching");
  ASSERT_FALSE(r);
  EXPECT_NE(r.Message().find("budget of 50000"), std::string::npos) << r.Message();
  EXPECT_TRUE(caught->DoString("z = 3", "after"));
}

// ------------------------------------------------------------ allocator

struct Counting {
  int fresh = 0;
};

// Follows Lua's allocator contract: a null block with a size above zero asks for new memory, and a
// new size of zero frees. Only new blocks are counted, not resizes or frees, and the work itself
// is passed on.
void* CountingAllocator(void* userData, void* block, size_t oldSize, size_t newSize) {
  if (newSize != 0 && block == nullptr) ++static_cast<Counting*>(userData)->fresh;
  return lua::ZeroFillAllocator(nullptr, block, oldSize, newSize);
}

TEST(LuaState, UsesTheGivenAllocator) {
  // Declared outside the block because closing the state still calls the allocator with this
  // pointer to free its memory.
  Counting counting;
  {
    auto state = lua::State::Create(lua::kLibNone, CountingAllocator, &counting);
    ASSERT_TRUE(state);
    ASSERT_TRUE(state->DoString("t = { 1, 2, 3, name = 'x' }", "alloc"));
  }
  EXPECT_GT(counting.fresh, 0);
}

}  // namespace
