/*
 * Shows a puzzle object in one of three ways and keeps the object's size in step with the picture.
 * A state change is the central path: it picks the state's picture, loads or assigns it, and
 * writes the resulting size back to the owner. Position and angle are read from the owner again
 * when needed. The item kind works on a room reached through one installed function, which must be
 * in place before an item can be found or made.
 */
#include "puzzle/puzzle_visual.h"

#include "base/log.h"
#include "core/screen_metrics.h"
#include "puzzle/puzzle_object.h"
#include "puzzle/room_items.h"

namespace puzzle {

namespace {

bool IsStateIndex(int32_t index) { return index >= 0 && index < PuzzleVisBase::kStateCount; }

template <class Kind>
PuzzleVisBase* MakeVisual(PuzObjBase* object) {
  return new Kind(object);
}

TopRoomSource gTopRoomSource = nullptr;

}  // namespace

void SetTopRoomSource(TopRoomSource source) { gTopRoomSource = source; }

// The source is asked on every call and nothing is cached, so callers must handle null each time.
PuzzleRoom* GetTopRoom() { return gTopRoomSource ? gTopRoomSource() : nullptr; }

// ---- Base ----

const char* PuzzleVisBase::GetStateName(int32_t index) {
  static const char* const kNames[kStateCount] = {"idle", "idle", "start", "moving", "correct", "action"};
  return IsStateIndex(index) ? kNames[index] : "idle";
}

const std::string& PuzzleVisBase::GetImageName(int32_t index) const {
  if (IsStateIndex(index) && !imageNames[index].empty()) return imageNames[index];
  return imageNames[0];
}

void PuzzleVisBase::SetImageName(int32_t index, const std::string& name) {
  if (!IsStateIndex(index)) return;
  imageNames[index] = name;
  // The new name is stored first because SetState reads it back. With state 2 shown and unnamed,
  // naming picture 4 calls SetState(4), which also makes 4 the current state of a sprite or biped.
  if (index == state || imageNames[state].empty()) SetState(index);
}

// ---- Sprite ----

void PuzzleVisSprite::Draw(const math::Vec2& /*viewOffset*/, float /*viewScale*/) {
  if (!sprite.HasImage()) return;
  sprite.pos = owner->Pos;
  sprite.angle = owner->rotation.current;
  sprite.DrawRotated();
}

bool PuzzleVisSprite::HitTest(const math::Vec2& point) {
  // Placed as it is drawn, so a hit before the first draw agrees with it.
  sprite.pos = owner->Pos;
  sprite.angle = owner->rotation.current;
  return sprite.HitTest(point, true, 0.0f);
}

void PuzzleVisSprite::SetState(int32_t index) {
  if (!IsStateIndex(index)) return;
  state = index;
  sprite.Load(GetImageName(index), {0.0f, 0.0f}, {1.0f, 1.0f}, false);
  // Without an image the state has changed already, but the owner keeps its former size.
  if (!sprite.HasImage()) return;
  math::Vec2 size = owner->Size;
  sprite.GetImageSize(size, 1.0f);
  owner->SetSize(size);
  sprite.BuildMask();
}

// ---- Biped ----

void PuzzleVisBiped::Draw(const math::Vec2& viewOffset, float viewScale) {
  instance.position = (owner->Pos - viewOffset) * viewScale;
  instance.scale = viewScale;
  instance.colour = owner->colour;
  instance.Render({0.0f, 0.0f});
}

bool PuzzleVisBiped::HitTest(const math::Vec2& point) { return instance.FindBoneAt(point) != nullptr; }

void PuzzleVisBiped::SetState(int32_t index) {
  if (!IsStateIndex(index)) return;
  state = index;
  instance.SetAnimation(GetImageName(index));
  if (!instance.GetAnimation()) return;
  instance.LoadBoneImages();
  math::Vec2 low, high;
  instance.GetBounds(low, high);
  owner->SetSize(high - low);
}

// ---- Item ----

PuzzleVisItem::~PuzzleVisItem() {
  if (!item || !madeHere) return;
  if (PuzzleRoom* room = GetTopRoom()) room->RemoveItem(item);
}

// Items are placed by their top-left corner: position 0.5 with size 0.2 gives 0.4. The item must
// not be null here.
void PuzzleVisItem::Centre() { item->SetPosition(owner->Pos - item->GetSize() * 0.5f); }

void PuzzleVisItem::SetItem(const std::string& name) {
  if (item && item->GetName() == name) return;
  PuzzleRoom* room = GetTopRoom();
  if (!room) return;
  if (item && madeHere) {
    room->RemoveItem(item);
    // Cleared at once, since RemoveItem deletes the item and the creation below may fail.
    item = nullptr;
  }
  if (RoomItem* found = room->FindItem(name)) {
    item = found;
    // A found item is not moved, and its own layer is remembered so that SetState can restore it
    // after a raise.
    layer = found->GetLayer();
    madeHere = false;
    return;
  }
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  RoomItem* made = room->CreateItem(name, static_cast<int32_t>(owner->Pos.x * static_cast<float>(m.width)),
                                    static_cast<int32_t>(owner->Pos.y * static_cast<float>(m.height)));
  if (!made) return;
  item = made;
  Centre();
  // CreateItem leaves the item on layer 0, which SetState uses for raised items, so it rests one
  // layer behind.
  item->SetLayer(1);
  layer = 1;
  madeHere = true;
}

void PuzzleVisItem::SetState(int32_t index) {
  if (!IsStateIndex(index)) return;
  // Only state 0 binds an item. This kind leaves its state field at 0, so naming picture 0 always
  // gets here.
  if (index == 0 && !imageNames[0].empty() && (!item || item->GetName() != imageNames[0])) SetItem(imageNames[0]);
  if (!item) return;
  item->SetImage(GetImageName(index));
  owner->SetSize(item->GetSize());
  // A raised object's item comes to the front until it is let go.
  item->SetLayer(index == 1 ? 0 : layer);
  item->SortRoomByLayer();
}

void PuzzleVisItem::SetPosition(const math::Vec2& /*point*/) {
  // The argument is unused: the owner's Pos must already hold the new point.
  if (item) Centre();
}

void PuzzleVisItem::Tick(float /*dt*/) {
  if (item) item->SetRotation(owner->rotation.current);
}

bool PuzzleVisItem::HitTest(const math::Vec2& point) { return item && item->HitTest(point); }

// ---- Factory ----

PuzzleVisFactory::PuzzleVisFactory() {
  Register("sprite", &MakeVisual<PuzzleVisSprite>);
  Register("biped", &MakeVisual<PuzzleVisBiped>);
  Register("item", &MakeVisual<PuzzleVisItem>);
}

PuzzleVisFactory& PuzzleVisFactory::Instance() {
  static PuzzleVisFactory factory;
  return factory;
}

PuzzleVisBase* PuzzleVisFactory::Create(std::string_view kind, PuzObjBase* object) const {
  PuzzleVisBase* visual = MetaFactory::Create(kind, object);
  if (!visual) {
    LOG(MSG_ERROR) << "unable to create visual object " << kind;
    return nullptr;
  }
  visual->kindName = std::string(kind);
  return visual;
}

}  // namespace puzzle
