#pragma once
// The strategy guide's tests: a data folder holding the guide's three
// tables and panels, a fresh UI manager and popup manager, a font of fixed
// glyphs, and the guide's tables and layout registry forgotten before and
// after each test so that each reads its own files.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/data_root.h"
#include "common/log_capture.h"
#include "core/screen_metrics.h"
#include "dialog/guide_data.h"
#include "dialog/guide_layout.h"
#include "dialog/guide_manager.h"
#include "dialog_fixture.h"
#include "gameflow/ui_popup_manager.h"
#include "ui/fonts/font_manager.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace guide_test {

// A widget table of a panel file: its name, place and size, with extra
// fields and children.
inline std::string Widget(const std::string& name, const std::string& extra = "", const std::string& children = "") {
  std::string text = "{ Name = '" + name + "', Pos = { 0.1, 0.1 }, Size = { 0.1, 0.05 }";
  if (!extra.empty()) text += ", " + extra;
  if (!children.empty()) text += ", Children = {\n" + children + "}";
  return text + " },\n";
}
inline std::string Panel(const std::string& name, const std::string& children) {
  return "Panel = { Name = '" + name + "', Pos = { 0.0, 0.0 }, Size = { 1.0, 1.0 }, Children = {\n" + children +
         "} }\n";
}
// A layout panel with the four element widgets (those named in skip left
// out); the body a list or a scroll list.
inline std::string Layout(const std::string& name, bool scrollBody, const std::vector<std::string>& skip = {}) {
  auto has = [&](const char* element) {
    for (const std::string& s : skip)
      if (s == element) return false;
    return true;
  };
  std::string children;
  if (has("title")) children += Widget(name + "_title");
  if (has("image")) children += Widget(name + "_image");
  if (has("caption")) children += Widget(name + "_caption");
  if (has("body")) {
    if (scrollBody)
      children += "{ Type = 'scrolllist', Name = '" + name +
                  "_body', Pos = { 0.2, 0.3 }, Size = { 0.4, 0.4 }, Sample = 'row', CanScrollVert = true, VisColC = 1, "
                  "Children = { { Name = 'row', Size = { 0.4, 0.05 }, Text = '' } } },\n";
    else
      children +=
          "{ Type = 'list', Name = '" + name + "_body', Pos = { 0.2, 0.3 }, Size = { 0.4, 0.4 }, CanSort = false },\n";
  }
  return Panel(name, children);
}
inline std::string Entry(const std::string& fields) { return "{ " + fields + " },\n"; }

class GuideTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = std::filesystem::current_path();
    std::filesystem::current_path(data_.Dir().Path());
    util::ScreenMetrics::Instance().Update(1366, 768);
    guide::BodyUsesScrollList = false;
    Forget();
    ui::UIManager::Instance().Reset();
    gameflow::UIPopupManager::Instance().Reset();
    font_ = new dialog_test::GlyphFont;
    FontManager::Instance().Insert("dialog_test", font_);
    FontManager::Instance().SetDefaultFont(font_);
  }
  void TearDown() override {
    gameflow::UIPopupManager::Instance().Reset();
    ui::UIManager::Instance().Reset();
    Forget();
    guide::BodyUsesScrollList = false;
    FontManager::Instance().SetDefaultFont(nullptr);
    FontManager::Instance().RemoveFont("dialog_test");
    util::ScreenMetrics::Instance().Reset();
    std::filesystem::current_path(saved_);
  }
  static void Forget() {
    guide::GuideLayoutRegistry::Destroy();
    guide::GuideEntryData::Destroy();
    guide::GuideChapterData::Destroy();
    guide::GuideImageData::Destroy();
  }

  void Write(const std::string& name, const std::string& text) { data_.Write(name, text); }
  void Entries(const std::string& rows) { Write("infos/guide_entries.lua", "GuideEntries = {\n" + rows + "}\n"); }
  void Chapters(const std::string& rows) { Write("infos/guide_chapters.lua", "GuideChapters = {\n" + rows + "}\n"); }
  void Images(const std::string& rows) { Write("infos/guide_images.lua", "GuideImages = {\n" + rows + "}\n"); }

  static guide::GuideEntryData& EntryTable() { return guide::GuideEntryData::Instance(); }
  static guide::GuideEntryInfo* EntryOf(const std::string& name) { return EntryTable().Find(name); }
  static ui::UIWidget* Find(const char* panel, const std::string& name) {
    ui::UIWidget* p = ui::UIManager::Instance().FindPanel(panel);
    return p ? p->FindChild(name) : nullptr;
  }
  static std::string TextOf(const char* panel, const std::string& name) {
    ui::UIWidget* w = Find(panel, name);
    return w ? w->GetTextString() : "(none)";
  }
  // The image name a widget's state shows.
  static std::string StateImage(ui::UIWidget* widget, int32_t state) {
    return widget ? widget->GetSprite(widget->GetStateIndex(state)).GetImageName() : "(none)";
  }
  // Drawn half grey: a button that leads nowhere.
  static bool Dimmed(ui::UIWidget* widget) { return widget && (widget->GetColor() & 0xFFu) < 0xC0u; }

  testing_util::DataRoot data_;
  std::filesystem::path saved_;
  dialog_test::GlyphFont* font_ = nullptr;
};

}  // namespace guide_test
