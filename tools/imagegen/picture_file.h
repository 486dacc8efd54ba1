#pragma once
// The one writer of the image tool's pictures: 0xAARRGGBB pixels, row by
// row, as a PNG file, its folder made when missing.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/gfx/image/image_file.h"

namespace imagegen {

inline bool Write(const std::filesystem::path& path, const std::vector<uint32_t>& pixels, uint32_t width,
                  uint32_t height) {
  std::vector<uint8_t> png;
  if (!platform::gfx::EncodePng(pixels.data(), width, height, width * 4, true, &png)) return false;
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  return static_cast<bool>(out);
}

// The pictures of the demo puzzle boards, under images/puzzle/.
bool WritePuzzlePictures(const std::filesystem::path& data);
// The weather effects' smoke and lightning pictures, under effects/.
bool WriteWeatherPictures(const std::filesystem::path& data);

// The sample rooms' pictures under rooms/<room>/ and their scene files
// rooms/<room>.lua.
bool WriteRoomPictures(const std::filesystem::path& data);

}  // namespace imagegen
