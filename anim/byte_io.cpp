#include "anim/byte_io.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <random>
#include <system_error>

namespace bones::detail {

bool WriteWholeFile(const std::string& path, const uint8_t* bytes, uint32_t size) {
  MakeParentFolder(path);
  // Two copies of the game may write the same pack at once: each writes a
  // name of its own, and the last rename wins with a complete file.
  static std::atomic<uint32_t> counter{0};
  const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
  const std::string temp = path + "." + std::to_string(std::random_device{}()) + "." + std::to_string(stamp) + "." +
                           std::to_string(counter++) + ".part";
  util::FileIO file;
  bool ok = file.Open(temp, util::AbstractFile::kWrite | util::AbstractFile::kBinary) &&
            (size == 0 || file.Write(bytes, size));
  file.Close();
  std::error_code ec;
  if (ok) std::filesystem::rename(temp, path, ec);
  if (!ok || ec) {
    std::filesystem::remove(temp, ec);
    return false;
  }
  return true;
}

}  // namespace bones::detail
