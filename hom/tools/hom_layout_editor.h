#pragma once
// hom::HOMLayoutEditor: the in-game editor of a room's layout. It draws over
// the room, places and moves waypoints with the mouse, snaps them to a grid
// or to other waypoints, keeps a snapshot of their positions, edits their
// name tags, and makes the brushes that edit waypoints, links, paths and
// volumes (hom_layout_brushes.h). The layout opens it on itself (F1 in the
// game while editing is allowed) and owns it; the game state hands it the
// keys and the mouse, ticks and draws it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/vec.h"
#include "editor/editor_main.h"
#include "hom/play/room/hom_layout.h"

namespace ui {
class UICodePanel;
class UIListWidget;
class UIWidget;
struct ListCell;
}  // namespace ui

namespace hom {

// The layout's file as it was before the editor shell's construction took
// its first edit snapshot (a save, which moves the layout's path).
struct LayoutFileOrigin {
  explicit LayoutFileOrigin(const HOMLayout* layout) : originalPath(layout ? layout->GetPath() : std::string()) {}
  std::string originalPath;
};

class HOMLayoutEditor : private LayoutFileOrigin, public editor::EditorMain, public LayoutEditorView {
 public:
  static constexpr int32_t kComma = 188;
  static constexpr int32_t kPeriod = 190;
  static constexpr uint32_t kHoverColour = 0xFFFFFF80u;
  static constexpr uint32_t kGridColour = 0x40FF0000u;
  static constexpr const char* kTagDuplicate = "Tag name already exists";
  static const char* const kHelp;

  explicit HOMLayoutEditor(HOMLayout* layout);
  ~HOMLayoutEditor() override;

  // ---- the layout's view
  void Open() override { ResetKeyRepeat(); }
  void Close() override { OnClose(); }
  void Render(const math::Vec2& offset, float scale) override { EditorMain::Render(offset, scale); }
  void TickView(float dt) override { Tick(dt); }
  bool KeyDown(int32_t key) override { return OnKeyDown(key); }
  bool KeyRepeat(int32_t key) override { return OnKeyRepeat(key); }
  bool MouseMove(const math::Vec2& point) override;
  bool MouseDown(int32_t button, const math::Vec2& point) override { return OnMouseDown(button, point); }
  bool MouseUp(int32_t button, const math::Vec2& point) override;
  bool MouseWheel(int32_t delta) override { return OnMouseWheel(delta); }

  // ---- the shell's hooks
  void Tick(float dt) override;
  void ResetKeyRepeat() override;
  void OnClose() override;
  void OnLoaded() override;
  void OnSaved() override;
  bool OnRightClick(const math::Vec2& point) override;
  bool OnLeftClick(const math::Vec2& point) override;
  bool OnKey(int32_t key) override;
  void RenderBelow(const math::Vec2& view, float scale) override;
  float KeyRepeatInterval() override { return 0.1f; }

  HOMLayout* Layout() const { return layout_; }
  // The layout's own file: the one it came from or the dialog last saved
  // or loaded, never an edit snapshot's.
  const std::string& GetFilePath() const { return filePath_; }

  // ---- level list (R)
  static constexpr const char* kLevelListName = "levellist";
  // The list's filter: a case-sensitive part of the room's name.
  static bool MatchesLevelFilter(const std::string& room, const std::string& filter) {
    return filter.empty() || room.find(filter) != std::string::npos;
  }
  // Builds the panel on first use, fills the list with the rooms the
  // filter lets through and shows it over everything, with UI input on.
  void ShowLevelList();
  void RefreshLevelList();
  bool IsLevelListShown() const;
  // Hides the list and switches UI input off; false when it was not shown.
  bool HideLevelList();
  // The room of the layout unloads and loads the chosen room in its place.
  // That unload deletes the layout and this editor with it: the call must
  // be the last use of the editor.
  void SelectLevel(const std::string& room);
  ui::UIWidget* GetLevelListPanel() const;
  ui::UIListWidget* GetLevelList() const;
  ui::UIWidget* GetLevelFilter() const;

  // ---- preview images (P and Ctrl+P)
  // P before any image was chosen asks for one, as Ctrl+P always does;
  // afterwards P puts the image on the waypoints that have no item.
  void RefreshPreviewImages();
  // Shared by every layout editor for the life of the process.
  static const std::string& GetPreviewImageName();
  static void SetPreviewImageName(const std::string& name);

  // ---- grid and snapping
  // G and W: see the grid rules in the .cpp.
  void ChangeGrid();
  math::Vec2 SnapToGrid(const math::Vec2& p) const;
  // Moves p onto the nearest waypoints within 6 px on each axis (the held
  // one left out); the partners found come back (null for none).
  math::Vec2 SnapToWaypoints(const math::Vec2& p, const WaypointInfo* held, WaypointInfo** xPartner,
                             WaypointInfo** yPartner) const;
  int32_t GetGridSize() const { return gridSize_; }
  const math::Vec2& GetGridCell() const { return gridCell_; }
  bool IsGridShown() const { return gridShown_; }
  bool IsSnapToWaypoints() const { return snapToWaypoints_; }
  bool AreLinkArrowsShown() const { return drawSwitch; }

  // ---- position snapshot (Z and Ctrl+Z)
  struct PositionRecord {
    uint32_t uid;
    float x;
    float y;
  };
  void TakePositionSnapshot();
  void RestorePositionSnapshot();
  const std::vector<PositionRecord>& GetPositionSnapshot() const { return snapshot_; }

  // ---- tag editor (T)
  bool OpenTagEditor(WaypointInfo* waypoint);
  // What the entry's Enter does with its text.
  void OnTagEntered(const std::string& text);
  bool IsTagEditorShown() const;
  ui::UIWidget* GetTagEntry() const { return tagEntry_; }
  uint32_t GetTagTarget() const { return tagTarget_; }

 private:
  bool CreateTagPanel();
  void CloseTagEditor();
  // The panel, found or built; null only without a UI manager.
  ui::UIWidget* BuildLevelList();
  // The cached panel when the UI manager still holds it.
  ui::UIWidget* LivePanel() const;
  static void OnLevelRowSelected(ui::ListCell* cell, bool selected, ui::UIListWidget* list, void* user);
  void AddPreviewItems(bool onlyEmpty);

  // An edit snapshot is a save of the layout, which moves its path.
  void KeepFilePath();

  std::string filePath_;
  ui::UIWidget* levelPanel_ = nullptr;
  ui::UIListWidget* levelList_ = nullptr;
  ui::UIWidget* levelFilter_ = nullptr;
  // The names the list's rows point at, refilled with the rows.
  std::vector<std::string> levelNames_;
  std::unique_ptr<ui::UICodePanel> tagPanel_;
  ui::UIWidget* tagEntry_ = nullptr;
  uint32_t tagTarget_ = 0;
  bool tagFocusPending_ = false;
  math::Vec2 gridCell_;
  int32_t gridSize_ = 32;
  bool gridShown_ = false;
  bool snapToWaypoints_ = false;
  std::vector<PositionRecord> snapshot_;
};

// One pixel across and down, in screen fractions.
math::Vec2 LayoutPixel();

}  // namespace hom
