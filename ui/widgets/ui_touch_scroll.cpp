/*
 * Turns pointer drags into a scroll offset kept between the list's limits, and draws the bars that
 * show it. The mouse handlers and UpdateMotion share one mode: a press starts a drag, a release or
 * leaving the widget starts a fling, and a spent fling ends in a settle or, with item stops, in a
 * snap by the list. Speeds pass through a ring of four samples whose average becomes the fling
 * speed. GetScrollMax also refreshes the content size and scrollable flags, so it has to run
 * before these are read.
 */
#include "ui/widgets/ui_touch_scroll.h"

#include <algorithm>
#include <cmath>

#include "app/input_mouse.h"
#include "core/screen_metrics.h"
#include "core/timer.h"
#include "core/write_lua.h"
#include "gfx/graphics.h"
#include "gfx/screen_vertex.h"
#include "ui/ui_manager.h"
#include "ui/widgets/ui_scroll_list.h"

namespace ui {

namespace {

constexpr float kTouchEpsilon = 0.00001f;

}  // namespace

UITouchScroll::UITouchScroll(std::string name) : UITouchScroll(nullptr, std::move(name)) {}

UITouchScroll::UITouchScroll(UIWidget* parent, std::string name) : UIWidget(parent, std::move(name)) {
  kind_ = kKindTouchScroll;
  ClearVelocity();
  // The list is held by a bare pointer, so this subscription lets OnWidgetDestroyed clear it
  // before it dangles.
  manager_->GetWidgetEvent(0).Subscribe(this, &UITouchScroll::OnWidgetDestroyed);
}

UITouchScroll::~UITouchScroll() {
  // At exit the manager may be gone before its widgets.
  if (UIManagerAlive) UIManager::Instance().GetWidgetEvent(0).Unsubscribe(this);
}

void UITouchScroll::OnWidgetDestroyed(UIWidget* widget, void* owner, intptr_t /*value*/) {
  auto* self = static_cast<UITouchScroll*>(owner);
  if (self->list_ && static_cast<UIWidget*>(self->list_) == widget) self->list_ = nullptr;
}

bool UITouchScroll::Setup(const std::string& name, const math::Vec2& position, const math::Vec2& size) {
  UIWidget::Setup(name, position, size);
  return true;
}

// ------------------------------------------------------------ the list's side

math::Vec2 UITouchScroll::GetScrollMax() {
  if (!list_) return contentSize_;
  const math::Vec2& range = list_->GetScrollRange();
  if (range.x <= 0.0001f && range.y <= 0.0001f) return GetScrollMin();
  contentSize_ = list_->GetContentSize();
  const math::Vec2& own = list_->GetSize();
  // The flags ask only whether the sizes differ: content of 0.5 in a list of 0.8 sets one although
  // the maximum is 0. The wrapping code therefore also tests for a maximum above 0.
  horizontalScrollable_ = std::fabs(contentSize_.x - own.x) > kTouchEpsilon;
  verticalScrollable_ = std::fabs(contentSize_.y - own.y) > kTouchEpsilon;
  return {std::max(0.0f, contentSize_.x - own.x), std::max(0.0f, contentSize_.y - own.y)};
}

void UITouchScroll::SetScrollFraction(const math::Vec2& fraction) {
  const math::Vec2 min = GetScrollMin(), max = GetScrollMax();
  // With content 2.0 in a list of 0.8 the span is 1.2, so a fraction of 0.25 gives an offset of
  // 0.3.
  position_ = {fraction.x * (max.x - min.x), fraction.y * (max.y - min.y)};
  mode_ = kModeIdle;
}

math::Vec2 UITouchScroll::GetScrollFraction() {
  if (position_.x == 0.0f && position_.y == 0.0f) return {0.0f, 0.0f};
  const math::Vec2 min = GetScrollMin(), max = GetScrollMax();
  const math::Vec2 span = max - min;
  return {span.x != 0.0f ? (position_.x - min.x) / span.x : 0.0f, span.y != 0.0f ? (position_.y - min.y) / span.y : 0.0f};
}

void UITouchScroll::Stop() {
  mode_ = kModeIdle;
  ClearVelocity();
}

void UITouchScroll::PushVelocitySample(const math::Vec2& velocity) {
  // The index moves on before the write and wraps from 3 to 0, so the oldest sample is replaced.
  lastSample_ = (lastSample_ + 1) % 4;
  samples_[lastSample_] = velocity;
}

math::Vec2 UITouchScroll::AverageVelocity() const {
  math::Vec2 sum;
  for (const math::Vec2& s : samples_) sum = sum + s;
  // The divisor stays four however few samples came since the last clear: a single 2.0 among zeros
  // averages 0.5.
  return sum * 0.25f;
}

void UITouchScroll::ClearVelocity() {
  for (math::Vec2& s : samples_) s = {0.0f, 0.0f};
  lastSample_ = 0;
  velocity_ = {0.0f, 0.0f};
}

// ------------------------------------------------------------ motion

bool UITouchScroll::InRange(const math::Vec2& p, const math::Vec2& min, const math::Vec2& max, int axis) const {
  const float v = axis == 0 ? p.x : p.y;
  return v >= (axis == 0 ? min.x : min.y) && v <= (axis == 0 ? max.x : max.y);
}

void UITouchScroll::UpdateMotion(float dt) {
  const math::Vec2 min = GetScrollMin(), max = GetScrollMax();
  // The share of an overshoot taken back in this tick: 0.1 of the distance at 0.02 seconds.
  const float k = 5.0f * dt;
  if (min.x == max.x && min.y == max.y) return;
  PushVelocitySample(velocity_);
  // Set again below while the button is held; OnMouseMove moves the content only when it is set.
  dragStep_ = false;
  const bool cyclic = list_ && list_->HasFlag(UIScrollList::Cyclic);
  float* p[2] = {&position_.x, &position_.y};
  float* v[2] = {&velocity_.x, &velocity_.y};
  const float lo[2] = {min.x, min.y}, hi[2] = {max.x, max.y};
  const bool scrollable[2] = {horizontalScrollable_, verticalScrollable_};
  switch (mode_) {
    case kModeDrag:
      // The button is polled too, so a release that does not reach OnMouseUp still ends the drag.
      if (input::Mouse::Instance().GetPointer(0).buttons[0].down) {
        // A pointer at rest sends no new speed, so the last one fades as 1.0, 0.4, 0.16; holding
        // still before the release leaves little to fling.
        velocity_ = velocity_ * 0.4f;
        dragStep_ = true;
      } else {
        velocity_ = AverageVelocity();
        mode_ = kModeFling;
      }
      break;
    case kModeSettle:
      for (int a = 0; a < 2; ++a) {
        float bound = *p[a];
        if (*p[a] < lo[a]) bound = lo[a];
        else if (*p[a] > hi[a]) bound = hi[a];
        else continue;
        // With an offset of 1.4, a limit of 1.2 and k at 0.1 the step is -0.02, giving 1.38. The
        // steps shrink towards zero, so a tiny one is replaced by the limit itself, which lets
        // InRange end the mode.
        const float step = k * (bound - *p[a]);
        if (std::fabs(step) <= kTouchEpsilon) *p[a] = bound;
        else *p[a] += step;
      }
      if (InRange(position_, min, max, 0) && InRange(position_, min, max, 1)) mode_ = kModeIdle;
      break;
    case kModeFling:
      velocity_ = velocity_ * 0.95f;
      for (int a = 0; a < 2; ++a) {
        if (*p[a] >= lo[a] && *p[a] <= hi[a]) {
          *p[a] += dt * *v[a];
          // A cyclic list wraps instead of stopping: with a maximum of 1.2, an offset of 1.25
          // becomes 0.05 and -0.1 becomes 1.1.
          if (scrollable[a] && cyclic && hi[a] > 0.0f) {
            if (*p[a] < 0.0f) *p[a] += hi[a];
            else if (*p[a] > hi[a]) *p[a] -= hi[a];
          }
        } else {
          *v[a] = 0.0f;
          // Past an end this axis has lost its speed and is drawn back as in settle mode, while
          // the other may fling on.
          const float bound = *p[a] < lo[a] ? lo[a] : hi[a];
          *p[a] += k * (bound - *p[a]);
        }
      }
      if (stopAtNearestItem_ && list_ && std::fabs(velocity_.x) < list_->GetScrollSpeed() &&
          std::fabs(velocity_.y) < list_->GetScrollSpeed()) {
        // Idle comes before the call, so a mode set during the snap is not overwritten.
        mode_ = kModeIdle;
        list_->SnapToNearestItem(velocity_);
      } else if (std::fabs(velocity_.x) < 0.0001f && std::fabs(velocity_.y) < 0.0001f) {
        mode_ = kModeSettle;
      }
      break;
    default:
      break;
  }
  // Motion keeps restarting the timer, so the bars fade only after it ends.
  if (mode_ != kModeIdle) barTimer_.Restart();
}

bool UITouchScroll::Tick(float dt) {
  if (!IsVisible() || !IsShownInTree()) {
    // A hidden widget drops its drag or fling and does not resume it when shown again.
    Stop();
    return true;
  }
  GetSprite(5).Tick(dt);
  UIWidget::Tick(dt);
  barTimer_.Tick(dt);
  UpdateMotion(dt);
  return true;
}

// ------------------------------------------------------------ pointer

bool UITouchScroll::OnMouseMove(const math::Vec2& previous, const math::Vec2& position) {
  UIWidget::OnMouseMove(previous, position);
  if (ContainsPoint(position)) {
    if (mode_ != kModeDrag || !dragStep_) return false;
    // Previous less current: a move from 0.5 to 0.4 adds 0.1 to the offset, so the content follows
    // the pointer.
    math::Vec2 step = previous - position;
    const float frame = util::Timer::Instance().GetFrameDelta();
    // Speed is per second, as UpdateMotion multiplies it by dt: 0.01 in 0.02 seconds is 0.5. A
    // frame of no length would divide by zero.
    const math::Vec2 v = frame > 0.0f ? step * (1.0f / frame) : math::Vec2(0.0f, 0.0f);
    velocity_ = v;
    PushVelocitySample(v);
    // The tests below use the offset from before this step, and one axis outside its limits halves
    // the step on both.
    const math::Vec2 min = GetScrollMin(), max = GetScrollMax();
    // Past an end the content follows the finger at half speed.
    if ((horizontalScrollable_ && !InRange(position_, min, max, 0)) ||
        (verticalScrollable_ && !InRange(position_, min, max, 1)))
      step = step * 0.5f;
    position_ = position_ + step;
    if (list_ && list_->HasFlag(UIScrollList::Cyclic)) {
      if (horizontalScrollable_ && max.x > 0.0f) {
        if (position_.x < 0.0f) position_.x += max.x;
        else if (position_.x > max.x) position_.x -= max.x;
      }
      if (verticalScrollable_ && max.y > 0.0f) {
        if (position_.y < 0.0f) position_.y += max.y;
        else if (position_.y > max.y) position_.y -= max.y;
      }
    }
  } else if (mode_ == kModeDrag) {
    // Leaving the widget counts as a release; a later OnMouseUp finds the mode changed and starts
    // no second fling.
    velocity_ = AverageVelocity();
    mode_ = kModeFling;
  }
  return false;
}

bool UITouchScroll::OnMouseDown(const math::Vec2& position, int32_t button) {
  UIWidget::OnMouseDown(position, button);
  if (button == 0 && ContainsPoint(position)) {
    mode_ = kModeDrag;
    // This stops a running fling and keeps its samples out of the next average.
    ClearVelocity();
  }
  return false;
}

bool UITouchScroll::OnMouseUp(const math::Vec2& position, int32_t button) {
  UIWidget::OnMouseUp(position, button);
  if (mode_ == kModeDrag) {
    velocity_ = AverageVelocity();
    mode_ = kModeFling;
  }
  return false;
}

// ------------------------------------------------------------ drawing

bool UITouchScroll::Render(bool force) {
  if ((!force && !IsVisible()) || !renderScrollbar_ || barTimer_.IsExpired()) return false;
  Graphics* g = Graphics::Instance();
  if (!g) return false;
  const math::Vec2 min = GetScrollMin(), max = GetScrollMax();
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  const float px = m.inverseWidth, py = m.inverseHeight;
  const float t = barTimer_.GetProgress();
  // Constant for the first half, then fading without a jump: progress 0.75 gives 0.25.
  const float alpha = t <= 0.5f ? 0.5f : 1.0f - t;
  const uint32_t grey = math::PackColor(0.8f, 0.8f, 0.8f, alpha);
  const uint32_t black = math::PackColor(0.0f, 0.0f, 0.0f, alpha);
  const math::Vec2 pos = GetPosition(), size = GetSize();
  const float left = pos.x, top = pos.y, right = pos.x + size.x, bottom = pos.y + size.y;
  ScreenVertex* v = GetScratchVertices();
  int32_t count = 0;
  auto bar = [&](math::Vec2 lo, math::Vec2 hi) {
    math::Vec2 a = lo, b = hi;
    ToLocal(a, b);
    // The black quad that follows is a pixel smaller on each side and leaves this one visible as a
    // frame. ToLocal changes its arguments, hence the copies.
    count += BuildScreenQuad(a, b - a, {0.0f, 0.0f}, {1.0f, 1.0f}, grey, v + count);
    math::Vec2 c(lo.x + px, lo.y + py), d(hi.x - px, hi.y - py);
    ToLocal(c, d);
    count += BuildScreenQuad(c, d - c, {0.0f, 0.0f}, {1.0f, 1.0f}, black, v + count);
  };
  if (min.x < max.x && contentSize_.x > 0.0f) {
    // At width 0.8, content 2.0 and offset 0.5 the bar starts 0.2 from the left and is 0.32 long.
    float start = left + size.x * position_.x / contentSize_.x;
    float end = start + size.x * size.x / contentSize_.x;
    // Both ends stay six pixels inside, so an overshoot shortens the bar. std::clamp needs ordered
    // limits, so the widget must be at least twelve pixels wide.
    start = std::clamp(start, left + 6.0f * px, right - 6.0f * px);
    end = std::clamp(end, left + 6.0f * px, right - 6.0f * px);
    bar({start, bottom - 2.0f * py - 6.0f * py}, {end, bottom - 2.0f * py});
  }
  if (min.y < max.y && contentSize_.y > 0.0f) {
    float start = top + size.y * position_.y / contentSize_.y;
    float end = start + size.y * size.y / contentSize_.y;
    start = std::clamp(start, top + 6.0f * py, bottom - 6.0f * py);
    end = std::clamp(end, top + 6.0f * py, bottom - 6.0f * py);
    bar({right - 2.0f * px - 6.0f * px, start}, {right - 2.0f * px, end});
  }
  if (count == 0) return true;
  g->SetTexture(0, nullptr);
  g->DrawArray(v, count, Graphics::kTriangleList);
  return true;
}

// ------------------------------------------------------------ panel file and copies

bool UITouchScroll::Load(const script::LuaObject& t) {
  UIWidget::Load(t);
  stopAtNearestItem_ = script::ReadBool(t, "StopAtNearestItem", false);
  renderScrollbar_ = script::ReadBool(t, "RenderScrollbar", true);
  return true;
}

bool UITouchScroll::WriteOwn(WriteLua& w) {
  // The base's key first: the file keeps the tip as well.
  UIWidget::WriteOwn(w);
  w.WriteInt("StopAtNearestItem", stopAtNearestItem_ ? 1 : 0);
  w.WriteInt("RenderScrollbar", renderScrollbar_ ? 1 : 0);
  return true;
}

// The attached list is not copied; until AttachList is called on the clone, its GetScrollMax
// returns the copied content size.
void UITouchScroll::CopyTouchFields(UITouchScroll* to) const {
  to->contentSize_ = contentSize_;
  to->position_ = position_;
  to->dragStep_ = dragStep_;
  to->velocity_ = velocity_;
  to->mode_ = mode_;
  for (int i = 0; i < 4; ++i) to->samples_[i] = samples_[i];
  to->lastSample_ = lastSample_;
}

UIWidget* UITouchScroll::CreateInstance() {
  auto* copy = new UITouchScroll(parent_, MakeCloneName());
  CopyBase(this, copy);
  CopyTouchFields(copy);
  return copy;
}

}  // namespace ui
