/*
 * Shows the change between two pictures, held in two textures the size of the book's rectangle, as
 * a folding page or a simpler transition. Setup must come first, then a capture into each page,
 * then Start; Tick moves the clock on, and Render draws the current moment through RenderPage. The
 * styles differ by their own RenderPage or GetProgress, and a factory makes them by name. The
 * pictures fill only part of their power-of-two textures, so texture coordinates are limited by
 * uvScale.
 */
#include "vfx/vfx_book.h"

#include <algorithm>
#include <cmath>

#include "core/math_util.h"
#include "core/screen_metrics.h"
#include "gfx/graphics.h"
#include "gfx/image_cache.h"
#include "gfx/screen_vertex.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"
#include "vfx/sfx_set.h"

namespace vfx {

// ------------------------------------------------------------------ page objects

VFXBookObj::~VFXBookObj() = default;

VFXBookUIObj::VFXBookUIObj(const std::string& widgetName, const std::string& panelName) {
  panel = ui::UIManager::Instance().FindPanel(panelName);
  // The widget is searched for inside the panel, so it is never set without one. Render depends on
  // this: it moves the panel even when only the widget is drawn.
  if (panel && !widgetName.empty()) widget = panel->FindChild(widgetName);
  if (panel) panel->RefreshImages(true);
  else if (widget) widget->RefreshImages(true);
}

void VFXBookUIObj::Render(const math::Vec2& offset) const {
  if (!panel) return;
  // Moved by -offset, so the screen point offset lands at the image's
  // origin wherever the panel sits (a panel at (0, 0) goes to -offset).
  const math::Vec2 saved = panel->GetPosition();
  panel->SetPos(saved - offset);
  ui::UIWidget* target = widget ? widget : panel;
  // A hidden page is shown for this one draw. Visibility, the texture flag and the position are
  // all put back, so the live interface does not change.
  const bool wasVisible = target->IsVisible();
  target->SetVisible(true);
  // Texts drawn into a page keep the page's alpha.
  const bool wasCaching = Graphics::IsRenderingToTexture();
  Graphics::SetRenderingToTexture(true);
  target->Render(false);
  Graphics::SetRenderingToTexture(wasCaching);
  target->SetVisible(wasVisible);
  panel->SetPos(saved);
}

math::Vec2 VFXBookUIObj::GetPos() const {
  if (widget) return widget->GetPosition();
  if (panel) return panel->GetPosition();
  return {0.0f, 0.0f};
}

math::Vec2 VFXBookUIObj::GetSize() const {
  if (widget) return widget->GetSize();
  if (panel) return panel->GetSize();
  return {1.0f, 1.0f};
}

// ------------------------------------------------------------------ the book

VFXBook::VFXBook() = default;

VFXBook::~VFXBook() { ReleaseImages(); }

void VFXBook::ReleaseImages() {
  if (pageA) ReleaseImageCache(pageA);
  if (pageB) ReleaseImageCache(pageB);
  pageA = pageB = nullptr;
}

void VFXBook::Setup(const math::Vec2& rectPos, const math::Vec2& rectSize) {
  // Setup may run again, so the old pair is given back first.
  ReleaseImages();
  pos = rectPos;
  size = rectSize;
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  // A fraction such as 0.6 is not exact in binary: 0.6 x 800 must give 480
  // pixels, not 481.
  const float pixelsX = std::ceil(size.x * static_cast<float>(m.width) - 0.001f);
  const float pixelsY = std::ceil(size.y * static_cast<float>(m.height) - 0.001f);
  const uint32_t tw = PowerOfTwoAtLeast(static_cast<uint64_t>(std::max(pixelsX, 0.0f)));
  const uint32_t th = PowerOfTwoAtLeast(static_cast<uint64_t>(std::max(pixelsY, 0.0f)));
  // The share of the texture in use: 480 pixels in 512 give 0.9375.
  uvScale = math::Vec2(tw ? pixelsX / static_cast<float>(tw) : 0.0f, th ? pixelsY / static_cast<float>(th) : 0.0f);
  if (tw == 0 || th == 0) return;
  for (ImageCache** page : {&pageA, &pageB}) {
    *page = AllocateImageCache(tw, th, 32, __FILE__, "vfx::VFXBook::Setup", __LINE__);
    // Cleared at once, so a page drawn before its first capture shows the clear colour.
    if (*page && (*page)->BeginRender()) {
      (*page)->Clear(clearColour);
      (*page)->EndRender();
    }
  }
}

void VFXBook::SetupFrom(const VFXBookObj& page) { Setup(page.GetPos(), page.GetSize()); }

bool VFXBook::Capture(ImageCache* image, const VFXBookObj& page) {
  if (!pageA || !pageB || !image->BeginRender()) return false;
  image->Clear(clearColour);
  // Passing the book's corner puts that screen point at the texture's origin, where PageUV expects
  // it.
  page.Render(pos);
  image->EndRender();
  return true;
}

bool VFXBook::CapturePageA(const VFXBookObj& page) { return pageA && Capture(pageA, page); }

bool VFXBook::CapturePageB(const VFXBookObj& page) { return pageB && Capture(pageB, page); }

void VFXBook::CapturePageAFromUI(const std::string& panelName, const std::string& widgetName) {
  const VFXBookUIObj page(widgetName, panelName);
  CapturePageA(page);
}

void VFXBook::CapturePageBFromUI(const std::string& panelName, const std::string& widgetName) {
  const VFXBookUIObj page(widgetName, panelName);
  CapturePageB(page);
}

void VFXBook::Start(float duration, bool reverseTurn) {
  clock.Start(duration);
  running = true;
  reverse = reverseTurn;
}

void VFXBook::Finish() {
  hurry = false;
  // A negative remaining time makes the next Tick end the turn; running stays true until then.
  clock.remaining = -1.0f;
}

void VFXBook::Tick(float dt) {
  if (!running) {
    hurry = false;
    speed = 1.0f;
    return;
  }
  // The speed climbs while hurry is set and eases back to 1 otherwise: with acceleration 4 and dt
  // 0.1, a speed of 1 becomes 1.4, and the clock then loses 0.14.
  if (hurry) speed = std::min(speed + GetAcceleration() * dt, GetMaxSpeed());
  else if (speed > 1.0f) speed = std::max(speed - GetDeceleration() * dt, 1.0f);
  clock.Tick(dt * speed);
  if (clock.remaining < 0.0f) running = hurry = false;
}

void VFXBook::Render(const math::Vec2& offset, float scale) {
  const math::Vec2 savedPos = pos, savedSize = size;
  // RenderPage and PageUV read pos and size directly, so the view's values stand in for them
  // during the draw.
  pos = (pos - offset) * scale;
  size = size * scale;
  RenderPage(reverse);
  pos = savedPos;
  size = savedSize;
}

float VFXBook::GetProgress(bool reverseTurn) const {
  const float x = clock.GetProgress();
  return reverseTurn ? 1.0f - x : x;
}

math::Vec2 VFXBook::PageUV(const math::Vec2& point) const {
  return {std::clamp((point.x - pos.x) * uvScale.x / size.x, 0.0f, 1.0f),
          std::clamp((point.y - pos.y) / size.y * uvScale.y, 0.0f, 1.0f)};
}

void VFXBook::DrawRegion(ImageCache* image, const math::Vec2& at, const math::Vec2& extent, const math::Vec2& region0,
                         const math::Vec2& region1, uint32_t colour) const {
  Graphics* g = Graphics::Instance();
  if (!g || !image) return;
  math::Vec2 uv0, uv1;
  image->MapUV(uv0, region0);
  image->MapUV(uv1, region1);
  image->Bind(0);
  ScreenVertex* v = GetScratchVertices();
  BuildScreenQuad(at, extent, uv0, uv1, colour, v);
  g->DrawArray(v, 6, Graphics::kTriangleList);
}

namespace {

// A fan of points drawn with one image, each point's texture coordinate
// (in the image's used part) given.
void DrawFan(ImageCache* image, const math::Vec2* points, const math::Vec2* uvs, int32_t n) {
  Graphics* g = Graphics::Instance();
  if (!g || n < 3) return;
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  ScreenVertex* v = GetScratchVertices();
  for (int32_t i = 0; i < n; ++i) {
    ScreenVertex& s = v[i];
    // The vertices are already in screen space (rhw 1), where Direct3D 9 puts pixel centres on
    // whole numbers; the half-pixel shift lines the texels up with them.
    s.x = points[i].x * static_cast<float>(m.width) - 0.5f + static_cast<float>(m.offsetX);
    s.y = points[i].y * static_cast<float>(m.height) - 0.5f + static_cast<float>(m.offsetY);
    s.z = 0.0f;
    s.rhw = 1.0f;
    s.colour = 0xFFFFFFFFu;
    math::Vec2 uv;
    image->MapUV(uv, uvs[i]);
    s.u = uv.x;
    s.v = uv.y;
  }
  image->Bind(0);
  // The first point is shared by all triangles of the fan, so callers must list the points in
  // order round the outline.
  g->DrawArray(v, n, Graphics::kTriangleFan);
}

}  // namespace

void VFXBook::RenderPage(bool reverseTurn) {
  Graphics* g = Graphics::Instance();
  if (!g || !pageA || !pageB) return;
  const float t = GetProgress(reverseTurn);
  const float X = pos.x, Y = pos.y, W = size.x, H = size.y, SU = uvScale.x, SV = uvScale.y;
  const math::Vec2 TL(X, Y), TR(X + W, Y), BL(X, Y + H), BR(X + W, Y + H);
  const math::Vec2 TM(X + W / 2.0f, Y), BM(X + W / 2.0f, Y + H);

  // The half that does not turn.
  if (!reverseTurn) DrawRegion(pageB, TM, {W / 2.0f, H}, {SU / 2.0f, 0.0f}, {SU, SV});
  else DrawRegion(pageA, TL, {W / 2.0f, H}, {0.0f, 0.0f}, {SU / 2.0f, SV});

  // The outer edge, the one that lifts: right when going forward, left in reverse. Forward, the
  // page lies flat at t = 1 and is fully turned over at t = 0; in reverse it is the other way
  // round.
  const math::Vec2 OT = reverseTurn ? TL : TR, OB = reverseTurn ? BL : BR;
  // The lifted corner: along the top edge, raised at most 0.1 mid-turn,
  // never off the rectangle nor farther than half its width from the spine.
  const float onePixel = util::ScreenMetrics::Instance().inverseHeight;
  math::Vec2 C(X + W * t, Y + 0.1f * std::sin(3.14f * t));
  C.x = std::clamp(C.x, X, X + W);
  // Staying a pixel below the top keeps C off the outer corner, where V would have no length and
  // the fold no direction.
  C.y = std::clamp(C.y, Y + onePixel, Y + H);
  if ((C - TM).Length() > W / 2.0f) C = TM + (C - TM).Normalized() * (W / 2.0f);

  // The fold: the perpendicular bisector of the outer top corner and C.
  const math::Vec2 V = OT - C, M = C + V * 0.5f;
  // V turned by a quarter, so N runs along the fold. The sign flip in reverse keeps it pointing
  // towards the top edge: below, +N looks for the top edge and -N for the outer and bottom edges.
  math::Vec2 N = math::Vec2(V.y, -V.x).Normalized();
  if (reverseTurn) N = -N;

  // F: the flat rest of the turning page; P: the folded flap; Q: the flap's
  // page coordinates (from the outer edge / W, from the top / H).
  math::Vec2 F[8], P[8], Q[8];
  // Points are added in outline order for the fans; F takes at most 6 and P at most 5 of the 8
  // places.
  int32_t nf = 0, np = 0;
  F[nf++] = TM;
  P[np] = C;
  Q[np++] = {0.0f, 0.0f};
  math::Vec2 hit;
  if (math::SegmentIntersect(TM, OT, M, M + N * 2.0f, hit)) {
    F[nf++] = hit;
    P[np] = hit;
    Q[np++] = {(OT.x - hit.x) / W, 0.0f};
  } else {
    P[np] = TM;
    Q[np++] = {(OT.x - TM.x) / W, 0.0f};
  }
  if (math::SegmentIntersect(OT, OB, M, M - N * 2.0f, hit)) {
    // The fold leaves through the outer edge, so the bottom corner stays flat and the flap is a
    // triangle. A point on the fold is equally far from C and from the outer top corner, so its
    // distance to C is also its depth down the page.
    F[nf++] = hit;
    F[nf++] = OB;
    P[np] = hit;
    Q[np++] = {0.0f, (C - hit).Length() / H};
  }
  if (math::SegmentIntersect(BM, OB, M, M - N * 2.0f, hit)) {
    // The fold leaves through the bottom edge, so the outer bottom corner is lifted too. It is
    // placed as far from hit as it was before, in the direction the top corner moved.
    F[nf++] = hit;
    P[np] = hit;
    Q[np++] = {(OT.x - hit.x) / W, 1.0f};
    P[np] = hit + (C - OT).Normalized() * (hit - OB).Length();
    Q[np++] = {0.0f, 1.0f};
  }
  F[nf++] = BM;

  math::Vec2 uv[8];
  // The turning page's front shows its own picture in place...
  ImageCache* front = reverseTurn ? pageB : pageA;
  for (int32_t i = 0; i < nf; ++i) uv[i] = PageUV(F[i]);
  // ... while drawing in reverse, clockwise triangles are culled; the
  // renderer's default of no culling is put back afterwards.
  if (reverseTurn) g->SetRenderStateKind(Graphics::kCulling, 0);
  DrawFan(front, F, uv, nf);
  // ... and the flap shows the other picture's half, mirrored as a real page.
  ImageCache* back = reverseTurn ? pageA : pageB;
  // Forward, the flap's outer edge shows the picture's left edge and the spine its middle. In
  // reverse Q.x is 0 or negative, so 1 + Q.x counts back from the right edge: -0.3 reads at 0.7 of
  // SU.
  for (int32_t i = 0; i < np; ++i)
    uv[i] = reverseTurn ? math::Vec2(SU * (1.0f + Q[i].x), SV * Q[i].y) : math::Vec2(SU * Q[i].x, SV * Q[i].y);
  DrawFan(back, P, uv, np);
  if (reverseTurn) g->SetRenderStateKind(Graphics::kCulling, 2);
}

// ------------------------------------------------------------------ other styles

void VFXBookSwipe::RenderPage(bool reverseTurn) {
  const float t = GetProgress(reverseTurn);
  // At t = 0.25 the left three quarters show page A from a quarter in, and the right quarter shows
  // the first quarter of page B. The tests on t skip a strip without width.
  const float split = size.x * (1.0f - t);
  if (pageA && t < 1.0f) DrawRegion(pageA, pos, {split, size.y}, {t * uvScale.x, 0.0f}, uvScale);
  if (pageB && t > 0.0f)
    DrawRegion(pageB, {pos.x + split, pos.y}, {size.x - split, size.y}, {0.0f, 0.0f}, {t * uvScale.x, uvScale.y});
}

float VFXBookNaturalSwipe::GetProgress(bool reverseTurn) const {
  const float x = clock.GetProgress();
  // Quick at first and slow at the end: x = 0.5 gives c = sin(0.3927), about 0.38, so forward
  // progress is already 0.62.
  const float c = std::sin(1.570795f * (1.0f - x) * (1.0f - x));
  return reverseTurn ? c : 1.0f - c;
}

void VFXBookSweep::RenderPage(bool reverseTurn) {
  // Reversing swaps the pages and the wipe's side, so the progress itself must not be reversed as
  // well.
  const float t = GetProgress(false);
  if (!reverseTurn) DrawSweep(pos, pageA, pageB, 1, t, size, {0.0f, 0.0f}, uvScale);
  else DrawSweep(pos, pageB, pageA, 0, t, size, {0.0f, 0.0f}, uvScale);
}

void VFXBookFade::RenderPage(bool reverseTurn) {
  const float t = GetProgress(false);
  // Just one page is drawn here, fading out as t grows.
  ImageCache* image = reverseTurn ? pageA : pageB;
  if (image && t < 1.0f)
    DrawRegion(image, pos, size, {0.0f, 0.0f}, uvScale, math::PackColor(1.0f, 1.0f, 1.0f, 1.0f - t));
}

void DrawSweep(const math::Vec2& pos, ImageCache* bottom, ImageCache* top, int32_t direction, float progress,
               const math::Vec2& size, const math::Vec2& region0, const math::Vec2& region1) {
  Graphics* g = Graphics::Instance();
  if (!g || !bottom || !top) return;
  math::Vec2 uv0, uv1;
  bottom->MapUV(uv0, region0);
  bottom->MapUV(uv1, region1);
  bottom->Bind(0);
  ScreenVertex* v = GetScratchVertices();
  BuildScreenQuad(pos, size, uv0, uv1, 0xFFFFFFFFu, v);
  g->DrawArray(v, 6, Graphics::kTriangleList);
  top->MapUV(uv0, region0);
  top->MapUV(uv1, region1);
  // DrawWipeQuads binds no image, so the top one has to be bound before the call. The bottom quad
  // is already drawn by then, as both use the scratch vertices.
  top->Bind(0);
  DrawWipeQuads(direction, progress, pos, pos + size, uv0, uv1);
}

void DrawWipeQuads(int32_t direction, float progress, const math::Vec2& topLeft, const math::Vec2& bottomRight,
                   const math::Vec2& uv0, const math::Vec2& uv1) {
  Graphics* g = Graphics::Instance();
  if (!g || (direction != 0 && direction != 1)) return;
  const float p = std::clamp(progress, 0.0f, 1.0f);
  // With direction 1 and p = 0.25 the split sits a quarter in and the alphas are 0, 0.75 and 1.
  // The image is fully opaque at p = 0 and fully clear at p = 1; direction 0 runs from right to
  // left.
  const float split = direction == 0 ? 1.0f - p : p;
  const float leftAlpha = direction == 0 ? 1.0f : 0.0f, rightAlpha = 1.0f - leftAlpha, splitAlpha = 1.0f - p;
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  const float xs[3] = {topLeft.x, topLeft.x + (bottomRight.x - topLeft.x) * split, bottomRight.x};
  const float us[3] = {uv0.x, uv0.x + (uv1.x - uv0.x) * split, uv1.x};
  const float alphas[3] = {leftAlpha, splitAlpha, rightAlpha};
  ScreenVertex* v = GetScratchVertices();
  for (int32_t row = 0; row < 2; ++row)
    for (int32_t k = 0; k < 3; ++k) {
      // Vertices 0 to 2 form the top row and 3 to 5 the bottom; the indices below make two quads
      // that share the middle pair, 1 and 4.
      ScreenVertex& s = v[row * 3 + k];
      s.x = xs[k] * static_cast<float>(m.width) + static_cast<float>(m.offsetX);
      s.y = (row == 0 ? topLeft.y : bottomRight.y) * static_cast<float>(m.height) + static_cast<float>(m.offsetY);
      s.z = 0.0f;
      s.rhw = 1.0f;
      s.colour = math::PackColor(1.0f, 1.0f, 1.0f, alphas[k]);
      s.u = us[k];
      s.v = row == 0 ? uv0.y : uv1.y;
    }
  static const uint16_t kIndices[12] = {0, 1, 4, 0, 4, 3, 1, 2, 5, 1, 5, 4};
  g->DrawIndexedArray(v, 6, kIndices, 12, Graphics::kTriangleList);
}

// ------------------------------------------------------------------ styles

namespace {
template <class Style>
VFXBook* MakeStyle() {
  return new Style();
}
}  // namespace

VFXBookStyleFactory::VFXBookStyleFactory() {
  Register("default", &MakeStyle<VFXBook>);
  Register("book", &MakeStyle<VFXBook>);
  Register("swipe", &MakeStyle<VFXBookSwipe>);
  Register("natural_swipe", &MakeStyle<VFXBookNaturalSwipe>);
  Register("sweep", &MakeStyle<VFXBookSweep>);
  Register("fade", &MakeStyle<VFXBookFade>);
}

VFXBookStyleFactory& VFXBookStyleFactory::Instance() {
  static VFXBookStyleFactory factory;
  return factory;
}

VFXBook* VFXBookStyleFactory::Create(std::string_view name) const {
  // An unknown name falls back to the default style and then to a plain book, so the caller need
  // not handle null.
  if (VFXBook* book = MetaFactory::Create(name)) return book;
  if (VFXBook* book = MetaFactory::Create("default")) return book;
  return new VFXBook();
}

}  // namespace vfx
