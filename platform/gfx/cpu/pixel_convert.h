#pragma once
// Converting pixels between the device formats and 32-bit 0xAARRGGBB, on
// the processor: lock-based copies, read-backs and file writers use it.

#include <cstdint>

#include "platform/gfx/types.h"

namespace platform::gfx::cpu {

// True for the formats the converters know (uncompressed ones and DXT1..5
// for reading).
bool CanConvert(Format format);

// One row of `width` pixels of an uncompressed format to 0xAARRGGBB;
// formats without alpha read alpha 0xFF. False for unknown formats.
bool RowToArgb(Format format, const uint8_t* source, uint32_t width, uint32_t* destination);
// One row from 0xAARRGGBB into an uncompressed format (rounding to nearest).
bool RowFromArgb(Format format, const uint32_t* source, uint32_t width, uint8_t* destination);

// A whole picture of any known format (DXT decoded) into packed 0xAARRGGBB
// rows of `width` pixels.
bool ToArgb(Format format, const uint8_t* source, uint32_t sourcePitch, uint32_t width, uint32_t height,
            uint32_t* destination);
// A packed 0xAARRGGBB picture into an uncompressed format.
bool FromArgb(Format format, const uint32_t* source, uint32_t width, uint32_t height, uint8_t* destination,
              uint32_t destinationPitch);

}  // namespace platform::gfx::cpu
