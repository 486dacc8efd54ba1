/*
 * Shows a decoded video stream through a dynamic texture. CreateTexture picks the format and size
 * and records them in sixteenBit_, halfSize_ and the texture sides; UploadFrame relies on those to
 * choose how framePixels_ is copied, so the texture has to exist first. IsReady turns true only
 * once a frame has gone up. Opening, closing and re-creating all drop the old texture, and the
 * picture with it.
 */
#include "gfx/dx9_theora.h"

#include <algorithm>
#include <cstring>

#include "base/log.h"
#include "gfx/dx9_device_context.h"
#include "gfx/graphics.h"

namespace pg = platform::gfx;

namespace {

// The smallest power of two from 2 up that is at least the size; 0 when
// none up to 2^31.
uint32_t TextureSide(int32_t size) {
  // The counter has 64 bits so that doubling 2^31 ends the loop instead of wrapping to zero. A
  // height of 480 gives 512; zero or a negative size gives 2.
  for (uint64_t side = 2; side <= (uint64_t(1) << 31); side <<= 1)
    if (side >= static_cast<uint64_t>(std::max(size, 0))) return static_cast<uint32_t>(side);
  return 0;
}

// The colour picture and its matte (the blue byte of the pixel at the same
// place in the right half) as one 0xAARRGGBB pixel.
inline uint32_t WithMatte(uint32_t colour, uint32_t matte) { return (colour & 0x00FFFFFFu) | (matte << 24); }

// Keeps the top 5, 6 and 5 bits of red, green and blue, cutting off the rest without rounding, and
// drops alpha. 0x00FF8040 becomes 0xFC08.
inline uint16_t ToR5G6B5(uint32_t p) {
  return static_cast<uint16_t>(((p >> 8) & 0xF800u) | ((p >> 5) & 0x7E0u) | ((p >> 3) & 0x1Fu));
}

}  // namespace

DX9Theora::DX9Theora() = default;

DX9Theora::~DX9Theora() { ReleaseTexture(); }

// Without a texture the stage keeps whatever was set on it before.
bool DX9Theora::Bind(int32_t stage) {
  pg::Device* device = gfx::CurrentDevice();
  if (texture_ && device && stage >= 0) device->SetTexture(static_cast<uint32_t>(stage), texture_);
  return true;
}

void DX9Theora::Close() {
  TheoraStream::Close();
  ReleaseTexture();
}

bool DX9Theora::Open() {
  ReleaseTexture();
  return TheoraStream::Open();
}

bool DX9Theora::IsReady() const { return texture_ && uploaded_ && framePixels_; }

math::Vec2 DX9Theora::GetSize() const {
  math::Vec2 size = TheoraStream::GetSize();
  if (alphaClip_) size.x *= 0.5f;
  return size;
}

void DX9Theora::ReleaseTexture() {
  texture_.reset();
  uploaded_ = false;
  // CreateTexture only ever switches this on, so it has to be cleared here or one shortage would
  // halve each later texture.
  halfSize_ = false;
}

bool DX9Theora::CreateTexture() {
  ReleaseTexture();
  Graphics* g = Graphics::Instance();
  // stride_ counts pixels, not bytes. In an alpha clip the right half of each row is the matte,
  // which goes into the alpha channel and needs no width of its own.
  uint32_t width = alphaClip_ ? stride_ / 2 : stride_;
  uint32_t height = TextureSide(height_);

  pg::Format format = pg::Format::kA8R8G8B8;
  sixteenBit_ = false;
  if (!alphaClip_) {
    // An alpha clip stays at 32 bits even on a 16-bit back buffer, since R5G6B5 has no room for
    // the matte.
    sixteenBit_ = g && g->sixteenBitBackBuffer;
    format = sixteenBit_ ? pg::Format::kR5G6B5 : pg::Format::kX8R8G8B8;
  }

  // Short of texture memory, the picture goes up at half resolution, and
  // the render-target caches give up their memory first.
  if (!sixteenBit_ && g) {
    uint32_t amount = 0;
    bool known = false;
    // With lowTextureMemory set, amount stays 0, so the test below picks half size for a picture
    // of any size. If the renderer cannot tell the amount, the picture stays at full size.
    if (g->lowTextureMemory)
      known = true;
    else
      known = g->GetTextureMemory(amount, false);
    // For a 1024 x 512 texture the limit is 3145728 bytes. The cast makes the whole product 64
    // bits wide, so large sides cannot overflow it.
    if (known && static_cast<uint64_t>(amount) < static_cast<uint64_t>(width) * height * 6) {
      g->ReleaseImageCaches();
      halfSize_ = true;
      width /= 2;
      height /= 2;
    }
  }
  textureWidth_ = static_cast<int32_t>(width);
  textureHeight_ = static_cast<int32_t>(height);

  LOG(MSG_COMMENT) << "Creating texture for theora surface " << width << "x" << height << ", " << name_;
  pg::Device* device = gfx::CurrentDevice();
  pg::Result r = pg::kErrInvalidCall;
  if (device) r = device->CreateTexture(width, height, 1, pg::kUsageDynamic, format, pg::Pool::kDefault, &texture_);
  if (pg::Failed(r) || !texture_) {
    texture_.reset();
    LOG(MSG_ERROR) << "Unable to create theora texture : " << DxErrorText(r);
    return false;
  }

  // Blanks the texture, including the part the picture does not cover. The pitch can exceed the
  // row's own bytes, so it sets the length. A failed lock here does not fail the creation.
  pg::LockedRect locked;
  if (pg::Succeeded(texture_->LockRect(0, &locked, nullptr, 0)) && locked.bits) {
    std::memset(locked.bits, 0, static_cast<size_t>(locked.pitch) * height);
    texture_->UnlockRect(0);
  }
  // width_ and height_ are full frame sizes, so the halved sides are doubled back. A height of 480
  // in a 512 texture gives 0.9375, and so does 480 in the halved 256.
  const float k = halfSize_ ? 2.0f : 1.0f;
  uExtent_ = static_cast<float>(width_) / (static_cast<float>(width) * k);
  vExtent_ = static_cast<float>(height_) / (static_cast<float>(height) * k);
  // Halving must come before the clamp. A 640 wide alpha frame with stride 1024 gives 640 / 512 =
  // 1.25, then 0.625; clamped first it would end at 0.5.
  if (alphaClip_) uExtent_ *= 0.5f;
  uExtent_ = std::clamp(uExtent_, 0.0f, 1.0f);
  vExtent_ = std::clamp(vExtent_, 0.0f, 1.0f);
  return true;
}

void DX9Theora::UploadFrame() {
  if (!texture_ || !framePixels_) return;
  pg::LockedRect locked;
  // Discarding gives up the old contents, so each path below writes the whole picture and none
  // relies on the previous frame. If the lock fails, uploaded_ keeps its value.
  if (pg::Failed(texture_->LockRect(0, &locked, nullptr, pg::kLockDiscard)) || !locked.bits) {
    LOG(MSG_WARNING) << "Unable to lock rect!";
    return;
  }
  uint8_t* const out = static_cast<uint8_t*>(locked.bits);
  const size_t pitch = static_cast<size_t>(locked.pitch);
  const uint32_t* const in = framePixels_;
  const size_t stride = stride_;
  const int32_t texW = textureWidth_, texH = textureHeight_;
  const int32_t rows = std::min(height_, texH);

  if (sixteenBit_) {
    const int32_t columns = std::min(width_, texW);
    for (int32_t y = 0; y < rows; ++y) {
      auto* dst = reinterpret_cast<uint16_t*>(out + y * pitch);
      const uint32_t* src = in + y * stride;
      for (int32_t x = 0; x < columns; ++x) dst[x] = ToR5G6B5(src[x]);
    }
  } else if (alphaClip_) {
    // Colour column x pairs with matte column x + half: in a 640 wide frame column 10 takes its
    // alpha from column 330. At half size that pixel lands in column 5.
    const int32_t half = width_ / 2;
    const int32_t step = halfSize_ ? 2 : 1;
    for (int32_t y = 0, dy = 0; y < height_ && dy < texH; y += step, ++dy) {
      auto* dst = reinterpret_cast<uint32_t*>(out + dy * pitch);
      const uint32_t* src = in + y * stride;
      for (int32_t x = 0, dx = 0; x < half && dx < texW; x += step, ++dx) dst[dx] = WithMatte(src[x], src[x + half]);
    }
  } else if (halfSize_) {
    // Takes every second pixel of every second row without averaging. The test on dy and dx keeps
    // the writes inside the texture.
    for (int32_t y = 0, dy = 0; y < height_ && dy < texH; y += 2, ++dy) {
      auto* dst = reinterpret_cast<uint32_t*>(out + dy * pitch);
      const uint32_t* src = in + y * stride;
      for (int32_t x = 0, dx = 0; x < width_ && dx < texW; x += 2, ++dx) dst[dx] = src[x];
    }
  } else {
    // The texture is as wide as the frame's rows: one block.
    const size_t rowBytes = static_cast<size_t>(texW) * 4;
    // One copy is right only when both sides have rows of equal length; any padding would shift
    // each following row, so otherwise the rows go one by one, cut to the shortest of the three
    // lengths.
    if (pitch == rowBytes && stride == static_cast<size_t>(texW)) {
      std::memcpy(out, in, rowBytes * static_cast<size_t>(rows));
    } else {
      const size_t bytes = std::min(rowBytes, std::min(pitch, stride * 4));
      for (int32_t y = 0; y < rows; ++y) std::memcpy(out + y * pitch, in + y * stride, bytes);
    }
  }
  uploaded_ = pg::Succeeded(texture_->UnlockRect(0));
}

Image* DX9Theora::NewStream(const std::string& name) {
  auto* stream = new DX9Theora();
  stream->Load(name);
  return stream;
}

void DX9Theora::InstallVideoFactory() {
  Graphics::SetVideoFactory(&DX9Theora::NewStream, &TheoraStream::DestroyVideoManager);
}
