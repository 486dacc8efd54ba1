// clipmaker: writes a small clip: a known colour pattern and tone for the
// tests, or a pan across one of the game's pictures.
//   clipmaker OUT.ogv --size 64x48 --frames 12 --fps 12 --pattern bars --tone 440 [--alpha]
//   clipmaker OUT.ogv --size 320x180 --frames 72 --pattern picture --picture FILE.png

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/gfx/image/codecs.h"
#include "platform/gfx/image/image_file.h"
#include "tools/clipmaker/clip_encoder.h"

namespace {

// The picture file's pixels as 0xRRGGBB, row by row.
bool ReadPicture(clipmaker::ClipRecipe& recipe, std::string* error) {
  std::ifstream in(recipe.picturePath, std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  platform::gfx::ImageRecord image;
  std::string why;
  if (bytes.empty() || !platform::gfx::image::ReadPng(bytes.data(), bytes.size(), false, &image, &why) ||
      image.levels.empty()) {
    *error = "cannot read the picture " + recipe.picturePath + (why.empty() ? std::string() : ": " + why);
    return false;
  }
  const platform::gfx::ImageRecord::Level& level = image.levels[0];
  recipe.pictureWidth = static_cast<int>(level.width);
  recipe.pictureHeight = static_cast<int>(level.height);
  recipe.pictureRgb.resize(static_cast<size_t>(level.width) * level.height);
  for (uint32_t y = 0; y < level.height; ++y)
    for (uint32_t x = 0; x < level.width; ++x) {
      const uint8_t* p = &level.bytes[static_cast<size_t>(y) * level.pitch + x * 4u];
      // A8R8G8B8 in memory: blue, green, red, alpha.
      recipe.pictureRgb[static_cast<size_t>(y) * level.width + x] =
          static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[0];
    }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  clipmaker::ClipRecipe recipe;
  std::string path, error;
  if (!clipmaker::ParseArguments(argc, argv, &recipe, &path, &error)) {
    std::fprintf(stderr,
                 "clipmaker: %s\n"
                 "usage: clipmaker OUT.ogv [--size WxH] [--frames N] [--fps N[/D]]\n"
                 "       [--pattern bars|solid|flame|picture] [--picture FILE.png] [--tone HZ]\n"
                 "       [--rate HZ] [--channels N]\n"
                 "       [--chroma 420|422|444] [--quality 0-63] [--keyframe N] [--alpha] [--packed]\n"
                 "       [--no-video]\n",
                 error.c_str());
    return 2;
  }
  if (recipe.pattern == clipmaker::Pattern::kPicture && !ReadPicture(recipe, &error)) {
    std::fprintf(stderr, "clipmaker: %s\n", error.c_str());
    return 1;
  }
  if (!clipmaker::WriteClip(recipe, path, &error)) {
    std::fprintf(stderr, "clipmaker: %s: %s\n", path.c_str(), error.c_str());
    return 1;
  }
  return 0;
}
