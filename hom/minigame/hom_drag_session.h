#pragma once
// Drag sessions: kinds that move things by hand (and draggable item states)
// do not read the mouse themselves. Each opens a session in the process-wide
// registry, keeps its id and asks once per frame what the pointer does with
// it: nothing, pressed, started dragging, dragging, dropped or clicked. The
// session makes the press-versus-drag decision (a distance and a time
// threshold), keeps the grab offset, cuts a drag when the item can no longer
// be dragged, and plays the item's drag sounds.
//
// So far a session serves one item (the item states' sessions) with the
// mouse (pointer 0): pressed and dragged, or picked up by one click and put
// down by the next. Room-wide sessions with hover picking, touch pointers,
// pick filters and the registry's event cleanup come with the minigame
// kinds that drag pieces.

#include <cstdint>
#include <map>
#include <memory>

#include "core/vec.h"
#include "hom/core/hom_types.h"

namespace hom {

class HOMDragSession {
 public:
  HOMDragSession(int32_t sessionId, HOMRoom* owner, HOMItem* only);

  // One record per pointer; only pointer 0 is served so far.
  struct Pointer {
    HOMItem* dragged = nullptr;
    HOMItem* candidate = nullptr;
    math::Vec2 pressPosition;
    math::Vec2 grabOffset;
    math::Vec2 startPosition;
    math::Vec2 position;
    float pressTime = 0.0f;
    bool pressed = false;
    bool blocked = false;
    bool previousButton = false;
    void Clear();
  };

  int32_t id;
  HOMRoom* room;
  HOMItem* item;
  bool enabled = true;
  Pointer pointer;
  // How far the session shows its item away from the item's place while it
  // carries it without moving it; the item's drawing adds it.
  math::Vec2 itemOffset{0.0f, 0.0f};
};

class DragSessionRegistry {
 public:
  // Answers of UpdateSession.
  enum State : int32_t {
    kUnknown = -1,
    kNothing = 0,
    kPressed = 1,
    kDragBegan = 2,
    kDragging = 3,
    kDropped = 4,
    kClicked = 5,
  };
  // Update flags: report the raw pointer position instead of the dragged
  // item's; pick up with one click and put down with the next.
  static constexpr int32_t kRawPosition = 1;
  static constexpr int32_t kClickToPick = 4;

  static DragSessionRegistry& Instance();

  // A session for one item of a room; 0 without the item or its room.
  int32_t StartSession(HOMItem* item, bool fixedPick);
  void Remove(int32_t id);
  // What pointer does with the session's item this frame; position is the
  // pointer's room position (plus the grab offset unless kRawPosition), item
  // the item concerned.
  int32_t UpdateSession(int32_t id, math::Vec2& position, HOMItem*& item, int32_t flags, int32_t pointer);
  // Cuts every drag: the next update reports the drop.
  void CancelAll();
  bool IsAnyActive() const;
  // The sum of the offsets the sessions of the item show it at; zero when
  // none displaces it.
  math::Vec2 GetItemOffset(const HOMItem* item) const;
  HOMDragSession* Find(int32_t id) const;
  size_t Count() const { return sessions_.size(); }
  void DeleteAll() { sessions_.clear(); }

  // A press becomes a drag after this far (screen pixels) or this long.
  static constexpr float kDragPixels = 4.0f;
  static constexpr float kDragSeconds = 0.5f;

 private:
  DragSessionRegistry() = default;
  int32_t UpdatePressDrag(HOMDragSession& session, math::Vec2& position, HOMItem*& item);
  int32_t UpdateClickToPick(HOMDragSession& session, math::Vec2& position, HOMItem*& item);
  // The session's item can no longer be dragged: hidden, inactive, busy, or
  // something else holds the pointer.
  bool IsBlocked(const HOMDragSession& session) const;

  std::map<int32_t, std::unique_ptr<HOMDragSession>> sessions_;
  int32_t counter_ = 0;
};

}  // namespace hom
