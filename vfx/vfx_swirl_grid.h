#pragma once
// A vertex grid that swirls a texture about the screen centre: each grid
// point turns by an angle that grows with the grid's own countdown and
// fades out towards the screen's corners. The swirl screen transition draws
// the picture of a state through it.

#include <cstdint>
#include <vector>

#include "core/counter.h"
#include "core/vec.h"

class ImageCache;

namespace vfx {

class VFXSwirlGrid {
 public:
  static constexpr float kDefaultSwirl = 180.0f;

  // Cells across and down (at least 1 each).
  VFXSwirlGrid(int32_t columns, int32_t rows);

  // Runs the countdown by dt and places the grid points.
  void Update(float dt);
  // The tint, each channel 0..1.
  void SetColour(float red, float green, float blue);
  // Draws the grid with the texture bound (none: untextured), moved by the
  // offset (screen fractions); texture coordinates are the points' places
  // times uvScale.
  void Render(ImageCache* texture, const math::Vec2& offset, const math::Vec2& uvScale);

  // The turn of a point at the distance from the centre for the swirl's
  // progress (0 none .. 1 full), in degrees.
  float AngleAt(float distance, float progress) const;
  // The swirl's progress: the countdown's, turned round when reversed.
  float GetProgress() const;
  int32_t GetColumns() const { return columns_; }
  int32_t GetRows() const { return rows_; }
  // The placed point of column i, row j (0..columns, 0..rows).
  const math::Vec2& PointAt(int32_t i, int32_t j) const {
    return points_[static_cast<size_t>(j) * static_cast<size_t>(columns_ + 1) + static_cast<size_t>(i)];
  }
  uint32_t GetColour() const { return colour_; }

  // Degrees a point at the centre turns at full progress.
  float swirlAmount = kDefaultSwirl;
  math::Counter countdown{1.0f, 1.0f};
  bool reversed = false;

 private:
  int32_t columns_;
  int32_t rows_;
  std::vector<math::Vec2> points_;
  uint32_t colour_ = 0xFFFFFFFFu;
};

}  // namespace vfx
