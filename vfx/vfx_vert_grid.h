#pragma once
// Vertex grids: one texture drawn over a screen rectangle as a mesh of
// columns x rows cells whose vertices can be moved, tinted and made
// transparent one by one, drawn as one indexed draw of the renderer with the
// texture the owner bound through one of the grid's texture setters.
//
// Four kinds share the code: the plain grid (scaled fades and zooms draw
// pictures through it), the alpha grid (vertex opacity from round or
// image-shaped brushes: the splash without render target, the room's
// "alphagrid"), and the swirl and vortex grids, which twist their vertices
// over a timed run (the swirl screen transitions and the room transitions
// draw captured screens through them).

#include <cstdint>
#include <memory>
#include <vector>

#include "core/counter.h"
#include "core/vec.h"
#include "gfx/screen_vertex.h"
#include "ui/ui_sprite.h"
#include "vfx/sfx_set.h"

class ImageCache;

namespace vfx {

// One vertex: where it is and where it rests, in grid-local units (0..1
// across the rectangle); its place on the texture rectangle (0..1); its
// colour, each channel 0..1.
struct GridVertex {
  math::Vec2 position;
  math::Vec2 rest;
  math::Vec2 texture;
  float red = 1.0f;
  float green = 1.0f;
  float blue = 1.0f;
  float alpha = 1.0f;
};

class VFXVertGrid : public SFXSet {
 public:
  // Called with the screen vertices just before they are drawn (and 0, and
  // the hook's user value), e.g. to warp them through a lens.
  using VertexHook = void (*)(ScreenVertex* vertices, int32_t count, int32_t unused, void* user);
  // Frees a user value the grid owns.
  using HookDeleter = void (*)(void* user);

  // One indexed draw of the renderer carries at most this many vertices and
  // this many indices; a finer resolution is refused.
  static constexpr int32_t kMaxDrawVertices = 65535;
  static constexpr int32_t kMaxDrawIndices = 65535;

  VFXVertGrid();
  ~VFXVertGrid() override;

  void Render(const math::Vec2& origin, float scale) override;
  void Update(float /*dt*/) override {}

  // Ignored when either count is below 1 or the draw would pass the limits
  // above (logged); otherwise the vertices are made anew and reset.
  virtual void SetResolution(int32_t columns, int32_t rows);
  // A short green mark on every vertex, through the debug-draw manager.
  virtual void DrawDebug(const math::Vec2& origin, float scale);
  // Whether the opacity estimated at the point (virtual-screen fractions,
  // no origin or scale) exceeds the threshold; false outside the rectangle.
  virtual bool HitTest(const math::Vec2& point, float threshold);
  // Every vertex back to its place on the even grid, opaque white.
  virtual void ResetVertices();
  // Recomputes what depends on the grid's own settings before a draw.
  virtual void PrepareVertices() {}
  // Turns every deformed triangle to face the viewer.
  virtual bool FixesWinding() const { return false; }
  // One strip with degenerate joins instead of a triangle list.
  virtual bool UsesStrip() const { return true; }

  // The texture rectangle becomes the corners; the sprite's image is bound
  // to stage 0 (none for a null sprite).
  void SetTextureFromSprite(const ui::UISprite* sprite, const math::Vec2& corner1, const math::Vec2& corner2);
  // The corners are mapped into the used part of the cache's texture; the
  // cache is bound to stage 0 (none for a null cache).
  void SetTextureFromCache(ImageCache* cache, const math::Vec2& corner1, const math::Vec2& corner2);
  // A user value the grid owned is freed first; with a deleter the grid
  // owns the new one.
  void SetVertexHook(VertexHook hook, void* user, HookDeleter deleter);

  bool HasVertices() const { return !vertices_.empty(); }
  int32_t GetVertsAcross() const { return vertsAcross_; }
  int32_t GetVertsDown() const { return vertsDown_; }
  // Vertex of column i and row j; no bounds check.
  GridVertex& VertexAt(int32_t i, int32_t j) {
    return vertices_[static_cast<size_t>(j) * static_cast<size_t>(vertsAcross_) + static_cast<size_t>(i)];
  }
  const GridVertex& VertexAt(int32_t i, int32_t j) const {
    return vertices_[static_cast<size_t>(j) * static_cast<size_t>(vertsAcross_) + static_cast<size_t>(i)];
  }
  std::vector<GridVertex>& Vertices() { return vertices_; }
  const std::vector<GridVertex>& Vertices() const { return vertices_; }
  // The indices and the screen vertices of the last Render.
  const std::vector<uint16_t>& Indices() const { return indices_; }
  const std::vector<ScreenVertex>& ScreenVertices() const { return screen_; }

  // The rectangle on screen (virtual-screen fractions).
  float x = 0.0f;
  float y = 0.0f;
  float width = 1.0f;
  float height = 1.0f;
  // The texture rectangle.
  float textureLeft = 0.0f;
  float textureTop = 0.0f;
  float textureRight = 1.0f;
  float textureBottom = 1.0f;
  // Multiplied into every vertex colour.
  float red = 1.0f;
  float green = 1.0f;
  float blue = 1.0f;
  float alpha = 1.0f;

 protected:
  int32_t vertsAcross_ = 0;
  int32_t vertsDown_ = 0;
  std::vector<GridVertex> vertices_;

 private:
  // The strip (or the list, in cell order) for the resolution.
  void BuildIndices();

  std::vector<uint16_t> indices_;
  std::vector<ScreenVertex> screen_;
  VertexHook hook_ = nullptr;
  void* hookUser_ = nullptr;
  HookDeleter hookDeleter_ = nullptr;
};

// A hole in an alpha grid: round (radius, with a soft edge from falloff x
// radius outwards) or shaped by an image's opaque pixels. Positions are in
// grid-local units.
struct VFXAlphaBrush {
  math::Vec2 position;
  float radius = 0.0f;
  float falloff = 0.0f;  // 0..1
  float scale = 1.0f;
  ui::UISprite image;
  bool active = true;
};

class VFXAlphaGrid : public VFXVertGrid {
 public:
  // Null for a radius below 0.00001; the grid keeps the brush.
  VFXAlphaBrush* AddBrush(const math::Vec2& position, float radius, float falloff);
  // A brush of this grid is deleted; any other is ignored.
  void RemoveBrush(VFXAlphaBrush* brush);
  // While dirty: every vertex's opacity from the brushes, then clean.
  void PrepareVertices() override;

  const std::vector<std::unique_ptr<VFXAlphaBrush>>& Brushes() const { return brushes_; }

  // Opaque only under the brushes instead of transparent there.
  bool invert = false;
  // Owners set it after changing a brush.
  bool dirty = true;

 private:
  std::vector<std::unique_ptr<VFXAlphaBrush>> brushes_;
};

// The base of the grids that twist their vertices over a timed run.
class VFXTimedGrid : public VFXVertGrid {
 public:
  // With a duration above 0: restart runs the timer from the duration,
  // otherwise only the start changes and the remaining time is kept when
  // smaller (an expired timer stays expired). The direction is always
  // stored; with restart the starting shape is applied at once.
  void Start(float duration, bool reverse, bool restart);
  bool FixesWinding() const override { return true; }
  bool UsesStrip() const override { return false; }

  math::Counter timer{1.0f, 1.0f};
  bool reverse = false;

 protected:
  // The timer ticked; false when the grid is too coarse to twist (fewer
  // than four vertices a side) or has no vertices.
  bool TickTimer(float dt);
  // The midpoint of the first and last rest positions.
  math::Vec2 RestCentre() const;
};

// Every interior vertex turns about the centre by maxAngle x o x progress
// degrees, o falling linearly from 1 at the centre to 0 at half the grid's
// larger side; round in grid units.
class VFXSwirlGrid : public VFXTimedGrid {
 public:
  static constexpr float kDefaultAngle = 180.0f;

  void Update(float dt) override;
  // The swirl's progress: the timer's, turned round when reversed.
  float GetSwirl() const;

  float maxAngle = kDefaultAngle;
};

// Interior vertices are pulled in towards the centre from the inside out,
// wobbling sideways on the way.
class VFXVortexGrid : public VFXTimedGrid {
 public:
  static constexpr float kDefaultInnerRadius = 0.05f;

  void Update(float dt) override;

  float innerRadius = kDefaultInnerRadius;
};

}  // namespace vfx
