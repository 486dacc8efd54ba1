// BMP: Windows and OS/2 headers, 1/4/8-bit palettes, 16/24/32-bit pixels
// with default or explicit channel masks, bottom-up or top-down rows. Run
// length packed files are refused.

#include <bit>
#include <cstring>

#include "platform/gfx/image/codecs.h"

namespace platform::gfx::image {

namespace {

constexpr uint32_t kFileHeaderBytes = 14;
constexpr uint32_t kRgb = 0, kBitfields = 3, kAlphaBitfields = 6;

// The lowest set bit of the mask gives the shift, and the shifted mask is also the channel's
// largest value. Adding half of that maximum rounds to nearest: with mask 0x7C00 the maximum is
// 31, so a stored 16 becomes (16 * 255 + 15) / 31 = 132 and 31 becomes 255.
uint32_t Scale(uint32_t value, uint32_t mask) {
  if (mask == 0) return 0;
  const int shift = std::countr_zero(mask);
  const uint32_t max = mask >> shift;
  return (((value & mask) >> shift) * 255 + max / 2) / max;
}

}  // namespace

// Each header field is checked before a later step relies on it, and `out` is filled only after
// the size, bit count and masks pass. `why` should arrive empty, because the size check below
// looks at whether it was set.
bool ReadBmp(const uint8_t* data, size_t size, bool infoOnly, ImageRecord* out, std::string* why) {
  // 26 bytes cover the file header and the smallest info header, which puts the two reads below in
  // bounds.
  if (size < kFileHeaderBytes + 12 || data[0] != 'B' || data[1] != 'M') {
    *why = size < 2 || data[0] != 'B' || data[1] != 'M' ? "not a BMP file" : "file is truncated";
    return false;
  }
  const uint32_t offset = Le32(data + 10);
  const uint32_t header = Le32(data + 14);
  // A size of 12 marks the old OS/2 header with 16-bit sizes. The rest must have at least 40
  // bytes, so the colour count at h + 32 lies inside the header.
  if (header != 12 && header < 40) {
    *why = "unsupported BMP header";
    return false;
  }
  if (kFileHeaderBytes + static_cast<size_t>(header) > size) {
    *why = "file is truncated";
    return false;
  }
  const uint8_t* h = data + kFileHeaderBytes;
  int64_t width, height;
  uint32_t bits, compression = kRgb, coloursUsed = 0;
  if (header == 12) {
    width = Le16(h + 4);
    // Sign extension lets the short header store top-down rows as a negative height too.
    height = static_cast<int16_t>(Le16(h + 6));
    bits = Le16(h + 10);
  } else {
    width = static_cast<int32_t>(Le32(h + 4));
    height = static_cast<int32_t>(Le32(h + 8));
    bits = Le16(h + 14);
    compression = Le32(h + 16);
    coloursUsed = Le32(h + 32);
  }
  const bool topDown = height < 0;
  // The 64-bit type matters here: a stored height of -2147483648 has no positive 32-bit
  // counterpart, but negates cleanly here and is then refused as too large.
  if (topDown) height = -height;
  // The sign of the width is tested before the cast, which would turn a negative value into a huge
  // one. That path skips CheckDimensions and leaves `why` empty, hence the fallback text.
  if (width <= 0 || !CheckDimensions(static_cast<uint64_t>(width), static_cast<uint64_t>(height), why)) {
    if (why->empty()) *why = "bad image size";
    return false;
  }
  if (compression != kRgb && compression != kBitfields && compression != kAlphaBitfields) {
    *why = "compressed BMP files are not supported";
    return false;
  }
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) {
    *why = "unsupported bit count";
    return false;
  }
  // Channel masks: in the header (52+ bytes), after a 40-byte header, or the
  // defaults of the bit count.
  uint32_t rm = 0, gm = 0, bm = 0, am = 0;
  const size_t afterHeader = kFileHeaderBytes + header;
  size_t paletteAt = afterHeader;
  if (compression == kBitfields || compression == kAlphaBitfields) {
    if (bits != 16 && bits != 32) {
      *why = "bad channel masks";
      return false;
    }
    const uint8_t* m;
    if (header >= 52) {
      m = h + 40;
    } else {
      const size_t maskBytes = compression == kAlphaBitfields ? 16 : 12;
      if (afterHeader + maskBytes > size) {
        *why = "file is truncated";
        return false;
      }
      m = data + afterHeader;
      paletteAt += maskBytes;
    }
    rm = Le32(m);
    gm = Le32(m + 4);
    bm = Le32(m + 8);
    if (compression == kAlphaBitfields || header >= 56) am = Le32(m + 12);
  } else if (bits == 16) {
    rm = 0x7C00, gm = 0x3E0, bm = 0x1F;
  } else if (bits >= 24) {
    rm = 0xFF0000, gm = 0xFF00, bm = 0xFF;
  }
  // Only an explicit alpha mask counts as alpha. A 32-bit file with the default masks is reported
  // as X8R8G8B8 and its fourth byte is ignored.
  const bool alpha = am != 0;
  out->width = static_cast<uint32_t>(width);
  out->height = static_cast<uint32_t>(height);
  out->sourceFormat = alpha ? Format::kA8R8G8B8 : Format::kX8R8G8B8;
  out->pixelFormat = out->sourceFormat;
  out->mipLevels = 1;
  out->fileFormat = ImageFileFormat::kBmp;

  std::vector<uint32_t> palette;
  if (bits <= 8) {
    const size_t entryBytes = header == 12 ? 3 : 4;
    // A stored count of 0 means the full range of the bit count, 16 entries for 4-bit pixels. With
    // a 40-byte header the palette starts at 54, so an 8-bit file whose pixels start at 118 has
    // (118 - 54) / 4 = 16 entries.
    uint32_t entries = coloursUsed ? coloursUsed : (1u << bits);
    // Writers that leave the count at 0 often store fewer entries than the
    // bit count allows; the pixel data's offset tells how many there are.
    if (coloursUsed == 0 && offset > paletteAt && offset < paletteAt + entryBytes * entries)
      entries = static_cast<uint32_t>((offset - paletteAt) / entryBytes);
    if (entries > 256 || paletteAt + entryBytes * entries > size) {
      *why = entries > 256 ? "bad palette size" : "file is truncated";
      return false;
    }
    // All 256 slots exist and start as opaque black, so a pixel index beyond the stored entries
    // still reads a valid colour.
    palette.resize(256, 0xFF000000u);
    for (uint32_t i = 0; i < entries; ++i) {
      const uint8_t* p = data + paletteAt + entryBytes * i;
      palette[i] = 0xFF000000u | (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[1]) << 8) | p[0];
    }
  }
  // Rows are padded to a multiple of four bytes: 5 pixels of 24 bits are 120 bits, which round up
  // to 16 bytes.
  const uint64_t stride = ((static_cast<uint64_t>(width) * bits + 31) / 32) * 4;
  // `offset` is compared first so that size - offset cannot wrap. This runs before the infoOnly
  // return, so a file with missing pixel data fails even when only its header is wanted.
  if (offset > size || stride * static_cast<uint64_t>(height) > size - offset) {
    *why = "file is truncated";
    return false;
  }
  if (infoOnly) return true;

  MakeArgbLevel(out, out->width, out->height);
  auto* pixels = reinterpret_cast<uint32_t*>(out->levels[0].bytes.data());
  for (int64_t y = 0; y < height; ++y) {
    const uint8_t* row = data + offset + stride * static_cast<uint64_t>(y);
    // Bottom-up files store the last row first: with a height of 3, file row 0 lands in output row
    // 2.
    uint32_t* d = pixels + static_cast<size_t>(topDown ? y : height - 1 - y) * out->width;
    for (int64_t x = 0; x < width; ++x) {
      uint32_t v;
      switch (bits) {
        // The leftmost pixel sits in the highest bit, and in the 4-bit case below in the high half
        // of the byte.
        case 1: v = palette[(row[x / 8] >> (7 - x % 8)) & 1]; break;
        case 4: v = palette[(row[x / 2] >> (x % 2 ? 0 : 4)) & 15]; break;
        case 8: v = palette[row[x]]; break;
        case 24: v = 0xFF000000u | (static_cast<uint32_t>(row[3 * x + 2]) << 16) |
                     (static_cast<uint32_t>(row[3 * x + 1]) << 8) | row[3 * x];
          break;
        default: {
          const uint32_t raw = bits == 16 ? Le16(row + 2 * x) : Le32(row + 4 * x);
          const uint32_t a = alpha ? Scale(raw, am) : 0xFF;
          v = (a << 24) | (Scale(raw, rm) << 16) | (Scale(raw, gm) << 8) | Scale(raw, bm);
        }
      }
      d[x] = v;
    }
  }
  return true;
}

bool WriteBmp(const uint8_t* pixels, uint32_t width, uint32_t height, uint32_t pitch, bool keepAlpha,
              std::vector<uint8_t>* out) {
  // Alpha needs the 108-byte header, which has room for a fourth mask; without alpha the plain
  // 40-byte header and 24-bit pixels do.
  const uint32_t header = keepAlpha ? 108 : 40;
  const uint32_t bits = keepAlpha ? 32 : 24;
  const uint64_t stride = ((static_cast<uint64_t>(width) * bits + 31) / 32) * 4;
  const uint64_t image = stride * height;
  // The file size is a 32-bit field, so a picture that would overflow it is refused before `out`
  // is touched.
  if (image + kFileHeaderBytes + header > 0xFFFFFFFFull) return false;
  out->clear();
  out->reserve(kFileHeaderBytes + header + image);
  out->push_back('B');
  out->push_back('M');
  PutLe32(out, static_cast<uint32_t>(kFileHeaderBytes + header + image));
  PutLe32(out, 0);
  PutLe32(out, kFileHeaderBytes + header);
  PutLe32(out, header);
  PutLe32(out, width);
  PutLe32(out, height);  // bottom-up
  PutLe16(out, 1);
  PutLe16(out, bits);
  PutLe32(out, keepAlpha ? kBitfields : kRgb);
  PutLe32(out, static_cast<uint32_t>(image));
  PutLe32(out, 2835);
  PutLe32(out, 2835);
  PutLe32(out, 0);
  PutLe32(out, 0);
  if (keepAlpha) {
    PutLe32(out, 0xFF0000);
    PutLe32(out, 0xFF00);
    PutLe32(out, 0xFF);
    PutLe32(out, 0xFF000000u);
    PutLe32(out, 0x73524742);  // 'sRGB'
    for (int i = 0; i < 12; ++i) PutLe32(out, 0);  // end points and gamma
  }
  // The test runs before the decrement, so y goes from height - 1 down to 0 without the unsigned
  // counter ending the loop early or late.
  for (uint32_t y = height; y-- > 0;) {
    const uint8_t* row = pixels + static_cast<size_t>(y) * pitch;
    const size_t start = out->size();
    // Source pixels are B, G, R, A in memory, the order BMP stores, so taking the first three
    // bytes of each drops the alpha.
    for (uint32_t x = 0; x < width; ++x) out->insert(out->end(), row + 4 * x, row + 4 * x + bits / 8);
    // Growing to a full stride adds the zero padding at the end of the row.
    out->resize(start + stride, 0);
  }
  return true;
}

}  // namespace platform::gfx::image
