/*
 * Create makes or finds the panel and stores it in panel_, which the Add methods need: without it
 * they return null. They place children relative to the panel and record new ones in widgets_,
 * which FitToContent measures and Clear detaches. Names act as identity: asking for a name that is
 * already there gives back the existing widget instead of a second one. The pointers held here do
 * not own the widgets once these have joined a parent or the UI manager.
 */
#include "ui/widgets/ui_code_panel.h"

#include <algorithm>

#include "base/log.h"
#include "core/screen_metrics.h"
#include "ui/ui_manager.h"
#include "ui/ui_sprite.h"
#include "ui/widgets/ui_kind_access.h"

namespace ui {

UICodePanel::UICodePanel() = default;

UICodePanel::~UICodePanel() { Clear(); }

math::Vec2 UICodePanel::GetItemSize() const {
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  // 200 by 15 pixels as screen fractions: 0.2 by 0.02 on a screen of 1000 by 750.
  return {200.0f * m.inverseWidth, 15.0f * m.inverseHeight};
}

math::Vec2 UICodePanel::GetSpacing() const {
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  return {5.0f * m.inverseWidth, 2.0f * m.inverseHeight};
}

math::Vec2 UICodePanel::GetCellPosition(int32_t column, int32_t row) const {
  const math::Vec2 s = GetSpacing(), i = GetItemSize();
  // In pixels, cell (0, 0) lies at (5, 2) and cell (1, 1) at (5 + 205, 2 + 17) = (210, 19).
  return {s.x + (s.x + i.x) * static_cast<float>(column), s.y + (s.y + i.y) * static_cast<float>(row)};
}

// Two columns give 2 * 200 + 5 = 405 pixels, where the base class gives 415. Both counts should be
// at least 1, as 0 yields a negative size of one gap.
math::Vec2 UIBrushCodePanel::SpanSize(int32_t columns, int32_t rows) const {
  const math::Vec2 c = GetItemSize(), g = GetSpacing();
  return {static_cast<float>(columns) * c.x + static_cast<float>(columns - 1) * g.x,
          static_cast<float>(rows) * c.y + static_cast<float>(rows - 1) * g.y};
}

UIWidget* UICodePanel::NewPanel(const std::string& name) { return UIManager::Instance().CreatePanel(name); }

UIWidget* UICodePanel::Create(const std::string& name, const math::Vec2& position, UIWidget* parent) {
  // The search is by name through the UI manager, so a match is taken over whatever parent was
  // passed. It is moved to the new position but keeps its size and background.
  if (UIWidget* found = UIManager::Instance().FindWidget(name)) {
    LOG(MSG_WARNING) << "Panel already exists!";
    found->SetAbsPos(position);
    panel_ = found;
    return panel_;
  }
  UIWidget* w = nullptr;
  if (parent) {
    w = UIManager::Instance().CreateWidget(parent, "widget");
    // The full-screen size is a placeholder until FitToContent sets the real one.
    w->Setup(name, position, {1.0f, 1.0f});
    if (!parent->AddChild(w)) {
      // A widget the parent did not accept is still owned here, so it is deleted; panel_ keeps its
      // former value.
      delete w;
      return nullptr;
    }
  } else {
    w = NewPanel(name);
    if (!w) return nullptr;
    w->Setup(name, position, {1.0f, 1.0f});
  }
  w->SetStateImage(UIWidget::kStateNormal, GetBackgroundImage());
  panel_ = w;
  return panel_;
}

// Needs a non-null panel_, which the callers check first. A negative kind accepts any widget;
// otherwise a widget of another kind counts as not found, and the caller goes on to make a new
// one.
UIWidget* UICodePanel::Existing(const std::string& name, int32_t kind) const {
  UIWidget* w = panel_->FindChild(name);
  // The panel itself is ruled out, so a child that shares the panel's name is not mistaken for it.
  if (!w || w == panel_) return nullptr;
  if (kind >= 0 && w->GetKind() != kind) return nullptr;
  return w;
}

UIWidget* UICodePanel::NewChild(const std::string& type, const std::string& name) {
  UIWidget* w = UIManager::Instance().CreateWidget(panel_, type);
  w->Setup(name, {0.0f, 0.0f}, GetItemSize());
  if (!panel_->AddChild(w)) {
    delete w;
    return nullptr;
  }
  // Only widgets made here are recorded. One returned by Existing is not added again, so this list
  // holds no duplicates, and a child that came from elsewhere is not measured or detached by this
  // object.
  widgets_.push_back(w);
  return w;
}

UIWidget* UICodePanel::TextChild(const std::string& name, const math::Vec2& position, math::Vec2 size, bool& made) {
  made = false;
  if (!panel_) return nullptr;
  if (UIWidget* w = Existing(name, -1)) return w;
  // One negative component replaces the whole size: {-1, 0.05} becomes the item size in both
  // directions.
  if (size.x < 0.0f || size.y < 0.0f) size = GetItemSize();
  UIWidget* w = NewChild("widget", name);
  if (!w) return nullptr;
  made = true;
  w->SetFont(GetFont());
  w->SetHorzJustify(GetHorzJustify());
  w->SetVertJustify(GetVertJustify());
  w->SetSize(size);
  w->SetAbsPos(panel_->GetPosition() + position);
  return w;
}

UIWidget* UICodePanel::AddText(const std::string& name, const std::string& text, const math::Vec2& position,
                               math::Vec2 size) {
  bool made = false;
  UIWidget* w = TextChild(name, position, size, made);
  // Either null or a widget that was already there. The latter is returned untouched, so a
  // repeated call does not change its text, images or handler; the other Add methods behave the
  // same way.
  if (!made) return w;
  w->SetText(text);
  w->SetStateImage(UIWidget::kStateNormal, GetLabelImage());
  w->SetEditable(false);
  return w;
}

UIWidget* UICodePanel::AddEntry(const std::string& name, const math::Vec2& position, math::Vec2 size,
                                Handler handler) {
  bool made = false;
  UIWidget* w = TextChild(name, position, size, made);
  if (!made) return w;
  w->SetStateImage(UIWidget::kStateNormal, GetEntryImage());
  w->SetEditable(true);
  w->SetEventHandler(UIWidget::kEventTextEnter, std::move(handler));
  return w;
}

UIWidget* UICodePanel::AddButton(const std::string& name, const std::string& label, const math::Vec2& position,
                                 math::Vec2 size, Handler handler) {
  bool made = false;
  UIWidget* w = TextChild(name, position, size, made);
  if (!made) return w;
  w->SetText(label);
  w->SetStateImage(UIWidget::kStateNormal, GetButtonOffImage());
  w->SetStateImage(UIWidget::kStateOver, GetButtonOverImage());
  w->SetStateImage(UIWidget::kStateClick, GetButtonClickImage());
  w->SetEditable(false);
  w->SetEventHandler(UIWidget::kEventLmbRelease, std::move(handler));
  return w;
}

UIWidget* UICodePanel::AddCheckBox(const std::string& name, const math::Vec2& position, Handler handler,
                                   bool checked) {
  if (!panel_) return nullptr;
  if (UIWidget* w = Existing(name, UIWidget::kKindCheckBox)) return w;
  UIWidget* w = NewChild("checkbox", name);
  if (!w) return nullptr;
  // Slots 7 and 8 are UICheckBox::kSlotChecked and kSlotUnchecked, and must stay in step with
  // them.
  w->SetImageSlot(7, GetCheckedImage());
  w->SetImageSlot(8, GetUncheckedImage());
  // The image's pixel size, already in screen fractions.
  math::Vec2 size = w->GetSprite(7).GetPixelSize();
  // The unchecked image gives the size when the checked one has no usable width or height.
  if (size.x <= 0.0f || size.y <= 0.0f) size = w->GetSprite(8).GetPixelSize();
  w->SetSize(size);
  w->SetAbsPos(panel_->GetPosition() + position);
  w->SetEventHandler(UIWidget::kEventLmbRelease, std::move(handler));
  SetCheckBoxChecked(w, checked);
  return w;
}

UIWidget* UICodePanel::AddSlider(const std::string& name, const math::Vec2& position, math::Vec2 size,
                                 Handler handler) {
  if (!panel_) return nullptr;
  if (UIWidget* w = Existing(name, UIWidget::kKindSlider)) return w;
  if (size.x < 0.0f || size.y < 0.0f) size = GetItemSize();
  UIWidget* w = NewChild("slider", name);
  if (!w) return nullptr;
  w->SetSize(size);
  w->SetAbsPos(panel_->GetPosition() + position);
  w->SetStateImage(UIWidget::kStateNormal, GetSliderImage());
  SetSliderIcon(w, GetSliderIcon());
  w->SetEventHandler(UIWidget::kEventSliderChange, std::move(handler));
  return w;
}

void UICodePanel::FitToContent() {
  if (!panel_) return;
  const math::Vec2 origin = panel_->GetPosition();
  // The smallest panel is one cell with its gaps, 210 by 19 pixels, which is also the size of an
  // empty one.
  math::Vec2 corner = GetCellPosition(1, 1);
  for (UIWidget* w : widgets_) {
    // The widget's far corner relative to the panel. A default-sized widget in cell (1, 0) ends at
    // 210 + 200 = 410 pixels, and the panel becomes that wide with no gap added after it.
    const math::Vec2 c = w->GetPosition() + w->GetSize() - origin;
    corner.x = std::max(corner.x, c.x);
    corner.y = std::max(corner.y, c.y);
  }
  panel_->SetSize(corner);
  panel_->SetVisible(true);
}

void UICodePanel::Clear() {
  // The destructor also comes here and may run after the UI manager has gone, when the widget
  // pointers can no longer be used.
  if (!UIManagerAlive) return;
  if (!keepHandlers_) {
    // The widgets can outlive this object, as the panel is left in place by default. Emptying the
    // handlers stops later events from calling into an owner that may be gone.
    for (UIWidget* w : widgets_) {
      w->SetEventHandler(UIWidget::kEventTextEnter, UIWidget::EventHandler());
      w->SetEventHandler(UIWidget::kEventLmbRelease, UIWidget::EventHandler());
      w->SetEventHandler(UIWidget::kEventSliderChange, UIWidget::EventHandler());
    }
    widgets_.clear();
  }
  if (removePanel_ && panel_) {
    UIManager::Instance().RemovePanel(panel_, true);
    panel_ = nullptr;
    // Also needed when the handlers were kept, since the list would otherwise still point at
    // children of the removed panel.
    widgets_.clear();
  }
}

}  // namespace ui
