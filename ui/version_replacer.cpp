#include "ui/version_replacer.h"

#include "app/version_tags.h"
#include "base/log.h"
#include "core/string_util.h"
#include "ui/ui_widget.h"

UIVersionReplacer& UIVersionReplacer::Instance() {
  static UIVersionReplacer replacer;
  return replacer;
}

void UIVersionReplacer::AddVersion(const std::string& tag, bool replaceAll) {
  VersionTags::Instance().Add(tag, replaceAll);
}

std::string UIVersionReplacer::GetVersionString() const { return VersionTags::Instance().GetVersionString(); }

const std::vector<std::string>& UIVersionReplacer::GetTags() const { return VersionTags::Instance().GetTags(); }

bool UIVersionReplacer::TestCondition(std::string_view term) const {
  return VersionTags::Instance().TestCondition(term);
}

bool UIVersionReplacer::TestConditions(std::string_view list) const {
  std::vector<std::string> pieces;
  util::Tokenize(pieces, list, ",;|+", true);
  for (const std::string& p : pieces)
    if (TestCondition(p)) return true;
  return false;
}

void UIVersionReplacer::Apply(ui::UIWidget* panel) const {
  if (!panel) return;
  const UIVersionPanelInfo* info = GameVersionData::Instance().Find(panel->GetName());
  if (!info) return;
  for (const UIVersionInfo* version : info->order) {
    if (!TestCondition(version->tag)) continue;
    for (const UIVersionWidgetInfo* entry : version->order) {
      if (!entry) {
        LOG(MSG_FATAL) << "--- PROGRAMMER ASSERT!!! ---";
        continue;
      }
      if (!TestCondition(entry->version)) continue;
      ui::UIWidget* widget = panel->FindChild(entry->widget);
      if (!widget) continue;
      widget->SetVisible(entry->isVisible);
      if (!entry->isVisible) continue;
      if (!entry->imageOff.empty()) widget->SetStateImage(0, entry->imageOff);
      if (!entry->imageOver.empty()) widget->SetStateImage(1, entry->imageOver);
      if (!entry->text.empty()) widget->SetText(entry->text);
    }
  }
}

// ------------------------------------------------------------ the table

GameVersionData& GameVersionData::Instance() {
  static GameVersionData data;
  return data;
}

GameVersionData::GameVersionData() { Load(); }

void GameVersionData::Load() {
  LoadFile(kFileName, "UIVersion", true);
  CloseState();
}

void GameVersionData::ReadEntry(const script::LuaObject& e) {
  auto entry = std::make_unique<UIVersionWidgetInfo>();
  entry->version = script::ReadString(e, "Version", "");
  entry->panel = script::ReadString(e, "UIPanel", "");
  entry->widget = script::ReadString(e, "Widget", "");
  entry->imageOff = script::ReadString(e, "ImageOff", "");
  entry->imageOver = script::ReadString(e, "ImageOver", "");
  entry->text = script::ReadString(e, "Text", "");
  entry->isVisible = script::ReadBool(e, "IsVisible", false);
  UIVersionPanelInfo* panel = Find(entry->panel);
  if (!panel) {
    panel = new UIVersionPanelInfo();
    panel->panel = entry->panel;
    if (!AddRecord(entry->panel, panel)) return;
  }
  UIVersionInfo* version = panel->versions.Find(entry->version);
  if (!version) {
    version = new UIVersionInfo();
    version->tag = entry->version;
    panel->versions.Insert(entry->version, version);
    panel->order.push_back(version);
  }
  // A second entry of the same panel, version and widget is dropped.
  const std::string key = entry->widget;
  if (version->widgets.Contains(key)) return;
  UIVersionWidgetInfo* raw = entry.release();
  version->widgets.Insert(key, raw);
  version->order.push_back(raw);
}
