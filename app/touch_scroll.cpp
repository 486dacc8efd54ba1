/*
 * Steps pan and zoom gestures as a state machine, once per Update. The gesture handlers choose a
 * state and leave it a velocity, target or anchor; Update then moves position_ and zoom_ and picks
 * the state that follows, such as glide, then spring back, then idle. position_ is the low corner
 * of the view in content units, and the view covers 1 / zoom_ of them on each axis. After OnPress
 * an Update must run before OnDrag has any effect.
 */
#include "app/touch_scroll.h"

#include <cmath>

#include "app/input_mouse.h"
#include "core/screen_metrics.h"
#include "core/timer.h"
#include "gfx/graphics.h"
#include "gfx/screen_vertex.h"

namespace {

TouchScroll::PointerOverUiQuery g_overUi = nullptr;
TouchScroll::BarDrawer g_drawBars = nullptr;

float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

// Moves one axis back towards the bound it was pulled past.
void SpringAxis(float& p, float lo, float hi, float f) {
  // Each call covers the fraction f of what is left: from -0.4 with lo 0 and f 0.5 the axis goes
  // to -0.2, then -0.1. A tiny step lands exactly on the bound, so the Within test that ends the
  // spring back can succeed.
  if (p < lo) {
    const float step = f * (lo - p);
    if (std::fabs(step) <= 0.00001f) p = lo;
    else p += step;
  } else if (p > hi) {
    const float step = f * (hi - p);
    if (std::fabs(step) <= 0.00001f) p = hi;
    else p += step;
  }
}

bool Within(float p, float lo, float hi) { return p >= lo && p <= hi; }

// The bars through the renderer: untextured, one triangle list.
void DrawBarsWithRenderer(const ScrollBarQuad* quads, int32_t count) {
  Graphics* g = Graphics::Instance();
  if (!g || count <= 0) return;
  ScreenVertex vertices[4 * 6];
  int32_t n = 0;
  for (int32_t i = 0; i < count && i < 4; ++i) {
    const ScrollBarQuad& q = quads[i];
    n += BuildScreenQuad(math::Vec2(q.x0, q.y0), math::Vec2(q.x1 - q.x0, q.y1 - q.y0), math::Vec2(0.0f, 0.0f),
                         math::Vec2(1.0f, 1.0f), q.colour, vertices + n);
  }
  g->SetTexture(0, nullptr);
  g->SetDefaultBlend();
  g->DrawArray(vertices, n, Graphics::kTriangleList);
}

}  // namespace

void TouchScroll::SetPointerOverUiQuery(PointerOverUiQuery query) { g_overUi = query; }
void TouchScroll::SetBarDrawer(BarDrawer drawer) { g_drawBars = drawer; }

TouchScroll::TouchScroll() = default;
TouchScroll::~TouchScroll() = default;

void TouchScroll::Reset() {
  zoom_ = 1.0f;
  position_ = math::Vec2();
  canDrag_ = true;
  dragFrame_ = false;
  state_ = kIdle;
  for (math::Vec2& s : samples_) s = math::Vec2();
  velocity_ = math::Vec2();
}

math::Vec2 TouchScroll::LargestPositionAt(float zoom) const {
  if (zoom == 0.0f) return math::Vec2();
  const float inv = 1.0f / zoom;
  // The view spans 1 / zoom, so with upper 3 and zoom 2 the largest position is 2.5. At zoom 0.25
  // the view is wider than the content, and 3 - 4 is raised to 0.
  return math::Vec2(std::fmax(upper_.x - inv, 0.0f), std::fmax(upper_.y - inv, 0.0f));
}

float TouchScroll::ClampZoom(float zoom) const { return Clamp(zoom, zoomMin_, zoomMax_); }

void TouchScroll::SetState(int32_t state, bool force) {
  if (!force) {
    // kSnap to kGlide are the scrolling states. A refused change keeps the old state and the
    // caller is not told.
    if (state >= kSnap && state <= kGlide && !CanScroll()) return;
    if (state == kZooming && !CanZoom()) return;
  }
  state_ = state;
}

void TouchScroll::ZoomTo(float zoom, bool immediate, bool keepInBounds) {
  if (zoom_ == 0.0f) return;
  targetZoom_ = ClampZoom(zoom);
  keepInBounds_ = keepInBounds;
  if (immediate) {
    zoom_ = targetZoom_;
    return;
  }
  zoomFocus_ = math::Vec2(0.5f, 0.5f);
  zoomAnchor_ = math::Vec2(position_.x + 0.5f / zoom_, position_.y + 0.5f / zoom_);
  SetState(kZoomingToTarget, false);
  canDrag_ = false;
}

void TouchScroll::StartZoom(const math::Vec2& focus, float zoomVelocity) {
  // A NaN speed would pass through Clamp into zoom_ and never fall below the limit that ends
  // kZooming.
  if (!CanZoom() || std::isnan(zoomVelocity)) return;
  zoomFocus_ = focus;
  // A view zoomed down to 0 shows nothing to anchor on: the zoom then grows
  // from the view's own position.
  zoomAnchor_ = zoom_ != 0.0f ? position_ + focus / zoom_ : position_;
  zoomVelocity_ = zoomVelocity;
  SetState(kZooming, false);
  canDrag_ = false;
}

bool TouchScroll::TwoPointersPressed() const {
  if (multiTouchTestOff_) return false;
  const input::Mouse& mouse = input::Mouse::Instance();
  return mouse.GetPointer(0).buttons[0].down && mouse.GetPointer(1).buttons[0].down;
}

void TouchScroll::OnPress(int32_t /*button*/, const math::Vec2& position) {
  if ((g_overUi && g_overUi(position)) || !canDrag_ || TwoPointersPressed()) return;
  SetState(kDragging, false);
  for (math::Vec2& s : samples_) s = math::Vec2();
  dragStart_ = position;
}

void TouchScroll::OnDrag(const math::Vec2& from, const math::Vec2& to) {
  if (state_ != kDragging || !dragFrame_) return;
  // The view moves against the pointer so that the content follows it: 0.1 to the right at zoom 2
  // shifts position_ by -0.05. The velocity is taken before the resistance halves delta.
  math::Vec2 delta = zoom_ != 0.0f ? (from - to) / zoom_ : math::Vec2();
  const float step = util::Timer::Instance().GetFrameDelta();
  velocity_ = (zoom_ != 0.0f && step != 0.0f) ? delta / step : math::Vec2();
  const math::Vec2 hi = LargestPosition();
  // Resistance while pulled past an edge.
  if (!Within(position_.x, lower_.x, hi.x) || !Within(position_.y, lower_.y, hi.y)) delta = delta * 0.5f;
  position_ += delta;
}

void TouchScroll::OnRelease(int32_t /*button*/, const math::Vec2& /*position*/) {
  if (state_ != kDragging || !canDrag_) return;
  math::Vec2 sum;
  for (const math::Vec2& s : samples_) sum += s;
  // The mean of the four samples: 0, 0, 2 and 2 glide off at 1.
  velocity_ = sum * 0.25f;
  SetState(kGlide, false);
}

void TouchScroll::OnCancel(const math::Vec2& position) { OnRelease(0, position); }

void TouchScroll::Update(float dt) {
  if (suspended_) return;
  const math::Vec2 lo = lower_;
  const math::Vec2 hi = LargestPosition();
  lastSample_ = (lastSample_ + 1) % 4;
  // Stored before the switch damps it, so the sample holds what OnDrag left since the last update.
  samples_[lastSample_] = velocity_;
  fade_.Tick(dt);
  dragFrame_ = false;

  switch (state_) {
    case kSnap: {
      const math::Vec2 d = snapTarget_ - position_;
      if (std::fabs(d.x) < 0.0001f && std::fabs(d.y) < 0.0001f) {
        position_ = snapTarget_;
        state_ = kIdle;
      } else {
        position_ += d * (dt * 4.0f);
      }
      // This state returns early, so it does its own clamping and does not restart the fade.
      position_.x = Clamp(position_.x, lo.x, hi.x);
      position_.y = Clamp(position_.y, lo.y, hi.y);
      canDrag_ = true;
      return;
    }
    case kDragging:
      // A pointer held still loses speed with each update, 1 to 0.4 to 0.16, so a release after a
      // pause hardly glides.
      velocity_ = velocity_ * 0.4f;
      dragFrame_ = true;
      break;
    case kSpringBack: {
      const float f = 5.0f * dt;
      SpringAxis(position_.x, lo.x, hi.x, f);
      SpringAxis(position_.y, lo.y, hi.y, f);
      if (Within(position_.x, lo.x, hi.x) && Within(position_.y, lo.y, hi.y)) state_ = kIdle;
      break;
    }
    case kGlide: {
      velocity_ = velocity_ * 0.95f;
      float* p[2] = {&position_.x, &position_.y};
      float* v[2] = {&velocity_.x, &velocity_.y};
      const float los[2] = {lo.x, lo.y};
      const float his[2] = {hi.x, hi.y};
      for (int a = 0; a < 2; ++a) {
        if (Within(*p[a], los[a], his[a])) {
          *p[a] += dt * *v[a];
        } else {
          *v[a] = 0.0f;
          const float bound = *p[a] < los[a] ? los[a] : his[a];
          *p[a] += 5.0f * dt * (bound - *p[a]);
        }
      }
      // kSpringBack removes what overshoot is left, or goes idle on the next update if there is
      // none.
      if (std::fabs(velocity_.x) < 0.0001f && std::fabs(velocity_.y) < 0.0001f) state_ = kSpringBack;
      break;
    }
    case kIdle:
      break;
    case kZooming:
      zoom_ = ClampZoom(zoom_ + dt * zoomVelocity_);
      // Keeps the anchor under the focus: with focus 0.5 and anchor 0.5, zoom 1 gives position 0
      // and zoom 2 gives 0.5 - 0.25 = 0.25.
      position_ = zoom_ != 0.0f ? zoomAnchor_ - zoomFocus_ / zoom_ : zoomAnchor_;
      zoomVelocity_ *= 0.4f;
      if (std::fabs(zoomVelocity_) < 0.0001f) {
        // Forced, because a view that cannot scroll would refuse kSpringBack and stay in the zoom
        // state.
        SetState(kSpringBack, true);
        canDrag_ = true;
      }
      break;
    case kZoomingToTarget: {
      const float d = targetZoom_ - zoom_;
      if (std::fabs(d) < 0.0001f) {
        zoom_ = targetZoom_;
        SetState(kSpringBack, true);
        canDrag_ = true;
      } else {
        zoom_ += dt * 3.0f * d;
      }
      zoom_ = ClampZoom(zoom_);
      position_ = zoom_ != 0.0f ? zoomAnchor_ - zoomFocus_ / zoom_ : zoomAnchor_;
      if (keepInBounds_) {
        // hi was worked out for the zoom before this step, so the limit is taken again.
        const math::Vec2 nhi = LargestPositionAt(zoom_);
        position_.x = Clamp(position_.x, lower_.x, nhi.x);
        position_.y = Clamp(position_.y, lower_.y, nhi.y);
      }
      break;
    }
    default:
      break;
  }
  if (state_ != kIdle) fade_.Restart();
  if (!SkipsFinalClamp()) {
    position_.x = Clamp(position_.x, lo.x, hi.x);
    position_.y = Clamp(position_.y, lo.y, hi.y);
  }
}

int32_t TouchScroll::BuildBars(ScrollBarQuad out[4]) const {
  if (!CanScroll() || !ShowsBars() || fade_.IsExpired()) return 0;
  const float progress = fade_.GetProgress();
  // Steady at 0.5 for the first half of the fade, then down to 0: progress 0.75 gives 0.25.
  const float alpha = progress <= 0.5f ? 0.5f : 0.5f - (progress - 0.5f);
  const uint32_t frame = math::PackColor(0.8f, 0.8f, 0.8f, alpha);
  const uint32_t fill = math::PackColor(0.0f, 0.0f, 0.0f, alpha);
  const util::ScreenMetrics& screen = util::ScreenMetrics::Instance();
  const float px = screen.inverseWidth;
  const float py = screen.inverseHeight;
  const math::Vec2 hi = LargestPosition();
  int32_t n = 0;
  auto emit = [&](float x0, float y0, float x1, float y1) {
    out[n++] = ScrollBarQuad{x0, y0, x1, y1, frame};
    out[n++] = ScrollBarQuad{x0 + px, y0 + py, x1 - px, y1 - py, fill};
  };
  // Places one bar along an axis of the bar rectangle.
  auto along = [&](float start, float end, float pos, float extent, float pixel, float& a, float& b) {
    const float length = end - start;
    // On a bar from 0 to 1 with extent 2, zoom 1 and position 0.5, a is 0.25 and b is 0.25 + 1 / 2
    // = 0.75.
    a = start + (extent != 0.0f ? pos / extent * length : 0.0f);
    b = a + (extent * zoom_ != 0.0f ? length / (extent * zoom_) : 0.0f);
    // The 8 pixels at the far end equal the other bar's 2 pixel gap plus its 6 pixel thickness, so
    // the two bars do not overlap in the corner.
    const float lowest = start + 6.0f * pixel;
    const float highest = end - 8.0f * pixel;
    a = Clamp(a, lowest, highest);
    b = Clamp(b, lowest, highest);
  };
  if (lower_.x < hi.x) {
    float a = 0.0f, b = 0.0f;
    along(barX0_, barX1_, position_.x, upper_.x - lower_.x, px, a, b);
    const float y1 = barY1_ - 2.0f * py;
    emit(a, y1 - 6.0f * py, b, y1);
  }
  if (lower_.y < hi.y) {
    float a = 0.0f, b = 0.0f;
    along(barY0_, barY1_, position_.y, upper_.y - lower_.y, py, a, b);
    const float x1 = barX1_ - 2.0f * px;
    emit(x1 - 6.0f * px, a, x1, b);
  }
  return n;
}

void TouchScroll::Render() {
  ScrollBarQuad quads[4];
  const int32_t n = BuildBars(quads);
  if (n > 0) (g_drawBars ? g_drawBars : &DrawBarsWithRenderer)(quads, n);
}
