#pragma once
// The readers and writers behind image_file.h, one per file kind. Readers
// fill an ImageRecord and answer false with `why` set (the dispatcher logs
// it); `infoOnly` stops after the header.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/gfx/image/image_file.h"

namespace platform::gfx::image {

// Largest number of pixels a reader allocates for one picture.
constexpr uint64_t kMaxImagePixels = 64ull * 1024 * 1024;

bool ReadPng(const uint8_t* data, size_t size, bool infoOnly, ImageRecord* out, std::string* why);
bool ReadJpeg(const uint8_t* data, size_t size, bool infoOnly, ImageRecord* out, std::string* why);
bool ReadDds(const uint8_t* data, size_t size, bool infoOnly, const DecodeOptions& options, ImageRecord* out,
             std::string* why);
bool ReadTga(const uint8_t* data, size_t size, bool infoOnly, ImageRecord* out, std::string* why);
bool ReadBmp(const uint8_t* data, size_t size, bool infoOnly, ImageRecord* out, std::string* why);

bool WritePng(const uint8_t* pixels, uint32_t width, uint32_t height, uint32_t pitch, bool keepAlpha,
              std::vector<uint8_t>* out, std::string* why);
bool WriteJpeg(const uint8_t* pixels, uint32_t width, uint32_t height, uint32_t pitch, int quality,
               std::vector<uint8_t>* out, std::string* why);
bool WriteDds(const uint8_t* pixels, uint32_t width, uint32_t height, uint32_t pitch, bool keepAlpha,
              std::vector<uint8_t>* out);
bool WriteTga(const uint8_t* pixels, uint32_t width, uint32_t height, uint32_t pitch, bool keepAlpha,
              std::vector<uint8_t>* out);
bool WriteBmp(const uint8_t* pixels, uint32_t width, uint32_t height, uint32_t pitch, bool keepAlpha,
              std::vector<uint8_t>* out);

// Checks a width and height against the limits; false with `why` set.
bool CheckDimensions(uint64_t width, uint64_t height, std::string* why);
// A record of one packed 32-bit level of the size (bytes zeroed).
void MakeArgbLevel(ImageRecord* out, uint32_t width, uint32_t height);

// Little-endian reads; callers check bounds first.
inline uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
inline uint32_t Le32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}
inline void PutLe16(std::vector<uint8_t>* v, uint32_t x) {
  v->push_back(static_cast<uint8_t>(x));
  v->push_back(static_cast<uint8_t>(x >> 8));
}
inline void PutLe32(std::vector<uint8_t>* v, uint32_t x) {
  PutLe16(v, x & 0xFFFF);
  PutLe16(v, x >> 16);
}

}  // namespace platform::gfx::image
