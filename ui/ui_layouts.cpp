/*
 * Loads panel files, moves each panel from the UI manager's list to the container and keeps a
 * record of it under the file title. AddLayout shows the first panel but leaves the current layout
 * null, so SelectLayout has to run before FindWidget or the two setters can reach a widget.
 */
#include "ui/ui_layouts.h"

#include <memory>

#include "core/path_util.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace ui {

UILayouts::UILayouts(UIWidget* root, const std::string& containerName, bool prefixNames)
    : container_(root), prefixNames_(prefixNames) {
  if (root && !containerName.empty())
    if (UIWidget* found = root->FindChild(containerName)) container_ = found;
}

UILayouts::~UILayouts() = default;

bool UILayouts::AddLayout(const std::string& name) {
  const std::string path = util::MakePath(name, "ui/", ".ui");
  // "keys" becomes the path "ui/keys.ui" and the key "keys". SelectLayout looks its name up as it
  // stands, so it needs this key, not the path.
  const std::string key = util::GetFileTitle(path);
  if (layouts_.Contains(key)) return true;
  if (!container_) return false;
  UIWidget* panel = UIManager::Instance().LoadPanel(path);
  if (!panel) return false;
  auto info = std::make_unique<UILayoutInfo>();
  info->name = panel->GetName();
  info->panel = panel;
  // The manager must let go of the panel without deleting it, since from here the container is to
  // own it.
  UIManager::Instance().RemovePanel(panel, false);
  panel->SetOwnedByManager(false);
  if (!container_->AddChild(panel)) {
    delete panel;
    return false;
  }
  // Read before the insert, which would raise the count to 1.
  const bool first = layouts_.Count() == 0;
  if (!layouts_.Insert(key, info.get())) return false;
  info.release();
  panel->SetVisible(first);
  return true;
}

void UILayouts::SelectLayout(const std::string& name, bool force) {
  if (name.empty()) return;
  UILayoutInfo* layout = layouts_.Find(name);
  if (!layout) return;
  if (!force && layout == current_) return;
  current_ = layout;
  for (UILayoutInfo* info : layouts_) info->panel->SetVisible(info == current_);
}

UIWidget* UILayouts::FindWidget(const std::string& name) {
  if (!current_ || current_->missing.Contains(name)) return nullptr;
  if (UIWidget* cached = current_->widgets.Find(name)) return cached;
  // For a layout panel named "Keys", "Title" is looked up as "Keys_Title". Both caches use the
  // plain name.
  const std::string lookup = prefixNames_ ? current_->name + "_" + name : name;
  UIWidget* found = current_->panel->FindChild(lookup);
  if (found) {
    current_->widgets.Insert(name, found);
    return found;
  }
  // A miss is remembered for good: a widget added to the layout under this name later is not
  // found.
  current_->missing.Insert(name, new InvalidLayoutW{name});
  return nullptr;
}

bool UILayouts::SetWidgetText(const std::string& name, const std::string& text) {
  UIWidget* w = FindWidget(name);
  if (!w) return false;
  w->SetText(text);
  return true;
}

bool UILayouts::SetWidgetImage(const std::string& name, const std::string& image) {
  UIWidget* w = FindWidget(name);
  if (!w) return false;
  w->SetStateImage(UIWidget::kStateNormal, image);
  return true;
}

}  // namespace ui
