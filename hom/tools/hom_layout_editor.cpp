#include "hom/tools/hom_layout_editor.h"

#include <cmath>
#include <filesystem>

#include "base/log.h"
#include "core/screen_metrics.h"
#include "editor/editor_brush.h"
#include "gfx/dd_man.h"
#include "hom/core/hom_overlay_hooks.h"
#include "hom/tools/hom_layout_brushes.h"
#include "ui/fonts/font_manager.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_code_panel.h"

namespace hom {

namespace {

constexpr const char* kTagPanelName = "_WAYPOINT_TAG_CODE_PANEL";
constexpr const char* kTagEntryName = "waypoint_tag_name";
// The editor whose tag entry the duplicate popup's OK button goes back to.
HOMLayoutEditor* gTagPopupOwner = nullptr;

void SetUIInput(bool on) {
  if (ui::UIManagerAlive) ui::UIManager::Instance().SetInputEnabled(on);
}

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

math::Vec2 LayoutPixel() {
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  return {m.inverseWidth, m.inverseHeight};
}

HOMLayoutEditor::HOMLayoutEditor(HOMLayout* layout)
    : LayoutFileOrigin(layout), EditorMain(layout), LayoutEditorView(layout) {
  const math::Vec2 px = LayoutPixel();
  gridCell_ = math::Vec2(32.0f * px.x, 32.0f * px.y);
  filePath_ = originalPath;
  SetLevelName("layoutedit");
  KeepFilePath();
  SetDefaultExtension("lua");
  SetInitialFolder("layouts");
  SetHelpText(kHelp);
}

HOMLayoutEditor::~HOMLayoutEditor() {
  // The brush may still hold a waypoint it must hand back to the layout.
  SetBrush(nullptr);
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
  mouse = point;
  return OnMouseMove(point);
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

void HOMLayoutEditor::KeepFilePath() {
  if (layout_) layout_->SetPath(filePath_);
}

bool HOMLayoutEditor::CanSave(const std::string& path) {
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  std::error_code failed;
  if (!folder.empty() && !std::filesystem::is_directory(folder, failed))
    std::filesystem::create_directories(folder, failed);
  return true;
}

void HOMLayoutEditor::OnSaved() {
  if (layout_) filePath_ = layout_->GetPath();
}

void HOMLayoutEditor::OnLoaded() {
  SetBrush(nullptr);
  snapshot_.clear();
  // Redo loads a snapshot through here too; only a file of the dialog's
  // becomes the layout's own.
  if (!layout_) return;
  const std::string& path = layout_->GetPath();
  if (path.rfind(SnapshotFolder(), 0) == 0) KeepFilePath();
  else filePath_ = path;
}

void HOMLayoutEditor::Tick(float dt) {
  EditorMain::Tick(dt);
  if (!GetBrush() && layout_) {
    const math::Vec2 m = GetMousePosition();
    if (WaypointInfo* w = layout_->FindWaypointAt(m, -1)) {
      const math::Vec2 p = w->GetPosition();
      dd::DdMan::Instance().AddCircle2D(p, 15.0f * LayoutPixel().x, kHoverColour);
      FontManager::Printf(p, "Type %i Layer %d Align %s", static_cast<int>(w->Type + 1), static_cast<int>(w->Layer),
                          AlignmentName(w->Alignment));
    }
  }
  if (tagFocusPending_ && tagEntry_ && ui::UIManagerAlive) {
    tagEntry_->SetEditable(true);
    ui::UIManager::Instance().SetFocusWidget(tagEntry_);
    ui::UIManager::Instance().SetTextFocus(tagEntry_);
    tagFocusPending_ = false;
  }
}

// ---------------------------------------------------------------- grid

void HOMLayoutEditor::ChangeGrid() {
  if (snapToWaypoints_) {
    gridShown_ = false;
    return;
  }
  if (editor::IsCtrlDown()) {
    if (gridSize_ < 256) gridSize_ *= 2;
  } else if (editor::IsShiftDown()) {
    if (gridSize_ > 4) gridSize_ /= 2;
  } else {
    gridShown_ = !gridShown_;
    return;
  }
  const math::Vec2 px = LayoutPixel();
  gridCell_ = math::Vec2(static_cast<float>(gridSize_) * px.x, static_cast<float>(gridSize_) * px.y);
  gridShown_ = true;
}

math::Vec2 HOMLayoutEditor::SnapToGrid(const math::Vec2& p) const {
  if (!gridShown_ || gridCell_.x <= 0.0f || gridCell_.y <= 0.0f) return p;
  return {std::floor(p.x / gridCell_.x + 0.5f) * gridCell_.x, std::floor(p.y / gridCell_.y + 0.5f) * gridCell_.y};
}

math::Vec2 HOMLayoutEditor::SnapToWaypoints(const math::Vec2& p, const WaypointInfo* held, WaypointInfo** xPartner,
                                            WaypointInfo** yPartner) const {
  *xPartner = nullptr;
  *yPartner = nullptr;
  if (!snapToWaypoints_ || !layout_) return p;
  const math::Vec2 px = LayoutPixel();
  float bestX = 6.0f * px.x;
  float bestY = 6.0f * px.y;
  for (WaypointInfo* w : layout_->GetWaypointRecords()) {
    if (w == held) continue;
    const float dx = std::fabs(p.x - w->Pos.x);
    const float dy = std::fabs(p.y - w->Pos.y);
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
  for (const WaypointInfo* w : layout_->GetWaypointRecords()) snapshot_.push_back({w->UID, w->Pos.x, w->Pos.y});
}

void HOMLayoutEditor::RestorePositionSnapshot() {
  if (!layout_) return;
  for (const PositionRecord& r : snapshot_)
    if (WaypointInfo* w = layout_->FindWaypoint(r.uid)) w->Pos = math::Vec2(r.x, r.y);
  layout_->RebuildPaths(nullptr);
}

// ---------------------------------------------------------------- mouse

bool HOMLayoutEditor::OnLeftClick(const math::Vec2& point) {
  if (GetBrush() || !layout_) return false;
  if (WaypointInfo* w = layout_->FindWaypointAt(point, -1)) {
    SetBrush(new HOMLayoutBrushWP(this, w->Type, w));
  } else if (layout_->FindNearestLink(point, 6.0f * LayoutPixel().x)) {
    SetBrush(new HOMLayoutBrushLink(this));
  }
  return false;
}

bool HOMLayoutEditor::OnRightClick(const math::Vec2& point) {
  if (!layout_) return false;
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
  if (key == editor::keys::kEscape) {
    return false;
  }
  if (key >= '1' && key <= '9' && !(key == '1' && ctrl)) {
    SetBrush(nullptr);
    SetBrush(new HOMLayoutBrushWP(this, key - '1', nullptr));
    return true;
  }
  switch (key) {
    case 'D': drawSwitch = !drawSwitch; return true;
    case 'G':
      snapToWaypoints_ = false;
      ChangeGrid();
      return true;
    case 'I':
      if (layout_) {
        SaveSnapshot();
        KeepFilePath();
        layout_->RenumberWaypoints();
      }
      return true;
    case 'T':
      if (layout_ && !IsTagEditorShown())
        if (WaypointInfo* w = layout_->FindWaypointAt(GetMousePosition(), -1)) OpenTagEditor(w);
      return true;
    case 'W':
      snapToWaypoints_ = !snapToWaypoints_;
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

// ---------------------------------------------------------------- tag editor

bool HOMLayoutEditor::CreateTagPanel() {
  if (tagPanel_) return true;
  tagPanel_ = std::make_unique<ui::UICodePanel>();
  tagPanel_->SetRemovePanel(true);
  ui::UIWidget* root = tagPanel_->Create(kTagPanelName, {0.0f, 0.0f}, nullptr);
  if (!root) {
    LOG(MSG_ERROR) << "Failed to create and setup code panel for widget tag name entry!!";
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
  if (!waypoint || !CreateTagPanel() || !tagPanel_->GetPanel() || !tagEntry_) return false;
  tagTarget_ = waypoint->UID;
  tagEntry_->SetText(waypoint->Tag);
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
    if (other && other != target) {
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
  tagFocusPending_ = false;
  if (tagPanel_ && tagPanel_->GetPanel()) tagPanel_->GetPanel()->Hide();
  if (ui::UIManagerAlive) {
    ui::UIManager::Instance().SetFocusWidget(nullptr);
    ui::UIManager::Instance().SetTextFocus(nullptr);
  }
  SetUIInput(false);
}

}  // namespace hom
