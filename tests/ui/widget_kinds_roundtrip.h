#pragma once
// The save-and-reload round trip of the widget kinds' own keys, shared by the
// tables of kinds: each row is a widget of one kind with every key of its own
// set away from its default. The panel is loaded, saved, loaded again from
// the saved text and saved once more; the two saved texts must agree (a key
// written but not read back changes the second), and each row names lines
// the saved text must hold (a key read but not written is lost).

#include <string>
#include <vector>

#include "core/write_lua.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"
#include "ui_core_fixture.h"

namespace ui_test {

struct KindRoundTripRow {
  const char* type;   // the "Type" of the widget
  int32_t kind;       // the kind id the factory must give it
  const char* keys;   // the widget's own keys, Lua fields with trailing commas
  std::vector<std::string> saved;  // lines the saved text holds
};

class KindRoundTripTest : public UICoreTest {
 protected:
  void SetUp() override {
    UICoreTest::SetUp();
    for (const char* name : {"img/a.png", "img/b.png", "img/c.png", "img/d.png"}) WritePng(name, 16, 8, 0xFF80A0C0u);
  }

  std::string Saved(ui::UIWidget* panel) {
    WriteLua out;
    EXPECT_TRUE(out.OpenMemory());
    ui::WritePanel(out, panel, 800, 600);
    return std::string(out.GetMemoryText());
  }

  // A panel holding the row's widget as its one child "W".
  static std::string PanelText(const KindRoundTripRow& row) {
    return std::string("Panel = { Name = \"Host\", Pos = { 0, 0 }, Size = { 1, 1 }, Children = {\n") +
           "  { Name = \"W\", Type = \"" + row.type + "\", Pos = { 0.1, 0.2 }, Size = { 0.3, 0.1 },\n" + row.keys +
           "  },\n} }\n";
  }

  // Runs the row; the reloaded widget for further checks, or null.
  ui::UIWidget* RoundTrip(const KindRoundTripRow& row) {
    SCOPED_TRACE(row.type);
    ui::UIWidget* first = LoadPanelText("ui/kind_first.ui", PanelText(row));
    if (!first || !first->FindChild("W")) {
      ADD_FAILURE() << "the panel does not load";
      return nullptr;
    }
    EXPECT_EQ(first->FindChild("W")->GetKind(), row.kind);
    const std::string saved = Saved(first);
    for (const std::string& line : row.saved) EXPECT_NE(saved.find(line), std::string::npos) << line << "\n" << saved;
    UI().DeleteAllPanels();
    ui::UIWidget* again = LoadPanelText("ui/kind_again.ui", saved);
    if (!again || !again->FindChild("W")) {
      ADD_FAILURE() << "the saved panel does not load:\n" << saved;
      return nullptr;
    }
    EXPECT_EQ(again->FindChild("W")->GetKind(), row.kind);
    EXPECT_EQ(Saved(again), saved) << "every key read back as written";
    return again->FindChild("W");
  }
};

}  // namespace ui_test
