/*
 * Decodes compressed 4x4 blocks to 0xAARRGGBB. DecodeDxt walks the picture block by block, lets
 * DecodeDxtBlock unpack each one into a scratch array of 16 pixels and copies out what lies inside
 * the picture. For the formats with separate alpha, DecodeColors must run before SetAlpha, because
 * it writes whole pixels and SetAlpha then replaces only their top byte.
 */
#include "platform/gfx/cpu/dxt.h"

#include <algorithm>

namespace platform::gfx::cpu {

namespace {

// Widens each channel to 8 bits by repeating its top bits at the bottom, so 0 stays 0 and the
// maximum becomes 255: a red of 31 gives 248 | 7 = 255.
void Expand565(uint16_t c, uint32_t* r, uint32_t* g, uint32_t* b) {
  const uint32_t r5 = (c >> 11) & 0x1F, g6 = (c >> 5) & 0x3F, b5 = c & 0x1F;
  *r = (r5 << 3) | (r5 >> 2);
  *g = (g6 << 2) | (g6 >> 4);
  *b = (b5 << 3) | (b5 >> 2);
}

uint32_t Pack(uint32_t a, uint32_t r, uint32_t g, uint32_t b) { return (a << 24) | (r << 16) | (g << 8) | b; }

// Fills the colours of a colour block; alpha 0xFF except the transparent
// entry of a three-colour DXT1 block.
void DecodeColors(const uint8_t* block, bool allowThreeColours, uint32_t pixels[16]) {
  const uint16_t c0 = static_cast<uint16_t>(block[0] | (block[1] << 8));
  const uint16_t c1 = static_cast<uint16_t>(block[2] | (block[3] << 8));
  uint32_t r[4], g[4], b[4], a[4] = {255, 255, 255, 255};
  Expand565(c0, &r[0], &g[0], &b[0]);
  Expand565(c1, &r[1], &g[1], &b[1]);
  // The raw 16-bit values choose the palette, not the widened channels. With four colours, reds of
  // 255 and 0 give 170 and 85 in between; with three, reds of 0 and 255 give the midpoint 127.
  if (c0 > c1 || !allowThreeColours) {
    r[2] = (2 * r[0] + r[1]) / 3; g[2] = (2 * g[0] + g[1]) / 3; b[2] = (2 * b[0] + b[1]) / 3;
    r[3] = (r[0] + 2 * r[1]) / 3; g[3] = (g[0] + 2 * g[1]) / 3; b[3] = (b[0] + 2 * b[1]) / 3;
  } else {
    r[2] = (r[0] + r[1]) / 2; g[2] = (g[0] + g[1]) / 2; b[2] = (b[0] + b[1]) / 2;
    r[3] = g[3] = b[3] = 0;
    a[3] = 0;
  }
  // Sixteen 2-bit palette indices, lowest bits first: pixel 5 has bits 10 and 11.
  const uint32_t bits = static_cast<uint32_t>(block[4]) | (static_cast<uint32_t>(block[5]) << 8) |
                        (static_cast<uint32_t>(block[6]) << 16) | (static_cast<uint32_t>(block[7]) << 24);
  for (int i = 0; i < 16; ++i) {
    const uint32_t k = (bits >> (2 * i)) & 3;
    pixels[i] = Pack(a[k], r[k], g[k], b[k]);
  }
}

void SetAlpha(uint32_t& pixel, uint32_t alpha) { pixel = (pixel & 0x00FFFFFFu) | (alpha << 24); }

}  // namespace

void DecodeDxtBlock(Format format, const uint8_t* block, uint32_t pixels[16]) {
  switch (format) {
    case Format::kDxt1:
      DecodeColors(block, true, pixels);
      return;
    case Format::kDxt2:
    case Format::kDxt3:
      DecodeColors(block + 8, false, pixels);
      for (int i = 0; i < 16; ++i) {
        // Two pixels share a byte, the even one in the low half. Times 17 spreads 0..15 over
        // 0..255.
        const uint32_t nibble = (block[i / 2] >> ((i & 1) * 4)) & 0xF;
        SetAlpha(pixels[i], nibble * 17);
      }
      return;
    case Format::kDxt4:
    case Format::kDxt5: {
      DecodeColors(block + 8, false, pixels);
      uint32_t a[8];
      a[0] = block[0];
      a[1] = block[1];
      // The order of the two end values picks the table. 200 and 60 give six steps between them,
      // 180 down to 80 by 20; otherwise there are four steps, and entries 6 and 7 are fixed at 0
      // and 255.
      if (a[0] > a[1]) {
        for (uint32_t i = 1; i < 7; ++i) a[i + 1] = ((7 - i) * a[0] + i * a[1]) / 7;
      } else {
        for (uint32_t i = 1; i < 5; ++i) a[i + 1] = ((5 - i) * a[0] + i * a[1]) / 5;
        a[6] = 0;
        a[7] = 255;
      }
      uint64_t bits = 0;
      // The 3-bit indices take 48 bits and are gathered in 64, since some cross a 32-bit edge:
      // pixel 10 has bits 30 to 32.
      for (int i = 0; i < 6; ++i) bits |= static_cast<uint64_t>(block[2 + i]) << (8 * i);
      for (int i = 0; i < 16; ++i) SetAlpha(pixels[i], a[(bits >> (3 * i)) & 7]);
      return;
    }
    default:
      std::fill(pixels, pixels + 16, 0u);
      return;
  }
}

bool DecodeDxt(Format format, const uint8_t* source, uint32_t sourcePitch, uint32_t width, uint32_t height,
               uint32_t* destination) {
  const uint32_t blockBytes = BlockBytes(format);
  if (blockBytes == 0) return false;
  uint32_t pixels[16];
  // Rounds up to whole blocks: a width of 5 takes two block columns, and the breaks below drop the
  // pixels beyond the edge.
  for (uint32_t by = 0; by < (height + 3) / 4; ++by) {
    const uint8_t* row = source + static_cast<size_t>(by) * sourcePitch;
    for (uint32_t bx = 0; bx < (width + 3) / 4; ++bx) {
      DecodeDxtBlock(format, row + static_cast<size_t>(bx) * blockBytes, pixels);
      for (uint32_t y = 0; y < 4; ++y) {
        const uint32_t py = by * 4 + y;
        if (py >= height) break;
        for (uint32_t x = 0; x < 4; ++x) {
          const uint32_t px = bx * 4 + x;
          if (px >= width) break;
          destination[static_cast<size_t>(py) * width + px] = pixels[y * 4 + x];
        }
      }
    }
  }
  return true;
}

}  // namespace platform::gfx::cpu
