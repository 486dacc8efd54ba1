// TGA: true-colour, grey and colour-mapped pictures, raw or run-length
// packed, any origin corner. Every read is checked against the file's end.

#include <cstring>

#include "platform/gfx/image/codecs.h"

namespace platform::gfx::image {

namespace {

constexpr size_t kHeaderBytes = 18;

// One pixel of `depth` bits to 0xAARRGGBB.
uint32_t DecodePixel(const uint8_t* p, uint32_t depth, bool alpha) {
  switch (depth) {
    // Repeats the grey value in three channels: 0x80 becomes 0xFF808080.
    case 8: return 0xFF000000u | (p[0] * 0x010101u);
    case 15:
    case 16: {
      const uint32_t v = Le16(p);
      const uint32_t r = (v >> 10) & 31, g = (v >> 5) & 31, b = v & 31;
      // The top bit counts as alpha only for depth 16 and only when the caller says the file uses
      // it; otherwise the pixel is opaque.
      const uint32_t a = (depth == 16 && alpha) ? ((v & 0x8000) ? 0xFFu : 0u) : 0xFFu;
      // Copying the high bits into the low ones stretches 5 bits over the full range: 31 becomes
      // 255 and 16 becomes 132.
      return (a << 24) | (((r << 3) | (r >> 2)) << 16) | (((g << 3) | (g >> 2)) << 8) | ((b << 3) | (b >> 2));
    }
    case 24: return 0xFF000000u | (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[1]) << 8) | p[0];
    // The bytes B, G, R, A read as a little-endian number are already 0xAARRGGBB.
    case 32: return Le32(p);
    default: return 0;
  }
}

bool ValidDepth(uint32_t depth) { return depth == 8 || depth == 15 || depth == 16 || depth == 24 || depth == 32; }

}  // namespace

// Checks the header, decodes the colour map, unpacks the pixels in file order and then places them
// by origin. The fields of out are filled before the data is checked, so a false return can leave
// it partly written.
bool ReadTga(const uint8_t* data, size_t size, bool infoOnly, ImageRecord* out, std::string* why) {
  if (size < kHeaderBytes) {
    *why = "file is truncated";
    return false;
  }
  const uint32_t idLength = data[0];
  const uint32_t mapType = data[1];
  const uint32_t type = data[2];
  const uint32_t mapFirst = Le16(data + 3);
  const uint32_t mapLength = Le16(data + 5);
  const uint32_t mapDepth = data[7];
  const uint32_t width = Le16(data + 12);
  const uint32_t height = Le16(data + 14);
  const uint32_t depth = data[16];
  const uint32_t descriptor = data[17];
  const bool rle = type >= 9;
  // Types 9 to 11 are the run-length forms of 1 to 3, so type 10 is handled as 2.
  const uint32_t baseType = rle ? type - 8 : type;
  if (mapType > 1 || (baseType != 1 && baseType != 2 && baseType != 3) || (type > 3 && type < 9) || type > 11) {
    *why = "unsupported TGA type";
    return false;
  }
  if (!CheckDimensions(width, height, why)) return false;
  const bool mapped = baseType == 1;
  // depth is the size of an index here, while mapDepth is the size of a colour.
  if (mapped && (mapType != 1 || (depth != 8 && depth != 16) || !ValidDepth(mapDepth) || mapLength == 0)) {
    *why = "bad colour map";
    return false;
  }
  if (!mapped && (!ValidDepth(depth) || (baseType == 3 && depth != 8) || (baseType == 2 && depth == 8))) {
    *why = "unsupported pixel depth";
    return false;
  }
  const uint32_t alphaBits = descriptor & 0x0F;
  const uint32_t colourDepth = mapped ? mapDepth : depth;
  // 32-bit colour always counts as having alpha; 16-bit colour does so only if the descriptor's
  // low four bits are not zero. For a mapped picture the depth of the map decides.
  const bool alpha = colourDepth == 32 || (colourDepth == 16 && alphaBits > 0);
  out->width = width;
  out->height = height;
  out->sourceFormat = alpha ? Format::kA8R8G8B8 : Format::kX8R8G8B8;
  out->pixelFormat = out->sourceFormat;
  out->mipLevels = 1;
  out->fileFormat = ImageFileFormat::kTga;

  size_t pos = kHeaderBytes + idLength;
  // The colour map.
  std::vector<uint32_t> palette;
  // A picture without mapped pixels may still carry a map. It has to be stepped over to reach the
  // pixels but is not decoded.
  if (mapType == 1) {
    // Rounded up to whole bytes, so 15 bits take 2.
    const size_t entry = (mapDepth + 7) / 8;
    if (!ValidDepth(mapDepth) || pos + entry * mapLength > size) {
      *why = "file is truncated";
      return false;
    }
    if (mapped) {
      palette.resize(mapLength);
      for (uint32_t i = 0; i < mapLength; ++i) palette[i] = DecodePixel(data + pos + entry * i, mapDepth, alpha);
    }
    pos += entry * mapLength;
  }
  const size_t pixelBytes = (depth + 7) / 8;
  // The product is taken in 64 bits. The test below compares pos with size first, because size -
  // pos would wrap if the id field or the map ran past the end.
  const uint64_t count = static_cast<uint64_t>(width) * height;
  // A run packet of at most 5 bytes makes 128 pixels; raw data needs them all.
  if (pos > size || (!rle && count * pixelBytes > size - pos) || (rle && count > (size - pos) * 128)) {
    *why = "file is truncated";
    return false;
  }
  // Info-only callers also get the check that the file is long enough for its claimed size.
  if (infoOnly) return true;

  // The placing loop addresses this level as rows of exactly width 32-bit pixels, so its pitch
  // must be width * 4.
  MakeArgbLevel(out, width, height);
  auto* pixels = reinterpret_cast<uint32_t*>(out->levels[0].bytes.data());
  auto convert = [&](const uint8_t* p, uint32_t* d) -> bool {
    if (!mapped) {
      *d = DecodePixel(p, depth, alpha);
      if (!alpha) *d |= 0xFF000000u;
      return true;
    }
    const uint32_t index = depth == 8 ? p[0] : Le16(p);
    // Testing against mapFirst first keeps the subtraction from wrapping. With mapFirst 16 and 4
    // entries, the indices 16 to 19 are accepted.
    if (index < mapFirst || index - mapFirst >= palette.size()) return false;
    *d = palette[index - mapFirst];
    if (!alpha) *d |= 0xFF000000u;
    return true;
  };
  // Pixels arrive in file order; the origin bits place them afterwards.
  std::vector<uint32_t> fileOrder(count);
  uint64_t n = 0;
  while (n < count) {
    if (!rle) {
      // Raw pixels need no bounds check of their own: the length test before MakeArgbLevel covered
      // all of them.
      if (!convert(data + pos, &fileOrder[n])) {
        *why = "colour index outside the colour map";
        return false;
      }
      pos += pixelBytes;
      ++n;
      continue;
    }
    if (pos >= size) {
      *why = "file is truncated";
      return false;
    }
    const uint32_t header = data[pos++];
    // The low seven bits hold the length minus one: 0x83 repeats one pixel 4 times, 0x03 is
    // followed by 4 separate pixels.
    const uint32_t run = (header & 0x7F) + 1;
    // A run may cross the end of a row, since fileOrder is one flat array, but not the end of the
    // picture.
    if (n + run > count) {
      *why = "run passes the end of the picture";
      return false;
    }
    if (header & 0x80) {
      if (pixelBytes > size - pos) {
        *why = "file is truncated";
        return false;
      }
      uint32_t v;
      if (!convert(data + pos, &v)) {
        *why = "colour index outside the colour map";
        return false;
      }
      pos += pixelBytes;
      for (uint32_t i = 0; i < run; ++i) fileOrder[n++] = v;
    } else {
      // The whole packet is checked at once, so the loop can read without further tests.
      if (pixelBytes * run > size - pos) {
        *why = "file is truncated";
        return false;
      }
      for (uint32_t i = 0; i < run; ++i, pos += pixelBytes)
        if (!convert(data + pos, &fileOrder[n++])) {
          *why = "colour index outside the colour map";
          return false;
        }
    }
  }
  const bool topDown = (descriptor & 0x20) != 0;
  const bool rightToLeft = (descriptor & 0x10) != 0;
  for (uint32_t y = 0; y < height; ++y) {
    const uint32_t* src = fileOrder.data() + static_cast<size_t>(y) * width;
    // Without the top-down bit the file starts at the bottom: at height 4, file row 0 goes to
    // picture row 3.
    uint32_t* dst = pixels + static_cast<size_t>(topDown ? y : height - 1 - y) * width;
    for (uint32_t x = 0; x < width; ++x) dst[rightToLeft ? width - 1 - x : x] = src[x];
  }
  return true;
}

// Writes an unpacked true-colour file with no id and no colour map. The header stores sizes in 16
// bits, so a larger picture is refused and out stays as it was.
bool WriteTga(const uint8_t* pixels, uint32_t width, uint32_t height, uint32_t pitch, bool keepAlpha,
              std::vector<uint8_t>* out) {
  if (width > 0xFFFF || height > 0xFFFF) return false;
  // The zeros already serve the fields not set below. Sizes go low byte first: 1000 is written as
  // 0xE8, 0x03.
  out->assign(kHeaderBytes, 0);
  (*out)[2] = 2;
  (*out)[12] = static_cast<uint8_t>(width);
  (*out)[13] = static_cast<uint8_t>(width >> 8);
  (*out)[14] = static_cast<uint8_t>(height);
  (*out)[15] = static_cast<uint8_t>(height >> 8);
  (*out)[16] = keepAlpha ? 32 : 24;
  (*out)[17] = static_cast<uint8_t>(0x20 | (keepAlpha ? 8 : 0));  // top-left origin
  const uint32_t channels = keepAlpha ? 4 : 3;
  for (uint32_t y = 0; y < height; ++y) {
    const uint8_t* row = pixels + static_cast<size_t>(y) * pitch;
    // The source is in TGA's own byte order, so pixels are copied as they are, leaving out the
    // fourth byte when alpha is dropped.
    for (uint32_t x = 0; x < width; ++x) out->insert(out->end(), row + 4 * x, row + 4 * x + channels);
  }
  return true;
}

}  // namespace platform::gfx::image
