// DDS: DXT1/3/5 blocks kept or decoded, uncompressed layouts described by
// bit masks converted to 32-bit pixels, cube maps with their six faces. The
// DX10 extension and volume textures are refused.

#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/gfx/cpu/dxt.h"
#include "platform/gfx/image/codecs.h"

namespace platform::gfx::image {

namespace {

constexpr size_t kHeaderBytes = 128;  // magic + 124-byte header
constexpr uint32_t kFlagMipCount = 0x20000;
constexpr uint32_t kPfAlphaPixels = 0x1;
constexpr uint32_t kPfAlpha = 0x2;
constexpr uint32_t kPfFourCC = 0x4;
constexpr uint32_t kPfRgb = 0x40;
constexpr uint32_t kPfLuminance = 0x20000;
constexpr uint32_t kCaps2Cube = 0x200;
constexpr uint32_t kCaps2CubeFaces = 0xFC00;
constexpr uint32_t kCaps2Volume = 0x200000;

// `bits` is the size of a whole pixel; the other four select each channel's bits within the
// little-endian pixel value.
struct Masks {
  uint32_t bits, r, g, b, a;
};

// One channel of a pixel scaled to 8 bits (0 for an empty mask).
uint32_t Channel(uint32_t value, uint32_t mask) {
  if (mask == 0) return 0;
  // The shift brings the channel down to bit 0 and the shifted mask is its maximum: for mask 0x7E0
  // that is 63, so a stored 32 becomes (32 * 255 + 31) / 63 = 130.
  const int shift = std::countr_zero(mask);
  const uint32_t v = (value & mask) >> shift;
  const uint32_t max = mask >> shift;
  return (v * 255 + max / 2) / max;
}

// The device format of a mask layout, when it has one.
Format FormatOfMasks(const Masks& m, bool alpha) {
  if (m.bits == 32 && m.r == 0xFF0000 && m.g == 0xFF00 && m.b == 0xFF)
    return alpha && m.a == 0xFF000000u ? Format::kA8R8G8B8 : Format::kX8R8G8B8;
  if (m.bits == 24 && m.r == 0xFF0000 && m.g == 0xFF00 && m.b == 0xFF) return Format::kR8G8B8;
  if (m.bits == 16 && m.r == 0xF800 && m.g == 0x7E0 && m.b == 0x1F) return Format::kR5G6B5;
  if (m.bits == 16 && m.r == 0x7C00 && m.g == 0x3E0 && m.b == 0x1F)
    return alpha && m.a == 0x8000 ? Format::kA1R5G5B5 : Format::kX1R5G5B5;
  if (m.bits == 16 && m.r == 0xF00 && m.g == 0xF0 && m.b == 0xF && alpha && m.a == 0xF000) return Format::kA4R4G4B4;
  if (m.bits == 8 && m.a == 0xFF && m.r == 0 && m.g == 0 && m.b == 0) return Format::kA8;
  // Layouts without a match are reported as a 32-bit format, for example one with red and blue
  // swapped. Their pixels still convert correctly, because ReadDds works from the masks and not
  // from this answer.
  return alpha ? Format::kA8R8G8B8 : Format::kX8R8G8B8;
}

// kUnknown for `compressed` means plain pixels, whose rows are taken as tightly packed. Compressed
// sizes round up to whole 4x4 blocks, so a 5x2 level takes 2 x 1 blocks and a 1x1 level still
// takes one.
uint64_t LevelBytes(Format compressed, uint32_t bits, uint32_t w, uint32_t h) {
  if (compressed != Format::kUnknown)
    return static_cast<uint64_t>(std::max(1u, (w + 3) / 4)) * std::max(1u, (h + 3) / 4) * BlockBytes(compressed);
  return static_cast<uint64_t>(w) * h * (bits / 8);
}

}  // namespace

// The work falls into three stages: check the header, prove that the file holds every level of
// every face, then copy or convert. The last stage does no bounds checks of its own and depends on
// the second.
bool ReadDds(const uint8_t* data, size_t size, bool infoOnly, const DecodeOptions& options, ImageRecord* out,
             std::string* why) {
  if (size < 4 || std::memcmp(data, "DDS ", 4) != 0) {
    *why = "not a DDS file";
    return false;
  }
  if (size < kHeaderBytes) {
    *why = "file is truncated";
    return false;
  }
  // The offsets below count from just after the four magic bytes, so h + 108 is byte 112 of the
  // file.
  const uint8_t* h = data + 4;
  if (Le32(h) != 124 || Le32(h + 72) != 32) {
    *why = "bad header size";
    return false;
  }
  const uint32_t flags = Le32(h + 4);
  const uint32_t height = Le32(h + 8);
  const uint32_t width = Le32(h + 12);
  // The count is believed only when its flag is set, and a flagged count of 0 is taken as one
  // level.
  uint32_t mips = (flags & kFlagMipCount) ? Le32(h + 24) : 1;
  if (mips == 0) mips = 1;
  const uint32_t pfFlags = Le32(h + 76);
  const uint32_t fourcc = Le32(h + 80);
  const Masks masks{Le32(h + 84), Le32(h + 88), Le32(h + 92), Le32(h + 96), Le32(h + 100)};
  const uint32_t caps2 = Le32(h + 108);
  // This has to come before the mip limit, which takes the bit width of the larger side and
  // expects it to be non-zero.
  if (!CheckDimensions(width, height, why)) return false;
  if (caps2 & kCaps2Volume) {
    *why = "volume textures are not supported";
    return false;
  }
  // A chain can be no longer than the halvings of the larger side.
  const uint32_t maxMips = 1 + static_cast<uint32_t>(std::bit_width(std::max(width, height)) - 1);
  // A 256x64 picture allows 9 levels, from 256 down to 1. The limit also keeps the shifts by level
  // number below well under 32.
  if (mips > maxMips) {
    *why = "bad mip count";
    return false;
  }

  Format compressed = Format::kUnknown;
  Format source;
  // A FourCC takes precedence over the masks; `compressed` stays kUnknown on the mask path, and
  // later steps use that to tell the two apart.
  if (pfFlags & kPfFourCC) {
    switch (fourcc) {
      case MakeFourCC('D', 'X', 'T', '1'): compressed = Format::kDxt1; break;
      case MakeFourCC('D', 'X', 'T', '2'): compressed = Format::kDxt2; break;
      case MakeFourCC('D', 'X', 'T', '3'): compressed = Format::kDxt3; break;
      case MakeFourCC('D', 'X', 'T', '4'): compressed = Format::kDxt4; break;
      case MakeFourCC('D', 'X', 'T', '5'): compressed = Format::kDxt5; break;
      default:
        *why = "unsupported compression";
        return false;
    }
    source = compressed;
  } else if (pfFlags & (kPfRgb | kPfLuminance | kPfAlpha)) {
    if (masks.bits != 8 && masks.bits != 16 && masks.bits != 24 && masks.bits != 32) {
      *why = "unsupported bit count";
      return false;
    }
    if (pfFlags & kPfLuminance) source = Format::kL8;
    else source = FormatOfMasks(masks, (pfFlags & (kPfAlphaPixels | kPfAlpha)) != 0);
    // Only 8-bit luminance has a matching format here; wider luminance pixels are reported as
    // X8R8G8B8.
    if (source == Format::kL8 && masks.bits != 8) source = Format::kX8R8G8B8;
  } else {
    *why = "unsupported pixel format";
    return false;
  }

  const bool cube = (caps2 & kCaps2Cube) != 0;
  uint32_t faces = 1;
  if (cube) {
    // One bit is set for each face present. A cube that names no faces is taken to hold all six.
    faces = static_cast<uint32_t>(std::popcount(caps2 & kCaps2CubeFaces));
    if (faces == 0) faces = 6;
    if (width != height) {
      *why = "cube map faces are not square";
      return false;
    }
  }
  // The sum covers the whole mip chain even when only level 0 is wanted, because it is also the
  // distance from one face to the next. Sides stop at 1: an 8x2 picture has levels 8x2, 4x1, 2x1
  // and 1x1.
  uint64_t faceBytes = 0;
  for (uint32_t i = 0; i < mips; ++i)
    faceBytes += LevelBytes(compressed, masks.bits, std::max(1u, width >> i), std::max(1u, height >> i));
  // Nothing has been allocated yet, so a short file that claims a large picture costs no memory.
  // Header-only reads are held to this check as well.
  if (kHeaderBytes + faceBytes * faces > size) {
    *why = "file is truncated";
    return false;
  }

  out->width = width;
  out->height = height;
  out->sourceFormat = source;
  out->mipLevels = mips;
  out->cube = cube;
  out->fileFormat = ImageFileFormat::kDds;
  // Blocks are kept only on request; otherwise DXT data is decoded and reported as A8R8G8B8,
  // whichever DXT kind it was.
  const bool keep = compressed != Format::kUnknown && options.keepCompressed;
  out->pixelFormat = keep ? compressed
                           : (compressed != Format::kUnknown || HasAlpha(source) ? Format::kA8R8G8B8
                                                                                  : Format::kX8R8G8B8);
  if (infoOnly) return true;

  const uint32_t readLevels = options.allLevels ? mips : 1;
  out->faces.assign(faces, {});
  for (uint32_t f = 0; f < faces; ++f) {
    // Starting again from the face's own offset means levels skipped by readLevels do not shift
    // the next face.
    const uint8_t* p = data + kHeaderBytes + faceBytes * f;
    for (uint32_t i = 0; i < readLevels; ++i) {
      const uint32_t w = std::max(1u, width >> i), hh = std::max(1u, height >> i);
      const uint64_t bytes = LevelBytes(compressed, masks.bits, w, hh);
      ImageRecord::Level level;
      level.width = w;
      level.height = hh;
      if (keep) {
        level.pitch = RowPitch(compressed, w);
        level.bytes.assign(p, p + bytes);
      } else {
        level.pitch = w * 4;
        level.bytes.resize(static_cast<size_t>(level.pitch) * hh);
        auto* d = reinterpret_cast<uint32_t*>(level.bytes.data());
        if (compressed != Format::kUnknown) {
          cpu::DecodeDxt(compressed, p, RowPitch(compressed, w), w, hh, d);
        } else {
          const uint32_t bpp = masks.bits / 8;
          const bool lum = source == Format::kL8 || (pfFlags & kPfLuminance);
          const bool alpha = (pfFlags & (kPfAlphaPixels | kPfAlpha)) != 0;
          for (size_t n = 0; n < static_cast<size_t>(w) * hh; ++n) {
            uint32_t v = 0;
            // Pixels of one to four bytes are assembled lowest byte first, so the masks apply to
            // the same value whatever the pixel size.
            for (uint32_t k = 0; k < bpp; ++k) v |= static_cast<uint32_t>(p[n * bpp + k]) << (8 * k);
            const uint32_t a = alpha ? Channel(v, masks.a) : 255;
            uint32_t r, g, b;
            if (lum) {
              // Grey comes from the red mask, or from the low byte when that mask is empty, and is
              // copied to all three channels.
              r = g = b = Channel(v, masks.r ? masks.r : 0xFF);
            } else {
              r = Channel(v, masks.r);
              g = Channel(v, masks.g);
              b = Channel(v, masks.b);
            }
            d[n] = (a << 24) | (r << 16) | (g << 8) | b;
          }
        }
      }
      out->faces[f].push_back(std::move(level));
      // The step is the level's size in the file, which differs from level.bytes.size() when
      // pixels were widened or decoded.
      p += bytes;
    }
  }
  // `levels` gets its own copy of face 0, so callers that ignore cube maps find the picture in the
  // same place. Flat pictures then drop the duplicate in `faces`.
  out->levels = out->faces[0];
  if (!cube) out->faces.clear();
  return true;
}

// The fields must be written in exactly this order: after the magic come 31 values of 4 bytes,
// which make up the 124-byte header that ReadDds expects.
bool WriteDds(const uint8_t* pixels, uint32_t width, uint32_t height, uint32_t pitch, bool keepAlpha,
              std::vector<uint8_t>* out) {
  out->clear();
  out->reserve(kHeaderBytes + static_cast<size_t>(width) * height * 4);
  out->insert(out->end(), {'D', 'D', 'S', ' '});
  PutLe32(out, 124);
  PutLe32(out, 0x1 | 0x2 | 0x4 | 0x8 | 0x1000);  // caps, height, width, pitch, pixel format
  PutLe32(out, height);
  PutLe32(out, width);
  PutLe32(out, width * 4);
  PutLe32(out, 0);  // depth
  PutLe32(out, 1);  // mip count
  for (int i = 0; i < 11; ++i) PutLe32(out, 0);
  PutLe32(out, 32);
  PutLe32(out, kPfRgb | (keepAlpha ? kPfAlphaPixels : 0));
  PutLe32(out, 0);
  PutLe32(out, 32);
  PutLe32(out, 0xFF0000);
  PutLe32(out, 0xFF00);
  PutLe32(out, 0xFF);
  PutLe32(out, keepAlpha ? 0xFF000000u : 0);
  PutLe32(out, 0x1000);  // texture caps
  for (int i = 0; i < 4; ++i) PutLe32(out, 0);
  for (uint32_t y = 0; y < height; ++y) {
    const uint8_t* row = pixels + static_cast<size_t>(y) * pitch;
    // Source rows may be further apart than width * 4, but the written rows are packed, matching
    // the pitch in the header.
    out->insert(out->end(), row, row + static_cast<size_t>(width) * 4);
    // The row just added is patched from the end of `out`: for width 2 and x 0 the index is size -
    // 8 + 3, the fourth byte of the first pixel. The unused byte thus reads as opaque.
    if (!keepAlpha)
      for (size_t x = 0; x < width; ++x) (*out)[out->size() - 4 * (width - x) + 3] = 0xFF;
  }
  return true;
}

}  // namespace platform::gfx::image
