#pragma once
// ui::UIText: the text block of every widget and of free texts. It keeps
// three forms of its text (as set and filtered, as shown after localisation,
// as displayed after password masking), lays the displayed text out in a
// box with a border and a horizontal and vertical justification through a
// font of the font manager, draws it with colour, scale, rotation, underline
// and a queue of font animations, and, when editable, is a text box: caret,
// selection, typing with filters and limits, editing keys with repeat and
// the clipboard (ui_text_edit.cpp).
//
// A plain record embedded by value: a widget embeds one and sets itself as
// its owner, which then receives the text events and answers point tests.
// Positions and sizes are fractions of the virtual screen.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/counter.h"
#include "core/vec.h"

class Font;
class FontAnimation;
class Image;

namespace ui {

class UIWidget;

class UIText {
 public:
  enum Justify : int32_t { kJustifyCentre = 0, kJustifyStart = 1, kJustifyEnd = 2 };
  using CharFilter = bool (*)(char16_t c);
  // Told of a typed character a filter refused (the box's owner shows why).
  using RefusedHandler = std::function<void(char16_t c)>;

  // A highlight rectangle of the selection, relative to the text's box.
  struct Segment {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
  };

  static constexpr const char* kCaretImage = "ui_img/cursor.png";
  static constexpr const char* kCaretFallbackImage = "framework/blue.png";
  static constexpr const char* kKeySound = "textbox_new_text";
  static constexpr int32_t kDefaultMaxInput = 256;
  // Typing stops a single-line text short of the box's right edge.
  static constexpr float kFitWidth = 0.97f;

  UIText();
  ~UIText();
  UIText(const UIText&) = delete;
  UIText& operator=(const UIText&) = delete;

  // The settings and strings of another block (a copied widget); the
  // animations, the caret image and the owner stay.
  void CopyFrom(const UIText& other);

  // --- Text ---------------------------------------------------------------
  // The text as set (through the word filter while editable), then the
  // layout pass; an editable block puts its caret at the end.
  void SetText(std::u16string_view text);
  // Appends (the localised text of) the argument to the shown text.
  void AppendText(std::u16string_view text);
  // The layout pass: font again by name, localisation, masking, measuring.
  void Refresh();
  // The font of that name, else the font manager's default.
  void SetFont(const std::string& name);
  Font* GetFont() const { return font; }
  const std::string& GetFontName() const { return fontName; }
  // A scale that is not positive is ignored.
  void SetScale(float s);
  // The box's top-left and size; the layout box is the size less twice the border.
  void SetBox(const math::Vec2& position, const math::Vec2& size);
  void UpdateOrigin();
  // "center", "top" or "bottom" / "center", "left" or "right", without
  // regard to case; any other name is centre.
  void SetVertJustify(std::string_view name);
  void SetHorzJustify(std::string_view name);
  static int32_t JustifyFromName(std::string_view name, bool vertical);
  static const char* JustifyName(int32_t code, bool vertical);
  // The owner's point test, or the laid-out text's rectangle without owner.
  bool ContainsPoint(const math::Vec2& point) const;
  // Draws the text (and the caret of the focused text box); offset and k
  // serve drawing into a render cache: the text lands at (position - offset)
  // x k. False when there is nothing to draw or no font.
  bool Render(const math::Vec2& offset, float k);
  // Folds what decides the drawn text into key (box positions taken from
  // origin); false while it can change on its own (editable, animated).
  bool AddPictureKey(uint64_t& key, const math::Vec2& origin) const;
  // Removes characters from the end until the text fits; true when it did.
  bool FitText();
  void SetEditable(bool on);
  // On makes the block editable too.
  void SetMultiline(bool on);
  void SetPassword(bool on);

  // --- Animations ----------------------------------------------------------
  // "name[parameters]".
  FontAnimation* StartAnimationSpec(const std::string& spec);
  // A new animation of the kind, queued (and started when it is the first);
  // null for an unknown kind.
  FontAnimation* StartAnimation(const std::string& name, const std::string& parameters);
  FontAnimation* FindAnimation(const std::string& name) const;
  void TickAnimations(float dt);
  void StopAnimations();
  // Any queued animation that does not repeat.
  bool HasInterruptibleAnimation() const;
  bool IsAnimating() const { return !animations.empty(); }

  // --- Editing (ui_text_edit.cpp) --------------------------------------------
  void OnKey(uint32_t key);
  void OnChar(char16_t c);
  void OnKeyHeld(uint32_t key);
  void SelectAll();
  void EndEditing();
  void SetCaretAtPoint(const math::Vec2& point);
  // A press of the mouse or a pointer in the box: the first press after the
  // box took the keys with its whole text selected (an offered name) keeps
  // the text selected, so that typing replaces it; any other press places
  // the caret.
  void PressAt(const math::Vec2& point);
  void SelectRange(const math::Vec2& from, const math::Vec2& to);
  // The character boundary nearest the point.
  int32_t IndexAtPoint(const math::Vec2& point);
  void UpdateCaret();
  void TickRepeatTimer();
  // Accepts letters always and digits only while Shift is up.
  static bool IsNameChar(char16_t c);
  // This block is the UI manager's text focus.
  bool HasFocus() const;

  // --- The fields ----------------------------------------------------------------
  math::Vec2 origin;
  math::Vec2 textSize;
  math::Vec2 border{0.005f, 0.005f};
  int32_t vertJustify = kJustifyCentre;
  int32_t horzJustify = kJustifyCentre;
  math::Vec2 boxPos;
  math::Vec2 boxSize;
  float drawnBounds[4] = {0, 0, 0, 0};  // x, y, width, height
  std::u16string text;
  std::u16string filteredText;
  std::u16string displayText;
  std::string fontName;
  Font* font = nullptr;
  uint32_t colour = 0xFFFFFFFFu;
  float scale = 1.0f;
  float inverseScale = 1.0f;
  float angle = 0.0f;
  int32_t caretIndex = 0;
  int32_t selectionEnd = 0;
  int32_t lastCaretIndex = -1;
  int32_t lastSelectionEnd = -1;
  int32_t maxInput = kDefaultMaxInput;
  math::Vec2 caretSize;
  math::Vec2 caretOffset;
  math::Vec2 caretScaledOffset;
  math::Counter repeatTimer{1.0f, -1.0f};
  bool keyHeld = false;
  std::unique_ptr<Image> caretSprite;
  bool localize = true;
  bool editable = false;
  bool multiline = false;
  bool filterWords = false;
  bool underline = false;
  UIWidget* owner = nullptr;
  bool wrapsLines = false;
  bool password = false;
  CharFilter charFilter = nullptr;
  RefusedHandler refusedHandler;
  // The box took the keys with its whole text selected and has not been
  // pressed, typed in or steered since (set by the UI manager's text focus).
  bool selectAllOnPress = false;
  bool fontTypableOnly = false;
  std::vector<std::unique_ptr<FontAnimation>> animations;
  bool animationsPaused = false;
  std::vector<Segment> selectionSegments;

 private:
  // What a prefix of the displayed text covers.
  struct Prefix {
    math::Vec2 position;  // top-left of the drawn bounds
    math::Vec2 size;
    math::Vec2 end;  // the point after the last line's end, at its top
    int32_t lines = 0;
  };
  uint32_t DrawFlags() const;
  // Measuring flags of the caret code: none for a centred block.
  uint32_t CaretFlags() const;
  bool IsCentred() const { return horzJustify == kJustifyCentre || vertJustify == kJustifyCentre; }
  Prefix Measure(std::u16string_view part) const;
  // The first n characters; when they end inside a word that wraps, the end
  // point follows the word onto its new line.
  Prefix MeasurePrefix(int32_t n) const;
  // Where the drawn text's lines sit against the measuring's top-left.
  math::Vec2 CentringShift(int32_t line) const;
  void BuildSelection(int32_t a, int32_t b);
  void StartHead();
  void DrawCaret(const math::Vec2& offset, float k);
  void DrawCaretRect(const math::Vec2& position, const math::Vec2& size, const math::Vec2& offset, float k);
  void FireOwnerEvent(int32_t event);
  void RemoveSelection();
  // Font line height times the scale, in screen fractions.
  float ScaledLineStep() const;
  // Asks the font manager for the font again when fonts went since it was
  // taken: a pointer to a deleted font is never used.
  void ValidateFont();

  bool caretTried_ = false;
  uint32_t fontGeneration_ = 0;
};

}  // namespace ui
