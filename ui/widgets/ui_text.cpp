/*
 * Holds a text in three stages and lays it out, draws it and animates it inside a box. SetText
 * puts the word-filtered input in filteredText, Refresh turns that into the localised text and
 * then into displayText, which is masked for passwords, measured and drawn. The font comes from
 * the FontManager and is looked up again when the manager's generation changes. Drawing and
 * measuring set state on that font and put it back afterwards. Animations wait in a queue of which
 * only the front one runs.
 */
#include "ui/widgets/ui_text.h"

#include "core/screen_metrics.h"
#include "core/string_util.h"
#include "core/strman.h"
#include "core/swear.h"
#include "gfx/image.h"
#include "ui/fonts/font.h"
#include "ui/fonts/font_animation.h"
#include "ui/fonts/font_manager.h"
#include "ui/ui_manager.h"
#include "ui/ui_picture_key.h"

namespace ui {

UIText::UIText() = default;

UIText::~UIText() = default;

// The owner, the animations and their pause flag are not taken over. The font pointer comes with
// its generation, so ValidateFont can still tell when the copy's font is out of date.
void UIText::CopyFrom(const UIText& o) {
  fontGeneration_ = o.fontGeneration_;
  origin = o.origin;
  textSize = o.textSize;
  border = o.border;
  vertJustify = o.vertJustify;
  horzJustify = o.horzJustify;
  boxPos = o.boxPos;
  boxSize = o.boxSize;
  text = o.text;
  filteredText = o.filteredText;
  displayText = o.displayText;
  fontName = o.fontName;
  font = o.font;
  colour = o.colour;
  scale = o.scale;
  inverseScale = o.inverseScale;
  angle = o.angle;
  maxInput = o.maxInput;
  localize = o.localize;
  editable = o.editable;
  multiline = o.multiline;
  filterWords = o.filterWords;
  underline = o.underline;
  wrapsLines = o.wrapsLines;
  password = o.password;
  charFilter = o.charFilter;
  fontTypableOnly = o.fontTypableOnly;
  lastCaretIndex = lastSelectionEnd = -1;
}

void UIText::SetText(std::u16string_view value) {
  if (filterWords && !value.empty()) {
    util::SwearFilter::Instance().Filter(value, filteredText, false);
  } else {
    filteredText = value;
  }
  Refresh();
  if (editable) {
    // New text puts the caret at its end and drops the selection.
    caretIndex = selectionEnd = static_cast<int32_t>(text.size());
    UpdateCaret();
  }
}

void UIText::AppendText(std::u16string_view value) {
  std::u16string part(value);
  if (localize) {
    std::u16string localised = lang::StrMan::Instance().GetText(value);
    if (!localised.empty()) part = std::move(localised);
  }
  text += part;
  displayText = password ? std::u16string(text.size(), u'X') : text;
  const std::u16string whole = text;
  // The joined text goes through SetText as a whole, so the word filter also sees a word that
  // spans the join.
  SetText(whole);
}

void UIText::Refresh() {
  SetFont(fontName);
  // Editable text is shown as typed and not looked up in the string table. A text without a
  // translation shows itself.
  if (filteredText.empty() || editable || !localize) {
    text = filteredText;
  } else {
    text = lang::StrMan::Instance().GetText(filteredText);
    if (text.empty()) text = filteredText;
  }
  // One X stands for each UTF-16 unit, so the mask is as long as the text and caret indexes fit
  // both.
  displayText = password ? std::u16string(text.size(), u'X') : text;
  if (!displayText.empty() && font) {
    font->SetScale(scale);
    math::Vec2 at;
    font->MeasureTextW(displayText, boxSize, &at, &textSize, 0x40, nullptr);
    // With a line height of 20 the limit is 38, so two lines of 40 count as wrapped and a single
    // line of 24 does not.
    wrapsLines = textSize.y > 1.9f * font->GetLineHeight();
    font->SetScale(1.0f);
  }
  UpdateOrigin();
}

void UIText::SetFont(const std::string& name) {
  FontManager& fonts = FontManager::Instance();
  fontName = name;
  font = fonts.FindOrDefault(name);
  fontGeneration_ = fonts.GetGeneration();
}

void UIText::ValidateFont() {
  // Render and FitText call this before they touch the font, so they do not work with a pointer
  // from an earlier generation.
  if (fontGeneration_ != FontManager::Instance().GetGeneration()) SetFont(fontName);
}

void UIText::SetScale(float s) {
  // A scale of zero or less is ignored, which also keeps the division below valid.
  if (s <= 0.0f) return;
  scale = s;
  inverseScale = 1.0f / s;
  // No caret index is -1, so the remembered caret and selection no longer match. The text is not
  // measured again until the next Refresh.
  lastCaretIndex = lastSelectionEnd = -1;
}

void UIText::SetBox(const math::Vec2& position, const math::Vec2& size) {
  boxPos = position;
  // boxPos keeps the outer corner while boxSize is the inner size: 200 by 40 with a border of 5
  // gives 190 by 30.
  boxSize = {size.x - 2.0f * border.x, size.y - 2.0f * border.y};
  lastCaretIndex = lastSelectionEnd = -1;
  UpdateOrigin();
}

// Works from the last measured textSize, so Refresh measures first and then calls this.
void UIText::UpdateOrigin() {
  switch (horzJustify) {
    case kJustifyStart: origin.x = boxPos.x + border.x; break;
    case kJustifyEnd: origin.x = boxPos.x + boxSize.x - textSize.x - border.x; break;
    default: origin.x = boxPos.x + (boxSize.x - textSize.x) * 0.5f; break;
  }
  switch (vertJustify) {
    case kJustifyStart: origin.y = boxPos.y + border.y; break;
    case kJustifyEnd: origin.y = boxPos.y + boxSize.y - textSize.y - border.y; break;
    default: origin.y = boxPos.y + (boxSize.y - textSize.y) * 0.5f; break;
  }
}

// Case does not matter, and a name unknown for the given axis means centre: "top" on the
// horizontal axis is centred.
int32_t UIText::JustifyFromName(std::string_view name, bool vertical) {
  const std::string lower = util::ToLower(name);
  if (lower == (vertical ? "top" : "left")) return kJustifyStart;
  if (lower == (vertical ? "bottom" : "right")) return kJustifyEnd;
  return kJustifyCentre;
}

const char* UIText::JustifyName(int32_t code, bool vertical) {
  if (code == kJustifyStart) return vertical ? "top" : "left";
  if (code == kJustifyEnd) return vertical ? "bottom" : "right";
  return "center";
}

void UIText::SetVertJustify(std::string_view name) {
  vertJustify = JustifyFromName(name, true);
  UpdateOrigin();
}

void UIText::SetHorzJustify(std::string_view name) {
  horzJustify = JustifyFromName(name, false);
  UpdateOrigin();
}

bool UIText::ContainsPoint(const math::Vec2& p) const {
  // With an owner the whole widget counts as hit, not just the area under the letters.
  if (owner) return owner->ContainsPoint(p);
  return p.x >= origin.x && p.y >= origin.y && p.x <= origin.x + textSize.x && p.y <= origin.y + textSize.y;
}

// Combines a fixed part with one bit for each axis: left and top give 0x440 | 0x2 | 0x1 = 0x443,
// centred on both axes gives 0x454.
uint32_t UIText::DrawFlags() const {
  uint32_t flags = 0x40 | 0x400;
  switch (horzJustify) {
    case kJustifyStart: flags |= 0x2; break;
    case kJustifyCentre: flags |= 0x4; break;
    case kJustifyEnd: flags |= 0x8; break;
    default: break;
  }
  switch (vertJustify) {
    case kJustifyStart: flags |= 0x1; break;
    case kJustifyCentre: flags |= 0x10; break;
    case kJustifyEnd: flags |= 0x20; break;
    default: break;
  }
  return flags;
}

// Adds to the key what the drawn text depends on, so a new property that changes the picture has
// to be added here too. Editable and animated texts return false and leave the key as it was,
// because their look can change without any of these values changing.
bool UIText::AddPictureKey(uint64_t& key, const math::Vec2& at) const {
  if (editable || !animations.empty()) return false;
  PictureKeyAddBytes(key, displayText.data(), displayText.size() * sizeof(char16_t));
  PictureKeyAdd(key, displayText.size());
  if (displayText.empty()) return true;
  // The box is taken relative to the given point, so a text that moves along with it keeps its
  // key: box 110 and point 100 give 10.
  const math::Vec2 box = boxPos - at;
  PictureKeyAdd(key, font);
  PictureKeyAdd(key, box.x, box.y, boxSize.x, boxSize.y, border.x, border.y, scale, angle);
  PictureKeyAdd(key, colour, DrawFlags(), underline);
  return true;
}

bool UIText::HasFocus() const { return UIManagerAlive && UIManager::Instance().GetTextFocus() == this; }

bool UIText::Render(const math::Vec2& offset, float k) {
  ValidateFont();
  // An empty editable text goes on, since its caret may still have to be drawn.
  if ((displayText.empty() && !editable) || !font) return false;
  TickRepeatTimer();
  if (!displayText.empty()) {
    font->SetUnderline(underline);
    // The render factor k applies to the letters, the position and the box alike, so the layout
    // keeps its proportions.
    font->SetScale(k * scale);
    font->SetRotation(angle);
    font->SetSnap(true);
    font->SetGlyphEffect(animations.empty() ? nullptr : animations.front().get());
    font->DrawTextW(displayText, (boxPos + border - offset) * k, boxSize * k, DrawFlags(), colour, false);
    const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
    // Stored as left, top, width and height in shares of the screen, not as right and bottom
    // edges.
    drawnBounds[0] = font->GetBoundsLeft() * m.inverseWidth;
    drawnBounds[1] = font->GetBoundsTop() * m.inverseHeight;
    drawnBounds[2] = (font->GetBoundsRight() - font->GetBoundsLeft()) * m.inverseWidth;
    drawnBounds[3] = (font->GetBoundsBottom() - font->GetBoundsTop()) * m.inverseHeight;
    font->EndDraw();
    // The font's settings are put back because other texts can draw with the same font.
    font->SetUnderline(false);
    font->SetScale(1.0f);
    font->SetRotation(0.0f);
    font->SetSnap(true);
    font->SetGlyphEffect(nullptr);
  }
  // Drawn after the text, and only for the one text that has the focus.
  if (editable && HasFocus()) DrawCaret(offset, k);
  return true;
}

// Cuts characters from the end until the text fits and tells whether any were cut. A single line
// is limited in width; multiline text in height, and one line of it is accepted whatever its
// height.
bool UIText::FitText() {
  ValidateFont();
  if (!font) return false;
  bool removed = false;
  font->SetScale(scale);
  math::Vec2 at;
  math::Vec2 size;
  int32_t lines = 0;
  auto measure = [&]() {
    lines = 0;
    size = {0.0f, 0.0f};
    font->MeasureTextW(displayText, boxSize, &at, &size, 0x40, &lines);
  };
  measure();
  while (!text.empty()) {
    const bool fits = multiline ? (lines <= 1 || size.y <= boxSize.y - border.y)
                                : (lines <= 1 && size.x < kFitWidth * boxSize.x - 2.0f * border.x);
    if (fits) break;
    text.pop_back();
    // Shortened together with text so that a password mask keeps the same length.
    if (!displayText.empty()) displayText.pop_back();
    removed = true;
    measure();
    lastCaretIndex = lastSelectionEnd = -1;
    UpdateCaret();
  }
  font->SetScale(1.0f);
  return removed;
}

void UIText::SetEditable(bool on) {
  editable = on;
  // The word filter follows the editable flag both ways, so turning editing off also turns it off.
  // The present text is not filtered until the next SetText.
  filterWords = on;
}

void UIText::SetMultiline(bool on) {
  multiline = on;
  // Turning multiline off leaves the text editable.
  if (on) SetEditable(true);
}

void UIText::SetPassword(bool on) {
  password = on;
  Refresh();
}

// --- Animations ---

FontAnimation* UIText::StartAnimationSpec(const std::string& spec) {
  std::string name;
  std::string parameters;
  // A spec is a name followed by its parameters in square brackets.
  util::SplitBracket(spec, name, parameters, '[', ']');
  return StartAnimation(name, parameters);
}

// Needs a non-empty queue. The animation gets its text before it reads its parameters.
void UIText::StartHead() {
  FontAnimation* head = animations.front().get();
  head->SetText(text);
  head->ReadParams();
}

FontAnimation* UIText::StartAnimation(const std::string& name, const std::string& parameters) {
  std::unique_ptr<FontAnimation> animation(FontAnimation::Create(name, parameters));
  if (!animation) return nullptr;
  animation->SetName(name);
  // The queue owns the animation, so the returned pointer is valid only until it finishes or
  // StopAnimations runs.
  FontAnimation* added = animation.get();
  animations.push_back(std::move(animation));
  // Only the first one starts at once; later ones are started by TickAnimations when they reach
  // the front.
  if (animations.size() == 1) StartHead();
  return added;
}

FontAnimation* UIText::FindAnimation(const std::string& name) const {
  const std::string lower = util::ToLower(name);
  for (const auto& a : animations)
    if (util::ToLower(a->GetName()) == lower) return a.get();
  return nullptr;
}

void UIText::TickAnimations(float dt) {
  if (animations.empty()) return;
  FontAnimation* head = animations.front().get();
  // The text is passed again on each tick because it may have changed since the last one.
  head->SetText(text);
  // While paused, the animation still ticks, but without time passing.
  head->Tick(animationsPaused ? 0.0f : dt);
  if (!head->IsFinished()) return;
  animations.erase(animations.begin());
  // The next animation is started here but gets its first time on the following tick.
  if (!animations.empty()) StartHead();
}

void UIText::StopAnimations() { animations.clear(); }

// True as soon as one queued animation does not repeat, even if it is still waiting its turn.
bool UIText::HasInterruptibleAnimation() const {
  for (const auto& a : animations)
    if (!a->Repeats()) return true;
  return false;
}

}  // namespace ui
