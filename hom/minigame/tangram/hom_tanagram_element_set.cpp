/*
 * Keeps a group of tangram shapes together as one item that moves and turns as a whole. Each
 * element has a screen position and an offset from the set's centre: moves and turns derive the
 * positions from the offsets, while ComputeBounds goes the other way and derives box, centre and
 * offsets from the positions. After elements are added or loaded, ComputeBounds therefore has to
 * run before the next move or turn. Drawing and hit tests use the set's picture if it has one and
 * fall back to the single shapes.
 */
#include "hom/minigame/tangram/hom_tanagram_element_set.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/log.h"
#include "core/scripthelper.h"
#include "core/write_lua.h"
#include "gfx/dd_man.h"
#include "gfx/screen_vertex.h"
#include "hom/minigame/tangram/hom_tanagram_grid.h"
#include "hom/play/room/hom_room.h"

namespace hom {

namespace {

// Far stricter than the 0.1 of an image size that the grid uses for its cells: on a screen 1920
// pixels wide this is about 0.02 of a pixel.
constexpr float kEqualTolerance = 0.00001f;
constexpr float kDegrees = 0.017453292f;

int32_t Mod(int32_t a, int32_t n) {
  if (n <= 0) return a;
  const int32_t m = a % n;
  return m < 0 ? m + n : m;
}

// RotateScreenVector changes its argument in place and takes radians, so v is passed by value and
// the caller's vector stays as it was.
math::Vec2 Turned(math::Vec2 v, float degrees) {
  RotateScreenVector(v, degrees * kDegrees);
  return v;
}

}  // namespace

TngElementSet::TngElementSet(HOMRoom* owner, TngGrid* setGrid) : HOMItem(owner), grid(setGrid) {
  if (!grid) LOG(MSG_FATAL) << "--- PROGRAMMER ASSERT!!! ---";
  SavesState = false;
  RestoresState = false;
  if (Room) Room->GetItems().Add(this);
}

TngElementSet::~TngElementSet() {
  if (Room) Room->GetItems().Remove(this, false);
  for (TNG_ELEMENT* element : elements) delete element;
  elements.clear();
  sprite.Release();
}

// Gives 1 without a usable grid count, so the divisions in SetRotationStep and ComputeBounds have
// a valid divisor.
int32_t TngElementSet::GetRotationCount() const { return grid && grid->rotationCount > 0 ? grid->rotationCount : 1; }

bool TngElementSet::IsEqual(const TNG_ELEMENT& mine, const TNG_ELEMENT& other) const {
  if (!mine.base || !other.base) return false;
  const int32_t c = GetRotationCount();
  // The set's turn is added to the stored rotation, which stays as it was when the set turns. With
  // 12 steps, rotationStep 2 and a stored rotation of 11, the element counts as rotation 1.
  if (!other.base->SameRotation(Mod(rotationStep + mine.rotation, c), other.rotation)) return false;
  if (mine.base->index != other.base->index) return false;
  return std::fabs(mine.pos.x - other.pos.x) <= kEqualTolerance && std::fabs(mine.pos.y - other.pos.y) <= kEqualTolerance;
}

TNG_ELEMENT* TngElementSet::FindMatching(const TNG_ELEMENT& element) const {
  for (TNG_ELEMENT* mine : elements)
    if (IsEqual(*mine, element)) return mine;
  return nullptr;
}

// Copies the element into the set, which owns the copy, while the base still belongs to the grid.
// Returns null for a duplicate. The copy's relPos stays at zero until ComputeBounds fills it, and
// a move before that would put the element on the set's centre.
TNG_ELEMENT* TngElementSet::AddElement(const TNG_ELEMENT& element) {
  if (FindMatching(element)) return nullptr;
  TNG_ELEMENT* added = NewElement();
  added->base = element.base;
  added->pos = element.pos;
  added->rotation = element.rotation;
  elements.push_back(added);
  return added;
}

void TngElementSet::RemoveMatching(const TNG_ELEMENT& element) {
  for (auto it = elements.begin(); it != elements.end(); ++it)
    if (IsEqual(**it, element)) {
      delete *it;
      elements.erase(it);
      // The picture showed the set with this element in it, so it is dropped and Draw goes back to
      // the single shapes.
      sprite.Release();
      sprite.name.clear();
      return;
    }
}

TNG_ELEMENT* TngElementSet::GetElement(int32_t i) const {
  return i >= 0 && i < static_cast<int32_t>(elements.size()) ? elements[static_cast<size_t>(i)] : nullptr;
}

void TngElementSet::SetRotationStep(int32_t step) {
  if (!grid) return;
  const int32_t count = GetRotationCount();
  // Any step is wrapped into the grid's count: with 12 steps, 13 becomes 1 and the angle 30
  // degrees, and -1 becomes 11 and 330 degrees.
  rotationStep = Mod(step, count);
  SetAngle(static_cast<float>(rotationStep) / static_cast<float>(count) * 360.0f);
}

// Leaves rotationStep alone, so an angle set here directly does not change what IsEqual compares.
void TngElementSet::SetAngle(float degrees) {
  Rotation = degrees;
  UpdateElementPositions();
}

void TngElementSet::SetRotation(float degrees, bool viaState) {
  HOMItem::SetRotation(degrees, viaState);
  UpdateElementPositions();
}

void TngElementSet::UpdateElementPositions() {
  // Starts from the unturned offset each time, so repeated turns add up no rounding error. The
  // sign is negative because screen vectors turn against the sprite angle; Draw and HitTest turn
  // spriteOffset the same way.
  for (TNG_ELEMENT* element : elements) element->pos = pos + Turned(element->relPos, -Rotation);
}

void TngElementSet::SetPosition(const math::Vec2& topLeft, bool absolute) {
  HOMItem::SetPosition(topLeft, absolute);
  // Position is the top left corner and pos the centre: a corner at 0.3 with a size of 0.2 gives
  // 0.4. The base call comes first because it supplies Position.
  pos = Position + Size * 0.5f;
  UpdateElementPositions();
}

// Fits the box around the turned corners of the elements and makes its middle the new centre. The
// set's own Rotation is not taken into account, neither for the corners nor for the offsets, so
// the result fits a set at angle 0.
void TngElementSet::ComputeBounds() {
  if (!grid || elements.empty()) return;
  // Starts inside out, so that the first corner on the screen sets both ends.
  math::Vec2 lo(1.0f, 1.0f), hi(0.0f, 0.0f);
  const float count = static_cast<float>(GetRotationCount());
  for (const TNG_ELEMENT* element : elements) {
    if (!element->base) continue;
    const math::Vec2 half = element->base->GetSize() * 0.5f;
    const float radians = static_cast<float>(element->rotation) / count * 6.2831853f;
    for (const math::Vec2& corner : {math::Vec2(-half.x, -half.y), math::Vec2(half.x, -half.y),
                                     math::Vec2(-half.x, half.y), math::Vec2(half.x, half.y)}) {
      math::Vec2 turned = corner;
      RotateScreenVector(turned, radians);
      const math::Vec2 at = element->pos + turned;
      lo.x = std::min(lo.x, at.x);
      lo.y = std::min(lo.y, at.y);
      hi.x = std::max(hi.x, at.x);
      hi.y = std::max(hi.y, at.y);
    }
  }
  // Also catches a list in which no element has a base: lo and hi then keep their start values and
  // the set stays as it was.
  if (!(hi.x - lo.x > 0.0f && hi.y - lo.y > 0.0f)) return;
  Size = HomeSize = hi - lo;
  const math::Vec2 centre = (lo + hi) * 0.5f;
  // The picture is drawn at pos plus spriteOffset, so the offset gives up what the centre gains:
  // if pos goes from 0.5 to 0.55, the offset drops by 0.05. This needs the old pos and must come
  // before the next line.
  if (keepPictureAnchored) spriteOffset -= centre - pos;
  pos = centre;
  // The base class version is called on purpose: the set's own SetPosition would rebuild the
  // element positions from the old offsets, before the next line has taken the new ones.
  HOMItem::SetPosition(pos - Size * 0.5f, true);
  for (TNG_ELEMENT* element : elements) element->relPos = element->pos - pos;
}

void TngElementSet::ClearElements() {
  for (TNG_ELEMENT* element : elements) delete element;
  elements.clear();
  spriteOffset = math::Vec2(0.0f, 0.0f);
  sprite.Release();
  sprite.name.clear();
  pos = math::Vec2(0.5f, 0.5f);
  // Size is set before SetPosition, which works out the centre from it.
  Size = math::Vec2(0.1f, 0.1f);
  SetPosition(math::Vec2(0.4f, 0.4f), true);
}

void TngElementSet::SetImage(const std::string& name) {
  if (name.empty()) return;
  sprite.Load(name, {0.0f, 0.0f}, {1.0f, 1.0f}, false);
  if (!sprite.HasImage()) {
    LOG(MSG_ERROR) << "Cannot load image" << name;
    return;
  }
  sprite.GetImageSize(sprite.size, 1.0f);
}

void TngElementSet::Read(const platform::lua::Object& table) {
  if (!grid) return;
  SetImage(script::ReadString(table, "Image", {}));
  pos = script::ReadVec2(table, "Pos", math::Vec2(0.0f, 0.0f));
  spriteOffset = script::ReadVec2(table, "SpriteOffset", math::Vec2(0.0f, 0.0f));
  ComputeBounds();
}

void TngElementSet::Write(::WriteLua& writer) const {
  writer.WriteString("Image", sprite.name);
  writer.WriteVec2("Pos", pos);
  writer.WriteVec2("SpriteOffset", spriteOffset);
}

void TngElementSet::Draw(const math::Vec2& drawPos, const math::Vec2&, float) {
  if (!grid) return;
  // Subtracting the shift moves everything to where the room wants the item: with Position 0.3 and
  // drawPos 0.35, an element at 0.4 is drawn at 0.45.
  const math::Vec2 shift = DrawShift(drawPos);
  if (!sprite.HasImage() || highlighted) {
    for (TNG_ELEMENT* element : elements)
      if (element->base) element->base->Draw(element->pos - shift, colourIndex, element->rotation, Rotation);
    if (highlighted) dd::DdMan::Instance().AddBox2D(Position - shift, Position - shift + Size, 0xFFFF0000u);
    if (!sprite.HasImage()) return;
  }
  sprite.angle = Rotation;
  sprite.colour = highlighted ? 0x80FFFFFFu : 0xFFFFFFFFu;
  sprite.pos = pos + Turned(spriteOffset, -Rotation) - shift;
  sprite.DrawRotated();
}

bool TngElementSet::HitTest(const math::Vec2& point) {
  if (!IsVisible()) return false;
  // With a picture, its outline alone decides the hit and the elements below it are not asked.
  if (sprite.HasImage()) {
    sprite.pos = pos + Turned(spriteOffset, -Rotation);
    sprite.angle = Rotation;
    if (!sprite.mask) sprite.BuildMask();
    return sprite.mask ? sprite.HitTest(point, true, 0.0f) : sprite.HitTestBounds(point, true, 0.0f);
  }
  for (TNG_ELEMENT* element : elements)
    if (element->base && element->base->HitTest(point - element->pos, element->rotation, Rotation)) return true;
  return false;
}

// ==================================================================== piece

TngPiece::TngPiece(HOMRoom* owner, TngGrid* setGrid) : TngElementSet(owner, setGrid) {
  pos = math::Vec2(-1.0f, -1.0f);
}

// Does not go through the base class Read, since that would call ComputeBounds before the elements
// are in the list. Elements are appended to those already there.
void TngPiece::Read(const platform::lua::Object& table) {
  if (!grid) return;
  SetImage(script::ReadString(table, "Image", {}));
  pos = script::ReadVec2(table, "Pos", math::Vec2(0.0f, 0.0f));
  spriteOffset = script::ReadVec2(table, "SpriteOffset", math::Vec2(0.0f, 0.0f));
  const platform::lua::Object list = table.GetByName("Elements");
  const int count = list.IsTable() ? list.CountEntries() : 0;
  for (int i = 1; i <= count; ++i) {
    const platform::lua::Object entry = list.GetByIndex(i);
    if (!entry.IsTable()) continue;
    // Every later operation on an element needs its base.
    TngElementBase* base = grid->GetBase(script::ReadInt(entry, "Idx", 0));
    if (!base) {
      LOG(MSG_BADDATA) << "Tangram piece element " << i << " names no element base of the grid; dropped";
      continue;
    }
    TNG_ELEMENT* element = NewElement();
    element->base = base;
    element->relPos = script::ReadVec2(entry, "Pos", math::Vec2(0.0f, 0.0f));
    element->rotation = script::ReadInt(entry, "Rotation", 0);
    // ComputeBounds works from pos, so the file's offset is turned into a screen position first.
    element->pos = element->relPos + pos;
    elements.push_back(element);
  }
  ComputeBounds();
  // Taken after ComputeBounds, which may have moved the centre: with Pos 0.5 and a single element
  // 0.2 wide at offset 0.1, the box runs from 0.5 to 0.7 and home becomes 0.6.
  home = pos;
}

void TngPiece::Write(::WriteLua& writer) const {
  TngElementSet::Write(writer);
  writer.BeginTable("Elements");
  for (const TNG_ELEMENT* element : elements) {
    writer.BeginTable("");
    writer.WriteVec2("Pos", element->relPos);
    writer.WriteInt("Rotation", element->rotation);
    // The base is named by its place in the grid's list, so the number holds only as long as that
    // order does.
    writer.WriteInt("Idx", element->base ? element->base->index : 0);
    writer.EndTable(true);
  }
  writer.EndTable(true);
}

// Without exclusive, the first element hit is toggled and the walk ends. With it, the walk goes
// on, toggles each element under the point and deselects the others. The test uses angle 0, so it
// fits a set that is not turned.
void TngElementSet::ToggleElementsAt(const math::Vec2& point, bool exclusive) {
  for (TNG_ELEMENT* element : elements) {
    if (!element) continue;
    const bool hit = element->base && element->base->HitTest(point - element->pos, element->rotation, 0.0f);
    if (hit) {
      element->selected = !element->selected;
      if (!exclusive) return;
    } else if (exclusive) {
      element->selected = false;
    }
  }
}

void TngElementSet::NudgePicture(const math::Vec2& delta) {
  // The offset is stored unturned and Draw turns it with the set, so on a turned set the picture
  // moves along the turned axes.
  if (sprite.HasImage()) spriteOffset = spriteOffset + delta;
}

}  // namespace hom
