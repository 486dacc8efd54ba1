// The clip maker's command line.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/clipmaker/clip_encoder.h"

namespace {

using clipmaker::ClipSpec;

bool Parse(std::vector<const char*> args, ClipSpec* spec, std::string* path, std::string* error) {
  args.insert(args.begin(), "clipmaker");
  return clipmaker::ParseArguments(static_cast<int>(args.size()), args.data(), spec, path, error);
}

TEST(VideoClipMaker, ReadsTheDocumentedCommandLine) {
  ClipSpec spec;
  std::string path, error;
  ASSERT_TRUE(Parse({"OUT.ogv", "--size", "64x48", "--frames", "12", "--fps", "30000/1001", "--pattern",
                     "solid", "--tone", "440", "--alpha", "--chroma", "422", "--packed", "--keyframe", "4"},
                    &spec, &path, &error))
      << error;
  EXPECT_EQ(path, "OUT.ogv");
  EXPECT_EQ(spec.width, 64);
  EXPECT_EQ(spec.height, 48);
  EXPECT_EQ(spec.frames, 12);
  EXPECT_EQ(spec.fpsNumerator, 30000);
  EXPECT_EQ(spec.fpsDenominator, 1001);
  EXPECT_EQ(spec.pattern, clipmaker::Pattern::kSolid);
  EXPECT_EQ(spec.toneHz, 440.0);
  EXPECT_TRUE(spec.alpha);
  EXPECT_EQ(spec.layout, platform::video::ChromaLayout::k422);
  EXPECT_FALSE(spec.pagePerFrame);
  EXPECT_EQ(spec.keyframeInterval, 4);

  struct Bad {
    std::vector<const char*> args;
    const char* error;
  };
  const Bad bad[] = {
      {{}, "no output file given"},
      {{"a.ogv", "b.ogv"}, "more than one output file given"},
      {{"a.ogv", "--size", "64"}, "--size wants WxH"},
      {{"a.ogv", "--size"}, "--size needs a value"},
      {{"a.ogv", "--frames", "-3"}, "--frames wants a number"},
      {{"a.ogv", "--pattern", "plaid"}, "--pattern wants bars or solid"},
      {{"a.ogv", "--chroma", "411"}, "--chroma wants 420, 422 or 444"},
      {{"a.ogv", "--loud"}, "unknown option --loud"},
  };
  for (const Bad& b : bad) {
    ClipSpec s;
    EXPECT_FALSE(Parse(b.args, &s, &path, &error));
    EXPECT_EQ(error, b.error);
  }
}

TEST(VideoClipMaker, RefusesWhatItCannotEncode) {
  struct Case {
    const char* what;
    ClipSpec spec;
  };
  std::vector<Case> cases(4);
  cases[0] = {"zero width", ClipSpec()};
  cases[0].spec.width = 0;
  cases[1] = {"no frame rate", ClipSpec()};
  cases[1].spec.fpsNumerator = 0;
  cases[2] = {"nine channels", ClipSpec()};
  cases[2].spec.toneHz = 440.0;
  cases[2].spec.audioChannels = 9;
  cases[3] = {"neither picture nor sound", ClipSpec()};
  cases[3].spec.video = false;
  for (const Case& c : cases) {
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_FALSE(clipmaker::EncodeClip(c.spec, &bytes, &error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
}

}  // namespace
