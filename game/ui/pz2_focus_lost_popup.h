#pragma once
// The pause panel that covers the game when its window loses the focus: the
// engine popup "focus_lost" ("ui/focus_lost.ui") with its "game_paused"
// line. It takes every click; once the window is active again a click
// closes it, and it fades out over FADE_EFFECT_DURATION.

#include <string>

namespace gameflow {
class UIPopup;
}
namespace ui {
class UIWidget;
}

namespace pz2 {

class PZ2FocusLostPopup {
 public:
  static constexpr const char* kName = "focus_lost";
  static constexpr const char* kPanelFile = "ui/focus_lost.ui";
  static constexpr const char* kPausedText = "game_paused";

  // Built on first use; a missing panel leaves it without a popup.
  static PZ2FocusLostPopup& Instance();
  // Forgets the popup (the popup manager was cleared: tests).
  static void Reset();

  // The game lost the focus: the panel is shown at full colour, a fade-out
  // still running cut short. Nothing without the popup.
  void Show();
  // The end of the popup's showing: its line hides and the panel fades out
  // and then hides. False without the popup.
  bool FadeOut();
  // A click on the panel: with the window active it closes the popup; while
  // the window is inactive nothing happens.
  void OnClick();

  gameflow::UIPopup* GetPopup() const { return popup_; }
  ui::UIWidget* GetPausedText() const { return pausedText_; }
  float GetFadeTime() const { return fadeTime_; }
  bool IsClosing() const { return closing_; }
  // Whether other popups were up when it was shown last.
  bool OthersWereUp() const { return othersUp_; }

 private:
  PZ2FocusLostPopup();

  gameflow::UIPopup* popup_ = nullptr;
  ui::UIWidget* pausedText_ = nullptr;
  float fadeTime_ = 0.25f;
  bool closing_ = false;
  bool othersUp_ = false;
};

}  // namespace pz2
