#pragma once
// Image files in memory: PNG, JPEG, DDS, TGA and BMP read into one record;
// PNG, JPEG, BMP, TGA and DDS written from 32-bit pixels. Readers of damaged
// or hostile bytes log one line and answer false; they never crash.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/gfx/types.h"

namespace platform::gfx {

// File kinds, numbered as the original image library numbered them.
enum class ImageFileFormat : uint32_t {
  kBmp = 0,
  kJpg = 1,
  kTga = 2,
  kPng = 3,
  kDds = 4,
  kUnknown = 0xFFFFFFFFu,
};

// Largest width or height a reader accepts; larger headers are refused
// before anything is allocated.
constexpr uint32_t kMaxImageDimension = 16384;

// One decoded image. Pixels are 32-bit 0xAARRGGBB (bytes B, G, R, A), rows
// top-down and packed, unless the format is DXT1/3/5 (kept as 4x4 blocks).
struct ImageRecord {
  uint32_t width = 0;
  uint32_t height = 0;
  // The format of the file's pixels, as callers see it: A8R8G8B8 (21) when
  // the file has alpha, X8R8G8B8 (22) when it has none (JPEG always), DXTn
  // for compressed DDS files, the DDS's own layout for uncompressed DDS
  // files (R5G6B5, A1R5G5B5, A4R4G4B4, R8G8B8, ...).
  Format sourceFormat = Format::kUnknown;
  // The format of `levels`: A8R8G8B8, X8R8G8B8 (alpha bytes 0xFF) or DXTn.
  Format pixelFormat = Format::kUnknown;
  uint32_t mipLevels = 1;  // levels in the file (DDS may hold more than one)
  bool cube = false;        // DDS cube map: `faces` holds six faces
  ImageFileFormat fileFormat = ImageFileFormat::kUnknown;

  struct Level {
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t pitch = 0;  // bytes per row (per row of blocks for DXT)
    std::vector<uint8_t> bytes;
  };
  // levels[i] of face 0; for cube maps faces[f][i] (faces[0] == levels).
  std::vector<Level> levels;
  std::vector<std::vector<Level>> faces;
};

struct DecodeOptions {
  // Keep DXT blocks compressed (the device can draw them); otherwise they
  // are decoded to A8R8G8B8.
  bool keepCompressed = true;
  // Read every mip level a DDS file holds; otherwise level 0 only
  // (mipLevels still reports the file's count).
  bool allLevels = false;
  // The name logged with a failure.
  const char* name = nullptr;
  // No line is logged for a failure: the caller reports it (or reads the
  // bytes again where their failure is reported).
  bool quiet = false;
};

// The kind of image the bytes hold, by their first bytes (TGA, which has no
// signature, is answered only when the header is plausible).
ImageFileFormat DetectImageFormat(const void* data, size_t size);
// The kind for a file name's extension ("png", "jpg", "jpeg", "dds", "tga",
// "bmp", any case), kUnknown otherwise.
ImageFileFormat ImageFormatFromName(const std::string& name);
// The kind a save names by its bare extension ("tga", "JPG", ...); PNG for
// anything else, which is what saved images default to.
ImageFileFormat SaveFormatFromExtension(const std::string& extension);

// Decodes any of the five kinds, chosen by content. False (with a log line)
// for unknown or damaged bytes.
bool DecodeImage(const void* data, size_t size, ImageRecord* out, const DecodeOptions& options = {});

// Only the header: width, height, formats, levels, cube flag; no pixels.
bool ReadImageInfo(const void* data, size_t size, ImageRecord* out);

// The DDS cube test callers make before choosing the cube loader: "DDS "
// magic and bit 0x200 of the 32-bit value at byte offset 112.
bool IsDdsCubeMap(const void* data, size_t size);

// Encodes 32-bit 0xAARRGGBB pixels (rows `pitch` bytes apart, top-down).
// keepAlpha false writes no alpha channel (PNG RGB, TGA/BMP 24-bit).
// JPEG never has alpha; quality 1..100.
bool EncodePng(const void* pixels, uint32_t width, uint32_t height, uint32_t pitch, bool keepAlpha,
               std::vector<uint8_t>* out);
bool EncodeJpeg(const void* pixels, uint32_t width, uint32_t height, uint32_t pitch, int quality,
                std::vector<uint8_t>* out);
bool EncodeBmp(const void* pixels, uint32_t width, uint32_t height, uint32_t pitch, bool keepAlpha,
               std::vector<uint8_t>* out);
bool EncodeTga(const void* pixels, uint32_t width, uint32_t height, uint32_t pitch, bool keepAlpha,
               std::vector<uint8_t>* out);
// An uncompressed A8R8G8B8 (or X8R8G8B8) DDS, one level.
bool EncodeDds(const void* pixels, uint32_t width, uint32_t height, uint32_t pitch, bool keepAlpha,
               std::vector<uint8_t>* out);
// Any of the five by format; JPEG at quality 90.
bool EncodeImage(ImageFileFormat format, const void* pixels, uint32_t width, uint32_t height, uint32_t pitch,
                 bool keepAlpha, std::vector<uint8_t>* out);

// Writes bytes to a file (replacing it); false with a log line on failure.
bool WriteImageBytes(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace platform::gfx
