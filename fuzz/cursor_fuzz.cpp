// Feeds arbitrary bytes to the cursor readers: as a ".cur" file and as an
// ".ani" file, whose frames are read as cursor and icon files in turn.
// Nothing may crash, leak or read out of bounds; a picture read has the
// pixels its size says, and an animation's steps name its frames.
//
// Random bytes rarely start with a RIFF form, so an input whose first byte
// is odd is read as the frames' list of an animation put around it.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/window/cursor.h"

namespace {

void Put32(std::vector<uint8_t>& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void Check(const platform::CursorImage& image) {
  if (image.pixels.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  platform::CursorImage picture;
  if (platform::DecodeCursorFile(data, size, picture, error)) Check(picture);

  std::vector<uint8_t> wrapped;
  const uint8_t* ani = data;
  size_t aniSize = size;
  if (size > 0 && (data[0] & 1)) {
    // RIFF, ACON, a header of the input's first bytes, then the rest as frames.
    std::vector<uint8_t> body = {'A', 'C', 'O', 'N', 'a', 'n', 'i', 'h'};
    Put32(body, 36);
    for (size_t i = 0; i < 36; ++i) body.push_back(i < size ? data[i] : 0);
    const size_t rest = size > 36 ? size - 36 : 0;
    body.insert(body.end(), {'L', 'I', 'S', 'T'});
    Put32(body, static_cast<uint32_t>(rest + 4));
    body.insert(body.end(), {'f', 'r', 'a', 'm'});
    body.insert(body.end(), data + (size - rest), data + size);
    wrapped = {'R', 'I', 'F', 'F'};
    Put32(wrapped, static_cast<uint32_t>(body.size()));
    wrapped.insert(wrapped.end(), body.begin(), body.end());
    ani = wrapped.data();
    aniSize = wrapped.size();
  }
  platform::AnimatedCursorImage animation;
  if (platform::DecodeAnimatedCursorFile(ani, aniSize, animation, error)) {
    if (animation.sequence.empty() || animation.sequence.size() != animation.jiffies.size()) std::abort();
    for (uint32_t frame : animation.sequence)
      if (frame >= animation.frames.size()) std::abort();
    for (uint32_t j : animation.jiffies)
      if (j == 0) std::abort();
    for (const platform::CursorImage& frame : animation.frames) Check(frame);
    platform::CursorAnimation steps(animation.sequence, animation.jiffies);
    steps.Advance(1e9);
    if (steps.Frame() >= animation.frames.size()) std::abort();
  }
  return 0;
}
