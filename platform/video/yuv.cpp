/*
 * Turns decoded planes into packed pixels with table lookups in place of multiplications.
 * YuvToXrgb picks the chroma shifts from the layout, then has ConvertRow build each output row
 * pixel by pixel. YuvToXrgbPixel goes through the same Pixel function, so a single colour checked
 * with it matches what a picture would give.
 */
#include "platform/video/yuv.h"

#include <algorithm>

namespace platform::video {

namespace {

// Video-range BT.601 in 8.8 fixed point:
//   R = 1.164 (Y - 16) + 1.596 (Cr - 128)
//   G = 1.164 (Y - 16) - 0.391 (Cb - 128) - 0.813 (Cr - 128)
//   B = 1.164 (Y - 16) + 2.018 (Cb - 128)
struct Tables {
  int luma[256];
  int crToR[256];
  int cbToG[256];
  int crToG[256];
  int cbToB[256];
  Tables() {
    for (int i = 0; i < 256; ++i) {
      // The 128 is half of 256 and rounds the later shift by 8. It sits in the luma table alone
      // because each channel adds luma exactly once. For example, 235 gives 65390, which shifts
      // down to 255.
      luma[i] = 298 * (i - 16) + 128;
      crToR[i] = 409 * (i - 128);
      cbToG[i] = -100 * (i - 128);
      crToG[i] = -208 * (i - 128);
      cbToB[i] = 516 * (i - 128);
    }
  }
};

const Tables& GetTables() {
  static const Tables tables;
  return tables;
}

// Sums can leave the byte range on both sides: luma 255 alone comes to 278, and luma below 16 goes
// negative.
inline uint32_t Clamp8(int v) { return static_cast<uint32_t>(std::clamp(v >> 8, 0, 255)); }

inline uint32_t Pixel(const Tables& t, int y, int cb, int cr) {
  const int l = t.luma[y];
  return 0xFF000000u | (Clamp8(l + t.crToR[cr]) << 16) | (Clamp8(l + t.cbToG[cb] + t.crToG[cr]) << 8) |
         Clamp8(l + t.cbToB[cb]);
}

// The chroma column comes from the absolute column, so a region may start at an odd x: from x = 3
// with a shift of 1, the pixels use chroma samples 1, 2, 2.
template <int XShift>
void ConvertRow(const Tables& t, const uint8_t* yRow, const uint8_t* cbRow, const uint8_t* crRow,
                int x, int width, uint32_t* out) {
  for (int i = 0; i < width; ++i) {
    const int c = (x + i) >> XShift;
    out[i] = Pixel(t, yRow[x + i], cbRow[c], crRow[c]);
  }
}

}  // namespace

uint32_t YuvToXrgbPixel(uint8_t y, uint8_t cb, uint8_t cr) { return Pixel(GetTables(), y, cb, cr); }

void YuvToXrgb(const YuvImage& image, int x, int y, int width, int height, uint32_t* out,
               ptrdiff_t outStride) {
  const Tables& t = GetTables();
  const int xShift = image.layout == ChromaLayout::k444 ? 0 : 1;
  const int yShift = image.layout == ChromaLayout::k420 ? 1 : 0;
  const YuvPlane& py = image.planes[0];
  const YuvPlane& pb = image.planes[1];
  const YuvPlane& pr = image.planes[2];
  for (int row = 0; row < height; ++row) {
    const int ly = y + row;
    const int cy = ly >> yShift;
    const uint8_t* yRow = py.data + ly * py.stride;
    const uint8_t* cbRow = pb.data + cy * pb.stride;
    const uint8_t* crRow = pr.data + cy * pr.stride;
    uint32_t* o = out + row * outStride;
    if (xShift)
      ConvertRow<1>(t, yRow, cbRow, crRow, x, width, o);
    else
      ConvertRow<0>(t, yRow, cbRow, crRow, x, width, o);
  }
}

}  // namespace platform::video
