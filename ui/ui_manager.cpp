#include "ui/ui_manager.h"

#include <cstdarg>
#include <cstdio>

#include "app/console.h"
#include "core/string_util.h"
#include "core/utf.h"

namespace ui {

bool UIManagerAlive = false;

namespace {

bool SameName(const std::string& a, const std::string& b) { return util::ToLower(a) == util::ToLower(b); }

}  // namespace

UIWidget::UIWidget(std::string name) : name_(std::move(name)) { textBlock_.owner = this; }

UIWidget::~UIWidget() {
  if (UIManagerAlive) UIManager::Instance().ForgetWidget(this);
}

void UIWidget::SetText(const std::string& utf8) {
  text_ = utf8;
  SetTextW(util::ToWide(utf8));
}

void UIWidget::SetTextW(std::u16string_view text) { textBlock_.SetText(text); }

void UIWidget::RefreshText() {
  textBlock_.Refresh();
  for (auto& child : children_) child->RefreshText();
}

void UIWidget::SetAbsPos(const math::Vec2& position) {
  position_ = position;
  textBlock_.SetBox(position_, size_);
}

void UIWidget::SetSize(const math::Vec2& size) {
  size_ = {size.x < 0.0f ? 0.0f : size.x, size.y < 0.0f ? 0.0f : size.y};
  textBlock_.SetBox(position_, size_);
}

bool UIWidget::ContainsPoint(const math::Vec2& p) const {
  return p.x >= position_.x && p.y >= position_.y && p.x <= position_.x + size_.x && p.y <= position_.y + size_.y;
}

UIWidget* UIWidget::AddChild(std::unique_ptr<UIWidget> child) {
  children_.push_back(std::move(child));
  return children_.back().get();
}

UIWidget* UIWidget::FindChild(const std::string& name) {
  if (SameName(name_, name)) return this;
  for (auto& child : children_)
    if (UIWidget* found = child->FindChild(name)) return found;
  return nullptr;
}

UIProgress* UIWidget::FindProgress(const std::string& name) {
  if (IsProgress() && SameName(name_, name)) return static_cast<UIProgress*>(this);
  for (auto& child : children_)
    if (UIProgress* found = child->FindProgress(name)) return found;
  return nullptr;
}

void UIWidget::SetTextF(const char* format, ...) {
  char buffer[1025];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  SetText(buffer);
}

bool UIWidget::Render(bool force) {
  if (!visible_ && !force) return false;
  textBlock_.Render({0.0f, 0.0f}, 1.0f);
  for (auto& child : children_) child->Render(false);
  return true;
}

void UIWidget::SetEventHandler(int32_t event, EventHandler handler) {
  for (auto it = handlers_.begin(); it != handlers_.end(); ++it)
    if (it->first == event) {
      handlers_.erase(it);
      break;
    }
  if (handler) handlers_.emplace_back(event, std::move(handler));
}

bool UIWidget::HasEventHandler(int32_t event) const {
  for (const auto& h : handlers_)
    if (h.first == event) return true;
  return false;
}

bool UIWidget::FireEvent(int32_t event) {
  for (const auto& h : handlers_)
    if (h.first == event) {
      // A copy: the handler may rebind its own event.
      const EventHandler handler = h.second;
      handler();
      return true;
    }
  return false;
}

void UIProgress::SetProgress(float value) { progress_ = value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value); }

UIManager& UIManager::Instance() {
  static UIManager manager;
  return manager;
}

UIManager::UIManager() { UIManagerAlive = true; }

UIManager::~UIManager() {
  // The panels go without telling the manager that is going too.
  UIManagerAlive = false;
  textFocus_ = nullptr;
  focusWidget_ = nullptr;
}

void UIManager::SetTextFocus(UIWidget* widget) {
  UIText* next = widget && widget->GetTextBlock().editable ? &widget->GetTextBlock() : nullptr;
  if (textFocus_ && textFocus_ != next) textFocus_->EndEditing();
  textFocus_ = next;
  focusWidget_ = next ? widget : nullptr;
  if (textFocus_) textFocus_->SelectAll();
}

void UIManager::ForgetWidget(UIWidget* widget) {
  if (focusWidget_ == widget) {
    focusWidget_ = nullptr;
    textFocus_ = nullptr;
  }
}

UIWidget* UIManager::LoadPanel(const std::string& fileName) {
  // A panel of that name already loaded is answered again.
  return FindPanel(fileName);
}

void UIManager::AddPanel(UIWidget* panel) {
  if (!panel) return;
  for (auto& p : panels_)
    if (p.get() == panel) return;
  panels_.emplace_back(panel);
}

UIWidget* UIManager::FindPanel(const std::string& name) const {
  for (const auto& p : panels_)
    if (SameName(p->GetName(), name)) return p.get();
  return nullptr;
}

bool UIManager::DeleteAllPanels() {
  while (!panels_.empty()) panels_.erase(panels_.begin());
  return true;
}

void UIManager::Tick(float /*frameDelta*/) {}

void UIManager::RefreshAllText() {
  for (auto& p : panels_) p->RefreshText();
}

void UIManager::Render(const math::Vec2& /*offset*/, float /*scale*/) {
  for (auto& p : panels_)
    if (p->IsVisible()) p->Render(false);
}

void UIManager::RunScript(const std::string& script) { console::Console::Instance().Execute(script); }

}  // namespace ui
