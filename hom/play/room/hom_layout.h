#pragma once
// hom::HOMLayout: the named points of a room (waypoints) and what joins and
// surrounds them: links between two waypoints, paths through an ordered list
// of them, rectangular volumes, items placed on waypoints (layered items) and
// items that drag waypoints along when they move (item links). Rooms load
// the layout their record names, minigames their own for placing pieces,
// constraining drags and moving along paths.
//
// Every position is a fraction of the virtual screen. A layout file
// remembers the screen size it was written at; loaded on another size it
// keeps its pixel size and stays centred (ToRoomSpace).

#include <cstdint>
#include <string>
#include <vector>

#include "anim/game_base.h"
#include "core/spline.h"
#include "core/vec.h"
#include "puzzle/scene_item_list.h"

namespace hom {

class HOMItem;
class HOMRoom;
class HOMLayout;
struct LayoutItemLinkInfo;

// What the layout needs of the in-game editor attached to it. The editor
// proper (hom::HOMLayoutEditor) comes with the developer tools, which rank
// above the rooms: the tools' services make it; without them a bare view
// attaches, so the debug drawing still highlights links. While one is
// attached the layout's waypoints ignore item links.
class LayoutEditorView {
 public:
  explicit LayoutEditorView(HOMLayout* layout) : layout_(layout) {}
  virtual ~LayoutEditorView() = default;
  virtual void Open() {}
  virtual void Close() {}
  virtual void Render(const math::Vec2& offset, float scale) {
    (void)offset;
    (void)scale;
  }
  // The opener's events, in screen fractions; each answers whether the
  // editor took it.
  virtual void TickView(float dt) { (void)dt; }
  virtual bool KeyDown(int32_t key) {
    (void)key;
    return false;
  }
  virtual bool KeyRepeat(int32_t key) {
    (void)key;
    return false;
  }
  virtual bool MouseMove(const math::Vec2& point) {
    mouse = point;
    return false;
  }
  virtual bool MouseDown(int32_t button, const math::Vec2& point) {
    (void)button;
    (void)point;
    return false;
  }
  virtual bool MouseUp(int32_t button, const math::Vec2& point) {
    (void)button;
    (void)point;
    return false;
  }
  virtual bool MouseWheel(int32_t delta) {
    (void)delta;
    return false;
  }
  HOMLayout* GetLayout() const { return layout_; }
  // The editor's D key: whether link arrows are drawn.
  bool drawSwitch = false;
  // The pointer, in layout coordinates.
  math::Vec2 mouse;

 protected:
  HOMLayout* layout_;
};

struct WaypointInfo {
  explicit WaypointInfo(HOMLayout* owner) : layout(owner) {}

  void SetTag(const std::string& text);
  bool MatchesTag(const std::string& text) const;
  // The stored position, moved along with a linked item unless an editor
  // is attached.
  math::Vec2 GetPosition() const;
  bool HitTest(const math::Vec2& point, bool useRadius) const;
  math::Vec2 GetPlacement(const math::Vec2& size) const;
  void DrawDebug(const math::Vec2& offset, float scale) const;

  HOMLayout* layout;
  uint32_t UID = 0;
  int32_t Type = 0;
  math::Vec2 Pos;
  float Rot = 0.0f;
  float Radius = 0.0f;
  int32_t Layer = 0;
  int32_t CustomType = -1;
  int32_t Alignment = 0;
  std::string Tag;
  uint32_t tagHash = 0;
};

// The top-left corner of an item of that size placed on the point.
math::Vec2 AlignToWaypoint(int32_t alignment, const math::Vec2& point, const math::Vec2& size);
uint32_t LayoutTypeColour(int32_t type);
const char* AlignmentName(int32_t alignment);

class HOMLayout : public editor::GameBase {
 public:
  struct Link {
    WaypointInfo* from = nullptr;
    WaypointInfo* to = nullptr;
    bool oneWay = false;
    bool tagged = false;
  };
  struct Path {
    ~Path() { delete curve; }
    bool HasWaypoint(const WaypointInfo* waypoint) const;
    WaypointInfo* FindNearestWaypoint(const math::Vec2& point) const;
    math::SplineCache2D* curve = nullptr;
    std::vector<WaypointInfo*> waypoints;
    bool Linear = false;
    bool Closed = false;
  };
  struct Volume {
    bool Contains(const math::Vec2& p) const;
    bool ContainsRect(const math::Vec2& a, const math::Vec2& b, bool whole) const;
    bool IsNearEdge(const math::Vec2& p) const;
    math::Vec2 From;
    math::Vec2 To;
    int32_t Type = 0;
  };
  struct LayeredItem {
    WaypointInfo* waypoint = nullptr;
    HOMItem* item = nullptr;
  };
  struct ItemLink {
    HOMItem* item = nullptr;
    std::vector<int32_t> types;
    std::vector<uint32_t> uids;
  };

  HOMLayout(HOMRoom* room, bool holdsRoom);
  ~HOMLayout() override;
  HOMLayout(const HOMLayout&) = delete;
  HOMLayout& operator=(const HOMLayout&) = delete;

  // editor::GameBase
  bool Save(const std::string& path) override;
  bool Load(const std::string& path) override;
  bool Clear() override;
  std::string GetTypeName() const override { return "layout"; }

  math::Vec2 ToRoomSpace(const math::Vec2& p) const;

  void OpenEditor();
  void CloseEditor();
  LayoutEditorView* GetEditor() const { return editor_; }
  void RenderRoom(const math::Vec2& offset, float scale);

  // ---- records
  void AddWaypointRecord(WaypointInfo* waypoint);
  WaypointInfo* CreateWaypoint(const math::Vec2& pos, int32_t type, float rot, int32_t layer, int32_t customType);
  Link* AddLink(WaypointInfo* from, WaypointInfo* to, bool oneWay);
  bool AddLinkByUID(uint32_t fromUID, uint32_t toUID, bool oneWay);
  Path* CreatePath(WaypointInfo* first);
  bool AddWaypointToPath(Path* path, WaypointInfo* waypoint);
  Volume* AddVolume(const math::Vec2& a, const math::Vec2& b, int32_t type);

  // ---- waypoints
  WaypointInfo* FindWaypoint(uint32_t uid) const;
  WaypointInfo* FindWaypointByTag(const std::string& text, bool allowNumber) const;
  WaypointInfo* FindWaypointAt(const math::Vec2& point, int32_t type) const;
  WaypointInfo* FindNearestWaypoint(const math::Vec2& point, int32_t type) const;
  int32_t GetWaypoints(std::vector<WaypointInfo*>& out, int32_t type, const HOMItem* filter) const;
  void RenumberWaypoints();
  void ShiftWaypointLayers(int32_t value, bool absolute, int32_t type);
  void RemoveWaypoint(WaypointInfo* waypoint, bool fully);
  bool RemoveWaypointAt(const math::Vec2& point, int32_t type, bool fully);

  // ---- links
  Link* FindLink(const WaypointInfo* a, const WaypointInfo* b) const;
  int32_t GetLinks(const WaypointInfo* waypoint, std::vector<Link*>& out) const;
  Link* FindNearestLink(const math::Vec2& point, float maxDistance) const;
  void RemoveLink(Link* link, bool deleteIt);
  void RemoveLinksOf(const WaypointInfo* waypoint);

  // ---- paths
  int32_t GetPaths(const WaypointInfo* waypoint, std::vector<Path*>& out) const;
  int32_t GetPathsThroughAll(const std::vector<WaypointInfo*>& list, std::vector<Path*>& out) const;
  int32_t GetPathsThrough(WaypointInfo* a, WaypointInfo* b, std::vector<Path*>& out) const;
  Path* FindNearestPath(const math::Vec2& point, float maxDistance) const;
  // Takes a path out of the list without deleting it, and puts one back.
  void DetachPath(Path* path);
  void AttachPath(Path* path);
  void RemovePath(Path* path, bool deleteIt);
  void RemoveWaypointFromPaths(WaypointInfo* waypoint, Path* path, bool dropShort);
  void RebuildPath(Path* path);
  void RebuildPaths(const WaypointInfo* waypoint);

  // ---- volumes
  bool IsInVolume(const math::Vec2& p, int32_t type) const;
  bool IsRectInVolume(const math::Vec2& a, const math::Vec2& b, int32_t type) const;
  int32_t FindVolumesAt(const math::Vec2& p, std::vector<Volume*>& out, int32_t type, bool edgeFirst) const;
  int32_t FindVolumesForRect(const math::Vec2& a, const math::Vec2& b, std::vector<Volume*>& out, int32_t type,
                             bool whole) const;
  int32_t GetVolumes(std::vector<Volume*>& out, int32_t type) const;
  void RemoveVolume(Volume* volume, bool deleteIt);
  bool ConstrainToVolume(HOMItem* item, int32_t type, bool testOnly, math::Vec2* outCorrection);
  bool ConstrainPointToVolume(math::Vec2& point, int32_t type, bool testOnly, math::Vec2* outCorrection) const;

  // ---- layered items
  HOMItem* GetItemAt(const WaypointInfo* waypoint) const;
  WaypointInfo* GetWaypointOf(const HOMItem* item) const;
  int32_t GetLayeredItems(std::vector<HOMItem*>& out, int32_t type) const;
  bool PlaceItemOnWaypoint(HOMItem* item, WaypointInfo* waypoint, bool align);
  HOMItem* AddLayeredItem(const std::string& itemName, const std::string& imageName, WaypointInfo* waypoint);
  void UpdateLayeredItems();
  int32_t SwapLayeredItems(HOMItem* a, HOMItem* b, WaypointInfo** outA, WaypointInfo** outB);
  void RemoveLayeredItemOf(const HOMItem* item);
  void RemoveLayeredItem(const WaypointInfo* waypoint, bool deleteIt);
  void RemoveAllLayeredItems();
  void RemoveItemFromRoom(HOMItem* item, bool deleteIt);

  // ---- item links
  HOMItem* FindLinkedItem(const WaypointInfo* waypoint) const;
  math::Vec2 GetLinkedOffset(const WaypointInfo* waypoint) const;
  static math::Vec2 GetItemOffset(const HOMItem* item);
  void LinkItemToType(HOMItem* item, int32_t type);
  void LinkItemToUIDs(HOMItem* item, uint32_t uid, const std::vector<uint32_t>* list);
  void ApplyItemLinks(const LayoutItemLinkInfo* entries);
  void RemoveItemLink(const HOMItem* item);

  // ---- debug drawing
  void RenderDebug(const math::Vec2& offset, float scale);
  void DrawVolumes(const math::Vec2& offset, float scale);
  void DrawLinks(const math::Vec2& offset, float scale);
  void DrawPaths(const math::Vec2& offset, float scale);

  // ---- notifications
  void OnRoomReleased(HOMRoom* room);
  void OnItemRemoved(HOMItem* item);

  HOMRoom* GetRoom() const { return room_; }
  const std::string& GetPath() const { return path_; }
  void SetPath(const std::string& path) { path_ = path; }
  SceneItemList<WaypointInfo>& GetWaypointList() { return waypoints_; }
  const std::vector<WaypointInfo*>& GetWaypointRecords() const { return waypoints_.items; }
  const std::vector<Link*>& GetLinkRecords() const { return links_; }
  const std::vector<Path*>& GetPathRecords() const { return paths_; }
  const std::vector<Volume*>& GetVolumeRecords() const { return volumes_; }
  const std::vector<LayeredItem>& GetLayeredItemRecords() const { return layered_; }
  const std::vector<ItemLink*>& GetItemLinkRecords() const { return itemLinks_; }
  uint32_t GetHighestUID() const { return highestUID_; }
  void SetHoldsRoom(bool on) { holdsRoom_ = on; }

  int32_t OrigWidth = 0;
  int32_t OrigHeight = 0;

 private:
  ItemLink* FindItemLink(const HOMItem* item) const;
  // The UID of a new waypoint: one above the highest, or the lowest free
  // one once the highest is the largest UID there is.
  uint32_t NextUID();
  // The item's link, made when it has none; null (logged) for a layered item.
  ItemLink* LinkFor(HOMItem* item);
  void DeleteRecords();

  HOMRoom* room_;
  LayoutEditorView* editor_ = nullptr;
  std::string path_;
  bool holdsRoom_;
  SceneItemList<WaypointInfo> waypoints_;
  std::vector<Link*> links_;
  std::vector<Path*> paths_;
  std::vector<Volume*> volumes_;
  std::vector<LayeredItem> layered_;
  std::vector<ItemLink*> itemLinks_;
  uint32_t highestUID_ = 0;
};

}  // namespace hom
