/*
 * Turns an Ogg file into converted Theora pictures and interleaved Vorbis sound. Open reads the
 * headers, finds the last frame and repositions to the start; after that NextFrame pulls pages,
 * queues the frames of a video page and decodes them one by one, while sound pages met on the way
 * are decoded at once into the caller's list. When the pictures are done, ReadSoundTail fetches
 * what sound is left, reading on from the same place. Reposition clears this reading state but not
 * a decoding failure, which is final.
 */
#include "platform/video/decoder.h"

#include <ogg/ogg.h>
#include <theora/theoradec.h>
#include <vorbis/codec.h>

#include <algorithm>
#include <climits>
#include <cmath>

namespace platform::video {

namespace {

constexpr long kReadChunk = 16384;
// Stream headers are a few kilobytes; a file whose headers do not end
// within this is not a clip.
constexpr uint64_t kHeaderReadLimit = uint64_t(4) << 20;
constexpr uint32_t kMaxSide = 8192;
// The product limits the coded frame, not each side: 8192 by 2048 just fits, 8192 by 2064 does
// not.
constexpr uint64_t kMaxPixels = uint64_t(16) << 20;
constexpr int kMaxChannels = 8;
constexpr long kMaxRate = 384000;
// A page holds at most 255 packets; the guard only bounds the loop.
constexpr int kPacketGuard = 4096;
constexpr int kTailPagesPerCall = 64;
// Small enough that a frame number, and the count, fit an int.
constexpr int64_t kMaxFrames = int64_t(1) << 30;

// A copy of one frame's data: libogg's packet points into stream memory that later pages may
// overwrite.
struct VideoPacket {
  std::vector<uint8_t> bytes;
  int64_t number = 0;
  bool eos = false;
};

struct IndexEntry {
  uint64_t offset;
  int64_t granule;
};

bool IsKeyframe(const VideoPacket& p) {
  // Data packets have the top bit clear; keyframes the next one too.
  return !p.bytes.empty() && (p.bytes[0] & 0xC0) == 0;
}

}  // namespace

// Owns the library state of one clip. The flags tell the destructor which parts were set up, as
// Open can give up at several points.
struct ClipDecoder::Codec {
  Codec() {
    ogg_sync_init(&sync);
    th_info_init(&info);
    th_comment_init(&comment);
    vorbis_info_init(&vinfo);
    vorbis_comment_init(&vcomment);
  }
  ~Codec() {
    // The block and the synthesis state refer to vinfo, so they are cleared before it.
    if (dspReady) {
      vorbis_block_clear(&block);
      vorbis_dsp_clear(&dsp);
    }
    vorbis_comment_clear(&vcomment);
    vorbis_info_clear(&vinfo);
    if (dec) th_decode_free(dec);
    if (setup) th_setup_free(setup);
    th_comment_clear(&comment);
    th_info_clear(&info);
    if (hasVideo) ogg_stream_clear(&video);
    if (hasAudio) ogg_stream_clear(&audio);
    ogg_sync_clear(&sync);
  }

  // Keeps the first finding until TakeDamage collects it, so later follow-on damage does not hide
  // the cause.
  void NoteDamage(const char* what) {
    if (damage.empty()) damage = what;
  }

  // The next page of the data; false at its end.
  bool ReadPage(ogg_page* page) {
    // libogg answers 1 with a page, 0 when it needs more bytes and a negative number after
    // skipping bytes that form no page; the last case is retried without reading.
    for (;;) {
      const int r = ogg_sync_pageout(&sync, page);
      if (r == 1) return true;
      if (r < 0) {
        NoteDamage("damaged data skipped");
        continue;
      }
      if (dataDone) return false;
      char* buffer = ogg_sync_buffer(&sync, kReadChunk);
      const size_t n = buffer ? source->Read(buffer, kReadChunk) : 0;
      if (n == 0) {
        dataDone = true;
        if (sync.fill > sync.returned) NoteDamage("the data ends inside a page");
        return false;
      }
      ogg_sync_wrote(&sync, static_cast<long>(n));
      bytesRead += n;
    }
  }

  void TakePage(ogg_page* page, std::vector<SoundChunk>* sound) {
    const int serial = ogg_page_serialno(page);
    if (serial == videoSerial) {
      TakeVideoPage(page);
    } else if (soundOn && serial == audioSerial) {
      TakeSoundPage(page, sound);
    }
  }

  // Numbers the page's frames from its granule position, which names the
  // last frame completed on it; a frame continued from a page that was not
  // read is dropped by the demultiplexer, so counting backwards is what
  // stays right after a reposition or a lost page.
  void TakeVideoPage(ogg_page* page) {
    if (ogg_stream_pagein(&video, page) != 0) {
      NoteDamage("damaged video page");
      return;
    }
    if (ogg_page_eos(page)) videoEos = true;
    // The slots are reused from the start once all are consumed, keeping their byte buffers.
    if (head == count) head = count = 0;
    const size_t first = count;
    for (int guard = 0; guard < kPacketGuard; ++guard) {
      ogg_packet op;
      const int r = ogg_stream_packetout(&video, &op);
      if (r == 0) break;
      if (r < 0) {
        NoteDamage("video data lost");
        continue;
      }
      if (op.bytes > 0 && (op.packet[0] & 0x80)) continue;  // a header, met again after a rewind
      if (count == packets.size()) packets.emplace_back();
      VideoPacket& p = packets[count++];
      p.bytes.assign(op.packet, op.packet + op.bytes);
      p.eos = op.e_o_s != 0;
    }
    const int64_t granule = ogg_page_granulepos(page);
    const int64_t last = granule >= 0 ? th_granule_frame(dec, granule) : -1;
    const size_t n = count - first;
    for (size_t i = 0; i < n; ++i) {
      // With a last frame of 41 and three packets, they become 39, 40 and 41.
      int64_t number = last >= 0 ? last - static_cast<int64_t>(n - 1 - i) : -1;
      // Numbers only go up and stay within the clip; anything else comes
      // from damage and is replaced by the next number.
      if (number <= lastNumber || number >= frameLimit) number = lastNumber + 1;
      packets[first + i].number = number;
      lastNumber = number;
    }
  }

  // Decodes the page at once, places the samples by the page's granule position, trims them and
  // adds at most one chunk. Positions count sample frames, one value per channel each.
  void TakeSoundPage(ogg_page* page, std::vector<SoundChunk>* sound) {
    if (ogg_stream_pagein(&audio, page) != 0) {
      NoteDamage("damaged sound page");
      return;
    }
    const bool eos = ogg_page_eos(page) != 0;
    if (eos) soundEos = true;
    const int channels = vinfo.channels;
    std::vector<float> samples;
    if (!spare.empty()) {
      samples = std::move(spare.back());
      spare.pop_back();
      samples.clear();
    }
    int64_t produced = 0;
    for (int guard = 0; guard < kPacketGuard; ++guard) {
      ogg_packet op;
      const int r = ogg_stream_packetout(&audio, &op);
      if (r == 0) break;
      if (r < 0) {
        NoteDamage("sound data lost");
        continue;
      }
      if (op.bytes > 0 && (op.packet[0] & 1)) continue;  // a header, met again after a rewind
      if (vorbis_synthesis(&block, &op) != 0) {
        NoteDamage("sound data cannot be decoded");
        continue;
      }
      vorbis_synthesis_blockin(&dsp, &block);
      float** pcm = nullptr;
      int n;
      while ((n = vorbis_synthesis_pcmout(&dsp, &pcm)) > 0) {
        const size_t at = samples.size();
        samples.resize(at + static_cast<size_t>(n) * channels);
        float* out = samples.data() + at;
        for (int i = 0; i < n; ++i)
          for (int ch = 0; ch < channels; ++ch) *out++ = pcm[ch][i];
        // Tells the library the samples were taken; without it the loop would get the same ones
        // again.
        vorbis_synthesis_read(&dsp, n);
        produced += n;
      }
    }
    // The granule position is the sample count at the end of the page's
    // last packet; the last page of the stream may end short of what its
    // packets decode to.
    const int64_t granule = ogg_page_granulepos(page);
    int64_t start;
    int64_t keep = produced;
    // On the last page the start is known from the page before: at position 88000 with granule
    // 88100 and 1024 samples produced, 100 are kept.
    if (granule >= 0 && eos && soundPosKnown) {
      start = soundPos;
      keep = std::clamp<int64_t>(granule - start, 0, produced);
    } else if (granule >= 0) {
      // Counting backwards stays right after a reposition, when the first packet decoded gives no
      // samples: granule 5000 with 1024 produced starts at 3976.
      start = granule - produced;
    } else {
      start = soundPosKnown ? soundPos : 0;
    }
    if (granule >= 0 || soundPosKnown) {
      soundPos = start + keep;
      soundPosKnown = true;
    }
    // Two things are cut from the front: samples before time 0 and samples before the seek time. A
    // start of 3976 with soundSkipUntil 4400 drops 424, and the chunk starts at 4400.
    const int64_t dropFront = std::clamp<int64_t>(std::max(-start, soundSkipUntil - start), 0, keep);
    const int64_t frames = keep - dropFront;
    if (frames <= 0) {
      spare.push_back(std::move(samples));
      return;
    }
    if (dropFront > 0)
      samples.erase(samples.begin(), samples.begin() + static_cast<ptrdiff_t>(dropFront * channels));
    samples.resize(static_cast<size_t>(frames * channels));
    SoundChunk chunk;
    chunk.start = start + dropFront;
    chunk.frames = static_cast<int>(frames);
    chunk.samples = std::move(samples);
    sound->push_back(std::move(chunk));
  }

  // Offsets and granule positions of every video page that ends a frame,
  // read once on the first seek.
  void BuildIndex() {
    if (indexBuilt) return;
    // Set before the scan, so a failed one is not tried again; if the seek fails, the index stays
    // empty and StartOffsetFor answers 0.
    indexBuilt = true;
    if (!source->Seek(0)) return;
    // A sync state of its own leaves the main one alone, but the source's position moves;
    // Reposition seeks after this.
    ogg_sync_state scan;
    ogg_sync_init(&scan);
    uint64_t offset = 0;
    for (;;) {
      char* buffer = ogg_sync_buffer(&scan, kReadChunk);
      const size_t n = buffer ? source->Read(buffer, kReadChunk) : 0;
      if (n == 0) break;
      ogg_sync_wrote(&scan, static_cast<long>(n));
      ogg_page page;
      long r;
      // A positive result is the size of a page and a negative one the number of bytes skipped;
      // adding both keeps offset at the start of the next page.
      while ((r = ogg_sync_pageseek(&scan, &page)) != 0) {
        if (r < 0) {
          offset += static_cast<uint64_t>(-r);
          continue;
        }
        if (ogg_page_serialno(&page) == videoSerial && ogg_page_granulepos(&page) >= 0)
          index.push_back({offset, ogg_page_granulepos(&page)});
        offset += static_cast<uint64_t>(r);
      }
    }
    ogg_sync_clear(&scan);
  }

  // Where reading starts so that the keyframe the frame depends on is read
  // whole: the last page that ends before that keyframe.
  uint64_t StartOffsetFor(int64_t frame) {
    BuildIndex();
    const int shift = info.keyframe_granule_shift;
    // q is the last page whose final frame is not after the wanted one. Its keyframe may be older
    // than the one the frame itself needs, which costs decoding time but still gives the right
    // picture.
    int q = -1;
    for (size_t i = 0; i < index.size(); ++i)
      if (th_granule_frame(dec, index[i].granule) <= frame) q = static_cast<int>(i);
    if (q < 0) return 0;
    // Clearing the low bits leaves the keyframe's own granule: with a shift of 6, 389 becomes 384.
    const int64_t key = th_granule_frame(dec, (index[q].granule >> shift) << shift);
    // The keyframe's packet may begin on the page that ends the frame before it, so reading starts
    // at that page, not after it.
    int p = -1;
    for (int i = 0; i <= q; ++i)
      if (th_granule_frame(dec, index[i].granule) < key) p = i;
    return p < 0 ? 0 : index[p].offset;
  }

  // The last frame the data holds, from the last video page near its end;
  // -1 when none.
  int64_t LastFrame() {
    const uint64_t size = source->Size();
    int64_t lastGranule = -1;
    // The window from the end grows from 64 KiB to 256 KiB, 1 MiB and so on until it holds a video
    // page or reaches the start. It may open inside a page, as pageseek skips to the next whole
    // one.
    for (uint64_t window = 65536;; window *= 4) {
      const uint64_t start = size > window ? size - window : 0;
      if (!source->Seek(start)) return -1;
      ogg_sync_state scan;
      ogg_sync_init(&scan);
      uint64_t remaining = size - start;
      while (remaining > 0) {
        const long want = static_cast<long>(std::min<uint64_t>(remaining, kReadChunk));
        char* buffer = ogg_sync_buffer(&scan, want);
        const size_t n = buffer ? source->Read(buffer, static_cast<size_t>(want)) : 0;
        if (n == 0) break;
        ogg_sync_wrote(&scan, static_cast<long>(n));
        remaining -= n;
        ogg_page page;
        long r;
        while ((r = ogg_sync_pageseek(&scan, &page)) != 0) {
          if (r > 0 && ogg_page_serialno(&page) == videoSerial && ogg_page_granulepos(&page) >= 0)
            lastGranule = ogg_page_granulepos(&page);
        }
      }
      ogg_sync_clear(&scan);
      if (lastGranule >= 0 || start == 0) break;
    }
    return lastGranule >= 0 ? th_granule_frame(dec, lastGranule) : -1;
  }

  std::unique_ptr<DataSource> source;
  ogg_sync_state sync;
  uint64_t bytesRead = 0;
  bool dataDone = false;

  ogg_stream_state video{};
  bool hasVideo = false;
  int videoSerial = 0;
  th_info info;
  th_comment comment;
  th_setup_info* setup = nullptr;
  th_dec_ctx* dec = nullptr;

  ogg_stream_state audio{};
  bool hasAudio = false;
  int audioSerial = 0;
  vorbis_info vinfo;
  vorbis_comment vcomment;
  vorbis_dsp_state dsp{};
  vorbis_block block{};
  bool dspReady = false;
  bool soundOn = false;

  // Frames of the last video page, in order; [head, count) wait.
  std::vector<VideoPacket> packets;
  size_t head = 0, count = 0;
  int64_t lastNumber = -1;
  int64_t frameLimit = kMaxFrames;
  bool videoEos = false;
  bool picturesDone = false;
  // Not cleared by Reposition: NextFrame fails from then on.
  bool failed = false;
  int64_t target = 0;     // frames before it are decoded but not output
  bool seekingKey = true;  // nothing is decoded before a keyframe
  bool landing = true;

  int64_t soundPos = 0;
  bool soundPosKnown = false;
  int64_t soundSkipUntil = 0;
  bool soundEos = false;
  std::vector<std::vector<float>> spare;

  std::vector<IndexEntry> index;
  bool indexBuilt = false;
  std::string damage;
};

ClipDecoder::ClipDecoder() : codec_(std::make_unique<Codec>()) {}
ClipDecoder::~ClipDecoder() = default;

std::unique_ptr<ClipDecoder> ClipDecoder::Open(std::unique_ptr<DataSource> source,
                                               std::string* error) {
  auto fail = [error](const char* why) {
    if (error) *error = why;
    return std::unique_ptr<ClipDecoder>();
  };
  if (!source || source->Size() == 0) return fail("the file is empty");
  std::unique_ptr<ClipDecoder> d(new ClipDecoder());
  Codec& c = *d->codec_;
  c.source = std::move(source);

  int videoHeaders = 0, soundHeaders = 0;
  bool soundBroken = false;
  ogg_page page;
  while (c.ReadPage(&page)) {
    if (c.bytesRead > kHeaderReadLimit) return fail("no complete Theora headers at the start");
    const int serial = ogg_page_serialno(&page);
    if (ogg_page_bos(&page)) {
      // Every stream starts with a page of its own holding its first header.
      ogg_stream_state probe;
      ogg_stream_init(&probe, serial);
      bool kept = false;
      ogg_packet op;
      if (ogg_stream_pagein(&probe, &page) == 0 && ogg_stream_packetout(&probe, &op) == 1) {
        if (!c.hasVideo && th_decode_headerin(&c.info, &c.comment, &c.setup, &op) > 0) {
          // The copied structure takes over the probe's buffers, so only a probe that was not kept
          // is cleared.
          c.video = probe;
          c.hasVideo = kept = true;
          c.videoSerial = serial;
          videoHeaders = 1;
        } else if (!c.hasAudio && vorbis_synthesis_idheader(&op) &&
                   vorbis_synthesis_headerin(&c.vinfo, &c.vcomment, &op) == 0) {
          c.audio = probe;
          c.hasAudio = kept = true;
          c.audioSerial = serial;
          soundHeaders = 1;
        }
      }
      if (!kept) ogg_stream_clear(&probe);
      continue;
    }
    // The first pages of all streams come before any other page.
    if (!c.hasVideo) return fail("no Theora video stream");
    if (serial == c.videoSerial) {
      ogg_stream_pagein(&c.video, &page);
    } else if (c.hasAudio && serial == c.audioSerial) {
      ogg_stream_pagein(&c.audio, &page);
    }
    while (c.hasVideo && videoHeaders < 3) {
      ogg_packet op;
      const int r = ogg_stream_packetpeek(&c.video, &op);
      if (r == 0) break;
      // A frame before the last header is as bad as a broken header.
      if (r < 0 || th_decode_headerin(&c.info, &c.comment, &c.setup, &op) <= 0)
        return fail("damaged Theora headers");
      ogg_stream_packetout(&c.video, &op);
      ++videoHeaders;
    }
    while (c.hasAudio && !soundBroken && soundHeaders < 3) {
      ogg_packet op;
      const int r = ogg_stream_packetpeek(&c.audio, &op);
      if (r == 0) break;
      if (r < 0 || vorbis_synthesis_headerin(&c.vinfo, &c.vcomment, &op) != 0) {
        soundBroken = true;
        break;
      }
      ogg_stream_packetout(&c.audio, &op);
      ++soundHeaders;
    }
    // Pages read past the headers are not lost, as Reposition starts over from the beginning.
    if (videoHeaders == 3 && (!c.hasAudio || soundBroken || soundHeaders == 3)) break;
  }
  if (!c.hasVideo) return fail("no Theora video stream");
  if (videoHeaders < 3) return fail("the Theora headers are incomplete");

  const th_info& ti = c.info;
  // Checked before the decoder is allocated, as its memory grows with the frame, and so that the
  // picture cut out later lies inside the decoded frame.
  if (ti.pic_width == 0 || ti.pic_height == 0 || ti.pic_width > kMaxSide ||
      ti.pic_height > kMaxSide || uint64_t(ti.frame_width) * ti.frame_height > kMaxPixels ||
      ti.pic_x + ti.pic_width > ti.frame_width || ti.pic_y + ti.pic_height > ti.frame_height)
    return fail("unsupported picture size");
  if (ti.fps_numerator == 0 || ti.fps_denominator == 0) return fail("the clip has no frame rate");
  StreamFacts& f = d->facts_;
  switch (ti.pixel_fmt) {
    case TH_PF_420: f.layout = ChromaLayout::k420; break;
    case TH_PF_422: f.layout = ChromaLayout::k422; break;
    case TH_PF_444: f.layout = ChromaLayout::k444; break;
    default: return fail("unsupported pixel format");
  }
  c.dec = th_decode_alloc(&c.info, c.setup);
  if (!c.dec) return fail("the Theora decoder cannot start");
  th_setup_free(c.setup);
  c.setup = nullptr;
  f.pictureWidth = static_cast<int>(ti.pic_width);
  f.pictureHeight = static_cast<int>(ti.pic_height);
  f.fpsNumerator = ti.fps_numerator;
  f.fpsDenominator = ti.fps_denominator;

  if (c.hasAudio) {
    if (soundBroken || soundHeaders < 3) {
      c.NoteDamage("damaged sound headers: playing without sound");
    } else if (c.vinfo.channels < 1 || c.vinfo.channels > kMaxChannels || c.vinfo.rate < 1 ||
               c.vinfo.rate > kMaxRate) {
      c.NoteDamage("unsupported sound format: playing without sound");
    } else if (vorbis_synthesis_init(&c.dsp, &c.vinfo) == 0) {
      vorbis_block_init(&c.dsp, &c.block);
      c.dspReady = true;
      f.audioChannels = c.vinfo.channels;
      f.audioRate = static_cast<int>(c.vinfo.rate);
    }
  }

  // Needs c.dec to read granule positions, and moves the source's position, which the Reposition
  // below sets back.
  const int64_t last = c.LastFrame();
  if (last < 0) return fail("the clip holds no frames");
  const int64_t frames = std::min<int64_t>(last + 1, kMaxFrames);
  f.frameCount = static_cast<int>(frames);
  c.frameLimit = frames;
  d->Reposition(0.0);
  return d;
}

// Sound pages are ignored until this is called; without a working Vorbis decoder it changes
// nothing.
void ClipDecoder::EnableSound() { codec_->soundOn = codec_->dspReady; }
bool ClipDecoder::SoundEnabled() const { return codec_->soundOn; }

void ClipDecoder::Reposition(double seconds) {
  Codec& c = *codec_;
  const double fps = double(facts_.fpsNumerator) / facts_.fpsDenominator;
  seconds = std::max(0.0, seconds);
  // The small addition makes up for rounding: 0.29 s at 100 frames per second gives
  // 28.999999999999996, which must become frame 29.
  const double at = std::floor(seconds * fps + 1e-6);
  // Compared as a double, so a huge time is limited to the last frame before the conversion to an
  // integer.
  const int64_t frame = at >= facts_.frameCount ? facts_.frameCount - 1 : static_cast<int64_t>(at);
  // Frame 0 needs no index, so opening and restarting do not scan the file.
  const uint64_t offset = frame > 0 ? c.StartOffsetFor(frame) : 0;
  c.dataDone = !c.source->Seek(offset);
  if (c.dataDone) c.NoteDamage("cannot reposition in the data");
  // Bytes, half-built packets and decoder overlap from the old place would otherwise be joined to
  // the new data.
  ogg_sync_reset(&c.sync);
  ogg_stream_reset(&c.video);
  if (c.hasAudio) ogg_stream_reset(&c.audio);
  if (c.dspReady) vorbis_synthesis_restart(&c.dsp);
  c.head = c.count = 0;
  c.lastNumber = -1;
  c.videoEos = c.picturesDone = false;
  c.target = frame;
  c.seekingKey = true;
  c.landing = true;
  c.soundPos = 0;
  c.soundPosKnown = false;
  c.soundEos = false;
  // The exact time counts here, not that of the frame: 1.5 s at 44100 gives sample 66150.
  c.soundSkipUntil = c.dspReady ? static_cast<int64_t>(std::llround(seconds * c.vinfo.rate)) : 0;
}

ClipDecoder::Result ClipDecoder::NextFrame(uint32_t* pixels, int stride, int* number, bool* landing,
                                           std::vector<SoundChunk>* sound) {
  Codec& c = *codec_;
  if (c.failed) return Result::kFailed;
  static unsigned char empty = 0;
  for (;;) {
    if (c.head < c.count) {
      VideoPacket& p = c.packets[c.head++];
      if (c.seekingKey) {
        // Later frames build on a keyframe, so what comes before the first one is thrown away.
        if (!IsKeyframe(p)) continue;
        c.seekingKey = false;
      }
      ogg_packet op{};
      // An empty packet repeats the picture before it in Theora; it still gets a valid pointer.
      op.packet = p.bytes.empty() ? &empty : p.bytes.data();
      op.bytes = static_cast<long>(p.bytes.size());
      op.e_o_s = p.eos;
      op.granulepos = -1;
      // The three header packets come before frame 0.
      op.packetno = p.number + 3;
      const int r = th_decode_packetin(c.dec, &op, nullptr);
      th_ycbcr_buffer buffer;
      // A positive result means a repeated frame and is no failure. Pictures before the target are
      // not fetched.
      if (r < 0 || (p.number >= c.target && th_decode_ycbcr_out(c.dec, buffer) != 0)) {
        c.failed = c.picturesDone = true;
        c.damage = "frame " + std::to_string(p.number) + " cannot be decoded";
        return Result::kFailed;
      }
      // Decoded all the same, since the frames after it depend on it.
      if (p.number < c.target) continue;
      YuvImage image;
      for (int i = 0; i < 3; ++i) image.planes[i] = {buffer[i].data, buffer[i].stride};
      image.layout = facts_.layout;
      YuvToXrgb(image, static_cast<int>(c.info.pic_x), static_cast<int>(c.info.pic_y),
                facts_.pictureWidth, facts_.pictureHeight, pixels, stride);
      *number = static_cast<int>(p.number);
      *landing = c.landing;
      c.landing = false;
      return Result::kFrame;
    }
    // Tested only when no frame is waiting, so the frames of the last page still come out.
    if (c.videoEos) {
      c.picturesDone = true;
      return Result::kEnd;
    }
    ogg_page page;
    if (!c.ReadPage(&page)) {
      c.picturesDone = true;
      c.NoteDamage("the data ends before the end of the video");
      return Result::kEnd;
    }
    c.TakePage(&page, sound);
  }
}

// Returns after the first page that yields sound, at the end of the sound or of the data, or after
// 64 pages, so one call stays short. Video pages met here are discarded, so it must wait until the
// pictures are done.
void ClipDecoder::ReadSoundTail(std::vector<SoundChunk>* sound) {
  Codec& c = *codec_;
  if (!c.soundOn || c.soundEos) return;
  for (int pages = 0; pages < kTailPagesPerCall; ++pages) {
    const size_t before = sound->size();
    ogg_page page;
    if (!c.ReadPage(&page)) return;
    if (ogg_page_serialno(&page) == c.audioSerial) c.TakeSoundPage(&page, sound);
    if (c.soundEos || sound->size() > before) return;
  }
}

bool ClipDecoder::PicturesDone() const { return codec_->picturesDone; }

bool ClipDecoder::DataDone() const {
  const Codec& c = *codec_;
  return c.dataDone || c.failed || (c.picturesDone && (!c.soundOn || c.soundEos));
}

std::string ClipDecoder::TakeDamage() {
  // The swap leaves the note empty, so the next damage can be recorded.
  std::string out;
  out.swap(codec_->damage);
  return out;
}

void ClipDecoder::GiveSpare(std::vector<float> buffer) {
  // Adds a buffer only while fewer than 16 are held; further ones are freed.
  if (codec_->spare.size() < 16) codec_->spare.push_back(std::move(buffer));
}

}  // namespace platform::video
