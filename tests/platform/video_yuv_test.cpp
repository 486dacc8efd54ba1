// The player's own Y'CbCr to 0xFFRRGGBB conversion.

#include <gtest/gtest.h>

#include <vector>

#include "platform/video/yuv.h"
#include "video_helpers.h"

namespace {

using platform::video::ChromaLayout;
using platform::video::YuvImage;
using platform::video::YuvToXrgb;
using platform::video::YuvToXrgbPixel;

// Tests the colour conversion at two levels. Single pixels are compared with known colours within
// a small tolerance, and then whole regions are compared exactly with the single-pixel function,
// so the region test is about addressing and not colour arithmetic. That second test covers three
// chroma layouts, each with rows stored top-down and bottom-up.
TEST(VideoYuv, KnownColoursOfTheVideoRange) {
  struct Case {
    uint8_t y, cb, cr;
    uint32_t rgb;
  };
  // BT.601 video-range codes of full colours.
  const Case cases[] = {
      {16, 128, 128, 0x000000}, {235, 128, 128, 0xFFFFFF}, {126, 128, 128, 0x808080},
      {81, 90, 240, 0xFF0000},  {145, 54, 34, 0x00FF00},   {41, 240, 110, 0x0000FF},
      {210, 16, 146, 0xFFFF00}, {170, 166, 16, 0x00FFFF},
      // Codes outside the range clamp instead of wrapping.
      {0, 128, 128, 0x000000},  {255, 128, 128, 0xFFFFFF}, {255, 255, 255, 0xFF7DFF},
  };
  for (const Case& c : cases) {
    const uint32_t got = YuvToXrgbPixel(c.y, c.cb, c.cr);
    // ColourDistance ignores the top byte and the table leaves it zero, so it is checked
    // separately.
    EXPECT_EQ(got >> 24, 0xFFu);
    // The tolerance allows for rounding. Luma 126 gives (126 - 16) * 255 / 219, about 128 or 0x80;
    // for 255, 255, 255 red and blue pass 255 and clamp, while green lands near 125, or 0x7D.
    EXPECT_LE(video_test::ColourDistance(got, c.rgb), 3)
        << int(c.y) << "," << int(c.cb) << "," << int(c.cr) << " gave " << std::hex << got;
  }
}

// Every chroma sample distinct, so a wrong subsampling index shows.
TEST(VideoYuv, ChromaSamplesFollowTheLayoutAtOddOffsets) {
  struct Case {
    ChromaLayout layout;
    int xShift, yShift;
  };
  const Case cases[] = {{ChromaLayout::k420, 1, 1}, {ChromaLayout::k422, 1, 0}, {ChromaLayout::k444, 0, 0}};
  constexpr int W = 12, H = 8;
  for (const Case& c : cases) {
    // A 12x8 image has 6x4 chroma samples in k420, 6x8 in k422 and 12x8 in k444.
    const int cw = W >> c.xShift, ch = H >> c.yShift;
    std::vector<uint8_t> luma(W * H), cb(cw * ch), cr(cw * ch);
    for (int i = 0; i < W * H; ++i) luma[i] = static_cast<uint8_t>(20 + i * 2);
    for (int i = 0; i < cw * ch; ++i) {
      // In k444 the index reaches 95 and the value wraps at 256. Since 5 shares no factor with
      // 256, no Cb value repeats.
      cb[i] = static_cast<uint8_t>(30 + i * 5);
      cr[i] = static_cast<uint8_t>(220 - i * 4);
    }
    for (bool bottomUp : {false, true}) {
      // Rows stored bottom-up are read through a negative stride.
      std::vector<uint8_t> l2 = luma, b2 = cb, r2 = cr;
      YuvImage image;
      image.layout = c.layout;
      auto plane = [&](std::vector<uint8_t>& data, const std::vector<uint8_t>& src, int w, int h) {
        if (!bottomUp) return platform::video::YuvPlane{data.data(), w};
        for (int row = 0; row < h; ++row)
          std::copy(src.begin() + row * w, src.begin() + (row + 1) * w, data.begin() + (h - 1 - row) * w);
        // Points at the last stored row and steps back. For luma, row 0 is at offset 7 * 12 = 84
        // and row 7 at 0, so the converter must do its row arithmetic with a signed stride.
        return platform::video::YuvPlane{data.data() + (h - 1) * w, -w};
      };
      image.planes[0] = plane(l2, luma, W, H);
      image.planes[1] = plane(b2, cb, cw, ch);
      image.planes[2] = plane(r2, cr, cw, ch);
      // A 9x5 region from (1, 1) into rows of 16 with a sentinel beyond.
      constexpr int kStride = 16;
      std::vector<uint32_t> out(kStride * 5, 0x12345678u);
      // The odd start and odd width make the region begin in the middle of a chroma pair, where a
      // converter that assumes even positions would pick the wrong sample.
      YuvToXrgb(image, 1, 1, 9, 5, out.data(), kStride);
      for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < kStride; ++x) {
          const uint32_t got = out[y * kStride + x];
          if (x >= 9) {
            EXPECT_EQ(got, 0x12345678u);
            continue;
          }
          const int lx = x + 1, ly = y + 1;
          // In k420, x = 4 and y = 2 mean image position (5, 3), so the index is (3 >> 1) * 6 + (5
          // >> 1) = 8.
          const int ci = (ly >> c.yShift) * cw + (lx >> c.xShift);
          // Expected values come from the untouched top-down arrays, so both storage orders must
          // give the same picture.
          EXPECT_EQ(got, YuvToXrgbPixel(luma[ly * W + lx], cb[ci], cr[ci]))
              << "layout " << int(c.layout) << " bottomUp " << bottomUp << " at " << x << "," << y;
        }
      }
    }
  }
}

}  // namespace
