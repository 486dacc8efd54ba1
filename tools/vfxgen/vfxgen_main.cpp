// vfxgen DATA_FOLDER   writes the pictures of the main menu's soft body and
// drops:
//   effects/banner.png  64 x 128, a red banner with a gold border and a
//                       gold lozenge, the cloth the wind moves
//   effects/drop.png    16 x 16, a bluish drop, bright at its top
//   effects/splash.png  32 x 16, a flat ring of spray
// Every picture's sides are powers of two, as the texture loader asks. The
// results are committed under data/; run the tool again only to change them.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "tools/png_file.h"

namespace {

namespace fs = std::filesystem;

uint32_t Argb(float a, uint32_t rgb) {
  a = a < 0.0f ? 0.0f : (a > 1.0f ? 1.0f : a);
  return (static_cast<uint32_t>(a * 255.0f) << 24) | rgb;
}

std::vector<uint32_t> Banner() {
  constexpr uint32_t w = 64, h = 128;
  std::vector<uint32_t> p(w * h);
  for (uint32_t y = 0; y < h; ++y)
    for (uint32_t x = 0; x < w; ++x) {
      const bool border = x < 4 || x >= w - 4 || y < 4 || y >= h - 4;
      const float dx = std::fabs(static_cast<float>(x) + 0.5f - 32.0f), dy = std::fabs(static_cast<float>(y) + 0.5f - 60.0f);
      const bool lozenge = dx / 18.0f + dy / 30.0f < 1.0f;
      p[y * w + x] = 0xFF000000u | (border || lozenge ? 0xE8B830u : 0xA8242Cu);
    }
  return p;
}

std::vector<uint32_t> Drop() {
  std::vector<uint32_t> p(16 * 16);
  for (uint32_t y = 0; y < 16; ++y)
    for (uint32_t x = 0; x < 16; ++x) {
      const float dx = (static_cast<float>(x) + 0.5f - 8.0f) / 5.0f, dy = (static_cast<float>(y) + 0.5f - 8.0f) / 7.0f;
      const float r = dx * dx + dy * dy;
      p[y * 16 + x] = Argb(r < 1.0f ? 1.0f : 0.0f, y < 7 ? 0xD6F0FFu : 0x7FB8E8u);
    }
  return p;
}

std::vector<uint32_t> Splash() {
  std::vector<uint32_t> p(32 * 16);
  for (uint32_t y = 0; y < 16; ++y)
    for (uint32_t x = 0; x < 32; ++x) {
      const float dx = (static_cast<float>(x) + 0.5f - 16.0f) / 15.0f, dy = (static_cast<float>(y) + 0.5f - 8.0f) / 7.0f;
      const float r = std::sqrt(dx * dx + dy * dy);
      p[y * 32 + x] = Argb(r < 1.0f && r > 0.55f ? 0.9f : 0.0f, 0xC4E4FFu);
    }
  return p;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: vfxgen DATA_FOLDER\n");
    return 2;
  }
  const fs::path effects = fs::path(argv[1]) / "effects";
  const bool ok = tools::WritePng(effects / "banner.png", Banner(), 64, 128) && tools::WritePng(effects / "drop.png", Drop(), 16, 16) &&
                  tools::WritePng(effects / "splash.png", Splash(), 32, 16);
  if (!ok) std::fprintf(stderr, "vfxgen: cannot write into %s\n", effects.string().c_str());
  return ok ? 0 : 1;
}
