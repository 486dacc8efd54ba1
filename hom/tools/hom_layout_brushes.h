/*
 * Declares the brushes that receive the editor's input while they are active; each overrides the
 * EditorBrush events it needs. They hold plain pointers to waypoints, paths and volumes that
 * belong to the layout, so such a pointer must be cleared when its object goes. The public numbers
 * are settings for the next object created, and the waypoint brush also writes them into the one
 * it holds.
 */
#pragma once
// The layout editor's four brushes: waypoints (a number key, or a click on
// a waypoint), links (L), paths (S) and volumes (V). Each edits the layout
// of the editor that made it.

#include <cstdint>

#include "core/vec.h"
#include "editor/editor_brush.h"
#include "hom/play/room/hom_layout.h"

namespace hom {

class HOMLayoutEditor;

class HOMLayoutBrushWP : public editor::EditorBrush {
 public:
  static constexpr uint32_t kGuideColour = 0x20FFFFFFu;
  // existing: the waypoint picked up (the brush then finishes on the
  // release that drops it); null places new waypoints of the type.
  HOMLayoutBrushWP(HOMLayoutEditor* owner, int32_t type, WaypointInfo* existing);
  ~HOMLayoutBrushWP() override;

  void Render(const math::Vec2& viewOffset, float viewScale) override;
  void Tick(float dt) override;
  void OnRelease() override;
  bool OnRightClick(const math::Vec2& pointer) override;
  void OnUpDown(int32_t step) override;
  void OnCtrl() override;
  bool OnKey(int32_t key) override;
  void OnLeftRight(int32_t step) override;

  WaypointInfo* GetHeld() const { return held_; }
  const math::Vec2& GetGuide() const { return guide_; }
  int32_t rotation = 0;
  // -1 stands for no radius chosen.
  float radius = -1.0f;
  // Counted from 0, while the keys and labels count from 1.
  int32_t type;
  int32_t layer = -1;
  int32_t alignment = 0;
  int32_t customType = -1;
  bool IsRadiusEditing() const { return radiusEditing_; }

 private:
  void NewWaypoint();
  void ApplyWaypoint();
  void ClearModes();

  HOMLayoutEditor* owner_;
  // Already part of the layout while it follows the mouse. The destructor removes it, so clear
  // this pointer to keep the waypoint.
  WaypointInfo* held_ = nullptr;
  // Each coordinate is a guide line of its own; a negative one draws nothing.
  math::Vec2 guide_{-1.0f, -1.0f};
  // Set in the constructor alone; the next release then ends the brush.
  bool editingExisting_ = false;
  // At most one of the two locks is set, from the first movement under Shift until Shift is let
  // go.
  bool lockX_ = false;
  bool lockY_ = false;
  bool radiusEditing_ = false;
};

class HOMLayoutBrushLink : public editor::EditorBrush {
 public:
  static constexpr uint32_t kSelectionColour = 0xA0FFFF00u;
  explicit HOMLayoutBrushLink(HOMLayoutEditor* owner);
  void Render(const math::Vec2& viewOffset, float viewScale) override;
  void OnRelease() override;
  bool OnRightClick(const math::Vec2& pointer) override;
  void OnCtrl() override { first_ = nullptr; }
  WaypointInfo* GetFirst() const { return first_; }

 private:
  HOMLayout* Layout() const;
  HOMLayoutEditor* owner_;
  // The first end of the next link; null until a waypoint is clicked, and again after Ctrl.
  WaypointInfo* first_ = nullptr;
};

class HOMLayoutBrushPath : public editor::EditorBrush {
 public:
  explicit HOMLayoutBrushPath(HOMLayoutEditor* owner);
  ~HOMLayoutBrushPath() override;
  void Render(const math::Vec2& viewOffset, float viewScale) override;
  void Tick(float dt) override;
  void OnRelease() override;
  bool OnRightClick(const math::Vec2& pointer) override;
  bool OnKey(int32_t key) override;
  HOMLayout::Path* GetPath() const { return path_; }
  int32_t pointType = 0;
  int32_t pointLayer = -1;

 private:
  HOMLayout* Layout() const;
  HOMLayoutEditor* owner_;
  // Null until a click selects or starts a path; later clicks add to it.
  HOMLayout::Path* path_ = nullptr;
  // Starts far outside the layout, so that the first tick takes the real position.
  math::Vec2 lastMouse_{-9999.0f, -9999.0f};
};

class HOMLayoutBrushVolume : public editor::EditorBrush {
 public:
  static constexpr uint32_t kHoverColour = 0xC8FFFF00u;
  explicit HOMLayoutBrushVolume(HOMLayoutEditor* owner);
  void Render(const math::Vec2& viewOffset, float viewScale) override;
  void OnRelease() override;
  bool OnRightClick(const math::Vec2& pointer) override;
  void OnUpDown(int32_t step) override { Move(step, true); }
  void OnLeftRight(int32_t step) override { Move(step, false); }
  void OnCtrl() override { selected_ = nullptr; }
  bool OnKey(int32_t key) override;
  HOMLayout::Volume* GetSelected() const { return selected_; }
  bool IsCreating() const { return creating_; }
  int32_t volumeType = 0;

 private:
  HOMLayout* Layout() const;
  void Move(int32_t step, bool vertical);
  HOMLayoutEditor* owner_;
  // Has a meaning only while creating_ is set.
  math::Vec2 start_;
  bool creating_ = false;
  // While set, no new box can start and the type keys do nothing.
  HOMLayout::Volume* selected_ = nullptr;
};

}  // namespace hom
