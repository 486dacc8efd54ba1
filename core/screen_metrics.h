#pragma once
// The virtual screen's size as the renderer last set it, with the ratios and
// reciprocals that turn pixels into screen fractions, and the two offsets
// that centre the design area in the back buffer. The renderer owns the
// values and sets them whenever the screen size changes; everything else
// only reads them. Kept in core so the math does not depend on the renderer.
//
// Beside them, the asset size: the screen size, in pixels, that assets such
// as background scene files were made for. Every background scene sets it
// to the virtual screen size when it is made; the game flow's screen scaling
// reads it.

#include <cstdint>

namespace util {

struct ScreenMetrics {
  uint32_t width = 800;
  uint32_t height = 600;
  float widthOverHeight = 1.3333334f;   // W / H
  float heightOverWidth = 0.75f;        // H / W
  float inverseWidth = 0.00125f;        // 1 / W: one pixel across in screen fractions
  float inverseHeight = 0.0016666667f;  // 1 / H: one pixel down in screen fractions
  int32_t offsetX = 0;                  // added to every screen vertex, in virtual-screen pixels
  int32_t offsetY = 0;
  float assetWidth = 800.0f;
  float assetHeight = 600.0f;

  // The process-wide values every reader uses.
  static ScreenMetrics& Instance();

  // Sets width, height, both ratios and both reciprocals. A zero size would
  // make every reciprocal infinite, so it leaves the metrics as they were.
  void Update(uint32_t newWidth, uint32_t newHeight);
  void SetOffsets(int32_t x, int32_t y) {
    offsetX = x;
    offsetY = y;
  }
  void SetAssetSize(float newWidth, float newHeight) {
    assetWidth = newWidth;
    assetHeight = newHeight;
  }
  // Back to 800 by 600 with no offsets, assets made for 800 by 600.
  void Reset() { *this = ScreenMetrics(); }
};

}  // namespace util
