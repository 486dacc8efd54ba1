/*
 * Shapes textured quads from a progress value and draws them clipped to a target rectangle. A flat
 * fade shapes one fresh quad per draw; a quads fade copies the pieces cut by its constructor into
 * a shared scratch list, shapes the copy and draws it. Both go through ApplyProgress and end in
 * DrawFadeQuad, which does the clipping, texture mapping and corner colours. One table of names
 * and creators at the end feeds both FadeFactory and the toolkit's registry.
 */
#include "vfx/vfx_fades.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "gfx/graphics.h"
#include "gfx/screen_vertex.h"

namespace vfx {

namespace {

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Piece i of n runs its own progress over half the fade, the first from 0
// to 0.5 and the last from 0.5 to 1.
float Staggered(float progress, int32_t step, int32_t lastStep) {
  // Needs lastStep of at least 1, which the minimum of two strips, columns and rows guarantees.
  // With lastStep 7 and progress 0.75, step 0 is finished at 1 and step 7 stands at 0.5.
  return Clamp01(2.0f * progress - static_cast<float>(step) / static_cast<float>(lastStep));
}

// Drawing reuses one list of quads, so a draw allocates nothing once it has
// grown to the largest fade.
std::vector<FadeQuad>& ScratchQuads() {
  // Shared by all quads fades: the contents last only until the next draw, so an ApplyProgress
  // must not draw another quads fade while it shapes its pieces.
  static std::vector<FadeQuad> scratch;
  if (scratch.empty()) scratch.reserve(900);
  return scratch;
}

}  // namespace

// ------------------------------------------------------------------ quads

void DrawFadeQuad(const FadeQuad& q, const math::Vec2& pos, const math::Vec2& size, const math::Vec2& uv0,
                  const math::Vec2& uv1) {
  if (q.w <= 0.0f || q.h <= 0.0f || q.x > 1.0f || q.y > 1.0f || q.x + q.w < 0.0f || q.y + q.h < 0.0f) return;
  if (q.uniformAlpha ? q.alpha[0] <= 0.0f
                     : (q.alpha[0] <= 0.0f && q.alpha[1] <= 0.0f && q.alpha[2] <= 0.0f && q.alpha[3] <= 0.0f))
    return;
  Graphics* g = Graphics::Instance();
  if (!g) return;
  const math::Vec2 extent = uv1 - uv0;
  float x0 = q.x, y0 = q.y, x1 = q.x + q.w, y1 = q.y + q.h;
  math::Vec2 t0, t1;
  // The two modes differ in which part of the image shows. A full-size quad at x = -0.5 covers the
  // left half of the rectangle either way: as a window it shows the image's left half, carrying
  // its own source it shows the right half.
  if (q.uvFromRect) {
    x0 = Clamp01(x0);
    y0 = Clamp01(y0);
    x1 = Clamp01(x1);
    y1 = Clamp01(y1);
    t0 = math::Vec2(uv0.x + extent.x * x0, uv0.y + extent.y * y0);
    t1 = math::Vec2(uv0.x + extent.x * x1, uv0.y + extent.y * y1);
  } else {
    // The source region loses what is cut off at each edge, in rectangle
    // units whatever the quad's size.
    const float left = x0 < 0.0f ? -x0 : 0.0f, top = y0 < 0.0f ? -y0 : 0.0f;
    const float right = x1 > 1.0f ? x1 - 1.0f : 0.0f, bottom = y1 > 1.0f ? y1 - 1.0f : 0.0f;
    x0 += left;
    y0 += top;
    x1 -= right;
    y1 -= bottom;
    t0 = math::Vec2(uv0.x + extent.x * (q.srcLeft + left), uv0.y + extent.y * (q.srcTop + top));
    t1 = math::Vec2(uv0.x + extent.x * (q.srcRight - right), uv0.y + extent.y * (q.srcBottom - bottom));
  }
  const math::Vec2 at(pos.x + size.x * x0, pos.y + size.y * y0);
  const math::Vec2 span(size.x * (x1 - x0), size.y * (y1 - y0));
  ScreenVertex* v = GetScratchVertices();
  if (q.uniformAlpha) {
    BuildScreenQuad(at, span, t0, t1, math::PackColor(1.0f, 1.0f, 1.0f, q.alpha[0]), v);
  } else {
    auto white = [](float a) { return math::PackColor(1.0f, 1.0f, 1.0f, a); };
    // The last two corners are swapped on purpose: alpha runs clockwise from the top left, while
    // this call takes bottom-left before bottom-right.
    BuildScreenQuadColors(at, span, t0, t1, white(q.alpha[0]), white(q.alpha[1]), white(q.alpha[3]),
                          white(q.alpha[2]), v);
  }
  g->DrawArray(v, 6, Graphics::kTriangleList);
}

void ScaleFadeQuad(FadeQuad& q, const math::Vec2& scale, const math::Vec2& pivot) {
  // The new size is kept aside because the shift below needs the old one. Doubling a quad with x 0
  // and w 1 about pivot 0.5 gives w 2 and x -0.5, so its middle stays put.
  const float w = q.w * scale.x, h = q.h * scale.y;
  q.x += pivot.x * (q.w - w);
  q.y += pivot.y * (q.h - h);
  q.w = w;
  q.h = h;
}

void SetFadeQuadAlpha(FadeQuad& q, float a) {
  // Only alpha[0] is read while uniformAlpha is set, so the other corners are left as they are.
  if (q.uniformAlpha) {
    q.alpha[0] = Clamp01(a);
    return;
  }
  for (float& corner : q.alpha) corner = Clamp01(a);
}

void SetFadeQuadCornerAlpha(FadeQuad& q, int32_t corner, float a) {
  // An index outside 0..3 is ignored. The corners count separately only once uniformAlpha is
  // clear.
  if (corner >= 0 && corner < 4) q.alpha[corner] = Clamp01(a);
}

// At progress 0.25 the trailing corners have 0.5 and the leading ones 0; at 0.75 they have 1 and
// 0.5. A direction that is neither 0 nor 1, such as the 4 of the slides, leaves its axis without a
// leading edge.
void SetFadeQuadSweepAlpha(FadeQuad& q, float progress, int32_t dirX, int32_t dirY) {
  for (float& corner : q.alpha) corner = Clamp01(2.0f * progress);
  q.uniformAlpha = false;
  const float lead = Clamp01(2.0f * progress - 1.0f);
  // Corners: 0 top-left, 1 top-right, 2 bottom-right, 3 bottom-left.
  if (dirX == 0) q.alpha[1] = q.alpha[2] = lead;
  if (dirX == 1) q.alpha[0] = q.alpha[3] = lead;
  if (dirY == 0) q.alpha[2] = q.alpha[3] = lead;
  if (dirY == 1) q.alpha[0] = q.alpha[1] = lead;
}

// ------------------------------------------------------------------ flat fades

Fade::~Fade() = default;

void BaseFlatFade::Draw(float progress, const math::Vec2& pos, const math::Vec2& size, const math::Vec2& uv0,
                        const math::Vec2& uv1) {
  FadeQuad quad;
  ApplyProgress(progress, quad);
  DrawFadeQuad(quad, pos, size, uv0, uv1);
}

void AlphaFade::ApplyProgress(float progress, FadeQuad& quad) { SetFadeQuadAlpha(quad, progress); }

void SlideFade::ApplyProgress(float progress, FadeQuad& quad) {
  // With the ramp the movement is over at half the progress, and the second half only brings the
  // leading edge up to full opacity. Without it the quad moves over the whole run.
  const float s = alphaRamp ? Clamp01(2.0f * progress) : progress;
  if (dirX == 0) quad.x = s - 1.0f;
  if (dirX == 1) quad.x = 1.0f - s;
  if (dirY == 0) quad.y = s - 1.0f;
  if (dirY == 1) quad.y = 1.0f - s;
  if (alphaRamp) SetFadeQuadSweepAlpha(quad, progress, dirX, dirY);
  quad.uvFromRect = true;
}

void PanFade::ApplyProgress(float progress, FadeQuad& quad) {
  SlideFade::ApplyProgress(progress, quad);
  // Must follow the base call, which sets the flag.
  quad.uvFromRect = false;
}

void ZoomFade::ApplyProgress(float progress, FadeQuad& quad) {
  quad.uvFromRect = false;
  // At progress 0.5 the quad is 1.5 times the rectangle and starts at -0.25 on both axes;
  // DrawFadeQuad cuts off the overhang.
  ScaleFadeQuad(quad, {2.0f - progress, 2.0f - progress}, {0.5f, 0.5f});
  SetFadeQuadAlpha(quad, progress);
}

// ------------------------------------------------------------------ quad fades

void BaseQuadsFade::Draw(float progress, const math::Vec2& pos, const math::Vec2& size, const math::Vec2& uv0,
                         const math::Vec2& uv1) {
  std::vector<FadeQuad>& scratch = ScratchQuads();
  // ApplyProgress scales and moves the pieces in place, so it gets a copy; working on quads itself
  // would pile up the changes from draw to draw.
  scratch.assign(quads.begin(), quads.end());
  ApplyProgress(progress, scratch);
  for (const FadeQuad& q : scratch) DrawFadeQuad(q, pos, size, uv0, uv1);
}

BaseSliceFade::BaseSliceFade(int32_t columnCount, int32_t rowCount, int32_t horizontalStrips, int32_t stripOrder)
    : BaseQuadsFade(columnCount, rowCount), horizontal(horizontalStrips), order(stripOrder) {
  // At least two strips, because the stagger divides by the strip count less one.
  const int32_t n = std::max(horizontal == 1 ? rows : columns, 2);
  std::vector<int32_t> strips(static_cast<size_t>(n));
  // The index is the strip's turn and the value its place: reversed with 8 strips, turn 0 gets
  // place 7, which starts at 0.875.
  for (int32_t i = 0; i < n; ++i) strips[static_cast<size_t>(i)] = order == 1 ? n - 1 - i : i;
  // Swapping keeps each place in the list exactly once, so the strips still cover the whole
  // rectangle. The order is drawn once per fade object and stays the same for its whole run.
  if (order == 2)
    for (int32_t i = 0; i < n; ++i)
      std::swap(strips[static_cast<size_t>(i)], strips[static_cast<size_t>(std::rand() % (n - i))]);
  const float d = 1.0f / static_cast<float>(n);
  quads.resize(static_cast<size_t>(n));
  for (int32_t i = 0; i < n; ++i) {
    FadeQuad& q = quads[static_cast<size_t>(i)];
    const float at = static_cast<float>(strips[static_cast<size_t>(i)]) * d;
    if (horizontal == 1) {
      q.y = at;
      q.h = d;
    } else {
      q.x = at;
      q.w = d;
    }
    // The source region equals the strip's resting place, so a strip that carries its image along
    // shows the right part once it arrives.
    q.srcLeft = q.x;
    q.srcTop = q.y;
    q.srcRight = q.x + q.w;
    q.srcBottom = q.y + q.h;
  }
}

void CurtainFade::ApplyProgress(float progress, std::vector<FadeQuad>& pieces) {
  const auto n = static_cast<int32_t>(pieces.size());
  for (int32_t i = 0; i < n; ++i) {
    FadeQuad& q = pieces[static_cast<size_t>(i)];
    q.uvFromRect = true;
    const float s = Staggered(progress, i, n - 1);
    // Scales across the strip's thickness only, about its middle line. The quads are windows here,
    // so the image stays still while the gaps between the strips close.
    ScaleFadeQuad(q, horizontal == 1 ? math::Vec2(1.0f, s) : math::Vec2(s, 1.0f), {0.5f, 0.5f});
    if (alphaRamp) SetFadeQuadAlpha(q, s);
  }
}

void SliceToFade::ApplyProgress(float progress, std::vector<FadeQuad>& pieces) {
  const auto n = static_cast<int32_t>(pieces.size());
  for (int32_t i = 0; i < n; ++i) {
    FadeQuad& q = pieces[static_cast<size_t>(i)];
    // Mode 3 alternates by turn, not by place: even turns come from the positive side, odd ones
    // from the negative.
    const int32_t direction = moveMode == 3 ? (i % 2 == 0 ? 1 : 0) : moveMode;
    const float s = Staggered(progress, i, n - 1);
    if (alphaRamp) SetFadeQuadAlpha(q, s);
    float& moving = horizontal == 1 ? q.x : q.y;
    // Overwriting the coordinate is fine because a strip spans the full rectangle along its length
    // and rests at 0 there; s = 1 brings it home.
    moving = direction == 0 ? s - 1.0f : 1.0f - s;
  }
}

BaseBoxFade::BaseBoxFade(int32_t columnCount, int32_t rowCount, int32_t xOrderIn, int32_t yOrderIn)
    : BaseQuadsFade(columnCount, rowCount),
      boxColumns(std::max(columnCount, 2)),
      boxRows(std::max(rowCount, 2)),
      xOrder(xOrderIn),
      yOrder(yOrderIn) {
  // Uses the clamped counts; the inherited columns and rows keep the values passed in.
  const float w = 1.0f / static_cast<float>(boxColumns), h = 1.0f / static_cast<float>(boxRows);
  quads.resize(static_cast<size_t>(boxColumns) * static_cast<size_t>(boxRows));
  for (int32_t i = 0; i < boxRows; ++i)
    for (int32_t j = 0; j < boxColumns; ++j) {
      FadeQuad& q = quads[static_cast<size_t>(j + i * boxColumns)];
      // Here too the index is the turn and the coordinates are the place: with xOrder 1 and 8
      // columns, j = 0 is column 7 at x = 0.875.
      const int32_t column = xOrder == 1 ? boxColumns - 1 - j : j;
      const int32_t row = yOrder == 1 ? boxRows - 1 - i : i;
      q.x = q.srcLeft = static_cast<float>(column) * w;
      q.y = q.srcTop = static_cast<float>(row) * h;
      q.w = w;
      q.h = h;
      q.srcRight = q.x + w;
      q.srcBottom = q.y + h;
    }
}

void BoxSlideFade::ApplyProgress(float progress, std::vector<FadeQuad>& pieces) {
  const int32_t last = byRow ? boxRows - 1 : boxColumns - 1;
  for (int32_t i = 0; i < boxRows; ++i)
    for (int32_t j = 0; j < boxColumns; ++j) {
      FadeQuad& q = pieces[static_cast<size_t>(j + i * boxColumns)];
      // The boxes of one row, or of one column, share their timing and move together.
      const float s = Staggered(progress, byRow ? i : j, last);
      // A shrinking box already has double size at s = 0, so it is the opacity ramp that keeps it
      // hidden until its turn.
      const float k = zoomOut ? 2.0f - s : s;
      ScaleFadeQuad(q, {k, k}, {0.5f, 0.5f});
      if (alphaRamp) SetFadeQuadAlpha(q, s);
    }
}

// ------------------------------------------------------------------ registry

namespace {

// The settings are template arguments, so each combination becomes a plain function taking only
// columns and rows, which fits a creator pointer. The fade comes from new and nothing here keeps
// hold of it.
template <class Kind, auto... Settings>
Fade* Make(int32_t columns, int32_t rows) {
  Fade* fade = new Kind(columns, rows, Settings...);
  fade->alphaRamp = true;
  return fade;
}

// A separate function is needed because a pointer to a function returning Fade* does not convert
// to one returning ui::UIFade*.
template <class Kind, auto... Settings>
ui::UIFade* MakeForToolkit(int32_t columns, int32_t rows) {
  return Make<Kind, Settings...>(columns, rows);
}

struct FadeEntry {
  const char* name;
  FadeFactory::Creator creator;
  ui::FadeCreator toolkitCreator;
};

// Settings follow columns and rows in the constructor's order: Named<SlideFade, 0, 4> creates
// SlideFade(columns, rows, 0, 4), a wipe from the left edge with no vertical part.
template <class Kind, auto... Settings>
constexpr FadeEntry Named(const char* name) {
  return {name, &Make<Kind, Settings...>, &MakeForToolkit<Kind, Settings...>};
}

// Vertical strips 0, horizontal 1; order 0 in order, 1 reversed, 2 shuffled.
constexpr FadeEntry kFades[] = {
    Named<AlphaFade>("Alpha"),
    Named<ZoomFade>("Zoom"),
    Named<SlideFade, 0, 4>("SlideRight"),
    Named<SlideFade, 1, 4>("SlideLeft"),
    Named<SlideFade, 4, 0>("SlideDown"),
    Named<SlideFade, 4, 1>("SlideUp"),
    Named<PanFade, 0, 4>("PanRight"),
    Named<PanFade, 1, 4>("PanLeft"),
    Named<PanFade, 4, 0>("PanDown"),
    Named<PanFade, 4, 1>("PanUp"),
    Named<CurtainFade, 0, 0>("CurtainRight"),
    Named<CurtainFade, 0, 1>("CurtainLeft"),
    Named<CurtainFade, 1, 0>("CurtainDown"),
    Named<CurtainFade, 1, 1>("CurtainUp"),
    Named<SliceToFade, 0, 0, 0>("SliceDownRight"),
    Named<SliceToFade, 0, 1, 0>("SliceDownLeft"),
    Named<SliceToFade, 0, 2, 0>("SliceDownRandom"),
    Named<SliceToFade, 0, 0, 1>("SliceUpRight"),
    Named<SliceToFade, 0, 1, 1>("SliceUpLeft"),
    Named<SliceToFade, 0, 2, 1>("SliceUpRandom"),
    Named<SliceToFade, 0, 0, 3>("SliceCrossRight"),
    Named<SliceToFade, 0, 1, 3>("SliceCrossLeft"),
    Named<SliceToFade, 1, 0, 0>("SliceRightDown"),
    Named<SliceToFade, 1, 1, 0>("SliceRightUp"),
    Named<SliceToFade, 1, 2, 0>("SliceRightRandom"),
    Named<SliceToFade, 1, 0, 1>("SliceLeftDown"),
    Named<SliceToFade, 1, 1, 1>("SliceLeftUp"),
    Named<SliceToFade, 1, 2, 1>("SliceLeftRandom"),
    Named<SliceToFade, 1, 0, 3>("SliceCrossDown"),
    Named<SliceToFade, 1, 1, 3>("SliceCrossUp"),
    Named<BoxSlideFade, 0, 0, false, false>("BoxRight"),
    Named<BoxSlideFade, 1, 0, false, false>("BoxLeft"),
    Named<BoxSlideFade, 0, 0, true, false>("BoxDown"),
    Named<BoxSlideFade, 0, 1, true, false>("BoxUp"),
    Named<BoxSlideFade, 0, 0, false, true>("BoxOutRight"),
    Named<BoxSlideFade, 1, 0, false, true>("BoxOutLeft"),
    Named<BoxSlideFade, 0, 0, true, true>("BoxOutDown"),
    Named<BoxSlideFade, 0, 1, true, true>("BoxOutUp"),
};

}  // namespace

FadeFactory::FadeFactory() {
  for (const FadeEntry& e : kFades) Register(e.name, e.creator);
}

FadeFactory& FadeFactory::Instance() {
  static FadeFactory factory;
  return factory;
}

Fade* FadeFactory::CreateRandom(int32_t columns, int32_t rows) const {
  // Also keeps the modulo below from dividing by zero.
  if (Count() == 0) return nullptr;
  const MetaData* entry = GetAt(static_cast<int>(static_cast<unsigned>(std::rand()) % static_cast<unsigned>(Count())));
  return entry && entry->creator ? entry->creator(columns, rows) : nullptr;
}

void RegisterFadesWithToolkit() {
  // Reads the table and not FadeFactory, so a fade registered only with the factory does not reach
  // the toolkit.
  for (const FadeEntry& e : kFades) ui::RegisterFade(e.name, e.toolkitCreator);
}

}  // namespace vfx
