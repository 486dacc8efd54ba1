// imagegen DATA_FOLDER   writes the sample game's generated pictures:
//   images/sample.png     128 x 128: a lamp (a warm disc in a white ring) on
//                         a sea-green ground, the picture of the loading frame
//   framework/error.png   32 x 32: a magenta and black chequer, the picture
//                         drawn in place of a texture that cannot be used
// Both sides of both are powers of two, as the texture loader asks. The
// results are committed under data/; run the tool again only to change them.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/gfx/image/image_file.h"

namespace {

// The sample picture's colours (0xAARRGGBB); the program's tests look for them.
constexpr uint32_t kGround = 0xFF2A7F8Cu;
constexpr uint32_t kRing = 0xFFF4F1E8u;
constexpr uint32_t kLamp = 0xFFF2C14Eu;

bool Write(const std::filesystem::path& path, const std::vector<uint32_t>& pixels, uint32_t size) {
  std::vector<uint8_t> png;
  if (!platform::gfx::EncodePng(pixels.data(), size, size, size * 4, true, &png)) return false;
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  return static_cast<bool>(out);
}

std::vector<uint32_t> Sample(uint32_t size) {
  std::vector<uint32_t> pixels(size * size);
  const float c = static_cast<float>(size) * 0.5f;
  for (uint32_t y = 0; y < size; ++y)
    for (uint32_t x = 0; x < size; ++x) {
      const float dx = static_cast<float>(x) + 0.5f - c;
      const float dy = static_cast<float>(y) + 0.5f - c;
      const float r = std::sqrt(dx * dx + dy * dy);
      pixels[y * size + x] = r < 40.0f ? kLamp : (r < 50.0f ? kRing : kGround);
    }
  return pixels;
}

std::vector<uint32_t> Chequer(uint32_t size) {
  std::vector<uint32_t> pixels(size * size);
  for (uint32_t y = 0; y < size; ++y)
    for (uint32_t x = 0; x < size; ++x) pixels[y * size + x] = ((x / 8 + y / 8) % 2) ? 0xFF000000u : 0xFFFF00FFu;
  return pixels;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: imagegen DATA_FOLDER\n");
    return 2;
  }
  const std::filesystem::path data = argv[1];
  if (!Write(data / "images" / "sample.png", Sample(128), 128) ||
      !Write(data / "framework" / "error.png", Chequer(32), 32)) {
    std::fprintf(stderr, "imagegen: cannot write the pictures below %s\n", argv[1]);
    return 1;
  }
  return 0;
}
