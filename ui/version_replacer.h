#pragma once
// The build's version tags, and the panel changes they select. One set of
// panel files serves several builds (editions, platforms, distribution
// channels): the application declares the tags that apply at start-up, and
// after every panel load the replacer applies the table "UIVersion" of
// "infos/ui_version.lua", which lists per panel and tag which widgets to
// hide or show and which images and texts to replace. Other subsystems test
// tag conditions through it too. The tags themselves live in the
// application's version tags (app/version_tags.h), where the layers below the
// UI test them as well.

#include <string>
#include <string_view>
#include <vector>

#include "core/named_set.h"
#include "core/state_data.h"

namespace ui {
class UIWidget;
}

class UIVersionReplacer {
 public:
  static UIVersionReplacer& Instance();

  // With replaceAll every tag is removed first; otherwise a tag already
  // present (without regard to case) is not added again.
  void AddVersion(const std::string& tag, bool replaceAll);
  // The tags joined by "," in the order they were added.
  std::string GetVersionString() const;
  // A term longer than one character that begins with "!" holds when the
  // rest is not an active tag; any other term holds when it is one.
  bool TestCondition(std::string_view term) const;
  // Any piece of the list (split at "," ";" "|" "+") holds; false for an
  // empty list.
  bool TestConditions(std::string_view list) const;
  // Applies the version table to a freshly loaded panel.
  void Apply(ui::UIWidget* panel) const;

  const std::vector<std::string>& GetTags() const;

 private:
  UIVersionReplacer() = default;
};

// One entry of the version table.
struct UIVersionWidgetInfo {
  std::string version;
  std::string panel;
  std::string widget;
  std::string imageOff;
  std::string imageOver;
  std::string text;
  bool isVisible = false;
};

// The entries of one tag within one panel, in file order.
struct UIVersionInfo {
  std::string tag;
  num::NamedSet<UIVersionWidgetInfo*> widgets{true, true, false};
  std::vector<UIVersionWidgetInfo*> order;
};

// The tags of one panel, in file order.
struct UIVersionPanelInfo {
  std::string panel;
  num::NamedSet<UIVersionInfo*> versions{true, true, false};
  std::vector<UIVersionInfo*> order;
};

// The table "UIVersion" of "infos/ui_version.lua", read on first use.
class GameVersionData : public script::StateDataAbstract<UIVersionPanelInfo> {
 public:
  static constexpr const char* kFileName = "infos/ui_version.lua";
  static GameVersionData& Instance();

  // Empties the table and reads the file again.
  void Load() override;
  void ReadEntry(const script::LuaObject& entry) override;

 private:
  GameVersionData();
};
