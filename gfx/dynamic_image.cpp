/*
 * Keeps a list of the live images whose pixels come from the program, and implements the version
 * that draws from a dynamic device texture. The base constructor and destructor maintain the list,
 * which ReleaseAllTextures walks when device objects must go. Afterwards Restore makes a blank
 * texture, and the picture returns with the next UpdatePixels.
 */
#include "gfx/dynamic_image.h"

#include <algorithm>
#include <cstring>

#include "base/log.h"
#include "gfx/dx9_device_context.h"
#include "gfx/graphics.h"
#include "gfx/screen_vertex.h"
#include "platform/gfx/texture_loader.h"

namespace pg = platform::gfx;

namespace {

std::vector<DynamicImage*>& List() {
  // The vector is allocated once and never freed, so images destroyed during program exit can
  // still take themselves off it.
  static std::vector<DynamicImage*>* list = [] {
    auto* l = new std::vector<DynamicImage*>();
    l->reserve(100);
    return l;
  }();
  return *list;
}

}  // namespace

DynamicImage::DynamicImage(uint16_t width, uint16_t height, int32_t bitsPerPixel) : bitsPerPixel_(bitsPerPixel) {
  width_ = width;
  height_ = height;
  List().push_back(this);
}

DynamicImage::~DynamicImage() {
  auto& list = List();
  auto it = std::find(list.begin(), list.end(), this);
  if (it != list.end()) list.erase(it);
}

bool DynamicImage::Load(const std::string& /*name*/) {
  // The call is virtual and so belongs here and not in the base constructor, where it would not
  // reach the derived class. Its result is not passed on: the return value tells of Image::Load
  // alone.
  CreateTexture();
  // No creator is registered for this name: the resource manager logs its
  // loader error and the image keeps no surface; it draws its own texture.
  return Image::Load("dynamic");
}

const std::vector<DynamicImage*>& DynamicImage::All() { return List(); }

void DynamicImage::ReleaseAllTextures() {
  // ReleaseTexture must not create or destroy a dynamic image, because that would change the list
  // during the walk.
  for (DynamicImage* image : List()) image->ReleaseTexture();
}

Dx9DynamicImage::Dx9DynamicImage(uint16_t width, uint16_t height, int32_t bitsPerPixel)
    : DynamicImage(width, height, bitsPerPixel) {}

Dx9DynamicImage::~Dx9DynamicImage() = default;

bool Dx9DynamicImage::CreateTexture() {
  // Any depth other than 16 or 24 gets the 32-bit format with alpha.
  const pg::Format format = bitsPerPixel_ == 16   ? pg::Format::kR5G6B5
                            : bitsPerPixel_ == 24 ? pg::Format::kR8G8B8
                                                  : pg::Format::kA8R8G8B8;
  texture_.reset();
  pg::Device* device = gfx::CurrentDevice();
  pg::Result r = pg::kErrInvalidCall;
  if (device)
    r = pg::CreateTextureChecked(*device, static_cast<uint32_t>(width_), static_cast<uint32_t>(height_), 1,
                                 pg::kUsageDynamic, format, pg::Pool::kDefault, &texture_);
  if (pg::Failed(r) || !texture_) {
    texture_.reset();
    LOG(MSG_ERROR) << "Unable to create a " << width_ << " x " << height_ << " texture surface for the AVI file";
    return false;
  }
  pg::LockedRect locked;
  if (pg::Succeeded(texture_->LockRect(0, &locked, nullptr, pg::kLockDiscard)) && locked.bits) {
    // The byte count comes from the texture's own description and pitch, not from height_ and
    // bitsPerPixel_, so it fits the memory that was really locked.
    pg::SurfaceDesc desc;
    texture_->GetLevelDesc(0, &desc);
    std::memset(locked.bits, 0, static_cast<size_t>(locked.pitch) * pg::RowCount(desc.format, desc.height));
    texture_->UnlockRect(0);
  }
  return true;
}

// Returns false while there is no texture, for instance between a release and Restore. The lock
// discards the old contents, so the caller supplies the full picture each time.
bool Dx9DynamicImage::UpdatePixels(const uint32_t* pixels) {
  if (!texture_ || !pixels) return false;
  pg::LockedRect locked;
  if (pg::Failed(texture_->LockRect(0, &locked, nullptr, pg::kLockDiscard)) || !locked.bits) return false;
  // A texture whose rows are shorter than the pixels' rows gets nothing.
  CopyPixelRows(static_cast<uint32_t>(height_), locked.bits, pixels, static_cast<uint32_t>(width_),
                static_cast<uint32_t>(locked.pitch));
  texture_->UnlockRect(0);
  return true;
}

void Dx9DynamicImage::Restore() {
  Graphics* g = Graphics::Instance();
  // When the renderer cannot draw, nothing is touched, and a texture that still exists is kept.
  if (!g || !g->CanRender()) return;
  texture_.reset();
  CreateTexture();
}

bool Dx9DynamicImage::Bind(int32_t stage) {
  pg::Device* device = gfx::CurrentDevice();
  if (texture_ && device && stage >= 0) device->SetTexture(static_cast<uint32_t>(stage), texture_);
  return true;
}
