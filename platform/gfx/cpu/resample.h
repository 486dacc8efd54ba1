#pragma once
// Scaling packed 0xAARRGGBB pictures on the processor, for the copy and
// load filters.

#include <cstdint>
#include <vector>

namespace platform::gfx::cpu {

enum class ResampleFilter { kNone, kPoint, kLinear, kBox };

// Scales `source` (sw x sh) to dw x dh. kNone copies the overlapping
// top-left part and leaves the rest transparent black; kBox averages 2x2
// blocks when halving exactly and is linear otherwise.
std::vector<uint32_t> Resample(const uint32_t* source, uint32_t sw, uint32_t sh, uint32_t dw, uint32_t dh,
                               ResampleFilter filter);

}  // namespace platform::gfx::cpu
