/*
 * Shows a long text by laying it out once into glyphs and lines and drawing those on each frame.
 * SetTextW does all the layout; cloning, refreshing and a changed font generation go through it
 * again with the source text, so the translation is looked up anew each time.
 */
#include "ui/widgets/ui_multiline.h"

#include "core/screen_metrics.h"
#include "core/strman.h"
#include "core/utf.h"
#include "ui/fonts/font_manager.h"

namespace ui {

UIMultiLine::UIMultiLine(std::string name) : UIMultiLine(nullptr, std::move(name)) {}

UIMultiLine::UIMultiLine(UIWidget* parent, std::string name) : UIWidget(parent, std::move(name)) {
  kind_ = kKindMultiLine;
}

UIWidget* UIMultiLine::CreateInstance() {
  auto* w = new UIMultiLine(parent_, MakeCloneName());
  CopyBase(this, w);
  w->SetTextW(std::u16string(sourceText_));
  return w;
}

void UIMultiLine::SetTextW(std::u16string_view value) {
  sourceText_ = value;
  shownText_ = lang::StrMan::Instance().GetText(value);
  // A text with no translation is shown as it was given.
  if (shownText_.empty()) shownText_ = value;
  // Zeroed before the early return, so that an empty text or missing font leaves no old lines to
  // draw.
  lineCount_ = charCount_ = 0;
  fontGeneration_ = FontManager::Instance().GetGeneration();
  UIText& block = GetTextBlock();
  // The text block's own font by name; the default font when it has none.
  block.SetFont(block.GetFontName());
  Font* font = block.GetFont();
  if (!font || shownText_.empty()) return;
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  // The border is taken off both sides. A width of 0.5 with a border of 0.125 leaves 0.25, or 256
  // pixels on a screen 1024 wide.
  const math::Vec2 box = GetSize() - block.border * 2.0f;
  // The buffer only grows; charCount_ tells how much of it is in use.
  if (glyphs_.size() < shownText_.size()) glyphs_.resize(shownText_.size());
  Font::Layout(font, shownText_, static_cast<int32_t>(static_cast<float>(m.width) * box.x),
               static_cast<int32_t>(static_cast<float>(m.height) * box.y), glyphs_.data(), lines_, &lineCount_,
               &charCount_);
}

std::string UIMultiLine::GetText() const { return util::ToUtf8(sourceText_); }

void UIMultiLine::RefreshText() {
  SetTextW(std::u16string(sourceText_));
  UIWidget::RefreshText();
}

bool UIMultiLine::Render(bool force) {
  if (fontGeneration_ != FontManager::Instance().GetGeneration()) SetTextW(std::u16string(sourceText_));
  if (!UIWidget::Render(force)) return false;
  Font* font = GetTextBlock().GetFont();
  if (!font) return false;
  const UIText& block = GetTextBlock();
  const math::Vec2 box = GetSize() - block.border * 2.0f;
  const bool eastAsian = IsEastAsianText();
  font->RenderLines(GetPosition(), box, GetColor(), lines_, glyphs_.data(), lineCount_, charCount_, eastAsian ? 0 : 1,
                    true);
  return true;
}

}  // namespace ui
