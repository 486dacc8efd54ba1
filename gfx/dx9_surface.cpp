/*
 * Turns the bytes of an image file into a texture on the device and gives its pixels back for
 * masks, saving and callers that want them raw. InitTexture drives the load: it sends cube maps
 * one way and flat pictures through MakeTexture, then applies the size limit, the square clamp and
 * the power-of-two rule before it settles state_. Bind, the pixel readers and BuildAlphaMask first
 * call BuildIfReleased, so a released surface comes back on demand. The format registration flag
 * and the power-of-two switch are shared by the whole process.
 */
#include "gfx/dx9_surface.h"

#include <cstring>
#include <vector>

#include "base/log.h"
#include "gfx/alpha_mask.h"
#include "gfx/dx9_device_context.h"
#include "gfx/graphics.h"
#include "platform/gfx/image/image_file.h"
#include "platform/gfx/texture_loader.h"
#include "res/background_loader.h"
#include "res/resman.h"
#include "res/vfs.h"

namespace pg = platform::gfx;

namespace {

bool gFormatsRegistered = false;
bool gPow2Only = true;
uint32_t gMipmapFiles = 0;

constexpr const char* kErrorImage = "framework/error.png";

// Clearing the lowest set bit leaves zero only for a power of two: 64 & 63 is 0, while 96 & 95 is
// 64. Zero would pass that test, so it is excluded first.
bool IsPow2(uint32_t v) { return v != 0 && (v & (v - 1)) == 0; }

// The side of the square a square-only device gets.
uint32_t SquareSide(uint32_t w, uint32_t h) {
  // The longer side decides, and the result stays between 32 and 512. A 300 x 200 picture gets
  // 256, so its short side is stretched while its long side shrinks.
  const uint32_t s = w > h ? w : h;
  if (s > 512) return 512;
  if (s > 256) return 256;
  if (s > 128) return 128;
  if (s > 64) return 64;
  return 32;
}

}  // namespace

DX9Surface::DX9Surface() = default;

DX9Surface::~DX9Surface() = default;

void DX9Surface::RegisterFormats() {
  if (gFormatsRegistered) return;
  gFormatsRegistered = true;
  res::ResMan& resman = res::ResMan::Instance();
  for (const char* extension : {"jpg", "tga", "bmp", "dds", "png"}) resman.RegisterExtension(extension, &Create);
  LOG(MSG_INIT) << "File formats registered for surface";
}

void DX9Surface::ForgetFormatsRegistered() { gFormatsRegistered = false; }

res::TZKResourceFile* DX9Surface::Create() { return new DX9Surface(); }

void DX9Surface::SetPow2Only(bool on) { gPow2Only = on; }
bool DX9Surface::IsPow2Only() { return gPow2Only; }

void DX9Surface::Release() {
  texture_.reset();
  Surface::Release();
}

// Passing kDefaultValue as side keeps the picture's own size; another value forces a square of
// that side. The old texture goes first, so a failure leaves none. After false, result always
// holds a failure code, while width, height and format keep their earlier values.
bool DX9Surface::MakeTexture(uint32_t side, uint32_t filter, pg::Result& result) {
  texture_.reset();
  pg::Device* device = gfx::CurrentDevice();
  if (!device) {
    result = pg::kErrInvalidCall;
  } else {
    pg::ImageInfo info;
    pg::TexturePtr texture;
    // A picture the background loader read ahead comes decoded already
    // when file_ holds the bytes it was decoded from; it is given out once,
    // so a texture made again later decodes the bytes.
    const std::shared_ptr<const pg::ImageRecord> picture =
        side == pg::kDefaultValue
            ? vfs::BackgroundLoader::Instance().TakePicture(path_, file_.GetData(), file_.GetSize())
            : nullptr;
    // Both branches ask for one mip level, the managed pool and the picture's own format, so the
    // texture is made the same way whether or not the picture was decoded ahead. Keep their
    // arguments in step.
    if (picture)
      result = pg::CreateTextureFromImageEx(*device, *picture, side, side, 1, 0, pg::Format::kUnknown,
                                            pg::Pool::kManaged, filter, pg::kFilterCopyNone, 0, &info, &texture);
    else
      result = pg::CreateTextureFromFileInMemoryEx(*device, file_.GetData(), file_.GetSize(), side, side, 1, 0,
                                                   pg::Format::kUnknown, pg::Pool::kManaged, filter,
                                                   pg::kFilterCopyNone, 0, &info, &texture);
    if (pg::Succeeded(result) && texture) {
      texture_ = texture;
      // info describes the source picture, not the texture made from it. A 300 x 200 file made
      // with side 256 would report 300 x 200, so a forced side is stored instead.
      width = side == pg::kDefaultValue ? info.width : side;
      height = side == pg::kDefaultValue ? info.height : side;
      depth = info.depth;
      format = static_cast<uint32_t>(info.format);
      mipLevels_ = info.mipLevels;
      return true;
    }
  }
  LOG(MSG_ERROR) << "DX9Surface::InitTexture() : " << path_ << " : pTexture not initialized : "
                 << DxErrorText(pg::Succeeded(result) ? pg::kErrFail : result);
  texture_.reset();
  // A loader that reports success without handing over a texture still counts as a failure, and
  // the caller must not see a success code with it.
  if (pg::Succeeded(result)) result = pg::kErrFail;
  return false;
}

// Refills file_ with the error image's bytes, so the original file's bytes are gone from this
// surface afterwards, while path_ still names the original.
bool DX9Surface::LoadErrorImage(pg::Result& result) {
  texture_.reset();
  cube = false;
  if (!vfs::FileSystem::Instance().LoadFile(kErrorImage, file_) || file_.GetSize() == 0) {
    result = pg::kErrInvalidData;
    return false;
  }
  return MakeTexture(pg::kDefaultValue, pg::kFilterCopyPoint, result);
}

void DX9Surface::InitTexture() {
  const uint8_t* data = file_.GetData();
  const uint32_t size = file_.GetSize();
  pg::Result result = pg::kOk;
  Graphics* g = Graphics::Instance();
  // Without a renderer the limits are -1, and the size check below takes any value that is not
  // positive as no limit.
  const int32_t maxW = g ? g->maxTextureWidth : -1;
  const int32_t maxH = g ? g->maxTextureHeight : -1;

  if (pg::IsDdsCubeMap(data, size)) {
    cube = true;
    pg::Device* device = gfx::CurrentDevice();
    pg::CubeTexturePtr cubeTexture;
    result = device ? pg::CreateCubeTextureFromFileInMemory(*device, data, size, &cubeTexture) : pg::kErrInvalidCall;
    if (pg::Failed(result) || !cubeTexture) {
      // A damaged file leaves the surface as it was, without texture: it
      // draws untextured until it is released and loaded again.
      LOG(MSG_ERROR) << "DX9Surface::InitTexture() : " << path_ << " : pTexture not initialized : "
                     << DxErrorText(pg::Succeeded(result) ? pg::kErrFail : result);
      return;
    }
    texture_ = cubeTexture;
  } else {
    cube = false;
    // MakeTexture has already logged the failure. Returning here skips the end of the method, so
    // state_ is not changed, just as for a damaged cube map.
    if (!MakeTexture(pg::kDefaultValue, pg::kFilterCopyNone, result)) return;
    // Reported for the file as read; the square re-make below reads the
    // same file again and is not a second file.
    if (mipLevels_ > 1) {
      ++gMipmapFiles;
      LOG(MSG_WARNING) << "MIPMAP!: " << path_ << " has " << mipLevels_ << " mipmaps. Total of (" << gMipmapFiles
                       << " files)";
    }
    // Taken from the local size before the error image can replace the contents of file_, so it
    // stays the size of the file that was asked for.
    fileSize = size;
    // Tested on the picture's own size, ahead of the square clamp: a picture that is too large is
    // dropped, not shrunk to fit.
    if ((maxW > 0 && width > static_cast<uint32_t>(maxW)) || (maxH > 0 && height > static_cast<uint32_t>(maxH))) {
      LOG(MSG_ERROR) << path_ << " : Unsupported texture size " << width << " x " << height;
      texture_.reset();
      return;
    }
    if (g && g->squareTexturesOnly) {
      // The clamp runs before the power-of-two test, and each side it can give is a power of two.
      // On a square-only device a 300 x 200 picture is therefore shown at 256 x 256 and not
      // replaced by the error image.
      const uint32_t s = SquareSide(width, height);
      LOG(MSG_WARNING) << "Clamping texture size to square" << name_;
      MakeTexture(s, pg::kFilterCopyPoint, result);
    }
  }

  // A picture whose sides are not powers of two runs badly on some
  // hardware: it is shown as the error image instead.
  if (texture_ && gPow2Only && (!IsPow2(width) || !IsPow2(height))) {
    LOG(MSG_ERROR) << "Texture " << path_ << " is " << width << "x" << height
                   << ". Only pow2 textures will run correctly on some hardware.";
    texture_.reset();
    // The error image is not put through the size tests itself, so this step cannot repeat.
    LoadErrorImage(result);
  }

  if (texture_) {
    state_ = kReady;
  } else {
    // Reached when the square re-make or the error image failed; the earlier failures have
    // returned already.
    state_ = kFailed;
    LOG(MSG_LOAD) << DxErrorText(pg::Succeeded(result) ? pg::kErrFail : result);
    LOG(MSG_LOAD) << "Failed to loaded texture " << path_;
  }
}

// A negative stage binds nothing but still rebuilds a released surface and marks it as used in
// this frame.
bool DX9Surface::Bind(int32_t stage) {
  BuildIfReleased();
  pg::Device* device = gfx::CurrentDevice();
  if (device && stage >= 0) {
    static const pg::BaseTexturePtr kNone;
    // A surface that is not ready clears the stage, so that the texture of whatever was drawn
    // before does not show up on this one.
    device->SetTexture(static_cast<uint32_t>(stage), state_ == kReady && texture_ ? texture_ : kNone);
  }
  lastUsedFrame_ = Graphics::FrameCounter();
  return true;
}

// Reads level 0 of a flat texture. The type check must precede the cast, since texture_ may hold a
// cube texture.
bool DX9Surface::ReadArgb(std::vector<uint32_t>& pixels) {
  if (!texture_ || texture_->GetType() != pg::ResourceType::kTexture) return false;
  auto* texture = static_cast<pg::Texture*>(texture_.get());
  pg::SurfacePtr level;
  if (pg::Failed(texture->GetSurfaceLevel(0, &level)) || !level) return false;
  uint32_t w = 0, h = 0;
  if (pg::Failed(pg::ReadSurfaceArgb(*level, &pixels, &w, &h))) return false;
  // Callers index the pixels by width and height, so a level of another size is refused rather
  // than read with the wrong row length.
  return w == width && h == height;
}

bool DX9Surface::ReadReadablePixels(std::vector<uint32_t>& pixels) {
  BuildIfReleased();
  const auto f = static_cast<pg::Format>(format);
  if (f != pg::Format::kA8R8G8B8 && f != pg::Format::kX8R8G8B8 && f != pg::Format::kDxt1 && f != pg::Format::kDxt5)
    return false;
  return ReadArgb(pixels);
}

// The array comes from new[] and passes to the caller, who frees it with delete[]. Null means
// there was nothing readable.
uint32_t* DX9Surface::ReadPixels() {
  std::vector<uint32_t> pixels;
  if (!ReadReadablePixels(pixels)) return nullptr;
  auto* out = new uint32_t[pixels.size()];
  std::memcpy(out, pixels.data(), pixels.size() * 4);
  return out;
}

// Gives four floats a pixel in the order blue, green, red, alpha, on a scale of 0 to 255 and not 0
// to 1. The pixel 0x80FF4020 becomes 32, 64, 255, 128. The caller frees the array with delete[].
float* DX9Surface::ReadPixelsFloat() {
  std::vector<uint32_t> pixels;
  if (!ReadReadablePixels(pixels)) return nullptr;
  auto* out = new float[pixels.size() * 4];
  for (size_t i = 0; i < pixels.size(); ++i) {
    const uint32_t p = pixels[i];
    out[i * 4 + 0] = static_cast<float>(p & 0xFF);
    out[i * 4 + 1] = static_cast<float>((p >> 8) & 0xFF);
    out[i * 4 + 2] = static_cast<float>((p >> 16) & 0xFF);
    out[i * 4 + 3] = static_cast<float>((p >> 24) & 0xFF);
  }
  return out;
}

AlphaMask* DX9Surface::BuildAlphaMask() {
  BuildIfReleased();
  if (!texture_) return nullptr;
  AlphaMaskCache& cache = AlphaMaskCache::Instance();
  AlphaMask* mask = cache.AcquireMask(static_cast<int32_t>(width), static_cast<int32_t>(height));
  if (!mask) return nullptr;
  // A precached mask is taken before the format is looked at, so it can serve a picture whose
  // format has no alpha channel.
  if (cache.LoadPrecachedMask(mask, this)) return mask;
  // Only pictures with an alpha channel have a mask.
  const auto f = static_cast<pg::Format>(format);
  std::vector<uint32_t> pixels;
  if ((f != pg::Format::kA8R8G8B8 && f != pg::Format::kDxt5) || !ReadArgb(pixels)) {
    // The mask was acquired before it was known whether it could be filled, so this way out has to
    // hand it back to the cache.
    cache.ReleaseMask(mask);
    return nullptr;
  }
  // The loop only sets bits and never clears one, so the mask has to start empty.
  mask->Zero();
  // Comparing the whole pixel tests alpha alone, because alpha is the top byte: 0x02000000 passes
  // and 0x01FFFFFF does not. A bit is thus set from alpha 2 upwards, whatever the colour.
  for (uint32_t y = 0; y < height; ++y)
    for (uint32_t x = 0; x < width; ++x)
      if (pixels[static_cast<size_t>(y) * width + x] > 0x01FFFFFFu)
        mask->SetBit(static_cast<int32_t>(x), static_cast<int32_t>(y));
  return mask;
}

void DX9Surface::GetMemoryUsage(uint32_t& total, uint32_t& uncompressed, uint32_t& compressed,
                                uint32_t& palettised) const {
  total = uncompressed = compressed = palettised = 0;
  // Counts four bytes a pixel, so 256 x 128 reports 131072. A cube map or a surface without
  // texture reports zero.
  if (texture_ && !cube) total = uncompressed = width * height * 4;
}

bool DX9Surface::SaveToFile(const std::string& path, const std::string& formatName) {
  if (!texture_) {
    LOG(MSG_ERROR) << "Invalid surface, cannot save file";
    return false;
  }
  // Starts as an error so that a cube texture, which is not written here, ends in the failure
  // branch.
  pg::Result r = pg::kErrInvalidCall;
  if (texture_->GetType() == pg::ResourceType::kTexture)
    r = pg::SaveTextureToFile(path, pg::SaveFormatFromExtension(formatName), *static_cast<pg::Texture*>(texture_.get()));
  if (pg::Failed(r)) {
    LOG(MSG_ERROR) << "Failed to save surface " << name_ << " to file " << path << " because " << DxErrorText(r);
    return false;
  }
  return true;
}
