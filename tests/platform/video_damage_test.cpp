// Damaged, truncated and foreign data: an error, never a crash or a hang.

#include <gtest/gtest.h>

#include "platform/video/audio_sink.h"
#include "tests/common/temp_dir.h"
#include "video_helpers.h"

namespace {

using clipmaker::ClipRecipe;
using platform::video::CountingAudioSinkFactory;
using namespace video_test;

// Builds one good clip, derives a list of damaged or unsuitable variants from it, and runs each
// through a fresh VideoManager, once from memory and once from a file. A variant either yields no
// clip at all, with an error text and one log line, or a clip that plays as far as it can, ends
// and reports an error. The frame count set here also bounds the frames that may appear and the
// ticks each playback gets, so a clip that never ends shows as a failed check.
constexpr int kFrames = 24;

ClipRecipe BaseRecipe() {
  ClipRecipe recipe;
  recipe.width = 48;
  recipe.height = 32;
  recipe.frames = kFrames;
  recipe.toneHz = 330.0;
  // With 24 frames and an interval of 8, the clip holds later keyframes as well as the first, so
  // damage can fall between them.
  recipe.keyframeInterval = 8;
  return recipe;
}

// The dividing line is whether the headers and at least some frame data can be read: without them
// no clip is created, with them the error comes during playback.
enum class Expect { kNoClip, kEndsWithError };

struct Damage {
  const char* what;
  std::vector<uint8_t> bytes;
  Expect expect;
};

std::vector<uint8_t> Cut(const std::vector<uint8_t>& b, size_t size) {
  // Clamping to the buffer's size keeps the end iterator valid; a size past the end returns the
  // whole buffer.
  return std::vector<uint8_t>(b.begin(), b.begin() + static_cast<ptrdiff_t>(std::min(size, b.size())));
}

// Cuts in the frame data are measured from the end of the headers: with 1000 header bytes in an
// 11000 byte file, 40 percent cuts at 1000 + 10000 * 40 / 100 = 5000. The checks in here are
// EXPECT, since ASSERT cannot be used in a function that returns a value.
std::vector<Damage> Cases() {
  size_t headerBytes = 0;
  const std::vector<uint8_t> good = Encode(BaseRecipe(), &headerBytes);
  EXPECT_GT(headerBytes, 0u);
  std::vector<Damage> out;
  out.push_back({"empty", {}, Expect::kNoClip});
  out.push_back({"ten bytes", Cut(good, 10), Expect::kNoClip});
  out.push_back({"inside the first page", Cut(good, 50), Expect::kNoClip});
  out.push_back({"inside the headers", Cut(good, headerBytes / 2), Expect::kNoClip});
  out.push_back({"headers only", Cut(good, headerBytes), Expect::kNoClip});
  ClipRecipe none = BaseRecipe();
  none.frames = 0;
  out.push_back({"no frames encoded", Encode(none), Expect::kNoClip});
  // Cut at fractions of the frame data.
  for (int percent : {10, 40, 70, 95})
    out.push_back({"cut", Cut(good, headerBytes + (good.size() - headerBytes) * percent / 100),
                   Expect::kEndsWithError});
  out.push_back({"last byte missing", Cut(good, good.size() - 1), Expect::kEndsWithError});

  ClipRecipe soundOnly = BaseRecipe();
  soundOnly.video = false;
  out.push_back({"sound only", Encode(soundOnly), Expect::kNoClip});

  std::vector<uint8_t> noise(4096);
  uint32_t x = 12345;
  // A linear congruential generator with a fixed seed, so the noise is the same on every run.
  // Unsigned overflow wraps by definition, and the top byte of each step is taken.
  for (uint8_t& b : noise) b = static_cast<uint8_t>((x = x * 1103515245u + 12345u) >> 24);
  out.push_back({"noise", noise, Expect::kNoClip});
  std::vector<uint8_t> capture = noise;  // page capture patterns leading nowhere
  // The bound keeps all four bytes inside the buffer: the last pattern starts at 42 * 97 = 4074 of
  // 4096.
  for (size_t i = 0; i + 4 <= capture.size(); i += 97) std::copy_n("OggS", 4, capture.begin() + i);
  out.push_back({"capture patterns in noise", capture, Expect::kNoClip});

  std::vector<uint8_t> firstPage = good;
  // XOR with 0xFF changes the byte whatever it held.
  firstPage[40] ^= 0xFF;  // the Theora stream's first page fails its checksum
  out.push_back({"first page damaged", firstPage, Expect::kNoClip});

  std::vector<uint8_t> overwritten = good;
  // fill_n checks no bounds. Starting at two fifths, the 1500 bytes fit only if the file has at
  // least 2500, which matters when the recipe is made smaller.
  std::fill_n(overwritten.begin() + static_cast<ptrdiff_t>(good.size() * 2 / 5), 1500, 0xAA);
  out.push_back({"middle overwritten", overwritten, Expect::kEndsWithError});

  std::vector<uint8_t> scrambled = good;
  EXPECT_TRUE(clipmaker::ScrambleVideoPage(&scrambled, 5, 777));
  // The picture decoder refuses the frame: the clip ends there.
  out.push_back({"frame data scrambled under a valid checksum", scrambled, Expect::kEndsWithError});
  std::vector<uint8_t> scrambledKey = good;
  EXPECT_TRUE(clipmaker::ScrambleVideoPage(&scrambledKey, 0, 4242));
  out.push_back({"first keyframe scrambled", scrambledKey, Expect::kEndsWithError});
  return out;
}

TEST(VideoDamage, DamagedClipsFailOrEndWithoutHanging) {
  testing_util::TempDir dir;
  for (const Damage& d : Cases()) {
    for (bool fromFile : {false, true}) {
      SCOPED_TRACE(testing::Message() << d.what << " (" << d.bytes.size() << " bytes, "
                                      << (fromFile ? "file" : "memory") << ")");
      // Declared before the manager, which is given its address, so that it is destroyed after it.
      CountingAudioSinkFactory factory;
      VideoManager manager;
      manager.SetAudioSinkFactory(&factory);
      std::vector<std::string> log;
      manager.SetLogFunction([&](const std::string& line) { log.push_back(line); });
      std::string error;
      Clip* clip = fromFile ? manager.CreateClip(dir.Write("damaged.ogv", std::string(d.bytes.begin(), d.bytes.end())),
                                                 ClipOptions(), &error)
                            : manager.CreateClipFromMemory("damaged.ogv", d.bytes, ClipOptions(), &error);
      if (d.expect == Expect::kNoClip) {
        EXPECT_EQ(clip, nullptr);
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(log.size(), 1u);
        continue;
      }
      // ASSERT rather than EXPECT, because everything below dereferences the clip.
      ASSERT_NE(clip, nullptr) << error;
      EXPECT_LE(clip->FrameCount(), kFrames);
      // An undamaged clip shows its 24 frames in about as many ticks; the limit of 116 leaves
      // ample room and still stops a clip that never ends.
      const Playback p = PlayThrough(manager, clip, 4 * kFrames + 20);
      EXPECT_FALSE(p.waitFailed);
      EXPECT_TRUE(p.finished);
      EXPECT_LE(p.numbers.size(), size_t(kFrames));
      // Frames may be missing, but none may repeat or go backwards.
      for (size_t i = 1; i < p.numbers.size(); ++i) EXPECT_LT(p.numbers[i - 1], p.numbers[i]);
      EXPECT_TRUE(clip->HasError());
      // The damage is logged once, by the tick after it was found.
      manager.Tick(0.0);
      EXPECT_EQ(log.size(), 1u);
      if (!log.empty()) {
        // rfind with position 0 can match only at the start, which makes this a prefix test.
        EXPECT_EQ(log[0].rfind("Clip " + clip->Name() + ": ", 0), 0u) << log[0];
      }
      // Seeking and looping over the damage end too.
      clip->Seek(clip->Duration() / 2);
      EXPECT_TRUE(PlayThrough(manager, clip, 4 * kFrames + 20).finished);
      clip->SetLooping(true);
      clip->Restart();
      // A looping clip need not stay at its end, so stopping there is turned off and 58 ticks are
      // run. What is checked is that the decoder never fails to become idle in time.
      const Playback looped = PlayThrough(manager, clip, 2 * kFrames + 10, [](const Frame&) {}, false);
      EXPECT_FALSE(looped.waitFailed);
    }
  }
}

}  // namespace
