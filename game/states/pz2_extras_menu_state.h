#pragma once
// The game's bonus menu ("bonus"): a plain screen over the background of
// "ui/bonus.ui" that shows the bonus menu popup "bonus_ce" and, once that
// popup is closed (or when there is none), goes back to the main menu,
// once. The popup's epilogue button starts the bonus chapter when the main
// story is finished, and otherwise says why not.

#include <string>

#include "gameflow/game_state.h"

namespace pz2 {

class PZ2ExtrasMenuState : public gameflow::UIState {
 public:
  static constexpr const char* kName = "bonus";
  static constexpr const char* kPanelFile = "ui/bonus.ui";
  static constexpr const char* kBonusPopup = "bonus_ce";
  static constexpr const char* kEpilogueButton = "epilogue_btn";

  explicit PZ2ExtrasMenuState(camera::AbstractCamera* camera) : UIState(camera, kPanelFile, "", "") {}

  bool Enter() override;
  bool Exit() override;
  bool Tick(float frameDelta) override;

  // The epilogue button: the game is over already, the bonus chapter
  // starts (without the start video), or the main story comes first.
  static void OnEpilogueButton();

  bool IsLeaving() const { return leaving_; }

 private:
  bool firstEntry_ = true;
  bool leaving_ = false;
};

// Registers the bonus menu (once).
void RegisterExtrasMenu(camera::AbstractCamera* camera);

}  // namespace pz2
