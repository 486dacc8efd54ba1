#pragma once
// The one PNG writer of the project's tools: 0xAARRGGBB pixels, row by row,
// its folder made when missing.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/gfx/image/image_file.h"

namespace tools {

inline bool WritePng(const std::filesystem::path& path, const std::vector<uint32_t>& pixels, uint32_t width,
                     uint32_t height) {
  std::vector<uint8_t> png;
  if (!platform::gfx::EncodePng(pixels.data(), width, height, width * 4, true, &png)) return false;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  return static_cast<bool>(out);
}

}  // namespace tools
