/*
 * Turns mouse and key events from the layout editor into edits of a HOMLayout: waypoints, links
 * between them, paths through them and box-shaped volumes. A brush fetches the layout through its
 * owner when an event arrives instead of keeping it. Clicks take effect on release, and a little
 * state carried from one click to the next (a held waypoint, a first link end, a current path, a
 * start corner) decides what the next click does. Edits that move or remove path points are
 * followed by a rebuild, so that the curves match the points again.
 */
#include "hom/tools/hom_layout_brushes.h"

#include <cmath>
#include <vector>

#include "base/log.h"
#include "core/screen_metrics.h"
#include "gfx/dd_man.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/room/hom_room.h"
#include "hom/tools/hom_layout_editor.h"
#include "ui/fonts/font_manager.h"

namespace hom {

namespace {

constexpr uint32_t kPointColour = 0xA0FFFF00u;

// Turns a length in pixels into a fraction of the screen width, the unit of the radii and pick
// distances here: on a screen 1000 wide, 6 gives 0.006.
float Pixels(float n) { return n * LayoutPixel().x; }

// Together with MaxOf this orders the corners of a box dragged in any direction: a start of (0.5,
// 0.2) and a mouse at (0.3, 0.6) give (0.3, 0.2) and (0.5, 0.6).
math::Vec2 MinOf(const math::Vec2& a, const math::Vec2& b) { return {std::min(a.x, b.x), std::min(a.y, b.y)}; }
math::Vec2 MaxOf(const math::Vec2& a, const math::Vec2& b) { return {std::max(a.x, b.x), std::max(a.y, b.y)}; }

}  // namespace

// ---------------------------------------------------------------- waypoints

HOMLayoutBrushWP::HOMLayoutBrushWP(HOMLayoutEditor* owner, int32_t waypointType, WaypointInfo* existing)
    : EditorBrush(owner), type(waypointType), owner_(owner) {
  helpText =
      "Mouse wheel to rotate,\nUp/Down to change layers\nCtrl to change alignment\nShift+Up/Down to change "
      "Type\nR to toggle radius editing\nCtrl+Up/Down to change CustomType\nT to edit name tag";
  // A picked-up waypoint hands its settings to the brush, so that the first key press goes on from
  // them and not from the brush's defaults. The angle loses its fraction: 12.7 becomes 12.
  if (existing) {
    held_ = existing;
    rotation = static_cast<int32_t>(existing->Rot);
    layer = existing->Layer;
    alignment = existing->Alignment;
    customType = existing->CustomType;
    type = existing->Type;
    editingExisting_ = true;
  } else {
    NewWaypoint();
  }
}

// Whatever is still held goes out of the layout with the brush. OnRelease and the tag key clear
// held_ beforehand, and that alone is what keeps a dropped waypoint.
HOMLayoutBrushWP::~HOMLayoutBrushWP() {
  HOMLayout* layout = owner_ ? owner_->Layout() : nullptr;
  if (held_ && layout) {
    layout->RemoveWaypoint(held_, true);
    layout->RebuildPaths(nullptr);
  }
}

// Run whenever the brush changes or lets go of its waypoint, so that a Shift lock or radius edit
// begun on one does not carry over to the next.
void HOMLayoutBrushWP::ClearModes() {
  guide_ = math::Vec2(-1.0f, -1.0f);
  lockX_ = lockY_ = false;
  radiusEditing_ = false;
}

void HOMLayoutBrushWP::NewWaypoint() {
  ClearModes();
  HOMLayout* layout = owner_ ? owner_->Layout() : nullptr;
  if (!layout) return;
  // The waypoint joins the layout at once and then follows the mouse. It takes the settings left
  // in the brush, so a row of similar waypoints needs them set once.
  held_ = layout->CreateWaypoint(GetMouseWorldPos(), type, static_cast<float>(rotation), layer, customType);
  held_->Alignment = alignment;
  // The default of -1 means that no radius was chosen; the waypoint then keeps the one it was
  // created with.
  if (radius > 0.00001f) held_->Radius = radius;
}

// Takes the mouse position through the Shift lock, then the grid, then the other waypoints, so the
// later step has the last word. When the result equals the present position it returns early,
// which spares a path rebuild on a still mouse.
void HOMLayoutBrushWP::Tick(float dt) {
  (void)dt;
  guide_ = math::Vec2(-1.0f, -1.0f);
  if (!held_) return;
  const math::Vec2 s = held_->Pos;
  math::Vec2 m = GetMouseWorldPos();
  if (editor::IsShiftDown()) {
    // The axis is chosen on the first tick with movement and kept until Shift is let go. Choosing
    // again each tick would let the waypoint wander along both axes.
    if (!lockX_ && !lockY_ && (m.x != s.x || m.y != s.y)) {
      const float aspect = util::ScreenMetrics::Instance().widthOverHeight;
      if (std::fabs(m.x - s.x) > std::fabs(m.y - s.y) * aspect) lockY_ = true;
      else lockX_ = true;
    }
    if (lockX_) m.x = s.x;
    if (lockY_) m.y = s.y;
  } else {
    lockX_ = lockY_ = false;
  }
  m = owner_->SnapToGrid(m);
  WaypointInfo* xPartner = nullptr;
  WaypointInfo* yPartner = nullptr;
  m = owner_->SnapToWaypoints(m, held_, &xPartner, &yPartner);
  // The guides were cleared at the top of the tick, so a line disappears as soon as its snap ends.
  if (xPartner) guide_.x = xPartner->Pos.x;
  if (yPartner) guide_.y = yPartner->Pos.y;
  if (m.x == s.x && m.y == s.y) return;
  // In this mode the waypoint stays put and its distance to the mouse becomes the radius.
  if (radiusEditing_) {
    const math::Vec2 d = s - m;
    // x counts in screen widths and y in heights, so y is brought to widths first. At 1000 by 500
    // an offset of (0.03, 0.08) has dy = 0.08 * 0.5 = 0.04 and gives a radius of 0.05.
    const float dy = d.y * util::ScreenMetrics::Instance().heightOverWidth;
    radius = std::sqrt(d.x * d.x + dy * dy);
    held_->Radius = radius;
  } else {
    held_->Pos = m;
  }
  ApplyWaypoint();
}

void HOMLayoutBrushWP::Render(const math::Vec2& o, float k) {
  dd::DdMan& dd = dd::DdMan::Instance();
  if (guide_.x >= 0.0f)
    dd.AddLine2D((math::Vec2(guide_.x, 0.0f) - o) * k, (math::Vec2(guide_.x, 1.0f) - o) * k, kGuideColour);
  if (guide_.y >= 0.0f)
    dd.AddLine2D((math::Vec2(0.0f, guide_.y) - o) * k, (math::Vec2(1.0f, guide_.y) - o) * k, kGuideColour);
}

// The waypoint is in the layout already, so dropping it means no more than forgetting it. A
// picked-up one ends the brush; a new one is followed at once by the next.
void HOMLayoutBrushWP::OnRelease() {
  held_ = nullptr;
  ClearModes();
  if (editingExisting_) finished = true;
  else NewWaypoint();
}

bool HOMLayoutBrushWP::OnRightClick(const math::Vec2& pointer) {
  if (radiusEditing_) return true;
  HOMLayout* layout = owner_->Layout();
  if (!layout) return true;
  // The held waypoint sits under the pointer and would be found first, so it leaves the records
  // during the search. The false must keep the object alive, as it is added back below.
  if (held_) layout->RemoveWaypoint(held_, false);
  layout->RemoveWaypointAt(pointer, type, true);
  if (held_) layout->AddWaypointRecord(held_);
  guide_ = math::Vec2(-1.0f, -1.0f);
  return true;
}

// Shift is tested before Ctrl, so with both down the type changes. The new value goes into the
// brush as well as the held waypoint, so the next one placed gets it too.
void HOMLayoutBrushWP::OnUpDown(int32_t step) {
  if (radiusEditing_) return;
  if (editor::IsShiftDown()) {
    type += step;
    if (held_) held_->Type = type;
  } else if (editor::IsCtrlDown()) {
    customType += step;
    if (held_) held_->CustomType = customType;
  } else {
    layer += step;
    if (held_) held_->Layer = layer;
  }
  ApplyWaypoint();
}

void HOMLayoutBrushWP::OnCtrl() {
  if (radiusEditing_) return;
  alignment = (alignment + 1) % 2;
  if (held_) held_->Alignment = alignment;
  ApplyWaypoint();
}

void HOMLayoutBrushWP::OnLeftRight(int32_t step) {
  if (!held_ || radiusEditing_) return;
  if (editor::IsShiftDown()) {
    // With Shift the angle first drops to a multiple of 45 and then moves by one whole step: from
    // 50, a step up gives 45 + 45 = 90.
    rotation -= rotation % 45;
    if (step > 0) rotation += 45;
    else if (step < 0) rotation -= 45;
  } else {
    rotation += step;
  }
  // Bounded: a wheel step is at most a few notches of 5.
  while (rotation < 0) rotation += 360;
  while (rotation > 360) rotation -= 360;
  // The angle is now within 0 to 360 with both ends possible: 365 has become 5, but 360 stays 360.
  held_->Rot = static_cast<float>(rotation);
  ApplyWaypoint();
}

bool HOMLayoutBrushWP::OnKey(int32_t key) {
  HOMLayout* layout = owner_->Layout();
  switch (key) {
    case 'R':
      radiusEditing_ = !radiusEditing_;
      // Leaving the mode with R forgets the radius for later waypoints, while the held one keeps
      // what was set. A click made still in the mode leaves the radius in the brush, and the next
      // waypoint starts with it.
      if (!radiusEditing_) radius = -1.0f;
      return true;
    case 'T':
      // Once the tag editor has taken the waypoint, held_ must be cleared before the brush goes,
      // or the destructor would remove the waypoint being tagged. If the tag editor cannot open,
      // the brush simply carries on.
      if (held_ && owner_->OpenTagEditor(held_)) {
        held_ = nullptr;
        ClearModes();
        finished = true;
      }
      return true;
    case HOMLayoutEditor::kComma:
      if (layout) layout->ShiftWaypointLayers(1, false, type);
      return true;
    case HOMLayoutEditor::kPeriod:
      if (layout) layout->ShiftWaypointLayers(-1, false, type);
      return true;
    default: return false;
  }
}

// Brings the layout in line with the held waypoint: the paths first, then the item standing on it,
// if there is one. The room sorts its items last, since the item's layer may have changed.
void HOMLayoutBrushWP::ApplyWaypoint() {
  HOMLayout* layout = owner_->Layout();
  if (!held_ || !layout) return;
  layout->RebuildPaths(held_);
  HOMItem* item = layout->GetItemAt(held_);
  if (!item) return;
  item->SetPosition(AlignToWaypoint(alignment, held_->GetPosition(), item->Size), true);
  item->Layer = held_->Layer;
  item->SetRotation(held_->Rot, false);
  if (item->Room) item->Room->SortItemsByLayer(true);
}

// ---------------------------------------------------------------- links

HOMLayoutBrushLink::HOMLayoutBrushLink(HOMLayoutEditor* owner) : EditorBrush(owner), owner_(owner) {
  helpText =
      "Click on two waypoints to link them\nCtrl to clear selection\nCtrl+left click on link to toggle one-way "
      "link on/off\nShift+left click to tag or untag\nRight click on link to delete it";
}

HOMLayout* HOMLayoutBrushLink::Layout() const { return owner_ ? owner_->Layout() : nullptr; }

void HOMLayoutBrushLink::OnRelease() {
  HOMLayout* layout = Layout();
  if (!layout) {
    // The source name and line the developers' log readers look for.
    LOG(MSG_FATAL) << "--- PROGRAMMER ASSERT!!! --- hom_layout_editor:357";
    return;
  }
  const math::Vec2 m = editor->GetMousePosition();
  if (editor::IsCtrlDown()) {
    if (HOMLayout::Link* link = layout->FindNearestLink(m, Pixels(6.0f))) link->oneWay = !link->oneWay;
    return;
  }
  if (editor::IsShiftDown()) {
    if (HOMLayout::Link* link = layout->FindNearestLink(m, Pixels(6.0f))) link->tagged = !link->tagged;
    return;
  }
  // A miss on the first click stores null, so the brush goes on waiting for its first end; a miss
  // on the second keeps the first end.
  WaypointInfo* under = layout->FindWaypointAt(m, -1);
  if (!first_) {
    first_ = under;
    return;
  }
  if (!under) return;
  // Both directions are looked up, so a pair already linked either way gets no second link, and
  // clicking the same waypoint twice does not link it to itself.
  if (under != first_ && !layout->FindLink(first_, under) && !layout->FindLink(under, first_))
    layout->AddLink(first_, under, false);
  // The second end becomes the first of the next link: clicking A, B and C makes A-B and B-C.
  first_ = under;
}

bool HOMLayoutBrushLink::OnRightClick(const math::Vec2& pointer) {
  HOMLayout* layout = Layout();
  if (!layout) return true;
  if (HOMLayout::Link* link = layout->FindNearestLink(pointer, Pixels(6.0f))) layout->RemoveLink(link, true);
  return true;
}

void HOMLayoutBrushLink::Render(const math::Vec2& viewOffset, float viewScale) {
  (void)viewOffset;
  (void)viewScale;
  if (first_) dd::DdMan::Instance().AddCircle2D(first_->GetPosition(), Pixels(15.0f), kSelectionColour);
}

// ---------------------------------------------------------------- paths

HOMLayoutBrushPath::HOMLayoutBrushPath(HOMLayoutEditor* owner) : EditorBrush(owner), owner_(owner) {
  helpText =
      "Place points or select existing waypoints to form a path\nUse cursor keys LEFT and RIGHT to change "
      "waypoint types\nUse cursor keys UP and DOWN to change waypoint layer\nL - toggle SPLINE/LINEAR mode\nC - "
      "toggle OPEN/CLOSED mode";
}

// A path with fewer than two waypoints is not worth keeping and goes with the brush. The last
// rebuild also rids the curve of the mouse node that Tick adds.
HOMLayoutBrushPath::~HOMLayoutBrushPath() {
  HOMLayout* layout = Layout();
  if (!layout) return;
  if (path_ && path_->waypoints.size() < 2) layout->RemovePath(path_, true);
  path_ = nullptr;
  layout->RebuildPaths(nullptr);
}

HOMLayout* HOMLayoutBrushPath::Layout() const { return owner_ ? owner_->Layout() : nullptr; }

void HOMLayoutBrushPath::OnRelease() {
  HOMLayout* layout = Layout();
  if (!layout) return;
  const math::Vec2 m = GetMouseWorldPos();
  // With no path in hand, a click within 6 pixels of one selects it and adds nothing. Ctrl skips
  // this, so that a new path can begin close to an old one.
  if (!path_ && !editor::IsCtrlDown()) {
    if (HOMLayout::Path* near = layout->FindNearestPath(m, Pixels(6.0f))) {
      path_ = near;
      return;
    }
  }
  // A waypoint under the mouse is reused, which lets paths share points; otherwise one is made
  // with the brush's type and layer.
  WaypointInfo* point = layout->FindWaypointAt(m, -1);
  if (!point) point = layout->CreateWaypoint(m, pointType, 0.0f, pointLayer, -1);
  if (path_) {
    layout->AddWaypointToPath(path_, point);
    layout->RebuildPath(path_);
  } else {
    path_ = layout->CreatePath(point);
  }
}

void HOMLayoutBrushPath::Tick(float dt) {
  (void)dt;
  const math::Vec2 m = GetMouseWorldPos();
  if (m.x != lastMouse_.x || m.y != lastMouse_.y) lastMouse_ = m;
  if (!path_ || !path_->curve) return;
  HOMLayout* layout = Layout();
  if (path_->waypoints.size() >= 2) {
    // The curve is brought back to its waypoints on each tick and then gets the mouse as one more
    // node, which shows the path as the next click would leave it. Without the reset the nodes of
    // earlier ticks would pile up.
    layout->RebuildPath(path_);
  } else {
    // Below two waypoints the curve is filled by hand: the first waypoint, if any, and then the
    // mouse.
    path_->curve->Clear();
    if (!path_->waypoints.empty()) path_->curve->AddNode(path_->waypoints.front()->Pos);
  }
  if (path_->curve) path_->curve->AddNode(lastMouse_);
}

void HOMLayoutBrushPath::Render(const math::Vec2& viewOffset, float viewScale) {
  (void)viewOffset;
  (void)viewScale;
  HOMLayout* layout = Layout();
  if (!layout) return;
  const math::Vec2 m = GetMouseWorldPos();
  dd::DdMan& dd = dd::DdMan::Instance();
  // A straight line stands in until the path has a curve.
  if (path_ && !path_->curve && !path_->waypoints.empty())
    dd.AddLine2D(path_->waypoints.front()->GetPosition(), m, 0xFFFFFFFFu);
  if (WaypointInfo* under = layout->FindWaypointAt(m, -1))
    dd.AddCircle2D(under->GetPosition(), Pixels(15.0f), kPointColour);
}

bool HOMLayoutBrushPath::OnRightClick(const math::Vec2& pointer) {
  HOMLayout* layout = Layout();
  if (!layout) return true;
  WaypointInfo* under = layout->FindWaypointAt(pointer, -1);
  if (path_ && path_->waypoints.size() >= 2 && under && path_->HasWaypoint(under)) {
    // Out of the path first and then out of the layout, so that the path is not left pointing at a
    // removed waypoint.
    layout->RemoveWaypointFromPaths(under, path_, false);
    layout->RemoveWaypoint(under, true);
    layout->RebuildPath(path_);
    return true;
  }
  // The current path is taken out during the search, so that a right click near it cannot delete
  // the path being edited.
  if (path_) layout->DetachPath(path_);
  if (HOMLayout::Path* near = layout->FindNearestPath(pointer, Pixels(6.0f))) layout->RemovePath(near, true);
  if (path_) layout->AttachPath(path_);
  return true;
}

bool HOMLayoutBrushPath::OnKey(int32_t key) {
  HOMLayout* layout = Layout();
  switch (key) {
    // The arrow keys set what the next created waypoint gets; those already placed keep their type
    // and layer.
    case editor::keys::kLeft:
      if (pointType > 0) --pointType;
      return true;
    case editor::keys::kRight: ++pointType; return true;
    case editor::keys::kUp: --pointLayer; return true;
    case editor::keys::kDown: ++pointLayer; return true;
    case 'C':
      if (path_) {
        path_->Closed = !path_->Closed;
        layout->RebuildPath(path_);
      }
      return true;
    case 'L':
      if (path_) {
        path_->Linear = !path_->Linear;
        layout->RebuildPath(path_);
      }
      return true;
    default: return false;
  }
}

// ---------------------------------------------------------------- volumes

HOMLayoutBrushVolume::HOMLayoutBrushVolume(HOMLayoutEditor* owner) : EditorBrush(owner), owner_(owner) {
  helpText =
      "Click to start creating volume\nClick again to define volume's boundaries\nUse cursor keys LEFT and RIGHT "
      "to change waypoint types\nCtrl+Click to select existing volume\nUse arrows to move selected volume\nUse "
      "shift+arrows to resize selected volume\nPress Ctrl to finish editing selected volume and return to create "
      "mode\nRight click to remove a single volume under the cursor\nCtrl + Right click to remove all volumes "
      "under the cursor\n";
}

HOMLayout* HOMLayoutBrushVolume::Layout() const { return owner_ ? owner_->Layout() : nullptr; }

void HOMLayoutBrushVolume::OnRelease() {
  HOMLayout* layout = Layout();
  if (!layout) return;
  const math::Vec2 m = GetMouseWorldPos();
  // Tested before Ctrl, so the second click finishes the box whether or not Ctrl is down.
  if (creating_ && !selected_) {
    layout->AddVolume(start_, m, volumeType);
    creating_ = false;
    return;
  }
  if (editor::IsCtrlDown()) {
    std::vector<HOMLayout::Volume*> found;
    // While a volume is selected, a plain click does nothing: pressing Ctrl must clear the
    // selection before a new box can start.
    if (layout->FindVolumesAt(m, found, -1, true) > 0) selected_ = found.front();
  } else if (!selected_) {
    start_ = m;
    creating_ = true;
  }
}

bool HOMLayoutBrushVolume::OnRightClick(const math::Vec2& pointer) {
  HOMLayout* layout = Layout();
  if (!layout) return true;
  std::vector<HOMLayout::Volume*> found;
  if (layout->FindVolumesAt(pointer, found, -1, true) == 0) return true;
  // The selection must not outlive its volume, so it is dropped if it is among those found, even
  // when a plain right click then removes another of them.
  for (const HOMLayout::Volume* v : found)
    if (v == selected_) selected_ = nullptr;
  if (editor::IsCtrlDown()) {
    for (HOMLayout::Volume* v : found) layout->RemoveVolume(v, true);
  } else {
    layout->RemoveVolume(found.back(), true);
  }
  return true;
}

void HOMLayoutBrushVolume::Move(int32_t step, bool vertical) {
  if (!selected_) return;
  const math::Vec2 px = LayoutPixel();
  const float pixel = vertical ? px.y : px.x;
  // Half a pixel for each step: a step of 4 moves the volume by 2 pixels.
  const float d = static_cast<float>(step) * 0.5f * pixel;
  float& from = vertical ? selected_->From.y : selected_->From.x;
  float& to = vertical ? selected_->To.y : selected_->To.x;
  if (editor::IsShiftDown()) {
    // Resizing moves the To edge alone, and a change that would leave one pixel or less is
    // ignored: at 3 pixels wide, a step of -6 would leave 0.
    if (to + d - from > pixel) to += d;
  } else {
    from += d;
    to += d;
  }
}

bool HOMLayoutBrushVolume::OnKey(int32_t key) {
  // With a volume selected the arrows are for moving it, so the key is reported as not handled
  // here.
  if (selected_) return false;
  if (key == editor::keys::kLeft) {
    if (volumeType > 0) --volumeType;
    return true;
  }
  if (key == editor::keys::kRight) {
    ++volumeType;
    return true;
  }
  return false;
}

void HOMLayoutBrushVolume::Render(const math::Vec2& o, float k) {
  HOMLayout* layout = Layout();
  if (!layout) return;
  const math::Vec2 m = GetMouseWorldPos();
  const math::Vec2 px = LayoutPixel();
  dd::DdMan& dd = dd::DdMan::Instance();
  if (creating_) {
    const math::Vec2 a = MinOf(start_, m);
    const math::Vec2 b = MaxOf(start_, m);
    // A box must be over a pixel in both directions to be drawn, so nothing flickers right after
    // the first click.
    if (b.x - a.x > px.x && b.y - a.y > px.y) dd.AddBox2D(a, b, LayoutTypeColour(volumeType));
  } else if (selected_) {
    dd.AddBox2D((selected_->From - o) * k, (selected_->To - o) * k, 0xFFFFFFFFu);
  }
  if (editor::IsCtrlDown()) {
    std::vector<HOMLayout::Volume*> found;
    // Grown by a pixel on each side, so that the outline stands clear of the volume's own edge.
    if (layout->FindVolumesAt(m, found, -1, true) > 0)
      dd.AddBox2D(found.front()->From - px, found.front()->To + px, kHoverColour);
  }
  FontManager::Printf(m, "Type %i ", static_cast<int>(volumeType + 1));
}

}  // namespace hom
