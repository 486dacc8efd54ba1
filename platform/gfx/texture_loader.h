#pragma once
// Textures from image files and back, over any Device: in place of the
// original image library's texture helpers. The device only sees
// CreateTexture, LockRect and UnlockRect, so these work on the recording
// device as well as on OpenGL.

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/gfx/device.h"
#include "platform/gfx/image/image_file.h"

namespace platform::gfx {

// "Take it from the file" for sizes, levels and formats.
constexpr uint32_t kDefaultValue = 0xFFFFFFFFu;

// Resampling filters.
constexpr uint32_t kFilterCopyNone = 1;  // no scaling: the overlap is copied, the rest cleared
constexpr uint32_t kFilterCopyPoint = 2;
constexpr uint32_t kFilterCopyLinear = 3;
constexpr uint32_t kFilterCopyTriangle = 4;  // treated as linear
constexpr uint32_t kFilterCopyBox = 5;       // 2x2 averages when halving, else linear

// What the file held, as reported by the loaders.
struct ImageInfo {
  uint32_t width = 0;
  uint32_t height = 0;
  uint32_t depth = 1;
  uint32_t mipLevels = 1;  // levels in the file
  Format format = Format::kUnknown;  // the file's pixel format (ImageRecord::sourceFormat)
  ResourceType resourceType = ResourceType::kTexture;
  ImageFileFormat fileFormat = ImageFileFormat::kUnknown;
};

// Decodes an image file and makes a texture of it.
// - width, height: kDefaultValue (or 0) takes the file's size unchanged
//   (this device does not need powers of two); other values resample the
//   picture with `filter` (kFilterCopyNone places it top-left).
// - mipLevels: 1 loads level 0 only; kDefaultValue or 0 loads what the
//   file holds.
// - format: kUnknown keeps the file's pixel format (A8R8G8B8, X8R8G8B8, or
//   DXTn when the device can draw it, else decompressed to A8R8G8B8).
// - colorKey: non-zero makes pixels of that exact 0xAARRGGBB colour
//   transparent black.
// info (may be null) receives the file's facts. kErrInvalidData for a
// damaged or unknown file (logged), the device's answer otherwise.
Result CreateTextureFromFileInMemoryEx(Device& device, const void* data, size_t size, uint32_t width,
                                       uint32_t height, uint32_t mipLevels, uint32_t usage, Format format,
                                       Pool pool, uint32_t filter, uint32_t mipFilter, uint32_t colorKey,
                                       ImageInfo* info, TexturePtr* texture);

// The same from an image decoded already (by DecodeImage with level 0 only,
// and DXT blocks kept only when the device can draw them): the texture is
// the one the file's bytes would have made. kErrInvalidData for a record
// without pixels.
Result CreateTextureFromImageEx(Device& device, const ImageRecord& record, uint32_t width, uint32_t height,
                                uint32_t mipLevels, uint32_t usage, Format format, Pool pool, uint32_t filter,
                                uint32_t mipFilter, uint32_t colorKey, ImageInfo* info, TexturePtr* texture);
// A cube texture from a DDS cube map (a flat image fills all six faces).
Result CreateCubeTextureFromFileInMemory(Device& device, const void* data, size_t size, CubeTexturePtr* texture);

// Reads the header only.
Result GetImageInfoFromFileInMemory(const void* data, size_t size, ImageInfo* info);

// Adjusts a texture request to what the device can make: the format to one
// it offers for the usage (render targets: R8G8B8 and A8 become X8R8G8B8 and
// A8R8G8B8), the size within its largest texture, to powers of two or a
// square when it needs them, levels to at most the full chain. Any pointer
// may be null.
Result CheckTextureRequirements(Device& device, uint32_t* width, uint32_t* height, uint32_t* levels,
                                uint32_t usage, Format* format, Pool pool);

// CheckTextureRequirements, then Device::CreateTexture with the adjusted
// values.
Result CreateTextureChecked(Device& device, uint32_t width, uint32_t height, uint32_t levels, uint32_t usage,
                            Format format, Pool pool, TexturePtr* texture);

// Copies pixels between surfaces of any formats the layer knows (DXT is
// decoded), scaling with the filter when the rectangles differ in size.
// Null rectangles mean whole surfaces. The source is locked read-only.
Result LoadSurfaceFromSurface(Surface& destination, const Rect* destinationRect, Surface& source,
                              const Rect* sourceRect, uint32_t filter, uint32_t colorKey);

// Writes a surface (or a texture's level 0) as an image file. DDS keeps
// 32-bit pixels uncompressed; JPEG and 24-bit files drop alpha.
Result SaveSurfaceToFile(const std::string& path, ImageFileFormat format, Surface& surface, const Rect* rect);
Result SaveTextureToFile(const std::string& path, ImageFileFormat format, Texture& texture);
// The same into memory.
Result SaveSurfaceToMemory(std::vector<uint8_t>* bytes, ImageFileFormat format, Surface& surface,
                           const Rect* rect);

// Reads a whole surface as 0xAARRGGBB pixels, rows top-down, converting any
// format the layer knows (DXT decoded; formats without alpha read 0xFF).
Result ReadSurfaceArgb(Surface& surface, std::vector<uint32_t>* pixels, uint32_t* width, uint32_t* height);

}  // namespace platform::gfx
