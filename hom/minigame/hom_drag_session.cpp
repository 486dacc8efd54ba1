/*
 * Turns raw pointer positions and button states into drag events for rooms and single items.
 * Sessions are kept by id, and each holds its pointers' progress from candidate to press to drag.
 * UpdateSession is polled per pointer and hands over to one of two state machines, one for holding
 * the button and one for clicking to pick up and clicking again to drop. Interruptions from
 * outside mostly just set a pointer's blocked flag, and the next update then reports the drop and
 * clears the pointer. Rooms and items that go away are wiped from the sessions at once, so that no
 * pointer to them is kept.
 */
#include "hom/minigame/hom_drag_session.h"

#include <algorithm>

#include "app/input_mouse.h"
#include "app/window_handler.h"
#include "base/log.h"
#include "core/screen_metrics.h"
#include "core/timer.h"
#include "hom/audio/hom_audio_manager.h"
#include "hom/core/hom_interaction_manager.h"
#include "hom/core/hom_sys_opt.h"
#include "hom/data/sound_data.h"
#include "hom/play/hom_progress_services.h"
#include "hom/play/hom_state_services.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/item/hom_item_registry.h"
#include "hom/play/item/hom_item_room.h"
#include "hom/play/item/hom_item_state.h"
#include "hom/play/room/hom_room.h"
#include "hom/play/room/hom_room_cache.h"
#include "ui/ui_manager.h"

namespace hom {

namespace {

using Registry = DragSessionRegistry;

// The interaction manager's lock classes that stop every drag.
constexpr int32_t kDragLockA = 6;
constexpr int32_t kDragLockB = 1;

float Now() { return util::Timer::Instance().GetTotalTime(); }
float FrameTime() { return util::Timer::Instance().GetFrameDelta(); }

// Pressing and dragging leave the event at -1 and stay silent, as does a drop whose item has gone.
void PlayDragSound(HOMItem* item, int32_t state) {
  if (!item) return;
  int32_t event = -1;
  if (state == Registry::kDragBegan) event = kDragStart;
  if (state == Registry::kDropped) event = kDragRelease;
  if (state == Registry::kClicked) event = kDragClick;
  // Only the item's own sounds: a drag has no generic one.
  if (event >= 0) HOMAudioManager::Instance().PlayItemEvent(item, event, true);
}

// Read once when a session is created, so a change of input policy affects only sessions started
// later.
int32_t SessionMode() {
  HOMSysOpt* policy = HOMSysOpt::Instance();
  if (!policy) return HOMDragSession::kMouseHover;
  if (policy->IsTouchInput()) return HOMDragSession::kTouch;
  return policy->UsesMouseDragSessions() ? HOMDragSession::kMouseDrag : HOMDragSession::kMouseHover;
}

void OnRoomReleasedEvent(HOMRoom* room, void*, intptr_t) { Registry::Instance().OnRoomReleased(room); }
void OnItemGoneEvent(HOMItem* item, void*, intptr_t) { Registry::Instance().OnItemGone(item); }
void OnInputTakenEvent(ui::UIManager*, void*, intptr_t) { Registry::Instance().OnInputTaken(); }

}  // namespace

// ---- the session

HOMDragSession::HOMDragSession(int32_t sessionId, HOMRoom* owner, HOMItem* only, bool fixed, int32_t sessionMode)
    : id(sessionId),
      room(owner),
      item(only),
      fixedPick(fixed),
      mode(sessionMode),
      pointerCount(sessionMode == kTouch ? kPointers : 1) {}

// The positions, grabOffset and previousButton survive on purpose: click-to-pick needs the last
// button state to notice a release after a clear.
void HOMDragSession::Pointer::Clear() {
  dragged = nullptr;
  candidate = nullptr;
  refused = nullptr;
  pressed = false;
  hover = false;
  blocked = false;
  dropped = false;
}

void HOMDragSession::ClearPointers() {
  for (Pointer& p : pointers) p.Clear();
}

// ---- the registry

DragSessionRegistry& DragSessionRegistry::Instance() {
  static DragSessionRegistry registry;
  return registry;
}

int32_t DragSessionRegistry::AddSession(HOMRoom* room, HOMItem* item, bool fixedPick) {
  // A new session cuts every drag but those of the same room's item
  // sessions, which drag the room's own items beside it.
  for (auto& entry : sessions_) {
    HOMDragSession& other = *entry.second;
    if (other.item && other.room == room) continue;
    // The dragged item is kept, so the session's next update can still report the drop. A new
    // session in room A cuts another whole-room session of A and everything in room B, but leaves
    // the item sessions of A running.
    for (HOMDragSession::Pointer& p : other.pointers) p.blocked = true;
  }
  const int32_t id = ++counter_;
  sessions_[id] = std::make_unique<HOMDragSession>(id, room, item, fixedPick, SessionMode());
  return id;
}

// An answer of 0 means that no session was started.
int32_t DragSessionRegistry::StartSession(HOMRoom* room, bool fixedPick) {
  if (!room) return 0;
  return AddSession(room, nullptr, fixedPick);
}

int32_t DragSessionRegistry::StartItemSession(HOMItem* item, bool fixedPick) {
  if (!item || !item->Room) return 0;
  return AddSession(item->Room, item, fixedPick);
}

HOMDragSession* DragSessionRegistry::Find(int32_t id) const {
  auto found = sessions_.find(id);
  return found == sessions_.end() ? nullptr : found->second.get();
}

// During a walk the id is only noted, once, because erasing would invalidate the iterator ForEach
// stands on. Until the walk ends, Find still returns the session.
void DragSessionRegistry::Remove(int32_t id) {
  if (walking_) {
    if (std::find(pendingRemovals_.begin(), pendingRemovals_.end(), id) == pendingRemovals_.end())
      pendingRemovals_.push_back(id);
    return;
  }
  sessions_.erase(id);
}

// Walks do not nest, as the inner one would clear walking_ and apply removals under the outer one.
// Removals asked for by the visitor are carried out after the loop.
void DragSessionRegistry::ForEach(Visitor visitor, intptr_t value) {
  if (sessions_.empty() || !visitor) return;
  if (walking_) {
    LOG(MSG_ERROR) << "Drag sessions: a walk over the sessions was started inside another and is refused";
    return;
  }
  walking_ = true;
  for (auto& entry : sessions_) visitor(entry.second.get(), value);
  walking_ = false;
  std::vector<int32_t> removals;
  removals.swap(pendingRemovals_);
  for (int32_t id : removals) sessions_.erase(id);
}

void DragSessionRegistry::DeleteAll() {
  if (walking_) {
    for (auto& entry : sessions_) Remove(entry.first);
    return;
  }
  sessions_.clear();
  pendingRemovals_.clear();
}

// Forgets the drag without a kDropped report, so a caller that has to put a carried item back must
// do it itself.
void DragSessionRegistry::ResetSession(int32_t id) {
  if (HOMDragSession* session = Find(id)) session->ClearPointers();
}

// A disabled session is passed over by GetDragDelta; UpdateSession runs regardless of the flag.
void DragSessionRegistry::SetSessionEnabled(int32_t id, bool value) {
  if (HOMDragSession* session = Find(id)) session->enabled = value;
}

// A pointer merely hovering over a candidate does not count; it must have pressed or be dragging.
bool DragSessionRegistry::IsPointerActive(int32_t pointer) const {
  if (pointer < 0 || pointer >= HOMDragSession::kPointers) return false;
  for (const auto& entry : sessions_) {
    const HOMDragSession::Pointer& p = entry.second->pointers[pointer];
    if (p.dragged || p.pressed) return true;
  }
  return false;
}

bool DragSessionRegistry::IsAnyActive() const {
  for (int32_t i = 0; i < HOMDragSession::kPointers; ++i)
    if (IsPointerActive(i)) return true;
  return false;
}

bool DragSessionRegistry::IsBlocked(int32_t id) const {
  const HOMDragSession* session = Find(id);
  if (!session) return false;
  for (const HOMDragSession::Pointer& p : session->pointers)
    if (p.blocked && p.IsActive()) return true;
  return false;
}

// Gives how far the pointer has moved since the session's last update, so drawing can keep up with
// it between updates. With a stored x of 0.40 and the mouse now at 0.43, out.x is 0.03. When the
// answer is false, out is zero.
bool DragSessionRegistry::GetDragDelta(const HOMItem* item, math::Vec2& out) const {
  out = math::Vec2();
  if (!item) return false;
  const WindowHandler* handler = WindowHandler::Current();
  if (!handler || (!handler->IsMouseInside() && !handler->IsFullscreen())) return false;
  // An item state that drags its item keeps its own account of the pointer.
  if (item->State && item->State->info && item->State->canDrag) {
    out = item->State->GetPointerDelta();
    return true;
  }
  input::Mouse& mouse = input::Mouse::Instance();
  for (const auto& entry : sessions_) {
    const HOMDragSession& session = *entry.second;
    if (!session.enabled) continue;
    for (int32_t i = 0; i < session.pointerCount; ++i) {
      const HOMDragSession::Pointer& p = session.pointers[i];
      if (p.dragged != item) continue;
      out = mouse.GetPosition(i) - p.position;
      return true;
    }
  }
  return false;
}

// Starts a drag directly, past the pick filter and the hold or distance threshold. In a
// press-and-hold session the button has to be down at the next update, or that update reports a
// drop at once.
void DragSessionRegistry::BeginDrag(int32_t id, HOMItem* item, float offsetX, float offsetY, int32_t pointer) {
  HOMDragSession* session = Find(id);
  if (!session || !item || pointer < 0 || pointer >= session->pointerCount) return;
  HOMDragSession::Pointer& p = session->pointers[pointer];
  const math::Vec2 screen = input::Mouse::Instance().GetPosition(pointer);
  p.dragged = p.candidate = item;
  p.pressPosition = ItemRooms().ToRoomPoint(session->room, screen);
  // The pointer's place as the updates keep it, on the screen: the drawing
  // offset is measured from there before the first update.
  p.position = screen;
  p.grabOffset = {offsetX, offsetY};
  p.pressTime = Now();
  p.pressed = true;
}

// ---- the cleanup

void DragSessionRegistry::Subscribe() {
  // Keeps a second call from registering the handlers twice.
  if (subscribed_) return;
  subscribed_ = true;
  HOMRoomCache::Instance().Subscribe(this, &OnRoomReleasedEvent, 0);
  HOMItemRegistry& items = HOMItemRegistry::Instance();
  items.GetEvent(HOMItemRegistry::kDestroyed).Subscribe(this, &OnItemGoneEvent, 0);
  items.GetEvent(HOMItemRegistry::kRemoved).Subscribe(this, &OnItemGoneEvent, 0);
  ui::UIManager::Instance().inputEvent.Subscribe(this, &OnInputTakenEvent, 0);
}

void DragSessionRegistry::Unsubscribe() {
  if (subscribed_) {
    subscribed_ = false;
    HOMRoomCache::Instance().Unsubscribe(this);
    HOMItemRegistry& items = HOMItemRegistry::Instance();
    items.GetEvent(HOMItemRegistry::kDestroyed).Unsubscribe(this);
    items.GetEvent(HOMItemRegistry::kRemoved).Unsubscribe(this);
    // During shutdown the UI manager may already be gone, and then its Instance must not be used.
    if (ui::UIManagerAlive) ui::UIManager::Instance().inputEvent.Unsubscribe(this);
  }
  DeleteAll();
}

// The ids are collected first because Remove erases at once outside a walk, which would break this
// loop. The pointers are cleared here, since inside a walk the session itself lives on for a
// while.
void DragSessionRegistry::OnRoomReleased(HOMRoom* room) {
  std::vector<int32_t> gone;
  for (auto& entry : sessions_) {
    if (entry.second->room != room) continue;
    entry.second->ClearPointers();
    gone.push_back(entry.first);
  }
  for (int32_t id : gone) Remove(id);
}

void DragSessionRegistry::OnItemGone(HOMItem* item) {
  if (!item) return;
  std::vector<int32_t> gone;
  for (auto& entry : sessions_) {
    HOMDragSession& session = *entry.second;
    // A session made for this one item has no purpose without it and ends, with no drop reported.
    if (session.item == item) {
      session.ClearPointers();
      gone.push_back(entry.first);
      continue;
    }
    for (HOMDragSession::Pointer& p : session.pointers) {
      if (p.dragged == item) {
        // The drop is reported on the next update, without the item.
        p.dragged = nullptr;
        p.dropped = true;
        p.blocked = true;
      }
      if (p.candidate == item) {
        p.candidate = nullptr;
        // A press on the vanished item becomes a hover, so the button still being down is not
        // taken for a press on whatever lies beneath.
        p.hover = p.hover || p.pressed;
        p.pressed = false;
      }
      if (p.refused == item) p.refused = nullptr;
    }
  }
  for (int32_t id : gone) Remove(id);
}

// Drags in progress are reported as dropped by their next update; idle pointers are just cleared
// by it.
void DragSessionRegistry::OnInputTaken() {
  for (auto& entry : sessions_)
    for (HOMDragSession::Pointer& p : entry.second->pointers) p.blocked = true;
}

// ---- the questions of an update

bool DragSessionRegistry::IsCut(const HOMDragSession& session, const HOMDragSession::Pointer& p) {
  // An item session is cut when its own item is hidden, inactive or busy, even with nothing
  // dragged yet. A room session looks only at the item being dragged, if there is one.
  const HOMItem* item = session.item ? session.item : p.dragged;
  if (item && (!item->IsVisible() || !item->Active || item->HasBlockingAction())) return true;
  const HOMInteractionManager& locks = HOMInteractionManager::Instance();
  if (locks.IsLocked(kDragLockA) || locks.IsLocked(kDragLockB)) return true;
  return HOMProgressServices::Get().HeldItem() != nullptr;
}

bool DragSessionRegistry::IsOnTop(const HOMDragSession& session, bool aboveCounts) {
  // Holding the button passes aboveCounts, so a linked room on top that lets input through does
  // not interrupt it; click-to-pick demands that the session's room itself is on top.
  HOMRoomCache& cache = HOMRoomCache::Instance();
  HOMGameState* owner = cache.GetOwner(session.room);
  // A room no game state holds (a minigame's own, a tool's) is always on top.
  if (!owner) return true;
  HOMRoom* top = cache.GetTopRoom(owner);
  if (top == session.room) return true;
  if (!aboveCounts) return false;
  HOMRoom* above = session.room->GetLinkedRoomAbove();
  return above && above == top && above->PassesInput();
}

bool DragSessionRegistry::IsSwitchingRooms(const HOMDragSession& session) {
  HOMGameState* owner = HOMRoomCache::Instance().GetOwner(session.room);
  return owner && HOMStateServices::Get().IsSwitchingRooms(owner);
}

HOMItem* DragSessionRegistry::HoverItem(const HOMDragSession& session, int32_t index) {
  return session.room->GetHoveredItemAt(index);
}

HOMItem* DragSessionRegistry::HeldPointerItem(const HOMDragSession& session, int32_t index) {
  return session.room->GetTouchItem(index);
}

bool DragSessionRegistry::PickTest(HOMDragSession::Pointer& p, HOMItem* item, PickFilter filter,
                                   HOMMinigameBase* minigame) {
  // The last refused item is remembered so that the filter is not asked again on every update.
  // Only one is kept: a refusal of another item replaces it.
  if (!item || item == p.refused) return false;
  if (!filter || filter(item, minigame)) return true;
  p.refused = item;
  return false;
}

void DragSessionRegistry::Press(HOMDragSession::Pointer& p, HOMItem* item, const math::Vec2& position) {
  p.pressPosition = position;
  p.candidate = item;
  // The offset keeps the item from jumping to the pointer. Grabbed at x 0.46 while standing at
  // 0.50, it has an offset of 0.04, and a pointer at 0.60 later puts it at 0.64.
  p.grabOffset = item->GetWorldPosition(true) - position;
  p.pressTime = Now();
  p.pressed = true;
}

// ---- the update

int32_t DragSessionRegistry::UpdateSession(int32_t id, math::Vec2& position, HOMItem*& item, int32_t flags,
                                           PickFilter filter, HOMMinigameBase* minigame, int32_t pointer) {
  // The early returns below null the item but leave position as the caller passed it.
  item = nullptr;
  HOMDragSession* session = Find(id);
  if (!session) return kUnknown;
  if (pointer < 0 || pointer >= HOMDragSession::kPointers) return kNothing;
  HOMDragSession::Pointer& p = session->pointers[pointer];
  // A refusal lasts until this timer runs out, after which the filter is asked anew and an item
  // that has become pickable can be taken. The timer advances by a frame per call, so it keeps
  // true time only with one update per pointer and frame.
  p.refusal.Tick(FrameTime());
  if (p.refusal.IsExpired()) {
    p.refusal.Restart();
    p.refused = nullptr;
  }
  int32_t state = kNothing;
  if (flags & kClickToPick) {
    if (pointer != 0) return kNothing;
    state = UpdateClickToPick(*session, position, item, filter, minigame);
  } else {
    // The mouse modes answer for the first pointer only.
    if (pointer >= session->pointerCount) return kNothing;
    state = UpdatePressDrag(*session, pointer, position, item, filter, minigame);
  }
  // Replaces the result with the bare pointer position, without the grab offset.
  if (flags & kRawPosition) position = ItemRooms().ToRoomPoint(session->room, p.position);
  PlayDragSound(item, state);
  return state;
}

// The order of the tests matters: a cut comes before everything, then a covered room, then the
// released button, and only then the drag, the pick and the press. A pointer held still over an
// item thus goes from candidate to kPressed to kDragBegan to kDragging, and a release gives
// kClicked or kDropped depending on how far it got.
int32_t DragSessionRegistry::UpdatePressDrag(HOMDragSession& session, int32_t index, math::Vec2& position,
                                             HOMItem*& item, PickFilter filter, HOMMinigameBase* minigame) {
  HOMDragSession::Pointer& p = session.pointers[index];
  input::Mouse& mouse = input::Mouse::Instance();
  p.position = mouse.GetPosition(index);
  const math::Vec2 at = ItemRooms().ToRoomPoint(session.room, p.position);
  const bool button = mouse.GetPointer(index).buttons[0].down;
  position = at;
  item = nullptr;

  if (!p.blocked && IsCut(session, p)) p.blocked = true;
  if (p.blocked) {
    int32_t state = kNothing;
    // dropped stands in for a dragged item that was destroyed, so the caller still gets its
    // kDropped, with a null item.
    if (p.dragged || p.dropped) {
      state = kDropped;
      position = at + p.grabOffset;
      item = p.dragged;
    }
    // Only this pointer starts afresh: the others report their own cuts.
    p.Clear();
    // A button still held must be let go before the next press.
    p.hover = button;
    return state;
  }

  if (!IsOnTop(session, true)) {
    // The drop of a piece carried under a room that opened above comes on
    // the next update.
    if (p.dragged) p.blocked = true;
    // A press that had not yet become a drag is forgotten without a click.
    p.candidate = nullptr;
    p.hover = button;
    p.pressed = false;
    return kNothing;
  }

  const bool modeHover = session.mode == HOMDragSession::kMouseHover;
  if (!button) {
    if (p.dragged) {
      position = at + p.grabOffset;
      item = p.dragged;
      p.Clear();
      return kDropped;
    }
    HOMItem* released = (modeHover || session.fixedPick) ? HoverItem(session, index) : HeldPointerItem(session, index);
    // A click needs the release on the very item that was pressed, before the drag threshold. The
    // position given is where the press began, not where the button came up.
    if (released && released == p.candidate && p.pressed) {
      position = p.pressPosition;
      item = p.candidate;
      p.Clear();
      return kClicked;
    }
    // In hover mode the candidate is chosen while the button is up, so the item under the mouse is
    // already reported with kNothing and the next press can start on it at once.
    if (modeHover) {
      const bool wanted = released && (!session.item || released == session.item);
      p.candidate = wanted && PickTest(p, released, filter, minigame) ? released : nullptr;
    }
    p.hover = false;
    p.pressed = false;
    item = p.candidate;
    return kNothing;
  }

  if (p.dragged) {
    position = at + p.grabOffset;
    item = p.dragged;
    return kDragging;
  }

  // In hover mode without fixedPick, hover stays set here until the button is released, so a
  // button that went down over empty space and slides onto an item never presses it. In the other
  // cases it is cleared, and the next update may press the candidate found here.
  if (p.hover || !p.candidate) {
    p.candidate = IsSwitchingRooms(session) ? nullptr : HoverItem(session, index);
    p.hover = modeHover && !session.fixedPick;
    return kNothing;
  }

  if (p.pressed) {
    const float held = Now() - p.pressTime;
    const math::Vec2 d = at - p.pressPosition;
    // The threshold in pixels becomes a fraction of the screen width and serves both axes. Squares
    // are compared to avoid a root: a move of (0.003, 0.004) against a limit of 0.004 gives
    // 0.000025 > 0.000016 and starts the drag.
    const float limit = kDragPixels * util::ScreenMetrics::Instance().inverseWidth;
    int32_t state = kPressed;
    // Holding still for long enough also begins a drag, and the release after it is then a drop,
    // not a click.
    if (held > kDragSeconds || d.x * d.x + d.y * d.y > limit * limit) {
      p.dragged = p.candidate;
      p.startPosition = p.dragged->GetWorldPosition(true);
      p.pressed = false;
      state = kDragBegan;
    }
    position = at + p.grabOffset;
    if (!session.item || session.item == p.candidate) item = p.candidate;
    return state;
  }

  HOMItem* under = HoverItem(session, index);
  if (under && !PickTest(p, under, filter, minigame)) under = nullptr;
  // An item session outside hover mode asks the room about its own item directly, so the press
  // depends neither on the candidate nor on what HoverItem returned.
  if (!modeHover && session.item && session.room->IsHovered(session.item)) {
    Press(p, session.item, at);
    item = p.candidate;
    return kPressed;
  }
  // The item must have been the candidate already. For a fresh touch this means that the first
  // update finds the candidate and the second one reports kPressed.
  if (under && under == p.candidate && (!session.item || session.item == under)) {
    Press(p, under, at);
    item = p.candidate;
    return kPressed;
  }
  // The pointer has slid onto something else, which becomes the new candidate; in hover mode it
  // also has to wait for a release.
  p.candidate = under;
  p.hover = modeHover;
  return kNothing;
}

// Here a full click picks up and a second one drops, and in between the item follows with the
// button up. With the mouse over an item, a release gives kDragBegan, the updates after it
// kDragging, and the next release kDropped.
int32_t DragSessionRegistry::UpdateClickToPick(HOMDragSession& session, math::Vec2& position, HOMItem*& item,
                                               PickFilter filter, HOMMinigameBase* minigame) {
  HOMDragSession::Pointer& p = session.pointers[0];
  input::Mouse& mouse = input::Mouse::Instance();
  p.position = mouse.GetPosition(0);
  const math::Vec2 at = ItemRooms().ToRoomPoint(session.room, p.position);
  const bool button = mouse.GetPointer(0).buttons[0].down;
  // The release is an edge between two updates. It is noted before the cut and top-room tests, so
  // a release during an interruption is used up there and does not pick something later.
  const bool released = p.previousButton && !button;
  p.previousButton = button;
  position = at;
  item = nullptr;

  if (!p.blocked && IsCut(session, p)) p.blocked = true;
  if (p.blocked) {
    int32_t state = kNothing;
    if (p.dragged || p.dropped) {
      state = kDropped;
      position = at + p.grabOffset;
      item = p.dragged;
    }
    p.Clear();
    return state;
  }

  if (!IsOnTop(session, false)) {
    if (p.dragged) p.blocked = true;
    p.candidate = nullptr;
    return kNothing;
  }

  const bool modeHover = session.mode == HOMDragSession::kMouseHover;
  int32_t state = kNothing;
  // Has to come before the picking branch, or the release that ends a drag would start another.
  if (released && p.dragged) {
    position = at + p.grabOffset;
    item = p.dragged;
    p.Clear();
    return kDropped;
  }
  if (released) {
    HOMItem* under = HoverItem(session, 0);
    // With no settled candidate, the release only chooses one; picking it up takes a further
    // click.
    if (p.hover || !p.candidate) {
      p.candidate = under;
      p.hover = modeHover && !session.fixedPick;
    } else if (under && under == p.candidate && (!session.item || session.item == under)) {
      Press(p, under, at);
      p.dragged = under;
      p.startPosition = under->GetWorldPosition(true);
      position = at + p.grabOffset;
      state = kDragBegan;
    } else {
      // The click ended on a different item from the one hovered before. It becomes the candidate,
      // and hover keeps it from being reported until the next update without a release.
      p.candidate = under;
      p.hover = true;
    }
  } else if (p.dragged) {
    position = at + p.grabOffset;
    state = kDragging;
  } else {
    HOMItem* under = IsSwitchingRooms(session) ? nullptr : HoverItem(session, 0);
    // An item session ignores everything but its own item, and a recently refused item is skipped
    // without asking the filter again.
    if (under && ((session.item && session.item != under) || under == p.refused)) under = nullptr;
    if (under && filter && !filter(under, minigame)) {
      p.refused = under;
      under = nullptr;
    }
    p.candidate = under;
    p.hover = false;
  }
  // Outside a drag this names the item that a click would pick up, with the state still kNothing.
  if (!p.hover) item = p.dragged ? p.dragged : p.candidate;
  return state;
}

}  // namespace hom
