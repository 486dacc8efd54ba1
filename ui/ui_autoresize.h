#pragma once
// Message panels that grow with their text. A panel registers its
// background widget (best drawn with a nine-part skin), its text widget and
// the widgets that move along (buttons, icons); a new text then lets the
// text widget grow to fit it, the background grows by the same amount in
// one direction and the others move with it. Every new text starts again
// from the layout as registered, so a shorter text shrinks the panel back,
// never below its registered size. The tutorial screen uses it.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/named_set.h"
#include "core/vec.h"

namespace ui {

class UIWidget;

class UIAutoResize {
 public:
  // 0 grows downward, 1 grows upward (the bottom edge stays), 2 grows to
  // the right, 3 grows to the left (the right edge stays).
  enum Mode : int32_t { kDown = 0, kUp = 1, kRight = 2, kLeft = 3 };

  // A widget as it was when registered: its position relative to its parent
  // and its size.
  struct Placement {
    UIWidget* widget = nullptr;
    math::Vec2 position;
    math::Vec2 size;
  };
  struct UIResizeInfo {
    int32_t mode = kDown;
    UIWidget* panel = nullptr;
    Placement base;
    Placement text;
    std::vector<Placement> followers;
  };

  static UIAutoResize& Instance();

  // False for no panel or a panel name already registered.
  bool AddPanel(UIWidget* panel, int32_t mode);
  // Captures the base and text widgets' layout; a base without a skin gets
  // a line of advice in the log.
  void Register(UIWidget* panel, UIWidget* base, UIWidget* text);
  void AddWidget(UIWidget* panel, UIWidget* widget);
  void SetTextA(UIWidget* panel, const std::string& utf8);
  void SetText(std::string_view panelName, std::u16string_view text);

  UIResizeInfo* Find(std::string_view panelName) const { return panels_.Find(panelName); }
  // Forgets every panel (for tests and a reload of the game).
  void Clear() { panels_.DeleteAll(); }

 private:
  UIAutoResize() = default;
  num::NamedSet<UIResizeInfo*> panels_{true, true, false};
};

}  // namespace ui
