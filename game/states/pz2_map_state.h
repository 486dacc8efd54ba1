#pragma once
// The game's map screen ("map"): the cottage's map with its three rooms as
// areas. The map button on the in-game panel opens it; clicking an open
// area enters the area's start room, and the back button returns to the
// room the player came from. The first visit on easy and medium offers the
// map's tutorial; on hard the task seals stay hidden. A frame shows the
// current goal's short and long descriptions, and Escape opens the pause
// popup when no popup is there to close.

#include <cstdint>
#include <string>

#include "hom/state/hom_map_state.h"

namespace pz2 {

class PZ2MapState : public hom::HOMMapState {
 public:
  static constexpr const char* kName = "map";
  static constexpr const char* kPanelFile = "ui/map.ui";
  static constexpr const char* kGoalFrame = "goalframe";
  static constexpr const char* kShortDesc = "shortdesc";
  static constexpr const char* kLongDesc = "longdesc";
  static constexpr const char* kTutorial = "tutorial_map";

  explicit PZ2MapState(camera::AbstractCamera* camera);

  // The time spent on the map counts as play time.
  bool Enter() override;
  bool Exit() override;
  // The game's pause panel covers the map while the window is away.
  void OnFocusLost() override;
  bool ShowsPopupOnFocusLost() override { return false; }
  std::string GetLeaveTransitionName() override { return "fade"; }
  // A cheat profile sees the map's guide lines.
  bool ForcesGuideLines() override;
  bool ReleasesCaches() override { return true; }
  void OnUIHooked(ui::UIWidget* panel) override;
  // Escape closes the engine popup on top, or else opens "pause"; it goes
  // no further.
  void OnKeyDown(const input::KeyState& key) override;
  // Travel continues the game at the room, with the map as the caller.
  void GoToRoom(const std::string& room) override;
  bool IsAreaAvailable(hom::MapAreaInfo* area) override;
  bool IsAreaNew(hom::MapAreaInfo* area) override;
  // A click on an area belongs to its picture in the map room: the
  // picture's own action (the game's area action) enters the area.
  // The game's preview of the area under the pointer.
  hom::HOMMapPreview* CreatePreview() override;

 private:
  // The goal frame's texts: the first current goal's descriptions.
  void ShowGoalTexts();
  // On hard, no area shows its task seal.
  void HideMarkers();

  ui::UIWidget* goalFrame_ = nullptr;
  int64_t entryTime_ = 0;
};

// Opens the map screen: from a game state through its state change, or
// without one through a fade. The centre flag asks the map to centre on
// the player's area at its next update.
void PZ2OpenMapScreen(HOMGameState* caller, bool centre);

// Registers the map screen (once) and sends the in-game panel's map button
// there.
void RegisterMapScreen(camera::AbstractCamera* camera, gameflow::UIState* gameScreen);

}  // namespace pz2
