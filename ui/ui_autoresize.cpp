/*
 * Panels are recorded by name, then their base, text and follower widgets are captured with the
 * position and size they have at that moment. SetText fits the text widget, measures how far it
 * outgrew its captured size and places the widgets from those captures. AddPanel has to come
 * first, because Register and AddWidget do nothing for an unknown panel name. SetText needs both a
 * base and a text widget.
 */
#include "ui/ui_autoresize.h"

#include <algorithm>

#include "base/log.h"
#include "core/utf.h"
#include "ui/ui_widget.h"

namespace ui {

namespace {

UIAutoResize::Placement Capture(UIWidget* w) {
  UIAutoResize::Placement p;
  p.widget = w;
  if (w) {
    p.position = w->GetRelativePos();
    p.size = w->GetSize();
  }
  return p;
}

// Works from the captured placement, not from where the widget is now, so repeated texts don't add
// up their growth.
void Place(const UIAutoResize::Placement& p, const math::Vec2& offset, const math::Vec2& growth) {
  if (!p.widget) return;
  p.widget->SetSize(p.size + growth);
  p.widget->SetPos(p.position + offset);
}

}  // namespace

UIAutoResize& UIAutoResize::Instance() {
  static UIAutoResize registry;
  return registry;
}

bool UIAutoResize::AddPanel(UIWidget* panel, int32_t mode) {
  if (!panel || panels_.Contains(panel->GetName())) return false;
  auto* info = new UIResizeInfo();
  info->mode = mode;
  info->panel = panel;
  panels_.Insert(panel->GetName(), info);
  return true;
}

void UIAutoResize::Register(UIWidget* panel, UIWidget* base, UIWidget* text) {
  if (!panel) return;
  UIResizeInfo* info = panels_.Find(panel->GetName());
  if (!info) return;
  // A null base or text is kept as an empty placement, and SetText then leaves the whole panel
  // alone. Registering again replaces both captures.
  info->base = Capture(base);
  info->text = Capture(text);
  if (base && !base->GetSkinElement())
    LOG(MSG_COMMENT) << "Base for panel " << panel->GetName()
                     << " isn't using a UISkin; autoresize may not look good without a UISkin...";
}

void UIAutoResize::AddWidget(UIWidget* panel, UIWidget* widget) {
  if (!panel || !widget) return;
  if (UIResizeInfo* info = panels_.Find(panel->GetName())) info->followers.push_back(Capture(widget));
}

void UIAutoResize::SetTextA(UIWidget* panel, const std::string& utf8) {
  if (!panel) return;
  SetText(panel->GetName(), util::ToWide(utf8));
}

void UIAutoResize::SetText(std::string_view panelName, std::u16string_view text) {
  UIResizeInfo* info = panels_.Find(panelName);
  if (!info || !info->base.widget || !info->text.widget) return;
  UIWidget* t = info->text.widget;
  const bool vertical = info->mode == kDown || info->mode == kUp;
  // The fit starts from the box as registered, so the other axis stays.
  t->SetSize(info->text.size);
  t->SetTextW(text);
  t->FitTextToBox(vertical, 0.0f, false);
  const math::Vec2 g = t->GetSize() - info->text.size;
  // A text that fits in less than the registered box gives a negative difference, which counts as
  // no growth.
  const float gx = std::max(g.x, 0.0f), gy = std::max(g.y, 0.0f);
  math::Vec2 growth, shift;
  // With a registered text height of 0.10 and a fitted height of 0.16, kUp gives growth 0.06 and
  // shift -0.06: a base at y 0.50 moves to 0.44 and its bottom edge stays. An unknown mode grows
  // downward.
  switch (info->mode) {
    case kUp:
      // Growing upward keeps the bottom edge: the top moves up by the growth.
      growth = {0.0f, gy};
      shift = {0.0f, -gy};
      break;
    case kRight: growth = {gx, 0.0f}; break;
    case kLeft:
      growth = {gx, 0.0f};
      shift = {-gx, 0.0f};
      break;
    default: growth = {0.0f, gy}; break;
  }
  Place(info->base, shift, growth);
  Place(info->text, shift, growth);
  for (const Placement& f : info->followers) Place(f, growth, {0.0f, 0.0f});
}

}  // namespace ui
