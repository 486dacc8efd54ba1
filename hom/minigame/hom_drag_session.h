#pragma once
// Drag sessions: minigames that move pieces by hand, and item states that
// can be dragged, do not read the pointer themselves. Each opens a session
// for its room (or for one item) in the process-wide registry, keeps the
// session's id and asks the registry once a frame per pointer what that
// pointer does: nothing, pressed on a piece, started dragging it, dragging,
// dropped it or clicked it. The session does the hit testing (through the
// room's hover items), the press-versus-drag decision (a time and a distance
// threshold), the grab offset, the cuts (a hidden or busy piece, a cursor
// lock, an item on the cursor, a panel taking the input, the room no longer
// on top) and the drag sounds, so every kind drags the same way with the
// mouse and with touch.
//
// A session works in one of three modes, from the policy object: 0 the mouse
// with hover (a press counts on the piece the pointer rested on), 1 the
// mouse dragging (the piece under the held button), 2 touch (eleven
// pointers). A pick filter may refuse pieces; a refused piece is not
// offered again until the pointer's refusal countdown runs out.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "core/counter.h"
#include "core/vec.h"
#include "hom/core/hom_types.h"

namespace hom {

class HOMDragSession {
 public:
  static constexpr int32_t kPointers = 11;
  static constexpr float kRefusalSeconds = 0.5f;

  // The modes.
  enum Mode : int32_t { kMouseHover = 0, kMouseDrag = 1, kTouch = 2 };

  HOMDragSession(int32_t sessionId, HOMRoom* owner, HOMItem* only, bool fixed, int32_t sessionMode);

  struct Pointer {
    HOMItem* dragged = nullptr;
    // Under the pointer: the piece a press would take.
    HOMItem* candidate = nullptr;
    // Refused by the pick filter until the countdown runs out.
    HOMItem* refused = nullptr;
    math::Vec2 pressPosition;
    // The piece's position minus the press position.
    math::Vec2 grabOffset;
    math::Vec2 startPosition;
    // The pointer on the screen at the last update.
    math::Vec2 position;
    float pressTime = 0.0f;
    bool pressed = false;
    bool hover = false;
    // Cut: the next update reports the drop (or nothing) and starts afresh.
    bool blocked = false;
    // The dragged piece went away; the next update reports its drop.
    bool dropped = false;
    bool previousButton = false;
    math::Counter refusal{kRefusalSeconds, kRefusalSeconds};

    // Forgets the pieces, the press and the flags.
    void Clear();
    bool IsActive() const { return dragged || pressed || dropped; }
  };

  int32_t id;
  HOMRoom* room;
  // Only this item can be dragged: an item state's session, or a kind that
  // drags one piece.
  HOMItem* item;
  // Pieces are picked by the room's hover item in every mode.
  bool fixedPick;
  // While off the session reports no drag offsets.
  bool enabled = true;
  int32_t mode;
  Pointer pointers[kPointers];
  int32_t pointerCount;

  void ClearPointers();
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
  // Update flags: report the raw pointer position instead of the piece's;
  // pick up with one click and put down with the next.
  static constexpr int32_t kRawPosition = 1;
  static constexpr int32_t kClickToPick = 4;
  // A press becomes a drag after this far (screen pixels) or this long.
  static constexpr float kDragPixels = 4.0f;
  static constexpr float kDragSeconds = 0.5f;

  // Whether a piece may be picked up.
  using PickFilter = bool (*)(HOMItem* item, HOMMinigameBase* minigame);
  using Visitor = void (*)(HOMDragSession* session, intptr_t value);

  static DragSessionRegistry& Instance();

  // A session for the room's items, or for one item of its room; 0 without
  // the room (or item). Every other session's pointers are cut first, but
  // those of the item sessions of the same room.
  int32_t StartSession(HOMRoom* room, bool fixedPick);
  int32_t StartItemSession(HOMItem* item, bool fixedPick);
  // What the pointer does this frame: the answer (kUnknown for an id not in
  // the registry), where (the piece's place, the pointer plus the grab
  // offset, or the raw pointer with kRawPosition; room coordinates) and the
  // piece concerned. Only pointer 0 answers unless the session is in touch
  // mode.
  int32_t UpdateSession(int32_t id, math::Vec2& position, HOMItem*& item, int32_t flags, PickFilter filter = nullptr,
                        HOMMinigameBase* minigame = nullptr, int32_t pointer = 0);
  // The pointer holds the item from now on, the offset being the item's
  // place minus the pointer's.
  void BeginDrag(int32_t id, HOMItem* item, float offsetX, float offsetY, int32_t pointer);
  // Forgets every pointer's pieces and press.
  void ResetSession(int32_t id);
  void SetSessionEnabled(int32_t id, bool value);
  bool IsPointerActive(int32_t pointer) const;
  bool IsAnyActive() const;
  // A press or a drag of the session was cut and not yet reported.
  bool IsBlocked(int32_t id) const;
  // How far the pointer dragging the item moved since its session last
  // looked (the item's own drag position when its state drags it); only
  // while the pointer is inside the window or the window fills the screen.
  bool GetDragDelta(const HOMItem* item, math::Vec2& out) const;

  // Erases and deletes the session, after the walk when one runs.
  void Remove(int32_t id);
  // Calls the visitor for each session; a walk started inside a walk is
  // refused.
  void ForEach(Visitor visitor, intptr_t value);
  // Listens for rooms released, items destroyed or taken out of their room,
  // and panels taking the input; Unsubscribe stops it and deletes every
  // session.
  void Subscribe();
  void Unsubscribe();
  bool IsSubscribed() const { return subscribed_; }
  void DeleteAll();

  HOMDragSession* Find(int32_t id) const;
  size_t Count() const { return sessions_.size(); }

  // The event handlers (also reached by the tests through the events).
  void OnRoomReleased(HOMRoom* room);
  void OnItemGone(HOMItem* item);
  void OnInputTaken();

 private:
  DragSessionRegistry() = default;
  int32_t AddSession(HOMRoom* room, HOMItem* item, bool fixedPick);
  int32_t UpdatePressDrag(HOMDragSession& session, int32_t index, math::Vec2& position, HOMItem*& item,
                          PickFilter filter, HOMMinigameBase* minigame);
  int32_t UpdateClickToPick(HOMDragSession& session, math::Vec2& position, HOMItem*& item, PickFilter filter,
                            HOMMinigameBase* minigame);
  // The session's piece (or the dragged one) can no longer be dragged, or
  // something else holds the pointer.
  static bool IsCut(const HOMDragSession& session, const HOMDragSession::Pointer& p);
  // The session's room takes the pointer (nothing stacked over it); the
  // click-to-pick style asks without the room opened above.
  static bool IsOnTop(const HOMDragSession& session, bool aboveCounts);
  static bool IsSwitchingRooms(const HOMDragSession& session);
  static HOMItem* HoverItem(const HOMDragSession& session, int32_t index);
  static HOMItem* HeldPointerItem(const HOMDragSession& session, int32_t index);
  static bool PickTest(HOMDragSession::Pointer& p, HOMItem* item, PickFilter filter, HOMMinigameBase* minigame);
  static void Press(HOMDragSession::Pointer& p, HOMItem* item, const math::Vec2& position);

  std::map<int32_t, std::unique_ptr<HOMDragSession>> sessions_;
  std::vector<int32_t> pendingRemovals_;
  int32_t counter_ = 0;
  bool walking_ = false;
  bool subscribed_ = false;
};

}  // namespace hom
