#pragma once
// Our own conversion of decoded Y'CbCr pictures to the 32-bit pixels the
// renderer uploads: 0xFFRRGGBB, blue in the low byte, with the video-range
// (16..235) BT.601 matrix Theora pictures are coded with.

#include <cstddef>
#include <cstdint>

namespace platform::video {

// How the two chroma planes are subsampled against the luma plane.
enum class ChromaLayout {
  k420,  // half width, half height
  k422,  // half width, full height
  k444,  // full size
};

struct YuvPlane {
  const uint8_t* data = nullptr;  // the top row
  ptrdiff_t stride = 0;           // bytes from one row to the next; may be negative
};

// One decoded picture: luma, then Cb, then Cr, in the coded frame's
// coordinates (chroma planes at their subsampled size).
struct YuvImage {
  YuvPlane planes[3];
  ChromaLayout layout = ChromaLayout::k420;
};

// Converts the width x height region whose top-left luma sample is at
// (x, y) into rows of outStride pixels starting at out. Pixels of a row
// beyond width are left as they are.
void YuvToXrgb(const YuvImage& image, int x, int y, int width, int height, uint32_t* out,
               ptrdiff_t outStride);

// One colour through the same arithmetic, for checks: 0xFFRRGGBB.
uint32_t YuvToXrgbPixel(uint8_t y, uint8_t cb, uint8_t cr);

}  // namespace platform::video
