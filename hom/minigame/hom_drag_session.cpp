#include "hom/minigame/hom_drag_session.h"

#include "app/input_mouse.h"
#include "core/screen_metrics.h"
#include "core/timer.h"
#include "hom/audio/hom_audio_manager.h"
#include "hom/core/hom_interaction_manager.h"
#include "hom/data/sound_data.h"
#include "hom/play/hom_progress_services.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/item/hom_item_room.h"

namespace hom {

namespace {

// The interaction manager's lock classes that stop every drag.
constexpr int32_t kDragLockA = 6;
constexpr int32_t kDragLockB = 1;

float Now() { return util::Timer::Instance().GetTotalTime(); }

void PlayDragSound(HOMItem* item, int32_t state) {
  if (!item) return;
  int32_t event = -1;
  if (state == DragSessionRegistry::kDragBegan) event = kDragStart;
  if (state == DragSessionRegistry::kDropped) event = kDragRelease;
  if (state == DragSessionRegistry::kClicked) event = kDragClick;
  if (event >= 0) HOMAudioManager::Instance().PlayItemEvent(item, event, true);
}

// What a held item reports: the pointer's place plus the grab offset.
int32_t ReportHeld(const HOMDragSession::Pointer& p, int32_t state, math::Vec2& position, HOMItem*& item) {
  position = p.position + p.grabOffset;
  item = p.dragged;
  return state;
}

// A blocked session lets go of what it holds.
int32_t LetGo(HOMDragSession::Pointer& p, math::Vec2& position, HOMItem*& item) {
  const int32_t state =
      p.dragged ? ReportHeld(p, DragSessionRegistry::kDropped, position, item) : DragSessionRegistry::kNothing;
  p.Clear();
  return state;
}

}  // namespace

HOMDragSession::HOMDragSession(int32_t sessionId, HOMRoom* owner, HOMItem* only)
    : id(sessionId), room(owner), item(only) {}

void HOMDragSession::Pointer::Clear() {
  const bool button = previousButton;
  *this = Pointer();
  previousButton = button;
}

DragSessionRegistry& DragSessionRegistry::Instance() {
  static DragSessionRegistry registry;
  return registry;
}

int32_t DragSessionRegistry::StartSession(HOMItem* item, bool fixedPick) {
  (void)fixedPick;
  if (!item || !item->Room) return 0;
  // A new session cuts the drags of the other rooms' sessions.
  for (auto& entry : sessions_) {
    if (entry.second->room != item->Room) entry.second->pointer.blocked = true;
  }
  const int32_t id = ++counter_;
  sessions_[id] = std::make_unique<HOMDragSession>(id, item->Room, item);
  return id;
}

void DragSessionRegistry::Remove(int32_t id) { sessions_.erase(id); }

math::Vec2 DragSessionRegistry::GetItemOffset(const HOMItem* item) const {
  math::Vec2 offset(0.0f, 0.0f);
  if (!item) return offset;
  for (const auto& entry : sessions_)
    if (entry.second->item == item) offset += entry.second->itemOffset;
  return offset;
}

HOMDragSession* DragSessionRegistry::Find(int32_t id) const {
  auto found = sessions_.find(id);
  return found == sessions_.end() ? nullptr : found->second.get();
}

void DragSessionRegistry::CancelAll() {
  for (auto& entry : sessions_) {
    HOMDragSession::Pointer& p = entry.second->pointer;
    if (p.dragged || p.pressed) p.blocked = true;
  }
}

bool DragSessionRegistry::IsAnyActive() const {
  for (const auto& entry : sessions_) {
    if (entry.second->pointer.dragged || entry.second->pointer.pressed) return true;
  }
  return false;
}

bool DragSessionRegistry::IsBlocked(const HOMDragSession& session) const {
  const HOMItem* item = session.item ? session.item : session.pointer.dragged;
  if (item && (!item->IsVisible() || !item->Active || item->HasBlockingAction())) return true;
  const HOMInteractionManager& locks = HOMInteractionManager::Instance();
  if (locks.IsLocked(kDragLockA) || locks.IsLocked(kDragLockB)) return true;
  return HOMProgressServices::Get().HeldItem() != nullptr;
}

int32_t DragSessionRegistry::UpdateSession(int32_t id, math::Vec2& position, HOMItem*& item, int32_t flags,
                                           int32_t pointer) {
  item = nullptr;
  HOMDragSession* session = Find(id);
  if (!session) return kUnknown;
  // Only the mouse so far: other pointers have nothing to report.
  if (pointer != 0) return kNothing;
  const int32_t state = (flags & kClickToPick) ? UpdateClickToPick(*session, position, item)
                                               : UpdatePressDrag(*session, position, item);
  if (flags & kRawPosition) position = session->pointer.position;
  PlayDragSound(item, state);
  return state;
}

int32_t DragSessionRegistry::UpdatePressDrag(HOMDragSession& session, math::Vec2& position, HOMItem*& item) {
  HOMDragSession::Pointer& p = session.pointer;
  input::Mouse& mouse = input::Mouse::Instance();
  p.position = ItemRooms().ToRoomPoint(session.room, mouse.GetPosition(0));
  const bool button = mouse.GetPointer(0).buttons[0].down;
  position = p.position;

  if (!p.blocked && IsBlocked(session)) p.blocked = true;
  if (p.blocked) {
    // A button still held must be let go before the next press.
    p.previousButton = button;
    return LetGo(p, position, item);
  }

  int32_t state = kNothing;
  if (!button) {
    if (p.dragged) {
      state = ReportHeld(p, kDropped, position, item);
    } else if (p.pressed && p.candidate) {
      state = kClicked;
      position = p.pressPosition;
      item = p.candidate;
    }
    p.Clear();
  } else if (p.dragged) {
    state = ReportHeld(p, kDragging, position, item);
  } else if (p.pressed) {
    const float held = Now() - p.pressTime;
    const math::Vec2 d = p.position - p.pressPosition;
    const float limit = kDragPixels * util::ScreenMetrics::Instance().inverseWidth;
    if (held > kDragSeconds || d.x * d.x + d.y * d.y > limit * limit) {
      p.dragged = p.candidate;
      p.startPosition = p.dragged->GetWorldPosition(true);
      p.pressed = false;
      state = kDragBegan;
    } else {
      state = kPressed;
    }
    position = p.position + p.grabOffset;
    item = p.dragged ? p.dragged : p.candidate;
  } else if (!p.previousButton && session.item && ItemRooms().IsHovered(session.room, session.item)) {
    // A fresh press on the item; a button pressed elsewhere and moved onto
    // it picks nothing up.
    p.pressPosition = p.position;
    p.candidate = session.item;
    p.grabOffset = session.item->GetWorldPosition(true) - p.position;
    p.pressTime = Now();
    p.pressed = true;
    state = kPressed;
    item = session.item;
  }
  p.previousButton = button;
  return state;
}

int32_t DragSessionRegistry::UpdateClickToPick(HOMDragSession& session, math::Vec2& position, HOMItem*& item) {
  HOMDragSession::Pointer& p = session.pointer;
  input::Mouse& mouse = input::Mouse::Instance();
  p.position = ItemRooms().ToRoomPoint(session.room, mouse.GetPosition(0));
  const bool button = mouse.GetPointer(0).buttons[0].down;
  const bool released = p.previousButton && !button;
  p.previousButton = button;
  position = p.position;

  if (!p.blocked && IsBlocked(session)) p.blocked = true;
  if (p.blocked) return LetGo(p, position, item);
  if (released && p.dragged) {
    const int32_t state = ReportHeld(p, kDropped, position, item);
    p.Clear();
    return state;
  }
  if (released) {
    if (session.item && ItemRooms().IsHovered(session.room, session.item)) {
      p.pressPosition = p.position;
      p.grabOffset = session.item->GetWorldPosition(true) - p.position;
      p.pressTime = Now();
      p.dragged = p.candidate = session.item;
      p.startPosition = session.item->GetWorldPosition(true);
      return ReportHeld(p, kDragBegan, position, item);
    }
    return kNothing;
  }
  return p.dragged ? ReportHeld(p, kDragging, position, item) : kNothing;
}

}  // namespace hom
