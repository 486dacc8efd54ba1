// The clip maker's command line.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/clipmaker/clip_encoder.h"

namespace {

using clipmaker::ClipRecipe;

// Checks the clip maker in three steps: arguments become a ClipRecipe, a recipe's picture pattern
// yields pixel colours, and unusable recipes are turned down by the encoder. Both parsing tests go
// through one helper, which puts a program name in front so that the array has the shape of a C
// argv. The encoder is called here only with recipes it must refuse, so no clip is produced.
bool Parse(std::vector<const char*> args, ClipRecipe* recipe, std::string* path, std::string* error) {
  args.insert(args.begin(), "clipmaker");
  return clipmaker::ParseArguments(static_cast<int>(args.size()), args.data(), recipe, path, error);
}

TEST(VideoClipMaker, ReadsTheDocumentedCommandLine) {
  ClipRecipe recipe;
  std::string path, error;
  ASSERT_TRUE(Parse({"OUT.ogv", "--size", "64x48", "--frames", "12", "--fps", "30000/1001", "--pattern",
                     "solid", "--tone", "440", "--alpha", "--chroma", "422", "--packed", "--keyframe", "4"},
                    &recipe, &path, &error))
      << error;
  EXPECT_EQ(path, "OUT.ogv");
  EXPECT_EQ(recipe.width, 64);
  EXPECT_EQ(recipe.height, 48);
  EXPECT_EQ(recipe.frames, 12);
  // The rate stays an exact fraction: 30000/1001 is about 29.97 and would lose precision as a
  // single number.
  EXPECT_EQ(recipe.fpsNumerator, 30000);
  EXPECT_EQ(recipe.fpsDenominator, 1001);
  EXPECT_EQ(recipe.pattern, clipmaker::Pattern::kSolid);
  EXPECT_EQ(recipe.toneHz, 440.0);
  EXPECT_TRUE(recipe.alpha);
  EXPECT_EQ(recipe.layout, platform::video::ChromaLayout::k422);
  EXPECT_FALSE(recipe.pagePerFrame);
  EXPECT_EQ(recipe.keyframeInterval, 4);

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
      {{"a.ogv", "--pattern", "plaid"}, "--pattern wants bars, solid, flame or picture"},
      {{"a.ogv", "--chroma", "411"}, "--chroma wants 420, 422 or 444"},
      {{"a.ogv", "--loud"}, "unknown option --loud"},
  };
  for (const Bad& b : bad) {
    ClipRecipe s;
    EXPECT_FALSE(Parse(b.args, &s, &path, &error));
    // The match is exact and one error string serves all the cases, so a failed parse has to
    // replace the text left by the one before, not add to it.
    EXPECT_EQ(error, b.error);
  }
}

// A picture pattern pans across the picture, its whole height in the
// frame: the first frame at its left edge, the last at its right, and half
// way between in the middle.
TEST(VideoClipMaker, APicturePatternPansAcrossThePicture) {
  ClipRecipe recipe;
  std::string path, error;
  ASSERT_TRUE(Parse({"OUT.ogv", "--size", "4x2", "--frames", "3", "--pattern", "picture", "--picture", "p.png"},
                    &recipe, &path, &error))
      << error;
  EXPECT_EQ(recipe.pattern, clipmaker::Pattern::kPicture);
  EXPECT_EQ(recipe.picturePath, "p.png");
  // Twelve columns of two rows, each column's colour its number; the
  // frame's shape takes four of them.
  recipe.pictureWidth = 12;
  recipe.pictureHeight = 2;
  // Pixels go in row by row. The low byte holds the column and bit 8 the row, so column 3 of row 1
  // is 0x103.
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 12; ++x) recipe.pictureRgb.push_back(static_cast<uint32_t>(x) | (y ? 0x100u : 0u));
  EXPECT_EQ(clipmaker::PatternColour(recipe, 0, 0, 0), 0u) << "the first frame at the left edge";
  EXPECT_EQ(clipmaker::PatternColour(recipe, 0, 3, 1), 0x103u);
  // The view is 4 of 12 columns wide, leaving 8 to travel over frames 0 to 2. Frame 1 starts at 8
  // * 1 / 2 = 4, and frame 2 at 8, where x = 3 reads column 11.
  EXPECT_EQ(clipmaker::PatternColour(recipe, 1, 0, 0), 4u) << "half way";
  EXPECT_EQ(clipmaker::PatternColour(recipe, 2, 3, 0), 11u) << "the last frame at the right edge";
  // The width and height still say 12x2, so black must come from noticing the empty pixel vector,
  // not from the dimensions.
  recipe.pictureRgb.clear();
  EXPECT_EQ(clipmaker::PatternColour(recipe, 1, 1, 1), 0u) << "no picture: black";
}

TEST(VideoClipMaker, RefusesWhatItCannotEncode) {
  struct Case {
    const char* what;
    ClipRecipe recipe;
  };
  // Each case spoils a default recipe in one respect, so a refusal can be put down to that.
  std::vector<Case> cases(4);
  cases[0] = {"zero width", ClipRecipe()};
  cases[0].recipe.width = 0;
  cases[1] = {"no frame rate", ClipRecipe()};
  cases[1].recipe.fpsNumerator = 0;
  cases[2] = {"nine channels", ClipRecipe()};
  // The channel count matters only when there is sound, so a tone is asked for too.
  cases[2].recipe.toneHz = 440.0;
  cases[2].recipe.audioChannels = 9;
  cases[3] = {"neither picture nor sound", ClipRecipe()};
  cases[3].recipe.video = false;
  for (const Case& c : cases) {
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_FALSE(clipmaker::EncodeClip(c.recipe, &bytes, &error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
}

}  // namespace
