// The engine's Lua dialect (`continue` and the bitwise operators) running on
// the stock interpreter: results of each construct, the text left alone
// (strings, comments, plain Lua byte for byte), lines in messages, and the
// helpers present in every kind of state.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/lua/preprocess.h"
#include "platform/lua/state.h"

namespace lua = platform::lua;

namespace {

// Runs text in a state without libraries, as data files run; the global R
// is what the text leaves.
lua::Object DialectResult(lua::State& state, const std::string& text) {
  lua::Result r = state.DoString(text, "dialect");
  // The expectation records a failure but does not stop, so R is still read; in a reused state it
  // may then hold what an earlier text left.
  EXPECT_TRUE(r) << r.Message() << "\n" << text;
  return state.GetGlobal("R");
}

// Gives the translation, or the text itself when changed comes back false; out is read only in the
// first case. The '=' in "=t" makes Lua show the chunk name as plain t in messages.
std::string Translated(std::string_view text) {
  std::string out;
  bool changed = false;
  lua::Result r = lua::TranslateDialect(text, "=t", out, changed);
  EXPECT_TRUE(r) << r.Message();
  return changed ? out : std::string(text);
}

// The maker a text using the operators is translated into: its first line
// opens with the helpers bound, its last token is followed by " end".
std::string Maker(const std::string& body, bool varargs = false) {
  // The body passed in must already carry its " end", since a trailing comment or newline may
  // follow the last token. varargs is for a body that reads '...': its function has to take the
  // arguments itself, as the outer '...' holds the helpers.
  return std::string("local __pz_bor, __pz_bxor, __pz_band, __pz_shl, __pz_shr = ... return function(") +
         (varargs ? "...) " : ") ") + body;
}

// The message of a text that fails to load or run.
std::string DialectError(const std::string& text, const std::string& chunk = "=t") {
  auto state = lua::State::Create();
  lua::Result r = state->DoString(text, chunk);
  EXPECT_FALSE(r) << text;
  return r.Message();
}

// ------------------------------------------------------------------ continue

struct LoopCase {
  const char* name;
  const char* text;
  const char* expected;
};

TEST(LuaDialect, ContinueInEveryLoopKind) {
  // In the numeric for, 2 is skipped and 5 breaks, leaving 1, 3 and 4. In the first repeat case
  // pass 2 skips the second local, so the condition receives nil and the trace reads 2=nil. In the
  // last case continue is an ordinary variable: 5 + 2 + 1 gives 8, and the later function call
  // continue(0) adds 0.
  const LoopCase cases[] = {
      {"while", R"(
local i, r = 0, ''
while i < 6 do
  i = i + 1
  if i % 2 == 0 then continue end
  r = r .. i
end
R = r)",
       "135"},
      {"numeric for, break beside continue", R"(
local r = ''
for i = 1, 10 do
  if i == 2 then continue end
  if i == 5 then break end
  r = r .. i
end
R = r)",
       "134"},
      {"generic for", R"(
local function iter(t, i) i = i + 1 local v = t[i] if v then return i, v end end
local r = ''
for i, v in iter, {'a', 'b', 'c', 'd'}, 0 do
  if v == 'b' then continue end
  r = r .. i .. v
end
R = r)",
       "1a3c4d"},
      {"repeat: the condition sees the locals, nil when skipped", R"(
local n, r = 0, ''
local function seen(a, b) r = r .. a .. '=' .. (b or 'nil') .. ' ' return a >= 4 end
repeat
  n = n + 1
  local before = n
  if n == 2 then continue end
  local after = n * 10
until seen(before, after)
R = r)",
       "1=10 2=nil 3=30 4=40 "},
      {"repeat, break beside continue", R"(
local n, r = 0, ''
repeat
  n = n + 1
  if n == 2 then continue end
  if n == 4 then break end
  r = r .. n
until n >= 10
R = r .. '|' .. n)",
       "13|4"},
      {"repeat, break in a statement of its own after a continue", R"(
local n, r = 0, ''
repeat
  n = n + 1
  if n == 1 then continue end
  local m = n
  if m == 3 then break end
  r = r .. m
until false
R = r .. '|' .. n)",
       "2|3"},
      {"repeat, local function after a continue", R"(
local n, r = 0, ''
repeat
  n = n + 1
  if n % 2 == 1 then continue end
  local function twice() return n * 2 end
  r = r .. twice()
until n >= 6 and twice ~= nil
R = r)",
       "4812"},
      {"repeat, declarations keep shadowing and multiple values", R"(
local x = 'outer'
local function two() return 'p', 'q' end
local n, r = 0, ''
repeat
  n = n + 1
  if n == 1 then continue end
  local x, y = x .. n, two()
  local a, b = two()
  r = r .. x .. y .. a .. b
until n == 2
R = r .. x)",
       "outer2ppqouter"},
      {"nested loops: continue and break belong to the innermost", R"(
local r = ''
for i = 1, 3 do
  for j = 1, 3 do
    if j == 2 then continue end
    if i == 2 then break end
    r = r .. i .. j .. ' '
  end
  if i == 1 then continue end
  r = r .. '|'
end
R = r)",
       "11 13 |31 33 |"},
      {"repeat inside repeat, each with its own continue", R"(
local r, i = '', 0
repeat
  i = i + 1
  local j = 0
  repeat
    j = j + 1
    if j == 2 then continue end
    local s = i .. j
    if i == 2 then continue end
    r = r .. s .. ' '
  until j >= 3
  if i == 1 then continue end
  local tail = '|'
  r = r .. tail
until i >= 3 and tail
R = r)",
       "11 13 |31 33 |"},
      {"continue deep in blocks, closures keep each pass's locals", R"(
local fs, i = {}, 0
while i < 4 do
  i = i + 1
  local k = i
  do
    if k == 2 then continue elseif k == 9 then break end
  end
  fs[#fs + 1] = function() return k end
end
local r = ''
for j = 1, #fs do r = r .. fs[j]() end
R = r)",
       "134"},
      {"return inside a loop with continue", R"(
local function find(t, x)
  for i = 1, #t do
    if t[i] ~= x then continue end
    return i
  end
  return 0
end
R = find({5, 6, 7}, 7) .. find({5}, 9))",
       "30"},
      {"a function's own loop inside a loop", R"(
local r = ''
for i = 1, 3 do
  local f = function()
    local s = ''
    for j = 1, 3 do if j == i then continue end s = s .. j end
    return s
  end
  r = r .. f() .. ' '
end
R = r)",
       "23 13 12 "},
      {"semicolons and statements on one line", R"(
local i, r = 0, '' while i < 4 do i = i + 1; if i == 2 then continue; end; r = r .. i; end R = r)",
       "134"},
      {"repeat whose skipped part ends before a parenthesis", R"(
local n, r = 0, ''
local function add(s) r = r .. s end
repeat
  n = n + 1
  if n == 2 then continue end
  local v = n .. ''
  (add)(v)
  local w = n & 3
  (add)(w)
until n == 3
R = r)",
       "1133"},
      {"continue stays a plain name where Lua 5.1 reads one", R"(
local t = { continue = 1 }
t.continue = t.continue + 1
continue = 5
function continue2() return 1 end
continue = continue + t.continue + continue2()
local c = continue
function continue(a) return a end
continue 'x'
continue { 1 }
continue(1)
R = '' .. c + continue(0))",
       "8"},
  };
  for (const LoopCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The last case leaves a global function called continue behind, so each case gets its own
    // state.
    auto state = lua::State::Create();
    const lua::Object result = DialectResult(*state, c.text);
    EXPECT_EQ(result.ToString(), c.expected);
  }
}

// --------------------------------------------------------------- operators

TEST(LuaDialect, OperatorsWithTheirPrecedence) {
  struct NumberCase {
    const char* expression;
    double expected;
  };
  // 1 | 2 ^^ 3 & 4 takes & first: 3 & 4 is 0, and 1 | 2 ^^ 0 is 3, where plain left to right would
  // end in 0. Arithmetic and .. bind tighter than shifts: '1' .. '0' << 1 is "10" << 1, or 20.
  // Shifts group from the left: 1 << 2 << 3 is 4 << 3 = 32, where grouping from the right would
  // give 65536.
  const NumberCase numbers[] = {
      {"1 + 2 << 1", 6},
      {"1 << 2 + 1", 8},
      {"2 * 3 & 6", 6},
      {"1 | 2 ^^ 3 & 4", 3},
      {"(1 | 2) ^^ 3", 0},
      {"12 & 10 & 8", 8},
      {"1 << 2 << 3", 32},
      {"256 >> 2 >> 1", 32},
      {"2 ^ 3 ^^ 1", 9},
      {"'1' .. '0' << 1", 20},
      {"1 << 2 .. ''", 4},
      {"#'abc' << 1", 6},
      {"-(1 << 2)", -4},
      {"- 1 << 2", 4294967292.0},
      {"f() & 3", 3},
      {"t[1 | 2]", 30},
      {"({ a = 1 << 4 }).a", 16},
      {"1 & 0 or 5", 0},
      {"nil or 1 | 2", 3},
      {"g(1 | 2, 4 & 5)", 34},
      {"(function(...) return ... & 6 end)(7, 1)", 6},
      {"t[1]|t[2]", 30},
      {"0x0F&0xFC", 12},
      // Conversions: toward zero, modulo 2^32, results unsigned.
      {"-1 & 0xFF", 255},
      {"-1 >> 28", 15},
      {"1 << 31", 2147483648.0},
      {"1 << 32", 0},
      {"8 << -1", 4},
      {"8 >> -1", 16},
      {"0xFFFFFFFF ^^ 0xF0", 4294967055.0},
      {"0xFFFFFFFF + 1 | 0", 0},
      {"2^32 + 5 | 0", 5},
      {"2^70 | 1", 1},
      {"2.9 | 0", 2},
      {"-2.9 | 0", 4294967294.0},
      {"-2^31 | 0", 2147483648.0},
      {"'0x10' | 1", 17},
      {"' 12 ' & 4", 4},
  };
  // f returns two values and an operand takes the first alone: f() & 3 is 7 & 3 = 3. These are
  // locals of each text, so they are declared again in front of every expression although the
  // state is shared.
  const std::string prelude =
      "local function f() return 7, 1 end local t = { 10, 20, 30 } "
      "local function g(a, b) return a * 10 + b end ";
  auto state = lua::State::Create();
  for (const NumberCase& c : numbers) {
    SCOPED_TRACE(c.expression);
    const lua::Object result = DialectResult(*state, prelude + "R = " + c.expression);
    ASSERT_TRUE(result.IsNumber());
    // Conversions traced: -2.9 becomes -2, which modulo 2^32 is 4294967294; 2^70 is a multiple of
    // 2^32, so 2^70 | 1 is 1; a negative count shifts the other way, so 8 << -1 is 4.
    EXPECT_EQ(result.ToNumber(), c.expected);
  }

  struct TruthCase {
    const char* expression;
    bool expected;
  };
  // Comparisons bind looser than the bitwise operators, unlike in C: 5 & 3 == 1 is (5 & 3) == 1,
  // which is true, and 1 < 2 | 4 is 1 < 6.
  const TruthCase truths[] = {
      {"5 & 3 == 1", true},  {"1 | 2 < 4", true},         {"1 < 2 | 4", true},
      {"6 & 3 ~= 2", false}, {"1 << 31 == 0x80000000", true}, {"not nil and 1 | 0 == 1", true},
  };
  for (const TruthCase& c : truths) {
    SCOPED_TRACE(c.expression);
    const lua::Object result = DialectResult(*state, std::string("R = ") + c.expression);
    ASSERT_TRUE(result.IsBoolean());
    EXPECT_EQ(result.ToBoolean(), c.expected);
  }
}

TEST(LuaDialect, OperandsThatAreNoNumbersFailOnTheirLine) {
  struct ErrorCase {
    const char* text;
    const char* expected;
  };
  // A string is an operand only if it converts: '0x10' works in the test above, 'a' fails here.
  // none() returns nothing, so its operand is nil. 1/0 and 0/0 are numbers, but infinity and NaN
  // have no integer form and get a message of their own.
  const ErrorCase cases[] = {
      {"x = nil & 1", "t:1: attempt to perform bitwise operation on a nil value"},
      {"\n\nx = {} | 1", "t:3: attempt to perform bitwise operation on a table value"},
      {"x = 1 << 'a'", "t:1: attempt to perform bitwise operation on a string value"},
      {"local function none() end\nx = 1 >> none()", "t:2: attempt to perform bitwise operation on a nil value"},
      {"x = 1 & (1/0)", "t:1: number has no integer representation"},
      {"x = (0/0) ^^ 1", "t:1: number has no integer representation"},
  };
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_NE(DialectError(c.text).find(c.expected), std::string::npos) << DialectError(c.text);
  }
}

// --------------------------------------------------------- text left alone

TEST(LuaDialect, StringsAndCommentsAreLeftAlone) {
  const std::string text = R"(local a = 1 & 3
S1 = "a & b | c << d >> e ^^ f continue"
S2 = 'x && y || z'
S3 = [[continue & | ]]
S4 = [==[
]] & ]=] | ]==]
-- comment & | continue
--[[ long comment & ]] S5 = a
--[=[ ]] continue ]=] S6 = "\"&\"" .. 'continue'
)";
  std::string expected = text;
  // The last token is the string 'continue', 10 characters with its quotes; " end" goes right
  // behind it and before the final newline.
  expected.insert(expected.rfind("'continue'") + 10, " end");
  // The comma takes the place of & and the blanks around it stay, hence "1 , 3".
  expected.replace(expected.find("1 & 3"), 5, "__pz_band(1 , 3)");
  EXPECT_EQ(Translated(text), Maker(expected));

  auto state = lua::State::Create();
  ASSERT_TRUE(state->DoString(text, "strings"));
  EXPECT_EQ(state->GetGlobal("S1").ToString(), "a & b | c << d >> e ^^ f continue");
  EXPECT_EQ(state->GetGlobal("S2").ToString(), "x && y || z");
  EXPECT_EQ(state->GetGlobal("S3").ToString(), "continue & | ");
  // Lua drops the line break right after [==[, so the value starts with ]]; only ]==] closes a
  // string opened at that level.
  EXPECT_EQ(state->GetGlobal("S4").ToString(), "]] & ]=] | ");
  EXPECT_EQ(state->GetGlobal("S5").ToInteger(), 1);
  EXPECT_EQ(state->GetGlobal("S6").ToString(), "\"&\"continue");
}

TEST(LuaDialect, PlainLuaComesBackByteForByte) {
  // Near misses for a scanner: <=, >= and ~= beside << and >>, a single ^, number forms such as 3.
  // and 1E-3, mixed line endings, brackets inside brackets, and continue used as a name.
  const char* const texts[] = {
      "x = a<b and b>c or a<=b or a>=b or a~=b or a==b",
      "x = a < -b and a > -b",
      "x = 0x1F + 1e+5 + 1E-3 + .5 + 3. + 0xA1e",
      "x = 2^-3 ^ 2",
      "s = 'a \\\n b' .. \"c\\\r\nd\" .. 'e\\\"'",
      "--[==[ & | << ]] ]=] ]==] x = 1",
      "-- & | ^^ continue\r\nx = 1\n\r y = [[\n<< >> ]]",
      "t = { continue = 1 } t.continue = 2 continue = t continue.x = 3",
      "continue, other = 1, 2",
      "continue[1] = 1 continue:m() continue 'x' continue [[y]] continue {}",
      "function continue() end local continue = 1",
      "while true do break end repeat local x = 1 until x for i = 1, 2 do end",
      "for k, v in next, {} do end",
      "x = a[ [[k]] ] .. a[ [=[k]=] ]",
      "local s = [[a [=[ b ]=] c]]",
      "f = function(...) return ... end",
      "x = #t + -t[1] - not nil",
      "\xEF\xBB\xBF",
  };
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    std::string out;
    // Starts as true, so the test also proves that the translation clears the flag.
    bool changed = true;
    lua::Result r = lua::TranslateDialect(text, "=t", out, changed);
    EXPECT_TRUE(r) << r.Message();
    EXPECT_FALSE(changed);
    std::string copy = text;
    EXPECT_TRUE(lua::PreprocessSource(copy, "=t"));
    EXPECT_EQ(copy, text);
  }
}

#ifdef PZ_SOURCE_DATA
// Built only when PZ_SOURCE_DATA is defined, as the directory to walk. Files are taken by
// extension at any depth, and case counts: .LUA is passed over.
TEST(LuaDialect, TheSampleGamesLuaComesBackByteForByte) {
  int files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(PZ_SOURCE_DATA)) {
    const std::string ext = entry.path().extension().string();
    if (!entry.is_regular_file() || (ext != ".lua" && ext != ".ui" && ext != ".ini")) continue;
    // Binary mode keeps \r\n as it is on platforms whose text mode would turn it into \n.
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    SCOPED_TRACE(entry.path().string());
    std::string out;
    bool changed = true;
    EXPECT_TRUE(lua::TranslateDialect(text, "=data", out, changed));
    EXPECT_FALSE(changed);
    ++files;
  }
  // A directory without matching files would otherwise pass with no text checked.
  EXPECT_GT(files, 0);
}
#endif

TEST(LuaDialect, TranslationsKeepEveryLine) {
  // The forms the interpreter compiles, one per construct.
  EXPECT_EQ(Translated("x = a & b\n| c -- the end"), Maker("x = __pz_bor(__pz_band(a , b)\n, c) end -- the end"));
  // The body is wrapped in a repeat ... until true that runs once, and continue becomes a break
  // out of it. A real break would leave only that wrapper, so it sets __pz_break first and the
  // test behind the wrapper then breaks the loop itself. The inserted words join existing lines,
  // which keeps the line numbers.
  EXPECT_EQ(Translated("while x do\n  if y then continue end\n  if z then break end\nend"),
            "while x do local __pz_break repeat\n  if y then break end\n  if z then __pz_break = true break end\n"
            "until true if __pz_break then break end end");
  // A repeat condition may read the body's locals, so they can't be closed inside a wrapper. Only
  // the stretch with the continue is wrapped and sets __pz_skip; what follows runs under `if not
  // __pz_skip`. Local b is declared either way, its value carried through __pz_t1, so after a skip
  // the condition sees b as nil.
  EXPECT_EQ(Translated("repeat\n  local a = f()\n  if a then continue end\n  local b = a\n  g(b)\nuntil b"),
            "repeat local __pz_skip\n  local a = f()\n  repeat if a then __pz_skip = true break end until true\n"
            "  local __pz_t1 if not __pz_skip then __pz_t1 =   a end local b = __pz_t1\n"
            "  if not __pz_skip then g(b) end\nuntil b");
  // Words inserted next to words stay apart.
  EXPECT_EQ(Translated("return(1)&2"), Maker("return __pz_band((1),2) end"));
  // A statement whose end the translation writes to could take the next
  // statement's opening parenthesis as call arguments: it ends with ';'.
  EXPECT_EQ(Translated("x = 1 & 2\n(f)()"), Maker("x = __pz_band(1 , 2);\n(f)() end"));
  EXPECT_EQ(Translated("x = 1 & 2 y = 3\n(f)()"), Maker("x = __pz_band(1 , 2) y = 3;\n(f)() end"));
  // A chunk that takes its own arguments keeps them.
  EXPECT_EQ(Translated("local a = ... return a | 1"), Maker("local a = ... return __pz_bor(a , 1) end", true));
}

// ------------------------------------------------------------ messages

TEST(LuaDialect, ErrorsNameTheAuthorsLine) {
  struct ErrorCase {
    const char* text;
    const char* expected;
  };
  const ErrorCase cases[] = {
      // At run time, after translated lines.
      {"local x = 1 & 2\nfor i = 1, 2 do\n  if i == 1 then continue end\n  local y = nil\n  y = y + x\nend",
       "t:5: attempt to perform arithmetic"},
      {"local n = 0\nrepeat\n  n = n + 1\n  if n == 1 then continue end\n  local z = n\n  z = z .. {}\nuntil n == 2",
       "t:6: attempt to concatenate"},
      // At load time: the translation's own faults and the interpreter's.
      {"x = 1 | 2\ny = 3\nz = = 4", "t:3: unexpected symbol near '='"},
      {"x = 1 | 2\n\nfunction f() return ... end", "t:3: cannot use '...' outside a vararg function"},
      {"x = 1 << 2\ny = 'abc\n", "t:2: unfinished string near ''abc'"},
      {"x = 1 ^^ 2\ny = [==[ abc", "t:2: unfinished long string near '<eof>'"},
      {"x = 1\n\ncontinue", "t:3: no loop to continue"},
      {"if x then\n  continue\nend", "t:2: no loop to continue"},
      {"while true do\n  local f = function()\n    continue\n  end\nend", "t:3: no loop to continue"},
      {"for i = 1, 2 do\n  continue\n  x = 1\nend", "t:3: 'end' expected (to close 'for' at line 1) near 'x'"},
  };
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string message = DialectError(c.text);
    EXPECT_NE(message.find(c.expected), std::string::npos) << message;
  }
}

TEST(LuaDialect, SyntaxMessagesMatchTheInterpreters) {
  // Each broken text fails in the interpreter as it stands; with an operator
  // in front of it on the first line the translation finds the fault and
  // must say what the interpreter says.
  const char* const broken[] = {
      "x = = 1",
      "if x then",
      "f(",
      "for i do end",
      "local function end",
      "x = {1, 2",
      "a.b:c = 1",
      "(a) = 1",
      "f() = 1",
      "return return",
      "while true do end end",
      "x = 1 +",
      "local 1 = 2",
      "function f(a,) end",
      "x = [=[ unfinished",
      "x = 'abc",
      "x = 'abc\n'",
      "x = [==",
      "--[[ unfinished",
      "t = {[1 = 2}",
      "f\n(g)()",
      "x = [[ a [[ b ]]",
      "x = a:b",
      "x = a.1",
      "repeat x = 1",
      "function\n\nf(\n\n\n",
      "x = 1 \x7f",
      "x = ~1",
      "x = \x01",
      "x = \xC3\xA9",
  };
  // Lua shows a name after '=' without that sign, one after '@' as a file name that loses its
  // front when too long, and other text as [string "..."] with its first line only. The
  // translation's own messages have to shorten names in the same way.
  const char* const chunks[] = {"=t", "@ui/panel.ui", "line one\nline two",
                                "a chunk name longer than the interpreter ever shows in one of its messages",
                                "@some/very/deep/folder/structure/that/goes/on/and/on/to/a/file.lua"};
  for (const char* chunk : chunks) {
    for (const char* text : broken) {
      SCOPED_TRACE(std::string(chunk) + " | " + text);
      // Both prefixes stay on the first line, so the fault keeps its line number and the two
      // messages can be compared whole.
      const std::string plain = DialectError(std::string("local _ = 1; ") + text, chunk);
      const std::string dialect = DialectError(std::string("local _ = 1 & 1; ") + text, chunk);
      EXPECT_EQ(dialect, plain);
      // And with the dialect nowhere before the fault, the text is left to
      // the interpreter entirely.
      EXPECT_EQ(DialectError(std::string(text) + "\nlocal _ = 1 & 1", chunk),
                DialectError(std::string(text) + "\nlocal _ = 1", chunk));
    }
  }
  // Nesting beyond the interpreter's limit.
  const std::string deep = "x = " + std::string(300, '(') + "1" + std::string(300, ')');
  // 300 open parentheses pass the 200 nested levels stock Lua 5.1 allows by default; both texts
  // must fail with the same message.
  EXPECT_EQ(DialectError("local _ = 1 & 1; " + deep), DialectError("local _ = 1; " + deep));
  // A continue in the wrong place reads like a break in the wrong place.
  EXPECT_EQ(DialectError("while x do\n  continue\n  x = 1\nend"), DialectError("while x do\n  break\n  x = 1\nend"));
}

// ------------------------------------------------------------ states

void* PlainAllocator(void* userData, void* block, size_t oldSize, size_t newSize) {
  // userData points to the test's call counter. The request itself goes on to ZeroFillAllocator
  // with a null user pointer, so counting is all this adds.
  ++*static_cast<int*>(userData);
  return lua::ZeroFillAllocator(nullptr, block, oldSize, newSize);
}

TEST(LuaDialect, EveryStateRunsTheOperators) {
  // Declared before the states, so it is destroyed after them and allocator calls made while they
  // close still find it.
  int calls = 0;
  std::unique_ptr<lua::State> states[] = {
      lua::State::Create(),
      lua::State::Create(lua::kLibAll),
      lua::State::Create(lua::kLibBase | lua::kLibString),
      lua::State::Create(lua::kLibNone, PlainAllocator, &calls),
  };
  for (auto& state : states) {
    ASSERT_TRUE(state);
    // Globals a script may well have of its own change nothing.
    const lua::Object r = DialectResult(
        *state, "band, bor, bxor, shl, shr, bit, bit32, lshift = nil, 1, 2, 3, 4, {}, {}, 5 R = 6 & 3 | 8 << 1 >> 1");
    // 8 << 1 >> 1 is 16 >> 1 = 8, 6 & 3 is 2, and 2 | 8 is 10.
    EXPECT_EQ(r.ToInteger(), 10);
  }
  EXPECT_GT(calls, 0);

  // The script-side loaders translate too.
  auto& console = *states[1];
  ASSERT_TRUE(console.DoString("f = loadstring('return 1 << 4') R = f()", "loaders"));
  EXPECT_EQ(console.GetGlobal("R").ToInteger(), 16);
  ASSERT_TRUE(console.DoString("f, message = loadstring('\\ncontinue', 'line') R = message", "loaders"));
  EXPECT_EQ(console.GetGlobal("R").ToString(), "[string \"line\"]:2: no loop to continue");
  EXPECT_EQ(console.GetStackTop(), 0);
}

// The helpers reach a translated chunk as upvalues: neither its
// environment nor a name of its own decides what an operator calls.
TEST(LuaDialect, TheOperatorsAreBoundToTheChunkNotLookedUpByName) {
  auto state = lua::State::Create(lua::kLibAll);
  // A chunk run with an environment of its own, as the console runs one.
  ASSERT_TRUE(state->DoString("local f = loadstring('return 6 & 3, 1 << 4') setfenv(f, {}) R, S = f()", "env"));
  // With an empty table as its environment f finds no globals, yet 6 & 3 gives 2 and 1 << 4 gives
  // 16.
  EXPECT_EQ(state->GetGlobal("R").ToInteger(), 2);
  EXPECT_EQ(state->GetGlobal("S").ToInteger(), 16);
  // Here the operator sits in a function inside the loaded chunk: G still reaches its helper after
  // the chunk has returned and G's own environment was replaced. 8 >> 1 is 4.
  ASSERT_TRUE(state->DoString("loadstring('function G(x) return x >> 1 end')() setfenv(G, {}) R = G(8)", "env"));
  EXPECT_EQ(state->GetGlobal("R").ToInteger(), 4);
  // Names of the helpers' form, local or global, take nothing over.
  EXPECT_EQ(DialectResult(*state, "local __pz_band = function() return 99 end R = 6 & 3").ToInteger(), 2);
  EXPECT_EQ(DialectResult(*state, "__pz_bor, __pz1_bor = 0, 0 local __pz1_bxor R = 6 | 1").ToInteger(), 7);
  // Asks for __pz_band and __pz_shl, not __pz_bor: the text before this one made __pz_bor a global
  // of the same state.
  EXPECT_TRUE(DialectResult(*state, "R = __pz_band == nil and __pz_shl == nil").ToBoolean()) << "no globals";
  // The chunk's own arguments, and a global "arg" of a chunk without them.
  ASSERT_TRUE(state->DoString("R = loadstring('local a, b = ... return a ^^ b')(6, 3)", "args"));
  // In binary 110 ^^ 011 is 101, so 5; the arguments 6 and 3 must reach a and b although the
  // helpers come in through a '...' as well.
  EXPECT_EQ(state->GetGlobal("R").ToInteger(), 5);
  EXPECT_EQ(DialectResult(*state, "arg = 7 R = arg & 3").ToInteger(), 3);
  // What the chunk returns, and its messages, are the author's.
  ASSERT_TRUE(state->DoString("R = select('#', loadstring('return 1 | 0, 2, 3')())", "results"));
  EXPECT_EQ(state->GetGlobal("R").ToInteger(), 3);
  EXPECT_NE(DialectError("x = 1 & 1\n\ny = nil .. 'a'").find("t:3: attempt to concatenate"), std::string::npos);
  EXPECT_EQ(state->GetStackTop(), 0);
}

}  // namespace
