/*
 * Turns a ClipRecipe into an Ogg stream with Theora video, a Vorbis sine tone or both, and can
 * then damage a chosen video page of the result. The picture is a pure function of recipe, frame
 * and position: ExpectedColour picks the matte or the pattern, and EncodeClip converts its colours
 * to Y, Cb and Cr planes. Packets gather in one Ogg stream per track, and the Encoder struct
 * appends finished pages to the caller's byte vector. Headers must be written before any frame,
 * and the sound is then fed frame by frame so the two tracks stay interleaved. WriteClip puts the
 * bytes in a file, and ParseArguments fills a recipe from the command line.
 */
#include "tools/clipmaker/clip_encoder.h"

#include <ogg/ogg.h>
#include <theora/theoraenc.h>
#include <vorbis/codec.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace clipmaker {

namespace {

using platform::video::ChromaLayout;

// The two streams need different serials within one file; ScrambleVideoPage also uses this one to
// tell video pages from sound pages.
constexpr int kVideoSerial = 0x5A32;
constexpr int kAudioSerial = 0x5A33;

// Colours as 0xRRGGBB. PatternColour takes its index modulo 8, so the two must change together.
constexpr uint32_t kPalette[8] = {0xFFFFFF, 0xFFFF00, 0x00FFFF, 0x00FF00,
                                  0xFF00FF, 0xFF0000, 0x0000FF, 0x000000};

// Video-range BT.601, the inverse of the player's conversion.
uint8_t LumaOf(uint32_t rgb) {
  const int r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
  // The added 128 rounds before the shift. White gives (220 * 255 + 128) >> 8 = 219, plus 16 =
  // 235; black gives 16.
  return static_cast<uint8_t>(((66 * r + 129 * g + 25 * b + 128) >> 8) + 16);
}
int CbOf(uint32_t rgb) {
  const int r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
  // The weights add up to zero, so any grey gives exactly 128. Pure blue gives 240 and yellow 16;
  // the latter relies on the shift of a negative sum rounding down.
  return ((-38 * r - 74 * g + 112 * b + 128) >> 8) + 128;
}
int CrOf(uint32_t rgb) {
  const int r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
  return ((112 * r - 94 * g - 18 * b + 128) >> 8) + 128;
}

// Releases the encoder's library objects however encoding ends.
struct Encoder {
  th_info info;
  th_comment comment;
  th_enc_ctx* enc = nullptr;
  ogg_stream_state video{}, audio{};
  bool sound = false;
  vorbis_info vinfo;
  vorbis_comment vcomment;
  vorbis_dsp_state dsp{};
  vorbis_block block{};
  // Set once dsp and block are initialised; until then the destructor must not clear them.
  bool dspReady = false;
  // Borrowed from the caller of EncodeClip; it must be set before the first page is written.
  std::vector<uint8_t>* out = nullptr;

  Encoder() {
    th_info_init(&info);
    th_comment_init(&comment);
    vorbis_info_init(&vinfo);
    vorbis_comment_init(&vcomment);
    ogg_stream_init(&video, kVideoSerial);
    ogg_stream_init(&audio, kAudioSerial);
  }
  ~Encoder() {
    // The block goes before the dsp state it belongs to, and both go before vinfo, which the dsp
    // state points to.
    if (dspReady) {
      vorbis_block_clear(&block);
      vorbis_dsp_clear(&dsp);
    }
    vorbis_comment_clear(&vcomment);
    vorbis_info_clear(&vinfo);
    if (enc) th_encode_free(enc);
    th_comment_clear(&comment);
    th_info_clear(&info);
    ogg_stream_clear(&video);
    ogg_stream_clear(&audio);
  }

  // The page points into memory owned by the Ogg stream and is good only until the next call on
  // that stream, so its bytes are copied at once.
  void Write(const ogg_page& page) {
    out->insert(out->end(), page.header, page.header + page.header_len);
    out->insert(out->end(), page.body, page.body + page.body_len);
  }
  // Forces out whatever packets are waiting, even if they fill only part of a page. Used wherever
  // a page boundary is required.
  void Flush(ogg_stream_state* stream) {
    ogg_page page;
    while (ogg_stream_flush(stream, &page) > 0) Write(page);
  }
  // Writes only the pages libogg considers full enough; the rest waits for later packets or for a
  // Flush.
  void PageOut(ogg_stream_state* stream) {
    ogg_page page;
    while (ogg_stream_pageout(stream, &page) > 0) Write(page);
  }
  // Moves all sound the encoder can code so far into the audio stream. Analysis gets no packet of
  // its own because the packets come out of the bitrate manager, and a block may yield none
  // straight away.
  void DrainSound() {
    ogg_packet op;
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      while (vorbis_bitrate_flushpacket(&dsp, &op) > 0) ogg_stream_packetin(&audio, &op);
    }
  }
};

// The smallest shift whose power of two reaches the interval: 1 gives 0, 30 gives 5 and 64 gives
// 6. Theora keeps the count of frames since the last keyframe in that many low bits of the granule
// position.
int GranuleShiftFor(int interval) {
  int shift = 0;
  while ((1 << shift) < interval && shift < 30) ++shift;
  return shift;
}

}  // namespace

namespace {

// Blends each of the three colour bytes separately. Halfway from 0x5A to 0x0E is 90 - 38 = 52, or
// 0x34; a t beyond 0 to 1 stops at the nearer colour.
uint32_t Mix(uint32_t a, uint32_t b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  uint32_t out = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const float ca = static_cast<float>((a >> shift) & 0xFF), cb = static_cast<float>((b >> shift) & 0xFF);
    out |= static_cast<uint32_t>(std::lround(ca + (cb - ca) * t)) << shift;
  }
  return out;
}

// A candle on a dark ground: its body and wick below, a teardrop flame
// above that sways and stretches from frame to frame, in layers from a
// pale core to an orange rim, and a warm glow round it.
uint32_t FlameColour(const ClipRecipe& recipe, int frame, int x, int y) {
  // Pixel centres as fractions of the frame, so the candle keeps its proportions at any size.
  const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(std::max(recipe.width, 1));
  const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(std::max(recipe.height, 1));
  if (v > 0.7f && std::fabs(u - 0.5f) < 0.17f) return v < 0.74f ? 0xF0E4C8u : 0xD8C49Cu;
  if (v > 0.63f && v <= 0.7f && std::fabs(u - 0.5f) < 0.025f) return 0x2A1C14u;
  const float phase = static_cast<float>(frame) * 1.3f;
  // The tip moves between 0.05 and 0.15 of the height, at another pace than the sway below, so the
  // two don't repeat together.
  const float top = 0.1f + 0.05f * std::sin(phase * 1.7f + 1.0f);
  const float base = 0.66f;
  if (v >= top && v <= base) {
    const float t = (v - top) / (base - top);
    // Half the flame's width: nothing at the tip and the base, and widest where t to the power 1.8
    // is one half, about 68% of the way down. That makes the teardrop.
    const float half = 0.15f * std::sin(static_cast<float>(M_PI) * std::pow(t, 1.8f));
    // The sway is full at the tip and fades to nothing at the base, which stays over the wick.
    const float centre = 0.5f + 0.035f * std::sin(phase) * (1.0f - t);
    // At the very ends half can be zero or a hair below; 2 then counts as outside the flame and
    // avoids the division.
    const float d = half > 0.0f ? std::fabs(u - centre) / half : 2.0f;
    if (d < 1.0f) {
      if (d < 0.45f && t > 0.4f) return 0xFFF8D8u;
      if (d < 0.75f) return 0xFFC848u;
      return 0xF07818u;
    }
  }
  const float du = u - 0.5f, dv = (v - 0.45f) * 0.8f;
  // The glow reaches the ground colour at a distance of 1 / 2.4, about 0.42; Mix clamps everything
  // farther out.
  const float glow = std::sqrt(du * du + dv * dv) * 2.4f;
  return Mix(0x5A3414u, 0x0E0A08u, glow);
}

// The frame shows the picture's whole height and the width of the frame's
// shape, moved evenly from the picture's left edge to its right over the
// clip.
uint32_t PictureColour(const ClipRecipe& recipe, int frame, int x, int y) {
  const int pw = recipe.pictureWidth, ph = recipe.pictureHeight;
  // Without a picture, or with fewer pixels than its size calls for, the frame is black.
  if (pw <= 0 || ph <= 0 || recipe.pictureRgb.size() < static_cast<size_t>(pw) * ph) return 0;
  const int w = std::max(recipe.width, 1), h = std::max(recipe.height, 1);
  // Picture columns visible at once. A picture of 800x200 in a 320x240 frame shows 200 * 320 / 240
  // = 266 of them. A picture narrower than the frame's shape is used whole and stretched sideways.
  const int window = std::clamp(static_cast<int>(static_cast<int64_t>(ph) * w / h), 1, pw);
  // Frame 0 starts at the left edge and the last frame ends exactly at the right one: with 266 of
  // 800 columns visible, the offset runs from 0 to 534. A single frame stays at the left, which
  // also avoids dividing by zero.
  const int offset = recipe.frames > 1 ? static_cast<int>(static_cast<int64_t>(pw - window) * frame / (recipe.frames - 1)) : 0;
  const int sx = std::clamp(offset + static_cast<int>(static_cast<int64_t>(x) * window / w), 0, pw - 1);
  const int sy = std::clamp(static_cast<int>(static_cast<int64_t>(y) * ph / h), 0, ph - 1);
  return recipe.pictureRgb[static_cast<size_t>(sy) * pw + sx] & 0xFFFFFFu;
}

}  // namespace

uint32_t PatternColour(const ClipRecipe& recipe, int frame, int x, int y) {
  if (recipe.pattern == Pattern::kPicture) return PictureColour(recipe, frame, x, y);
  if (recipe.pattern == Pattern::kFlame) return FlameColour(recipe, frame, x, y);
  if (recipe.pattern == Pattern::kSolid) return kPalette[frame % 8];
  // Eight equal bars: at a width of 320 each is 40 pixels wide, so x = 100 lies in bar 2.
  const int bar = std::clamp(x * 8 / std::max(recipe.width, 1), 0, 7);
  // Each frame moves the colours one bar to the left, and the pattern repeats after eight frames.
  return kPalette[(bar + frame) % 8];
}

uint8_t MatteAlpha(const ClipRecipe& recipe, int x, int y) {
  (void)y;
  // Four vertical strips, the same in every frame and row. At a width of 320, x = 100 falls in
  // strip 1 and has alpha 85.
  static constexpr uint8_t kStrips[4] = {0, 85, 170, 255};
  return kStrips[std::clamp(x * 4 / std::max(recipe.width, 1), 0, 3)];
}

uint32_t ExpectedColour(const ClipRecipe& recipe, int frame, int x, int y) {
  // With alpha the frame is twice as wide: colour on the left, the matte as grey on the right.
  // Here x therefore runs up to twice recipe.width.
  if (recipe.alpha && x >= recipe.width) {
    const uint32_t a = MatteAlpha(recipe, x - recipe.width, y);
    return (a << 16) | (a << 8) | a;
  }
  return PatternColour(recipe, frame, x, y);
}

float ToneSample(const ClipRecipe& recipe, int64_t sample) {
  // Time comes from the sample's index in the whole clip, so the wave runs on unbroken from one
  // frame's chunk to the next. At rate 44100 a tone of 441 Hz peaks at 0.5 on sample 25.
  const double t = double(sample) / recipe.audioRate;
  return static_cast<float>(0.5 * std::sin(2.0 * M_PI * recipe.toneHz * t));
}

bool EncodeClip(const ClipRecipe& recipe, std::vector<uint8_t>* out, std::string* error,
                size_t* headerBytes) {
  // The error text is optional, as is headerBytes; out is not.
  auto fail = [error](const char* why) {
    if (error) *error = why;
    return false;
  };
  if (recipe.width < 1 || recipe.height < 1 || recipe.width > 4096 || recipe.height > 4096)
    return fail("the size must be from 1x1 to 4096x4096");
  if (recipe.frames < 0) return fail("the frame count cannot be negative");
  if (recipe.fpsNumerator < 1 || recipe.fpsDenominator < 1) return fail("the frame rate must be positive");
  // Cleared only after the checks above, so a refused recipe leaves the old contents. A failure
  // further down can leave part of a stream behind.
  out->clear();
  Encoder e;
  e.out = out;

  const int frameW = recipe.alpha ? recipe.width * 2 : recipe.width;
  // Theora codes whole 16x16 blocks, so the sizes are rounded up: 100 becomes 112, and pic_x is
  // then 6.
  const int codedW = (frameW + 15) & ~15, codedH = (recipe.height + 15) & ~15;
  th_info& ti = e.info;
  ti.frame_width = codedW;
  ti.frame_height = codedH;
  ti.pic_width = frameW;
  ti.pic_height = recipe.height;
  // An even offset inside the coded frame, so a player's cropping is tested.
  ti.pic_x = ((codedW - frameW) / 2) & ~1;
  ti.pic_y = ((codedH - recipe.height) / 2) & ~1;
  ti.fps_numerator = recipe.fpsNumerator;
  ti.fps_denominator = recipe.fpsDenominator;
  ti.aspect_numerator = ti.aspect_denominator = 1;
  ti.colorspace = TH_CS_UNSPECIFIED;
  ti.pixel_fmt = recipe.layout == ChromaLayout::k444   ? TH_PF_444
                 : recipe.layout == ChromaLayout::k422 ? TH_PF_422
                                                     : TH_PF_420;
  // A zero bitrate makes the encoder work to the quality value instead.
  ti.target_bitrate = 0;
  ti.quality = std::clamp(recipe.quality, 0, 63);
  // The shift must be settled before th_encode_alloc, as it fixes how granule positions are split,
  // and it also limits the keyframe interval that can be set afterwards.
  ti.keyframe_granule_shift = GranuleShiftFor(std::max(recipe.keyframeInterval, 1));
  e.enc = th_encode_alloc(&ti);
  if (!e.enc) return fail("the Theora encoder refused the settings");
  ogg_uint32_t interval = static_cast<ogg_uint32_t>(std::max(recipe.keyframeInterval, 1));
  th_encode_ctl(e.enc, TH_ENCCTL_SET_KEYFRAME_FREQUENCY_FORCE, &interval, sizeof(interval));
  // Chooses the fastest level the library offers, at some cost in compression. If the query fails,
  // the default stays.
  int speed = 0;
  if (th_encode_ctl(e.enc, TH_ENCCTL_GET_SPLEVEL_MAX, &speed, sizeof(speed)) == 0)
    th_encode_ctl(e.enc, TH_ENCCTL_SET_SPLEVEL, &speed, sizeof(speed));

  // The first page of every stream comes first, each on its own page.
  ogg_packet op;
  if (recipe.video) {
    if (th_encode_flushheader(e.enc, &e.comment, &op) <= 0) return fail("no Theora header");
    ogg_stream_packetin(&e.video, &op);
    e.Flush(&e.video);
  }
  e.sound = recipe.toneHz > 0.0;
  if (!recipe.video && !e.sound) return fail("a clip without video needs a tone");
  if (e.sound) {
    if (recipe.audioChannels < 1 || recipe.audioChannels > 8 ||
        vorbis_encode_init_vbr(&e.vinfo, recipe.audioChannels, recipe.audioRate, 0.3f) != 0)
      return fail("the Vorbis encoder refused the sound settings");
    vorbis_analysis_init(&e.dsp, &e.vinfo);
    vorbis_block_init(&e.dsp, &e.block);
    // From here on every early return has the destructor clear the sound state.
    e.dspReady = true;
    ogg_packet id, comment, setup;
    vorbis_analysis_headerout(&e.dsp, &e.vcomment, &id, &comment, &setup);
    ogg_stream_packetin(&e.audio, &id);
    e.Flush(&e.audio);
    // These two only queue up. They are flushed after the remaining Theora headers, so both first
    // pages stand ahead of them.
    ogg_stream_packetin(&e.audio, &comment);
    ogg_stream_packetin(&e.audio, &setup);
  }
  while (recipe.video) {
    const int r = th_encode_flushheader(e.enc, &e.comment, &op);
    if (r < 0) return fail("no Theora header");
    if (r == 0) break;
    ogg_stream_packetin(&e.video, &op);
  }
  // Ending the header pages here makes the first frame and the first sound packet start on new
  // pages, as both formats require, and makes headerBytes an exact boundary.
  e.Flush(&e.video);
  if (e.sound) e.Flush(&e.audio);
  if (headerBytes) *headerBytes = out->size();

  // 4:2:0 halves the chroma planes both ways, 4:2:2 only in width and 4:4:4 not at all. The coded
  // sizes are multiples of 16, so the halves are exact.
  const int cxShift = recipe.layout == ChromaLayout::k444 ? 0 : 1;
  const int cyShift = recipe.layout == ChromaLayout::k420 ? 1 : 0;
  const int chromaW = codedW >> cxShift, chromaH = codedH >> cyShift;
  std::vector<uint8_t> planeY(size_t(codedW) * codedH, 16);
  std::vector<uint8_t> planeCb(size_t(chromaW) * chromaH, 128);
  std::vector<uint8_t> planeCr(size_t(chromaW) * chromaH, 128);
  std::vector<int> sumCb(planeCb.size()), sumCr(planeCr.size()), count(planeCb.size());
  int64_t samplesWritten = 0;
  for (int frame = 0; frame < recipe.frames; ++frame) {
    std::fill(sumCb.begin(), sumCb.end(), 0);
    std::fill(sumCr.begin(), sumCr.end(), 0);
    std::fill(count.begin(), count.end(), 0);
    for (int y = 0; y < codedH; ++y) {
      for (int x = 0; x < codedW; ++x) {
        const int px = x - int(ti.pic_x), py = y - int(ti.pic_y);
        const bool inside = px >= 0 && py >= 0 && px < frameW && py < recipe.height;
        // The padding round the picture is coded as black.
        const uint32_t rgb = inside ? ExpectedColour(recipe, frame, px, py) : 0;
        planeY[size_t(y) * codedW + x] = LumaOf(rgb);
        const size_t c = size_t(y >> cyShift) * chromaW + (x >> cxShift);
        sumCb[c] += CbOf(rgb);
        sumCr[c] += CrOf(rgb);
        ++count[c];
      }
    }
    for (size_t c = 0; c < planeCb.size(); ++c) {
      // The rounded mean of the pixels sharing a chroma sample: one, two or four of them, never
      // none. For 240, 240, 128 and 128 it is (736 + 2) / 4 = 184.
      planeCb[c] = static_cast<uint8_t>(std::clamp((sumCb[c] + count[c] / 2) / count[c], 0, 255));
      planeCr[c] = static_cast<uint8_t>(std::clamp((sumCr[c] + count[c] / 2) / count[c], 0, 255));
    }
    th_ycbcr_buffer buffer;
    buffer[0] = {codedW, codedH, codedW, planeY.data()};
    buffer[1] = {chromaW, chromaH, chromaW, planeCb.data()};
    buffer[2] = {chromaW, chromaH, chromaW, planeCr.data()};
    // Both encoders must learn of the last frame so that their final packets carry the
    // end-of-stream mark.
    const bool last = frame == recipe.frames - 1;
    if (recipe.video) {
      if (th_encode_ycbcr_in(e.enc, buffer) != 0) return fail("the Theora encoder refused a frame");
      while (th_encode_packetout(e.enc, last ? 1 : 0, &op) > 0) ogg_stream_packetin(&e.video, &op);
    }

    if (e.sound) {
      // Sound up to the end of this frame's time.
      const int64_t until = int64_t(std::llround(double(frame + 1) * recipe.fpsDenominator /
                                                 recipe.fpsNumerator * recipe.audioRate));
      // Counting from the clip's start keeps rounding errors from adding up. At 30000/1001 frames
      // and 48000 samples a second, the ends fall at 1602 and 3203, so the first frame gets 1602
      // samples and the second 1601.
      const int n = static_cast<int>(until - samplesWritten);
      if (n > 0) {
        float** pcm = vorbis_analysis_buffer(&e.dsp, n);
        for (int i = 0; i < n; ++i) {
          const float v = ToneSample(recipe, samplesWritten + i);
          for (int ch = 0; ch < recipe.audioChannels; ++ch) pcm[ch][i] = v;
        }
        vorbis_analysis_wrote(&e.dsp, n);
        samplesWritten = until;
      }
      // Zero samples is libvorbis's signal for the end of the sound; the drain below then brings
      // out the remaining blocks.
      if (last) vorbis_analysis_wrote(&e.dsp, 0);
      e.DrainSound();
    }
    if (recipe.pagePerFrame) {
      e.Flush(&e.video);
      if (e.sound) e.Flush(&e.audio);
    } else {
      e.PageOut(&e.video);
      if (e.sound) e.PageOut(&e.audio);
    }
  }
  // Writes what PageOut held back. With zero frames nothing is waiting and the clip consists of
  // its headers.
  e.Flush(&e.video);
  if (e.sound) e.Flush(&e.audio);
  return true;
}

bool WriteClip(const ClipRecipe& recipe, const std::string& path, std::string* error) {
  std::vector<uint8_t> bytes;
  // The clip is finished in memory before the file is opened, so a failed encoding doesn't touch
  // an existing file.
  if (!EncodeClip(recipe, &bytes, error)) return false;
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    if (error) *error = "cannot write the file";
    return false;
  }
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // Buffered bytes may fail to reach the disk only on closing, so that result counts too. The
  // close comes first in the test so that it also happens after a short write.
  if (std::fclose(file) != 0 || !ok) {
    if (error) *error = "cannot write the file";
    return false;
  }
  return true;
}

// Replaces the body of one video page, counted from zero among those with a positive granule
// position, with noise that depends only on the seed. Returns false, with the bytes unchanged, if
// there is no such page or an earlier one is cut short.
bool ScrambleVideoPage(std::vector<uint8_t>* bytes, int page, uint32_t seed) {
  std::vector<uint8_t>& b = *bytes;
  size_t at = 0;
  int seen = 0;
  while (at + 27 <= b.size() && std::memcmp(&b[at], "OggS", 4) == 0) {
    // The fixed page header is 27 bytes, its last the number of segment sizes that follow. Their
    // sum is the body length: 255, 255 and 10 make 520.
    const size_t segments = b[at + 26];
    const size_t headerLen = 27 + segments;
    if (at + headerLen > b.size()) return false;
    size_t bodyLen = 0;
    for (size_t i = 0; i < segments; ++i) bodyLen += b[at + 27 + i];
    if (at + headerLen + bodyLen > b.size()) return false;
    int64_t granule = 0;
    // Stored with the lowest byte first, hence the loop from the top byte down. Header pages have
    // position 0, and pages on which no packet ends have -1; the test below passes over both.
    for (int i = 7; i >= 0; --i) granule = (granule << 8) | b[at + 6 + i];
    int serial = 0;
    for (int i = 3; i >= 0; --i) serial = (serial << 8) | b[at + 14 + i];
    // The count goes last, so only pages that pass the other tests advance it.
    if (serial == kVideoSerial && granule > 0 && bodyLen > 0 && seen++ == page) {
      uint32_t x = seed | 1;
      for (size_t i = 0; i < bodyLen; ++i) {
        // The top byte is used because the low bits of such a generator repeat after short cycles.
        x = x * 1664525u + 1013904223u;
        b[at + headerLen + i] = static_cast<uint8_t>(x >> 24);
      }
      b[at + headerLen] &= 0x3F;  // still a frame, not a header
      ogg_page og;
      og.header = &b[at];
      og.header_len = static_cast<long>(headerLen);
      og.body = &b[at + headerLen];
      og.body_len = static_cast<long>(bodyLen);
      // Recomputed over the changed body and stored in place; otherwise an Ogg reader would drop
      // the page and the noise would never reach the video decoder.
      ogg_page_checksum_set(&og);
      return true;
    }
    at += headerLen + bodyLen;
  }
  return false;
}

// Options are applied to the recipe in order, so a later one overrides an earlier one, and after a
// failure those already read remain set. Ranges such as the picture size are left to EncodeClip.
bool ParseArguments(int argc, const char* const* argv, ClipRecipe* recipe, std::string* path,
                    std::string* error) {
  auto fail = [error](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  auto number = [](const char* text, int* value) {
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    // Takes whole decimal numbers from 0 to 1000000; an empty text or a tail, as in "12x", is
    // refused.
    if (end == text || *end != '\0' || v < 0 || v > 1000000) return false;
    *value = static_cast<int>(v);
    return true;
  };
  path->clear();
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    const char* value = hasValue ? argv[i + 1] : "";
    if (arg == "--alpha") {
      recipe->alpha = true;
    } else if (arg == "--no-video") {
      recipe->video = false;
    } else if (arg == "--packed") {
      recipe->pagePerFrame = false;
    } else if (arg.rfind("--", 0) == 0 && !hasValue) {
      // Reached when an option is the last argument. The list separates a known option lacking its
      // value from an unknown one, so each new option with a value belongs here too.
      static const char* const kWithValue[] = {"--size", "--frames", "--fps", "--pattern", "--tone",
                                               "--rate", "--channels", "--chroma", "--quality", "--keyframe",
                                               "--picture"};
      for (const char* known : kWithValue)
        if (arg == known) return fail(arg + " needs a value");
      return fail("unknown option " + arg);
    } else if (arg == "--size") {
      if (std::sscanf(value, "%dx%d", &recipe->width, &recipe->height) != 2) return fail("--size wants WxH");
      ++i;
    } else if (arg == "--frames") {
      if (!number(value, &recipe->frames)) return fail("--frames wants a number");
      ++i;
    } else if (arg == "--fps") {
      // Reset first, so that a plain "25" means 25/1 even after an earlier "30000/1001".
      recipe->fpsDenominator = 1;
      if (std::sscanf(value, "%d/%d", &recipe->fpsNumerator, &recipe->fpsDenominator) < 1)
        return fail("--fps wants N or N/D");
      ++i;
    } else if (arg == "--pattern") {
      if (std::string(value) == "bars")
        recipe->pattern = Pattern::kBars;
      else if (std::string(value) == "solid")
        recipe->pattern = Pattern::kSolid;
      else if (std::string(value) == "flame")
        recipe->pattern = Pattern::kFlame;
      else if (std::string(value) == "picture")
        recipe->pattern = Pattern::kPicture;
      else
        return fail("--pattern wants bars, solid, flame or picture");
      ++i;
    } else if (arg == "--picture") {
      // Only the path is kept. The pixels are read from pictureRgb, which has to be filled before
      // encoding.
      recipe->picturePath = value;
      ++i;
    } else if (arg == "--tone") {
      char* end = nullptr;
      // Zero is accepted and means no sound.
      recipe->toneHz = std::strtod(value, &end);
      if (end == value || *end != '\0' || recipe->toneHz < 0.0) return fail("--tone wants a frequency");
      ++i;
    } else if (arg == "--rate") {
      if (!number(value, &recipe->audioRate) || recipe->audioRate < 1) return fail("--rate wants a number");
      ++i;
    } else if (arg == "--channels") {
      if (!number(value, &recipe->audioChannels)) return fail("--channels wants a number");
      ++i;
    } else if (arg == "--chroma") {
      const std::string v = value;
      if (v == "420")
        recipe->layout = ChromaLayout::k420;
      else if (v == "422")
        recipe->layout = ChromaLayout::k422;
      else if (v == "444")
        recipe->layout = ChromaLayout::k444;
      else
        return fail("--chroma wants 420, 422 or 444");
      ++i;
    } else if (arg == "--quality") {
      if (!number(value, &recipe->quality)) return fail("--quality wants a number");
      ++i;
    } else if (arg == "--keyframe") {
      if (!number(value, &recipe->keyframeInterval)) return fail("--keyframe wants a number");
      ++i;
    } else if (arg.rfind("--", 0) == 0) {
      return fail("unknown option " + arg);
    } else if (path->empty()) {
      *path = arg;
    } else {
      return fail("more than one output file given");
    }
  }
  if (path->empty()) return fail("no output file given");
  return true;
}

}  // namespace clipmaker
