#pragma once
// ui::UIMultiLine ("multiline"): a longer, localised text word-wrapped into
// the widget's box. The text is laid out once, when it is set, by the font
// of the widget's text block, and the stored lines are drawn every frame;
// the text block supplies only the font and the border.

#include <string>
#include <vector>

#include "ui/fonts/font.h"
#include "ui/ui_manager.h"

namespace ui {

class UIMultiLine : public UIWidget {
 public:
  explicit UIMultiLine(std::string name = {});
  UIMultiLine(UIWidget* parent, std::string name);

  UIWidget* CreateInstance() override;
  // No keys of its own; the base writes the text (GetText) and the tip.

  void SetTextW(std::u16string_view text) override;
  // The source text: the text block holds none of it.
  std::string GetText() const override;
  void RefreshText() override;
  bool Render(bool force) override;

  const std::u16string& GetSourceText() const { return sourceText_; }
  const std::u16string& GetShownText() const { return shownText_; }
  int32_t GetLineCount() const { return lineCount_; }
  int32_t GetCharCount() const { return charCount_; }
  const FontLine* GetLines() const { return lines_; }

 private:
  // One glyph per character of the shown text; grows with the text.
  std::vector<FontGlyph*> glyphs_;
  FontLine lines_[Font::kMaxLines];
  int32_t lineCount_ = 0;
  int32_t charCount_ = 0;
  std::u16string sourceText_;
  std::u16string shownText_;
  // The font manager's count of deleted fonts at the layout: the glyphs
  // belong to the font, so a layout of a font that went is made again.
  uint32_t fontGeneration_ = 0;
};

}  // namespace ui
