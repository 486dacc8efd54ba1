// Image files: each reader decodes small pictures with known pixels that the
// test builds itself; writers round-trip; damaged files fail with a log line.

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "common/log_capture.h"
#include "platform/gfx/image/image_file.h"

namespace platform::gfx {
namespace {

using Bytes = std::vector<uint8_t>;

// A 16 x 8 JPEG written by a separate libjpeg program (RGB input, no
// chroma subsampling): the left half red, the right half blue.
const uint8_t kRedBlueJpeg[] = {
  0xff, 0xd8, 0xff, 0xe0, 0x00, 0x10, 0x4a, 0x46, 0x49, 0x46, 0x00, 0x01,
  0x01, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0xff, 0xdb, 0x00, 0x43,
  0x00, 0x02, 0x01, 0x01, 0x01, 0x01, 0x01, 0x02, 0x01, 0x01, 0x01, 0x02,
  0x02, 0x02, 0x02, 0x02, 0x04, 0x03, 0x02, 0x02, 0x02, 0x02, 0x05, 0x04,
  0x04, 0x03, 0x04, 0x06, 0x05, 0x06, 0x06, 0x06, 0x05, 0x06, 0x06, 0x06,
  0x07, 0x09, 0x08, 0x06, 0x07, 0x09, 0x07, 0x06, 0x06, 0x08, 0x0b, 0x08,
  0x09, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x06, 0x08, 0x0b, 0x0c, 0x0b, 0x0a,
  0x0c, 0x09, 0x0a, 0x0a, 0x0a, 0xff, 0xdb, 0x00, 0x43, 0x01, 0x02, 0x02,
  0x02, 0x02, 0x02, 0x02, 0x05, 0x03, 0x03, 0x05, 0x0a, 0x07, 0x06, 0x07,
  0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a,
  0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a,
  0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a,
  0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a,
  0x0a, 0x0a, 0xff, 0xc0, 0x00, 0x11, 0x08, 0x00, 0x08, 0x00, 0x10, 0x03,
  0x01, 0x11, 0x00, 0x02, 0x11, 0x01, 0x03, 0x11, 0x01, 0xff, 0xc4, 0x00,
  0x1f, 0x00, 0x00, 0x01, 0x05, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x00,
  0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x02, 0x03, 0x04, 0x05,
  0x06, 0x07, 0x08, 0x09, 0x0a, 0x0b, 0xff, 0xc4, 0x00, 0xb5, 0x10, 0x00,
  0x02, 0x01, 0x03, 0x03, 0x02, 0x04, 0x03, 0x05, 0x05, 0x04, 0x04, 0x00,
  0x00, 0x01, 0x7d, 0x01, 0x02, 0x03, 0x00, 0x04, 0x11, 0x05, 0x12, 0x21,
  0x31, 0x41, 0x06, 0x13, 0x51, 0x61, 0x07, 0x22, 0x71, 0x14, 0x32, 0x81,
  0x91, 0xa1, 0x08, 0x23, 0x42, 0xb1, 0xc1, 0x15, 0x52, 0xd1, 0xf0, 0x24,
  0x33, 0x62, 0x72, 0x82, 0x09, 0x0a, 0x16, 0x17, 0x18, 0x19, 0x1a, 0x25,
  0x26, 0x27, 0x28, 0x29, 0x2a, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0x3a,
  0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4a, 0x53, 0x54, 0x55, 0x56,
  0x57, 0x58, 0x59, 0x5a, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0x69, 0x6a,
  0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7a, 0x83, 0x84, 0x85, 0x86,
  0x87, 0x88, 0x89, 0x8a, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98, 0x99,
  0x9a, 0xa2, 0xa3, 0xa4, 0xa5, 0xa6, 0xa7, 0xa8, 0xa9, 0xaa, 0xb2, 0xb3,
  0xb4, 0xb5, 0xb6, 0xb7, 0xb8, 0xb9, 0xba, 0xc2, 0xc3, 0xc4, 0xc5, 0xc6,
  0xc7, 0xc8, 0xc9, 0xca, 0xd2, 0xd3, 0xd4, 0xd5, 0xd6, 0xd7, 0xd8, 0xd9,
  0xda, 0xe1, 0xe2, 0xe3, 0xe4, 0xe5, 0xe6, 0xe7, 0xe8, 0xe9, 0xea, 0xf1,
  0xf2, 0xf3, 0xf4, 0xf5, 0xf6, 0xf7, 0xf8, 0xf9, 0xfa, 0xff, 0xc4, 0x00,
  0x1f, 0x01, 0x00, 0x03, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01,
  0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x02, 0x03, 0x04, 0x05,
  0x06, 0x07, 0x08, 0x09, 0x0a, 0x0b, 0xff, 0xc4, 0x00, 0xb5, 0x11, 0x00,
  0x02, 0x01, 0x02, 0x04, 0x04, 0x03, 0x04, 0x07, 0x05, 0x04, 0x04, 0x00,
  0x01, 0x02, 0x77, 0x00, 0x01, 0x02, 0x03, 0x11, 0x04, 0x05, 0x21, 0x31,
  0x06, 0x12, 0x41, 0x51, 0x07, 0x61, 0x71, 0x13, 0x22, 0x32, 0x81, 0x08,
  0x14, 0x42, 0x91, 0xa1, 0xb1, 0xc1, 0x09, 0x23, 0x33, 0x52, 0xf0, 0x15,
  0x62, 0x72, 0xd1, 0x0a, 0x16, 0x24, 0x34, 0xe1, 0x25, 0xf1, 0x17, 0x18,
  0x19, 0x1a, 0x26, 0x27, 0x28, 0x29, 0x2a, 0x35, 0x36, 0x37, 0x38, 0x39,
  0x3a, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4a, 0x53, 0x54, 0x55,
  0x56, 0x57, 0x58, 0x59, 0x5a, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0x69,
  0x6a, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7a, 0x82, 0x83, 0x84,
  0x85, 0x86, 0x87, 0x88, 0x89, 0x8a, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97,
  0x98, 0x99, 0x9a, 0xa2, 0xa3, 0xa4, 0xa5, 0xa6, 0xa7, 0xa8, 0xa9, 0xaa,
  0xb2, 0xb3, 0xb4, 0xb5, 0xb6, 0xb7, 0xb8, 0xb9, 0xba, 0xc2, 0xc3, 0xc4,
  0xc5, 0xc6, 0xc7, 0xc8, 0xc9, 0xca, 0xd2, 0xd3, 0xd4, 0xd5, 0xd6, 0xd7,
  0xd8, 0xd9, 0xda, 0xe2, 0xe3, 0xe4, 0xe5, 0xe6, 0xe7, 0xe8, 0xe9, 0xea,
  0xf2, 0xf3, 0xf4, 0xf5, 0xf6, 0xf7, 0xf8, 0xf9, 0xfa, 0xff, 0xda, 0x00,
  0x0c, 0x03, 0x01, 0x00, 0x02, 0x11, 0x03, 0x11, 0x00, 0x3f, 0x00, 0xf8,
  0xbe, 0xbf, 0x94, 0xcf, 0xf7, 0xf0, 0xf9, 0x0e, 0xbf, 0xea, 0xa0, 0xff,
  0x00, 0x9a, 0xf3, 0xff, 0xd9
};


// Most significant byte first, the order PNG uses for chunk lengths, sizes and checksums. The loop
// counter is signed so that s >= 0 can become false after the last byte.
void Put32Be(Bytes* b, uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) b->push_back(static_cast<uint8_t>(v >> s));
}
// Low byte first, as TGA, BMP and DDS store numbers. Bits above the low 16 are dropped.
void Put16(Bytes* b, uint32_t v) {
  b->push_back(static_cast<uint8_t>(v));
  b->push_back(static_cast<uint8_t>(v >> 8));
}
// Low half first, so 0x11223344 comes out as 44 33 22 11. For an ARGB pixel that is the file order
// blue, green, red, alpha.
void Put32(Bytes* b, uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}

// Appends length, type, data and checksum. The length counts the data alone, while the CRC also
// covers the four type bytes, so start is taken after the length is written. type must have at
// least four characters.
void PngChunk(Bytes* png, const char* type, const Bytes& data) {
  Put32Be(png, static_cast<uint32_t>(data.size()));
  const size_t start = png->size();
  png->insert(png->end(), type, type + 4);
  png->insert(png->end(), data.begin(), data.end());
  // The CRC is worked out before Put32Be appends anything, so the pointer into the vector is still
  // valid when crc32 reads through it.
  Put32Be(png, static_cast<uint32_t>(crc32(0, png->data() + start, static_cast<uInt>(png->size() - start))));
}

// A PNG built by hand (zlib only): 8-bit RGB or RGBA rows of bytes R, G, B(, A).
Bytes HandPng(uint32_t width, uint32_t height, bool alpha, const Bytes& rgba_rows) {
  Bytes png = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  Bytes ihdr;
  Put32Be(&ihdr, width);
  Put32Be(&ihdr, height);
  // Bit depth 8, colour type 6 (RGBA) or 2 (RGB), then the standard compression and filter methods
  // and no interlacing.
  ihdr.insert(ihdr.end(), {8, static_cast<uint8_t>(alpha ? 6 : 2), 0, 0, 0});
  PngChunk(&png, "IHDR", ihdr);
  const uint32_t channels = alpha ? 4 : 3;
  Bytes raw;
  for (uint32_t y = 0; y < height; ++y) {
    raw.push_back(0);  // no filter
    // Rows are taken as tightly packed, so rgba_rows must hold width * height * channels bytes.
    // For a 2-pixel RGBA picture, row 1 is bytes 8 to 15.
    raw.insert(raw.end(), rgba_rows.begin() + y * width * channels, rgba_rows.begin() + (y + 1) * width * channels);
  }
  // compress needs room for the worst case and then writes the real size back into packed_size.
  // Without the resize below, the unused tail would be counted and checksummed as IDAT data.
  uLongf packed_size = compressBound(static_cast<uLong>(raw.size()));
  Bytes packed(packed_size);
  compress(packed.data(), &packed_size, raw.data(), static_cast<uLong>(raw.size()));
  packed.resize(packed_size);
  PngChunk(&png, "IDAT", packed);
  PngChunk(&png, "IEND", {});
  return png;
}

// Reads one pixel of the top level as 0xAARRGGBB, so it suits only levels stored as 32-bit pixels.
// Rows are found through the pitch, and memcpy avoids an unaligned read from the byte buffer. An
// empty levels list throws from at(), but x and y are not checked.
uint32_t Pixel(const ImageRecord& r, uint32_t x, uint32_t y) {
  uint32_t v;
  std::memcpy(&v, r.levels.at(0).bytes.data() + y * r.levels[0].pitch + x * 4, 4);
  return v;
}

// Each channel of a within the tolerance of b.
::testing::AssertionResult Near(uint32_t a, uint32_t b, int tolerance) {
  // Channels are compared one by one, alpha included, since a difference of whole values would
  // mislead: 0x0100 and 0x00FF are 1 apart as numbers but 255 apart in the low channel.
  for (int s = 0; s < 32; s += 8) {
    const int ca = (a >> s) & 0xFF, cb = (b >> s) & 0xFF;
    if (ca - cb > tolerance || cb - ca > tolerance)
      return ::testing::AssertionFailure() << std::hex << "0x" << a << " vs 0x" << b;
  }
  return ::testing::AssertionSuccess();
}

// Builds the 4-byte magic and the 124-byte header, so the payload starts at byte 128. The payload
// is not checked against the size, mip count or format, which lets the damage tests describe
// pictures that their data cannot fill.
Bytes Dds(uint32_t width, uint32_t height, uint32_t mips, uint32_t pfFlags, uint32_t fourcc, uint32_t bits,
          uint32_t r, uint32_t g, uint32_t b, uint32_t a, uint32_t caps2, const Bytes& payload) {
  Bytes d = {'D', 'D', 'S', ' '};
  Put32(&d, 124);
  // Caps, height, width and pixel format are marked as present; the mip count flag is added only
  // when there is more than one level.
  Put32(&d, 0x1 | 0x2 | 0x4 | 0x1000 | (mips > 1 ? 0x20000 : 0));
  // DDS stores height before width, the reverse of this function's parameters.
  Put32(&d, height);
  Put32(&d, width);
  // Pitch and depth stay zero, so the reader gets no row size from the header and has to derive it
  // from width and format.
  Put32(&d, 0);
  Put32(&d, 0);
  Put32(&d, mips);
  for (int i = 0; i < 11; ++i) Put32(&d, 0);
  // Start of the nested pixel format record, which gives its own size of 32 bytes. With kFourCC
  // the code names the format; with kRgb the bit count and masks describe it.
  Put32(&d, 32);
  Put32(&d, pfFlags);
  Put32(&d, fourcc);
  Put32(&d, bits);
  Put32(&d, r);
  Put32(&d, g);
  Put32(&d, b);
  Put32(&d, a);
  Put32(&d, 0x1000);
  Put32(&d, caps2);
  for (int i = 0; i < 3; ++i) Put32(&d, 0);
  d.insert(d.end(), payload.begin(), payload.end());
  return d;
}

constexpr uint32_t kFourCC = 0x4, kRgb = 0x40, kAlphaPixels = 0x1;

// One DXT1 block: colour 0 red, colour 1 blue; rows of indices 0, 1, 2, 3.
Bytes Dxt1Block() { return {0x00, 0xF8, 0x1F, 0x00, 0x00, 0x55, 0xAA, 0xFF}; }

// Writes the 18-byte header and then body unchanged. There is no ID field, so for a colour-mapped
// picture body must begin with the map entries, followed by the indices.
Bytes Tga(uint8_t type, uint8_t depth, uint8_t descriptor, uint16_t w, uint16_t h, const Bytes& body,
          uint8_t mapType = 0, uint16_t mapLength = 0, uint8_t mapDepth = 0) {
  Bytes t = {0, mapType, type};
  Put16(&t, 0);
  Put16(&t, mapLength);
  t.push_back(mapDepth);
  Put16(&t, 0);
  Put16(&t, 0);
  Put16(&t, w);
  Put16(&t, h);
  t.push_back(depth);
  // Bit 0x20 means the first row is the top one, and the low four bits count the alpha bits: 0x28
  // is top-down with 8 alpha bits, 0 is bottom-up with none.
  t.push_back(descriptor);
  t.insert(t.end(), body.begin(), body.end());
  return t;
}

// extra is whatever sits between the 40-byte info header and the pixels: a palette or channel
// masks. The caller pads rows to a multiple of four bytes. Sizes are signed because a negative
// height means top-down rows.
Bytes Bmp(int32_t w, int32_t h, uint16_t bits, uint32_t compression, const Bytes& extra, const Bytes& rows) {
  Bytes b = {'B', 'M'};
  // File header, info header, then extra: 54 for a plain 24-bit picture, 62 with a palette of two
  // 4-byte entries.
  const uint32_t offset = 14 + 40 + static_cast<uint32_t>(extra.size());
  Put32(&b, offset + static_cast<uint32_t>(rows.size()));
  Put32(&b, 0);
  Put32(&b, offset);
  Put32(&b, 40);
  Put32(&b, static_cast<uint32_t>(w));
  Put32(&b, static_cast<uint32_t>(h));
  Put16(&b, 1);
  Put16(&b, bits);
  Put32(&b, compression);
  Put32(&b, static_cast<uint32_t>(rows.size()));
  Put32(&b, 0);
  Put32(&b, 0);
  // The count of colours used is 0, which in BMP stands for the full 256 at 8 bits. The palette
  // test supplies two entries, so the reader has to accept a palette that ends early, where the
  // pixels begin.
  Put32(&b, 0);
  Put32(&b, 0);
  b.insert(b.end(), extra.begin(), extra.end());
  b.insert(b.end(), rows.begin(), rows.end());
  return b;
}

TEST(ImageFileTest, HandBuiltPngDecodesWithFormatByAlpha) {
  // Two rows: red, green / blue, half-transparent white.
  const Bytes rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128};
  ImageRecord r;
  const Bytes png = HandPng(2, 2, true, rgba);
  ASSERT_TRUE(DecodeImage(png.data(), png.size(), &r));
  EXPECT_EQ(ImageFileFormat::kPng, r.fileFormat);
  EXPECT_EQ(Format::kA8R8G8B8, r.sourceFormat);
  EXPECT_EQ(2u, r.width);
  EXPECT_EQ(0xFFFF0000u, Pixel(r, 0, 0));
  EXPECT_EQ(0xFF00FF00u, Pixel(r, 1, 0));
  EXPECT_EQ(0xFF0000FFu, Pixel(r, 0, 1));
  // White stays at full strength beside alpha 0x80, so colours are expected as stored, not
  // multiplied by alpha.
  EXPECT_EQ(0x80FFFFFFu, Pixel(r, 1, 1));

  const Bytes rgb = {10, 20, 30, 40, 50, 60};
  const Bytes png_rgb = HandPng(1, 2, false, rgb);
  // The same record is decoded into again, so a success has to replace the earlier picture. Bytes
  // 10, 20, 30 become 0A, 14, 1E with alpha filled in as FF.
  ASSERT_TRUE(DecodeImage(png_rgb.data(), png_rgb.size(), &r));
  EXPECT_EQ(Format::kX8R8G8B8, r.sourceFormat);
  EXPECT_EQ(0xFF0A141Eu, Pixel(r, 0, 0));
  EXPECT_EQ(0xFF28323Cu, Pixel(r, 0, 1));
}

TEST(ImageFileTest, JpegFromAnotherWriterKeepsItsColours) {
  ImageRecord r;
  ASSERT_TRUE(DecodeImage(kRedBlueJpeg, sizeof(kRedBlueJpeg), &r));
  EXPECT_EQ(ImageFileFormat::kJpg, r.fileFormat);
  EXPECT_EQ(Format::kX8R8G8B8, r.sourceFormat);
  EXPECT_EQ(16u, r.width);
  EXPECT_EQ(8u, r.height);
  // JPEG is lossy, hence the tolerance. Columns 1 and 14 lie well inside the two 8-pixel blocks,
  // away from the colour edge at column 8.
  EXPECT_TRUE(Near(0xFFFF0000u, Pixel(r, 1, 3), 12));
  EXPECT_TRUE(Near(0xFF0000FFu, Pixel(r, 14, 3), 12));
}

TEST(ImageFileTest, WritersRoundTrip) {
  // 5 x 3 so BMP rows need padding; alpha varies.
  std::vector<uint32_t> pixels(15);
  // Each channel follows its own pattern, so swapped channels or rows show up. No term outgrows
  // its byte: alpha ends at 238, red at 224, green at 115 and blue at 42. Pixel 1 is 0x1110F503.
  for (uint32_t i = 0; i < 15; ++i) pixels[i] = ((i * 17) << 24) | ((i * 16) << 16) | ((255 - i * 10) << 8) | (i * 3);
  struct Case {
    ImageFileFormat format;
    bool alpha;
    int tolerance;
  };
  for (const Case& c : {Case{ImageFileFormat::kPng, true, 0}, Case{ImageFileFormat::kPng, false, 0},
                        Case{ImageFileFormat::kBmp, true, 0}, Case{ImageFileFormat::kBmp, false, 0},
                        Case{ImageFileFormat::kTga, true, 0}, Case{ImageFileFormat::kTga, false, 0},
                        Case{ImageFileFormat::kDds, true, 0}, Case{ImageFileFormat::kDds, false, 0}}) {
    // Gives each pair of format and alpha flag its own number in a failure message.
    SCOPED_TRACE(static_cast<int>(c.format) * 2 + c.alpha);
    Bytes file;
    // 20 is the source pitch in bytes, 5 pixels of 4 bytes.
    ASSERT_TRUE(EncodeImage(c.format, pixels.data(), 5, 3, 20, c.alpha, &file));
    EXPECT_EQ(c.format, DetectImageFormat(file.data(), file.size()));
    ImageRecord r;
    ASSERT_TRUE(DecodeImage(file.data(), file.size(), &r));
    EXPECT_EQ(c.alpha ? Format::kA8R8G8B8 : Format::kX8R8G8B8, r.sourceFormat);
    for (uint32_t i = 0; i < 15; ++i) {
      // Without alpha the file must read back opaque, whatever the source held: pixel 0 goes in as
      // 0x0000FF00 and is expected as 0xFF00FF00.
      const uint32_t want = c.alpha ? pixels[i] : (pixels[i] | 0xFF000000u);
      EXPECT_TRUE(Near(want, Pixel(r, i % 5, i / 5), c.tolerance)) << i;
    }
  }
  // JPEG: a red / blue picture comes back close, without alpha.
  std::vector<uint32_t> halves(16 * 16);
  // The left half has alpha 0x40 on purpose; the checks below expect FF, so the value must be
  // dropped and must not darken the red.
  for (uint32_t i = 0; i < halves.size(); ++i) halves[i] = (i % 16) < 8 ? 0x40FF0000u : 0xFF0000FFu;
  Bytes jpeg;
  ASSERT_TRUE(EncodeJpeg(halves.data(), 16, 16, 64, 95, &jpeg));
  ImageRecord r;
  ASSERT_TRUE(DecodeImage(jpeg.data(), jpeg.size(), &r));
  EXPECT_TRUE(Near(0xFFFF0000u, Pixel(r, 2, 5), 12));
  EXPECT_TRUE(Near(0xFF0000FFu, Pixel(r, 13, 5), 12));
}

TEST(ImageFileTest, DdsCompressedUncompressedAndCube) {
  ImageRecord r;
  // The code is the text DXT1 read as a little-endian number. One 8-byte block is the whole 4 x 4
  // picture.
  const Bytes dxt1 = Dds(4, 4, 1, kFourCC, 0x31545844, 0, 0, 0, 0, 0, 0, Dxt1Block());
  ASSERT_TRUE(DecodeImage(dxt1.data(), dxt1.size(), &r));
  EXPECT_EQ(Format::kDxt1, r.sourceFormat);
  EXPECT_EQ(Format::kDxt1, r.pixelFormat);  // kept compressed
  EXPECT_EQ(8u, r.levels[0].bytes.size());
  DecodeOptions decode;
  // The decode above shows that compressed blocks are kept by default; expanding them to 32-bit
  // pixels has to be asked for.
  decode.keepCompressed = false;
  ASSERT_TRUE(DecodeImage(dxt1.data(), dxt1.size(), &r, decode));
  EXPECT_EQ(Format::kA8R8G8B8, r.pixelFormat);
  EXPECT_EQ(0xFFFF0000u, Pixel(r, 0, 0));  // index 0: colour 0
  EXPECT_EQ(0xFF0000FFu, Pixel(r, 2, 1));  // index 1: colour 1
  // Colour 0 (0xF800) is greater than colour 1 (0x001F), which selects the mode with two blended
  // colours. Index 2 is (2 * red + blue) / 3, so 170 and 85, or AA and 55. The tolerance of 1
  // allows for rounding.
  EXPECT_TRUE(Near(0xFFAA0055u, Pixel(r, 1, 2), 1));  // two thirds red
  EXPECT_TRUE(Near(0xFF5500AAu, Pixel(r, 3, 3), 1));

  // DXT5: alpha 255 and 0 with the eight-step ramp; colour block as above.
  Bytes dxt5_block = {255, 0, 0, 0, 0, 0, 0, 0};
  // Alpha indices take three bits each and start at byte 2, so pixel 1 owns bits 3 to 5 and 0x08
  // sets its index to 1. The other pixels keep index 0, alpha 255.
  dxt5_block[2] = 0x08;  // pixel 1 takes alpha index 1 (alpha 0)
  Bytes colour = Dxt1Block();
  dxt5_block.insert(dxt5_block.end(), colour.begin(), colour.end());
  const Bytes dxt5 = Dds(4, 4, 1, kFourCC, 0x35545844, 0, 0, 0, 0, 0, 0, dxt5_block);
  ASSERT_TRUE(DecodeImage(dxt5.data(), dxt5.size(), &r, decode));
  EXPECT_EQ(Format::kDxt5, r.sourceFormat);
  EXPECT_EQ(0xFFFF0000u, Pixel(r, 0, 0));
  // Alpha 0 must leave the red in place.
  EXPECT_EQ(0x00FF0000u, Pixel(r, 1, 0));

  // DXT3: explicit four-bit alpha.
  Bytes dxt3_block = {0x0F, 0, 0, 0, 0, 0, 0, 0};
  dxt3_block.insert(dxt3_block.end(), colour.begin(), colour.end());
  const Bytes dxt3 = Dds(4, 4, 1, kFourCC, 0x33545844, 0, 0, 0, 0, 0, 0, dxt3_block);
  ASSERT_TRUE(DecodeImage(dxt3.data(), dxt3.size(), &r, decode));
  // The low four bits of a byte belong to the left pixel: 0x0F gives pixel 0 the value F, widened
  // to FF, and pixel 1 the value 0.
  EXPECT_EQ(0xFFFF0000u, Pixel(r, 0, 0));
  EXPECT_EQ(0x00FF0000u, Pixel(r, 1, 0));

  // Uncompressed 32-bit with alpha, two mip levels (2x2 then 1x1).
  Bytes argb;
  // Four pixels of the 2 x 2 level, then the single pixel of the 1 x 1 level, back to back with no
  // gap.
  for (uint32_t v : {0x11223344u, 0x55667788u, 0x99AABBCCu, 0xDDEEFF00u, 0x12345678u}) Put32(&argb, v);
  const Bytes dds32 = Dds(2, 2, 2, kRgb | kAlphaPixels, 0, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000u, 0, argb);
  DecodeOptions all;
  all.allLevels = true;
  ASSERT_TRUE(DecodeImage(dds32.data(), dds32.size(), &r, all));
  EXPECT_EQ(Format::kA8R8G8B8, r.sourceFormat);
  EXPECT_EQ(2u, r.mipLevels);
  ASSERT_EQ(2u, r.levels.size());
  EXPECT_EQ(0xDDEEFF00u, Pixel(r, 1, 1));
  uint32_t last;
  // Pixel() looks only at level 0, so the second level is read by hand.
  std::memcpy(&last, r.levels[1].bytes.data(), 4);
  EXPECT_EQ(0x12345678u, last);

  // 16-bit 5:6:5 keeps its format code, pixels come as 32-bit.
  Bytes rgb565;
  Put16(&rgb565, 0xF800);
  Put16(&rgb565, 0x07E0);
  const Bytes dds16 = Dds(2, 1, 1, kRgb, 0, 16, 0xF800, 0x7E0, 0x1F, 0, 0, rgb565);
  ASSERT_TRUE(DecodeImage(dds16.data(), dds16.size(), &r));
  EXPECT_EQ(Format::kR5G6B5, r.sourceFormat);
  EXPECT_EQ(Format::kX8R8G8B8, r.pixelFormat);
  // Full five-bit red must widen to 255; a plain shift of 31 by three bits would give 248.
  EXPECT_EQ(0xFFFF0000u, Pixel(r, 0, 0));
  EXPECT_EQ(0xFF00FF00u, Pixel(r, 1, 0));

  // A cube map: six faces of one DXT1 block each.
  Bytes faces;
  for (int f = 0; f < 6; ++f) {
    Bytes block = Dxt1Block();
    // The face number goes into the first index byte, so otherwise equal blocks can be told apart.
    // Finding 5 in the last face below shows that file order was kept.
    block[4] = static_cast<uint8_t>(f);
    faces.insert(faces.end(), block.begin(), block.end());
  }
  // 0x200 marks a cube map and 0xFC00 sets the flags of all six faces.
  const Bytes cube = Dds(4, 4, 1, kFourCC, 0x31545844, 0, 0, 0, 0, 0, 0x200 | 0xFC00, faces);
  EXPECT_TRUE(IsDdsCubeMap(cube.data(), cube.size()));
  EXPECT_FALSE(IsDdsCubeMap(dxt1.data(), dxt1.size()));
  ASSERT_TRUE(DecodeImage(cube.data(), cube.size(), &r));
  EXPECT_TRUE(r.cube);
  ASSERT_EQ(6u, r.faces.size());
  EXPECT_EQ(5, r.faces[5][0].bytes[4]);
}

TEST(ImageFileTest, TgaLayouts) {
  ImageRecord r;
  // 24-bit, bottom-up: the first row in the file is the bottom row.
  const Bytes t24 = Tga(2, 24, 0, 2, 2, {0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255});
  ASSERT_TRUE(DecodeImage(t24.data(), t24.size(), &r));
  EXPECT_EQ(ImageFileFormat::kTga, r.fileFormat);
  EXPECT_EQ(Format::kX8R8G8B8, r.sourceFormat);
  // Pixels are stored blue, green, red, and TGA rows have no padding. The file's first pixel, 0,
  // 0, 255, is red and belongs at the bottom left, so the top left holds the third one, blue.
  EXPECT_EQ(0xFF0000FFu, Pixel(r, 0, 0));
  EXPECT_EQ(0xFFFFFFFFu, Pixel(r, 1, 0));
  EXPECT_EQ(0xFFFF0000u, Pixel(r, 0, 1));
  EXPECT_EQ(0xFF00FF00u, Pixel(r, 1, 1));
  // 32-bit run-length packed, top-left origin: a run of 3, then one raw.
  const Bytes rle = Tga(10, 32, 0x28, 2, 2, {0x82, 1, 2, 3, 4, 0x00, 5, 6, 7, 8});
  ASSERT_TRUE(DecodeImage(rle.data(), rle.size(), &r));
  EXPECT_EQ(Format::kA8R8G8B8, r.sourceFormat);
  // In 0x82 the high bit means a run and the low seven bits plus one give its length, 3. Packet
  // 0x00 is one raw pixel.
  EXPECT_EQ(0x04030201u, Pixel(r, 1, 0));
  // The run goes past the end of the first row, so packets cannot be unpacked row by row with a
  // fresh start.
  EXPECT_EQ(0x04030201u, Pixel(r, 0, 1));
  EXPECT_EQ(0x08070605u, Pixel(r, 1, 1));
  // Colour-mapped 8-bit with a 24-bit map of two entries.
  Bytes mapped = Tga(1, 8, 0x20, 2, 1, {0, 0, 255, 255, 0, 0, 1, 0}, 1, 2, 24);
  ASSERT_TRUE(DecodeImage(mapped.data(), mapped.size(), &r));
  // The map holds red, then blue, and the two indices that follow are 1 and 0.
  EXPECT_EQ(0xFF0000FFu, Pixel(r, 0, 0));
  EXPECT_EQ(0xFFFF0000u, Pixel(r, 1, 0));
  // An index outside the map fails.
  mapped.back() = 7;
  testing_util::LogCapture log;
  EXPECT_FALSE(DecodeImage(mapped.data(), mapped.size(), &r));
  EXPECT_TRUE(log.Contains("colour index outside the colour map"));
}

TEST(ImageFileTest, BmpLayouts) {
  ImageRecord r;
  // 24-bit, 3 x 2, bottom-up, rows padded to 12 bytes.
  const Bytes rows24 = {255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 0, 0};
  const Bytes b24 = Bmp(3, 2, 24, 0, {}, rows24);
  ASSERT_TRUE(DecodeImage(b24.data(), b24.size(), &r));
  EXPECT_EQ(Format::kX8R8G8B8, r.sourceFormat);
  // The second row in the file is the top one and starts at byte 12. A reader that ignored the
  // three padding bytes would start at byte 9 and get black here.
  EXPECT_EQ(0xFF030201u, Pixel(r, 0, 0));
  EXPECT_EQ(0xFF090807u, Pixel(r, 2, 0));
  EXPECT_EQ(0xFF0000FFu, Pixel(r, 0, 1));
  EXPECT_EQ(0xFFFF0000u, Pixel(r, 2, 1));
  // 32-bit with channel masks including alpha, top-down.
  Bytes masks;
  // Masks come in the order red, green, blue, alpha. They differ from the usual layout, so a
  // reader that ignores them gets wrong colours.
  for (uint32_t m : {0x0000FF00u, 0x00FF0000u, 0xFF000000u, 0x000000FFu}) Put32(&masks, m);
  Bytes px;
  Put32(&px, 0x33221180u);  // B=0x33, G=0x22, R=0x11, A=0x80
  // Compression 6 means that four masks, alpha included, follow the header. Height -1 makes the
  // single row top-down.
  const Bytes b32 = Bmp(1, -1, 32, 6, masks, px);
  ASSERT_TRUE(DecodeImage(b32.data(), b32.size(), &r));
  EXPECT_EQ(Format::kA8R8G8B8, r.sourceFormat);
  EXPECT_EQ(0x80112233u, Pixel(r, 0, 0));
  // 8-bit palette.
  Bytes palette = {0, 0, 255, 0, 0, 255, 0, 0};
  // Each palette entry is blue, green, red and an unused byte, so entry 0 is red and entry 1
  // green. Two index bytes are padded to four.
  const Bytes b8 = Bmp(2, 1, 8, 0, palette, {1, 0, 0, 0});
  ASSERT_TRUE(DecodeImage(b8.data(), b8.size(), &r));
  EXPECT_EQ(0xFF00FF00u, Pixel(r, 0, 0));
  EXPECT_EQ(0xFFFF0000u, Pixel(r, 1, 0));
  // Run-length packing is refused with a reason.
  testing_util::LogCapture log;
  // Compression 1 is 8-bit run-length packing. The data is a proper stream, a run of two and an
  // end mark, so the refusal is due to the method alone.
  const Bytes rle = Bmp(2, 1, 8, 1, palette, {2, 0, 0, 1});
  EXPECT_FALSE(DecodeImage(rle.data(), rle.size(), &r));
  EXPECT_TRUE(log.Contains("compressed BMP files are not supported"));
}

// Every kind, cut short at several points, with a wrong magic and with an
// absurd size: false, a log line, no crash.
TEST(ImageFileTest, DamagedFilesFailWithALogLine) {
  std::vector<uint32_t> pixels(8 * 8, 0xFF336699u);
  Bytes png, bmp, tga, dds;
  EncodePng(pixels.data(), 8, 8, 32, true, &png);
  EncodeBmp(pixels.data(), 8, 8, 32, false, &bmp);
  EncodeTga(pixels.data(), 8, 8, 32, true, &tga);
  EncodeDds(pixels.data(), 8, 8, 32, true, &dds);
  const Bytes jpg(kRedBlueJpeg, kRedBlueJpeg + sizeof(kRedBlueJpeg));
  // 8 x 8 pixels make four DXT5 blocks of 16 bytes, hence 64 bytes.
  Bytes dxt = Dds(8, 8, 1, kFourCC, 0x35545844, 0, 0, 0, 0, 0, 0, Bytes(64, 0x5A));

  std::vector<std::pair<std::string, Bytes>> damaged;
  for (const auto& [name, file] : std::vector<std::pair<std::string, Bytes>>{
           {"png", png}, {"jpg", jpg}, {"bmp", bmp}, {"tga", tga}, {"dds", dds}, {"dxt", dxt}}) {
    // Each file must be at least 20 bytes long for these cuts to stay inside it. Cut 0 gives an
    // empty buffer, whose data pointer may be null. The last cut drops a single byte; in the PNG
    // and JPEG files that byte belongs to the end marker, and the read must still fail.
    for (size_t cut : {size_t{0}, size_t{1}, size_t{10}, size_t{20}, file.size() / 2, file.size() - 1})
      damaged.push_back({name + " cut at " + std::to_string(cut), Bytes(file.begin(), file.begin() + cut)});
    Bytes wrong = file;
    // XOR with a nonzero value is certain to change the byte, whatever it held.
    wrong[0] ^= 0x55;
    wrong[1] ^= 0x55;
    damaged.push_back({name + " wrong magic", wrong});
  }
  // Absurd sizes in otherwise well-formed headers.
  Bytes huge_png = HandPng(1, 1, false, {1, 2, 3});
  {
    Bytes ihdr;
    // The largest size PNG allows, so width times height overflows 32 bits.
    Put32Be(&ihdr, 0x7FFFFFFF);
    Put32Be(&ihdr, 0x7FFFFFFF);
    ihdr.insert(ihdr.end(), {8, 2, 0, 0, 0});
    Bytes rebuilt = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    PngChunk(&rebuilt, "IHDR", ihdr);
    // Skips the 8-byte signature and the 25-byte IHDR chunk, keeping IDAT and IEND of the 1 x 1
    // picture. PngChunk gave the new header a correct CRC, so the file cannot be rejected for its
    // checksum.
    rebuilt.insert(rebuilt.end(), huge_png.begin() + 33, huge_png.end());
    damaged.push_back({"png huge", rebuilt});
    Bytes big_ihdr;
    // At four bytes per pixel this is 1,024,000,000 bytes, which still fits in 32 bits, so no
    // overflow gives it away. The data behind it holds one pixel.
    Put32Be(&big_ihdr, 16000);
    Put32Be(&big_ihdr, 16000);
    big_ihdr.insert(big_ihdr.end(), {8, 2, 0, 0, 0});
    Bytes big = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    PngChunk(&big, "IHDR", big_ihdr);
    big.insert(big.end(), huge_png.begin() + 33, huge_png.end());
    damaged.push_back({"png size beyond its data", big});
  }
  {
    Bytes huge_jpg = jpg;
    // Looks for the FF C0 frame header, where height and width sit at offsets 5 to 8 from the
    // marker. The loop bound keeps those writes inside the file.
    for (size_t i = 0; i + 8 < huge_jpg.size(); ++i)
      if (huge_jpg[i] == 0xFF && huge_jpg[i + 1] == 0xC0) {
        huge_jpg[i + 5] = huge_jpg[i + 6] = huge_jpg[i + 7] = huge_jpg[i + 8] = 0xEA;  // 60138 x 60138
        break;
      }
    damaged.push_back({"jpg huge", huge_jpg});
  }
  // 2^20 times 2^20 is 2^40, which wraps to 0 in 32-bit arithmetic and would make the 8-byte
  // payload look sufficient.
  damaged.push_back({"dds huge", Dds(1u << 20, 1u << 20, 1, kFourCC, 0x31545844, 0, 0, 0, 0, 0, 0, Dxt1Block())});
  // A 4 x 4 picture has at most three levels (4, 2, 1), yet nine are claimed.
  damaged.push_back({"dds bad mips", Dds(4, 4, 9, kFourCC, 0x31545844, 0, 0, 0, 0, 0, 0, Dxt1Block())});
  damaged.push_back({"dds unknown fourcc", Dds(4, 4, 1, kFourCC, 0x30315844, 0, 0, 0, 0, 0, 0, Dxt1Block())});
  damaged.push_back({"tga huge", Tga(2, 32, 0, 0xFFFF, 0xFFFF, {1, 2, 3, 4})});
  // 0x4000 squared times four bytes is 2^30, while the one packet supplies only 128 pixels.
  damaged.push_back({"tga rle huge", Tga(10, 32, 0, 0x4000, 0x4000, {0xFF, 1, 2, 3, 4})});
  // 0x85 is a run of six for a picture of two pixels, so the run must not be written past the end.
  damaged.push_back({"tga rle overrun", Tga(10, 24, 0, 2, 1, {0x85, 1, 2, 3})});
  damaged.push_back({"bmp huge", Bmp(1000000, 1000000, 24, 0, {}, {1, 2, 3, 0})});
  // 48 bytes is the right amount for 4 x 4 at 24 bits, so the sign of the width is the only thing
  // wrong.
  damaged.push_back({"bmp negative width", Bmp(-4, 4, 24, 0, {}, Bytes(48, 0))});

  for (const auto& [name, bytes] : damaged) {
    SCOPED_TRACE(name);
    // A new capture and a new record for each file, so neither a message nor a picture from an
    // earlier one can decide the checks below.
    testing_util::LogCapture log;
    ImageRecord r;
    DecodeOptions options;
    options.name = "damaged";
    EXPECT_FALSE(DecodeImage(bytes.data(), bytes.size(), &r, options));
    EXPECT_TRUE(log.Contains("Unable to read image damaged", MSG_ERROR));
    // A failed read must not leave part of a picture behind.
    EXPECT_TRUE(r.levels.empty());
  }
}

// Seeded random damage to valid files of every kind: whatever comes out,
// the readers answer without crashing (the sanitizer build checks the
// reads), and a success always carries a whole picture.
TEST(ImageFileTest, RandomlyDamagedFilesNeverCrash) {
  std::vector<uint32_t> pixels(8 * 8);
  // The largest product, 63 * 0x030507, stays below 2^24, so the colours vary while alpha remains
  // FF.
  for (uint32_t i = 0; i < pixels.size(); ++i) pixels[i] = 0xFF000000u | (i * 0x030507u);
  std::vector<Bytes> files(6);
  EncodePng(pixels.data(), 8, 8, 32, true, &files[0]);
  EncodeBmp(pixels.data(), 8, 8, 32, false, &files[1]);
  EncodeTga(pixels.data(), 8, 8, 32, true, &files[2]);
  EncodeDds(pixels.data(), 8, 8, 32, true, &files[3]);
  files[4].assign(kRedBlueJpeg, kRedBlueJpeg + sizeof(kRedBlueJpeg));
  files[5] = Tga(10, 32, 0x28, 2, 2, {0x82, 1, 2, 3, 4, 0x00, 5, 6, 7, 8});
  // A fixed seed repeats the same damage on every run, so a failure can be reproduced.
  uint32_t seed = 12345;
  auto next = [&seed]() {
    // A linear congruential step modulo 2^32. Its low bits repeat quickly, the lowest one simply
    // alternating, so the result is taken from bit 8 upward.
    seed = seed * 1664525u + 1013904223u;
    return seed >> 8;
  };
  testing_util::LogCapture log;  // keeps the expected failures out of the output
  for (const Bytes& original : files) {
    for (int round = 0; round < 300; ++round) {
      Bytes damaged = original;
      const uint32_t edits = 1 + next() % 4;
      for (uint32_t e = 0; e < edits; ++e) {
        // The size is read again for each edit because an earlier one may have shortened the file.
        const size_t at = next() % damaged.size();
        switch (next() % 3) {
          case 0: damaged[at] = static_cast<uint8_t>(next()); break;
          case 1: damaged[at] ^= static_cast<uint8_t>(1u << (next() % 8)); break;
          // At least one byte is kept; an empty file would make the next edit divide by zero when
          // it picks a position.
          default: damaged.resize(std::max<size_t>(1, at)); break;
        }
      }
      ImageRecord r;
      // Success is allowed: an edit may hit only pixel data, or even write the value already
      // there.
      if (DecodeImage(damaged.data(), damaged.size(), &r)) {
        ASSERT_FALSE(r.levels.empty());
        if (!IsCompressed(r.pixelFormat)) {
          // Uncompressed pictures are four bytes per pixel with no row padding. A damaged DDS
          // header may name a compressed format, whose size follows another rule, hence the test
          // above. The cast widens the product before it can overflow.
          ASSERT_EQ(static_cast<size_t>(r.width) * r.height * 4, r.levels[0].bytes.size());
        }
      }
    }
  }
}

TEST(ImageFileTest, InfoWithoutPixelsAndNames) {
  ImageRecord r;
  ASSERT_TRUE(ReadImageInfo(kRedBlueJpeg, sizeof(kRedBlueJpeg), &r));
  EXPECT_EQ(16u, r.width);
  // The size is filled in while the levels stay empty, so Pixel() cannot be used on such a record.
  EXPECT_TRUE(r.levels.empty());
  // The extension is matched without regard to case, and jpeg counts as well as jpg. A name with
  // no extension gives kUnknown.
  EXPECT_EQ(ImageFileFormat::kPng, ImageFormatFromName("a/b.PNG"));
  EXPECT_EQ(ImageFileFormat::kJpg, ImageFormatFromName("shot.jpeg"));
  EXPECT_EQ(ImageFileFormat::kUnknown, ImageFormatFromName("noext"));
}

}  // namespace
}  // namespace platform::gfx
