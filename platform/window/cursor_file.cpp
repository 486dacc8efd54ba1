// Reader of ".cur" files: an icon directory whose entries carry hotspots, each
// picture a device-independent bitmap of twice its height (colour rows, then
// the one-bit AND mask), bottom row first. And of ".ani" files: a RIFF form
// of such pictures with the rates and order they show in.

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <utility>

#include "platform/window/cursor.h"

namespace platform {

namespace {

uint16_t Get16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t Get32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}

// Sizes in bytes of the fixed parts: the directory's header, one directory entry, and the smallest
// bitmap header accepted.
constexpr size_t kDirHeader = 6;
constexpr size_t kDirEntry = 16;
constexpr size_t kInfoHeader = 40;
// Bounds both sides before anything is allocated, so a picture never needs more than 256 x 256
// pixels.
constexpr int32_t kLargestSide = 256;

// Copies the reason and answers false, so a caller can report and leave in one statement.
bool Fail(std::string& error, const char* why) {
  error = why;
  return false;
}

// Bytes of one bitmap row of the given width and depth, padded to 4 bytes.
size_t RowBytes(int32_t width, int32_t bits) {
  // Rounds the bits up to whole 32-bit words: 32 one-bit pixels take 4 bytes, 33 take 8, and 10
  // pixels of 24 bits take 32.
  return ((static_cast<size_t>(width) * static_cast<size_t>(bits) + 31) / 32) * 4;
}

// A cursor file, or an icon file (no hotspots) when icons are taken.
bool DecodeIconDirectory(const uint8_t* data, size_t size, bool iconsToo, CursorImage& out, std::string& error) {
  // Every failure below returns before out is filled, so a refused file leaves an empty picture
  // rather than half of one.
  out = CursorImage();
  error.clear();
  if (!data || size < kDirHeader) return Fail(error, "file too short");
  const uint16_t type = Get16(data + 2);
  // Type 2 marks a cursor and type 1 an icon; both share the same directory form.
  if (Get16(data) != 0 || (type != 2 && !(iconsToo && type == 1))) return Fail(error, "not a cursor file");
  const uint16_t count = Get16(data + 4);
  if (count == 0) return Fail(error, "no pictures");
  // After this check every entry the count promises can be read without further tests.
  if (size < kDirHeader + static_cast<size_t>(count) * kDirEntry) return Fail(error, "directory cut short");

  // The entry nearest the usual 32 x 32 size.
  size_t best = 0;
  // Only a strictly lower score replaces the best, so the first of equals wins: 16 x 16 and 48 x
  // 48 both score 32.
  int32_t bestScore = std::numeric_limits<int32_t>::max();
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* e = data + kDirHeader + i * kDirEntry;
    // A side is stored in one byte, where 0 stands for 256.
    const int32_t w = e[0] ? e[0] : 256;
    const int32_t h = e[1] ? e[1] : 256;
    const int32_t score = std::abs(w - 32) + std::abs(h - 32);
    if (score < bestScore) {
      bestScore = score;
      best = i;
    }
  }
  const uint8_t* entry = data + kDirHeader + best * kDirEntry;
  // An icon keeps its planes and depth where a cursor has its hotspot.
  const int32_t hotX = type == 2 ? Get16(entry + 4) : 0;
  const int32_t hotY = type == 2 ? Get16(entry + 6) : 0;
  const uint32_t length = Get32(entry + 8);
  const uint32_t offset = Get32(entry + 12);
  // Compared by subtraction because offset + length could wrap in 32 bits and seem to fit. The
  // first test keeps size - offset from going below zero.
  if (offset > size || length > size - offset) return Fail(error, "picture outside the file");
  const uint8_t* pic = data + offset;
  const size_t picSize = length;
  if (picSize >= 8 && pic[0] == 0x89 && pic[1] == 'P' && pic[2] == 'N' && pic[3] == 'G')
    return Fail(error, "PNG pictures are not read");
  // The fields read next lie within these 40 bytes, so the length must be known to cover them
  // first.
  if (picSize < kInfoHeader) return Fail(error, "picture header cut short");

  const uint32_t headerSize = Get32(pic);
  const int32_t width = static_cast<int32_t>(Get32(pic + 4));
  const int32_t doubleHeight = static_cast<int32_t>(Get32(pic + 8));
  const uint16_t bits = Get16(pic + 14);
  const uint32_t compression = Get32(pic + 16);
  uint32_t colours = Get32(pic + 32);
  // A longer header is accepted; the palette or pixels are then looked for after its stated size.
  if (headerSize < kInfoHeader || headerSize > picSize) return Fail(error, "bad picture header");
  if (compression != 0) return Fail(error, "compressed pictures are not read");
  // A negative height, which bitmaps use for top-down rows, is refused here, so the row order
  // below is always bottom first.
  if (width <= 0 || width > kLargestSide || doubleHeight <= 0 || doubleHeight > 2 * kLargestSide)
    return Fail(error, "bad picture size");
  // The stored height counts colour and mask rows together: 64 means a picture 32 high. A stored
  // height of 1 halves to 0, which the next check catches.
  const int32_t height = doubleHeight / 2;
  if (height <= 0) return Fail(error, "bad picture size");
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return Fail(error, "unsupported colour depth");

  size_t pos = headerSize;
  std::vector<uint32_t> palette;
  if (bits <= 8) {
    const uint32_t most = 1u << bits;
    // A count of 0 means the full palette, 16 entries at 4 bits. Limiting the count to what the
    // depth can index also keeps the byte size below small.
    if (colours == 0 || colours > most) colours = most;
    if (pos + colours * 4 > picSize) return Fail(error, "palette cut short");
    palette.resize(colours);
    for (uint32_t i = 0; i < colours; ++i) {
      const uint8_t* c = pic + pos + i * 4;
      // Entries are stored blue, green, red and a spare byte. The spare byte is ignored and the
      // colour made opaque.
      palette[i] = 0xFF000000u | (static_cast<uint32_t>(c[2]) << 16) | (static_cast<uint32_t>(c[1]) << 8) | c[0];
    }
    pos += colours * 4;
  }
  const size_t colourRow = RowBytes(width, bits);
  const size_t maskRow = RowBytes(width, 1);
  const size_t colourBytes = colourRow * static_cast<size_t>(height);
  // The mask may be missing or cut short; the picture is then read as if nothing were masked.
  // Missing colour rows, in contrast, are an error.
  const bool hasMask = pos + colourBytes + maskRow * static_cast<size_t>(height) <= picSize;
  if (pos + colourBytes > picSize) return Fail(error, "pixels cut short");
  const uint8_t* colourData = pic + pos;
  const uint8_t* maskData = hasMask ? colourData + colourBytes : nullptr;

  out.width = width;
  out.height = height;
  // A hotspot outside the picture falls back to 0, each axis on its own.
  out.hotX = hotX < width ? hotX : 0;
  out.hotY = hotY < height ? hotY : 0;
  out.pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
  bool anyAlpha = false;
  for (int32_t y = 0; y < height; ++y) {
    // Bitmaps store the bottom row first.
    const uint8_t* row = colourData + colourRow * static_cast<size_t>(height - 1 - y);
    const uint8_t* mrow = maskData ? maskData + maskRow * static_cast<size_t>(height - 1 - y) : nullptr;
    for (int32_t x = 0; x < width; ++x) {
      uint32_t argb = 0;
      switch (bits) {
        case 32: {
          const uint8_t* p = row + x * 4;
          argb = (static_cast<uint32_t>(p[3]) << 24) | (static_cast<uint32_t>(p[2]) << 16) |
                 (static_cast<uint32_t>(p[1]) << 8) | p[0];
          // Remembers whether the alpha channel is used at all, which can only be settled once the
          // last pixel has been read.
          if (p[3]) anyAlpha = true;
          break;
        }
        case 24: {
          const uint8_t* p = row + x * 3;
          argb = 0xFF000000u | (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[1]) << 8) | p[0];
          break;
        }
        default: {
          const int32_t perByte = 8 / bits;
          const uint8_t byte = row[x / perByte];
          // The leftmost pixel sits in the highest bits. At 4 bits, x = 2 reads byte 1 with a
          // shift of 4, and x = 3 reads the same byte with a shift of 0.
          const int32_t shift = (perByte - 1 - x % perByte) * bits;
          const uint32_t index = (byte >> shift) & ((1u << bits) - 1);
          // A palette may be shorter than the depth allows; an index past its end becomes opaque
          // black instead of reading outside it.
          argb = index < palette.size() ? palette[index] : 0xFF000000u;
          break;
        }
      }
      // A set mask bit means transparent, highest bit first. At 32 bits the picture's own alpha
      // decides instead, unless the pass below finds it unused.
      const bool masked = mrow && ((mrow[x / 8] >> (7 - x % 8)) & 1);
      out.pixels[static_cast<size_t>(y) * width + x] = argb;
      if (bits != 32 && masked) out.pixels[static_cast<size_t>(y) * width + x] = 0;
    }
  }
  // A 32-bit picture without any alpha is opaque where its mask allows.
  if (bits == 32 && !anyAlpha) {
    // Needs a second pass because anyAlpha is known only now. Without it, a picture whose alpha
    // bytes are all 0 would be wholly invisible.
    for (int32_t y = 0; y < height; ++y) {
      const uint8_t* mrow = maskData ? maskData + maskRow * static_cast<size_t>(height - 1 - y) : nullptr;
      for (int32_t x = 0; x < width; ++x) {
        uint32_t& p = out.pixels[static_cast<size_t>(y) * width + x];
        const bool masked = mrow && ((mrow[x / 8] >> (7 - x % 8)) & 1);
        p = masked ? 0 : (p | 0xFF000000u);
      }
    }
  }
  return true;
}

constexpr uint32_t kAniIcons = 1;  // the frames are icon or cursor files
constexpr uint32_t kMostFrames = 1024;
constexpr uint32_t kMostSteps = 4096;

// One RIFF chunk in a block of chunks.
struct RiffChunk {
  // Four characters with no terminating zero, so compare them with IsId and not as a C string.
  char id[4];
  // Points into the caller's bytes; a chunk is good only as long as that buffer.
  const uint8_t* data;
  uint32_t size;
};

// Splits a block into its chunks (each padded to an even length); false
// when a chunk runs past the block.
bool ReadChunks(const uint8_t* data, size_t size, std::vector<RiffChunk>& chunks) {
  size_t pos = 0;
  // Fewer than 8 bytes left cannot hold a chunk header and are ignored. This condition also keeps
  // the subtraction in the size check from wrapping.
  while (pos + 8 <= size) {
    RiffChunk c;
    std::memcpy(c.id, data + pos, 4);
    c.size = Get32(data + pos + 4);
    if (c.size > size - pos - 8) return false;
    c.data = data + pos + 8;
    chunks.push_back(c);
    // The stored size leaves out the padding byte: a chunk of 5 bytes moves on by 8 + 5 + 1 = 14.
    // If the last chunk lacks its padding, pos ends one past the block and the loop stops.
    pos += 8 + static_cast<size_t>(c.size) + (c.size & 1);
  }
  return true;
}

bool IsId(const char* id, const char* want) { return std::memcmp(id, want, 4) == 0; }

// Checks all counts and chunk lengths before decoding pictures. It may leave out partly filled on
// failure; DecodeAnimatedCursorFile clears it then.
bool DecodeAni(const uint8_t* data, size_t size, AnimatedCursorImage& out, std::string& error) {
  if (!data || size < 12) return Fail(error, "file too short");
  if (std::memcmp(data, "RIFF", 4) != 0) return Fail(error, "not a RIFF file");
  if (std::memcmp(data + 8, "ACON", 4) != 0) return Fail(error, "not an animated cursor");
  const uint32_t formSize = Get32(data + 4);
  // The form size counts from byte 8 and so includes the four bytes of "ACON"; the chunks start at
  // byte 12 and take formSize - 4. Bytes after the form are ignored.
  if (formSize < 4 || formSize > size - 8) return Fail(error, "chunk outside the file");
  std::vector<RiffChunk> chunks;
  if (!ReadChunks(data + 12, formSize - 4, chunks)) return Fail(error, "chunk outside the file");

  const RiffChunk* header = nullptr;
  const RiffChunk* rates = nullptr;
  const RiffChunk* sequence = nullptr;
  std::vector<RiffChunk> icons;
  for (const RiffChunk& c : chunks) {
    // The first chunk of each kind wins and unknown ones are skipped. The pointers refer to
    // elements of chunks, which must not grow while they are in use.
    if (IsId(c.id, "anih") && !header) header = &c;
    else if (IsId(c.id, "rate") && !rates) rates = &c;
    else if (IsId(c.id, "seq ") && !sequence) sequence = &c;
    else if (IsId(c.id, "LIST") && c.size >= 4 && std::memcmp(c.data, "fram", 4) == 0) {
      // Pictures are gathered in file order, across several "fram" lists if there are any; that
      // order gives the frame numbers.
      std::vector<RiffChunk> list;
      if (!ReadChunks(c.data + 4, c.size - 4, list)) return Fail(error, "chunk outside the file");
      for (const RiffChunk& f : list)
        if (IsId(f.id, "icon")) icons.push_back(f);
    }
  }
  if (!header) return Fail(error, "no animation header");
  if (header->size < 36) return Fail(error, "animation header cut short");
  const uint32_t frameCount = Get32(header->data + 4);
  const uint32_t stepCount = Get32(header->data + 8);
  const uint32_t defaultRate = Get32(header->data + 28);
  const uint32_t flags = Get32(header->data + 32);
  if (!(flags & kAniIcons)) return Fail(error, "frames are not icons");
  if (frameCount == 0 || icons.empty()) return Fail(error, "no frames");
  // These limits also bound steps, so steps * 4 below is at most 16384 and cannot overflow.
  if (frameCount > kMostFrames || stepCount > kMostSteps) return Fail(error, "too many frames");
  // From here on an index below frameCount is also a valid index into icons.
  if (icons.size() != frameCount) return Fail(error, "frame count differs from the header");

  // Without a sequence every frame is one step, in order.
  const uint32_t steps = sequence ? stepCount : frameCount;
  if (!sequence && stepCount != frameCount) return Fail(error, "step count differs from the frames");
  if (steps == 0) return Fail(error, "no frames");
  if (rates && rates->size < steps * 4) return Fail(error, "rates cut short");
  if (sequence && sequence->size < steps * 4) return Fail(error, "sequence cut short");
  out.sequence.resize(steps);
  out.jiffies.resize(steps);
  for (uint32_t i = 0; i < steps; ++i) {
    out.sequence[i] = sequence ? Get32(sequence->data + i * 4) : i;
    // Checked here so that a step can index the frames directly later. Three frames may well have
    // four steps, such as 0, 1, 2, 1.
    if (out.sequence[i] >= frameCount) return Fail(error, "sequence names a missing frame");
    // A "rate" chunk gives each step its own time; otherwise all steps share the header's.
    const uint32_t rate = rates ? Get32(rates->data + i * 4) : defaultRate;
    // A step of no time would never let the next one show.
    out.jiffies[i] = rate == 0 ? 1 : rate;
  }
  out.frames.resize(frameCount);
  for (uint32_t i = 0; i < frameCount; ++i) {
    std::string why;
    // Icons are allowed here and get the hotspot 0, 0. One bad frame refuses the whole animation,
    // and the reason names its index.
    if (!DecodeIconDirectory(icons[i].data, icons[i].size, true, out.frames[i], why))
      return Fail(error, ("frame " + std::to_string(i) + ": " + why).c_str());
  }
  return true;
}

}  // namespace

bool DecodeCursorFile(const uint8_t* data, size_t size, CursorImage& out, std::string& error) {
  // Plain cursor files must be of the cursor type; an icon file is refused.
  return DecodeIconDirectory(data, size, false, out, error);
}

bool DecodeAnimatedCursorFile(const uint8_t* data, size_t size, AnimatedCursorImage& out, std::string& error) {
  out = AnimatedCursorImage();
  error.clear();
  if (DecodeAni(data, size, out, error)) return true;
  out = AnimatedCursorImage();
  return false;
}

// Makes the times fit the steps: missing ones become 1, surplus ones are dropped and zeros are
// raised to 1. Times of 6, 0 and 12 for three steps give a round of 19 jiffies, about 0.32 s.
CursorAnimation::CursorAnimation(std::vector<uint32_t> sequence, std::vector<uint32_t> jiffies)
    : sequence_(std::move(sequence)), jiffies_(std::move(jiffies)) {
  jiffies_.resize(sequence_.size(), 1);
  for (uint32_t& j : jiffies_) {
    if (j == 0) j = 1;
    cycle_ += j / 60.0;
  }
}

bool CursorAnimation::Advance(double seconds) {
  // Written as a negated comparison so that a NaN is refused as well as zero and negative times.
  if (sequence_.size() < 2 || !(seconds > 0.0)) return false;
  into_ += seconds;
  // Whole rounds change nothing: a long pause costs no more than a short one.
  if (into_ >= cycle_) into_ = std::fmod(into_, cycle_);
  const size_t before = step_;
  for (;;) {
    // With two steps of 6 jiffies, standing 0.05 s into step 0 and moving on 0.3 s gives 0.35, cut
    // to 0.15 by the round of 0.2; the loop takes off 0.1 and stops 0.05 s into step 1.
    const double length = jiffies_[step_] / 60.0;
    if (into_ < length) break;
    into_ -= length;
    step_ = (step_ + 1) % sequence_.size();
  }
  // Compares steps, not frames: coming back round to the same step answers false, while a new step
  // showing the same frame answers true.
  return step_ != before;
}

}  // namespace platform
