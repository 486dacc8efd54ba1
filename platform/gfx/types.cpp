/*
 * Answers questions about the layer's codes with switches and small sums: names for results and
 * formats, byte sizes for pixels, blocks and rows, and vertex sizes and counts. Nothing is kept
 * between calls, so they can come in any order. Row sizes and row counts both branch on whether a
 * format has a block size. Values outside the tables give 0, false or an empty name, except result
 * codes, which get a text with their number.
 */
#include "platform/gfx/types.h"

#include <cstdio>

namespace platform::gfx {

std::string ErrorText(Result result) {
  switch (result) {
    case kOk: return "S_OK";
    case kErrDeviceLost: return "D3DERR_DEVICELOST";
    case kErrDeviceNotReset: return "D3DERR_DEVICENOTRESET";
    case kErrNotAvailable: return "D3DERR_NOTAVAILABLE";
    case kErrInvalidCall: return "D3DERR_INVALIDCALL";
    case kErrOutOfVideoMemory: return "D3DERR_OUTOFVIDEOMEMORY";
    case kErrDriverInternalError: return "D3DERR_DRIVERINTERNALERROR";
    case kErrWasStillDrawing: return "D3DERR_WASSTILLDRAWING";
    case kErrInvalidData: return "D3DXERR_INVALIDDATA";
    case kErrNotImplemented: return "E_NOTIMPL";
    case kErrFail: return "E_FAIL";
    case kErrOutOfMemory: return "E_OUTOFMEMORY";
    case kErrInvalidArg: return "E_INVALIDARG";
    default: break;
  }
  // The longest text is 16 characters, 8 hex digits and the terminator, 25 bytes in all.
  char text[40];
  std::snprintf(text, sizeof(text), "Unknown error 0x%08X", result);
  return text;
}

uint32_t BytesPerPixel(Format format) {
  switch (format) {
    case Format::kA8R8G8B8:
    case Format::kX8R8G8B8:
    case Format::kIndex32: return 4;
    case Format::kR8G8B8: return 3;
    case Format::kR5G6B5:
    case Format::kX1R5G5B5:
    case Format::kA1R5G5B5:
    case Format::kA4R4G4B4:
    case Format::kIndex16: return 2;
    case Format::kA8:
    case Format::kL8: return 1;
    default: return 0;
  }
}

// Derived from the block size, so a new block format needs its entry in BlockBytes to take the
// block path in RowPitch and RowCount.
bool IsCompressed(Format format) { return BlockBytes(format) != 0; }

uint32_t BlockBytes(Format format) {
  switch (format) {
    case Format::kDxt1: return 8;
    case Format::kDxt2:
    case Format::kDxt3:
    case Format::kDxt4:
    case Format::kDxt5: return 16;
    default: return 0;
  }
}

uint32_t RowPitch(Format format, uint32_t width) {
  // A partly covered block still takes full storage, so the width rounds up: 5 pixels of DXT1 are
  // (5 + 3) / 4 = 2 blocks, 16 bytes.
  if (IsCompressed(format)) return ((width + 3) / 4) * BlockBytes(format);
  // Rows are tightly packed with no alignment padding: 5 pixels of R8G8B8 give 15 bytes.
  return width * BytesPerPixel(format);
}

uint32_t RowCount(Format format, uint32_t height) {
  return IsCompressed(format) ? (height + 3) / 4 : height;
}

const char* FormatName(Format format) {
  switch (format) {
    case Format::kR8G8B8: return "R8G8B8";
    case Format::kA8R8G8B8: return "A8R8G8B8";
    case Format::kX8R8G8B8: return "X8R8G8B8";
    case Format::kR5G6B5: return "R5G6B5";
    case Format::kX1R5G5B5: return "X1R5G5B5";
    case Format::kA1R5G5B5: return "A1R5G5B5";
    case Format::kA4R4G4B4: return "A4R4G4B4";
    case Format::kA8: return "A8";
    case Format::kL8: return "L8";
    case Format::kIndex16: return "INDEX16";
    case Format::kIndex32: return "INDEX32";
    case Format::kDxt1: return "DXT1";
    case Format::kDxt2: return "DXT2";
    case Format::kDxt3: return "DXT3";
    case Format::kDxt4: return "DXT4";
    case Format::kDxt5: return "DXT5";
    default: return "";
  }
}

bool HasAlpha(Format format) {
  switch (format) {
    case Format::kA8R8G8B8:
    case Format::kA1R5G5B5:
    case Format::kA4R4G4B4:
    case Format::kA8:
    case Format::kDxt2:
    case Format::kDxt3:
    case Format::kDxt4:
    case Format::kDxt5: return true;
    default: return false;
  }
}

uint32_t FvfStride(uint32_t fvf) {
  uint32_t stride = 0;
  // Tested first, so a format with both position bits counts as the 16-byte, four-float kind.
  if (fvf & kFvfXyzRhw) stride += 16;
  else if (fvf & kFvfXyz) stride += 12;
  else return 0;
  if (fvf & kFvfDiffuse) stride += 4;
  if (fvf & kFvfSpecular) stride += 4;
  // Bits 8 to 11 hold the number of u, v pairs, not flags: 0x244 gives 2, so the stride is 16 + 4
  // + 2 * 8 = 36.
  const uint32_t sets = (fvf >> 8) & 0xF;
  if (sets > 2) return 0;
  stride += sets * 8;
  return stride;
}

uint32_t VertexCountFor(PrimitiveType type, uint32_t primitiveCount) {
  // Without this, an empty strip or fan would still ask for one or two vertices.
  if (primitiveCount == 0) return 0;
  switch (type) {
    case PrimitiveType::kPointList: return primitiveCount;
    case PrimitiveType::kLineList: return primitiveCount * 2;
    case PrimitiveType::kLineStrip: return primitiveCount + 1;
    case PrimitiveType::kTriangleList: return primitiveCount * 3;
    // The first triangle takes three vertices and later ones add one each, so 4 triangles use 6.
    case PrimitiveType::kTriangleStrip:
    case PrimitiveType::kTriangleFan: return primitiveCount + 2;
  }
  // Reached when the value cast to the enum matches none of its names.
  return 0;
}

}  // namespace platform::gfx
