#pragma once
// Round trips of widget kinds through a panel save and reload: a panel
// holding one widget of the kind with the keys is loaded, saved, loaded
// again from the saved text and saved again. The two saved texts must be
// the same, and the first must hold the fragments a row names.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/write_lua.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace widget_roundtrip {

struct KindRow {
  const char* type;
  // Lua keys of the widget, after its Type and Name.
  const char* keys;
  // Text the saved panel must hold (a key with its value), and text it must not.
  std::vector<std::string> present;
  std::vector<std::string> absent = {};
};

inline std::string SavePanel(ui::UIWidget* panel) {
  WriteLua out;
  EXPECT_TRUE(out.OpenMemory());
  ui::WritePanel(out, panel, 0, 0);
  return std::string(out.GetMemoryText());
}

inline std::string PanelText(const KindRow& row) {
  return std::string("Panel = { Name = 'P', Pos = {0, 0}, Size = {1, 1}, Children = {\n  { Type = '") + row.type +
         "', Name = 'W', Pos = {0.1, 0.1}, Size = {0.5, 0.4}, " + row.keys + " },\n} }\n";
}

// Runs one row with a loader that takes (file name, panel text) and gives
// the loaded panel.
template <class Load>
void CheckRoundTrip(const KindRow& row, Load load) {
  SCOPED_TRACE(std::string("kind ") + row.type + ": " + row.keys);
  ui::UIWidget* first = load("ui/kind_a.ui", PanelText(row));
  ASSERT_NE(first, nullptr);
  ui::UIWidget* w = first->FindChild("W");
  ASSERT_NE(w, nullptr);
  EXPECT_STRCASEEQ(w->GetKindName(), row.type) << "the factory made the kind";
  const std::string saved = SavePanel(first);
  for (const std::string& p : row.present) EXPECT_NE(saved.find(p), std::string::npos) << p << "\n" << saved;
  for (const std::string& a : row.absent) EXPECT_EQ(saved.find(a), std::string::npos) << a << "\n" << saved;
  ui::UIManager::Instance().DeleteAllPanels();
  ui::UIWidget* second = load("ui/kind_b.ui", saved);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(SavePanel(second), saved) << "a reloaded panel saves the same";
  ui::UIManager::Instance().DeleteAllPanels();
}

}  // namespace widget_roundtrip
