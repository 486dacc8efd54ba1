/*
 * Turns the cursor's position and button state into particle emission. SetCursor leads to
 * SetEffect, which makes an effect for the cursor's record and moves the old one to the retired
 * list. Each Update compares position and button with those of the last one, passes the change to
 * the current effect as a press, release or move, and then ticks it. Retired effects are ticked
 * without emitting until they are empty.
 */
#include "hom/fx/hom_cursor_fx.h"

#include "anim/part2d_cache.h"
#include "anim/part2d_system.h"
#include "app/input_mouse.h"
#include "hom/data/presentation_data.h"

namespace hom {

namespace {

// An empty field yields null, which the effect treats as a system it does not have; "spark" would
// load "effects/spark.p2d".
part2d::Part2DSystem* Load(const std::string& field) {
  if (field.empty()) return nullptr;
  return part2d::Part2DCache::Instance().Acquire("effects/" + field + ".p2d");
}

}  // namespace

// ------------------------------------------------------------------ the particle effect

HOMCursorPart2D::HOMCursorPart2D(HOMCursorFXManager* manager, const CursorFXInfo* info)
    : HOMCursorFXObj(manager, info) {
  if (!info) return;
  systems[kIdle] = Load(info->idlePart);
  systems[kMove] = Load(info->movePart);
  systems[kDrag] = Load(info->dragPart);
  systems[kPress] = Load(info->mouseDownPart);
  systems[kRelease] = Load(info->mouseUpPart);
  systems[kBegin] = Load(info->beginPart);
  systems[kEnd] = Load(info->endPart);
}

HOMCursorPart2D::~HOMCursorPart2D() {
  // The systems came from the cache and go back to it; at exit the cache may already be gone.
  if (!part2d::Part2DCache::IsAlive()) return;
  for (part2d::Part2DSystem* system : systems) part2d::Part2DCache::Instance().Release(system);
}

void HOMCursorPart2D::Burst(System which, int32_t count, const math::Vec2& at) {
  part2d::Part2DSystem* system = Get(which);
  if (!system) return;
  // A count of 0 does not silence the burst but takes the SpawnOne path; leaving the part name
  // empty is what turns it off.
  if (count > 0) system->SpawnMany(count, at);
  else system->SpawnOne(at);
}

void HOMCursorPart2D::Emit(System which, float dt, const math::Vec2& at) {
  if (part2d::Part2DSystem* system = Get(which)) system->Emit(dt, at, {0.0f, 0.0f}, false);
}

void HOMCursorPart2D::Tick(float dt, bool emitting) {
  if (emitting) {
    const math::Vec2 at = manager->position;
    // Idle particles come only in frames without a press, release, move, begin or end, since each
    // of those sets busy.
    if (dragging && Get(kDrag)) Emit(kDrag, dt, at);
    else if (Get(kIdle) && !busy) Emit(kIdle, dt, at);
  }
  for (part2d::Part2DSystem* system : systems)
    if (system) system->Update(dt);
  // Events arrive before the tick, so busy covers just the frame they belong to.
  busy = false;
}

void HOMCursorPart2D::OnMove(float dt, const math::Vec2& from, const math::Vec2& to, bool drag) {
  (void)from;
  // With no drag system a drag leaves the move trail instead.
  Emit(drag && Get(kDrag) ? kDrag : kMove, dt, to);
  busy = true;
}

void HOMCursorPart2D::OnMouseDown(float dt, const math::Vec2& at) {
  (void)dt;
  Burst(kPress, info ? info->mouseDownCount : 0, at);
  busy = dragging = true;
}

void HOMCursorPart2D::OnMouseUp(float dt, const math::Vec2& at) {
  (void)dt;
  Burst(kRelease, info ? info->mouseUpCount : 0, at);
  busy = true;
  dragging = false;
}

void HOMCursorPart2D::Begin() {
  Burst(kBegin, info ? info->beginCount : 0, manager->position);
  busy = true;
}

void HOMCursorPart2D::End() {
  Burst(kEnd, info ? info->endCount : 0, manager->position);
  busy = true;
}

void HOMCursorPart2D::Render() {
  for (part2d::Part2DSystem* system : systems)
    if (system) system->Render({0.0f, 0.0f}, 1.0f);
}

bool HOMCursorPart2D::IsDone() const {
  // Missing systems are skipped, so an effect without any is done at once.
  for (part2d::Part2DSystem* system : systems)
    if (system && system->HasLiveParticles()) return false;
  return true;
}

// ------------------------------------------------------------------ the manager

HOMCursorFXManager::HOMCursorFXManager() = default;
HOMCursorFXManager::~HOMCursorFXManager() = default;

bool HOMCursorFXManager::IsButtonDown() const { return input::Mouse::Instance().GetPointer(0).buttons[0].down; }

void HOMCursorFXManager::Start() {
  // Only the reference point is set here. SetPosition has to come before the first Update, or the
  // gap between the two counts as a move.
  lastPosition = input::Mouse::Instance().GetPosition(0);
  buttonWasDown = false;
}

void HOMCursorFXManager::Stop() {
  // Effects are dropped at once, without their end bursts.
  current.reset();
  retired.clear();
}

HOMCursorFXObj* HOMCursorFXManager::CreateEffect(const CursorFXInfo* record) {
  return new HOMCursorPart2D(this, record);
}

HOMCursorFXObj* HOMCursorFXManager::SetEffect(const std::string& name) {
  // The name is kept even when no record matches. The result is then null, though the running
  // effect carries on.
  effectName = name;
  CursorFXData* table = CursorFXData::Instance();
  const CursorFXInfo* record = table && !name.empty() ? table->Find(name) : nullptr;
  if (!record) return nullptr;
  // Setting the same cursor again must not restart its effect or repeat the begin burst.
  if (current && current->info == record) return current.get();
  if (current) {
    // End has to run before the move, which leaves current empty.
    current->End();
    retired.push_back(std::move(current));
  }
  current.reset(CreateEffect(record));
  if (current) current->Begin();
  return current.get();
}

void HOMCursorFXManager::SetCursor(const CursorData* cursor) {
  if (cursor) SetEffect(cursor->name);
}

void HOMCursorFXManager::Update(float dt, bool visible) {
  (void)visible;
  const math::Vec2 d = position - lastPosition;
  // The squared distance is compared, so the threshold is about 0.0032: a step of 0.003 gives
  // 0.000009 and is ignored, 0.004 gives 0.000016 and counts.
  const bool moved = d.x * d.x + d.y * d.y > 0.00001f;
  const bool down = IsButtonDown();
  if (current) {
    if (down) {
      // A press or release takes the place of the move in its frame.
      if (!buttonWasDown) current->OnMouseDown(dt, position);
      else if (moved) current->OnMove(dt, lastPosition, position, true);
    } else {
      if (buttonWasDown) current->OnMouseUp(dt, position);
      else if (moved) current->OnMove(dt, lastPosition, position, false);
    }
    current->Tick(dt, true);
  }
  // Going backwards lets an entry be erased without skipping one not yet ticked.
  for (size_t i = retired.size(); i-- > 0;) {
    retired[i]->Tick(dt, false);
    if (retired[i]->IsDone()) retired.erase(retired.begin() + static_cast<std::ptrdiff_t>(i));
  }
  // Updated even with no current effect, so one set later does not see an old jump as a move.
  lastPosition = position;
  buttonWasDown = down;
}

void HOMCursorFXManager::DrawBehind(bool visible) {
  if (!visible) return;
  // Retired effects are drawn first, leaving the current one on top.
  for (auto& effect : retired) effect->Render();
  if (current) current->Render();
}

}  // namespace hom
