#pragma once
// hom::HOMCursorFXManager: particle effects that trail the mouse cursor: an
// idle, a move and a drag effect, bursts on button press and release, and
// bursts when an effect begins and ends, chosen by the cursor's name from
// the cursor-effect table ("infos/cursorfx.lua"). The custom cursor owns it
// and drives it as its cursor effect; an effect being replaced ends with its
// end burst and lives on until its particles have died out.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/window_cursor.h"
#include "core/vec.h"

namespace part2d {
class Part2DSystem;
}

namespace hom {

struct CursorFXInfo;
class HOMCursorFXManager;

class HOMCursorFXObj {
 public:
  HOMCursorFXObj(HOMCursorFXManager* manager, const CursorFXInfo* info) : manager(manager), info(info) {}
  virtual ~HOMCursorFXObj() = default;
  HOMCursorFXObj(const HOMCursorFXObj&) = delete;
  HOMCursorFXObj& operator=(const HOMCursorFXObj&) = delete;

  virtual void Tick(float dt, bool emitting) = 0;
  virtual void Render() = 0;
  virtual bool IsDone() const = 0;
  virtual void Begin() {}
  virtual void OnMouseDown(float dt, const math::Vec2& position) {
    (void)dt;
    (void)position;
  }
  virtual void OnMouseUp(float dt, const math::Vec2& position) {
    (void)dt;
    (void)position;
  }
  virtual void OnMove(float dt, const math::Vec2& from, const math::Vec2& to, bool dragging) {
    (void)dt;
    (void)from;
    (void)to;
    (void)dragging;
  }
  virtual void End() {}

  HOMCursorFXManager* manager;
  const CursorFXInfo* info;
};

// The one effect kind: seven particle systems ("effects/" + field + ".p2d").
class HOMCursorPart2D : public HOMCursorFXObj {
 public:
  enum System : int32_t { kIdle, kMove, kDrag, kPress, kRelease, kBegin, kEnd, kSystemCount };

  HOMCursorPart2D(HOMCursorFXManager* manager, const CursorFXInfo* info);
  ~HOMCursorPart2D() override;
  void Tick(float dt, bool emitting) override;
  void Render() override;
  bool IsDone() const override;
  void Begin() override;
  void OnMouseDown(float dt, const math::Vec2& position) override;
  void OnMouseUp(float dt, const math::Vec2& position) override;
  void OnMove(float dt, const math::Vec2& from, const math::Vec2& to, bool dragging) override;
  void End() override;

  part2d::Part2DSystem* Get(System which) const { return systems[static_cast<size_t>(which)]; }
  // One frame's emission of a system at the point.
  virtual void Emit(System which, float dt, const math::Vec2& at);

  std::array<part2d::Part2DSystem*, kSystemCount> systems{};
  bool busy = false;
  bool dragging = false;

 private:
  void Burst(System which, int32_t count, const math::Vec2& at);
};

class HOMCursorFXManager : public CursorEffect {
 public:
  HOMCursorFXManager();
  ~HOMCursorFXManager() override;

  // The custom cursor's slots.
  void Start() override;  // the mouse's current position, no button held
  void Stop() override;   // every effect goes
  void Update(float dt, bool visible) override;
  void DrawBehind(bool visible) override;
  void DrawInFront(bool visible) override { (void)visible; }
  void SetCursor(const CursorData* cursor) override;
  void SetPosition(const math::Vec2& p) override { position = p; }

  // The effect of the record named so; the running one when the table has
  // no such record or it already runs that record.
  HOMCursorFXObj* SetEffect(const std::string& name);
  virtual HOMCursorFXObj* CreateEffect(const CursorFXInfo* record);
  // The mouse hub's first button; tests answer for it.
  virtual bool IsButtonDown() const;

  HOMCursorFXObj* Current() const { return current.get(); }
  size_t RetiredCount() const { return retired.size(); }

  std::string effectName;
  math::Vec2 position{0.0f, 0.0f};
  math::Vec2 lastPosition{0.0f, 0.0f};
  bool buttonWasDown = false;
  std::unique_ptr<HOMCursorFXObj> current;
  std::vector<std::unique_ptr<HOMCursorFXObj>> retired;
};

}  // namespace hom
