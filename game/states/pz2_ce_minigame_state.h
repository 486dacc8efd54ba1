#pragma once
// The bonus minigame replay ("ce_minigame"): a minigame picked in the bonus
// menu's minigame list is played again over its room, opened as the
// developer console opens one (a completed minigame opens all the same).
// Once it closes the game goes back to the state the player came from, and
// leaving reopens the bonus menu, which reopens the list.

#include <cstdint>
#include <string>

#include "hom/state/hom_game_state.h"
#include "hom/ui/hom_ce_lists.h"

namespace pz2 {

class PZ2CEMinigameState : public HOMGameState, public hom::CEReplayTarget {
 public:
  static constexpr const char* kName = "ce_minigame";
  static constexpr const char* kPanelFile = "ui/ce_cutscene.ui";

  explicit PZ2CEMinigameState(camera::AbstractCamera* camera);
  ~PZ2CEMinigameState() override;

  bool Enter() override;
  bool Exit() override;
  // Loads the room and opens the minigame over it.
  bool ChangeRoom(const std::string& name) override;
  // Once the minigame has closed, back to where the player came from.
  void TickContent(float dt, bool flag) override;
  std::string GetLeaveTransitionName() override { return "fade"; }
  bool UsesCheckpoints() override { return false; }
  bool WatchesItemUsability() override { return false; }
  bool TicksAchievements() override { return false; }
  bool CanShowAchievement() override { return false; }

  // The list's replay: the entry's minigame over the entry's room (else
  // the minigame's own).
  void StartReplay(const std::string& entry) override;

  const std::string& GetMinigame() const { return minigame_; }
  bool IsMinigameOpen() const;

 private:
  std::string minigame_;
  std::string returnName_;
  bool opened_ = false;
  bool finished_ = false;
};

void RegisterBonusReplayStates(camera::AbstractCamera* camera);
// What that registration will load, for the loading bar: each state's
// panel; nothing once registered or without the bonus content's files.
int32_t BonusReplayStateLoads();

}  // namespace pz2
