#pragma once
// Decoding of the 4x4-block compressed formats DXT1 to DXT5 to 32-bit
// 0xAARRGGBB: for devices without compressed textures, for read-backs and
// for alpha masks of compressed pictures.

#include <cstdint>

#include "platform/gfx/types.h"

namespace platform::gfx::cpu {

// One block into 16 pixels, row by row. DXT1 blocks whose first colour is
// not above the second have a transparent black fourth colour; DXT2..5
// colour blocks always have four colours. DXT2 and DXT4 are decoded as DXT3
// and DXT5 (their colours stay premultiplied).
void DecodeDxtBlock(Format format, const uint8_t* block, uint32_t pixels[16]);

// A whole level: blocks in rows `sourcePitch` bytes apart, into packed
// rows of `width` pixels. False for a format that is not DXT.
bool DecodeDxt(Format format, const uint8_t* source, uint32_t sourcePitch, uint32_t width, uint32_t height,
               uint32_t* destination);

}  // namespace platform::gfx::cpu
