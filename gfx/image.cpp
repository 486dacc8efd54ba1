/*
 * Ties an image to its picture: either a counted reference to a shared surface of the resource
 * manager, or a private surface the image owns. memorySurface_ tells the two apart, so only shared
 * surfaces have a use removed. Load and TakeMemorySurface both let go of the previous picture and
 * draw a new serial.
 */
#include "gfx/image.h"

#include <atomic>

#include "gfx/surface.h"
#include "res/resman.h"

uint64_t Image::NextSerial() {
  // Loading steps may make images on a worker thread.
  static std::atomic<uint64_t> last{0};
  return ++last;
}

Image::Image() = default;

Image::~Image() {
  if (surface_ && !memorySurface_ && res::ResMan::IsAlive()) surface_->RemoveUse();
}

bool Image::Load(const std::string& name) {
  if (surface_ && !memorySurface_) surface_->RemoveUse();
  memorySurface_.reset();
  serial_ = NextSerial();
  name_ = name;
  res::TZKResourceFile* resource = res::ResMan::Instance().Get(name);
  // A name of another kind of resource gives no surface.
  auto* surface = dynamic_cast<Surface*>(resource);
  if (!surface) {
    // A failed load still leaves the new name and serial behind, while width_ and height_ keep
    // their former values.
    surface_ = nullptr;
    return false;
  }
  surface_ = surface;
  surface_->AddUse();
  width_ = static_cast<int32_t>(surface_->width);
  height_ = static_cast<int32_t>(surface_->height);
  return true;
}

bool Image::Bind(int32_t stage) {
  if (surface_) surface_->Bind(stage);
  return true;
}

void Image::TakeMemorySurface(std::unique_ptr<Surface> surface) {
  if (surface_ && !memorySurface_) surface_->RemoveUse();
  memorySurface_ = std::move(surface);
  serial_ = NextSerial();
  SetSurface(memorySurface_.get());
  if (surface_) {
    name_ = surface_->GetName();
    width_ = static_cast<int32_t>(surface_->width);
    height_ = static_cast<int32_t>(surface_->height);
  }
}

const void* Image::GetTexture() const { return surface_ ? surface_->TextureIdentity() : nullptr; }

uint32_t Image::GetSurfaceDepth() const { return surface_ ? surface_->depth : 0; }
