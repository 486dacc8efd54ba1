// The item's rectangle, rotation, pivot and layer, kept consistent with its
// children and with the points attached to it, and the parent/child links.

#include <algorithm>
#include <cmath>

#include "base/log.h"
#include "core/string_util.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/item/hom_item_save_data.h"
#include "hom/play/item/hom_item_state.h"

namespace hom {

namespace {

// Climbs the Parent links; an item without a parent is its own top. The loop ends only because
// SetParent keeps the links free of cycles.
const HOMItem* TopAncestor(const HOMItem* item) {
  while (item->Parent) item = item->Parent;
  return item;
}

// Whether item lies in the tree below root (root itself included).
bool IsInTree(const HOMItem* root, const HOMItem* item) {
  // Walking up from the item visits just its ancestors, where a search down from root would visit
  // the whole tree.
  for (const HOMItem* p = item; p; p = p->Parent) {
    if (p == root) return true;
  }
  return false;
}

// Keeps the item save data from recording (and applying) for one call: a
// transform that actions drive changes every frame and is theirs, not the
// player's.
class QuietRecording {
 public:
  // The save data may be absent, in which case both ends of the guard do nothing. The old mode is
  // kept rather than assumed, so guards can nest.
  QuietRecording() : save_(HOMItemSaveData::Instance()), old_(save_ ? save_->RecordingMode : 0) {
    if (save_) save_->RecordingMode = 2;
  }
  ~QuietRecording() {
    if (save_) save_->RecordingMode = old_;
  }
  // A copy would put the old mode back a second time, possibly after someone else had changed it.
  QuietRecording(const QuietRecording&) = delete;
  QuietRecording& operator=(const QuietRecording&) = delete;

 private:
  HOMItemSaveData* save_;
  int32_t old_;
};

// Turns v about the origin: (1, 0) by 90 degrees becomes (0, 1).
math::Vec2 Turn(const math::Vec2& v, float degrees) {
  const float r = degrees * 3.14159265358979f / 180.0f;
  const float c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace

// Position is stored in absolute coordinates, also for children, so a relative position is first
// turned into an absolute one. The whole subtree then moves by the same delta: when the parent
// goes from (10, 10) to (15, 10), a child at (30, 20) goes to (35, 20).
void HOMItem::SetPosition(const math::Vec2& pos, bool absolute) {
  if (!absolute && Parent) {
    SetPosition(Parent->Position + pos, true);
    return;
  }
  const math::Vec2 delta = pos - Position;
  // The pivot is absolute as well; left behind, it would make the attached points turn about the
  // wrong place.
  if (HasPivot) Pivot += delta;
  Position = pos;
  for (HOMItem* child : Children) child->SetPosition(child->Position + delta, true);
  SaveState();
}

void HOMItem::GetPosition(math::Vec2* outPosition, math::Vec2* outSize) const {
  if (outPosition) *outPosition = Position;
  if (outSize) *outSize = Size;
}

math::Vec2 HOMItem::GetWorldPosition(bool absolute) const {
  if (!absolute && Parent) return Position - Parent->Position;
  return Position;
}

math::Vec2 HOMItem::GetCenter(bool absolute) const {
  // Scale grows the item from Position, not from its middle: at (100, 50) with size (40, 20) and a
  // scale of 2 the centre is (140, 70).
  const math::Vec2 centre = Position + Size * 0.5f * Scale;
  if (!absolute && Parent) return centre - Parent->Position;
  return centre;
}

// Gives the size of the upright box around the turned rectangle, without Scale. The absolute sine
// and cosine keep both sides positive: 100 by 40 at 90 degrees gives 40 by 100.
math::Vec2 HOMItem::GetBounds() const {
  if (!IsRotated()) return Size;
  const float r = Rotation * 3.14159265358979f / 180.0f;
  const float c = std::fabs(std::cos(r)), s = std::fabs(std::sin(r));
  return {Size.x * c + Size.y * s, Size.x * s + Size.y * c};
}

bool HOMItem::IsRotated() const { return std::fabs(Rotation) > 0.00001f; }

void HOMItem::SetRotation(float degrees, bool viaState) {
  // With a state the request ends here: Rotation and the attached points are not touched by this
  // call.
  if (viaState && State) {
    State->SetRotation(degrees);
    return;
  }
  Rotation = degrees;
  UpdateAttachedPoints(-1);
  SaveState();
}

void HOMItem::SetPivot(bool has, const math::Vec2& point) {
  HasPivot = has;
  Pivot = point;
}

void HOMItem::SetPositionQuiet(const math::Vec2& pos, bool absolute) {
  // The guard lives until the method returns, so it also covers the saves of the children that
  // SetPosition moves.
  QuietRecording quiet;
  SetPosition(pos, absolute);
}

void HOMItem::SetRotationQuiet(float degrees, bool viaState) {
  QuietRecording quiet;
  SetRotation(degrees, viaState);
}

// Children keep their distance to the parent's layer: when it goes from 5 to 8, a child on 7 goes
// to 10. A child with OwnLayer stays, and so does everything below it.
void HOMItem::SetLayer(int32_t layer, bool alsoBase) {
  const int32_t old = Layer;
  Layer = layer;
  if (alsoBase) BaseLayer = layer;
  if (LayerSaved) SaveState();
  // Tested only here, so that BaseLayer and the save are brought up to date even when the layer
  // itself stays the same.
  if (layer == old) return;
  for (HOMItem* child : Children) {
    if (child->OwnLayer) continue;
    // Must be set before the call below, which looks at the child's flag to decide whether to
    // save.
    if (LayerSaved) child->LayerSaved = true;
    child->SetLayer(child->Layer + layer - old, false);
  }
}

// The argument becomes a child of this item, not its parent.
void HOMItem::SetParent(HOMItem* child) {
  if (!child || child == this || child->Parent == this || HasChild(child)) return;
  // Two items with the same top ancestor are refused, siblings included, so a child can change
  // parents only by coming from another tree.
  if (IsInTree(TopAncestor(this), child) || IsInTree(TopAncestor(child), this)) {
    LOG(MSG_ERROR) << "Circular referencing in parent-child hierarchy detected, parent '" << Name << "', child '"
                   << child->Name << "' !!";
    return;
  }
  // Without this the child would stay in two lists and be moved by both parents.
  if (child->Parent) child->Parent->RemoveChild(child);
  child->Parent = this;
  Children.push_back(child);
}

void HOMItem::RemoveChild(HOMItem* child) {
  auto it = std::find(Children.begin(), Children.end(), child);
  if (it == Children.end()) return;
  (*it)->Parent = nullptr;
  Children.erase(it);
}

void HOMItem::RemoveChildByName(const std::string& name) {
  for (HOMItem* child : Children) {
    if (util::EqualsNoCase(child->Name, name)) {
      // Erasing invalidates the loop's iterator, so the method must return at once; only the first
      // match is removed.
      RemoveChild(child);
      return;
    }
  }
}

void HOMItem::RemoveAllChildren() {
  // The links are cut directly because RemoveChild would erase from the list being walked.
  for (HOMItem* child : Children) child->Parent = nullptr;
  Children.clear();
}

bool HOMItem::HasChild(const HOMItem* item) const {
  return std::find(Children.begin(), Children.end(), item) != Children.end();
}

void HOMItem::AddAttachedPoint(const math::Vec2& point, bool clearFirst, bool requireInside) {
  // Happens before the inside test, so a refused point still leaves the list empty.
  if (clearFirst) AttachedPoints.clear();
  if (requireInside && !HitTestWithMask(point, true)) return;
  const math::Vec2 local = point - Position;
  AttachedPoints.push_back({local, local});
  UpdateAttachedPoints(static_cast<int32_t>(AttachedPoints.size()) - 1);
}

// Recomputes one point, or all of them when index is out of range, as with the -1 from
// SetRotation.
void HOMItem::UpdateAttachedPoints(int32_t index) {
  const auto count = static_cast<int32_t>(AttachedPoints.size());
  const int32_t first = (index < 0 || index >= count) ? 0 : index;
  const int32_t last = (index < 0 || index >= count) ? count : index + 1;
  const math::Vec2 pivot = HasPivot ? Pivot : Position + Size * 0.5f;
  for (int32_t i = first; i < last; ++i) {
    AttachedPoint& p = AttachedPoints[static_cast<size_t>(i)];
    if (!IsRotated()) {
      p.rotated = p.local;
      continue;
    }
    const math::Vec2 world = Position + p.local;
    // Turning by 360 - Rotation goes the opposite way to Turn's own direction: at Rotation 90 an
    // offset of (10, 0) from the pivot becomes (0, -10). The result is stored relative to
    // Position, so moving the item needs no recomputation.
    p.rotated = pivot + Turn(world - pivot, 360.0f - Rotation) - Position;
  }
}

void HOMItem::GetWorldPoints(std::vector<math::Vec2>& list) const {
  // Appends without clearing, so a caller can gather the points of several items.
  for (const AttachedPoint& p : AttachedPoints) list.push_back(Position + p.rotated);
}

}  // namespace hom
