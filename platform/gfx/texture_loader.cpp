/*
 * Turns image files in memory into textures, and copies, scales and saves surfaces. Loading
 * decodes to an ImageRecord, lets CheckTextureRequirements fit size, format and level count to the
 * device, then has Prepare hand over each level as raw rows or converted pixels to be filled in.
 * Surface copies and saves go through packed ARGB pixels instead: read, cut, then resample or
 * encode. The image loaders clear the caller's texture first and set it only on success, so a
 * failure leaves it empty.
 */
#include "platform/gfx/texture_loader.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/gfx/cpu/pixel_convert.h"
#include "platform/gfx/cpu/resample.h"

namespace platform::gfx {

namespace {

// Only the low byte picks the filter; higher bits are ignored, and any value not listed means
// linear.
cpu::ResampleFilter ToResample(uint32_t filter) {
  switch (filter & 0xFF) {
    case kFilterCopyNone: return cpu::ResampleFilter::kNone;
    case kFilterCopyPoint: return cpu::ResampleFilter::kPoint;
    case kFilterCopyBox: return cpu::ResampleFilter::kBox;
    default: return cpu::ResampleFilter::kLinear;
  }
}

// Rounds up to a power of two: 300 gives 512, 256 stays, and 0 gives 1.
uint32_t NextPow2(uint32_t v) { return v <= 1 ? 1 : std::bit_ceil(v); }

// The bit width of the longer side equals the number of halvings down to 1, plus one: 256 and 300
// both give 9.
uint32_t FullChain(uint32_t w, uint32_t h) { return static_cast<uint32_t>(std::bit_width(std::max(w, h))); }

void FillInfo(const ImageRecord& record, ImageInfo* info) {
  if (!info) return;
  info->width = record.width;
  info->height = record.height;
  info->depth = 1;
  info->mipLevels = record.mipLevels;
  info->format = record.sourceFormat;
  info->resourceType = record.cube ? ResourceType::kCubeTexture : ResourceType::kTexture;
  info->fileFormat = record.fileFormat;
}

// A level of the record as packed 0xAARRGGBB pixels.
std::vector<uint32_t> LevelArgb(Format format, const ImageRecord::Level& level) {
  // Widened before multiplying, so a large level's pixel count does not wrap at 32 bits.
  std::vector<uint32_t> argb(static_cast<size_t>(level.width) * level.height);
  cpu::ToArgb(format, level.bytes.data(), level.pitch, level.width, level.height, argb.data());
  return argb;
}

// Writes packed 0xAARRGGBB pixels (or raw blocks) into a locked area.
void WriteLocked(const LockedRect& locked, Format format, const uint8_t* raw, uint32_t rawPitch,
                 const uint32_t* argb, uint32_t width, uint32_t height) {
  auto* d = static_cast<uint8_t*>(locked.bits);
  if (raw) {
    // Rows go one by one because source and locked area may have different pitches; only the bytes
    // of the row itself are copied, not the padding. For block formats a row is a row of blocks,
    // so the count is not the pixel height.
    const uint32_t rows = RowCount(format, height), bytes = RowPitch(format, width);
    for (uint32_t y = 0; y < rows; ++y)
      std::memcpy(d + static_cast<size_t>(y) * locked.pitch, raw + static_cast<size_t>(y) * rawPitch, bytes);
    return;
  }
  for (uint32_t y = 0; y < height; ++y)
    cpu::RowFromArgb(format, argb + static_cast<size_t>(y) * width, width, d + static_cast<size_t>(y) * locked.pitch);
}

// Turns pixels equal to the key into transparent black; a key of 0 switches this off. All 32 bits
// must match, alpha included: key 0xFF000000 clears opaque black but leaves 0x80000000 alone.
void ApplyColorKey(std::vector<uint32_t>* argb, uint32_t key) {
  if (key == 0) return;
  for (uint32_t& v : *argb)
    if (v == key) v = 0;
}

// The picture of one level ready for a texture of `format` and size: raw
// bytes when they can be copied as they are, otherwise converted pixels.
struct PreparedLevel {
  uint32_t width = 0, height = 0;
  // Points into the ImageRecord's own bytes, so the record has to outlive this struct. Null means
  // that argb holds the picture.
  const uint8_t* raw = nullptr;
  uint32_t rawPitch = 0;
  std::vector<uint32_t> argb;
};

PreparedLevel Prepare(const ImageRecord& record, const ImageRecord::Level& level, uint32_t width, uint32_t height,
                      Format format, uint32_t filter, uint32_t colorKey) {
  PreparedLevel p;
  p.width = width;
  p.height = height;
  // Raw rows are possible only if nothing about the picture changes: same size, same format, no
  // color key. Other formats take the longer way through ARGB even when they match.
  if (width == level.width && height == level.height && colorKey == 0 && format == record.pixelFormat &&
      (IsCompressed(format) || format == Format::kA8R8G8B8 || format == Format::kX8R8G8B8)) {
    p.raw = level.bytes.data();
    p.rawPitch = level.pitch;
    return p;
  }
  std::vector<uint32_t> argb = LevelArgb(record.pixelFormat, level);
  // Keyed before scaling, since filtering would blend key-colored pixels with their neighbors and
  // they would no longer match exactly.
  ApplyColorKey(&argb, colorKey);
  p.argb = cpu::Resample(argb.data(), level.width, level.height, width, height, ToResample(filter));
  return p;
}

Result FillTexture(Texture& texture, uint32_t level, Format format, const PreparedLevel& p) {
  // Rows already in the texture's format go in whole, without a lock's copy.
  if (p.raw) return texture.FillLevel(level, p.raw, p.rawPitch);
  // Packed 0xAARRGGBB pixels already are this format, so they need no conversion; their rows have
  // no padding, hence 4 bytes per pixel as the pitch.
  if (format == Format::kA8R8G8B8)
    return texture.FillLevel(level, reinterpret_cast<const uint8_t*>(p.argb.data()), p.width * 4);
  LockedRect locked;
  // Every texel of the level is written: what the level held need not be
  // read back first.
  Result r = texture.LockRect(level, &locked, nullptr, kLockDiscard);
  if (Failed(r)) return r;
  WriteLocked(locked, format, p.raw, p.rawPitch, p.argb.data(), p.width, p.height);
  return texture.UnlockRect(level);
}

}  // namespace

// info may be null; the result then just tells whether the header could be read.
Result GetImageInfoFromFileInMemory(const void* data, size_t size, ImageInfo* info) {
  ImageRecord record;
  if (!ReadImageInfo(data, size, &record)) return kErrInvalidData;
  FillInfo(record, info);
  return kOk;
}

// Each pointer is both input and output and may be null. A null, zero or kDefaultValue side
// becomes 256, and an unset format becomes kA8R8G8B8. Results are written only at the end, so a
// failure leaves the caller's values as they were.
Result CheckTextureRequirements(Device& device, uint32_t* width, uint32_t* height, uint32_t* levels,
                                uint32_t usage, Format* format, Pool pool) {
  Caps caps;
  Result r = device.GetDeviceCaps(&caps);
  if (Failed(r)) return r;
  uint32_t w = width && *width && *width != kDefaultValue ? *width : 256;
  uint32_t h = height && *height && *height != kDefaultValue ? *height : 256;
  Format f = format && *format != Format::kUnknown ? *format : Format::kA8R8G8B8;
  const bool target = (usage & kUsageRenderTarget) != 0;
  if (device.CheckFormat(f, usage, ResourceType::kTexture) != kOk) {
    // The nearest format the device offers: keep alpha when there was any.
    Format candidates[3] = {HasAlpha(f) ? Format::kA8R8G8B8 : Format::kX8R8G8B8, Format::kA8R8G8B8,
                            Format::kX8R8G8B8};
    // A compressed format that cannot be had falls back to the format with alpha first, even where
    // HasAlpha says no.
    if (IsCompressed(f) && !target) candidates[0] = Format::kA8R8G8B8;
    bool found = false;
    for (Format c : candidates)
      if (device.CheckFormat(c, usage, ResourceType::kTexture) == kOk) {
        f = c;
        found = true;
        break;
      }
    if (!found) return kErrNotAvailable;
  }
  // Sides grow to powers of two only if the device has no conditional support for other sizes. The
  // steps build on each other: 300x200 becomes 512x256, then 512x512 if squares are required, and
  // only then is it cut to the device's maximum.
  if (caps.texturePow2 && !caps.textureNonpow2Conditional) {
    w = NextPow2(w);
    h = NextPow2(h);
  }
  if (caps.textureSquareOnly) w = h = std::max(w, h);
  if (caps.maxTextureWidth && w > caps.maxTextureWidth) w = caps.maxTextureWidth;
  if (caps.maxTextureHeight && h > caps.maxTextureHeight) h = caps.maxTextureHeight;
  if (IsCompressed(f)) {
    // Block formats need sides of whole blocks unless they are below 4.
    if (w > 4) w = (w + 3) & ~3u;
    // Adding 3 and clearing the two low bits rounds up to a multiple of 4: 10 gives 12, 8 stays 8.
    if (h > 4) h = (h + 3) & ~3u;
  }
  uint32_t l = levels ? *levels : 1;
  // Counted from the final size, as the steps above may have changed it.
  const uint32_t chain = FullChain(w, h);
  // Zero, the default or too large a count means the full chain, so 256x64 gets 9 levels. A null
  // pointer counts as 1 instead.
  if (l == 0 || l == kDefaultValue || l > chain) l = chain;
  if (target) l = 1;
  (void)pool;
  if (width) *width = w;
  if (height) *height = h;
  if (levels) *levels = l;
  if (format) *format = f;
  return kOk;
}

// The adjusted values stay in this function's own copies, so a caller who needs the real size or
// format must ask the texture.
Result CreateTextureChecked(Device& device, uint32_t width, uint32_t height, uint32_t levels, uint32_t usage,
                            Format format, Pool pool, TexturePtr* texture) {
  Result r = CheckTextureRequirements(device, &width, &height, &levels, usage, &format, pool);
  if (Failed(r)) return r;
  return device.CreateTexture(width, height, levels, usage, format, pool, texture);
}

Result CreateTextureFromFileInMemoryEx(Device& device, const void* data, size_t size, uint32_t width,
                                       uint32_t height, uint32_t mipLevels, uint32_t usage, Format format,
                                       Pool pool, uint32_t filter, uint32_t, uint32_t colorKey, ImageInfo* info,
                                       TexturePtr* texture) {
  if (!texture) return kErrInvalidCall;
  texture->reset();
  DecodeOptions options;
  // Blocks are kept only if the caller left the format open or named a compressed one, and the
  // device takes kDxt1 for this usage. Otherwise plain pixels are asked for.
  options.keepCompressed = (format == Format::kUnknown || IsCompressed(format)) &&
                            device.CheckFormat(Format::kDxt1, usage, ResourceType::kTexture) == kOk;
  // Smaller levels are left out only when exactly one level is wanted.
  options.allLevels = mipLevels != 1;
  ImageRecord record;
  if (!DecodeImage(data, size, &record, options)) return kErrInvalidData;
  return CreateTextureFromImageEx(device, record, width, height, mipLevels, usage, format, pool, filter, 0, colorKey,
                                  info, texture);
}

Result CreateTextureFromImageEx(Device& device, const ImageRecord& record, uint32_t width, uint32_t height,
                                uint32_t mipLevels, uint32_t usage, Format format, Pool pool, uint32_t filter, uint32_t,
                                uint32_t colorKey, ImageInfo* info, TexturePtr* texture) {
  if (!texture) return kErrInvalidCall;
  texture->reset();
  if (record.levels.empty()) return kErrInvalidData;
  FillInfo(record, info);

  uint32_t w = (width == 0 || width == kDefaultValue) ? record.width : width;
  uint32_t h = (height == 0 || height == kDefaultValue) ? record.height : height;
  Format f = format == Format::kUnknown ? record.pixelFormat : format;
  const bool sameSize = w == record.width && h == record.height;
  // Levels come from the file and are not generated: any mipLevels other than 1 means as many as
  // the record has. At another size the stored levels would no longer fit the chain, so one scaled
  // level is made.
  uint32_t levels = (mipLevels == 1 || !sameSize) ? 1 : static_cast<uint32_t>(record.levels.size());
  Result r = CheckTextureRequirements(device, &w, &h, &levels, usage, &f, pool);
  if (Failed(r)) return r;
  // The device check may have changed the size after all: a 300x200 picture turned into 512x256
  // also drops to one level.
  if (w != record.width || h != record.height) levels = 1;
  // The fill loop indexes record.levels by this count, so it must not run past the list.
  levels = std::min<uint32_t>(levels, static_cast<uint32_t>(record.levels.size()));
  // A compressed texture can take blocks only as they are.
  if (IsCompressed(f) && (f != record.pixelFormat || w != record.width || h != record.height || colorKey != 0))
    f = Format::kA8R8G8B8;
  TexturePtr made;
  if (levels == 1) {
    // One level whose rows are ready goes in as the texture is made.
    const PreparedLevel p = Prepare(record, record.levels[0], w, h, f, filter, colorKey);
    // Other formats still need a conversion and fall through to the locked path below, where the
    // level is prepared again.
    if (p.raw || f == Format::kA8R8G8B8) {
      // Points into the record or into p.argb, so p must stay alive until the texture has been
      // made.
      const uint8_t* bytes = p.raw ? p.raw : reinterpret_cast<const uint8_t*>(p.argb.data());
      const uint32_t pitch = p.raw ? p.rawPitch : p.width * 4;
      r = device.CreateFilledTexture(w, h, 1, usage, f, pool, &bytes, &pitch, &made);
      if (Failed(r)) return r;
      *texture = std::move(made);
      return kOk;
    }
  }
  r = device.CreateTexture(w, h, levels, usage, f, pool, &made);
  if (Failed(r)) return r;
  for (uint32_t i = 0; i < levels; ++i) {
    const ImageRecord::Level& level = record.levels[i];
    SurfaceDesc desc;
    made->GetLevelDesc(i, &desc);
    // The target size comes from the texture's own level, and Prepare scales to it if the record's
    // level differs. The prepared level is a temporary that lives until FillTexture returns.
    r = FillTexture(*made, i, f, Prepare(record, level, desc.width, desc.height, f, filter, colorKey));
    if (Failed(r)) return r;
  }
  *texture = std::move(made);
  return kOk;
}

Result CreateCubeTextureFromFileInMemory(Device& device, const void* data, size_t size, CubeTexturePtr* texture) {
  if (!texture) return kErrInvalidCall;
  texture->reset();
  DecodeOptions options;
  options.keepCompressed = device.CheckFormat(Format::kDxt1, 0, ResourceType::kCubeTexture) == kOk;
  options.allLevels = true;
  ImageRecord record;
  if (!DecodeImage(data, size, &record, options)) return kErrInvalidData;
  // Faces are square, so the longer side sets the edge: 256x128 is stretched to 256x256. Such a
  // picture gets one level and gives up compression, because blocks cannot be scaled.
  const uint32_t edge = std::max(record.width, record.height);
  const bool square = record.width == record.height;
  const uint32_t levels = square ? static_cast<uint32_t>(record.levels.size()) : 1;
  Format f = record.pixelFormat;
  if (!square && IsCompressed(f)) f = Format::kA8R8G8B8;
  CubeTexturePtr made;
  Result r = device.CreateCubeTexture(edge, levels, 0, f, Pool::kManaged, &made);
  if (Failed(r)) return r;
  for (uint32_t face = 0; face < 6; ++face) {
    // A picture that is not a cube map, or lacks this face, supplies its own levels instead, so a
    // plain image appears on all six sides.
    const std::vector<ImageRecord::Level>& chain =
        record.cube && face < record.faces.size() ? record.faces[face] : record.levels;
    // A face may bring fewer levels than the first chain promised, so both limits apply.
    for (uint32_t i = 0; i < levels && i < chain.size(); ++i) {
      SurfaceDesc desc;
      made->GetLevelDesc(i, &desc);
      const PreparedLevel p = Prepare(record, chain[i], desc.width, desc.height, f, kFilterCopyLinear, 0);
      LockedRect locked;
      r = made->LockRect(face, i, &locked, nullptr, 0);
      if (Failed(r)) return r;
      WriteLocked(locked, f, p.raw, p.rawPitch, p.argb.data(), p.width, p.height);
      made->UnlockRect(face, i);
    }
  }
  *texture = std::move(made);
  return kOk;
}

Result ReadSurfaceArgb(Surface& surface, std::vector<uint32_t>* pixels, uint32_t* width, uint32_t* height) {
  SurfaceDesc desc;
  Result r = surface.GetDesc(&desc);
  if (Failed(r)) return r;
  // Tested before the lock, so this way out has nothing to unlock.
  if (!cpu::CanConvert(desc.format)) return kErrNotAvailable;
  LockedRect locked;
  r = surface.LockRect(&locked, nullptr, kLockReadOnly);
  if (Failed(r)) return r;
  // The result is packed without row padding: pixel x of row y is at y * width + x.
  pixels->assign(static_cast<size_t>(desc.width) * desc.height, 0);
  cpu::ToArgb(desc.format, static_cast<const uint8_t*>(locked.bits), static_cast<uint32_t>(locked.pitch),
              desc.width, desc.height, pixels->data());
  surface.UnlockRect();
  if (width) *width = desc.width;
  if (height) *height = desc.height;
  return kOk;
}

// The source is read out and unlocked before the destination is locked, so both may be the same
// surface. Null rectangles mean the whole surface.
Result LoadSurfaceFromSurface(Surface& destination, const Rect* destinationRect, Surface& source,
                              const Rect* sourceRect, uint32_t filter, uint32_t colorKey) {
  SurfaceDesc dd;
  Result r = destination.GetDesc(&dd);
  if (Failed(r)) return r;
  // The result is written row by row as single pixels, which block formats cannot take.
  if (IsCompressed(dd.format) || !cpu::CanConvert(dd.format)) return kErrNotAvailable;
  std::vector<uint32_t> all;
  uint32_t sw = 0, sh = 0;
  r = ReadSurfaceArgb(source, &all, &sw, &sh);
  if (Failed(r)) return r;
  const Rect s = sourceRect ? *sourceRect : Rect{0, 0, static_cast<int32_t>(sw), static_cast<int32_t>(sh)};
  const Rect d = destinationRect ? *destinationRect
                                  : Rect{0, 0, static_cast<int32_t>(dd.width), static_cast<int32_t>(dd.height)};
  // Right and bottom are exclusive: 0 to 64 fits a width of 64. Empty or reversed rectangles are
  // refused, which also keeps the unsigned sizes below from wrapping.
  if (s.left < 0 || s.top < 0 || s.left >= s.right || s.top >= s.bottom || s.right > static_cast<int32_t>(sw) ||
      s.bottom > static_cast<int32_t>(sh))
    return kErrInvalidCall;
  const uint32_t cw = static_cast<uint32_t>(s.right - s.left), ch = static_cast<uint32_t>(s.bottom - s.top);
  std::vector<uint32_t> cut(static_cast<size_t>(cw) * ch);
  for (uint32_t y = 0; y < ch; ++y)
    std::copy_n(all.data() + static_cast<size_t>(s.top + y) * sw + s.left, cw, cut.data() + static_cast<size_t>(y) * cw);
  // Done on the cut before scaling, for the same reason as in Prepare.
  ApplyColorKey(&cut, colorKey);
  if (d.left < 0 || d.top < 0 || d.left >= d.right || d.top >= d.bottom) return kErrInvalidCall;
  const uint32_t dw = static_cast<uint32_t>(d.right - d.left), dh = static_cast<uint32_t>(d.bottom - d.top);
  const std::vector<uint32_t> scaled = cpu::Resample(cut.data(), cw, ch, dw, dh, ToResample(filter));
  LockedRect locked;
  // Locks just the target rectangle, since WriteLocked starts at the first locked byte and writes
  // dw by dh pixels.
  r = destination.LockRect(&locked, destinationRect, 0);
  if (Failed(r)) return r;
  WriteLocked(locked, dd.format, nullptr, 0, scaled.data(), dw, dh);
  return destination.UnlockRect();
}

Result SaveSurfaceToMemory(std::vector<uint8_t>* bytes, ImageFileFormat format, Surface& surface,
                           const Rect* rect) {
  SurfaceDesc desc;
  Result r = surface.GetDesc(&desc);
  if (Failed(r)) return r;
  std::vector<uint32_t> pixels;
  uint32_t w = 0, h = 0;
  r = ReadSurfaceArgb(surface, &pixels, &w, &h);
  if (Failed(r)) return r;
  // The crop is made from the full copy, so the surface is already unlocked when a bad rectangle
  // is refused.
  if (rect) {
    if (rect->left < 0 || rect->top < 0 || rect->left >= rect->right || rect->top >= rect->bottom ||
        rect->right > static_cast<int32_t>(w) || rect->bottom > static_cast<int32_t>(h))
      return kErrInvalidCall;
    const uint32_t cw = static_cast<uint32_t>(rect->right - rect->left), ch = static_cast<uint32_t>(rect->bottom - rect->top);
    std::vector<uint32_t> cut(static_cast<size_t>(cw) * ch);
    for (uint32_t y = 0; y < ch; ++y)
      std::copy_n(pixels.data() + static_cast<size_t>(rect->top + y) * w + rect->left, cw,
                  cut.data() + static_cast<size_t>(y) * cw);
    // Pixels and both sizes must change together, as the encoder derives its pitch from w.
    pixels.swap(cut);
    w = cw;
    h = ch;
  }
  // The pixels are ARGB by now, so whether alpha counts is taken from the surface's own format.
  if (!EncodeImage(format, pixels.data(), w, h, w * 4, HasAlpha(desc.format), bytes)) return kErrFail;
  return kOk;
}

// Everything is encoded in memory first, so a failed read or encoding never touches the file.
Result SaveSurfaceToFile(const std::string& path, ImageFileFormat format, Surface& surface, const Rect* rect) {
  std::vector<uint8_t> bytes;
  Result r = SaveSurfaceToMemory(&bytes, format, surface, rect);
  if (Failed(r)) return r;
  return WriteImageBytes(path, bytes) ? kOk : kErrFail;
}

// Saves level 0 only; the smaller levels are not written.
Result SaveTextureToFile(const std::string& path, ImageFileFormat format, Texture& texture) {
  SurfacePtr level;
  Result r = texture.GetSurfaceLevel(0, &level);
  if (Failed(r)) return r;
  return SaveSurfaceToFile(path, format, *level, nullptr);
}

}  // namespace platform::gfx
