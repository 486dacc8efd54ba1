#pragma once
// Builds the little-endian byte layouts of the animation files by hand, so
// the tests compare the writers against layouts they did not produce.

#include <cstdint>
#include <cstring>
#include <string>

namespace anim_test {

struct Bytes {
  std::string s;
  Bytes& U32(uint32_t v) {
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    return *this;
  }
  Bytes& I32(int32_t v) { return U32(static_cast<uint32_t>(v)); }
  Bytes& I16(int16_t v) {
    const uint16_t u = static_cast<uint16_t>(v);
    s.push_back(static_cast<char>(u & 0xFF));
    s.push_back(static_cast<char>(u >> 8));
    return *this;
  }
  Bytes& U8(uint8_t v) {
    s.push_back(static_cast<char>(v));
    return *this;
  }
  Bytes& F32(float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, 4);
    return U32(bits);
  }
  // The text, then zeros up to the field size.
  Bytes& Text(const std::string& text, size_t field) {
    s += text;
    s.append(field - text.size(), '\0');
    return *this;
  }
  Bytes& Raw(const std::string& bytes) {
    s += bytes;
    return *this;
  }
};

}  // namespace anim_test
