// The text box: a text block whose editable flag is set. The UI manager
// gives one text box at a time the keyboard text focus and hands it every
// key press, typed character and held key, and the presses and drags that
// land on it; this is what the box does with them: caret and selection,
// their geometry and drawing, typing with its filters and limits, the
// editing keys with repeat, the clipboard, the key sound and the events.

#include <algorithm>
#include <cctype>
#include <cmath>

#include "core/screen_metrics.h"
#include "core/swear.h"
#include "core/timer.h"
#include "core/utf.h"
#include "gfx/graphics.h"
#include "gfx/image.h"
#include "gfx/screen_vertex.h"
#include "platform/input/virtual_keys.h"
#include "ui/fonts/font.h"
#include "ui/ui_manager.h"
#include "ui/widgets/text_input_services.h"

namespace ui {

namespace {

// Upper bound that OnKey puts on both indices before it works on them. It is not the length of the
// text, so the cases below still limit against len where they cut or index.
constexpr int32_t kCaretClamp = 1024;
// A held key repeats this many times faster than the first repeat comes.
constexpr float kRepeatSpeedUp = 5.0f;

// The characters that part words for MeasurePrefix when it looks for the word around the caret.
bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n'; }

}  // namespace

// --- Keys and characters ---

void UIText::FireOwnerEvent(int32_t event) {
  // A block without an owner edits as usual, but nobody hears its events.
  if (owner) owner->FireEvent(event);
}

// Cuts the characters from caretIndex up to, but not including, selectionEnd. With "abcdef" and a
// selection of 2 to 4, "abef" remains and the caret stands at 2. No event is fired here; OnKey and
// OnChar do that afterwards.
void UIText::RemoveSelection() {
  const int32_t len = static_cast<int32_t>(text.size());
  const int32_t a = std::clamp(caretIndex, 0, len);
  // The lower bound a means that a selection end before the caret removes nothing, and the second
  // substr never starts past the end of the text.
  const int32_t b = std::clamp(selectionEnd, a, len);
  const std::u16string rest = text.substr(0, static_cast<size_t>(a)) + text.substr(static_cast<size_t>(b));
  SetText(rest);
  // SetText moves the caret of an editable block to the end, so the start of the cut is put back
  // after it.
  caretIndex = selectionEnd = a;
  UpdateCaret();
}

// Handles one press, and also each repeat, since OnKeyHeld calls it again. Most editing cases
// break out to the shared UpdateCaret and event at the bottom; those that return skip both.
void UIText::OnKey(uint32_t key) {
  namespace vk = platform::vk;
  // Every press restarts the wait for the first repeat at normal speed. This comes before the
  // console test, so it happens even when the key is then ignored.
  repeatTimer.remaining = repeatTimer.start;
  keyHeld = false;
  TextInputServices& io = GetTextInputServices();
  if (io.IsConsoleOpen()) return;
  // Shift and Ctrl alone do not count as steering the box, so an offered text stays ready to be
  // selected by the first press.
  if (key != static_cast<uint32_t>(vk::kShift) && key != static_cast<uint32_t>(vk::kControl)) selectAllOnPress = false;
  caretIndex = std::clamp(caretIndex, 0, kCaretClamp);
  selectionEnd = std::clamp(selectionEnd, 0, kCaretClamp);
  // The sound comes before the switch, so keys the box has no use for are heard too.
  if (key != static_cast<uint32_t>(vk::kShift) && key != static_cast<uint32_t>(vk::kControl)) io.PlaySound(kKeySound);

  const int32_t len = static_cast<int32_t>(text.size());
  const bool selected = caretIndex != selectionEnd;
  switch (static_cast<int32_t>(key)) {
    case vk::kBack:
      if (selected) {
        RemoveSelection();
      } else if (caretIndex > 0 && len > 0) {
        // The caret may still lie beyond a shorter text, so the character to erase is taken from
        // the limited position: caret 9 in a text of 4 erases index 3.
        const int32_t at = std::min(caretIndex, len);
        std::u16string rest = text;
        rest.erase(static_cast<size_t>(at - 1), 1);
        SetText(rest);
        caretIndex = selectionEnd = at - 1;
      }
      break;
    case vk::kReturn:
      // While the owner has movers, Return is swallowed. Otherwise it is reported as its own event
      // and never puts a line break in the text.
      if (owner && owner->HasMovers()) return;
      FireOwnerEvent(UIWidget::kEventTextEnter);
      return;
    case vk::kEnd: caretIndex = selectionEnd = len; break;
    case vk::kHome: caretIndex = selectionEnd = 0; break;
    case vk::kLeft:
      // With a selection, Left and Right only collapse it: 2 to 5 becomes 2 on Left and 5 on
      // Right. Without one they move by a single character and stop at the ends.
      if (selected) selectionEnd = caretIndex;
      else caretIndex = selectionEnd = std::max(0, caretIndex - 1);
      break;
    case vk::kUp:
      // Aims half a line above the caret's top, the middle of the row above, and lets IndexAtPoint
      // find the nearest boundary there. A caret less than one line height down has no row to go
      // to and stays.
      if (!text.empty() && caretSize.y <= caretOffset.y)
        caretIndex = selectionEnd =
            IndexAtPoint({boxPos.x + border.x + caretOffset.x,
                          boxPos.y + border.y + caretOffset.y - 0.5f * caretSize.y});
      break;
    case vk::kRight:
      if (selected) caretIndex = selectionEnd;
      else caretIndex = selectionEnd = std::min(len, caretIndex + 1);
      break;
    case vk::kDown:
      // One and a half line heights below the caret's top is the middle of the next row. On the
      // last row IndexAtPoint limits the row, so the caret stays on it.
      if (!text.empty())
        caretIndex = selectionEnd =
            IndexAtPoint({boxPos.x + border.x + caretOffset.x,
                          boxPos.y + border.y + caretOffset.y + 1.5f * caretSize.y});
      break;
    case vk::kInsert:
      if (io.IsShiftDown()) {
        // Pasted text goes to the end; the caret and selection stay.
        std::string clip;
        if (io.GetClipboardText(clip)) {
          // SetText moves the caret to the end and FitText may shorten the text, so both indices
          // are saved first and limited to the final length afterwards.
          const int32_t caret = caretIndex;
          const int32_t end = selectionEnd;
          SetText(text + util::ToWide(clip));
          FitText();
          const int32_t now = static_cast<int32_t>(text.size());
          caretIndex = std::min(caret, now);
          selectionEnd = std::clamp(end, caretIndex, now);
        }
      } else if (io.IsCtrlDown()) {
        const int32_t a = std::clamp(caretIndex, 0, len);
        const int32_t b = std::clamp(selectionEnd, a, len);
        // Ctrl+Insert copies the selection, or the whole text when nothing is selected.
        io.SetClipboardText(a < b ? text.substr(static_cast<size_t>(a), static_cast<size_t>(b - a)) : text);
      }
      break;
    case vk::kA:
      // Ctrl+A selects the whole text; the letter itself comes as a
      // character, not as this key.
      if (!io.IsCtrlDown()) return;
      // SelectAll updates the caret itself, and as the text does not change no event follows.
      SelectAll();
      return;
    case vk::kDelete:
      if (selected) {
        RemoveSelection();
      } else if (caretIndex < len) {
        const int32_t at = caretIndex;
        std::u16string rest = text;
        rest.erase(static_cast<size_t>(at), 1);
        SetText(rest);
        caretIndex = selectionEnd = at;
      }
      break;
    default: return;
  }
  // Caret moves and copying come through here as well, so kEventTextInput does not prove that the
  // text changed.
  UpdateCaret();
  FireOwnerEvent(UIWidget::kEventTextInput);
}

// Inserts one typed character at the caret, replacing a selection. A refused character leaves text
// and selection untouched and fires no owner event.
void UIText::OnChar(char16_t c) {
  // The typable test below asks the font, so the pointer has to be renewed before it is used.
  ValidateFont();
  selectAllOnPress = false;
  // A refused character is not dropped in silence: the box's owner can say
  // why (the limit of the length is the box's own and is not refused here).
  if ((charFilter && !charFilter(c)) || (fontTypableOnly && (!font || !font->CanTypeChar(c)))) {
    if (refusedHandler) refusedHandler(c);
    return;
  }
  // The selection goes before the length is tested, so a full box still accepts a character that
  // replaces something: at 256 of 256 with 3 selected, 253 remain and the new one fits.
  if (caretIndex != selectionEnd) RemoveSelection();
  const int32_t len = static_cast<int32_t>(text.size());
  if (len < maxInput) {
    std::u16string typed = text;
    // A caret at or past the end appends; this also keeps the insert position below within the
    // string.
    const bool atEnd = typed.empty() || caretIndex >= len;
    int32_t caret;
    if (atEnd) {
      typed.push_back(c);
      caret = static_cast<int32_t>(typed.size());
    } else {
      const int32_t at = std::max(0, caretIndex);
      typed.insert(static_cast<size_t>(at), 1, c);
      caret = at + 1;
    }
    // Only a change of length is noticed. If the text comes back with as many characters as were
    // typed, the caret stays just behind the new one; otherwise it goes to the end.
    const size_t expected = typed.size();
    SetText(typed);
    // The word filter or the box's width may have changed the text.
    if (text.size() != expected) caret = static_cast<int32_t>(text.size());
    if (FitText()) caret = static_cast<int32_t>(text.size());
    // SetText has moved the caret, so the position worked out above is written back, within what
    // is left of the text.
    caretIndex = selectionEnd = std::min(caret, static_cast<int32_t>(text.size()));
    UpdateCaret();
  }
  FireOwnerEvent(UIWidget::kEventCharInput);
}

void UIText::OnKeyHeld(uint32_t key) {
  // Called while a key stays down; nothing happens until the wait started by the last OnKey is
  // over.
  if (!repeatTimer.IsExpired()) return;
  OnKey(key);
  // Must follow OnKey, which clears the flag. From now on TickRepeatTimer runs the wait five times
  // as fast, so a wait of 1.0 after the press becomes 0.2 between repeats.
  keyHeld = true;
}

void UIText::TickRepeatTimer() {
  if (repeatTimer.IsExpired()) return;
  const float dt = util::Timer::Instance().GetFrameDelta();
  repeatTimer.Tick(dt * (keyHeld ? kRepeatSpeedUp : 1.0f));
}

bool UIText::IsNameChar(char16_t c) {
  // Must come first: the ctype functions are only defined for values that fit an unsigned char,
  // and a char16_t can be larger.
  if (c > 127) return false;
  if (std::isdigit(static_cast<int>(c))) return !GetTextInputServices().IsShiftDown();
  return std::isalpha(static_cast<int>(c)) != 0;
}

// --- Focus and the mouse ---

void UIText::SelectAll() {
  caretIndex = 0;
  // Counted on the displayed text, because the caret geometry measures that form and UpdateCaret
  // limits the indices to it.
  selectionEnd = static_cast<int32_t>(displayText.size());
  UpdateCaret();
}

// The flag serves a single press: it is cleared here, so the next press places the caret.
void UIText::PressAt(const math::Vec2& point) {
  if (selectAllOnPress) {
    selectAllOnPress = false;
    SelectAll();
    return;
  }
  SetCaretAtPoint(point);
}

void UIText::EndEditing() {
  selectAllOnPress = false;
  // The filter runs before Refresh, so that the layout pass comes after any change it makes.
  if (filterWords) util::SwearFilter::Instance().Filter(text, filteredText, true);
  Refresh();
  caretIndex = selectionEnd = static_cast<int32_t>(text.size());
  UpdateCaret();
}

void UIText::SetCaretAtPoint(const math::Vec2& point) {
  caretIndex = selectionEnd = IndexAtPoint(point);
  UpdateCaret();
}

void UIText::SelectRange(const math::Vec2& from, const math::Vec2& to) {
  selectAllOnPress = false;
  int32_t a = IndexAtPoint(from);
  int32_t b = IndexAtPoint(to);
  // A drag to the left gives the indices in reverse. They are swapped because the rest of the code
  // takes caretIndex as the start and selectionEnd as the end.
  if (a > b) std::swap(a, b);
  caretIndex = std::max(0, a);
  selectionEnd = std::min(b, static_cast<int32_t>(displayText.size()));
  UpdateCaret();
}

// --- Geometry ---

uint32_t UIText::CaretFlags() const { return IsCentred() ? 0x40u : DrawFlags(); }

// The block's own scale is not applied here. IndexAtPoint multiplies by it, so adding it here
// would count it twice.
float UIText::ScaledLineStep() const {
  if (!font) return 0.0f;
  return static_cast<float>(font->GetHeight() + font->GetLineSpacing()) *
         util::ScreenMetrics::Instance().inverseHeight;
}

// Measures in unscaled space: the box is divided by the scale instead of the text being enlarged,
// so lines wrap as drawn and callers multiply the results by the scale. Without a font or text the
// line count stays 0, hence the max(1, ...) in the callers.
UIText::Prefix UIText::Measure(std::u16string_view part) const {
  Prefix p;
  if (!font || part.empty()) return p;
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  font->MeasureTextEndW(part, boxSize * inverseScale, &p.position, &p.end, CaretFlags(), &p.lines);
  const float s = font->GetScale();
  // The bounds include both edge pixels, hence the added one: left 3 and right 12 make 10 pixels.
  // They are read from the font, so this has to follow the measuring call directly.
  p.size = {(font->GetBoundsRight() - font->GetBoundsLeft() + 1.0f) * s * m.inverseWidth,
            (font->GetBoundsBottom() - font->GetBoundsTop() + 1.0f) * s * m.inverseHeight};
  return p;
}

UIText::Prefix UIText::MeasurePrefix(int32_t n) const {
  const int32_t len = static_cast<int32_t>(displayText.size());
  n = std::clamp(n, 0, len);
  if (n == 0) {
    Prefix empty;
    // An empty prefix still stands on the first line, so that lines - 1 gives row 0.
    empty.lines = 1;
    return empty;
  }
  const std::u16string_view all(displayText);
  Prefix p = Measure(all.substr(0, static_cast<size_t>(n)));
  // A prefix that ends inside a word may fit on a line where the whole word does not. In "hello
  // world" with room for "hello wo", prefix 8 measures as one line although "world" is drawn on
  // the second.
  if (n < len && !IsBlank(displayText[static_cast<size_t>(n)])) {
    int32_t wordEnd = n;
    while (wordEnd < len && !IsBlank(displayText[static_cast<size_t>(wordEnd)])) ++wordEnd;
    // Measuring up to the word's end shows where the word really lands; a different line count
    // means that it wraps.
    const Prefix word = Measure(all.substr(0, static_cast<size_t>(wordEnd)));
    if (word.lines != p.lines) {
      // The word wraps: the caret follows it onto its new line.
      int32_t wordStart = n;
      while (wordStart > 0 && !IsBlank(displayText[static_cast<size_t>(wordStart - 1)])) --wordStart;
      const Prefix part =
          Measure(all.substr(static_cast<size_t>(wordStart), static_cast<size_t>(n - wordStart)));
      // The distance from the left is that of the word's own beginning, "wo" in the example.
      // Directly before the word it is 0, the start of the new line.
      p.end.x = n > wordStart ? part.end.x : 0.0f;
      p.end.y = word.end.y;
      p.lines = word.lines;
    }
  }
  return p;
}

// Lays the text out again to get the width of the given line, since each line is justified by
// itself. The result is an unscaled screen fraction, and zero for a block that is centred on
// neither axis.
math::Vec2 UIText::CentringShift(int32_t line) const {
  math::Vec2 shift;
  if (!font || displayText.empty() || !IsCentred()) return shift;
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  const float bw = boxSize.x * inverseScale * static_cast<float>(m.width);
  const float bh = boxSize.y * inverseScale * static_cast<float>(m.height);
  FontLayoutScratch& scratch = FontLayoutScratch::Instance();
  // The layout writes into shared scratch buffers, so the line is used here at once and not kept.
  FontGlyph** glyphs = scratch.Glyphs(static_cast<int32_t>(displayText.size()));
  FontLine* lines = scratch.Lines();
  int32_t lineCount = 0;
  int32_t glyphCount = 0;
  Font::Layout(font, displayText, static_cast<int32_t>(bw), static_cast<int32_t>(bh), glyphs, lines, &lineCount,
               &glyphCount);
  if (lineCount <= 0) return shift;
  const FontLine& l = lines[std::clamp(line, 0, lineCount - 1)];
  const float blockHeight = static_cast<float>(lineCount * (font->GetHeight() + font->GetLineSpacing()));
  // In a box 200 pixels wide, a line of 120 starts at 40 when centred and at 80 when justified to
  // the end.
  if (horzJustify == kJustifyCentre) shift.x = (bw - l.width) * 0.5f;
  else if (horzJustify == kJustifyEnd) shift.x = bw - l.width;
  if (vertJustify == kJustifyCentre) shift.y = (bh - blockHeight) * 0.5f;
  else if (vertJustify == kJustifyEnd) shift.y = bh - blockHeight;
  return {shift.x * m.inverseWidth, shift.y * m.inverseHeight};
}

// Turns the two indices into caretOffset, caretSize and the selection segments, which DrawCaret
// uses later. Code that changes an index calls this afterwards.
void UIText::UpdateCaret() {
  ValidateFont();
  if (!font) return;
  // Does the costly measuring only when an index moved since the last pass. A block that is not
  // editable reacts to its selection end alone.
  if (!((editable && caretIndex != lastCaretIndex) || selectionEnd != lastSelectionEnd)) return;
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  const int32_t len = static_cast<int32_t>(displayText.size());
  caretIndex = std::clamp(caretIndex, 0, len);
  // Establishes the order that the geometry relies on: 0 <= caretIndex <= selectionEnd <= len.
  selectionEnd = std::clamp(selectionEnd, caretIndex, len);

  // Q: up to and including the character after the selection's end.
  std::u16string q;
  // The added space gives an empty text, or a caret behind the last character, something to
  // measure, so the line height is still known.
  if (len == 0) q = u" ";
  else if (selectionEnd >= len) q = displayText + u" ";
  else q = displayText.substr(0, static_cast<size_t>(selectionEnd) + 1);

  float correction = 0.0f;
  // Between two characters the caret is moved left to suit their glyph offsets, never right. With
  // a1 = 1, p1 = 3 and a2 = -2 the correction is -1 - 2 = -3 pixels.
  if (caretIndex > 0 && caretIndex < len) {
    int32_t a1 = 0, p1 = 0, a2 = 0, p2 = 0;
    font->GetGlyphOffsets(displayText[static_cast<size_t>(caretIndex - 1)], &a1, &p1);
    font->GetGlyphOffsets(displayText[static_cast<size_t>(caretIndex)], &a2, &p2);
    correction = (static_cast<float>(std::min(a2, 0)) * 0.5f - static_cast<float>(std::max(p1 - a1, 0))) *
                 m.inverseWidth;
  }
  const Prefix whole = Measure(displayText);
  const Prefix qm = Measure(q);
  const Prefix pm = MeasurePrefix(caretIndex);
  const float xp = caretIndex > 0 ? pm.end.x : 0.0f;
  // The full height less the top of the last line leaves the height of one line: 0.06 - 0.03 =
  // 0.03 for two lines.
  const float lineHeight = qm.size.y - qm.end.y;
  const int32_t nq = std::max(1, qm.lines);
  math::Vec2 shift;
  if (IsCentred()) {
    shift = CentringShift(nq - 1);
    shift.x -= m.inverseWidth;  // half the caret's width
  }
  const float y = lineHeight * static_cast<float>(nq - 1) + whole.position.y + shift.y;
  const float x = whole.position.x + correction + xp + shift.x;
  if (caretIndex == selectionEnd) {
    caretSize = {2.0f * m.inverseWidth, lineHeight};
  } else {
    // The selection's extent on its line: up to the end of its last character.
    caretSize = {MeasurePrefix(selectionEnd).end.x - xp, lineHeight};
  }
  caretOffset = {x, y};
  // caretOffset stays unscaled, in the same space as the measuring; only the drawing takes the
  // scaled copy.
  caretScaledOffset = (scale > 0.0f && scale != 1.0f) ? caretOffset * scale : caretOffset;
  if (!IsCentred()) BuildSelection(caretIndex, selectionEnd);
  else selectionSegments.clear();
  lastCaretIndex = caretIndex;
  lastSelectionEnd = selectionEnd;
}

// Fills the segments only where one rectangle is not enough: a selection over several lines or a
// caret at a wrap. Left empty, they make DrawCaret use caretOffset and caretSize.
void UIText::BuildSelection(int32_t a, int32_t b) {
  selectionSegments.clear();
  const int32_t len = static_cast<int32_t>(displayText.size());
  a = std::clamp(a, 0, len);
  b = std::clamp(b, a, len);
  if (a >= len || b == 0) return;
  const float px = 2.0f * util::ScreenMetrics::Instance().inverseWidth;
  const float lineHeight = caretSize.y;
  const Prefix pa = MeasurePrefix(a);
  const float ax = a > 0 ? pa.end.x : 0.0f;
  if (a == b) {
    // At a wrap the caret shows at both ends of the break.
    const Prefix next = MeasurePrefix(a + 1);
    if (a > 0 && next.lines > pa.lines) {
      selectionSegments.push_back({ax, lineHeight * static_cast<float>(pa.lines - 1), px});
      selectionSegments.push_back({0.0f, lineHeight * static_cast<float>(pa.lines), px});
    }
    return;
  }
  const Prefix pb = MeasurePrefix(b);
  if (pb.lines <= pa.lines) return;
  const float boxWidth = boxSize.x * inverseScale;
  selectionSegments.push_back({ax, lineHeight * static_cast<float>(pa.lines - 1), boxWidth - ax});
  for (int32_t line = pa.lines; line < pb.lines - 1; ++line)
    selectionSegments.push_back({0.0f, lineHeight * static_cast<float>(line), boxWidth});
  selectionSegments.push_back({0.0f, lineHeight * static_cast<float>(pb.lines - 1), pb.end.x});
}

// Finds the row from the height of the point, then walks the prefixes until one ends right of it.
// The result lies between 0 and the displayed length, also for points outside the box.
int32_t UIText::IndexAtPoint(const math::Vec2& point) {
  ValidateFont();
  const int32_t len = static_cast<int32_t>(displayText.size());
  if (!font || len == 0) return 0;
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  math::Vec2 p = point;
  if (angle < -0.00001f || angle > 0.00001f) {
    // Turned back about the box's centre, in pixels.
    const math::Vec2 c = boxPos + boxSize * 0.5f;
    // Turning needs equal units on both axes: on a 1920 by 1080 screen a fraction of 0.1 is 192
    // pixels across but 108 down. The signs of sn are opposite to those in DrawCaretRect, which
    // turns the other way.
    const float dx = (p.x - c.x) * static_cast<float>(m.width);
    const float dy = (p.y - c.y) * static_cast<float>(m.height);
    const float r = angle * 0.01745f;
    const float cs = std::cos(r);
    const float sn = std::sin(r);
    p.x = c.x + (cs * dx - sn * dy) * m.inverseWidth;
    p.y = c.y + (sn * dx + cs * dy) * m.inverseHeight;
  }
  const float s = (scale > 0.0f && scale != 1.0f) ? scale : 1.0f;
  const math::Vec2 base = boxPos + border;
  Prefix whole = Measure(displayText);
  whole.position *= s;
  const float step = ScaledLineStep() * s;
  const float top = base.y + whole.position.y;
  const int32_t lines = std::max(1, whole.lines);
  // With top at 0.20 and a step of 0.03, a point at 0.27 gives floor(2.33), row 2. Points above or
  // below the text take the first or last row.
  const int32_t row = step > 0.0f ? std::clamp(static_cast<int32_t>(std::floor((p.y - top) / step)), 0, lines - 1) : 0;
  const float lineStart = base.x + CentringShift(row).x * s;
  // A point left of the text, on its first line, is before everything.
  if (row == 0 && p.x < base.x + whole.position.x + CentringShift(0).x * s) return 0;
  float previous = lineStart;
  int32_t lastOnRow = -1;
  for (int32_t i = 1; i <= len; ++i) {
    const Prefix pre = MeasurePrefix(i);
    const int32_t line = pre.lines - 1;
    if (line < row) continue;
    // Past the row: the point lies right of its last character.
    if (line > row) return lastOnRow >= 0 ? lastOnRow : i - 1;
    const float end = lineStart + pre.end.x * s;
    // The nearer edge of the character wins: between 0.10 and 0.14, a point at 0.13 gives the
    // boundary after it, one at 0.11 the boundary before it.
    if (end > p.x) return p.x > (previous + end) * 0.5f ? i : i - 1;
    previous = end;
    lastOnRow = i;
  }
  // No prefix ended right of the point, so it lies behind the last character.
  return len;
}

// --- Drawing ---

void UIText::DrawCaretRect(const math::Vec2& position, const math::Vec2& size, const math::Vec2& offset, float k) {
  Graphics* g = Graphics::Instance();
  if (!g || !caretSprite) return;
  ScreenVertex* v = Graphics::GetScratchVertices();
  // The caller has already taken offset off the position; it is passed on only to place the centre
  // of rotation below.
  const math::Vec2 at = position * k;
  const math::Vec2 extent = size * k;
  if (angle < -0.00001f || angle > 0.00001f) {
    // Turned with the text about the box's centre.
    const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
    const math::Vec2 c = (boxPos + boxSize * 0.5f - offset) * k;
    const math::Vec2 centre = at + extent * 0.5f;
    const float dx = (centre.x - c.x) * static_cast<float>(m.width);
    const float dy = (centre.y - c.y) * static_cast<float>(m.height);
    const float r = angle * 0.01745f;
    const float cs = std::cos(r);
    const float sn = std::sin(r);
    // Only the rectangle's centre is moved around the box here; its own tilt comes from the angle
    // handed to the quad builder.
    const math::Vec2 turned(c.x + (cs * dx + sn * dy) * m.inverseWidth, c.y + (-sn * dx + cs * dy) * m.inverseHeight);
    BuildRotatedScreenQuad(turned, extent, angle, {0.0f, 0.0f}, {1.0f, 1.0f}, 0xFFFFFFFFu, v);
  } else {
    BuildScreenQuad(at, extent, {0.0f, 0.0f}, {1.0f, 1.0f}, 0xFFFFFFFFu, v);
  }
  g->SetTexture(0, caretSprite.get());
  g->DrawArray(v, 6, Graphics::kTriangleList);
}

void UIText::DrawCaret(const math::Vec2& offset, float k) {
  if (!caretTried_) {
    // Set before loading, so that missing images are not looked for again on each draw.
    caretTried_ = true;
    if (Graphics* g = Graphics::Instance()) {
      caretSprite.reset(g->LoadImage(kCaretImage));
      if (!caretSprite) caretSprite.reset(g->LoadImage(kCaretFallbackImage));
    }
  }
  if (!caretSprite) return;
  const bool scaled = scale > 0.0f && scale != 1.0f;
  const float s = scaled ? scale : 1.0f;
  const math::Vec2 base = boxPos + border - offset;
  if (!selectionSegments.empty()) {
    for (const Segment& seg : selectionSegments)
      DrawCaretRect(base + math::Vec2(seg.x, seg.y) * s, math::Vec2(seg.width, caretSize.y) * s, offset, k);
    return;
  }
  // caretScaledOffset already contains the scale, so only the size is multiplied by it.
  DrawCaretRect(base + (scaled ? caretScaledOffset : caretOffset), caretSize * s, offset, k);
}

}  // namespace ui
