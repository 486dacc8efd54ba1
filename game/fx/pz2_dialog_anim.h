#pragma once
// The game's dialog panel animation "custom": the panel rises from below
// the screen with a small overshoot and sinks back when the player answers;
// each line waits until the panel rests and is then typed in letter by
// letter with the "flip_h" font animation, in yellow on the easiest
// difficulty.

#include <cstdint>
#include <string>
#include <unordered_map>

#include "dialog/dialog_anim.h"

namespace pz2 {

class PZ2DialogUIAnim : public cutscene::DialogUIGenAnim {
 public:
  static constexpr const char* kName = "custom";
  static constexpr float kSlideTime = 0.3f;
  static constexpr float kSettleTime = 0.05f;
  static constexpr float kOvershoot = -0.01f;
  static constexpr uint32_t kEasyColour = 0xFFFFFF00u;

  explicit PZ2DialogUIAnim(cutscene::Dialog* dialog);
  ~PZ2DialogUIAnim() override;

  // "custom" with the dialog panel animations (a name taken stays).
  static void Register();

  // The panel starts just below the screen.
  void SetWidgets(ui::UIWidget* panel, ui::UIWidget* bubble, ui::UIWidget* optionBubble) override;
  void Tick(float dt) override;
  void ShowOptions(bool show) override;
  // The line and its widget wait for the panel to rest.
  void SetText(const std::string& text, ui::UIWidget* widget) override;
  // A scene starting asks for the slide in on the next quiet tick.
  void OnSceneStarted() override { Show(); }
  void OnOptionClicked(ui::UIWidget* option, ui::UIWidget* textWidget) override;
  // The dialog ending: the panel sinks unless it already does, and is
  // hidden once below the screen.
  void Hide() override;
  void Slide(bool in) override;
  void PlaceOffscreen() override { ResetPosition(); }

  void Show() { slideInPending = true; }
  void ResetPosition();

  // The letter time and start delay the lines are typed with.
  static float LetterTime();
  static float StartDelay();

 private:
  void ShowPendingLine();

  bool slidOut_ = true;
  // Each text widget's colour before the first line coloured it.
  std::unordered_map<ui::UIWidget*, uint32_t> ownColours_;
};

}  // namespace pz2
