#pragma once
// Shared by the clip player's tests: clips made at run time by the clip
// maker's encoder, pixel comparison, and playing a clip through by hand,
// one frame time per tick, waiting for the decoder between ticks.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/video/clip.h"
#include "platform/video/video_manager.h"
#include "tools/clipmaker/clip_encoder.h"

namespace video_test {

using platform::video::Clip;
using platform::video::ClipOptions;
using platform::video::Frame;
using platform::video::VideoManager;

// Long enough for any decode step on a loaded machine; a hang shows as a
// failed wait instead of a stuck test.
constexpr int kWaitMs = 20000;

inline std::vector<uint8_t> Encode(const clipmaker::ClipRecipe& recipe, size_t* headerBytes = nullptr) {
  std::vector<uint8_t> bytes;
  std::string error;
  EXPECT_TRUE(clipmaker::EncodeClip(recipe, &bytes, &error, headerBytes)) << error;
  return bytes;
}

// Largest difference of the red, green and blue bytes.
inline int ColourDistance(uint32_t a, uint32_t b) {
  int worst = 0;
  for (int shift = 0; shift <= 16; shift += 8)
    worst = std::max(worst, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
  return worst;
}

// Checks the middle of every bar (or matte strip) on a few rows against the
// pattern the encoder used; bar edges blur under compression.
inline void ExpectFrameShows(const clipmaker::ClipRecipe& recipe, const Clip& clip, const Frame& frame,
                             int number, int tolerance) {
  const int rows[3] = {1, recipe.height / 2, recipe.height - 2};
  std::vector<int> columns;
  for (int bar = 0; bar < 8; ++bar) columns.push_back((2 * bar + 1) * recipe.width / 16);
  if (recipe.alpha)
    for (int strip = 0; strip < 4; ++strip) columns.push_back(recipe.width + (2 * strip + 1) * recipe.width / 8);
  for (int y : rows) {
    for (int x : columns) {
      const uint32_t got = frame.Pixels()[size_t(y) * clip.Stride() + x];
      const uint32_t want = clipmaker::ExpectedColour(recipe, number, x, y);
      EXPECT_LE(ColourDistance(got, want), tolerance)
          << "frame " << number << " at (" << x << ", " << y << "): got " << std::hex << got
          << " want " << want;
      EXPECT_EQ(got >> 24, 0xFFu);
    }
  }
}

struct Playback {
  std::vector<int> numbers;  // frames shown, in order
  int ends = 0;              // times the end (end of file, nothing queued) was first seen
  bool finished = false;
  bool waitFailed = false;
};

// Shows every due frame, then moves the clock on by one frame time, until
// the clip has ended or maxTicks ticks have passed. check, when given, sees
// every frame before it is removed.
template <typename Check>
Playback PlayThrough(VideoManager& manager, Clip* clip, int maxTicks, Check check,
                     bool stopAtEnd = true) {
  Playback out;
  bool ended = false;
  for (int tick = 0; tick < maxTicks; ++tick) {
    if (!clip->WaitUntilIdle(kWaitMs)) {
      out.waitFailed = true;
      break;
    }
    while (Frame* f = clip->NextDueFrame()) {
      check(*f);
      out.numbers.push_back(f->Number());
      clip->PopFrame();
    }
    const bool endNow = clip->IsEof() && clip->ReadyFrames() == 0;
    if (endNow && !ended) ++out.ends;
    ended = endNow;
    if (endNow && stopAtEnd) {
      out.finished = true;
      break;
    }
    manager.Tick(1.0 / clip->Fps());
  }
  return out;
}

inline Playback PlayThrough(VideoManager& manager, Clip* clip, int maxTicks) {
  return PlayThrough(manager, clip, maxTicks, [](const Frame&) {});
}

inline std::vector<int> Sequence(int from, int count) {
  std::vector<int> v(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) v[static_cast<size_t>(i)] = from + i;
  return v;
}

}  // namespace video_test
