#pragma once
// Water ripples over a region of the screen: a height field on a grid of
// cells carries ripples with the two-buffer wave rule (integer heights
// 0..75, at most one step a frame and 30 a second, each step keeping 63/64),
// and the water is drawn as a mesh of the visible cells whose texture
// coordinates the height slopes displace, sampling a screen-sized texture
// cache into which the background (and whatever the owner adds) was drawn
// that frame. Ground cells never move. A room's water object owns one when
// the renderer supports it and disturbs it where the player clicks or moves.

#include <cstdint>
#include <string>
#include <vector>

#include "core/vec.h"
#include "gfx/screen_vertex.h"
#include "ui/ui_sprite.h"

class ImageCache;

namespace vfx {

class VFXWater {
 public:
  static constexpr int32_t kMaxHeight = 75;
  static constexpr float kStepTime = 1.0f / 30.0f;
  static constexpr float kDefaultTint = 200.0f;

  VFXWater(const math::Vec2& position, const math::Vec2& size);
  virtual ~VFXWater();
  VFXWater(const VFXWater&) = delete;
  VFXWater& operator=(const VFXWater&) = delete;

  // One wave step when enough time has gathered.
  virtual void Update(float dt, const math::Vec2& view);
  // The visible cells; the scale is not used (the water keeps to the
  // screen, whatever the room's zoom).
  virtual void Render(const math::Vec2& view, float scale);
  // A box per cell: blue on ground, white on water.
  virtual void DrawDebug(const math::Vec2& view);
  virtual void PreStep(const math::Vec2& /*view*/, float /*scale*/) {}

  // Whether the renderer can run the water; owners ask before building it.
  static bool IsSupported();
  // The grids, the background and the texture cache; false without a cache
  // (the owner then discards the water).
  bool Create(int32_t columns, int32_t rows, const std::string& backgroundImage);
  // The cache cleared and made the render target with the background drawn
  // for the view; it stays the target for the owner's further drawing.
  // Without the surface, the background image is left out: the owner's
  // first drawing covers the whole screen, and drawing under it would cost
  // a screen's pixels for nothing.
  bool BeginBackground(const math::Vec2& view, bool withSurface = true);
  void EndBackground();
  // The cell nearest the point takes the strength as its height.
  void Disturb(const math::Vec2& point, float strength);
  // Clamped into 0..75; ignored on the border cells and on ground.
  void SetHeight(int32_t value, int32_t column, int32_t row);

  // The first and last column and row a frame handles for the view (the
  // border cells never among them).
  void VisibleRange(const math::Vec2& view, int32_t& firstColumn, int32_t& lastColumn, int32_t& firstRow,
                    int32_t& lastRow) const;

  int32_t GetColumns() const { return columns_; }
  int32_t GetRows() const { return rows_; }
  int32_t GetHeight(int32_t column, int32_t row) const;
  int32_t GetPreviousHeight(int32_t column, int32_t row) const;
  int32_t GetBlockWidth() const { return blockWidth_; }
  int32_t GetBlockHeight() const { return blockHeight_; }
  int32_t GetIndexCount() const { return indexCount_; }
  float GetAccumulator() const { return accumulator_; }
  float GetCellWidth() const { return cellWidth_; }
  float GetCellHeight() const { return cellHeight_; }
  ImageCache* GetTextureCache() const { return cache_; }
  const ui::UISprite& Background() const { return background_; }
  // Non-zero: solid ground. Owners write it directly.
  uint8_t* Ground() { return ground_.empty() ? nullptr : ground_.data(); }

  math::Vec2 position;
  math::Vec2 size;
  bool shading = true;
  float tintRed = kDefaultTint;
  float tintGreen = kDefaultTint;
  float tintBlue = kDefaultTint;

 private:
  int32_t columns_ = 0;
  int32_t rows_ = 0;
  int32_t cacheWidth_ = 0;
  int32_t cacheHeight_ = 0;
  // The current heights are current_, the previous ones previous_; a step
  // swaps the two.
  std::vector<int32_t> current_;
  std::vector<int32_t> previous_;
  float accumulator_ = 0.0f;
  ui::UISprite background_;
  std::vector<uint8_t> ground_;
  float cellWidth_ = 0.0f;
  float cellHeight_ = 0.0f;
  std::vector<uint16_t> indices_;
  std::vector<ScreenVertex> vertices_;
  int32_t blockWidth_ = 0;
  int32_t blockHeight_ = 0;
  int32_t indexCount_ = 0;
  ImageCache* cache_ = nullptr;
};

}  // namespace vfx
