#pragma once
// The picture key of a render cache: a 64-bit FNV-1a hash folded over the
// fields that decide what a widget draws, so a tick can tell whether the
// picture its cache holds is still the one it would draw.

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace ui {

inline void PictureKeyAddBytes(uint64_t& key, const void* bytes, size_t count) {
  if (key == 0) key = 0xCBF29CE484222325ull;
  const auto* p = static_cast<const unsigned char*>(bytes);
  for (size_t i = 0; i < count; ++i) key = (key ^ p[i]) * 0x100000001B3ull;
}

// Scalars and pointers, each folded by value.
template <typename... T>
void PictureKeyAdd(uint64_t& key, const T&... values) {
  static_assert((std::is_scalar_v<T> && ...), "only scalars and pointers");
  (PictureKeyAddBytes(key, &values, sizeof(T)), ...);
}

}  // namespace ui
