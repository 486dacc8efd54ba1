#include "hom/play/item/hom_item_softbody.h"

#include <algorithm>
#include <cmath>

#include "base/log.h"
#include "core/math_util.h"
#include "core/profiler.h"
#include "hom/data/effect_data.h"
#include "hom/play/item/hom_item_room.h"
#include "hom/play/room/hom_room.h"
#include "ui/fonts/font_manager.h"

namespace hom {

namespace {

// The body's first and last node where they rest, which the simulation
// never moves: a rope fitted while it swings keeps its true length. An
// empty body has none.
math::Vec2 RestFirst(const vfx::SFXSoftbody& body) {
  return body.restPositions.empty() ? math::Vec2() : body.restPositions.front();
}

math::Vec2 RestSpan(const vfx::SFXSoftbody& body) {
  if (body.restPositions.empty()) return math::Vec2();
  return body.restPositions.back() - body.restPositions.front();
}

bool Moved(const math::Vec2& a, const math::Vec2& b) {
  return std::fabs(a.x - b.x) > 0.00001f || std::fabs(a.y - b.y) > 0.00001f;
}

}  // namespace

// ---- soft body

HOMItemSoftbody::~HOMItemSoftbody() = default;

void HOMItemSoftbody::Init(const std::string& name, const std::string& image, int32_t x, int32_t y, int32_t width,
                           int32_t height, int32_t layerId, const std::string& param) {
  HOMItem::Init(name, image, x, y, width, height, layerId, param);
  SetImage(!param.empty() ? param : !image.empty() ? image : name);
}

void HOMItemSoftbody::SetImage(const std::string& name) {
  HOMItem::SetImage(name);
  SoftbodyData* table = SoftbodyData::Instance();
  info = table ? table->Find(name) : nullptr;
  if (!info) {
    LOG(MSG_BADDATA) << "Rope data " << name << " does not exist!!";
    return;
  }
  if (!softbody.Load(info->softbody, 0)) LOG(MSG_BADDATA) << "Cannot load softbody: " << info->softbody;
}

void HOMItemSoftbody::TickBody(float dt) {
  if (!Paused) softbody.Tick(dt);
  HOMItem::Tick(dt);
}

void HOMItemSoftbody::Tick(float dt) { TickBody(dt); }

void HOMItemSoftbody::PreDraw(const math::Vec2& /*offset*/, float /*zoom*/) { softbody.pos = GetWorldPosition(true); }

void HOMItemSoftbody::Draw(const math::Vec2& /*drawPos*/, const math::Vec2& offset, float zoom) {
  const math::Vec2 kept = softbody.pos;
  softbody.pos = GetWorldPosition(true);
  softbody.Render(offset, zoom);
  softbody.pos = kept;
}

bool HOMItemSoftbody::HitTest(const math::Vec2& point) {
  if (HasHotspot()) return HOMItem::HitTest(point);
  if (!Active || !Visible || TempInvisible) return false;
  const math::Vec2 kept = softbody.pos;
  softbody.pos = GetWorldPosition(true);
  const bool hit = softbody.Contains(Room ? ItemRooms().ToRoomPoint(Room, point) : point);
  softbody.pos = kept;
  return hit;
}

void HOMItemSoftbody::Click(const math::Vec2& point) {
  softbody.StartClickForces();
  HOMItem::Click(point);
}

void HOMItemSoftbody::DrawDebug(const math::Vec2& offset, float zoom, bool full) {
  HOMItem::DrawDebug(offset, zoom, full);
  softbody.DebugDraw(offset, zoom);
  FontManager::Printf((GetWorldPosition(true) - offset) * zoom, "a = %.3f", softbody.scaleXY.x);
}

// ---- rope

HOMItemRope::~HOMItemRope() = default;

void HOMItemRope::SetPosition(const math::Vec2& pos, bool absolute) {
  HOMItem::SetPosition(pos, absolute);
  dirty = true;
}

void HOMItemRope::SetUp() {
  setUp = true;
  lastStart = Position;
  if (!info || !Room) return;
  startItem = Room->FindItem(info->params.GetString("item1"));
  endItem = Room->FindItem(info->params.GetString("item2"));
  if (startItem && !endItem) {
    endItem = startItem;
    startItem = nullptr;
  }
  if (startItem)
    startItem->SetParent(this);
  else if (endItem)
    anchor = Position;
}

void HOMItemRope::Fit() {
  if (!setUp) SetUp();
  if (!endItem) return;
  const math::Vec2 start = startItem ? startItem->Position + startItem->Size * 0.5f : anchor;
  const math::Vec2 end = endItem->Position + endItem->Size * 0.5f;

  // Turned first, then stretched and placed with the turned body's own
  // numbers, so that its first node lands on the start point.
  float angle = 90.0f - math::DirectionAngleScreen(end, start);
  if (angle < 0.0f) angle += 360.0f;
  // Measured round the circle: a level rope reads 359.99 one time and 0.01
  // the next, which is no turn at all.
  float turn = std::fmod(std::fabs(angle - softbody.tilt), 360.0f);
  turn = std::min(turn, 360.0f - turn);
  if (turn > kTurnThreshold) softbody.SetTilt(angle, true);

  // A span without extent along one axis (a level or plumb rope) cannot
  // say its stretch there: the rope keeps its shape and takes the other's.
  const math::Vec2 span = RestSpan(softbody);
  const math::Vec2 gap = start - end;
  const float length = span.Length();
  const bool hasX = std::fabs(span.x) > length * 0.001f;
  const bool hasY = std::fabs(span.y) > length * 0.001f;
  math::Vec2 stretch = softbody.scaleXY;
  if (hasX) stretch.x = std::fabs(gap.x / span.x);
  if (hasY) stretch.y = std::fabs(gap.y / span.y);
  if (hasX && !hasY) stretch.y = stretch.x;
  if (hasY && !hasX) stretch.x = stretch.y;
  softbody.scaleXY = stretch;

  const math::Vec2 first = RestFirst(softbody);
  const math::Vec2 offset(first.x * softbody.scale * stretch.x, first.y * softbody.scale * stretch.y);
  if (startItem)
    SetPosition(startItem->Size * 0.5f - offset, false);
  else
    SetPosition(start - offset, true);
}

void HOMItemRope::Tick(float dt) {
  util::ProfilingScope scope("rope");
  if (info && info->alwaysUpdate) {
    Fit();
  } else {
    const math::Vec2 start = startItem ? startItem->GetWorldPosition(true) : math::Vec2();
    const math::Vec2 end = endItem ? endItem->GetWorldPosition(true) : math::Vec2();
    if (Moved(start, lastStart) || Moved(end, lastEnd)) {
      settle.Restart();
      dirty = true;
    }
    if (dirty) {
      settle.Tick(dt);
      if (settle.IsExpired()) {
        Fit();
        dirty = false;
      }
    }
    lastStart = start;
    lastEnd = end;
  }
  TickBody(dt);
}

}  // namespace hom
