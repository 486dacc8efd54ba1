#pragma once
// The opaque colours (0xAARRGGBB) of the board's debug outlines.

#include <cstdint>

namespace puzzle {

inline constexpr uint32_t kDebugWhite = 0xFFFFFFFFu;
inline constexpr uint32_t kDebugYellow = 0xFFFFFF00u;
inline constexpr uint32_t kDebugGreen = 0xFF00FF00u;
inline constexpr uint32_t kDebugRed = 0xFFFF0000u;
inline constexpr uint32_t kDebugDarkGrey = 0xFF323232u;

}  // namespace puzzle
