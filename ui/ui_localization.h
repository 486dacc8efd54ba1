#pragma once
// Per-language fonts and text scales for particular widgets. Some languages
// need another font or a smaller text in a few places; the table
// "UILocalization" of "fonts/ui_localization.lua" names those widgets and
// gives, per language, a font and a scale. Widgets of those names register
// when their panel has loaded; when the language changes the UI manager
// applies the new language to each registered widget, giving back the
// widget's own font and scale where the language has no entry.

#include <string>

#include "core/named_set.h"
#include "core/state_data.h"

namespace ui {

class UIWidget;

// One language's choice for one widget.
struct UILocInfo {
  std::string language;
  std::string font;
  float scale = -1.0f;
};

// The entries of one widget name.
struct UILocSet {
  std::string name;
  // The widget of that name that loaded last, while it lives.
  UIWidget* widget = nullptr;
  // The widget's own font and scale, captured when it registered.
  std::string font;
  float scale = -1.0f;
  num::NamedSet<UILocInfo*> languages{true, true, false};
};

class UILocalization : public script::StateDataAbstract<UILocSet> {
 public:
  static constexpr const char* kFileName = "fonts/ui_localization.lua";

  static UILocalization& Instance();
  // Whether the table has been built (and not destroyed at exit yet).
  static bool Exists();

  // Empties the table and reads the file again; a game without the file
  // has an empty table.
  void Load() override;
  void ReadEntry(const script::LuaObject& entry) override;

  // A widget that finished loading: when the table names it, the table
  // remembers it and captures its font and text scale.
  void RegisterWidget(UIWidget* widget);
  // A widget that goes away is forgotten.
  void UnregisterWidget(UIWidget* widget);
  // Gives every registered widget the font and scale of the language, or
  // its own where the language has none. Nothing for an empty name.
  void ApplyLanguage(const std::string& language);

  ~UILocalization() override;

 private:
  UILocalization();
};

}  // namespace ui
