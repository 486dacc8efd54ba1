// Panel files written in the engine's Lua dialect: widgets built in a loop
// that skips some with `continue`, flags joined with "|", "<<" and "&"; and
// a `continue` outside any loop, whose panel fails to load with a log line
// that names the file and the line.

#include <string>

#include "ui_core_fixture.h"

namespace panel_dialect_test {

using ui::UIWidget;
using ui_test::UICoreTest;

class PanelDialectTest : public UICoreTest {};

TEST_F(PanelDialectTest, WidgetsBuiltInALoopWithContinueAndBitwiseFlags) {
  UIWidget* panel = LoadPanelText("ui/dialect.ui", R"(
local HIDDEN = 1 << 0
local LOCKED = 1 << 1
local WIDE = 1 << 2
local kinds = { 0, HIDDEN, LOCKED | WIDE, WIDE, HIDDEN | LOCKED, 0 }
local children = {}
for i = 1, #kinds do
  local flags = kinds[i]
  -- Locked slots are left out of the panel altogether.
  if flags & LOCKED ~= 0 and flags & WIDE == 0 then continue end
  local width = 0.05
  if flags & WIDE ~= 0 then width = width * 2 end
  children[#children + 1] = {
    Name = "Slot" .. i,
    Pos = { 0.1 * i, 0.1 },
    Size = { width, 0.05 },
    Visible = (flags & HIDDEN ~= 0) and 0 or 1,
    Tags = "flags[" .. (flags | 8) .. "]",
  }
end
Panel = { Name = "Dialect", Children = children }
)");
  ASSERT_NE(panel, nullptr);
  // Slot 5 (HIDDEN | LOCKED) is skipped by the continue; slot 3 is locked
  // but wide, so it stays.
  const char* expected[] = {"Slot1", "Slot2", "Slot3", "Slot4", "Slot6"};
  ASSERT_EQ(panel->GetChildCount(), 5);
  for (int32_t i = 0; i < 5; ++i) EXPECT_EQ(panel->GetChild(i)->GetName(), expected[i]);
  EXPECT_EQ(panel->FindChild("Slot5"), nullptr);
  EXPECT_TRUE(panel->FindChild("Slot1")->IsVisible());
  EXPECT_FALSE(panel->FindChild("Slot2")->IsVisible());
  EXPECT_NEAR(panel->FindChild("Slot3")->GetSize().x, 0.1f, 1e-6f);
  EXPECT_NEAR(panel->FindChild("Slot4")->GetSize().x, 0.1f, 1e-6f);
  EXPECT_NEAR(panel->FindChild("Slot6")->GetSize().x, 0.05f, 1e-6f);
  std::string flags;
  ASSERT_TRUE(panel->FindChild("Slot3")->GetTagValue("flags", &flags));
  EXPECT_EQ(flags, "14");
}

TEST_F(PanelDialectTest, AContinueOutsideALoopFailsTheLoadNamingFileAndLine) {
  testing_util::LogCapture log;
  EXPECT_EQ(LoadPanelText("ui/stray.ui", "local flags = 1 | 2\n"
                                         "Panel = { Name = 'Stray' }\n"
                                         "if flags & 2 ~= 0 then\n"
                                         "  continue\n"
                                         "end\n"),
            nullptr);
  EXPECT_EQ(UI().FindPanel("Stray"), nullptr);
  EXPECT_TRUE(log.Contains("ui/stray.ui:4: no loop to continue")) << "the file and the line of the continue";
  EXPECT_TRUE(log.Contains("Unable to load UI panel ui/stray.ui!", MSG_ERROR));
}

}  // namespace panel_dialect_test
