#pragma once
// The smallest target a pointer hits, in pixels: an object smaller than
// this on either axis is hit as if it were this large about its centre.
// 0 (the default) hits every object as it is. Touch screens raise it.

#include <cstdint>

namespace ui {

inline int32_t minHitSize = 0;

}  // namespace ui
