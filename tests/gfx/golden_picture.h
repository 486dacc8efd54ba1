#pragma once
// Frames read back from the real OpenGL path compared with the pictures they
// must give: channel by channel within a tolerance, with a few pixels on
// edges allowed to differ where rasterisers round differently; and the small
// golden PNG files those pictures are kept in.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/gfx/image/image_file.h"

namespace gfx_test {

// 0xAARRGGBB pixels, row by row.
using Picture = std::vector<uint32_t>;

// Whether two colours lie within tolerance of each other on red, green and
// blue; alpha is not compared (the back buffer has none).
inline bool ColourNear(uint32_t got, uint32_t want, int tolerance) {
  for (int shift = 0; shift < 24; shift += 8) {
    const int a = (got >> shift) & 0xFF, b = (want >> shift) & 0xFF;
    if (std::abs(a - b) > tolerance) return false;
  }
  return true;
}

// Alpha is not compared; the first few misses are reported with their
// places and colours.
inline ::testing::AssertionResult PicturesMatch(const Picture& got, const Picture& want, uint32_t width,
                                                int tolerance, int allowedMisses = 0) {
  if (got.size() != want.size()) return ::testing::AssertionFailure() << "size " << got.size();
  int misses = 0;
  std::string report;
  for (size_t i = 0; i < want.size(); ++i) {
    if (ColourNear(got[i], want[i], tolerance) || ++misses > 5) continue;
    char line[96];
    std::snprintf(line, sizeof(line), " (%zu,%zu) got %06X want %06X;", i % width, i / width, got[i] & 0xFFFFFF,
                  want[i] & 0xFFFFFF);
    report += line;
  }
  if (misses > allowedMisses) return ::testing::AssertionFailure() << misses << " pixels differ:" << report;
  return ::testing::AssertionSuccess();
}

// The picture of a PNG file of the size; false when the file is missing,
// cannot be decoded or has another size.
inline bool ReadPicture(const std::filesystem::path& path, uint32_t width, uint32_t height, Picture& out) {
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  platform::gfx::ImageRecord record;
  if (bytes.empty() || !platform::gfx::DecodeImage(bytes.data(), bytes.size(), &record)) return false;
  if (record.width != width || record.height != height || record.levels.empty()) return false;
  out.assign(static_cast<size_t>(width) * height, 0);
  for (uint32_t y = 0; y < height; ++y)
    std::memcpy(&out[static_cast<size_t>(y) * width], record.levels[0].bytes.data() + y * record.levels[0].pitch,
                width * 4);
  return true;
}

// Writes the picture as an opaque PNG, making its folder when needed.
inline bool WritePicture(const std::filesystem::path& path, uint32_t width, uint32_t height, const Picture& pixels) {
  Picture opaque = pixels;
  for (uint32_t& p : opaque) p |= 0xFF000000u;
  std::vector<uint8_t> png;
  if (!platform::gfx::EncodePng(opaque.data(), width, height, width * 4, true, &png)) return false;
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  return static_cast<bool>(out);
}

// The picture a block times smaller: each pixel the mean colour of a block x
// block square of the frame (opaque), so a golden picture stays small while
// every shape drawn still shows in it.
inline Picture ShrinkPicture(const Picture& frame, uint32_t width, uint32_t height, uint32_t block) {
  const uint32_t w = width / block, h = height / block;
  Picture small(static_cast<size_t>(w) * h);
  for (uint32_t by = 0; by < h; ++by)
    for (uint32_t bx = 0; bx < w; ++bx) {
      uint32_t sum[3] = {0, 0, 0};
      for (uint32_t y = 0; y < block; ++y)
        for (uint32_t x = 0; x < block; ++x) {
          const uint32_t p = frame[static_cast<size_t>(by * block + y) * width + bx * block + x];
          sum[0] += (p >> 16) & 0xFF;
          sum[1] += (p >> 8) & 0xFF;
          sum[2] += p & 0xFF;
        }
      const uint32_t n = block * block;
      small[static_cast<size_t>(by) * w + bx] = 0xFF000000u | (sum[0] / n) << 16 | (sum[1] / n) << 8 | (sum[2] / n);
    }
  return small;
}

// Compares a part of a screen picture (screenWidth pixels a row) with the
// golden PNG file; PZ_UPDATE_GOLDEN=1 writes the file anew instead. The
// squares of cornerSize pixels at the part's four corners are left out: a
// rounded plate shows there whatever moves beneath it.
inline ::testing::AssertionResult CropMatchesGolden(const Picture& screen, uint32_t screenWidth, uint32_t left,
                                                    uint32_t top, uint32_t width, uint32_t height,
                                                    const std::filesystem::path& golden, int tolerance,
                                                    int allowedMisses = 0, uint32_t cornerSize = 0) {
  if (static_cast<size_t>(top + height) * screenWidth > screen.size() || left + width > screenWidth)
    return ::testing::AssertionFailure() << "the part lies outside the screen";
  Picture got(static_cast<size_t>(width) * height);
  for (uint32_t y = 0; y < height; ++y)
    std::memcpy(&got[static_cast<size_t>(y) * width], &screen[static_cast<size_t>(top + y) * screenWidth + left],
                static_cast<size_t>(width) * 4);
  if (std::getenv("PZ_UPDATE_GOLDEN")) {
    if (!WritePicture(golden, width, height, got)) return ::testing::AssertionFailure() << "cannot write " << golden;
    return ::testing::AssertionSuccess() << "wrote " << golden;
  }
  Picture want;
  if (!ReadPicture(golden, width, height, want))
    return ::testing::AssertionFailure() << "missing golden picture " << golden << " (PZ_UPDATE_GOLDEN=1 writes it)";
  for (uint32_t y = 0; y < height; ++y)
    for (uint32_t x = 0; x < width; ++x)
      if ((x < cornerSize || x + cornerSize >= width) && (y < cornerSize || y + cornerSize >= height))
        want[static_cast<size_t>(y) * width + x] = got[static_cast<size_t>(y) * width + x];
  return PicturesMatch(got, want, width, tolerance, allowedMisses);
}

}  // namespace gfx_test
