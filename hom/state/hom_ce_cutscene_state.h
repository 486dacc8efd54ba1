#pragma once
// The bonus viewer ("ce_cutscene"): the in-game cutscene state in which a
// story picked in the bonus cutscene list is played again. Entering plays
// the story named by its entry room; once the story is over it goes back to
// the state the player came from, and leaving it reopens the bonus menu, so
// that the player lands in the cutscene list again.

#include <string>

#include "hom/state/hom_cutscene_state.h"
#include "hom/ui/hom_ce_lists.h"

namespace hom {

class HOMCECutsceneState : public HOMCutsceneState, public CEReplayTarget {
 public:
  static constexpr const char* kName = "ce_cutscene";
  static constexpr const char* kPanelFile = "ui/ce_cutscene.ui";

  HOMCECutsceneState(camera::AbstractCamera* camera, const std::string& uiFile);
  ~HOMCECutsceneState() override;

  bool Enter() override;
  bool Exit() override;
  // Plays the story; a row naming no story the story table knows is
  // logged (the replay then ends at once and the player goes back).
  bool ChangeRoom(const std::string& name) override;
  std::string GetLeaveTransitionName() override { return "fade"; }
  void OnStoryFinished() override;
  virtual bool ReopensBonusMenu() { return true; }

  // The cutscene list's replay: the entry becomes the story to play and the
  // game goes here (through the current in-game state when there is one).
  void StartReplay(const std::string& entry) override;

  const std::string& GetReturnName() const { return returnName_; }
  // The viewer the cutscene list hands its replays to, or null.
  static HOMCECutsceneState* Viewer();

 private:
  // The previous state's name, "" when that is this viewer.
  std::string PreviousName() const;
  std::string returnName_;
};

}  // namespace hom
