/*
 * Keeps a list of option texts, shows the chosen one in the widget and draws the open list as rows
 * of the widget's own size. A release drives it: it picks a row, toggles the list or goes on to
 * the children, while a press is only claimed. Drawing, hit testing and picking share one layout,
 * row i standing i + 1 heights below the widget's top less the list shift, so a change to one must
 * be made in all three. The shift is worked out when the list opens and stays as it is until the
 * next opening.
 */
#include "ui/widgets/ui_dropdown.h"

#include "core/utf.h"
#include "ui/widgets/ui_kind_util.h"

namespace ui {

bool PointInRect(const math::Vec2& position, const math::Vec2& point, const math::Vec2& size) {
  return position.x <= point.x && point.x <= position.x + size.x && position.y <= point.y &&
         point.y <= position.y + size.y;
}

UIDropDown::UIDropDown(UIWidget* parent, std::string name) : UIWidget(parent, std::move(name)) {
  kind_ = kKindDropDown;
}

UIDropDown::~UIDropDown() {
  // The manager holds a plain pointer to the open drop-down, so it is cleared before this one
  // goes.
  if (UIManagerAlive && UIManager::Instance().GetOpenDropDown() == this) UIManager::Instance().SetOpenDropDown(nullptr);
}

bool UIDropDown::Setup(const std::string& name, const math::Vec2& position, const math::Vec2& size) {
  UIWidget::Setup(name, position, size);
  return true;
}

std::string UIDropDown::GetOptionText(int32_t index) const {
  if (index < 0 || index >= GetOptionCount()) return {};
  return util::ToUtf8(options_[static_cast<size_t>(index)]->text);
}

void UIDropDown::AddOption(const std::string& text) {
  auto option = std::make_unique<UIText>();
  option->SetEditable(false);
  option->SetHorzJustify("left");
  option->SetFont(GetFontName());
  option->colour = GetTextBlock().colour;
  option->owner = this;
  option->SetText(util::ToWide(text));
  options_.push_back(std::move(option));
  // Only an addition with nothing selected yet picks an option and sets the widget's text; later
  // ones just lengthen the list.
  if (selected_ < 0) {
    selected_ = 0;
    if (useOrigText_) SetText(text);
    else SetTextW(options_.back()->displayText);
  }
}

bool UIDropDown::SelectOption(int32_t index) {
  selected_ = index;
  if (index >= 0 && index < GetOptionCount()) {
    const UIText& option = *options_[static_cast<size_t>(index)];
    if (coversCompletely_) SetTextW(u"");
    else if (useOrigText_) SetTextW(option.text);
    else SetTextW(option.displayText);
  }
  if (UIManagerAlive && manager_->GetOpenDropDown() == this) manager_->SetOpenDropDown(nullptr);
  // Fired last, so a handler finds the new selection and text in place.
  return FireEvent(kEventSelected);
}

void UIDropDown::SetDropButtonImage(const std::string& name) {
  UISprite& s = GetSprite(kSlotButton);
  s.Load(name, linkedSize_ ? GetUV1() : math::Vec2(0.0f, 0.0f), linkedSize_ ? GetUV2() : math::Vec2(1.0f, 1.0f),
         false);
  s.Tick(0.0f);
  if (s.HasImage()) {
    // A linked button is a square as high as the widget: a widget 0.30 by 0.04 gets a button of
    // 0.04 by 0.04 at offset 0.26. An unlinked one takes its size from the image.
    if (linkedSize_) {
      buttonSize_ = {GetSize().y, GetSize().y};
    } else {
      buttonSize_ = s.size;
      s.GetImageSize(buttonSize_, 1.0f);
    }
    buttonOffset_ = {GetSize().x - buttonSize_.x, 0.0f};
  } else {
    // Without an image the whole widget serves as the button, so a release anywhere on it toggles
    // the list.
    buttonOffset_ = {0.0f, 0.0f};
    buttonSize_ = GetSize();
  }
}

void UIDropDown::SetDropBackgroundImage(const std::string& name) {
  UISprite& s = GetSprite(kSlotListBackground);
  s.Load(name, linkedSize_ ? GetUV1() : math::Vec2(0.0f, 0.0f), linkedSize_ ? GetUV2() : math::Vec2(1.0f, 1.0f),
         false);
  s.Tick(0.0f);
}

bool UIDropDown::Load(const script::LuaObject& t) {
  if (!UIWidget::Load(t)) return false;
  for (const std::string& option : ReadStringList(t, "Options")) AddOption(option);
  coversCompletely_ = script::ReadBool(t, "CoversCompletely", false);
  // Read before the two images below are set, as both setters choose their texture coordinates by
  // it.
  linkedSize_ = script::ReadBool(t, "LinkedSize", true);
  useOrigText_ = script::ReadBool(t, "UseOrigText", false);
  // The first option's text came before the flag: a drop-down that covers
  // its widget never shows one.
  if (coversCompletely_) {
    // The base is called directly because the overrides here ignore any text once the flag is set.
    UIWidget::SetText("");
    UIWidget::SetTextW(u"");
  }
  // The whole widget is the button unless an image named below narrows it.
  buttonOffset_ = {0.0f, 0.0f};
  buttonSize_ = GetSize();
  const std::string button = script::ReadString(t, "DropButton", "");
  if (!button.empty()) SetDropButtonImage(button);
  const std::string background = script::ReadString(t, "DropBG", "");
  if (!background.empty()) SetDropBackgroundImage(background);
  return true;
}

bool UIDropDown::WriteOwn(WriteLua& w) {
  // The tip too, so that a saved drop-down keeps it.
  UIWidget::WriteOwn(w);
  if (SlotShows(kSlotButton)) WritePanelString(w, "DropButton", GetSprite(kSlotButton).name);
  if (SlotShows(kSlotListBackground)) WritePanelString(w, "DropBG", GetSprite(kSlotListBackground).name);
  w.WriteInt("CoversCompletely", coversCompletely_ ? 1 : 0);
  w.WriteInt("LinkedSize", linkedSize_ ? 1 : 0);
  w.WriteInt("UseOrigText", useOrigText_ ? 1 : 0);
  std::vector<std::string> texts;
  for (int32_t i = 0; i < GetOptionCount(); ++i) texts.push_back(GetOptionText(i));
  WriteStringList(w, "Options", texts);
  return true;
}

bool UIDropDown::Tick(float dt) {
  GetSprite(kSlotButton).Tick(dt);
  GetSprite(kSlotListBackground).Tick(dt);
  UIWidget::Tick(dt);
  return true;
}

bool UIDropDown::Render(bool force) {
  if (!UIWidget::Render(force)) return false;
  const math::Vec2 pos = GetPosition(), size = GetSize();
  UISprite& button = GetSprite(kSlotButton);
  DrawSpriteScaled(button, GetButtonPos(), buttonSize_, GetRotation(), 1.0f, GetColor());
  button.Draw();
  const auto n = static_cast<float>(options_.size());
  if (!open_ || options_.empty()) return true;
  UISprite& background = GetSprite(kSlotListBackground);
  DrawSpriteScaled(background, {pos.x - listShift_.x, pos.y + size.y - listShift_.y}, {size.x, size.y * n},
                   GetRotation(), 1.0f, GetColor());
  background.Draw();
  for (size_t i = 0; i < options_.size(); ++i) {
    UIText& option = *options_[i];
    // The text is inset by a twentieth of the width; row 0 starts one height below the widget's
    // top, just under the closed part.
    option.SetBox({pos.x + 0.05f * size.x - listShift_.x, pos.y + static_cast<float>(i + 1) * size.y - listShift_.y},
                  size);
    option.Render(GetRenderOffset(), GetRenderScale());
  }
  return true;
}

void UIDropDown::Toggle() {
  if (!open_) {
    if (UIManagerAlive) {
      manager_->SetOpenDropDown(this);
      manager_->BringToFront(this);
    }
    // The shift lifts a list that would pass the bottom of the screen. With y 0.80, height 0.05
    // and six options the bottom is 0.80 + 0.05 * 7 = 1.15, so the shift is 0.15 and the first row
    // starts at 0.70 instead of 0.85. A list too tall for the screen is shifted by y at most and
    // runs past the bottom.
    listShift_ = {0.0f, 0.0f};
    const float y = GetPosition().y, h = GetSize().y;
    const float bottom = y + h * static_cast<float>(options_.size() + 1);
    if (bottom > 1.0f) listShift_.y = bottom - 1.0f;
    // The list never starts above the top of the screen.
    if (y - listShift_.y < 0.0f) listShift_.y = y;
  }
  open_ = !open_;
}

bool UIDropDown::OnMouseUp(const math::Vec2& p, int32_t button) {
  if (!IsActive() || !IsVisible() || !ContainsPoint(p)) return false;
  // Rows are tried before the button, because a list shifted up can lie over the widget and its
  // button.
  if (open_ && !options_.empty()) {
    // Each option over its own row, as drawn below the widget: its text's
    // origin would start the row part-way down and let the row above
    // take the top of it.
    const math::Vec2 pos = GetPosition(), size = GetSize();
    for (size_t i = 0; i < options_.size(); ++i) {
      const math::Vec2 row{pos.x - listShift_.x, pos.y + static_cast<float>(i + 1) * size.y - listShift_.y};
      // Edges count as inside, so a point on the border of two rows goes to the upper one.
      if (!PointInRect(row, p, size)) continue;
      // Closed before the selection fires its event, so a handler sees a closed list even when
      // there is no UI manager.
      open_ = false;
      SelectOption(static_cast<int32_t>(i));
      return true;
    }
  }
  bool toggle = PointInRect(GetButtonPos(), p, buttonSize_);
  if (!toggle && coversCompletely_)
    toggle = PointInRect(GetPosition(), p, {GetSize().x + buttonSize_.x, buttonSize_.y});
  if (toggle) {
    Toggle();
    return true;
  }
  for (int32_t i = 0; i < GetChildCount(); ++i)
    if (UIWidget* c = GetChild(i); c && c->OnMouseClick(p, button)) return true;
  return false;
}

bool UIDropDown::OnMouseClick(const math::Vec2& p, int32_t /*button*/) {
  // Claims the press without acting on it; the list opens and options are picked on the release.
  return IsActive() && IsVisible() && ContainsPoint(p);
}

bool UIDropDown::ContainsPoint(const math::Vec2& p) const {
  // While open, the area covers the widget and its rows from the shifted top, n + 1 heights in
  // all. Without this OnMouseUp would turn away releases on the rows.
  if (!open_) return UIWidget::ContainsPoint(p);
  const math::Vec2 pos = GetPosition(), size = GetSize();
  return PointInRect({pos.x - listShift_.x, pos.y - listShift_.y}, p,
                     {size.x, size.y * static_cast<float>(options_.size() + 1)});
}

bool UIDropDown::HasVisual() const { return SlotShows(kSlotListBackground); }

void UIDropDown::SetText(const std::string& utf8) {
  if (!coversCompletely_) UIWidget::SetText(utf8);
}

void UIDropDown::SetTextW(std::u16string_view text) {
  if (!coversCompletely_) UIWidget::SetTextW(text);
}

void UIDropDown::RefreshText() {
  UIWidget::RefreshText();
  for (auto& option : options_) option->Refresh();
}

void UIDropDown::RefreshFont() {
  UIWidget::RefreshFont();
  for (auto& option : options_) option->SetFont(option->GetFontName());
}

UIWidget* UIDropDown::CreateInstance() {
  auto* w = new UIDropDown(parent_, MakeCloneName());
  CopyBase(this, w);
  w->coversCompletely_ = coversCompletely_;
  w->linkedSize_ = linkedSize_;
  w->useOrigText_ = useOrigText_;
  // Set first, so that adding the options keeps the copied text.
  w->selected_ = selected_;
  // The options are built anew from their UTF-8 text, since each belongs to one drop-down and
  // points back to it as owner.
  for (int32_t i = 0; i < GetOptionCount(); ++i) w->AddOption(GetOptionText(i));
  w->open_ = open_;
  w->buttonOffset_ = buttonOffset_;
  w->buttonSize_ = buttonSize_;
  return w;
}

}  // namespace ui
