// The Lua dialect where data meets it: a panel file through the script
// loader panels will use, a design table through the table reader and the
// state cache, and a localisation source through the table writer's reader.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/data_root.h"
#include "core/scripthelper.h"
#include "core/state_cache.h"
#include "core/state_data.h"
#include "core/strman_writer.h"

namespace {

using script::LuaObject;
using script::LuaState;
using testing_util::DataRoot;

TEST(LuaDialectData, PanelFileThroughTheScriptLoader) {
  DataRoot root;
  // In Lua a shift binds tighter than | and both bind tighter than ==, so Flags is (1 << 3) | 1 =
  // 9 and Visible is (i & 1) == 1. The skipped entry still uses up i = 3, so Image becomes the
  // third panel but takes its Id from i = 4, 4 << 8 = 1024.
  root.Write("ui/dialect.ui", R"(System = { Name = "dialect", Flags = 1 << 3 | 1 }
Panel = {}
local kinds = { "Button", "Label", "Skip", "Image" }
for i = 1, #kinds do
  if kinds[i] == "Skip" then continue end
  Panel[#Panel + 1] = { Type = kinds[i], Id = i << 8, Visible = i & 1 == 1 }
end
)");
  root.Write("ui/broken.ui", "Panel = {}\n\ncontinue\n");
  LuaState* state = script::CreateLuaState(false);
  ASSERT_TRUE(state);
  ASSERT_TRUE(script::LoadScriptFile(state, "ui/dialect.ui"));
  const LuaObject system = script::GetGlobal(state, "System");
  EXPECT_EQ(script::ReadInt(system, "Flags", 0), 9);
  const LuaObject panel = script::GetGlobal(state, "Panel");
  ASSERT_EQ(panel.GetLength(), 3);
  const char* const types[] = {"Button", "Label", "Image"};
  const int ids[] = {256, 512, 1024};
  for (int i = 0; i < 3; ++i) {
    const LuaObject widget = panel.GetByIndex(i + 1);
    EXPECT_EQ(script::ReadString(widget, "Type", ""), types[i]);
    EXPECT_EQ(script::ReadInt(widget, "Id", 0), ids[i]);
    // Visible was computed from the Lua index: of 1, 2 and 4 only 1 is odd, so just the first
    // widget is visible.
    EXPECT_EQ(script::ReadBool(widget, "Visible", false), i == 0);
  }
  EXPECT_FALSE(script::LoadScriptFile(state, "ui/broken.ui"));
  script::CloseLuaState(state);

  // The load error names the file and the line.
  auto raw = platform::lua::State::Create();
  platform::lua::LoadOptions options;
  // A leading @ tells Lua that the chunk name is a file name; messages show it without the @.
  options.chunkName = "@ui/broken.ui";
  const std::string text = "Panel = {}\n\ncontinue\n";
  const platform::lua::Result r = raw->Load(text.data(), text.size(), options);
  EXPECT_EQ(r.Message(), "ui/broken.ui:3: no loop to continue");
}

struct DialectItem {
  std::string name;
  int mask = 0;
};

class DialectItemTable : public script::StateDataAbstract<DialectItem> {
 public:
  // Entries without a name are skipped. A missing Mask would read as -1, a value none of the
  // checks expects, so it can't pass for item4's real 0.
  void ReadEntry(const LuaObject& entry) override {
    const std::string name = script::ReadString(entry, "Name", "");
    if (!name.empty()) AddRecord(name, new DialectItem{name, script::ReadInt(entry, "Mask", -1)});
  }
};

TEST(LuaDialectData, DesignTableThroughTheTableReaderAndTheCache) {
  DataRoot root;
  // The until condition uses only n, which lives outside the loop, so continue may jump past the
  // local mask. With ^^ as exclusive or, n = 1 gives 1 ^^ 15 = 14, n = 3 gives 7 ^^ 15 = 8 and n =
  // 4 gives 15 ^^ 15 = 0.
  root.Write("infos/dialect_items.lua", R"(Items = {}
local n = 0
repeat
  n = n + 1
  local name = "item" .. n
  if n == 2 then continue end
  local mask = (1 << n) - 1
  Items[#Items + 1] = { Name = name, Mask = mask ^^ 0xF }
until n >= 4
)");
  DialectItemTable table;
  ASSERT_TRUE(table.LoadFile("infos/dialect_items.lua", "Items", true));
  ASSERT_EQ(table.Count(), 3);
  EXPECT_FALSE(table.Find("item2"));
  EXPECT_EQ(table.Find("item1")->mask, 14);
  EXPECT_EQ(table.Find("item3")->mask, 8);
  EXPECT_EQ(table.Find("item4")->mask, 0);

  script::StateCache cache;
  cache.Enable();
  LuaState* cached = cache.Acquire("infos/dialect_items.lua");
  ASSERT_TRUE(cached);
  EXPECT_EQ(script::GetGlobal(cached, "Items").GetLength(), 3);
  // The state goes back to the cache before the cache is cleared, and cached is not used after
  // this point.
  cache.Release(cached);
  cache.ClearAndDisable();
}

TEST(LuaDialectData, LocalisationSourceThroughTheTableWriter) {
  // The brackets are needed because .. binds tighter than <<. Index 1 gives 1 << 1 | 1 = 3 and
  // index 3 gives 7; index 2 is skipped.
  const std::string source = R"(Strings = {}
local keys = { "IDS_A", "IDS_SKIP", "IDS_B" }
for i = 1, #keys do
  if keys[i] == "IDS_SKIP" then continue end
  Strings[keys[i]] = "Text " .. (i << 1 | 1)
end
)";
  std::vector<lang::StringTableEntry> entries;
  std::string error;
  ASSERT_TRUE(lang::ReadStringTableSource(source, "dialect.lua", entries, error)) << error;
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].key, u"IDS_A");
  EXPECT_EQ(entries[0].text, u"Text 3");
  EXPECT_EQ(entries[1].key, u"IDS_B");
  EXPECT_EQ(entries[1].text, u"Text 7");
}

}  // namespace
