#pragma once
// hom::HOMItemState: an item's state machine over the records of the
// item-state table. The item owns it and makes it on first use (its record
// names a State, SET_STATE or its save data gives it one). A state sets the
// item's image, rotation and offset (animated from the previous state), what
// its clicks do, which action lists run when, which keyword conditions force
// another state, which room items ride along as children and a repeating
// timer. Requested changes wait for the item's next tick, so one tick can
// chain keyword set -> pending state -> Load.
//
// A state can make its item draggable: freely along x and/or y, along a
// path of the room's layout, or turned about its centre like a dial, and it
// can react to being shaken (hom_item_drag.cpp). Drags are polled from a
// drag session of the minigame framework, one per draggable state.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/counter.h"
#include "core/shake_detector.h"
#include "core/vec.h"
#include "hom/play/room/hom_layout.h"

namespace hom {

class HOMEffect;
class HOMItem;
class HOMRoom;
struct ItemStateInfo;

class HOMItemState {
 public:
  // A rotation that follows its target at a speed, the short way round.
  struct Turn {
    float current = 0.0f;
    float target = 0.0f;
    float speed = 180.0f;  // degrees per second
    // Advances toward the target; whether the angle moved.
    bool Advance(float dt);
  };

  explicit HOMItemState(HOMItem* owner);
  virtual ~HOMItemState();
  HOMItemState(const HOMItemState&) = delete;
  HOMItemState& operator=(const HOMItemState&) = delete;

  // ---- the virtual operations, in slot order
  virtual void Load(const ItemStateInfo* record);
  // Not immediate: loaded on the next tick.
  virtual void SetState(const std::string& name, bool immediate);
  virtual void Tick(float dt);
  virtual void DrawDebug(const math::Vec2& offset, float zoom);
  virtual void OnHover(bool on) { (void)on; }
  virtual void Click(const math::Vec2& point, bool primary);
  virtual void SetRotation(float angle);
  virtual void DrawExtras(const math::Vec2& offset, float zoom);
  virtual void Clear();
  virtual void AttachChildren(const std::vector<std::string>& names, bool detachPrevious);
  virtual void DetachChildren(const std::vector<std::string>& names);
  virtual void Rotate(float delta, bool absolute, bool linkRotation, bool linkRotatePos);
  // Moves the item toward the target point: along its path, turned as a
  // dial, or freely.
  virtual void DragUpdate(const math::Vec2& target);
  virtual void TickDrag(float dt);
  // A drag ended; with completion its actions and the room's drop handling
  // run. Whether a started drag ended.
  virtual bool EndDrag(bool complete);
  virtual math::Vec2 GetGrabOffset() const;

  // ---- the rest of the interface
  void SendSignal(const std::string& name);
  // "Name" or "Name[Previous]": the latter replays the change.
  void RestoreState(const std::string& saved);
  std::string GetSaveString() const;
  std::string GetStateName() const;
  std::string GetDebugText() const;

  bool IsCorrect() const;
  bool IsMinigameWrong() const;
  bool CanHint() const;
  bool IsDisableHint() const;
  bool AllowsMinigameClick() const;
  bool IsDisableCombination() const;
  bool HasCorrectVolume() const;
  int32_t GetCorrectVolumeIndex() const;
  bool IsPassive() const;
  bool IsClickable(bool primary) const;
  // The pointer that holds the item (pressed or dragging) is this item's.
  bool IsDragged() const;
  // The item's actions were flushed: the drag session goes and a dragged
  // item goes back to where its drag started.
  void CancelDrag();
  // The free drag's move, kept inside the screen, the room, the parent and
  // the constraining volume as the state asks.
  void MoveBy(const math::Vec2& delta);
  // Whether the item lies in layout volume n (1-based) of the drag layout.
  bool IsInVolume(int32_t n) const;
  bool IsInCorrectVolume(bool defaultValue) const;
  // The room's layout, or the layout of the minigame open on the room when
  // the state asks for that.
  HOMLayout* GetLayout() const;
  // -1, 0 or 1: the sense in which the dial has turned since the drag began.
  int32_t GetTurnDirection() const;
  math::Vec2 GetPointerDelta() const;

  // The item held by each pointer.
  static constexpr int32_t kPointers = 11;
  static HOMItem* GetDraggedItem(bool startedOnly, const HOMRoom* room, int32_t index);
  static bool IsSlotBusy(const HOMRoom* room, int32_t index);

  void WatchAnimationEnd(bool on);
  void OnItemAnimationFinished(HOMItem* sender);
  void SetPointerIndex(int32_t index) { pointerIndex = index; }

  // ---- the fields
  HOMItem* item;
  const ItemStateInfo* info = nullptr;
  const ItemStateInfo* previousInfo = nullptr;
  std::string pendingState;
  math::Vec2 moveFrom;
  math::Vec2 moveTo;
  math::Counter moveTimer{0.0f, -1.0f};
  Turn turn;
  bool changing = false;
  // The state that came back from the item's save record, until it loads:
  // that first load keeps the rotation (and, for a draggable state, the
  // position) the record brought back, where the player left a dial or a
  // dragged piece.
  const ItemStateInfo* restoredInfo = nullptr;
  bool keywordsDirty = false;
  bool dragging = false;
  bool pathDrag = false;
  bool rotateDrag = false;
  bool shakeEnabled = false;
  bool canDrag = false;
  bool pathJump = false;
  bool pathSnap = false;
  bool floatWhileDragged = false;
  bool stayOnTop = false;
  int32_t savedLayer = 0;
  bool clickDrag = false;
  std::string dragCursor;
  std::string rotateSound;
  std::string loopSound;
  std::string dragEffectName;
  bool effectAtCursor = false;
  float rotateMin = 0.0f;
  float rotateMax = 360.0f;
  float rotateSpeed = 1.0f;
  int32_t rotateSteps = 0;
  int32_t rotateDir = 0;
  bool rotateInvert = false;
  bool rotateSnap = false;
  int32_t volumeIndex = -1;
  bool hasVolume = false;
  bool keepOnScreen = true;
  bool keepInRoom = true;
  bool keepInParent = false;
  math::Counter timer{0.0f, -1.0f};
  bool timerLoop = false;
  bool timerPassive = false;
  bool watchingAnimation = false;
  bool animationPending = false;
  int32_t pointerIndex = 0;
  float turnDirection = 0.0f;
  float turnAccumulated = 0.0f;
  int32_t turnsSignalled = 0;
  HOMLayout::Path* currentPath = nullptr;
  HOMLayout::Path* firstPath = nullptr;
  math::Vec2 grabPoint;
  math::Vec2 dragStart;
  math::Vec2 grabOffset;
  float grabAngle = 0.0f;
  float dragTime = 0.0f;
  std::unique_ptr<math::ShakeDetector> shake;
  std::string shakeSound;
  std::string savedCursor;
  bool loopPlaying = false;
  HOMEffect* dragEffect = nullptr;
  int32_t dragSession = 0;
  math::Vec2 pointerPosition;

 private:
  void Grab(const math::Vec2& pointer);
  void BeginDrag(const math::Vec2& pointer);
  void RotateDrag(const math::Vec2& target);
  void PathDrag(const math::Vec2& target);
  // The angle with the range, direction-free rules of the dial applied.
  float ApplyRange(float angle) const;
  float SnapToRotationSteps(float angle) const;
  void AccumulateTurn(float delta);
  void UpdateShake(const math::Vec2& position);
  void RaiseForDrag(bool on);
  void StartDragEffect();
  void StopDragEffect(bool destroy);
  void RemoveDragSession();
  void ReleaseLoop();
  // Emptied when it holds this machine's item.
  void ReleaseSlot();
  static std::array<HOMItem*, kPointers>& Slots();

  void OnAnimationEnd();
  void ArmTimer();
  void OnTimer();
  void RunOnItem(const std::string& actions);
  // The room item of that name (the owner's room), or null.
  HOMItem* FindRoomItem(const std::string& name) const;
};

}  // namespace hom
