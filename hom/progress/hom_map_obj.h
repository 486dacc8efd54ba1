#pragma once
// hom::HOMMapObj: the logic of the map screen. For the current map it
// collects the areas, decides each area's state (open, current, locked,
// hidden), shows the map room's items that picture each state, names the
// area under the pointer and enters an area: straight into its start room,
// or after the map effect's zoom when there is one. The map state supplies
// the room, the map loading and the effect; the game supplies the room
// change, whether an area is available or new, and the preview that shows
// the area under the pointer.

#include <cstdint>
#include <string>
#include <vector>

#include "core/vec.h"

namespace math {
class Scrolling;
}
namespace ui {
class UIWidget;
}

namespace hom {

class HOMItem;
class HOMMapPreview;
class HOMRoom;
struct MapInfo;
struct MapAreaInfo;

struct MapAreaRecord {
  enum State : int32_t { kOpen = 0, kCurrent = 1, kLocked = 2, kHidden = 3 };
  MapAreaInfo* area = nullptr;
  HOMItem* main = nullptr;
  HOMItem* current = nullptr;
  HOMItem* locked = nullptr;
  HOMItem* tasks = nullptr;
  HOMItem* progress = nullptr;
  HOMItem* text = nullptr;
  int32_t state = kOpen;
};

class HOMMapObj {
 public:
  HOMMapObj() = default;
  virtual ~HOMMapObj();
  HOMMapObj(const HOMMapObj&) = delete;
  HOMMapObj& operator=(const HOMMapObj&) = delete;

  virtual bool ResetsViewOnRefresh() { return false; }
  virtual bool ResetsStateView() { return false; }
  virtual bool ShowsMainItemWhenCurrent() { return false; }
  virtual bool ShowsMainItemWhenLocked() { return false; }
  virtual void Tick(float dt);
  // While the preview (or, in the map state, the map effect) runs.
  virtual bool IsMapBusy();
  // The preview's share of the map's frame, under and over the map.
  virtual void RenderUnder(const math::Vec2& position, float zoom);
  virtual void RenderOver(const math::Vec2& position, float zoom);
  virtual void EnterArea(MapAreaInfo* area, HOMItem* item);
  virtual HOMRoom* GetRoom() = 0;
  virtual HOMRoom* LoadMap(MapInfo* map) = 0;
  // The map effect (zoom between the map and an area); the map state plays
  // it, and a map without one enters its areas at once.
  virtual bool StartMapFX(const math::Vec2& target, float endZoom, MapAreaInfo* data) {
    (void)target;
    (void)endZoom;
    (void)data;
    return false;
  }
  virtual float GetAreaZoom() { return 1.5f; }
  virtual std::string GetNewAreaEffectName() { return "vfx_newarea"; }
  virtual void GoToRoom(const std::string& room) = 0;
  virtual bool IsAreaAvailable(MapAreaInfo* area) = 0;
  virtual bool IsAreaNew(MapAreaInfo* area) = 0;
  virtual bool IsAreaVisible(MapAreaInfo* area) {
    (void)area;
    return true;
  }
  virtual bool CustomizeArea(MapAreaRecord& record) {
    (void)record;
    return false;
  }
  virtual void OnAreaRefreshed(MapAreaRecord& record) { (void)record; }
  virtual void UpdateHover(const math::Vec2& position, bool force);
  virtual void OnHoverArea(MapAreaRecord* record, HOMItem* item);
  virtual void OnAreaClicked(MapAreaRecord& record) { (void)record; }
  // Where the pointer is, for the map's own hover test: the mouse.
  virtual math::Vec2 GetPointerPosition();
  // The game makes its preview; the framework has none.
  virtual HOMMapPreview* CreatePreview() { return nullptr; }
  virtual HOMItem* FindMainItem(const MapAreaInfo* area);
  virtual HOMItem* FindLockedItem(const MapAreaInfo* area);
  virtual HOMItem* FindCurrentItem(const MapAreaInfo* area);
  virtual HOMItem* FindTasksItem(const MapAreaInfo* area);
  virtual HOMItem* FindProgressItem(const MapAreaInfo* area);
  virtual HOMItem* FindTextItem(const MapAreaInfo* area);
  // The area's progress (the share of its progress checkpoints reached, -1
  // when nothing counts) and whether a task of it is open, from the map
  // tasks.
  virtual float GetProgress(const MapAreaInfo* area);
  virtual bool HasOpenTask(const MapAreaInfo* area);
  // The owner state's hint choice and its own view; nothing here.
  virtual void PickOwnerHint() {}
  virtual math::Scrolling* GetOwnerView() { return nullptr; }

  void Refresh(bool reload);
  // The whole map in view, unzoomed and centred.
  void ResetView();
  void RemoveEffectItems();
  int32_t FindAreaIndexByItem(const HOMItem* item) const;
  bool IsAreaLocked(const MapAreaInfo* area) const;

  MapInfo* currentMap = nullptr;
  MapInfo* pendingMap = nullptr;
  bool zoomOut = false;
  bool leaving = false;
  // Owned; made when the map state hooks its panel.
  HOMMapPreview* preview = nullptr;
  std::vector<MapAreaRecord> areas;
  int32_t hoverIndex = -1;
  ui::UIWidget* locationText = nullptr;

 protected:
  HOMItem* FindRoomItem(const std::string& name);
  static void Show(HOMItem* item, bool shown);
};

}  // namespace hom
