/*
 * Decodes cursor files built in memory and checks the pixels, size and hotspot that come out, then
 * damages a good file one field at a time and expects a matching reason for each refusal. Pictures
 * come from MakeCursor and go through the small Decode wrapper into a CursorImage and an error
 * text. Pixels are expected as ARGB with the top row first, and a masked pixel becomes fully
 * transparent. The last test leaves files aside and checks the cursor's display counter.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/window/cursor.h"
#include "common/cursor_files.h"

namespace {

using testing_util::MakeCursor;

bool Decode(const std::vector<uint8_t>& bytes, platform::CursorImage& image, std::string& error) {
  return platform::DecodeCursorFile(bytes.data(), bytes.size(), image, error);
}

TEST(CursorFile, ReadsPalettedPicturesWithTheirMaskAndHotspot) {
  // 2 x 2, one bit: white, black / black, masked.
  const std::vector<uint32_t> pixels = {1, 0, 0, 1};
  const std::vector<bool> mask = {false, false, false, true};
  // The pixels are indices into the two-colour table at the end. The last pixel has index 1,
  // white, but its mask bit is set, so it must come out as 0x00000000.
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
  // With real alpha in the picture the values come back untouched, half-transparent 0x80112233
  // included.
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
  // The colours follow the indices 2, 1, 0. With three pixels of four bits the row ends in half a
  // byte, which must not become a pixel.
  EXPECT_EQ(image.pixels, (std::vector<uint32_t>{0xFF00FF00, 0xFF0000FF, 0xFF000000}));
}

TEST(CursorFile, DamagedFilesAreRefusedWithAReason) {
  const auto good = MakeCursor(2, 2, 32, 0, 0, std::vector<uint32_t>(4, 0xFF000000), std::vector<bool>(4, false));
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* reason;
  };
  std::vector<Case> cases;
  cases.push_back({"empty", {}, "file too short"});
  // Six bytes are the file header alone, so the directory entry it announces is missing.
  cases.push_back({"header only", std::vector<uint8_t>(good.begin(), good.begin() + 6), "directory cut short"});
  auto icon = good;
  icon[2] = 1;  // an icon, not a cursor
  cases.push_back({"icon", icon, "not a cursor file"});
  auto none = good;
  none[4] = 0;
  cases.push_back({"no pictures", none, "no pictures"});
  auto far = good;
  // The 16-byte directory entry starts at byte 6; its picture length is at bytes 14 to 17 and its
  // offset at 18 to 21. The picture itself starts at 22.
  far[18] = 0xFF;  // offset far outside
  cases.push_back({"offset outside", far, "picture outside the file"});
  auto longer = good;
  longer[14] = 0xFF;  // length beyond the file
  longer[15] = 0xFF;
  cases.push_back({"length outside", longer, "picture outside the file"});
  // The directory agrees with the cut: the picture itself is short.
  std::vector<uint8_t> cut(good.begin(), good.begin() + 22 + 40 + 4);
  // The length must match the cut, 40 header bytes plus 4 of pixels, or the check for a picture
  // outside the file would answer first.
  cut[14] = 44;
  cut[15] = 0;
  cases.push_back({"cut in pixels", cut, "pixels cut short"});
  std::vector<uint8_t> shortHeader(good.begin(), good.begin() + 22 + 20);
  shortHeader[14] = 20;
  shortHeader[15] = 0;
  cases.push_back({"cut in the picture header", shortHeader, "picture header cut short"});
  auto headerSize = good;
  headerSize[22] = 12;  // an old-style header
  cases.push_back({"old picture header", headerSize, "bad picture header"});
  auto depth = good;
  // Offsets from 22 on are fields of the picture header: depth at 14, compression at 16, width at
  // 4 and height at 8.
  depth[22 + 14] = 16;
  cases.push_back({"16 bits", depth, "unsupported colour depth"});
  auto packed = good;
  packed[22 + 16] = 1;
  cases.push_back({"compressed", packed, "compressed pictures are not read"});
  auto huge = good;
  huge[22 + 4] = 0;
  huge[22 + 5] = 0x10;  // 4096 wide
  cases.push_back({"too wide", huge, "bad picture size"});
  auto flat = good;
  // The stored height counts the picture and its mask together, so 1 halves to no rows at all.
  flat[22 + 8] = 1;  // a height of half a row
  cases.push_back({"no rows", flat, "bad picture size"});
  auto png = good;
  png[22] = 0x89;
  png[23] = 'P';
  png[24] = 'N';
  png[25] = 'G';
  cases.push_back({"png picture", png, "PNG pictures are not read"});
  const auto paletted = MakeCursor(2, 2, 8, 0, 0, {0, 1, 1, 0}, std::vector<bool>(4, false), {0xFF000000, 0xFFFFFFFF});
  std::vector<uint8_t> palette(paletted.begin(), paletted.begin() + 22 + 40 + 4);
  // The cut leaves room for one four-byte palette entry, so reading fails in the palette, before
  // any pixel.
  palette[14] = 44;
  palette[15] = 0;
  cases.push_back({"cut in the palette", palette, "palette cut short"});
  for (const Case& c : cases) {
    platform::CursorImage image;
    std::string error;
    EXPECT_FALSE(Decode(c.bytes, image, error)) << c.what;
    EXPECT_EQ(error, c.reason) << c.what;
    // A refusal must leave no partly decoded picture behind.
    EXPECT_TRUE(image.pixels.empty()) << c.what;
  }
}

TEST(CursorShowCount, CountsAcrossZero) {
  // The counter belongs to the process and may not start at 0, so each step is compared with the
  // value found. Two hides and two shows bring it back for later tests.
  const int32_t start = platform::GetCursorDisplayCount();
  EXPECT_EQ(platform::ShowCursor(false), start - 1);
  EXPECT_EQ(platform::ShowCursor(false), start - 2);
  EXPECT_EQ(platform::ShowCursor(true), start - 1);
  EXPECT_EQ(platform::ShowCursor(true), start);
}

}  // namespace
