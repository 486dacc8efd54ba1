#pragma once
// Named fades: a fade draws the texture the caller bound over a screen
// rectangle so that it shows progressively as the progress runs from 0
// (nothing of it visible) to 1 (the rectangle covered completely and
// opaquely). Thirty-eight fades are registered by name in one process-wide
// registry; the banner widget and the minigame item animations create them
// with 8 columns and 6 rows and draw them once a frame.
//
// A fade is built from textured rectangles, fade quads: a flat fade shapes
// one quad covering the whole rectangle, a quad fade cuts the rectangle into
// strips or boxes at construction and shapes each with a time offset. A fade
// holds no time of its own: it is a pure function of the progress.

#include <cstdint>
#include <vector>

#include "core/meta_factory.h"
#include "core/vec.h"
#include "ui/widgets/ui_effects.h"

namespace vfx {

// One animated rectangle, in units of the target rectangle (0..1 spans it).
struct FadeQuad {
  float x = 0.0f;
  float y = 0.0f;
  float w = 1.0f;
  float h = 1.0f;
  // Set: the quad is a window onto the image, which stays put. Clear: the
  // quad carries its own source region along as it moves or scales.
  bool uvFromRect = false;
  float srcLeft = 0.0f;
  float srcTop = 0.0f;
  float srcRight = 1.0f;
  float srcBottom = 1.0f;
  // Set: alpha[0] is the opacity of the whole quad; clear: one per corner,
  // top-left, top-right, bottom-right, bottom-left.
  bool uniformAlpha = true;
  float alpha[4] = {1.0f, 1.0f, 1.0f, 1.0f};
};

// Draws one quad over the rectangle (pos, size) with the image's texture
// corners uv0 and uv1: nothing for a quad outside the rectangle, without
// size or without opacity.
void DrawFadeQuad(const FadeQuad& quad, const math::Vec2& pos, const math::Vec2& size, const math::Vec2& uv0,
                  const math::Vec2& uv1);
// Width and height times the scale, about the pivot (fractions of the quad).
void ScaleFadeQuad(FadeQuad& quad, const math::Vec2& scale, const math::Vec2& pivot);
// The opacity (clamped to 0..1), of the quad or of all four corners.
void SetFadeQuadAlpha(FadeQuad& quad, float a);
void SetFadeQuadCornerAlpha(FadeQuad& quad, int32_t corner, float a);
// Opacity 2 x progress with a leading edge that lags half the run behind:
// the two corners leading in dirX (0: right, 1: left) and dirY (0: bottom,
// 1: top) get 2 x progress - 1.
void SetFadeQuadSweepAlpha(FadeQuad& quad, float progress, int32_t dirX, int32_t dirY);

class Fade : public ui::UIFade {
 public:
  Fade(int32_t columnCount, int32_t rowCount) : columns(columnCount), rows(rowCount) {}
  ~Fade() override;
  Fade(const Fade&) = delete;
  Fade& operator=(const Fade&) = delete;

  // progress 0..1; the target rectangle (pos, size) in virtual-screen
  // fractions; the image's top-left and bottom-right texture coordinates.
  // The caller binds the texture and the blending first.
  void Draw(float progress, const math::Vec2& pos, const math::Vec2& size, const math::Vec2& uv0,
            const math::Vec2& uv1) override = 0;

  int32_t columns;
  int32_t rows;
  // The fade ramps the opacity as well as the geometry.
  bool alphaRamp = false;
};

// One quad over the whole rectangle, shaped for the progress.
class BaseFlatFade : public Fade {
 public:
  using Fade::Fade;
  void Draw(float progress, const math::Vec2& pos, const math::Vec2& size, const math::Vec2& uv0,
            const math::Vec2& uv1) override;
  virtual void ApplyProgress(float progress, FadeQuad& quad) = 0;
};

class AlphaFade : public BaseFlatFade {
 public:
  using BaseFlatFade::BaseFlatFade;
  void ApplyProgress(float progress, FadeQuad& quad) override;
};

// A wipe: the image stays in place and is uncovered from an edge.
class SlideFade : public BaseFlatFade {
 public:
  // dirX: 0 from the left edge, 1 from the right, 4 none; dirY: 0 from the
  // top, 1 from the bottom, 4 none.
  SlideFade(int32_t columnCount, int32_t rowCount, int32_t x, int32_t y)
      : BaseFlatFade(columnCount, rowCount), dirX(x), dirY(y) {}
  void ApplyProgress(float progress, FadeQuad& quad) override;
  int32_t dirX;
  int32_t dirY;
};

// As the wipe, but the image moves in with its edge.
class PanFade : public SlideFade {
 public:
  using SlideFade::SlideFade;
  void ApplyProgress(float progress, FadeQuad& quad) override;
};

// The image closes in from double size to its own.
class ZoomFade : public BaseFlatFade {
 public:
  using BaseFlatFade::BaseFlatFade;
  void ApplyProgress(float progress, FadeQuad& quad) override;
};

// Pieces built once at construction; each draw shapes a copy of them.
class BaseQuadsFade : public Fade {
 public:
  using Fade::Fade;
  void Draw(float progress, const math::Vec2& pos, const math::Vec2& size, const math::Vec2& uv0,
            const math::Vec2& uv1) override;
  virtual void ApplyProgress(float progress, std::vector<FadeQuad>& pieces) = 0;

  std::vector<FadeQuad> quads;
};

// Strips: vertical ones side by side (horizontal 0, columns of them) or
// horizontal ones stacked (horizontal 1, rows of them), at least two, in
// order (0), reversed (1) or shuffled once (2).
class BaseSliceFade : public BaseQuadsFade {
 public:
  BaseSliceFade(int32_t columnCount, int32_t rowCount, int32_t horizontalStrips, int32_t stripOrder);
  int32_t horizontal;
  int32_t order;
};

// Each strip opens from its middle line, in turn.
class CurtainFade : public BaseSliceFade {
 public:
  using BaseSliceFade::BaseSliceFade;
  void ApplyProgress(float progress, std::vector<FadeQuad>& pieces) override;
};

// Each strip slides in along its length, in turn: from the negative side
// (moveMode 0: above or left), the positive side (1), or alternating (3).
class SliceToFade : public BaseSliceFade {
 public:
  SliceToFade(int32_t columnCount, int32_t rowCount, int32_t horizontalStrips, int32_t stripOrder, int32_t mode)
      : BaseSliceFade(columnCount, rowCount, horizontalStrips, stripOrder), moveMode(mode) {}
  void ApplyProgress(float progress, std::vector<FadeQuad>& pieces) override;
  int32_t moveMode;
};

// Boxes: columns x rows of them (each at least 2), counted from the left
// and top, or from the right (xOrder 1) and bottom (yOrder 1).
class BaseBoxFade : public BaseQuadsFade {
 public:
  BaseBoxFade(int32_t columnCount, int32_t rowCount, int32_t xOrderIn, int32_t yOrderIn);
  int32_t boxColumns;
  int32_t boxRows;
  int32_t xOrder;
  int32_t yOrder;
};

// Each box grows from nothing (or shrinks from double size), column by
// column or row by row.
class BoxSlideFade : public BaseBoxFade {
 public:
  BoxSlideFade(int32_t columnCount, int32_t rowCount, int32_t xOrderIn, int32_t yOrderIn, bool rowByRow,
               bool shrink)
      : BaseBoxFade(columnCount, rowCount, xOrderIn, yOrderIn), byRow(rowByRow), zoomOut(shrink) {}
  void ApplyProgress(float progress, std::vector<FadeQuad>& pieces) override;
  bool byRow;
  bool zoomOut;
};

// The registry of the named fades, in registration order; names compare
// without regard to case, and a second registration of a name is ignored.
class FadeFactory : public num::MetaFactory2<Fade, int32_t, int32_t> {
 public:
  // Built and filled with the 38 fades on first use.
  static FadeFactory& Instance();
  // The fade at index rand() modulo the count; null when its creator gives
  // none.
  Fade* CreateRandom(int32_t columns, int32_t rows) const;

 private:
  FadeFactory();
};

// Hands the named fades to the widgets' fade registry (the banner's fades).
void RegisterFadesWithToolkit();

}  // namespace vfx
