/*
 * Runs the layout editor on a live HOMLayout: keys and clicks put one brush at a time in charge,
 * while the editor itself provides snapping, the grid, position snapshots, preview images, the
 * room list and the tag entry. UI input is off during editing and on while one of its panels is
 * open, so opening and closing must switch it in pairs. The layout's path is kept in filePath_ as
 * well, because snapshots pass through the same layout. Choosing a room unloads the present one,
 * which deletes the layout and this editor, so that step may touch nothing but locals afterwards.
 */
#include "hom/tools/hom_layout_editor.h"

#include <cmath>
#include <filesystem>

#include "app/game_script.h"
#include "base/log.h"
#include "core/data_files.h"
#include "core/screen_metrics.h"
#include "editor/editor_brush.h"
#include "gfx/dd_man.h"
#include "hom/core/hom_overlay_hooks.h"
#include "hom/data/room_data.h"
#include "hom/play/room/hom_room.h"
#include "hom/tools/hom_layout_brushes.h"
#include "hom/tools/hom_puzzle_editor.h"
#include "ui/fonts/font_manager.h"
#include "ui/ui_manager.h"
#include "ui/ui_sprite.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_code_panel.h"
#include "ui/widgets/ui_list_widget.h"
#include "ui/widgets/ui_slider.h"

namespace hom {

namespace {

constexpr const char* kTagPanelName = "_WAYPOINT_TAG_CODE_PANEL";
constexpr const char* kTagEntryName = "waypoint_tag_name";
// The editor whose tag entry the duplicate popup's OK button goes back to.
HOMLayoutEditor* gTagPopupOwner = nullptr;

// A function static, so the chosen picture outlives the editor and is still there when the next
// one opens.
std::string& PreviewName() {
  static std::string name;
  return name;
}

// Does nothing once the UI manager is gone, so the closing code can call it without a test of its
// own.
void SetUIInput(bool on) {
  if (ui::UIManagerAlive) ui::UIManager::Instance().SetInputEnabled(on);
}

// Runs from the popup's OK button, which may be pressed after the editor has closed; the
// destructor clears the owner, so a late press ends here.
void RefocusTagEntry() {
  if (!gTagPopupOwner || !ui::UIManagerAlive) return;
  ui::UIWidget* entry = gTagPopupOwner->GetTagEntry();
  if (!entry) return;
  entry->SetEditable(true);
  ui::UIManager::Instance().SetFocusWidget(entry);
  ui::UIManager::Instance().SetTextFocus(entry);
}

}  // namespace

const char* const HOMLayoutEditor::kHelp =
    "Editor Help [H]: \n"
    "1-9          : Add waypoint type [1-9] \n"
    "L            : Edit Links \n"
    "S            : Edit Spline paths \n"
    "V            : Edit Volumes \n"
    " \n"
    "P            : Refresh preview images \n"
    "Ctrl+P       : Load preview image \n"
    "R            : Load Room \n"
    "Ctrl+I       : Reset waypoint IDs\n"
    " \n"
    "D            : Toggle Link Arrows visible \n"
    "G            : Toggle Grid \n"
    "Ctrl+G       : Increase Grid Size \n"
    "Shift+G      : Decrease Grid Size \n"
    "W            : Toggle snap to waypoint \n"
    "Z            : Take waypoint position Snapshot \n"
    "Ctrl+Z       : Restore waypoint positions \n"
    ",            : Shift all waypoints down one layer\n"
    ".            : Shift all waypoints up one layer\n"
    " \n"
    "F9           : Save \n"
    "F10          : Load \n"
    " \n"
    "Plugins: \n"
    "Ctrl+1       : Puzzle Editor \n";

// The size of one screen pixel in layout units, where the whole screen is 1 by 1: at 1000 by 500
// it is (0.001, 0.002).
math::Vec2 LayoutPixel() {
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  return {m.inverseWidth, m.inverseHeight};
}

HOMLayoutEditor::HOMLayoutEditor(HOMLayout* layout)
    : LayoutFileOrigin(layout), EditorMain(layout), LayoutEditorView(layout) {
  const math::Vec2 px = LayoutPixel();
  // A cell of 32 pixels each way until ChangeGrid sets another. It is square on the screen, though
  // its two layout sizes differ when the screen is not square.
  gridCell_ = math::Vec2(32.0f * px.x, 32.0f * px.y);
  filePath_ = originalPath;
  SetLevelName("layoutedit");
  KeepFilePath();
  SetDefaultExtension("lua");
  SetInitialFolder("layouts");
  SetHelpText(kHelp);
  // Registered here so that Ctrl+1 can open it by its name.
  HOMPuzzleEditor::Register();
}

HOMLayoutEditor::~HOMLayoutEditor() {
  // The brush may still hold a waypoint it must hand back to the layout.
  SetBrush(nullptr);
  // The panel stays with the UI manager and is found by name next time;
  // nothing of it may call back into this editor.
  if (ui::UIWidget* panel = LivePanel()) {
    if (levelFilter_) levelFilter_->SetEventHandler(ui::UIWidget::kEventTextEnter, ui::UIWidget::EventHandler());
    if (levelList_) levelList_->onSelect = {};
    panel->Hide();
  }
  // This panel belongs to the editor, unlike the room list, so the focus is taken off its entry
  // before both are destroyed.
  if (tagPanel_) {
    tagEntry_ = nullptr;
    if (ui::UIManagerAlive) {
      ui::UIManager::Instance().SetFocusWidget(nullptr);
      ui::UIManager::Instance().SetTextFocus(nullptr);
    }
    tagPanel_.reset();
  }
  if (gTagPopupOwner == this) gTagPopupOwner = nullptr;
}

bool HOMLayoutEditor::MouseMove(const math::Vec2& point) {
  // Read before mouse is overwritten, so that OnMouseMove gets both ends of the movement.
  const math::Vec2 from = GetMousePosition();
  mouse = point;
  OnMouseMove(from, point);
  return true;
}

bool HOMLayoutEditor::MouseUp(int32_t button, const math::Vec2& point) {
  mouse = point;
  return OnMouseUp(button, point);
}

void HOMLayoutEditor::ResetKeyRepeat() {
  EditorMain::ResetKeyRepeat();
  SetUIInput(false);
}

void HOMLayoutEditor::OnClose() {
  KeepFilePath();
  SetUIInput(true);
}

// Puts the editor's own file path back into the layout, in which saving or loading a snapshot can
// leave the snapshot's path.
void HOMLayoutEditor::KeepFilePath() {
  if (layout_) layout_->SetPath(filePath_);
}

// The other direction: after a save, the path the layout was written to becomes the editor's.
void HOMLayoutEditor::OnSaved() {
  if (layout_) filePath_ = layout_->GetPath();
}

void HOMLayoutEditor::OnLoaded() {
  SetBrush(nullptr);
  // Recorded positions are found by UID, and those of the old layout mean nothing in the one just
  // loaded.
  snapshot_.clear();
  // Redo loads a snapshot through here too; only a file of the dialog's
  // becomes the layout's own.
  if (!layout_) return;
  const std::string& path = layout_->GetPath();
  // Searching back from position 0 and comparing with 0 tests whether the path starts with the
  // snapshot folder.
  if (path.rfind(SnapshotFolder(), 0) == 0) KeepFilePath();
  else filePath_ = path;
}

void HOMLayoutEditor::Tick(float dt) {
  EditorMain::Tick(dt);
  // With no brush active, the waypoint under the mouse is ringed and labelled. Its type is stored
  // from 0 and shown from 1, to match the number keys.
  if (!GetBrush() && layout_) {
    const math::Vec2 m = GetMousePosition();
    if (WaypointInfo* w = layout_->FindWaypointAt(m, -1)) {
      const math::Vec2 p = w->GetPosition();
      dd::DdMan::Instance().AddCircle2D(p, 15.0f * LayoutPixel().x, kHoverColour);
      FontManager::Printf(p, "Type %i Layer %d Align %s", static_cast<int>(w->Type + 1), static_cast<int>(w->Layer),
                          AlignmentName(w->Alignment));
    }
  }
  // Focus is given here and not in OpenTagEditor, so that the T that opens the panel is dealt with
  // before the entry takes text.
  if (tagFocusPending_ && tagEntry_ && ui::UIManagerAlive) {
    tagEntry_->SetEditable(true);
    ui::UIManager::Instance().SetFocusWidget(tagEntry_);
    ui::UIManager::Instance().SetTextFocus(tagEntry_);
    tagFocusPending_ = false;
  }
}

// ---------------------------------------------------------------- grid

void HOMLayoutEditor::ChangeGrid() {
  // Snapping to waypoints and the grid exclude each other. W sets the flag and calls this to hide
  // the grid; G clears the flag before calling, so that it gets past this test.
  if (snapToWaypoints_) {
    gridShown_ = false;
    return;
  }
  if (editor::IsCtrlDown()) {
    // Doubling stops at 256 pixels and halving at 4, which also bounds the lines RenderBelow
    // draws: a width of 1000 pixels needs about 250 at the finest.
    if (gridSize_ < 256) gridSize_ *= 2;
  } else if (editor::IsShiftDown()) {
    if (gridSize_ > 4) gridSize_ /= 2;
  } else {
    gridShown_ = !gridShown_;
    return;
  }
  // The cell is worked out from the pixel size again, and a grid that was hidden appears, so that
  // the new size can be seen.
  const math::Vec2 px = LayoutPixel();
  gridCell_ = math::Vec2(static_cast<float>(gridSize_) * px.x, static_cast<float>(gridSize_) * px.y);
  gridShown_ = true;
}

// Rounds each axis to the nearest grid line by adding half a cell and cutting down: with a cell of
// 0.1, 0.27 gives floor(3.2) * 0.1 = 0.3. A hidden grid does not snap, and a cell of zero returns
// the point unchanged instead of dividing by it.
math::Vec2 HOMLayoutEditor::SnapToGrid(const math::Vec2& p) const {
  if (!gridShown_ || gridCell_.x <= 0.0f || gridCell_.y <= 0.0f) return p;
  return {std::floor(p.x / gridCell_.x + 0.5f) * gridCell_.x, std::floor(p.y / gridCell_.y + 0.5f) * gridCell_.y};
}

// Looks for the nearest x and the nearest y separately, so two different waypoints can each fix
// one axis. A partner must be closer than 6 pixels on its axis, however far away it is on the
// other. An axis without a partner keeps its value and reports null.
math::Vec2 HOMLayoutEditor::SnapToWaypoints(const math::Vec2& p, const WaypointInfo* held, WaypointInfo** xPartner,
                                            WaypointInfo** yPartner) const {
  *xPartner = nullptr;
  *yPartner = nullptr;
  if (!snapToWaypoints_ || !layout_) return p;
  const math::Vec2 px = LayoutPixel();
  float bestX = 6.0f * px.x;
  float bestY = 6.0f * px.y;
  for (WaypointInfo* w : layout_->GetWaypointRecords()) {
    // The held waypoint is among the records as well and would otherwise snap to itself.
    if (w == held) continue;
    const float dx = std::fabs(p.x - w->Pos.x);
    const float dy = std::fabs(p.y - w->Pos.y);
    // Strictly closer, so of two equally near waypoints the earlier record wins.
    if (dx < bestX) {
      bestX = dx;
      *xPartner = w;
    }
    if (dy < bestY) {
      bestY = dy;
      *yPartner = w;
    }
  }
  math::Vec2 out = p;
  if (*xPartner) out.x = (*xPartner)->Pos.x;
  if (*yPartner) out.y = (*yPartner)->Pos.y;
  return out;
}

void HOMLayoutEditor::RenderBelow(const math::Vec2& view, float scale) {
  (void)view;
  (void)scale;
  if (!gridShown_ || gridCell_.x <= 0.0f || gridCell_.y <= 0.0f) return;
  dd::DdMan& dd = dd::DdMan::Instance();
  // Bounded: the cell is at least 4 px, so at most a few hundred lines.
  for (int32_t i = 0; static_cast<float>(i) * gridCell_.y <= 1.0f && i < 4096; ++i) {
    // Worked out from the index and not added up, so that rounding errors do not grow from line to
    // line.
    const float y = static_cast<float>(i) * gridCell_.y;
    dd.AddLine2D({0.0f, y}, {1.0f, y}, kGridColour);
  }
  for (int32_t i = 0; static_cast<float>(i) * gridCell_.x <= 1.0f && i < 4096; ++i) {
    const float x = static_cast<float>(i) * gridCell_.x;
    dd.AddLine2D({x, 0.0f}, {x, 1.0f}, kGridColour);
  }
}

// ---------------------------------------------------------------- snapshot

void HOMLayoutEditor::TakePositionSnapshot() {
  snapshot_.clear();
  if (!layout_) return;
  // Stored by UID and not by pointer, so that a waypoint deleted since is simply not found on
  // restoring.
  for (const WaypointInfo* w : layout_->GetWaypointRecords()) snapshot_.push_back({w->UID, w->Pos.x, w->Pos.y});
}

void HOMLayoutEditor::RestorePositionSnapshot() {
  if (!layout_) return;
  // Positions alone come back: waypoints added since stay where they are, and removed ones are not
  // made again. The record is kept, so it can be restored more than once.
  for (const PositionRecord& r : snapshot_)
    if (WaypointInfo* w = layout_->FindWaypoint(r.uid)) w->Pos = math::Vec2(r.x, r.y);
  // One rebuild after the loop, when the points are back in place, is enough for the paths.
  layout_->RebuildPaths(nullptr);
}

// ---------------------------------------------------------------- mouse

bool HOMLayoutEditor::OnLeftClick(const math::Vec2& point) {
  if (GetBrush() || !layout_) return false;
  // Waypoints are tried before links, because a link ends at its waypoints and a click there is
  // close to both.
  if (WaypointInfo* w = layout_->FindWaypointAt(point, -1)) {
    SetBrush(new HOMLayoutBrushWP(this, w->Type, w));
  } else if (layout_->FindNearestLink(point, 6.0f * LayoutPixel().x)) {
    SetBrush(new HOMLayoutBrushLink(this));
  }
  return false;
}

bool HOMLayoutEditor::OnRightClick(const math::Vec2& point) {
  if (!layout_) return false;
  // The same order as for the left click, and one object at most goes with each click.
  if (layout_->RemoveWaypointAt(point, -1, true)) return true;
  if (HOMLayout::Link* link = layout_->FindNearestLink(point, 6.0f * LayoutPixel().x)) {
    layout_->RemoveLink(link, true);
    return true;
  }
  return false;
}

// ---------------------------------------------------------------- keys

bool HOMLayoutEditor::OnKey(int32_t key) {
  const bool ctrl = editor::IsCtrlDown();
  // Escape counts as handled only when it closed the room list.
  if (key == editor::keys::kEscape) return HideLevelList();
  // Must come before the digits, or Ctrl+1 would start a waypoint brush.
  if (key == '1' && ctrl) {
    OpenPlugin(HOMPuzzleEditor::kPluginName);
    return true;
  }
  if (key >= '1' && key <= '9') {
    // The old brush must go before the new one is made: its destructor may still remove a waypoint
    // and rebuild the paths, while the new one's constructor adds a waypoint at once. The other
    // brush keys below do the same.
    SetBrush(nullptr);
    // Key 1 gives type 0 and key 9 type 8.
    SetBrush(new HOMLayoutBrushWP(this, key - '1', nullptr));
    return true;
  }
  switch (key) {
    case 'D': drawSwitch = !drawSwitch; return true;
    case 'G':
      // Cleared first, since ChangeGrid would otherwise just hide the grid.
      snapToWaypoints_ = false;
      ChangeGrid();
      return true;
    case 'I':
      if (layout_) {
        // The state is saved before the numbers change, and the real file path is then put back
        // into the layout.
        SaveSnapshot();
        KeepFilePath();
        layout_->RenumberWaypoints();
      }
      return true;
    case 'P': RefreshPreviewImages(); return true;
    case 'R': ShowLevelList(); return true;
    case 'T':
      if (layout_ && !IsTagEditorShown())
        if (WaypointInfo* w = layout_->FindWaypointAt(GetMousePosition(), -1)) OpenTagEditor(w);
      return true;
    case 'W':
      snapToWaypoints_ = !snapToWaypoints_;
      // Called on switching on, when all it does is hide the grid; switching off does not bring
      // the grid back.
      if (snapToWaypoints_) ChangeGrid();
      return true;
    case 'Z':
      if (ctrl) RestorePositionSnapshot();
      else TakePositionSnapshot();
      return true;
    case 'L':
      SetBrush(nullptr);
      SetBrush(new HOMLayoutBrushLink(this));
      return true;
    case 'S':
      SetBrush(nullptr);
      SetBrush(new HOMLayoutBrushPath(this));
      return true;
    case 'V':
      SetBrush(nullptr);
      SetBrush(new HOMLayoutBrushVolume(this));
      return true;
    // The brush lets go while its waypoint still exists, and false leaves the key to be handled as
    // the load key.
    case editor::keys::kF10: SetBrush(nullptr); return false;
    case kComma:
      if (layout_) layout_->ShiftWaypointLayers(1, false, -1);
      return true;
    case kPeriod:
      if (layout_) layout_->ShiftWaypointLayers(-1, false, -1);
      return true;
    default: return false;
  }
}

// ---------------------------------------------------------------- level list

ui::UIWidget* HOMLayoutEditor::LivePanel() const {
  // The panel belongs to the UI manager, which may have dropped it, so the stored pointer is
  // checked against the manager's panels before use. The list and the filter are children of the
  // panel, so they are good only while it is.
  if (!levelPanel_ || !ui::UIManagerAlive || !ui::UIManager::Instance().HasPanel(levelPanel_)) return nullptr;
  return levelPanel_;
}

ui::UIWidget* HOMLayoutEditor::GetLevelListPanel() const { return LivePanel(); }
ui::UIListWidget* HOMLayoutEditor::GetLevelList() const { return LivePanel() ? levelList_ : nullptr; }
ui::UIWidget* HOMLayoutEditor::GetLevelFilter() const { return LivePanel() ? levelFilter_ : nullptr; }

// Tries in turn the live panel, one the manager still has under the name, a layout file and, last,
// a panel made in code. A missing filter or list is then added, so a file that has just some of
// the parts will do. Returns null only when no panel could be made.
ui::UIWidget* HOMLayoutEditor::BuildLevelList() {
  if (ui::UIWidget* panel = LivePanel()) return panel;
  levelPanel_ = nullptr;
  levelList_ = nullptr;
  levelFilter_ = nullptr;
  ui::UIManager& manager = ui::UIManager::Instance();
  ui::UIWidget* panel = manager.FindPanel(kLevelListName);
  for (const char* file : {"ui/levellist.ui", "framework/levellist.ui"})
    if (!panel && util::GetDataFiles().Exists(file)) panel = manager.LoadPanel(file);
  if (!panel) {
    panel = manager.CreatePanel(kLevelListName);
    if (!panel) return nullptr;
    panel->Setup(kLevelListName, {0.0f, 0.0f}, {1.0f, 1.0f});
    panel->SetBlockAll(true);
    panel->SetStateImage(ui::UIWidget::kStateNormal, "framework/blue.png");
  }
  levelPanel_ = panel;

  ui::UIWidget* filter = panel->FindChild("filter");
  // The panel itself does not count as its own child; the list below is tested the same way.
  if (filter == panel) filter = nullptr;
  if (!filter) {
    filter = manager.CreateWidget(panel, "widget");
    filter->Setup("filter", {0.25f, 0.1f}, {0.5f, 0.024f});
    filter->SetStateImage(ui::UIWidget::kStateNormal, "framework/button_off.png");
    filter->SetFont("smallfont");
    // A widget the panel refuses is still ours, so it is deleted; once added, it belongs to the
    // panel.
    if (!panel->AddChild(filter)) {
      delete filter;
      filter = nullptr;
    } else {
      filter->SetAbsPos(panel->GetPosition() + math::Vec2(0.25f, 0.1f));
    }
  }
  levelFilter_ = filter;
  if (filter) {
    filter->SetText("");
    filter->SetEditable(true);
    // Captures this editor, though the panel can outlive it; the destructor therefore puts an
    // empty handler in its place.
    filter->SetEventHandler(ui::UIWidget::kEventTextEnter, [this](int32_t, ui::UIWidget*) { RefreshLevelList(); });
  }

  ui::UIWidget* found = panel->FindChild("list");
  // A child of that name that is not a list widget gives null here, and a new table is made.
  auto* list = found && found != panel ? dynamic_cast<ui::UIListWidget*>(found) : nullptr;
  if (!list) {
    const float filterHeight = filter ? filter->GetSize().y : 0.0f;
    list = new ui::UIListWidget(panel, "list", ui::UIListWidget::kTable,
                                ui::UIListWidget::CanScrollVert | ui::UIListWidget::CanSort);
    // The list begins below the filter and gives up the same height: a filter of 0.024 leaves a
    // top at 0.124 and a height of 0.476, so the bottom stays at 0.6.
    list->Setup("list", {0.25f, 0.1f + filterHeight}, {0.5f, 0.5f - filterHeight});
    list->SetStateImage(ui::UIWidget::kStateNormal, "framework/dark.png");
    list->SetTextStyle("smallfont");
    if (!panel->AddChild(list)) {
      delete list;
      list = nullptr;
    } else {
      list->SetAbsPos(panel->GetPosition() + math::Vec2(0.25f, 0.1f + filterHeight));
      auto* slider = new ui::UIVerSlider(panel, "vslider");
      slider->Setup("vslider", {0.75f, 0.1f}, {0.05f, 0.5f});
      slider->SetStateImage(ui::UIWidget::kStateNormal, "framework/alpha_mask.png");
      slider->SetIcon("framework/slider_button.png");
      slider->iconSize = math::Vec2(0.01f, 0.01f);
      if (!panel->AddChild(slider)) {
        delete slider;
      } else {
        slider->SetAbsPos(panel->GetPosition() + math::Vec2(0.75f, 0.1f));
        // Named only after the slider is in the panel, so the list does not refer to a bar that is
        // not there.
        list->SetVertScrollBarName("vslider");
      }
    }
  }
  levelList_ = list;
  return panel;
}

void HOMLayoutEditor::ShowLevelList() { RefreshLevelList(); }

void HOMLayoutEditor::RefreshLevelList() {
  ui::UIWidget* panel = BuildLevelList();
  if (!panel) return;
  const std::string filter = levelFilter_ ? levelFilter_->GetText() : std::string();
  levelNames_.clear();
  // Without room data the list is shown empty.
  if (RoomData* rooms = RoomData::Instance())
    for (const RoomInfo* info : rooms->GetRecords())
      if (info && MatchesLevelFilter(info->name, filter)) levelNames_.push_back(info->name);
  if (levelList_) {
    levelList_->DeleteRows();
    // The names are all in place before a row points at one.
    for (std::string& name : levelNames_) {
      const int32_t row = levelList_->AddRowW(name, -1);
      if (row >= 0) levelList_->SetCellData(&name, row, 0);
    }
    // Set on each refresh, because the panel may have come from an earlier editor whose destructor
    // emptied it.
    levelList_->onSelect = {&HOMLayoutEditor::OnLevelRowSelected, this};
  }
  panel->Show();
  ui::UIManager::Instance().BringToFront(panel);
  SetUIInput(true);
}

bool HOMLayoutEditor::IsLevelListShown() const {
  const ui::UIWidget* panel = LivePanel();
  return panel && panel->IsVisible();
}

bool HOMLayoutEditor::HideLevelList() {
  if (!IsLevelListShown()) return false;
  levelPanel_->Hide();
  SetUIInput(false);
  return true;
}

// Static, since the list calls back through a plain function with a user pointer. The cell's data
// points at a string in levelNames_; deselection and cells without data are ignored.
void HOMLayoutEditor::OnLevelRowSelected(ui::ListCell* cell, bool selected, ui::UIListWidget* list, void* user) {
  (void)list;
  if (!selected || !cell || !cell->data || !user) return;
  static_cast<HOMLayoutEditor*>(user)->SelectLevel(*static_cast<const std::string*>(cell->data));
}

void HOMLayoutEditor::SelectLevel(const std::string& room) {
  // The name lives in this editor, which the unload below deletes.
  const std::string name = room;
  if (IsLevelListShown()) levelPanel_->Hide();
  SetUIInput(false);
  // Fetched before the unload, as layout_ cannot be read after it.
  HOMRoom* owner = layout_ ? layout_->GetRoom() : nullptr;
  if (!owner) return;
  // Our room deletes its layout, and the editor with it, as it unloads: the
  // editor opens again on the layout the chosen room brings, so the
  // designer goes on editing.
  owner->Unload();
  owner->Load(name);
  // This editor is gone by now, so only locals and free functions are used. If the new room brings
  // no layout, nothing will open an editor, and the UI gets its input back.
  if (HOMLayout* next = owner->GetLayout()) next->OpenEditor();
  else SetUIInput(true);
}

// ---------------------------------------------------------------- preview images

const std::string& HOMLayoutEditor::GetPreviewImageName() { return PreviewName(); }

void HOMLayoutEditor::SetPreviewImageName(const std::string& name) { PreviewName() = name; }

void HOMLayoutEditor::AddPreviewItems(bool onlyEmpty) {
  const std::string& image = PreviewName();
  int32_t index = 0;
  // A copy: adding an item never changes the waypoints, but the layout logs
  // and goes on when one cannot be added.
  const std::vector<WaypointInfo*> waypoints = layout_->GetWaypointRecords();
  for (WaypointInfo* w : waypoints) {
    // Counted before the skip, so that a waypoint's number does not depend on which others are
    // filled: with the second of three taken, items 1 and 3 are added.
    ++index;
    if (onlyEmpty && layout_->GetItemAt(w)) continue;
    layout_->AddLayeredItem(image + std::to_string(index), image, w);
  }
}

void HOMLayoutEditor::RefreshPreviewImages() {
  if (!layout_) return;
  // Dropped first, so that a waypoint still held by a brush gets no item.
  SetBrush(nullptr);
  std::string& preview = PreviewName();
  // The first use, or Ctrl, asks for a picture and replaces the items; later uses just fill the
  // waypoints that have none.
  if (preview.empty() || editor::IsCtrlDown()) {
    const std::string path = ::LoadFileDialog("png", "Load image", "img");
    // Three characters or fewer cannot name a .png file and count as no choice, which leaves the
    // name and the items as they were.
    if (path.size() > 3) {
      preview = path;
      // A picture of the sprite sets is shown by its entry's name.
      const std::string title = std::filesystem::path(path).stem().string();
      // For a path of img/cat.png the title is cat; it replaces the path only if a sprite can load
      // an image by it.
      if (!title.empty()) {
        ui::UISprite probe;
        probe.LoadImage(title);
        if (probe.HasImage()) preview = title;
      }
      layout_->RemoveAllLayeredItems();
      AddPreviewItems(false);
    }
  } else {
    AddPreviewItems(true);
  }
  layout_->UpdateLayeredItems();
}

// ---------------------------------------------------------------- tag editor

bool HOMLayoutEditor::CreateTagPanel() {
  // Built once, then only shown and hidden until the editor goes.
  if (tagPanel_) return true;
  tagPanel_ = std::make_unique<ui::UICodePanel>();
  tagPanel_->SetRemovePanel(true);
  ui::UIWidget* root = tagPanel_->Create(kTagPanelName, {0.0f, 0.0f}, nullptr);
  if (!root) {
    LOG(MSG_ERROR) << "Failed to create and setup code panel for widget tag name entry!!";
    // Reset, so that the next attempt builds the panel afresh and does not take the failed one for
    // finished.
    tagPanel_.reset();
    tagEntry_ = nullptr;
    return false;
  }
  root->SetBlockAll(true);
  tagEntry_ = tagPanel_->AddEntry(kTagEntryName, {0.33f, 0.33f}, {0.34f, 0.1f}, [this](int32_t, ui::UIWidget* w) {
    if (w) OnTagEntered(w->GetText());
  });
  if (tagEntry_) tagEntry_->SetFont("smallfont");
  return true;
}

bool HOMLayoutEditor::IsTagEditorShown() const {
  return tagPanel_ && tagPanel_->GetPanel() && tagPanel_->GetPanel()->IsVisible();
}

bool HOMLayoutEditor::OpenTagEditor(WaypointInfo* waypoint) {
  // A false return tells the waypoint brush to keep hold of its waypoint.
  if (!waypoint || !CreateTagPanel() || !tagPanel_->GetPanel() || !tagEntry_) return false;
  // The UID is kept and not the pointer, so that a waypoint deleted while the panel is open is not
  // touched.
  tagTarget_ = waypoint->UID;
  tagEntry_->SetText(waypoint->Tag);
  // Closed to typing until Tick gives it the focus.
  tagEntry_->SetEditable(false);
  tagFocusPending_ = true;
  SetUIInput(true);
  tagPanel_->GetPanel()->Show();
  if (ui::UIManagerAlive) ui::UIManager::Instance().BringToFront(tagPanel_->GetPanel());
  return true;
}

void HOMLayoutEditor::OnTagEntered(const std::string& text) {
  WaypointInfo* target = (tagTarget_ && layout_) ? layout_->FindWaypoint(tagTarget_) : nullptr;
  if (!target) return;
  if (!text.empty()) {
    WaypointInfo* other = layout_->FindWaypointByTag(text, false);
    // A tag may belong to one waypoint only. Entering the waypoint's own present tag again is
    // accepted, and an empty text skips the test, since many waypoints may have no tag.
    if (other && other != target) {
      // The panel and its target stay as they are, so that the OK button can lead back to the
      // entry for another try.
      gTagPopupOwner = this;
      HOMOverlayHooks::Get().ShowMessage(kTagDuplicate, "", "OK", &RefocusTagEntry);
      return;
    }
  }
  target->SetTag(text);
  CloseTagEditor();
}

void HOMLayoutEditor::CloseTagEditor() {
  tagTarget_ = 0;
  // A focus still pending would otherwise go to the hidden entry on the next tick.
  tagFocusPending_ = false;
  if (tagPanel_ && tagPanel_->GetPanel()) tagPanel_->GetPanel()->Hide();
  if (ui::UIManagerAlive) {
    ui::UIManager::Instance().SetFocusWidget(nullptr);
    ui::UIManager::Instance().SetTextFocus(nullptr);
  }
  SetUIInput(false);
}

}  // namespace hom
