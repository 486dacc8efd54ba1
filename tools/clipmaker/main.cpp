// clipmaker: writes a small test clip with a known colour pattern and tone.
//   clipmaker OUT.ogv --size 64x48 --frames 12 --fps 12 --pattern bars --tone 440 [--alpha]

#include <cstdio>
#include <string>

#include "tools/clipmaker/clip_encoder.h"

int main(int argc, char** argv) {
  clipmaker::ClipRecipe recipe;
  std::string path, error;
  if (!clipmaker::ParseArguments(argc, argv, &recipe, &path, &error)) {
    std::fprintf(stderr,
                 "clipmaker: %s\n"
                 "usage: clipmaker OUT.ogv [--size WxH] [--frames N] [--fps N[/D]]\n"
                 "       [--pattern bars|solid|flame] [--tone HZ] [--rate HZ] [--channels N]\n"
                 "       [--chroma 420|422|444] [--quality 0-63] [--keyframe N] [--alpha] [--packed]\n"
                 "       [--no-video]\n",
                 error.c_str());
    return 2;
  }
  if (!clipmaker::WriteClip(recipe, path, &error)) {
    std::fprintf(stderr, "clipmaker: %s: %s\n", path.c_str(), error.c_str());
    return 1;
  }
  return 0;
}
