#pragma once
// Makes small Theora clips with Vorbis sound: a known colour pattern per
// frame and a sine tone, so that what a player decodes can be checked
// against what went in. The clip maker tool, the tests and the decoding
// bench share it; no clip file needs to be kept in the tree.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/video/yuv.h"

namespace clipmaker {

enum class Pattern {
  kBars,   // eight vertical colour bars, moved one place along per frame
  kSolid,  // the whole picture one colour, the next one each frame
  kFlame,  // a candle whose flame flickers from frame to frame
  kPicture,  // a slow pan across a picture of the game's, left to right
};

struct ClipRecipe {
  int width = 64;  // the picture; an alpha clip's frame is twice as wide
  int height = 48;
  int frames = 12;
  int fpsNumerator = 12;
  int fpsDenominator = 1;
  Pattern pattern = Pattern::kBars;
  double toneHz = 0.0;  // 0: no sound
  int audioRate = 44100;
  int audioChannels = 2;
  // The picture in the left half of the frame and its alpha matte, grey,
  // in the right half.
  bool alpha = false;
  platform::video::ChromaLayout layout = platform::video::ChromaLayout::k420;
  int quality = 48;            // 0..63
  int keyframeInterval = 64;   // at most this many frames between keyframes
  bool pagePerFrame = true;    // each frame on pages of its own; else pages fill up
  bool video = true;           // false: the sound alone, as a plain Ogg Vorbis file
  // The picture file the kPicture pattern pans across (its caller reads
  // it into pictureRgb, 0xRRGGBB row by row).
  std::string picturePath;
  std::vector<uint32_t> pictureRgb;
  int pictureWidth = 0;
  int pictureHeight = 0;
};

// The colour (0xRRGGBB) of the picture at (x, y) in the frame.
uint32_t PatternColour(const ClipRecipe& recipe, int frame, int x, int y);
// The alpha the matte gives the picture pixel at (x, y).
uint8_t MatteAlpha(const ClipRecipe& recipe, int x, int y);
// What a decoded frame should hold at (x, y), 0xRRGGBB; x runs over the
// whole frame (picture and matte for an alpha clip).
uint32_t ExpectedColour(const ClipRecipe& recipe, int frame, int x, int y);
// The tone's value at a sample (the same in every channel).
float ToneSample(const ClipRecipe& recipe, int64_t sample);

// The clip as Ogg bytes. headerBytes, when given, receives where the stream
// headers end and the first frame's page begins.
bool EncodeClip(const ClipRecipe& recipe, std::vector<uint8_t>* out, std::string* error,
                size_t* headerBytes = nullptr);
bool WriteClip(const ClipRecipe& recipe, const std::string& path, std::string* error);

// Overwrites the body of the video stream's n-th frame page (from 0) with
// noise that still reads as frame data, with a valid page checksum: damage
// that only the picture decoder can notice. False when there is no such page.
bool ScrambleVideoPage(std::vector<uint8_t>* bytes, int page, uint32_t seed);

// Reads the tool's arguments: OUT --size WxH --frames N --fps N[/D]
// --pattern bars|solid|flame --tone HZ --rate HZ --channels N --chroma 420|422|444
// --quality Q --keyframe N --alpha --packed --no-video.
bool ParseArguments(int argc, const char* const* argv, ClipRecipe* recipe, std::string* path,
                    std::string* error);

}  // namespace clipmaker
