#pragma once
// The game's map screen ("map"): the cottage's map with its three rooms as
// areas. The map button on the in-game panel opens it; clicking an open
// area enters the area's start room, and the back button returns to the
// room the player came from.

#include <cstdint>
#include <string>

#include "hom/state/hom_map_state.h"

namespace pz2 {

class PZ2MapState : public hom::HOMMapState {
 public:
  static constexpr const char* kName = "map";
  static constexpr const char* kPanelFile = "ui/map_screen.ui";

  explicit PZ2MapState(camera::AbstractCamera* camera);

  // The time spent on the map counts as play time.
  bool Enter() override;
  bool Exit() override;
  // The game's pause panel covers the map while the window is away.
  void OnFocusLost() override;
  bool ShowsPopupOnFocusLost() override { return false; }
  void GoToRoom(const std::string& room) override;
  bool IsAreaAvailable(hom::MapAreaInfo* area) override;
  bool IsAreaNew(hom::MapAreaInfo* area) override;
  // Until the map room's items take clicks with their own actions, a
  // click on an open or current area enters it.
  void OnAreaClicked(hom::MapAreaRecord& record) override;

 private:
  int64_t entryTime_ = 0;
};

// Registers the map screen (once) and sends the in-game panel's map button
// there.
void RegisterMapScreen(camera::AbstractCamera* camera, gameflow::UIState* gameScreen);

}  // namespace pz2
