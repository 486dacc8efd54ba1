#pragma once
// ui::UITouchScroll ("touchscroll"): finger-style scrolling for a scroll
// list. Dragging inside the widget moves the list's content with the
// pointer, a release flings it on with decaying speed, a position past
// either end is pulled back, and thin scroll bars show over the widget while
// it moves. A panel places one over a scroll list and names it as the list's
// "TouchScroll"; the list attaches itself and reads and sets the position as
// a fraction. The coverflow derives from it.

#include <cstdint>
#include <string>

#include "core/counter.h"
#include "core/vec.h"
#include "ui/ui_widget.h"

namespace ui {

class UIScrollList;

class UITouchScroll : public UIWidget {
 public:
  enum Mode : int32_t { kModeDrag = 1, kModeSettle = 2, kModeFling = 3, kModeIdle = 4 };

  explicit UITouchScroll(std::string name = {});
  UITouchScroll(UIWidget* parent, std::string name);
  ~UITouchScroll() override;

  // --- What the scroll list uses -------------------------------------------
  void AttachList(UIScrollList* list) { list_ = list; }
  UIScrollList* GetList() const { return list_; }
  // The position from a fraction of the span per axis; the motion stops.
  void SetScrollFraction(const math::Vec2& fraction);
  // The position as a fraction of the span; 0 on an axis without span.
  math::Vec2 GetScrollFraction();
  void Stop();

  // --- Motion ------------------------------------------------------------------
  math::Vec2 GetScrollMin() const { return {0.0f, 0.0f}; }
  // The list's content size less the list's size, not below 0; the minimum
  // when the list has nothing to scroll; the stored content size without a
  // list.
  math::Vec2 GetScrollMax();
  void PushVelocitySample(const math::Vec2& velocity);
  math::Vec2 AverageVelocity() const;
  void ClearVelocity();
  void SetMode(int32_t mode) { mode_ = mode; }
  int32_t GetMode() const { return mode_; }
  const math::Vec2& GetPositionOffset() const { return position_; }
  void SetPositionOffset(const math::Vec2& p) { position_ = p; }
  const math::Vec2& GetVelocity() const { return velocity_; }
  void SetVelocity(const math::Vec2& v) { velocity_ = v; }
  const math::Counter& GetBarTimer() const { return barTimer_; }
  bool StopsAtNearestItem() const { return stopAtNearestItem_; }
  bool RendersScrollbar() const { return renderScrollbar_; }
  void SetStopAtNearestItem(bool on) { stopAtNearestItem_ = on; }
  void SetRenderScrollbar(bool on) { renderScrollbar_ = on; }

  // --- Widget operations ---------------------------------------------------------
  bool Setup(const std::string& name, const math::Vec2& position, const math::Vec2& size) override;
  bool Load(const script::LuaObject& table) override;
  bool Tick(float dt) override;
  // The scroll bars only: the widget's own images, text and children are
  // not drawn.
  bool Render(bool force) override;
  bool OnMouseMove(const math::Vec2& previous, const math::Vec2& position) override;
  bool OnMouseDown(const math::Vec2& position, int32_t button) override;
  bool OnMouseUp(const math::Vec2& position, int32_t button) override;
  UIWidget* CreateInstance() override;
  bool WriteOwn(WriteLua& w) override;

 protected:
  void UpdateMotion(float dt);
  // The copy of the fields a clone keeps.
  void CopyTouchFields(UITouchScroll* to) const;

  math::Vec2 contentSize_;
  math::Vec2 position_;
  math::Vec2 velocity_;
  int32_t mode_ = kModeIdle;
  bool dragStep_ = false;

 private:
  static void OnWidgetDestroyed(UIWidget* widget, void* owner, intptr_t value);
  bool InRange(const math::Vec2& p, const math::Vec2& min, const math::Vec2& max, int axis) const;

  UIScrollList* list_ = nullptr;
  math::Counter barTimer_{0.5f, 0.5f};
  bool stopAtNearestItem_ = false;
  bool horizontalScrollable_ = false;
  bool verticalScrollable_ = false;
  bool renderScrollbar_ = true;
  math::Vec2 samples_[4];
  int32_t lastSample_ = 0;
};

}  // namespace ui
