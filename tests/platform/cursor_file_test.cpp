#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/window/cursor.h"

namespace {

void Put16(std::vector<uint8_t>& b, uint32_t v) {
  b.push_back(static_cast<uint8_t>(v));
  b.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& b, uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}

// A cursor file of one picture: w x h at the given depth, rows given top to
// bottom as palette indices (depth <= 8) or 0xAARRGGBB values, and the AND
// mask as one flag per pixel (true = transparent).
std::vector<uint8_t> MakeCursor(int32_t w, int32_t h, uint16_t bits, int32_t hotX, int32_t hotY,
                                const std::vector<uint32_t>& pixels, const std::vector<bool>& mask,
                                const std::vector<uint32_t>& palette = {}) {
  std::vector<uint8_t> dib;
  Put32(dib, 40);
  Put32(dib, static_cast<uint32_t>(w));
  Put32(dib, static_cast<uint32_t>(h * 2));
  Put16(dib, 1);
  Put16(dib, bits);
  Put32(dib, 0);
  Put32(dib, 0);
  Put32(dib, 0);
  Put32(dib, 0);
  Put32(dib, static_cast<uint32_t>(palette.size()));
  Put32(dib, 0);
  for (uint32_t c : palette) Put32(dib, c & 0x00FFFFFF);
  const size_t row = ((static_cast<size_t>(w) * bits + 31) / 32) * 4;
  for (int32_t y = h - 1; y >= 0; --y) {
    std::vector<uint8_t> r(row, 0);
    for (int32_t x = 0; x < w; ++x) {
      const uint32_t p = pixels[static_cast<size_t>(y * w + x)];
      if (bits == 32) {
        r[x * 4] = p & 0xFF;
        r[x * 4 + 1] = (p >> 8) & 0xFF;
        r[x * 4 + 2] = (p >> 16) & 0xFF;
        r[x * 4 + 3] = p >> 24;
      } else if (bits == 24) {
        r[x * 3] = p & 0xFF;
        r[x * 3 + 1] = (p >> 8) & 0xFF;
        r[x * 3 + 2] = (p >> 16) & 0xFF;
      } else {
        const int perByte = 8 / bits;
        r[x / perByte] |= static_cast<uint8_t>(p << ((perByte - 1 - x % perByte) * bits));
      }
    }
    dib.insert(dib.end(), r.begin(), r.end());
  }
  const size_t maskRow = ((static_cast<size_t>(w) + 31) / 32) * 4;
  for (int32_t y = h - 1; y >= 0; --y) {
    std::vector<uint8_t> r(maskRow, 0);
    for (int32_t x = 0; x < w; ++x)
      if (mask[static_cast<size_t>(y * w + x)]) r[x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
    dib.insert(dib.end(), r.begin(), r.end());
  }
  std::vector<uint8_t> file;
  Put16(file, 0);
  Put16(file, 2);
  Put16(file, 1);
  file.push_back(static_cast<uint8_t>(w));
  file.push_back(static_cast<uint8_t>(h));
  file.push_back(0);
  file.push_back(0);
  Put16(file, static_cast<uint32_t>(hotX));
  Put16(file, static_cast<uint32_t>(hotY));
  Put32(file, static_cast<uint32_t>(dib.size()));
  Put32(file, 22);
  file.insert(file.end(), dib.begin(), dib.end());
  return file;
}

bool Decode(const std::vector<uint8_t>& bytes, platform::CursorImage& image, std::string& error) {
  return platform::DecodeCursorFile(bytes.data(), bytes.size(), image, error);
}

TEST(CursorFile, ReadsPalettedPicturesWithTheirMaskAndHotspot) {
  // 2 x 2, one bit: white, black / black, masked.
  const std::vector<uint32_t> pixels = {1, 0, 0, 1};
  const std::vector<bool> mask = {false, false, false, true};
  const auto bytes = MakeCursor(2, 2, 1, 1, 0, pixels, mask, {0xFF000000, 0xFFFFFFFF});
  platform::CursorImage image;
  std::string error;
  ASSERT_TRUE(Decode(bytes, image, error)) << error;
  EXPECT_EQ(image.width, 2);
  EXPECT_EQ(image.height, 2);
  EXPECT_EQ(image.hotX, 1);
  EXPECT_EQ(image.hotY, 0);
  EXPECT_EQ(image.pixels, (std::vector<uint32_t>{0xFFFFFFFF, 0xFF000000, 0xFF000000, 0x00000000}));
}

TEST(CursorFile, ReadsDirectColourPictures) {
  const std::vector<uint32_t> px = {0x80112233, 0x00000000, 0xFF445566, 0xFFABCDEF};
  const std::vector<bool> none(4, false);
  platform::CursorImage image;
  std::string error;
  ASSERT_TRUE(Decode(MakeCursor(2, 2, 32, 0, 1, px, none), image, error)) << error;
  EXPECT_EQ(image.pixels, px);

  // 24 bits: opaque where the mask allows.
  ASSERT_TRUE(Decode(MakeCursor(2, 2, 24, 0, 0, px, {false, true, false, false}), image, error)) << error;
  EXPECT_EQ(image.pixels, (std::vector<uint32_t>{0xFF112233, 0x00000000, 0xFF445566, 0xFFABCDEF}));

  // 32 bits without any alpha: the mask decides.
  const std::vector<uint32_t> noAlpha = {0x00112233, 0x00445566, 0x00778899, 0x00AABBCC};
  ASSERT_TRUE(Decode(MakeCursor(2, 2, 32, 0, 0, noAlpha, {true, false, false, false}), image, error)) << error;
  EXPECT_EQ(image.pixels, (std::vector<uint32_t>{0x00000000, 0xFF445566, 0xFF778899, 0xFFAABBCC}));

  // Four bits, odd width.
  const std::vector<uint32_t> nibbles = {2, 1, 0};
  ASSERT_TRUE(
      Decode(MakeCursor(3, 1, 4, 0, 0, nibbles, {false, false, false}, {0xFF000000, 0xFF0000FF, 0xFF00FF00}), image,
             error))
      << error;
  EXPECT_EQ(image.pixels, (std::vector<uint32_t>{0xFF00FF00, 0xFF0000FF, 0xFF000000}));
}

TEST(CursorFile, DamagedFilesAreRefusedWithAReason) {
  const auto good = MakeCursor(2, 2, 32, 0, 0, std::vector<uint32_t>(4, 0xFF000000), std::vector<bool>(4, false));
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  std::vector<Case> cases;
  cases.push_back({"empty", {}});
  cases.push_back({"header only", std::vector<uint8_t>(good.begin(), good.begin() + 6)});
  auto icon = good;
  icon[2] = 1;  // an icon, not a cursor
  cases.push_back({"icon", icon});
  auto none = good;
  none[4] = 0;
  cases.push_back({"no pictures", none});
  auto far = good;
  far[18] = 0xFF;  // offset far outside
  cases.push_back({"offset outside", far});
  auto longer = good;
  longer[14] = 0xFF;  // length beyond the file
  longer[15] = 0xFF;
  cases.push_back({"length outside", longer});
  cases.push_back({"cut in pixels", std::vector<uint8_t>(good.begin(), good.begin() + 22 + 40 + 4)});
  auto depth = good;
  depth[22 + 14] = 16;
  cases.push_back({"16 bits", depth});
  auto packed = good;
  packed[22 + 16] = 1;
  cases.push_back({"compressed", packed});
  auto huge = good;
  huge[22 + 4] = 0;
  huge[22 + 5] = 0x10;  // 4096 wide
  cases.push_back({"too wide", huge});
  auto png = good;
  png[22] = 0x89;
  png[23] = 'P';
  png[24] = 'N';
  png[25] = 'G';
  cases.push_back({"png picture", png});
  for (const Case& c : cases) {
    platform::CursorImage image;
    std::string error;
    EXPECT_FALSE(Decode(c.bytes, image, error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
    EXPECT_TRUE(image.pixels.empty()) << c.what;
  }
}

TEST(CursorShowCount, CountsAcrossZero) {
  const int32_t start = platform::GetCursorDisplayCount();
  EXPECT_EQ(platform::ShowCursor(false), start - 1);
  EXPECT_EQ(platform::ShowCursor(false), start - 2);
  EXPECT_EQ(platform::ShowCursor(true), start - 1);
  EXPECT_EQ(platform::ShowCursor(true), start);
}

}  // namespace
