#pragma once
// Cursor files made by the tests: ".cur" pictures and ".ani" animations of
// them, written byte by byte as the formats lay them out.

#include <cstdint>
#include <string>
#include <vector>

namespace testing_util {

inline void Put16(std::vector<uint8_t>& b, uint32_t v) {
  b.push_back(static_cast<uint8_t>(v));
  b.push_back(static_cast<uint8_t>(v >> 8));
}
inline void Put32(std::vector<uint8_t>& b, uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}

// A cursor file of one picture: w x h at the given depth, rows given top to
// bottom as palette indices (depth <= 8) or 0xAARRGGBB values, and the AND
// mask as one flag per pixel (true = transparent).
inline std::vector<uint8_t> MakeCursor(int32_t w, int32_t h, uint16_t bits, int32_t hotX, int32_t hotY,
                                const std::vector<uint32_t>& pixels, const std::vector<bool>& mask,
                                const std::vector<uint32_t>& palette = {}) {
  std::vector<uint8_t> dib;
  Put32(dib, 40);
  Put32(dib, static_cast<uint32_t>(w));
  Put32(dib, static_cast<uint32_t>(h * 2));
  Put16(dib, 1);
  Put16(dib, bits);
  Put32(dib, 0);
  Put32(dib, 0);
  Put32(dib, 0);
  Put32(dib, 0);
  Put32(dib, static_cast<uint32_t>(palette.size()));
  Put32(dib, 0);
  for (uint32_t c : palette) Put32(dib, c & 0x00FFFFFF);
  const size_t row = ((static_cast<size_t>(w) * bits + 31) / 32) * 4;
  for (int32_t y = h - 1; y >= 0; --y) {
    std::vector<uint8_t> r(row, 0);
    for (int32_t x = 0; x < w; ++x) {
      const uint32_t p = pixels[static_cast<size_t>(y * w + x)];
      if (bits == 32) {
        r[x * 4] = p & 0xFF;
        r[x * 4 + 1] = (p >> 8) & 0xFF;
        r[x * 4 + 2] = (p >> 16) & 0xFF;
        r[x * 4 + 3] = p >> 24;
      } else if (bits == 24) {
        r[x * 3] = p & 0xFF;
        r[x * 3 + 1] = (p >> 8) & 0xFF;
        r[x * 3 + 2] = (p >> 16) & 0xFF;
      } else {
        const int perByte = 8 / bits;
        r[x / perByte] |= static_cast<uint8_t>(p << ((perByte - 1 - x % perByte) * bits));
      }
    }
    dib.insert(dib.end(), r.begin(), r.end());
  }
  const size_t maskRow = ((static_cast<size_t>(w) + 31) / 32) * 4;
  for (int32_t y = h - 1; y >= 0; --y) {
    std::vector<uint8_t> r(maskRow, 0);
    for (int32_t x = 0; x < w; ++x)
      if (mask[static_cast<size_t>(y * w + x)]) r[x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
    dib.insert(dib.end(), r.begin(), r.end());
  }
  std::vector<uint8_t> file;
  Put16(file, 0);
  Put16(file, 2);
  Put16(file, 1);
  file.push_back(static_cast<uint8_t>(w));
  file.push_back(static_cast<uint8_t>(h));
  file.push_back(0);
  file.push_back(0);
  Put16(file, static_cast<uint32_t>(hotX));
  Put16(file, static_cast<uint32_t>(hotY));
  Put32(file, static_cast<uint32_t>(dib.size()));
  Put32(file, 22);
  file.insert(file.end(), dib.begin(), dib.end());
  return file;
}

// The same picture as an icon (type 1): no hotspot, planes and depth in its
// place.
inline std::vector<uint8_t> MakeIcon(int32_t w, int32_t h, uint32_t argb) {
  std::vector<uint8_t> bytes = MakeCursor(w, h, 32, 0, 0, std::vector<uint32_t>(static_cast<size_t>(w * h), argb),
                                          std::vector<bool>(static_cast<size_t>(w * h), false));
  bytes[2] = 1;
  bytes[10] = 1;  // planes
  bytes[11] = 0;
  bytes[12] = 32;  // bits per pixel
  bytes[13] = 0;
  return bytes;
}

// One RIFF chunk: its four-letter id, its size and its bytes, padded to an
// even length.
inline std::vector<uint8_t> Chunk(const char* id, const std::vector<uint8_t>& data) {
  std::vector<uint8_t> out(id, id + 4);
  Put32(out, static_cast<uint32_t>(data.size()));
  out.insert(out.end(), data.begin(), data.end());
  if (data.size() % 2) out.push_back(0);
  return out;
}

inline std::vector<uint8_t> Words(const std::vector<uint32_t>& words) {
  std::vector<uint8_t> out;
  for (uint32_t w : words) Put32(out, w);
  return out;
}

// The animation header: frame count, step count, default rate in jiffies
// (1/60 s) and flags (1: frames are icon files, 2: a sequence is given).
inline std::vector<uint8_t> AniHeader(uint32_t frames, uint32_t steps, uint32_t rate, uint32_t flags) {
  return Words({36, frames, steps, 0, 0, 0, 0, rate, flags});
}

// An ".ani" file: the header, optional rates and sequence, then the frames.
inline std::vector<uint8_t> MakeAni(const std::vector<uint8_t>& header, const std::vector<std::vector<uint8_t>>& frames,
                                    const std::vector<uint32_t>& rates = {}, const std::vector<uint32_t>& sequence = {}) {
  std::vector<uint8_t> body = {'A', 'C', 'O', 'N'};
  auto add = [&body](const std::vector<uint8_t>& c) { body.insert(body.end(), c.begin(), c.end()); };
  add(Chunk("LIST", {'I', 'N', 'F', 'O', 'I', 'N', 'A', 'M', 3, 0, 0, 0, 'a', 'b', 0, 0}));
  add(Chunk("anih", header));
  if (!rates.empty()) add(Chunk("rate", Words(rates)));
  if (!sequence.empty()) add(Chunk("seq ", Words(sequence)));
  std::vector<uint8_t> list = {'f', 'r', 'a', 'm'};
  for (const std::vector<uint8_t>& f : frames) {
    const std::vector<uint8_t> c = Chunk("icon", f);
    list.insert(list.end(), c.begin(), c.end());
  }
  add(Chunk("LIST", list));
  return Chunk("RIFF", body);
}

}  // namespace testing_util
