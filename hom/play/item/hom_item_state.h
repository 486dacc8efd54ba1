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
// Dragging, shaking and rotating by the pointer read their settings here but
// are not driven yet: a state that can be dragged only answers IsClickable.

#include <cstdint>
#include <string>
#include <vector>

#include "core/counter.h"
#include "core/vec.h"

namespace hom {

class HOMItem;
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
  virtual void DrawDebug(const math::Vec2& offset, float zoom) {
    (void)offset;
    (void)zoom;
  }
  virtual void OnHover(bool on) { (void)on; }
  virtual void Click(const math::Vec2& point, bool primary);
  virtual void SetRotation(float angle);
  virtual void DrawExtras(const math::Vec2& offset, float zoom) {
    (void)offset;
    (void)zoom;
  }
  virtual void Clear();
  virtual void AttachChildren(const std::vector<std::string>& names, bool detachPrevious);
  virtual void DetachChildren(const std::vector<std::string>& names);
  virtual void Rotate(float delta, bool absolute, bool linkRotation, bool linkRotatePos);
  // A drag ended; with completion its actions run. Whether a started drag
  // ended.
  virtual bool EndDrag(bool complete);
  virtual void TickDrag(float dt) { (void)dt; }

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
  bool IsDragged() const { return dragging; }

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

 private:
  void OnAnimationEnd();
  void ArmTimer();
  void OnTimer();
  void RunOnItem(const std::string& actions);
  // The room item of that name (the owner's room), or null.
  HOMItem* FindRoomItem(const std::string& name) const;
};

}  // namespace hom
