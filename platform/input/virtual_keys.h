#pragma once
// The key codes the engine works in: the Windows virtual-key numbers, kept
// because the data (console key, debug keys, configuration) names keys by
// them. Letters are their upper-case character, digits their character.

#include <cstdint>

namespace platform::vk {

constexpr int32_t kBack = 8;
constexpr int32_t kTab = 9;
constexpr int32_t kClear = 12;
constexpr int32_t kReturn = 13;
constexpr int32_t kShift = 16;
constexpr int32_t kControl = 17;
constexpr int32_t kMenu = 18;  // Alt
constexpr int32_t kPause = 19;
constexpr int32_t kCapital = 20;
constexpr int32_t kEscape = 27;
constexpr int32_t kSpace = 32;
constexpr int32_t kPrior = 33;  // Page Up
constexpr int32_t kNext = 34;   // Page Down
constexpr int32_t kEnd = 35;
constexpr int32_t kHome = 36;
constexpr int32_t kLeft = 37;
constexpr int32_t kUp = 38;
constexpr int32_t kRight = 39;
constexpr int32_t kDown = 40;
constexpr int32_t kSnapshot = 44;  // Print Screen
constexpr int32_t kInsert = 45;
constexpr int32_t kDelete = 46;
constexpr int32_t k0 = 48;  // '0'..'9' are 48..57
constexpr int32_t kA = 65;  // 'A'..'Z' are 65..90
constexpr int32_t kLWin = 91;
constexpr int32_t kRWin = 92;
constexpr int32_t kApps = 93;
constexpr int32_t kNumpad0 = 96;  // 96..105
constexpr int32_t kMultiply = 106;
constexpr int32_t kAdd = 107;
constexpr int32_t kSubtract = 109;
constexpr int32_t kDecimal = 110;
constexpr int32_t kDivide = 111;
constexpr int32_t kF1 = 112;  // F1..F24 are 112..135
constexpr int32_t kF4 = 115;
constexpr int32_t kF10 = 121;
constexpr int32_t kF11 = 122;
constexpr int32_t kNumLock = 144;
constexpr int32_t kScroll = 145;
constexpr int32_t kOem1 = 186;       // ;:
constexpr int32_t kOemPlus = 187;    // =+
constexpr int32_t kOemComma = 188;   // ,<
constexpr int32_t kOemMinus = 189;   // -_
constexpr int32_t kOemPeriod = 190;  // .>
constexpr int32_t kOem2 = 191;       // /?
constexpr int32_t kOem3 = 192;       // `~
constexpr int32_t kOem4 = 219;       // [{
constexpr int32_t kOem5 = 220;       // backslash |
constexpr int32_t kOem6 = 221;       // ]}
constexpr int32_t kOem7 = 222;       // '"
constexpr int32_t kOem102 = 226;     // the extra key beside left Shift

}  // namespace platform::vk
