/*
 * Shows a creature from a table record, either as an animated skeleton or as a single sprite, and
 * moves it between two points. Init picks the form, and Tick, Draw and HitTest branch on whether
 * biped is set. Without a record the item neither draws nor moves. Movement needs a start, by
 * StartMove or the record's MoveIdle, and also points that someone has set.
 */
#include "hom/play/item/hom_item_critter.h"

#include "core/math_util.h"
#include "hom/data/item_data.h"
#include "hom/play/item/hom_item_room.h"

namespace hom {

namespace {

// Channels are expected in 0..1, because the mask wraps larger values and does not clamp them.
// Fractions are cut off: 0.5 gives 127.
uint32_t PackArgb(float r, float g, float b, float a) {
  const auto c = [](float v) { return static_cast<uint32_t>(static_cast<int32_t>(v * 255.0f)) & 0xFFu; };
  return (c(a) << 24) | (c(r) << 16) | (c(g) << 8) | c(b);
}

}  // namespace

// ---- the table

HOMCritterData::HOMCritterData() : DesignTable("infos/critter.lua", "Critter") {
  Load();
  CloseState();
}

HOMCritterData* HOMCritterData::Instance() { return InstanceOf<HOMCritterData>(); }

void HOMCritterData::Load() {
  // The old records go first, so a repeated load replaces the table and does not add to it.
  GetRecords().DeleteAll();
  ForEachEntry([&](const script::LuaObject& e, int) {
    auto* c = new CritterData;
    c->Name = ReadText(e, "Name");
    c->IsBiped = ReadFlag(e, "IsBiped");
    c->IdleAnim = ReadText(e, "IdleAnim");
    c->MoveAnim = ReadText(e, "MoveAnim");
    c->MoveTime = script::ReadFloat(e, "MoveTime", 1.0f);
    c->Movement = ReadText(e, "Movement");
    c->StartPoint = script::ReadInt(e, "StartPoint", -1);
    c->OnClick = ReadText(e, "OnClick");
    c->MoveIdle = ReadFlag(e, "MoveIdle");
    c->AlignPath = ReadFlag(e, "AlignPath");
    // The key is copied before the record is handed over, so it does not depend on the record
    // afterwards.
    const std::string name = c->Name;
    Accept(name, c);
  });
}

// ---- the item

HOMItemCritter::~HOMItemCritter() = default;

void HOMItemCritter::Init(const std::string& name, const std::string& image, int32_t x, int32_t y, int32_t width,
                          int32_t height, int32_t layer, const std::string& param) {
  HOMItem::Init(name, image, x, y, width, height, layer, param);
  // Everything from an earlier Init is dropped first, so the early returns below leave an item
  // without a record and not one with stale pictures.
  critterData = nullptr;
  biped.reset();
  sprite.Release();
  if (param.empty() || ItemRooms().RoomTestRunning()) return;
  HOMCritterData* table = HOMCritterData::Instance();
  critterData = table ? table->Find(param) : nullptr;
  if (!critterData) return;
  if (critterData->IsBiped) {
    biped = std::make_unique<bones::BipedInstance>();
    biped->SetAnimation(critterData->IdleAnim);
    biped->LoadBoneImages();
    math::Vec2 low, high;
    biped->GetBounds(low, high);
    // The skeleton's bounds set the item's size, replacing the width and height passed in; the
    // sprite form does the same with its picture's size.
    Size = high - low;
    if (Info && Info->isActive) biped->additive = true;
  } else {
    // The parameter serves both as the record's name and as the picture's.
    sprite.Load(param, {0.0f, 0.0f}, {1.0f, 1.0f}, false);
    sprite.GetImageSize(Size, 1.0f);
  }
  // The time is set here, but the counter advances only in Tick once the critter may move.
  moveCounter.Start(critterData->MoveTime);
}

void HOMItemCritter::StartMove() {
  // A second call changes nothing; it does not restart the path.
  if (critterData && !moving) moving = true;
}

bool HOMItemCritter::HasMovePoints() const {
  const math::Vec2 unset(0.0f, 0.0f);
  // Only both points at (0, 0) count as unset, so a path may start or end at the origin.
  return !(fromPoint == unset && toPoint == unset);
}

void HOMItemCritter::Tick(float dt) {
  HOMItem::Tick(dt);
  if (!critterData) return;
  if (biped)
    biped->Update(dt);
  else
    sprite.Tick(dt);
  if (!moving && !critterData->MoveIdle) return;
  // Nobody chose the points: a move would only drag the critter into the
  // corner.
  if (!HasMovePoints()) return;
  moveCounter.Tick(dt);
  // From x 0.2 to 0.6, a progress of 0.25 puts the critter at 0.3.
  Position = fromPoint + (toPoint - fromPoint) * moveCounter.GetProgress();
  if (critterData->AlignPath) {
    heading.SetTarget(math::DirectionAngle(fromPoint, toPoint));
    heading.Tick(dt);
    Rotation = heading.current;
  }
}

void HOMItemCritter::Draw(const math::Vec2& drawPos, const math::Vec2& offset, float zoom) {
  if (!critterData) return;
  if (biped) {
    // The skeleton is placed by the middle of the item's top edge; HitTest uses the same point
    // without offset and zoom.
    biped->position = (Position + math::Vec2(Size.x * 0.5f, 0.0f) - offset) * zoom;
    biped->scale = zoom;
    biped->Render({0.0f, 0.0f});
    return;
  }
  const math::Vec2 savedPos = sprite.pos, savedSize = sprite.size;
  const uint32_t savedColour = sprite.colour;
  sprite.size = Size * zoom;
  sprite.angle = Rotation;
  sprite.colour = PackArgb(Color.x, Color.y, Color.z, Color.w * Alpha);
  // The sprite's position is its centre here, hence the added half size.
  sprite.pos = (drawPos - offset) * zoom + sprite.size * 0.5f;
  sprite.DrawRotated();
  sprite.pos = savedPos;
  sprite.size = savedSize;
  sprite.colour = savedColour;
}

bool HOMItemCritter::HitTest(const math::Vec2& point) {
  if (!HOMItem::HitTest(point)) return false;
  if (HasHotspot()) return true;
  // Without a record there is no shape to test, so the base test decides.
  if (!critterData) return true;
  const math::Vec2 p = Room ? ItemRooms().ToRoomPoint(Room, point) : point;
  if (biped) {
    const math::Vec2 savedPos = biped->position;
    const float savedScale = biped->scale;
    // The point is in room coordinates, so the skeleton is tested at room position and scale 1,
    // and its drawing placement is then restored.
    biped->position = Position + math::Vec2(Size.x * 0.5f, 0.0f);
    biped->scale = 1.0f;
    const bool hit = biped->PickBone(p, GetClickTolerance()) != nullptr;
    biped->position = savedPos;
    biped->scale = savedScale;
    return hit;
  }
  sprite.RebuildMask();
  // RebuildMask comes first for a mask that exists; a sprite without one gets it at the first test
  // that reaches this point.
  if (!sprite.mask) sprite.BuildMask();
  const math::Vec2 savedPos = sprite.pos, savedSize = sprite.size;
  sprite.size = Size;
  sprite.angle = Rotation;
  sprite.pos = Position + Size * 0.5f;
  const bool hit = sprite.HitTest(p, true, GetClickTolerance());
  sprite.pos = savedPos;
  sprite.size = savedSize;
  return hit;
}

}  // namespace hom
