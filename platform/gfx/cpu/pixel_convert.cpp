/*
 * Converts rows and whole pictures between the device formats and 0xAARRGGBB. ToArgb and FromArgb
 * check the format once and then run the row converters without looking at their answers, so the
 * cases of CanConvert, RowToArgb and RowFromArgb must stay in step. Compressed pictures go whole
 * to DecodeDxt and are only read. The 16-bit formats are taken low byte first, whatever the
 * machine, while 32-bit pixels are copied in its own byte order.
 */
#include "platform/gfx/cpu/pixel_convert.h"

#include <cstring>

#include "platform/gfx/cpu/dxt.h"

namespace platform::gfx::cpu {

namespace {

// Repeating the high bits lets 31 reach 255; a plain shift would stop at 248.
inline uint32_t Bits5To8(uint32_t v) { return (v << 3) | (v >> 2); }
inline uint32_t Bits6To8(uint32_t v) { return (v << 2) | (v >> 4); }
inline uint32_t Bits4To8(uint32_t v) { return v * 17; }
// Nearest value of an n-bit channel for an 8-bit one.
inline uint32_t Bits8ToN(uint32_t v, uint32_t max) { return (v * max + 127) / 255; }

inline uint16_t Read16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
inline void Write16(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}

}  // namespace

bool CanConvert(Format format) {
  switch (format) {
    case Format::kA8R8G8B8:
    case Format::kX8R8G8B8:
    case Format::kR8G8B8:
    case Format::kR5G6B5:
    case Format::kX1R5G5B5:
    case Format::kA1R5G5B5:
    case Format::kA4R4G4B4:
    case Format::kA8:
    case Format::kL8: return true;
    // Compressed formats pass here although the row converters have no case for them, so a true
    // answer does not mean that RowToArgb will take the format.
    default: return IsCompressed(format);
  }
}

bool RowToArgb(Format format, const uint8_t* s, uint32_t width, uint32_t* d) {
  switch (format) {
    case Format::kA8R8G8B8:
      std::memcpy(d, s, static_cast<size_t>(width) * 4);
      return true;
    case Format::kX8R8G8B8:
      for (uint32_t x = 0; x < width; ++x) {
        uint32_t v;
        // Copied rather than read through a cast pointer, since s need not be aligned for 32 bits.
        std::memcpy(&v, s + 4 * x, 4);
        d[x] = v | 0xFF000000u;
      }
      return true;
    case Format::kR8G8B8:
      for (uint32_t x = 0; x < width; ++x, s += 3)
        d[x] = 0xFF000000u | (static_cast<uint32_t>(s[2]) << 16) | (static_cast<uint32_t>(s[1]) << 8) | s[0];
      return true;
    case Format::kR5G6B5:
      for (uint32_t x = 0; x < width; ++x, s += 2) {
        const uint32_t v = Read16(s);
        d[x] = 0xFF000000u | (Bits5To8((v >> 11) & 31) << 16) | (Bits6To8((v >> 5) & 63) << 8) | Bits5To8(v & 31);
      }
      return true;
    case Format::kX1R5G5B5:
    case Format::kA1R5G5B5:
      for (uint32_t x = 0; x < width; ++x, s += 2) {
        const uint32_t v = Read16(s);
        // The top bit is alpha only in the A format, where it gives 0 or 255; in the X format it
        // is ignored and the pixel is opaque.
        const uint32_t a = (format == Format::kX1R5G5B5 || (v & 0x8000)) ? 0xFFu : 0u;
        d[x] = (a << 24) | (Bits5To8((v >> 10) & 31) << 16) | (Bits5To8((v >> 5) & 31) << 8) | Bits5To8(v & 31);
      }
      return true;
    case Format::kA4R4G4B4:
      for (uint32_t x = 0; x < width; ++x, s += 2) {
        const uint32_t v = Read16(s);
        d[x] = (Bits4To8((v >> 12) & 15) << 24) | (Bits4To8((v >> 8) & 15) << 16) | (Bits4To8((v >> 4) & 15) << 8) |
               Bits4To8(v & 15);
      }
      return true;
    case Format::kA8:
      // Colour reads as black: 0x80 becomes 0x80000000.
      for (uint32_t x = 0; x < width; ++x) d[x] = static_cast<uint32_t>(s[x]) << 24;
      return true;
    case Format::kL8:
      // The product copies the grey into all three channels: 0x40 gives 0x404040.
      for (uint32_t x = 0; x < width; ++x) d[x] = 0xFF000000u | (s[x] * 0x010101u);
      return true;
    default:
      return false;
  }
}

bool RowFromArgb(Format format, const uint32_t* s, uint32_t width, uint8_t* d) {
  for (uint32_t x = 0; x < width; ++x) {
    const uint32_t v = s[x];
    const uint32_t a = v >> 24, r = (v >> 16) & 0xFF, g = (v >> 8) & 0xFF, b = v & 0xFF;
    // The format is looked at once for each pixel, so a row of width 0 answers true whatever the
    // format.
    switch (format) {
      case Format::kA8R8G8B8: std::memcpy(d + 4 * x, &v, 4); break;
      case Format::kX8R8G8B8: {
        const uint32_t w = v | 0xFF000000u;
        std::memcpy(d + 4 * x, &w, 4);
        break;
      }
      case Format::kR8G8B8:
        d[3 * x] = static_cast<uint8_t>(b);
        d[3 * x + 1] = static_cast<uint8_t>(g);
        d[3 * x + 2] = static_cast<uint8_t>(r);
        break;
      case Format::kR5G6B5:
        // Rounding to nearest undoes the widening: a 5-bit 16 reads as 132, and (132 * 31 + 127) /
        // 255 is 16 again.
        Write16(d + 2 * x, (Bits8ToN(r, 31) << 11) | (Bits8ToN(g, 63) << 5) | Bits8ToN(b, 31));
        break;
      case Format::kX1R5G5B5:
      case Format::kA1R5G5B5: {
        // One bit of alpha is left: 128 and above set it, 127 and below clear it.
        const uint32_t top = (format == Format::kX1R5G5B5 || a >= 128) ? 0x8000u : 0u;
        Write16(d + 2 * x, top | (Bits8ToN(r, 31) << 10) | (Bits8ToN(g, 31) << 5) | Bits8ToN(b, 31));
        break;
      }
      case Format::kA4R4G4B4:
        Write16(d + 2 * x,
                (Bits8ToN(a, 15) << 12) | (Bits8ToN(r, 15) << 8) | (Bits8ToN(g, 15) << 4) | Bits8ToN(b, 15));
        break;
      case Format::kA8: d[x] = static_cast<uint8_t>(a); break;
      // The weights add up to 256, so a grey pixel keeps its value exactly and white stays 255;
      // the 128 rounds to nearest.
      case Format::kL8: d[x] = static_cast<uint8_t>((r * 77 + g * 150 + b * 29 + 128) >> 8); break;
      default: return false;
    }
  }
  return true;
}

bool ToArgb(Format format, const uint8_t* source, uint32_t sourcePitch, uint32_t width, uint32_t height,
            uint32_t* destination) {
  // Must come before the row loop: CanConvert accepts compressed formats too, and RowToArgb would
  // then leave the destination unwritten.
  if (IsCompressed(format)) return DecodeDxt(format, source, sourcePitch, width, height, destination);
  if (!CanConvert(format)) return false;
  for (uint32_t y = 0; y < height; ++y)
    RowToArgb(format, source + static_cast<size_t>(y) * sourcePitch, width,
              destination + static_cast<size_t>(y) * width);
  return true;
}

bool FromArgb(Format format, const uint32_t* source, uint32_t width, uint32_t height, uint8_t* destination,
              uint32_t destinationPitch) {
  // CanConvert alone would let the compressed formats through, and there is no encoder for them
  // here.
  if (IsCompressed(format) || !CanConvert(format)) return false;
  for (uint32_t y = 0; y < height; ++y)
    RowFromArgb(format, source + static_cast<size_t>(y) * width, width,
                destination + static_cast<size_t>(y) * destinationPitch);
  return true;
}

}  // namespace platform::gfx::cpu
