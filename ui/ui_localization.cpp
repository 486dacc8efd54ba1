/*
 * Reads a table of widget names with a font and scale per language, remembers the live widget of
 * each name and sets its font when the language changes. Building the instance loads the table. A
 * widget has to register before ApplyLanguage can reach it.
 */
#include "ui/ui_localization.h"

#include <memory>

#include "core/data_files.h"
#include "ui/ui_widget.h"

namespace ui {

namespace {
bool g_exists = false;
}  // namespace

UILocalization& UILocalization::Instance() {
  static UILocalization table;
  return table;
}

bool UILocalization::Exists() { return g_exists; }

UILocalization::UILocalization() {
  Load();
  g_exists = true;
}

UILocalization::~UILocalization() { g_exists = false; }

void UILocalization::Load() {
  // The sets hold the registered widgets too, so after a reload widgets must register again.
  GetRecords().DeleteAll();
  // The table is optional: most games need no per-language fonts.
  if (util::GetDataFiles().Exists(kFileName)) LoadFile(kFileName, "UILocalization", true);
  CloseState();
}

void UILocalization::ReadEntry(const script::LuaObject& e) {
  const std::string name = script::ReadString(e, "Name", "");
  if (name.empty()) return;
  UILocSet* set = Find(name);
  if (!set) {
    set = new UILocSet();
    set->name = name;
    if (!AddRecord(name, set)) return;
  }
  auto info = std::make_unique<UILocInfo>();
  info->language = script::ReadString(e, "Language", "");
  info->font = script::ReadString(e, "Font", "");
  // -1 stands for no scale given; ApplyLanguage takes only scales above 0.
  info->scale = script::ReadFloat(e, "Scale", -1.0f);
  // The first entry of a widget and language stays in force.
  if (info->language.empty() || set->languages.Contains(info->language)) return;
  if (set->languages.Insert(info->language, info.get())) info.release();
}

void UILocalization::RegisterWidget(UIWidget* widget) {
  if (!widget) return;
  UILocSet* set = Find(widget->GetName());
  if (!set) return;
  set->widget = widget;
  // These values are what ApplyLanguage gives back, so the widget should still have its own font
  // and scale when it registers.
  set->font = widget->GetFontName();
  set->scale = widget->GetTextScale();
}

void UILocalization::UnregisterWidget(UIWidget* widget) {
  if (!widget) return;
  // Every set: the widget may have been renamed since it registered.
  for (UILocSet* set : GetRecords())
    if (set->widget == widget) set->widget = nullptr;
}

void UILocalization::ApplyLanguage(const std::string& language) {
  if (language.empty()) return;
  for (UILocSet* set : GetRecords()) {
    if (!set->widget) continue;
    // Starts from the widget's own values, so nothing of the previous language remains. A widget
    // with "SmallFont" at 1.0 and an entry giving only scale 0.8 gets "SmallFont" at 0.8, and 1.0
    // again under a language without an entry.
    std::string font = set->font;
    float scale = set->scale;
    if (const UILocInfo* info = set->languages.Find(language)) {
      if (!info->font.empty()) font = info->font;
      if (info->scale > 0.0f) scale = info->scale;
    }
    if (!font.empty()) set->widget->SetFont(font);
    if (scale > 0.0f) set->widget->SetFontScale(scale);
  }
}

}  // namespace ui
