/*
 * Checks the writer that turns tables and fields into Lua source text. Most tests write into
 * memory and compare the text character by character, while the round trip runs the text through
 * the interpreter and reads the values back. The disk tests use a temporary folder and cover
 * reopening and failed opens. One sample save serves the memory, disk and failure tests, so a
 * change to it changes the expected text of the nested-table test.
 */
#include "core/write_lua.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "base/file_io.h"
#include "common/log_capture.h"
#include "common/temp_dir.h"
#include "platform/lua/state.h"

namespace lua = platform::lua;

namespace {

// The vector calls accept these local types directly, so they depend on the members x, y, z and w
// and not on one particular vector class.
struct Vec2 {
  float x, y;
};
struct Vec4 {
  float x, y, z, w;
};

// The text one sequence of calls writes into memory.
std::string Written(const std::function<void(WriteLua&)>& calls, bool tabs = false) {
  WriteLua w;
  EXPECT_TRUE(w.OpenMemory());
  // Set before the calls run, so that the first indented line already uses the chosen style.
  w.SetUseTabs(tabs);
  calls(w);
  // Makes a string of its own, because the writer ends with this function.
  return std::string(w.GetMemoryText());
}

// Floats carry six decimals, and a value that would print as minus zero loses its sign: -1e-9
// gives 0.000000, while -0.000001 still has a digit to show and keeps it. The argument of EndTable
// says whether a comma follows the brace.
TEST(WriteLua, FieldFormats) {
  struct Case {
    const char* what;
    std::function<void(WriteLua&)> calls;
    const char* expected;
  };
  const Case cases[] = {
      {"named table", [](WriteLua& w) { w.BeginTable("Save"); w.EndTable(false); }, "Save =\n{\n}\n"},
      {"unnamed table", [](WriteLua& w) { w.BeginTable(""); w.EndTable(true); }, "{\n},\n"},
      {"string", [](WriteLua& w) { w.WriteString("Name", "door"); }, "Name = \"door\",\n"},
      {"wide text", [](WriteLua& w) { w.WriteText(u"caf\u00E9 \"\u65E5\""); },
       "Text = \"caf\xC3\xA9 \\\"\xE6\x97\xA5\\\"\",\n"},
      {"quote", [](WriteLua& w) { w.WriteString("T", "say \"hi\""); }, "T = \"say \\\"hi\\\"\",\n"},
      {"path", [](WriteLua& w) { w.WriteString("File", "C:\\games\\pz2\\a.png"); }, "File = \"C:/games/pz2/a.png\",\n"},
      {"int", [](WriteLua& w) { w.WriteInt("Count", -12); }, "Count = -12,\n"},
      {"uint max", [](WriteLua& w) { w.WriteUInt("Flags", 4294967295u); }, "Flags = 4294967295,\n"},
      {"int of the same bits", [](WriteLua& w) { w.WriteInt("Flags", static_cast<int32_t>(0xFFFFFFFFu)); },
       "Flags = -1,\n"},
      {"float", [](WriteLua& w) { w.WriteFloat("Alpha", 0.1f); }, "Alpha = 0.100000,\n"},
      {"float digits cut", [](WriteLua& w) { w.WriteFloat("F", 1.2345678f); }, "F = 1.234568,\n"},
      {"whole float", [](WriteLua& w) { w.WriteFloat("F", 3.0f); }, "F = 3.000000,\n"},
      {"negative zero", [](WriteLua& w) { w.WriteFloat("F", -0.0f); }, "F = 0.000000,\n"},
      {"rounds to negative zero", [](WriteLua& w) { w.WriteFloat("F", -1e-9f); }, "F = 0.000000,\n"},
      {"smallest negative kept", [](WriteLua& w) { w.WriteFloat("F", -0.000001f); }, "F = -0.000001,\n"},
      {"vec2", [](WriteLua& w) { w.WriteVec2("Pos", Vec2{0.5f, 0.25f}); }, "Pos = { 0.500000, 0.250000 },\n"},
      {"vec4", [](WriteLua& w) { w.WriteVec4("Color", Vec4{1, 0.5f, 0, 1}); },
       "Color = { 1.000000, 0.500000, 0.000000, 1.000000 },\n"},
      {"printf", [](WriteLua& w) { w.Printf("-- %s %d\n", "saved", 3); }, "-- saved 3\n"},
      {"print line", [](WriteLua& w) { w.Indent(); w.PrintLine("X = %d,", 5); }, "   X = 5,\n"},
  };
  for (const Case& c : cases) {
    // The row's label is printed on failure, since the lambdas themselves cannot be shown.
    EXPECT_EQ(Written(c.calls), c.expected) << c.what;
  }
}

TEST(WriteLua, Indentation) {
  WriteLua w;
  EXPECT_STREQ(w.GetIndent(), "");
  w.Indent();
  EXPECT_STREQ(w.GetIndent(), "   ");
  w.SetUseTabs(true);
  EXPECT_STREQ(w.GetIndent(), "\t");
  // One level is there already, so this makes 300. The level goes on counting while the indent
  // text stops growing at 255 levels, which is 255 tabs or 255 * 3 = 765 spaces.
  for (int i = 0; i < 299; ++i) w.Indent();
  EXPECT_EQ(w.GetIndentLevel(), 300);
  EXPECT_EQ(std::string(w.GetIndent()), std::string(255, '\t'));
  w.SetUseTabs(false);
  EXPECT_EQ(std::string(w.GetIndent()), std::string(765, ' '));
  // More steps back than the 300 levels taken: the level stops at 0 and does not go negative.
  for (int i = 0; i < 400; ++i) w.Unindent();
  EXPECT_EQ(w.GetIndentLevel(), 0);

  // An extra EndTable at level 0 stays at 0 and writes the brace unindented.
  EXPECT_EQ(Written([](WriteLua& x) {
              x.BeginTable("A");
              x.EndTable(false);
              x.EndTable(false);
              x.WriteInt("B", 1);
            }),
            "A =\n{\n}\n}\nB = 1,\n");
}

// The shape of a typical save: a named global table, fields, nested named
// and unnamed tables.
void WriteSample(WriteLua& w) {
  w.BeginTable("RoomSaveData");
  w.WriteString("Room", "hall");
  w.WriteInt("Visits", 3);
  w.BeginTable("Items");
  // An empty name writes a bare brace, which Lua reads as the next array entry of Items.
  w.BeginTable("");
  w.WriteString("Name", "key");
  w.WriteVec2("Pos", 0.5f, 0.75f);
  w.EndTable(true);
  w.EndTable(true);
  // No comma here: this closes a global assignment, and Lua accepts a comma only between the
  // fields of a table.
  w.EndTable(false);
}

TEST(WriteLua, NestedTablesExactly) {
  EXPECT_EQ(Written(WriteSample),
            "RoomSaveData =\n"
            "{\n"
            "   Room = \"hall\",\n"
            "   Visits = 3,\n"
            "   Items =\n"
            "   {\n"
            "      {\n"
            "         Name = \"key\",\n"
            "         Pos = { 0.500000, 0.750000 },\n"
            "      },\n"
            "   },\n"
            "}\n");
  // The same calls with tabs: one tab replaces three spaces and nothing else changes.
  EXPECT_EQ(Written(WriteSample, true),
            "RoomSaveData =\n"
            "{\n"
            "\tRoom = \"hall\",\n"
            "\tVisits = 3,\n"
            "\tItems =\n"
            "\t{\n"
            "\t\t{\n"
            "\t\t\tName = \"key\",\n"
            "\t\t\tPos = { 0.500000, 0.750000 },\n"
            "\t\t},\n"
            "\t},\n"
            "}\n");
}

TEST(WriteLua, EscapeString) {
  struct Case {
    std::string in;
    std::string out;
  };
  // The zero byte is written with three digits because Lua reads up to three decimal digits after
  // a backslash. A short \0 before the "1" would be read as \01, a single character. Tab and bell
  // pass through unescaped.
  const Case cases[] = {
      {"plain", "plain"},
      {"a \"b\"", "a \\\"b\\\""},
      {"dir\\file", "dir/file"},
      {"two\nlines", "two\\nlines"},
      {"crlf\r\n", "crlf\\r\\n"},
      {std::string("zero\0" "1", 6), "zero\\0001"},
      {"caf\xC3\xA9 \xE6\x97\xA5\xE6\x9C\xAC", "caf\xC3\xA9 \xE6\x97\xA5\xE6\x9C\xAC"},
      {"tab\tbell\a", "tab\tbell\a"},
  };
  for (const Case& c : cases) EXPECT_EQ(WriteLua::EscapeString(c.in), c.out) << c.in;
}

// Every kind of value written comes back through the interpreter.
TEST(WriteLua, RoundTripThroughLua) {
  const std::string quoted = "He said \"no\", twice";
  const std::string multiline = "line one\nline two\r\nline three";
  // The literal is split before the "e", which would otherwise be read as one more hex digit of
  // the escape.
  const std::string utf8 = "Gr\xC3\xBC\xC3\x9F" "e \xE2\x80\x94 \xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E";
  // The length is given because a plain C string would end at the zero. The digit after it shows
  // that the escape does not swallow what follows.
  const std::string withZero("a\0" "7b", 4);
  // Must come back whole, so a value this long may not be cut by a fixed-size buffer.
  const std::string longText(6000, 'x');

  WriteLua w;
  ASSERT_TRUE(w.OpenMemory());
  w.BeginTable("Data");
  w.WriteString("Quoted", quoted);
  w.WriteString("Path", "saves\\slot 1\\game.rms");
  w.WriteString("Multi", multiline);
  w.WriteString("Utf8", utf8);
  w.WriteString("Zero", withZero);
  w.WriteString("Long", longText);
  w.WriteString("Empty", "");
  // WriteText takes UTF-16 and files it under the name Text. The last character is a surrogate
  // pair there and must become one four-byte UTF-8 sequence, not two separate ones.
  w.WriteText(u"Stra\u00DFe\n\U0001F600");
  // Written as a subtraction because 2147483648 does not fit an int, so the minimum has no direct
  // int literal.
  w.WriteInt("Int", -2147483647 - 1);
  w.WriteUInt("UInt", 4294967295u);
  w.WriteFloat("Float", 0.1f);
  w.WriteFloat("Big", 123456.789f);
  // Lua has no literal for NaN or infinity; a bare word such as nan would be read as an unset
  // global, and the field would be nil.
  w.WriteFloat("Nan", std::numeric_limits<float>::quiet_NaN());
  w.WriteFloat("NegNan", -std::numeric_limits<float>::quiet_NaN());
  w.WriteFloat("Inf", std::numeric_limits<float>::infinity());
  w.WriteFloat("NegInf", -std::numeric_limits<float>::infinity());
  w.WriteVec2("Pos", Vec2{0.5f, -0.25f});
  w.WriteVec4("Color", Vec4{1.0f, 0.5f, 0.25f, 0.0f});
  w.BeginTable("List");
  for (int i = 1; i <= 3; ++i) {
    w.BeginTable("");
    w.WriteInt("Index", i);
    w.EndTable(true);
  }
  w.EndTable(true);
  w.EndTable(false);
  const std::string text(w.GetMemoryText());

  auto state = lua::State::Create();
  lua::Result r = state->DoString(text, "written");
  ASSERT_TRUE(r) << r.Message() << "\n" << text;
  lua::Object data = state->GetGlobal("Data");
  ASSERT_TRUE(data.IsTable());
  EXPECT_EQ(data["Quoted"].ToString(), quoted);
  EXPECT_EQ(data["Path"].ToString(), "saves/slot 1/game.rms");  // backslashes come back as slashes
  EXPECT_EQ(data["Multi"].ToString(), multiline);
  EXPECT_EQ(data["Utf8"].ToString(), utf8);
  EXPECT_EQ(data["Zero"].ToString(), withZero);
  EXPECT_EQ(data["Long"].ToString(), longText);
  EXPECT_EQ(data["Empty"].ToString("x"), "");
  EXPECT_EQ(data["Text"].ToString(), "Stra\xC3\x9F" "e\n\xF0\x9F\x98\x80");
  EXPECT_EQ(data["Int"].ToInteger(), -2147483647 - 1);
  EXPECT_EQ(data["UInt"].ToNumber(), 4294967295.0);
  // Compared with the double 0.1: the file holds 0.100000, so the float's own error of about
  // 1.5e-9 is gone.
  EXPECT_DOUBLE_EQ(data["Float"].ToNumber(), 0.1);
  // The nearest float is 123456.7890625, which six decimals print as 123456.789062.
  EXPECT_DOUBLE_EQ(data["Big"].ToNumber(), 123456.789062);
  EXPECT_TRUE(std::isnan(data["Nan"].ToNumber()));
  EXPECT_TRUE(std::isnan(data["NegNan"].ToNumber()));
  EXPECT_EQ(data["Inf"].ToNumber(), std::numeric_limits<double>::infinity());
  EXPECT_EQ(data["NegInf"].ToNumber(), -std::numeric_limits<double>::infinity());
  EXPECT_EQ(data["Pos"].CountEntries(), 2);
  // Lua arrays count from 1, so x is entry 1 and y entry 2.
  EXPECT_DOUBLE_EQ(data["Pos"][1].ToNumber(), 0.5);
  EXPECT_DOUBLE_EQ(data["Pos"][2].ToNumber(), -0.25);
  EXPECT_EQ(data["Color"].CountEntries(), 4);
  EXPECT_DOUBLE_EQ(data["Color"][3].ToNumber(), 0.25);
  lua::Object list = data["List"];
  // The three unnamed tables have become array entries 1 to 3, in the order written.
  ASSERT_EQ(list.GetLength(), 3);
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(list[i]["Index"].ToInteger(), i);
}

TEST(WriteLua, DiskFileMatchesMemory) {
  testing_util::TempDir dir;
  const std::string path = dir / "save.lua";
  WriteLua w;
  ASSERT_TRUE(w.Open(path));
  WriteSample(w);
  // Closing the file and then the writer must work in this order, with the second call finding the
  // file already closed.
  w.CloseFile();
  w.Close();
  EXPECT_EQ(testing_util::TempDir::Read(path), Written(WriteSample));

  // Opening empties a file that was there.
  WriteLua again;
  ASSERT_TRUE(again.Open(path));
  again.WriteInt("A", 1);
  again.Close();
  EXPECT_EQ(testing_util::TempDir::Read(path), "A = 1,\n");
}

TEST(WriteLua, OpenFailures) {
  testing_util::TempDir dir;
  testing_util::LogCapture log;
  // The folders do not exist and Open does not create them, so it fails.
  const std::string bad = dir / "missing/folder/save.lua";
  WriteLua w;
  EXPECT_FALSE(w.Open(bad));
  EXPECT_TRUE(log.Contains("Unable to open WriteLua file at " + bad, MSG_WARNING));
  ASSERT_NE(w.GetFile(), nullptr);  // the closed file object stays

  // Writes after the failure produce nothing and log nothing.
  log.Clear();
  // The log was cleared first, so any line found below comes from these writes and not from the
  // failed open.
  WriteSample(w);
  w.PrintLine("x");
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_FALSE(w.OpenMemory());

  const std::string good = dir / "save.lua";
  // The path is fine, but the file object left by the failure still counts as open. Close must
  // drop it before the writer can be used again.
  EXPECT_FALSE(w.Open(good));
  EXPECT_TRUE(log.Contains("WriteLua file already open: unable to open at " + good, MSG_WARNING));
  w.Close();
  EXPECT_EQ(w.GetFile(), nullptr);
  EXPECT_TRUE(w.Open(good));

  // A writer without any file drops everything.
  WriteLua none;
  none.WriteString("A", "b");
  none.Printf("x");
  EXPECT_TRUE(none.GetMemoryText().empty());
}

}  // namespace
