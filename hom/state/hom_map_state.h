#pragma once
// hom::HOMMapState: the in-game state of the map screen, whose room is a map
// (a record of the maps table naming a room scene). It owns the map logic
// as its second base, hooks the panel's back button and location text, and
// on every entry goes back to the map the player's progress selects. The
// game derives its map screen from it and supplies the room change to an
// area.

#include <memory>
#include <string>

#include "hom/fx/hom_map_fx.h"
#include "hom/progress/hom_map_obj.h"
#include "hom/state/hom_game_state.h"

namespace hom {

class HOMMapState : public HOMGameState, public HOMMapObj, public HOMMapFXHost {
 public:
  HOMMapState(camera::AbstractCamera* camera, const std::string& uiFile = "");

  bool Enter() override;
  bool Exit() override;
  bool RenderScene() override;
  bool RenderOverlay() override;
  // Loads the map of that name.
  bool ChangeRoom(const std::string& name) override;
  void TickContent(float dt, bool flag) override;
  bool IsTransitionBusy() override;
  void OnRoomMouseDown() override;
  void OnRoomMouseUp() override;

  // HOMMapObj
  bool ResetsViewOnRefresh() override { return true; }
  HOMRoom* GetRoom() override { return room_; }
  HOMRoom* LoadMap(MapInfo* map) override;
  void OnHoverArea(MapAreaRecord* record, HOMItem* item) override;
  void PickOwnerHint() override { PickGlobalHint(); }
  // The map zooms into the area's place before the area is entered.
  bool StartMapFX(const math::Vec2& target, float endZoom, MapAreaInfo* data) override;
  bool IsMapBusy() override;
  math::Scrolling* GetMapView() override;
  // The map effect's name ("zoom").
  virtual std::string GetMapFXName() { return "zoom"; }
  HOMMapFX* GetMapFX() const { return mapFX_.get(); }

  virtual void OnUIHooked(ui::UIWidget* panel) { (void)panel; }
  // The back button: to the room the player left for the map.
  void OnBack();

 private:
  static void OnMapFXDone(HOMMapFXHost* host, intptr_t area);

  bool uiPending_ = true;
  std::unique_ptr<HOMMapFX> mapFX_;
};

}  // namespace hom
