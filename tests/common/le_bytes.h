#pragma once
// Little-endian values written into byte strings that tests build or damage.

#include <cstddef>
#include <cstdint>
#include <string>

namespace testing_util {

inline void PutU32(std::string& bytes, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

}  // namespace testing_util
